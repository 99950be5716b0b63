/*
 * Builds sample bank statements about telling which printed rows are transactions: dates printed
 * once per day, descriptions wrapped over lines that hold other fields, balance, pending and
 * summary rows, repeated sections, and rows identical to each other. StatementTop draws the
 * heading they share, with the lines each caller passes. TTightRows wraps a TRowWriter made with 8
 * as its last argument, with one skipped line as the gap between rows. Each builder draws its PDF,
 * then lists the expected transactions as "yyyy-mm-dd|amount|memo|" strings, and some also list
 * the expected payees, one per transaction in the same order.
 */
#include "support/sample_statements.h"

namespace {

// A bank-account statement's top: bank, account and the lines given (period, statement date).
void StatementTop(TPdfFixture& pdf, std::initializer_list<const char*> facts) {
  // Draws the bank name and title, then each given fact on its own line from top 90 down, 12
  // apart.
  pdf.Text("Northgate Savings Bank", 72, 50, 14).Text("Current Account", 72, 70, 11);
  double top = 90;
  for (const char* fact : facts) {
    pdf.Text(QString::fromUtf8(fact), 72, top, 9);
    top += 12;
  }
  // The account number stands at x 380 on top 90, the same line as the first fact.
  pdf.Text("Account no. 93986756", 380, 90, 9);
}

// Rows printed in tight lines: a wrapped line stands closer below its row than the text is
// tall, as many statements set them, and a gap of one line parts one row from the next.
class TTightRows {
 public:
  // Passes 8 where the other writers in this file pass 10 or nothing; it is the one setting that
  // makes these rows tight.
  TTightRows(TPdfFixture& pdf, QList<TColumn> columns, double top)
      : FWriter(pdf, std::move(columns), top, 8) {}
  TTightRows& Row(std::initializer_list<const char*> cells) {
    FWriter.Row(cells);
    return *this;
  }
  // One skipped line of FWriter is the only room between one row and the next; lines of one row
  // follow each other without it.
  TTightRows& Gap() {
    FWriter.Skip(1);
    return *this;
  }

