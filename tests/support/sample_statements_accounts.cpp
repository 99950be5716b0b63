/*
 * Builds the bank-account sample statements. Each function lays out one statement on a fixture,
 * mostly with AccountHead and TRowWriter, and lists the transactions it must give in the order
 * they are printed. The cases cover a table over two pages, a period crossing a year end, wrapped
 * descriptions, a daily balance summary, a letter with no table, a page printed from a browser,
 * and day-first dates.
 */
#include "support/sample_statements.h"

namespace {

// The top of a bank-account statement: title, account kind, account number and customer.
void AccountHead(TPdfFixture& pdf, const char* kind, const char* period) {
  // The fixed lines sit at baselines 60 to 164, so tables placed at 200 start below the address.
  pdf.Text("Harbor Point Community Bank", 72, 60, 14)
      .Text(kind, 72, 80, 11)
      .Text("Account Number 4401-2290-18", 72, 104, 9)
      .Text(period, 72, 118, 9)
      .Text("Jordan Sample", 72, 140, 9)
      .Text("12 Elm Street", 72, 152, 9)
      .Text("Springfield, IL 62701", 72, 164, 9);
}

TSampleStatement CheckingTwoPages() {
  TSampleStatement s;
  s.name = QStringLiteral("checking_columns");
  s.layout = QStringLiteral(
      "bank account, two pages; period line with full dates, rows without a year; Date, Check "
      "No., Description, Withdrawals, Deposits, Balance, repeated on page 2; a beginning and an "
      "ending balance row with a balance only; checks with their number in the check column, "
      "one without a description; page footers");
  // Plain numbers convert to left-aligned columns, so amounts here start at their x instead of
  // ending at it.
  const QList<TColumn> lefts{72, 112, 170, 330, 410, 490};
  AccountHead(s.pdf, "Everyday Checking", "Statement Period 03/01/2024 - 03/31/2024");
  // The titles sit at 200 and the rows follow every 14 points. The beginning balance row carries
  // only a balance and is absent from the expected list. Each balance follows from the one before,
  // for example 1,250.00 − 82.16 = 1,167.84.
  TRowWriter(s.pdf, lefts, 200)
      .Row({"Date", "Check No.", "Description", "Withdrawals", "Deposits", "Balance"})
      .Row({"03/01", "", "Beginning Balance", "", "", "1,250.00"})
      .Row({"03/04", "", "Grocery Outlet", "82.16", "", "1,167.84"})
      .Row({"03/05", "", "Payroll Deposit Acme Corp", "", "1,850.00", "3,017.84"})
      .Row({"03/08", "1043", "Check", "120.00", "", "2,897.84"})
      .Row({"03/11", "", "Electric Company Autopay", "96.40", "", "2,801.44"})
      .Row({"03/12", "1044", "", "450.00", "", "2,351.44"});
  s.pdf.Text("Page 1 of 2", 500, 760, 8);
  // Page two repeats the account name and, at 120, the column titles. Its rows continue the same
  // expected list.
  s.pdf.NewPage()
      .Text("Everyday Checking", 72, 60, 11)
      .Text("Account Number 4401-2290-18", 72, 74, 9);
  TRowWriter(s.pdf, lefts, 120)
      .Row({"Date", "Check No.", "Description", "Withdrawals", "Deposits", "Balance"})
      .Row({"03/15", "", "ATM Withdrawal Main St", "60.00", "", "2,291.44"})
      .Row({"03/19", "", "Mobile Deposit", "", "225.00", "2,516.44"})
      .Row({"03/22", "1045", "Check", "38.75", "", "2,477.69"})
      .Row({"03/28", "", "Monthly Service Fee", "5.00", "", "2,472.69"})
      .Row({"03/31", "", "Ending Balance", "", "", "2,472.69"});
  s.pdf.Text("Page 2 of 2", 500, 760, 8);
  // Check 1044 has no description, and its memo is expected as "Check #1044". Checks with a number
  // in the Check No. column keep their printed description and take that number as the fourth
  // field.
  s.transactions = QStringList{
      "2024-03-04|-82.16|Grocery Outlet|",     "2024-03-05|1850.00|Payroll Deposit Acme Corp|",
      "2024-03-08|-120.00|Check|1043",         "2024-03-11|-96.40|Electric Company Autopay|",
      "2024-03-12|-450.00|Check #1044|1044",   "2024-03-15|-60.00|ATM Withdrawal Main St|",
      "2024-03-19|225.00|Mobile Deposit|",     "2024-03-22|-38.75|Check|1045",
      "2024-03-28|-5.00|Monthly Service Fee|",
  };
  return s;
}

TSampleStatement PeriodOverYearEnd() {
  TSampleStatement s;
  s.name = QStringLiteral("year_end_period");
  s.layout = QStringLiteral(
      "bank account, one page; period line 12/15/2023 - 01/14/2024; rows dated month/day "
      "without a year in December and January; Date, Description, Amount (signed), Balance");
  AccountHead(s.pdf, "Basic Savings", "Statement Period 12/15/2023 - 01/14/2024");
  // There is one signed Amount column: a minus marks money out, and every other row is money in.
  TRowWriter(s.pdf, {72, 130, 400, 490}, 200)
      .Row({"Date", "Description", "Amount", "Balance"})
      .Row({"12/18", "Hardware Store", "-45.20", "1,954.80"})
      .Row({"12/29", "Direct Deposit Employer Payroll", "1,200.00", "3,154.80"})
      .Row({"01/03", "Rent Payment Online Transfer", "-950.00", "2,204.80"})
      .Row({"01/10", "Interest Paid", "0.42", "2,205.22"});
  s.pdf.Text("Page 1 of 1", 500, 760, 8);
  // The rows print no year, so 12/.. rows are expected in 2023 and 01/.. rows in 2024, as the
  // period line spans both years.
  s.transactions = QStringList{
      "2023-12-18|-45.20|Hardware Store|",
      "2023-12-29|1200.00|Direct Deposit Employer Payroll|",
      "2024-01-03|-950.00|Rent Payment Online Transfer|",
      "2024-01-10|0.42|Interest Paid|",
  };
  return s;
}

TSampleStatement WrappedDescriptions() {
  TSampleStatement s;
  s.name = QStringLiteral("wrapped_descriptions");
  s.layout = QStringLiteral(
      "bank account, one page; period line; Date, Description, Withdrawals, Deposits, Balance; "
      "descriptions going on over a second line without amounts, which join the memo; a check "
      "number in the description");
  AccountHead(s.pdf, "Premier Checking", "Statement Period 05/01/2024 - 05/31/2024");
  // Rows step 12 points here, and Skip(0.5) leaves 6 points under the titles. The rows with an
  // empty date cell hold only text. Each is expected joined, with a space, to the memo of the row
  // above.
  TRowWriter(s.pdf, {72, 130, 340, 420, 500}, 200, 12)
      .Row({"Date", "Description", "Withdrawals", "Deposits", "Balance"})
      .Skip(0.5)
      .Row({"05/02", "Card Purchase Corner Bakery", "12.40", "", "987.60"})
      .Row({"", "Springfield IL"})
      .Row({"05/06", "Online Transfer From Savings", "", "500.00", "1,487.60"})
      .Row({"05/09", "Check 1046", "75.00", "", "1,412.60"})
      .Row({"05/14", "Wire Transfer Incoming", "", "2,000.00", "3,412.60"})
      .Row({"", "From Northwind Traders LLC"})
      .Row({"05/20", "Utility Payment City Water", "64.18", "", "3,348.42"})
      .Row({"", "Dept Autopay"});
  s.pdf.Text("Page 1 of 1", 500, 760, 8);
  // "Check 1046" in the description yields check number 1046, while the memo keeps the words
  // unchanged.
  s.transactions = QStringList{
      "2024-05-02|-12.40|Card Purchase Corner Bakery Springfield IL|",
      "2024-05-06|500.00|Online Transfer From Savings|",
      "2024-05-09|-75.00|Check 1046|1046",
      "2024-05-14|2000.00|Wire Transfer Incoming From Northwind Traders LLC|",
      "2024-05-20|-64.18|Utility Payment City Water Dept Autopay|",
  };
  return s;
}

TSampleStatement DailyBalanceSummary() {
  TSampleStatement s;
  s.name = QStringLiteral("daily_balance_summary");
  s.layout = QStringLiteral(
      "bank account, one page; period line with month names and \"through\"; Date, "
      "Description, Debits, Credits, Balance; then "
      "DAILY BALANCE SUMMARY with Date, Balance printed twice side by side, which gives no "
      "transactions");
  AccountHead(s.pdf, "Business Checking", "Statement Period: June 1, 2024 through June 30, 2024");
  TRowWriter rows(s.pdf, {72, 130, 340, 420, 500}, 200);
  // The titles and four rows from 200 leave Top at 270. Skip(2) moves it to 298, where the summary
  // title goes, and Skip(1.5) moves it to 319, where the summary table starts.
  rows.Row({"Date", "Description", "Debits", "Credits", "Balance"})
      .Row({"06/03", "Customer Deposit", "", "1,500.00", "6,500.00"})
      .Row({"06/07", "Payroll Service Fee", "42.00", "", "6,458.00"})
      .Row({"06/14", "Office Supply Store", "218.35", "", "6,239.65"})
      .Row({"06/21", "Customer Deposit", "", "760.00", "6,999.65"})
      .Skip(2);
  s.pdf.Text("DAILY BALANCE SUMMARY", 72, rows.Top(), 10);
  rows.Skip(1.5);
  // These dates and balances repeat the rows above, and the expected list has no entries for them.
  TRowWriter(s.pdf, {72, 150, 300, 378}, rows.Top())
      .Row({"Date", "Balance", "Date", "Balance"})
      .Row({"06/03", "6,500.00", "06/14", "6,239.65"})
      .Row({"06/07", "6,458.00", "06/21", "6,999.65"});
  s.pdf.Text("Page 1 of 1", 500, 760, 8);
  // The first deposit of 1,500.00 brings the balance to 6,500.00, so the statement opens at
  // 5,000.00.
  s.transactions = QStringList{
      "2024-06-03|1500.00|Customer Deposit|",
      "2024-06-07|-42.00|Payroll Service Fee|",
      "2024-06-14|-218.35|Office Supply Store|",
      "2024-06-21|760.00|Customer Deposit|",
  };
  return s;
}

TSampleStatement PeriodLineStartingWithDate() {
  TSampleStatement s;
  s.name = QStringLiteral("period_line_starts_with_date");
  s.layout = QStringLiteral(
      "bank account, one page; the period line is only the two dates in words with \"through\" "
      "between them (month, day, comma, year); Date, Description, Withdrawals, Deposits, "
      "Balance; rows without a year");
  // The period line carries no label before its two dates.
  AccountHead(s.pdf, "Personal Checking", "April 1, 2024 through April 30, 2024");
  TRowWriter(s.pdf, {72, 130, 340, 420, 500}, 200)
      .Row({"Date", "Description", "Withdrawals", "Deposits", "Balance"})
      .Row({"04/02", "Payroll Deposit Acme Corp", "", "2,100.00", "3,350.00"})
      .Row({"04/09", "City Water Utility", "64.12", "", "3,285.88"})
      .Row({"04/26", "Corner Coffee", "4.75", "", "3,281.13"});
  s.pdf.Text("Page 1 of 1", 500, 760, 8);
  s.transactions = QStringList{
      "2024-04-02|2100.00|Payroll Deposit Acme Corp|",
      "2024-04-09|-64.12|City Water Utility|",
      "2024-04-26|-4.75|Corner Coffee|",
  };
  return s;
}

TSampleStatement LetterWithoutTables() {
  TSampleStatement s;
  s.name = QStringLiteral("letter_without_tables");
  s.layout = QStringLiteral(
      "a bank's letter, one page: title, date line, address and paragraphs, no table; gives no "
      "transactions");
  // The page has a date line, an address and paragraphs but no column titles or amounts.
  // transactions stays empty, so the case expects none.
  s.pdf.Text("Harbor Point Community Bank", 72, 60, 14)
      .Text("July 1, 2024", 72, 100, 10)
      .Text("Jordan Sample", 72, 130, 10)
      .Text("12 Elm Street", 72, 143, 10)
      .Text("Springfield, IL 62701", 72, 156, 10)
      .Text("Dear Customer,", 72, 190, 10)
      .Text("We are writing to let you know about changes to the terms of your account.", 72, 210,
            10)
      .Text("Starting next month, paper statements will be mailed every quarter.", 72, 223, 10)
      .Text("You can view your statements online at any time at no charge.", 72, 236, 10)
      .Text("If you have questions, please call us or visit your branch.", 72, 256, 10)
      .Text("Sincerely,", 72, 290, 10)
      .Text("Customer Care Team", 72, 316, 10);
  return s;
}

TSampleStatement WebPrinted() {
  TSampleStatement s;
  s.name = QStringLiteral("web_printed");
  s.layout = QStringLiteral(
      "account activity printed from a browser, two pages: the address first and the print date "
      "on the browser's header line, the page title and \"1/2\" on its footer; Date, "
      "Description, Amount (signed), Balance, newest first, the header repeated on page 2");
  const QList<TColumn> lefts{40, 110, 400, 490};
  // The browser's lines at baselines 24 and 775 recur on each page and hold a short-year date and
  // a page count such as "1/2". None of them appears among the transactions.
  s.pdf.Text("https://online.harborpoint.example/accounts/activity", 20, 24, 8)
      .Text("7/2/24, 9:15 AM", 500, 24, 8)
      .Text("Account Activity", 40, 70, 14)
      .Text("Everyday Checking ...0218", 40, 90, 10);
  // The rows print full years and run newest first, and the expected list keeps that printed
  // order.
  TRowWriter(s.pdf, lefts, 130)
      .Row({"Date", "Description", "Amount", "Balance"})
      .Row({"06/28/2024", "Online Transfer To Savings", "-200.00", "1,406.15"})
      .Row({"06/27/2024", "Coffee Roasters", "-6.75", "1,606.15"})
      .Row({"06/26/2024", "Mobile Deposit", "350.00", "1,612.90"});
  s.pdf.Text("Account Activity | Online Banking", 20, 775, 8).Text("1/2", 570, 775, 8);
  s.pdf.NewPage()
      .Text("https://online.harborpoint.example/accounts/activity", 20, 24, 8)
      .Text("7/2/24, 9:15 AM", 500, 24, 8);
  // Page two has no title, so its column titles start at 60.
  TRowWriter(s.pdf, lefts, 60)
      .Row({"Date", "Description", "Amount", "Balance"})
      .Row({"06/24/2024", "Gas Station", "-41.30", "1,262.90"})
      .Row({"06/21/2024", "Payroll Direct Deposit", "1,304.20", "1,304.20"});
  s.pdf.Text("Account Activity | Online Banking", 20, 775, 8).Text("2/2", 570, 775, 8);
  s.transactions = QStringList{
      "2024-06-28|-200.00|Online Transfer To Savings|",
      "2024-06-27|-6.75|Coffee Roasters|",
      "2024-06-26|350.00|Mobile Deposit|",
      "2024-06-24|-41.30|Gas Station|",
      "2024-06-21|1304.20|Payroll Direct Deposit|",
  };
  return s;
}

TSampleStatement DayFirstDates() {
  TSampleStatement s;
  s.name = QStringLiteral("day_first_dates");
  s.layout = QStringLiteral(
      "current account, one page, dates written day/month/year (the input order D/M/Y); Date, "
      "Description, Money out, Money in, Balance; days above and below 13");
  // Read as D/M/Y, "03/04/2024" is 3 April. "15/04/2024" fits only day first, since there is no
  // month 15.
  s.inputDateOrder = QStringLiteral("D/M/Y");
  s.pdf.Text("Harbor Point Building Society", 72, 60, 14)
      .Text("Current Account", 72, 80, 11)
      .Text("Sort code 20-44-18  Account 30012291", 72, 104, 9);
  // There is no period line, and each row carries its own year.
  TRowWriter(s.pdf, {72, 150, 340, 420, 500}, 160)
      .Row({"Date", "Description", "Money out", "Money in", "Balance"})
      .Row({"03/04/2024", "Card Payment Village Bakery", "8.40", "", "1,191.60"})
      .Row({"05/04/2024", "Salary Northwind Ltd", "", "2,350.00", "3,541.60"})
      .Row({"15/04/2024", "Direct Debit Council Tax", "142.00", "", "3,399.60"})
      .Row({"28/04/2024", "Standing Order Rent", "900.00", "", "2,499.60"});
  s.transactions = QStringList{
      "2024-04-03|-8.40|Card Payment Village Bakery|",
      "2024-04-05|2350.00|Salary Northwind Ltd|",
      "2024-04-15|-142.00|Direct Debit Council Tax|",
      "2024-04-28|-900.00|Standing Order Rent|",
  };
  return s;
}

}  // namespace

QList<TSampleStatement> AccountSampleStatements() {
  // This order is the order in which these cases appear within SampleStatements().
  return {CheckingTwoPages(),    PeriodOverYearEnd(),         WrappedDescriptions(),
          DailyBalanceSummary(), LetterWithoutTables(),       WebPrinted(),
          DayFirstDates(),       PeriodLineStartingWithDate()};
}
