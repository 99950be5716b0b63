#include "support/sample_statements.h"

namespace {

// A title with its figure in the cell under it, a unit on the figure's line, as a row of cells
// above and below the table: the opening and the closing balance stand under their titles, never
// beside them. The opening figure is misprinted with a dot for both separators.
TSampleStatement BalancesUnderTheirTitles() {
  TSampleStatement s;
  s.name = QStringLiteral("balances_under_their_titles");
  s.inputDateOrder = QStringLiteral("D/M/Y");
  s.layout = QStringLiteral(
      "current account, one page, input order D/M/Y; a row of cells (Statement, Account, Opening "
      "balance) with their values under the titles, the balance as EUR and a signed "
      "figure at the cell's right, misprinted with two dots (+ 1.250.00); Date, Description, "
      "Debit, Credit; under the table a row of "
      "cells Total debits, Total credits, Closing balance with EUR and signed figures under them");
  TPdfFixture& pdf = s.pdf;
  pdf.Text("Lakeshore Mutual", 72, 50, 14).Text("Current Account", 72, 70, 11);
  pdf.Text("Statement Period 01/09/2024 - 30/09/2024", 72, 90, 9);
  pdf.Text("Statement", 72, 130, 9).Text("Account", 200, 130, 9);
  pdf.Text("Opening balance", 380, 130, 9);
  pdf.Text("7", 72, 143, 9).Text("12345678", 200, 143, 9);
  pdf.Text("EUR", 380, 143, 9);
  RightAligned(pdf, "+ 1.250.00", 540, 143);
  TRowWriter(pdf, {{72}, {150}, {450, true}, {540, true}}, 200)
      .Row({"Date", "Description", "Debit", "Credit"})
      .Row({"03/09/2024", "Grocery Market", "- 64.30", ""})
      .Row({"10/09/2024", "Salary Northwind Ltd", "", "+ 2,100.00"})
      .Row({"18/09/2024", "Rent September", "- 950.00", ""})
      .Row({"25/09/2024", "Electricity bill", "- 88.20", ""});
  pdf.Text("Total debits", 72, 300, 9).Text("Total credits", 200, 300, 9);
  pdf.Text("Closing balance", 380, 300, 9);
  pdf.Text("EUR", 72, 313, 9).Text("EUR", 200, 313, 9).Text("EUR", 380, 313, 9);
  RightAligned(pdf, "- 1,102.50", 170, 313);
  RightAligned(pdf, "+ 2,100.00", 330, 313);
  RightAligned(pdf, "+ 2,247.50", 540, 313);
  pdf.Text("Page 1 of 1", 500, 760, 8);
  s.transactions = QStringList{
      "2024-09-03|-64.30|Grocery Market|",
      "2024-09-10|2100.00|Salary Northwind Ltd|",
      "2024-09-18|-950.00|Rent September|",
      "2024-09-25|-88.20|Electricity bill|",
  };
  s.balance = QStringLiteral("balanced");
  return s;
}

// A card's summary as separate titles over a row of figures joined by the signs of the sum; the
// amount owed, named as a total due, closes it, and the minimum due beside it does not.
TSampleStatement CardSummaryTitlesOverFigures() {
  TSampleStatement s;
  s.name = QStringLiteral("card_summary_titles_over_figures");
  s.inputDateOrder = QStringLiteral("D/M/Y");
  s.layout = QStringLiteral(
      "credit card, one page, input order D/M/Y; Minimum Amount Due and Total Amount Due titles "
      "with their figures under them; a summary row of titles (Previous Balance, Purchases, "
      "Payments) over a row of figures with + - = between; Date, Transaction Details, Amount "
      "(payments marked CR)");
  TPdfFixture& pdf = s.pdf;
  pdf.Text("Harbor Point Financial", 72, 50, 14).Text("Credit Card Statement", 72, 68, 11);
  pdf.Text("Statement Period 13/10/2024 - 12/11/2024", 72, 86, 9);
  pdf.Text("Minimum Amount Due", 300, 110, 9).Text("Total Amount Due", 440, 110, 9);
  RightAligned(pdf, "100.00", 370, 124);
  RightAligned(pdf, "1,650.00", 520, 130, 11);
  pdf.Text("Previous Balance", 100, 160, 9).Text("Purchases", 200, 160, 9);
  pdf.Text("Payments", 300, 160, 9);
  pdf.Text("Statement Summary", 20, 175, 8);
  RightAligned(pdf, "800.00", 170, 175);
  pdf.Text("+", 185, 175, 9);
  RightAligned(pdf, "1,350.00", 260, 175);
  pdf.Text("-", 280, 175, 9);
  RightAligned(pdf, "500.00", 350, 175);
  pdf.Text("=", 370, 175, 9);
  TRowWriter(pdf, {{72}, {150}, {540, true}}, 220)
      .Row({"Date", "Transaction Details", "Amount"})
      .Row({"15/10/2024", "RIVERSIDE BOOKS", "1,200.00"})
      .Row({"22/10/2024", "AUTODEBIT PAYMENT RECEIVED", "500.00 CR"})
      .Row({"02/11/2024", "CITY CINEMA", "150.00"});
  pdf.Text("Page 1 of 1", 500, 760, 8);
  s.transactions = QStringList{
      "2024-10-15|-1200.00|RIVERSIDE BOOKS|",
      "2024-10-22|500.00|AUTODEBIT PAYMENT RECEIVED|",
      "2024-11-02|-150.00|CITY CINEMA|",
  };
  s.balance = QStringLiteral("balanced");
  return s;
}

// A card's summary whose titles the text layer holds as one text, the sum spelt out in it, over
// the row of its figures: the first figure is the previous balance, the last the amount owed,
// their Dr marks apart from the figure or joined to it.
//
// With boxUnder, a box of reward figures follows the rows after a few blank lines, its credited
// figure under the amount column: it has no date of its own, and the last row's is not its.
TSampleStatement CardSummedTitlesInOneText(bool boxUnder) {
  TSampleStatement s;
  s.name = boxUnder ? QStringLiteral("card_rewards_box_under_rows")
                    : QStringLiteral("card_summed_titles_one_text");
  s.inputDateOrder = QStringLiteral("D/M/Y");
  s.layout = QStringLiteral(
      "credit card, one page, input order D/M/Y; one text 'Previous Balance - Payments - Credits "
      "+ Purchases = Total Payment Due' over a row of figures, the first with Dr joined, the last "
      "with Dr printed apart; Date, Transaction Details, Amount (Dr and Cr marks)");
  if (boxUnder)
    s.layout += QStringLiteral(
        "; five lines under the rows a box titled Rewards Details, Rewards Earned and Rewards "
        "Credited over unmarked figures, the second under the amount column");
  TPdfFixture& pdf = s.pdf;
  pdf.Text("Harbor Point Financial", 72, 50, 14).Text("Credit Card Statement", 72, 68, 11);
  pdf.Text("Statement Period 16/04/2021 - 15/05/2021", 72, 86, 9);
  pdf.Text("Previous Balance - Payments - Credits + Purchases = Total Payment Due", 40, 130, 9);
  RightAligned(pdf, "2,334.00 Dr", 110, 146);
  RightAligned(pdf, "2,334.00", 175, 146);
  RightAligned(pdf, "371.00", 230, 146);
  RightAligned(pdf, "1,660.00", 290, 146);
  RightAligned(pdf, "1,289.00", 350, 146);
  pdf.Text("Dr", 356, 146, 9);
  TRowWriter(pdf, {{72}, {150}, {540, true}}, 200)
      .Row({"Date", "Transaction Details", "Amount"})
      .Row({"17/04/2021", "NEFT PAYMENT RECEIVED", "2,334.00 Cr"})
      .Row({"18/04/2021", "CASHBACK CREDIT", "255.00 Cr"})
      .Row({"23/04/2021", "RIVERSIDE BOOKS", "461.00 Dr"})
      .Row({"01/05/2021", "RIVERSIDE BOOKS", "1,199.00 Dr"})
      .Row({"11/05/2021", "CASHBACK CREDIT", "116.00 Cr"});
  if (boxUnder) {
    pdf.Text("Rewards Details", 250, 350, 10);
    TRowWriter(pdf, {{150}, {400}}, 366).Row({"Rewards Earned", "Rewards Credited"});
    RightAligned(pdf, "82.00", 200, 380);
    RightAligned(pdf, "371.00", 540, 380);
  }
  pdf.Text("Page 1 of 1", 500, 760, 8);
  s.transactions = QStringList{
      "2021-04-17|2334.00|NEFT PAYMENT RECEIVED|", "2021-04-18|255.00|CASHBACK CREDIT|",
      "2021-04-23|-461.00|RIVERSIDE BOOKS|",       "2021-05-01|-1199.00|RIVERSIDE BOOKS|",
      "2021-05-11|116.00|CASHBACK CREDIT|",
  };
  s.balance = QStringLiteral("balanced");
  return s;
}

// A card's table that opens with last month's balance as a row and closes with the amount owed
// as a row of its own under the subtotal, the figure read from a picture with a blank before its
// decimals.
TSampleStatement CardAmountDueClosesTheTable() {
  TSampleStatement s;
  s.name = QStringLiteral("card_amount_due_closes_table");
  s.inputDateOrder = QStringLiteral("D/M/Y");
  s.layout = QStringLiteral(
      "credit card, one page, input order D/M/Y; Transaction Date, Description, Amount; a first "
      "row LAST MONTH'S BALANCE without a date, the payment in parentheses; under the rows "
      "SUBTOTAL, TOTAL and TOTAL AMOUNT DUE, the last printed '282 .36'");
  TPdfFixture& pdf = s.pdf;
  pdf.Text("Harbor Point Financial", 72, 50, 14).Text("Credit Card Statement", 72, 68, 11);
  pdf.Text("Statement Period 01/07/2023 - 31/07/2023", 72, 86, 9);
  TRowWriter rows(pdf, {{72}, {200}, {540, true}}, 140);
  rows.Row({"TRANSACTION DATE", "DESCRIPTION", "AMOUNT (SGD)"})
      .Row({"", "LAST MONTH'S BALANCE", "412.16"})
      .Row({"02/07/2023", "PAYMENT BY INTERNET", "(300.00)"})
      .Row({"03/07/2023", "MORNING BITES CAFE", "45.20"})
      .Row({"15/07/2023", "ARCTIC MARKET", "120.00"})
      .Row({"20/07/2023", "LATE CHARGE", "5.00"})
      .Row({"", "SUBTOTAL", "282.36"})
      .Row({"", "TOTAL", "282.36"})
      .Row({"", "TOTAL AMOUNT DUE", "282 .36"});
  pdf.Text("Page 1 of 1", 500, 760, 8);
  s.transactions = QStringList{
      "2023-07-02|300.00|PAYMENT BY INTERNET|",
      "2023-07-03|-45.20|MORNING BITES CAFE|",
      "2023-07-15|-120.00|ARCTIC MARKET|",
      "2023-07-20|-5.00|LATE CHARGE|",
  };
  s.balance = QStringLiteral("balanced");
  return s;
}

// A daily balance table under the rows, its balance column titled as a closing balance: the
// column's first figure is the first day's balance, not the statement's closing one.
TSampleStatement ClosingTitleOverBalanceColumn() {
  TSampleStatement s;
  s.name = QStringLiteral("closing_title_over_balance_column");
  s.layout = QStringLiteral(
      "bank account, one page; beginning and ending balance beside their labels above the table; "
      "Date, Description, Withdrawals, Deposits; under it a Daily Balance Summary titled Date, "
      "Ending Balance with a figure per day");
  TPdfFixture& pdf = s.pdf;
  pdf.Text("Lakeshore Mutual", 72, 50, 14).Text("Everyday Checking", 72, 70, 11);
  pdf.Text("Statement Period 03/01/2024 - 03/31/2024", 72, 90, 9);
  TRowWriter(pdf, {{330}, {540, true}}, 76)
      .Row({"Beginning balance", "$1,000.00"})
      .Row({"Ending balance", "$1,120.50"});
  TRowWriter(pdf, {{72}, {130}, {380, true}, {460, true}}, 160)
      .Row({"Date", "Description", "Withdrawals", "Deposits"})
      .Row({"03/02", "Grocery Outlet", "79.50", ""})
      .Row({"03/05", "Payroll Deposit", "", "250.00"})
      .Row({"03/09", "Electric Company", "50.00", ""});
  pdf.Text("Daily Balance Summary", 72, 260, 10);
  TRowWriter(pdf, {{72}, {300, true}}, 280)
      .Row({"Date", "Ending Balance"})
      .Row({"03/02", "920.50"})
      .Row({"03/05", "1,170.50"})
      .Row({"03/09", "1,120.50"});
  pdf.Text("Page 1 of 1", 500, 760, 8);
  s.transactions = QStringList{
      "2024-03-02|-79.50|Grocery Outlet|",
      "2024-03-05|250.00|Payroll Deposit|",
      "2024-03-09|-50.00|Electric Company|",
  };
  s.balance = QStringLiteral("balanced");
  return s;
}

}  // namespace

QList<TSampleStatement> BalanceSampleStatements2() {
  return {BalancesUnderTheirTitles(),       CardSummaryTitlesOverFigures(),
          CardSummedTitlesInOneText(false), CardSummedTitlesInOneText(true),
          CardAmountDueClosesTheTable(),    ClosingTitleOverBalanceColumn()};
}