 private:
  TRowWriter FWriter;
};

// Shared by most statements below: the date at 72, the description at 130, and three money columns
// given as {x, true} at 360, 440 and 530.
const QList<TColumn> kDayColumns{72, 130, {360, true}, {440, true}, {530, true}};

TSampleStatement DatePrintedOncePerDay() {
  TSampleStatement s;
  s.name = QStringLiteral("date_once_per_day");
  s.layout = QStringLiteral(
      "bank account, one page; period line 19 Dec 2023 - 18 Jan 2024 over a year end; Date, "
      "Description, Withdrawals, Deposits, Balance; the date printed once per day, the day's "
      "further rows without a date, the balance only after the day's last row; descriptions "
      "wrapped over a second and third line set closer than the text is tall; a start and an "
      "end balance row");
  // The rows carry no year, so 19 and 20 Dec are expected in 2023 and 02 Jan in 2024, the two
  // years of this period line.
  StatementTop(s.pdf, {"19 Dec 2023 - 18 Jan 2024"});
  TTightRows(s.pdf, kDayColumns, 160)
      .Row({"Date", "Description", "Withdrawals", "Deposits", "Balance"})
      .Row({"19 Dec", "Start balance", "", "", "8,009.60"})
      .Gap()
      .Row({"19 Dec", "Card Payment to Corner Bakery", "7.99"})
      .Row({"", "High Street On 18 Dec"})
      .Gap()
      .Row({"", "Card Payment to Book Shop On", "12.68"})
      .Row({"", "18 Dec"})
      .Gap()
      .Row({"", "Cash Machine Withdrawal at", "30.00", "", "7,958.93"})
      .Row({"", "Station Road Branch"})
      .Row({"", "Timed at 15.29 On 19 Dec"})
      .Gap()
      .Row({"20 Dec", "Card Payment to Dry Cleaner", "35.00"})
      .Gap()
      .Row({"", "Transfer From J Smith", "", "35.00", "7,958.93"})
      .Gap()
      .Row({"02 Jan", "Card Payment to Book Shop On", "12.68", "", "7,946.25"})
      .Row({"", "01 Jan"})
      .Gap()
      .Row({"18 Jan", "End balance", "", "", "7,946.25"});
  s.pdf.Text("Page 1", 500, 760, 8);
  s.inputDateOrder = QStringLiteral("D/M/Y");
  // Each memo joins a row's wrapped lines with single blanks. The Start balance and End balance
  // rows are not expected.
  s.transactions = QStringList{
      "2023-12-19|-7.99|Card Payment to Corner Bakery High Street On 18 Dec|",
      "2023-12-19|-12.68|Card Payment to Book Shop On 18 Dec|",
      "2023-12-19|-30.00|Cash Machine Withdrawal at Station Road Branch Timed at 15.29 On 19 Dec|",
      "2023-12-20|-35.00|Card Payment to Dry Cleaner|",
      "2023-12-20|35.00|Transfer From J Smith|",
      "2024-01-02|-12.68|Card Payment to Book Shop On 01 Jan|",
  };
  return s;
}

TSampleStatement RowsThatAreNoTransactions() {
  TSampleStatement s;
  s.name = QStringLiteral("balance_rows_and_pending");
  s.layout = QStringLiteral(
      "bank account, one page; statement date line only (Statement date 29 Feb 2024), rows "
      "dated day/month without a year; Date, Description, Withdrawals, Deposits, Balance; "
      "opening, daily and closing balance rows in several languages with their sum in a money "
      "column; then a pending transactions section and a fee recap repeating a row, which give "
      "no transactions");
  // The only year is in the statement date line, so every dd/mm row is expected in 2024; 29/02
  // exists in that year.
  StatementTop(s.pdf, {"Statement date 29 Feb 2024"});
  // The opening, daily and closing rows, worded in French, Portuguese and German, show their
  // balance in Deposits as well, so they look like deposits, yet none is expected. The real rows
  // check out: 1,000.00 − 4.50 = 995.50, + 2,100.00 = 3,095.50, − 6.00 = 3,089.50.
  TRowWriter(s.pdf, kDayColumns, 160)
      .Row({"Date", "Description", "Withdrawals", "Deposits", "Balance"})
      .Row({"01/02", "Solde créditeur au 31/01/2024", "", "1,000.00", "1,000.00"})
      .Row({"03/02", "Corner Bakery", "4.50", "", "995.50"})
      .Row({"03/02", "Saldo do dia", "", "995.50", "995.50"})
      .Row({"12/02", "Payroll Northwind Traders", "", "2,100.00", "3,095.50"})
      .Row({"20/02", "Monthly Account Fee", "6.00", "", "3,089.50"})
      .Row({"29/02", "Neuer Saldo", "", "3,089.50", "3,089.50"});
  // A second table under its own title with the same column titles; its pending row gives no
  // transaction.
  s.pdf.Text("Pending transactions", 72, 280, 10);
  TRowWriter(s.pdf, kDayColumns, 296)
      .Row({"Date", "Description", "Withdrawals", "Deposits", "Balance"})
      .Row({"28/02", "Fuel Station Ring Road", "52.30", "", ""});
  // The recap repeats the 20/02 fee row, and the expected list holds that fee only once.
  s.pdf.Text("Fee recap", 72, 340, 10);
  TRowWriter(s.pdf, kDayColumns, 356)
      .Row({"Date", "Description", "Withdrawals", "Deposits", "Balance"})
      .Row({"20/02", "Monthly Account Fee", "6.00", "", ""});
  s.pdf.Text("Page 1", 500, 760, 8);
  s.inputDateOrder = QStringLiteral("D/M/Y");
  s.transactions = QStringList{
      "2024-02-03|-4.50|Corner Bakery|",
      "2024-02-12|2100.00|Payroll Northwind Traders|",
      "2024-02-20|-6.00|Monthly Account Fee|",
  };
  return s;
}

TSampleStatement WrappedLinesHoldingNumbers() {
  TSampleStatement s;
  s.name = QStringLiteral("wrapped_lines_holding_numbers");
  s.layout = QStringLiteral(
      "bank account, one page; period line over a year end; Date, Description, Withdrawals, "
      "Deposits, Balance in tight lines; a card purchase in a foreign currency whose "
      "description wraps over five lines, three of them holding numbers (the foreign amount, "
      "the exchange rate, the fee); a direct debit with a reference line below it; a bill "
      "payment with its own date");
  StatementTop(s.pdf, {"19 Dec 2023 - 18 Jan 2024"});
  // The purchase's continuation lines hold numbers (16.80, 36.78, 0.01) that must stay memo text
  // rather than become amounts. The balances run 8,000.00 − 0.47 = 7,999.53, − 37.99 = 7,961.54, −
  // 10.00 = 7,951.54.
  TTightRows(s.pdf, kDayColumns, 160)
      .Row({"Date", "Description", "Withdrawals", "Deposits", "Balance"})
      .Row({"19 Dec", "Start balance", "", "", "8,000.00"})
      .Gap()
      .Row({"22 Dec", "Card Purchase Chess Club Online", "0.47", "", "7,999.53"})
      .Row({"", "USA TRY 16.80 On 21 Dec at VISA"})
      .Row({"", "Exchange Rate 36.78 The Final GBP"})
      .Row({"", "Amount Includes A Non-Sterling"})
      .Row({"", "Transaction Fee of £ 0.01"})
      .Gap()
      .Row({"27 Dec", "Direct Debit to City Gym Ltd", "37.99", "", "7,961.54"})
      .Row({"", "Ref: 023600160083020003"})
      .Gap()
      .Row({"03 Jan", "Bill Payment to J Smith", "10.00", "", "7,951.54"})
      .Row({"", "Ref: Singing"})
      .Gap()
      .Row({"18 Jan", "End balance", "", "", "7,951.54"});
  s.pdf.Text("Page 1", 500, 760, 8);
  s.inputDateOrder = QStringLiteral("D/M/Y");
  s.transactions = QStringList{
      "2023-12-22|-0.47|Card Purchase Chess Club Online USA TRY 16.80 On 21 Dec at VISA Exchange "
      "Rate 36.78 The Final GBP Amount Includes A Non-Sterling Transaction Fee of £ 0.01|",
      "2023-12-27|-37.99|Direct Debit to City Gym Ltd Ref: 023600160083020003|",
      "2024-01-03|-10.00|Bill Payment to J Smith Ref: Singing|",
  };
  // The first payee also takes "USA" from the description's second line.
  s.payees = QStringList{"Chess Club Online USA", "City Gym Ltd", "J Smith"};
  return s;
}

TSampleStatement LinesOfOtherFields() {
  TSampleStatement s;
  s.name = QStringLiteral("lines_of_other_fields");
  s.layout = QStringLiteral(
      "bank account, one page; Date, Description, Withdrawals, Deposits, Balance; descriptions "
      "wrapped over further lines holding a mandate, a 'Ref:' reference, a foreign amount with "
      "its exchange rate and fee, or more of the description; a 'Ref:' inside a line; the memo "
      "keeps every line, the payee only the description's");
  StatementTop(s.pdf, {"Statement Period: 1 Mar 2025 to 31 Mar 2025"});
  // Only the last row carries a balance, 1,224.70, so the rows must be parted by their dates and
  // amounts alone.
  TRowWriter(s.pdf, kDayColumns, 160)
      .Row({"Date", "Description", "Withdrawals", "Deposits", "Balance"})
      .Row({"03 Mar", "Direct Debit to Northwind Energy", "64.20", "", ""})
      .Row({"", "Supply Contract Spring Tariff"})
      .Row({"", "Mandate NWE-20250301-0042"})
      .Row({"", "Ref: 771204993001"})
      .Row({"05 Mar", "Card Payment to Harbour Books", "23.10", "", ""})
      .Row({"", "Lisbon EUR 26.90 On 04 Mar"})
      .Row({"", "Exchange Rate 1.1645 Non-Sterling"})
      .Row({"", "Fee of £ 0.66"})
      .Row({"07 Mar", "Transfer From Ada Lovelace", "", "150.00", ""})
      .Row({"", "Ref: Concert Tickets"})
      .Row({"08 Mar", "Pure Gym Ltd Ref: Membership", "29.99", "", ""})
      .Row({"10 Mar", "Bill Payment to City Council", "88.00", "", "1,224.70"})
      .Row({"", "Council Tax March"});
  s.pdf.Text("Page 1", 500, 760, 8);
  s.inputDateOrder = QStringLiteral("D/M/Y");
  // The memos keep every line, including the mandate, reference and foreign-amount lines, and the
  // 08 Mar row keeps its inline "Ref:".
  s.transactions = QStringList{
      "2025-03-03|-64.20|Direct Debit to Northwind Energy Supply Contract Spring Tariff Mandate "
      "NWE-20250301-0042 Ref: 771204993001|",
      "2025-03-05|-23.10|Card Payment to Harbour Books Lisbon EUR 26.90 On 04 Mar Exchange Rate "
      "1.1645 Non-Sterling Fee of £ 0.66|",
      "2025-03-07|150.00|Transfer From Ada Lovelace Ref: Concert Tickets|",
      "2025-03-08|-29.99|Pure Gym Ltd Ref: Membership|",
      "2025-03-10|-88.00|Bill Payment to City Council Council Tax March|",
  };
  // The payees drop the lines of other fields (mandate, reference, exchange rate, fee) but keep
  // "Supply Contract Spring Tariff" and "Lisbon". "Pure Gym Ltd" stops before its inline "Ref:",
  // and "Direct Debit to", "Card Payment to" and "Bill Payment to" are dropped while "Transfer
  // From" stays.
  s.payees = QStringList{"Northwind Energy Supply Contract Spring Tariff", "Harbour Books Lisbon",
                         "Transfer From Ada Lovelace", "Pure Gym Ltd",
                         "City Council Council Tax March"};
  return s;
}

TSampleStatement TableRepeatingRows() {
  TSampleStatement s;
  s.name = QStringLiteral("table_repeating_rows");
  s.layout = QStringLiteral(
      "bank account, two pages; a title over Date, Description, Debit, Credit, Balance with the "
      "date printed once per day and running balances marked CR; page 2 repeats the first three rows under "
      "the same titles after a neutral title, as a detail section does, which gives no "
      "transactions");
  StatementTop(s.pdf, {"Statement Period: 1 Jan 2025 to 31 Jan 2025"});
  s.pdf.Text("Transaction Details", 72, 140, 11);
  // The two undated rows take 01 Jan from the row above; the balance marked CR shows only after
  // the day's last row.
  TRowWriter(s.pdf, kDayColumns, 160)
      .Row({"Date", "Description", "Debit", "Credit", "Balance"})
      .Row({"01 Jan", "Salary Northwind", "", "2,500.00", ""})
      .Row({"", "Rent Flat 4", "900.00", "", ""})
      .Row({"", "Corner Bakery", "4.50", "", "1,595.50 CR"})
      .Row({"03 Jan", "Water Board", "30.00", "", "1,565.50 CR"});
  s.pdf.Text("Page 1", 500, 760, 8);
  s.pdf.NewPage();
  // The neutral title and the same column titles stand over copies of page 1's first three rows.
  // They must add nothing, so the expected list holds page 1's four rows only.
  s.pdf.Text("For your records", 72, 100, 11);
  TRowWriter(s.pdf, kDayColumns, 130)
      .Row({"Date", "Description", "Debit", "Credit", "Balance"})
      .Row({"01 Jan", "Salary Northwind", "", "2,500.00", ""})
      .Row({"", "Rent Flat 4", "900.00", "", ""})
      .Row({"", "Corner Bakery", "4.50", "", "1,595.50 CR"});
  s.pdf.Text("Page 2", 500, 760, 8);
  s.inputDateOrder = QStringLiteral("D/M/Y");
  s.transactions = QStringList{
      "2025-01-01|2500.00|Salary Northwind|",
      "2025-01-01|-900.00|Rent Flat 4|",
      "2025-01-01|-4.50|Corner Bakery|",
      "2025-01-03|-30.00|Water Board|",
  };
  return s;
}

TSampleStatement DescriptionLeftOfItsTitle() {
  TSampleStatement s;
  s.name = QStringLiteral("description_left_of_its_title");
  s.layout = QStringLiteral(
      "credit card, one page; a box of titles (Statement Date, Minimum Amount Due, Total Amount "
      "Due) with a date and two sums under them; Date, Ref. Number, Transaction Details, Amount; "
      "the descriptions start left of their title, next to the reference numbers; two rows "
      "without a reference; a payment marked CR");
  TPdfFixture& pdf = s.pdf;
  pdf.Text("Harbor Point Financial", 72, 50, 14).Text("Platinum Credit Card", 72, 68, 11);
  // The box's date and two sums give no transaction of their own.
  TRowWriter(pdf, {72, {330, true}, {540, true}}, 110)
      .Row({"Statement Date", "Minimum Amount Due", "Total Amount Due"})
      .Row({"12/11/2018", "1,890.00", "30,386.11"});
  // The titles use columns of their own: Ref. Number at 110 and Transaction Details at 300. The
  // rows below put the references at 100 and the descriptions at 230, left of their title.
  TRowWriter(pdf, {40, 110, 300, {560, true}}, 170)
      .Row({"Date", "Ref. Number", "Transaction Details", "Amount (in Rs.)"});
  // The first two rows leave the reference empty, yet their descriptions still start at 230. The
  // expected list keeps the printed order, not the date order: amounts without a mark are negative
  // and "260.00 CR" is positive.
  TRowWriter(pdf, {40, 100, 230, {560, true}}, 190, 16)
      .Row({"30/10/2018", "", "Autodebit Payment Recd.", "260.00 CR"})
      .Row({"12/11/2018", "", "Interest Charges", "844.90"})
      .Row({"13/10/2018", "74678448287000001407", "REVV PAYTM MUMBAI IN", "4,135.00"})
      .Row({"14/10/2018", "74332748288828766683", "BAHAR CAFE BANGALORE IN", "1,129.00"});
  pdf.Text("Page 1 of 1", 72, 750, 8);
  s.inputDateOrder = QStringLiteral("D/M/Y");
  s.transactions = QStringList{
      "2018-10-30|260.00|Autodebit Payment Recd.|",
      "2018-11-12|-844.90|Interest Charges|",
      "2018-10-13|-4135.00|REVV PAYTM MUMBAI IN|",
      "2018-10-14|-1129.00|BAHAR CAFE BANGALORE IN|",
  };
  return s;
}

TSampleStatement WordsHoldingBalanceInside() {
  TSampleStatement s;
  s.name = QStringLiteral("words_holding_balance_inside");
  s.layout = QStringLiteral(
      "bank account, one page; Date, Description, Withdrawals, Deposits, Balance; the date "
      "printed once per day; rows without their own date whose words hold 'balance' inside a "
      "longer word (Rebalance, Imbalance), which are transactions; a daily balance row");
  StatementTop(s.pdf, {"Statement Period: 1 Mar 2025 to 31 Mar 2025"});
  // The undated rows fall under 03 Mar. "Daily balance" shows only a balance and is not expected,
  // while the Rebalance and Imbalance rows, whose words merely contain "balance", are.
  TRowWriter(s.pdf, kDayColumns, 160)
      .Row({"Date", "Description", "Withdrawals", "Deposits", "Balance"})
      .Row({"03 Mar", "Transfer From Savings", "", "500.00", ""})
      .Row({"", "Portfolio Rebalance Fee", "2.50", "", ""})
      .Row({"", "Imbalance Adjustment Refund", "", "1.20", "1,498.70"})
      .Row({"", "Daily balance", "", "", "1,498.70"})
      .Row({"04 Mar", "Water Board", "30.00", "", "1,468.70"});
  s.pdf.Text("Page 1", 500, 760, 8);
  s.inputDateOrder = QStringLiteral("D/M/Y");
  s.transactions = QStringList{
      "2025-03-03|500.00|Transfer From Savings|",
      "2025-03-03|-2.50|Portfolio Rebalance Fee|",
      "2025-03-03|1.20|Imbalance Adjustment Refund|",
      "2025-03-04|-30.00|Water Board|",
  };
  return s;
}

// A statement printed from a web page: each row a cell, the date and amount set in the middle of
// a description of two or three lines, so that a description may start above them; rows parted
// by the cells' padding.
TSampleStatement TextAboveTheAmountLine() {
  TSampleStatement s;
  s.name = QStringLiteral("text_above_the_amount_line");
  s.layout = QStringLiteral(
      "bank account, one page; Date, Description, Withdrawals, Deposits, Balance; lines of a row "
      "10 points apart, rows 18; descriptions over two or three lines with the date and amount "
      "on the middle or last one (text above them), one on the first (text below), single lines");
  StatementTop(s.pdf, {"Statement Period: 1 Mar 2025 to 31 Mar 2025"});
  // The writer's step of 10 is the distance between lines of one row.
  TRowWriter rows(s.pdf, kDayColumns, 160, 10);
  // Adds 0.8 of a line between rows, which with the step of 10 gives the 18 points between rows
  // the layout names.
  const auto nextRow = [&rows] { rows.Skip(0.8); };
  rows.Row({"Date", "Description", "Withdrawals", "Deposits", "Balance"});
  nextRow();
  rows.Row({"02 Mar", "Salary Northwind Traders", "", "2,100.00", "2,100.00"});
  nextRow();
  // "Card Payment to" stands alone above the line holding the date and amount. The memo joins both
  // lines, while the payee is only "Corner Bakery".
  rows.Row({"", "Card Payment to"}).Row({"03 Mar", "Corner Bakery", "4.50", "", "2,095.50"});
  nextRow();
  // Here text stands both above and below the dated line, and all three lines make one memo.
  rows.Row({"", "Direct Debit to"})
      .Row({"05 Mar", "City Gym Ltd", "37.99", "", "2,057.51"})
      .Row({"", "Ref: 023600160083"});
  nextRow();
  // Here the date comes on the first line, with the continuation line below it.
  rows.Row({"07 Mar", "Transfer From J Smith", "", "35.00", "2,092.51"})
      .Row({"", "Rent Share March"});
  nextRow();
  // Two undated lines come before the dated third. The same writer carries on into the next
  // statement, so the three lines stay 10 apart and make one memo.
  rows.Row({"", "Bill Payment to"}).Row({"", "City Council"});
  rows.Row({"10 Mar", "Council Tax March", "88.00", "", "2,004.51"});
  nextRow();
  rows.Row({"12 Mar", "Water Board", "30.00", "", "1,974.51"});
  s.pdf.Text("Page 1", 500, 760, 8);
  s.inputDateOrder = QStringLiteral("D/M/Y");
  s.transactions = QStringList{
      "2025-03-02|2100.00|Salary Northwind Traders|",
      "2025-03-03|-4.50|Card Payment to Corner Bakery|",
      "2025-03-05|-37.99|Direct Debit to City Gym Ltd Ref: 023600160083|",
      "2025-03-07|35.00|Transfer From J Smith Rent Share March|",
      "2025-03-10|-88.00|Bill Payment to City Council Council Tax March|",
      "2025-03-12|-30.00|Water Board|",
  };
  s.payees = QStringList{"Salary Northwind Traders", "Corner Bakery", "City Gym Ltd",
                         "Transfer From J Smith Rent Share March",
                         "City Council Council Tax March", "Water Board"};
  return s;
}

// Rows alike in date, amount and text are so many transactions: fares of one price in a day,
// deposits of one sum, each leaving its own running balance.
TSampleStatement IdenticalRowsWithBalances() {
  TSampleStatement s;
  s.name = QStringLiteral("identical_rows_with_balances");
  s.layout = QStringLiteral(
      "bank account, one page, no section title; Date, Description, Money out, Money in, "
      "Balance; three fares of 1.49 on one day and three deposits of 5,000.00 on another, each "
      "row with its own running balance");
  StatementTop(s.pdf, {"Statement Period: 1 Apr 2026 to 30 Apr 2026"});
  // Each identical row leaves its own balance: 32,775.11 − 1.49 = 32,773.62, − 1.49 = 32,772.13.
  // Three deposits of 5,000.00 raise it to 47,772.13, and −30.00 gives 47,742.13.
  TRowWriter(s.pdf, kDayColumns, 160)
      .Row({"Date", "Description", "Money out", "Money in", "Balance"})
      .Row({"03 Apr", "Euston Metro", "1.49", "", "32,775.11"})
      .Row({"03 Apr", "Euston Metro", "1.49", "", "32,773.62"})
      .Row({"03 Apr", "Euston Metro", "1.49", "", "32,772.13"})
      .Row({"07 Apr", "Transfer From Savings", "", "5,000.00", "37,772.13"})
      .Row({"07 Apr", "Transfer From Savings", "", "5,000.00", "42,772.13"})
      .Row({"07 Apr", "Transfer From Savings", "", "5,000.00", "47,772.13"})
      .Row({"09 Apr", "Water Board", "30.00", "", "47,742.13"});
  s.pdf.Text("Page 1", 500, 760, 8);
  s.inputDateOrder = QStringLiteral("D/M/Y");
  // All three fares and all three deposits are expected, one per printed row.
  s.transactions = QStringList{
      "2026-04-03|-1.49|Euston Metro|",
      "2026-04-03|-1.49|Euston Metro|",
      "2026-04-03|-1.49|Euston Metro|",
      "2026-04-07|5000.00|Transfer From Savings|",
      "2026-04-07|5000.00|Transfer From Savings|",
      "2026-04-07|5000.00|Transfer From Savings|",
      "2026-04-09|-30.00|Water Board|",
  };
  return s;
}

// Without a balance column nothing tells rows alike apart, and nothing needs to: rows of one
// table are never copies of each other.
TSampleStatement IdenticalRowsWithoutBalance() {
  TSampleStatement s;
  s.name = QStringLiteral("identical_rows_without_balance");
  s.layout = QStringLiteral(
      "bank account, one page, no section title; Date, Description, Amount with signed amounts "
      "and no balance column; four transfers of -3,350.00 on one day, two coffees of 2.80 on "
      "another");
  StatementTop(s.pdf, {"Statement Period: 1 Apr 2026 to 30 Apr 2026"});
  // The Amount column carries the sign and there is no balance column. All four transfers and both
  // coffees are expected.
  TRowWriter(s.pdf, {72, 130, {440, true}}, 160)
      .Row({"Date", "Description", "Amount"})
      .Row({"02 Apr", "Salary Northwind Traders", "14,000.00"})
      .Row({"06 Apr", "Transfer to J Smith", "-3,350.00"})
      .Row({"06 Apr", "Transfer to J Smith", "-3,350.00"})
      .Row({"06 Apr", "Transfer to J Smith", "-3,350.00"})
      .Row({"06 Apr", "Transfer to J Smith", "-3,350.00"})
      .Row({"08 Apr", "Corner Coffee", "-2.80"})
      .Row({"08 Apr", "Corner Coffee", "-2.80"});
  s.pdf.Text("Page 1", 500, 760, 8);
  s.inputDateOrder = QStringLiteral("D/M/Y");
  s.transactions = QStringList{
      "2026-04-02|14000.00|Salary Northwind Traders|",
      "2026-04-06|-3350.00|Transfer to J Smith|",
      "2026-04-06|-3350.00|Transfer to J Smith|",
      "2026-04-06|-3350.00|Transfer to J Smith|",
      "2026-04-06|-3350.00|Transfer to J Smith|",
      "2026-04-08|-2.80|Corner Coffee|",
      "2026-04-08|-2.80|Corner Coffee|",
  };
  return s;
}

// A day's transfers run over a page break under the column titles printed again: the rows of
// the second page continue the table and repeat nothing.
TSampleStatement IdenticalRowsOverAPageBreak() {
  TSampleStatement s;
  s.name = QStringLiteral("identical_rows_over_a_page_break");
  s.layout = QStringLiteral(
      "bank account, two pages, no section title; Date, Description, Amount with signed amounts "
      "and no balance column, the titles printed again on page 2; eight transfers of -3,350.00 "
      "on one day, five on page 1 and three on page 2");
  StatementTop(s.pdf, {"Statement Period: 1 Apr 2026 to 30 Apr 2026"});
  const QList<TColumn> columns{72, 130, {440, true}};
  // Named writers are used because the loops below add rows to them.
  TRowWriter first(s.pdf, columns, 160);
  first.Row({"Date", "Description", "Amount"})
      .Row({"02 Apr", "Salary Northwind Traders", "30,000.00"});
  // Five copies go on page 1; with the three on page 2, the expected list has eight.
  for (int i = 0; i < 5; ++i) first.Row({"06 Apr", "Transfer to J Smith", "-3,350.00"});
  s.pdf.Text("Page 1", 500, 760, 8);
  s.pdf.NewPage();
  // Page 2's writer starts at 100 and prints the titles again first; they are titles, not a row.
  TRowWriter second(s.pdf, columns, 100);
  second.Row({"Date", "Description", "Amount"});
  for (int i = 0; i < 3; ++i) second.Row({"06 Apr", "Transfer to J Smith", "-3,350.00"});
  second.Row({"09 Apr", "Water Board", "-30.00"});
  s.pdf.Text("Page 2", 500, 760, 8);
  s.inputDateOrder = QStringLiteral("D/M/Y");
  s.transactions = QStringList{"2026-04-02|30000.00|Salary Northwind Traders|"};
  // Built by a loop so the count matches the five plus three rows drawn.
  for (int i = 0; i < 8; ++i) s.transactions.append("2026-04-06|-3350.00|Transfer to J Smith|");
  s.transactions.append("2026-04-09|-30.00|Water Board|");
  return s;
}

// A summary on the last page lists again rows read further up, rows alike among them: each of
// its rows repeats an earlier row of its own, so the whole of it is left out.
TSampleStatement SummaryRepeatingIdenticalRows() {
  TSampleStatement s;
  s.name = QStringLiteral("summary_repeating_identical_rows");
  s.layout = QStringLiteral(
      "bank account, two pages; Date, Description, Money out, Money in, Balance; two fares of "
      "1.49 on one day with their own balances among other rows; page 2 repeats both fares and "
      "a payment under the same titles after a neutral title, which gives no transactions");
  StatementTop(s.pdf, {"Statement Period: 1 Apr 2026 to 30 Apr 2026"});
  // The balances run 2,000.00 − 1.49 = 1,998.51, − 1.49 = 1,997.02, − 900.00 = 1,097.02.
  TRowWriter(s.pdf, kDayColumns, 160)
      .Row({"Date", "Description", "Money out", "Money in", "Balance"})
      .Row({"01 Apr", "Salary Northwind Traders", "", "2,000.00", "2,000.00"})
      .Row({"03 Apr", "Euston Metro", "1.49", "", "1,998.51"})
      .Row({"03 Apr", "Euston Metro", "1.49", "", "1,997.02"})
      .Row({"05 Apr", "Rent Flat 4", "900.00", "", "1,097.02"});
  s.pdf.Text("Page 1", 500, 760, 8);
  s.pdf.NewPage();
  s.pdf.Text("For your records", 72, 100, 11);
  // Page 2's three rows match page 1's rows, balances included. The expected list leaves all of
  // them out, yet keeps both identical fares from page 1.
  TRowWriter(s.pdf, kDayColumns, 130)
      .Row({"Date", "Description", "Money out", "Money in", "Balance"})
      .Row({"03 Apr", "Euston Metro", "1.49", "", "1,998.51"})
      .Row({"03 Apr", "Euston Metro", "1.49", "", "1,997.02"})
      .Row({"05 Apr", "Rent Flat 4", "900.00", "", "1,097.02"});
  s.pdf.Text("Page 2", 500, 760, 8);
  s.inputDateOrder = QStringLiteral("D/M/Y");
  s.transactions = QStringList{
      "2026-04-01|2000.00|Salary Northwind Traders|",
      "2026-04-03|-1.49|Euston Metro|",
      "2026-04-03|-1.49|Euston Metro|",
      "2026-04-05|-900.00|Rent Flat 4|",
  };
  return s;
}

}  // namespace

// Returns the twelve samples in a fixed order, each built anew by its function on every call.
QList<TSampleStatement> RowSampleStatements() {
  return {DatePrintedOncePerDay(),     RowsThatAreNoTransactions(), WrappedLinesHoldingNumbers(),
          LinesOfOtherFields(),        TableRepeatingRows(),        DescriptionLeftOfItsTitle(),
          WordsHoldingBalanceInside(), TextAboveTheAmountLine(),      IdenticalRowsWithBalances(),
          IdenticalRowsWithoutBalance(), IdenticalRowsOverAPageBreak(),
          SummaryRepeatingIdenticalRows()};
}
