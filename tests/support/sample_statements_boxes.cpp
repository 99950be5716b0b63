#include "support/sample_statements.h"

namespace {

// A box of figures under a summary title, its own table's header well below it: the box gives
// no rows, the table under the header gives them all, its columns placing the amounts.
TSampleStatement SummaryBoxOverLedger() {
  TSampleStatement s;
  s.name = QStringLiteral("summary_box_over_ledger");
  s.layout = QStringLiteral(
      "bank account, one page; a box titled Account Summary (opening balance, money out, money "
      "in, closing balance) with its figures right-aligned under the later Description column; "
      "three lines further down Date, Description, Withdrawals, Deposits, Balance");
  TPdfFixture& pdf = s.pdf;
  pdf.Text("Lakeshore Mutual", 72, 50, 14).Text("Everyday Account", 72, 70, 11);
  pdf.Text("Statement Period 07/01/2024 - 07/31/2024", 72, 90, 9);
  pdf.Text("Account Summary", 72, 130, 11);
  TRowWriter(pdf, {{84}, {300, true}}, 146, 12)
      .Row({"Opening balance", "2,000.00"})
      .Row({"Withdrawals", "345.50"})
      .Row({"Deposits", "900.00"})
      .Row({"Closing balance", "2,554.50"});
  TRowWriter(pdf, {{72}, {130}, {390, true}, {460, true}, {540, true}}, 250)
      .Row({"Date", "Description", "Withdrawals", "Deposits", "Balance"})
      .Row({"07/02", "Hardware Store", "45.50", "", "1,954.50"})
      .Row({"07/10", "Payroll Deposit", "", "900.00", "2,854.50"})
      .Row({"07/22", "Rent Payment", "300.00", "", "2,554.50"});
  s.transactions = QStringList{
      "2024-07-02|-45.50|Hardware Store|",
      "2024-07-10|900.00|Payroll Deposit|",
      "2024-07-22|-300.00|Rent Payment|",
  };
  return s;
}

// A box whose balances are not the table's (another account's, a pocket's), above a table that
// prints its own opening balance as a row: only the running balances tell money out from money
// in, and they start from the row, not from the box.
TSampleStatement BoxBalancesApartFromTheRows() {
  TSampleStatement s;
  s.name = QStringLiteral("box_balances_apart_from_rows");
  s.inputDateOrder = QStringLiteral("D/M/Y");
  s.layout = QStringLiteral(
      "current account, one page, input order D/M/Y; a box titled Savings Pocket with a previous "
      "and a new balance of its own; Date, Description, Amount (unsigned, both directions), "
      "Balance, opening with an Opening balance row");
  TPdfFixture& pdf = s.pdf;
  pdf.Text("Lakeshore Mutual", 72, 50, 14).Text("Current Account", 72, 70, 11);
  pdf.Text("Statement Period 01/08/2024 - 31/08/2024", 72, 90, 9);
  pdf.Text("Savings Pocket", 72, 130, 11);
  TRowWriter(pdf, {{84}, {300, true}}, 146, 12)
      .Row({"Previous balance", "5,000.00"})
      .Row({"New balance", "5,012.50"});
  TRowWriter(pdf, {{72}, {150}, {460, true}, {540, true}}, 220)
      .Row({"Date", "Description", "Amount", "Balance"})
      .Row({"01/08/2024", "Opening balance", "", "800.00"})
      .Row({"05/08/2024", "Grocery Market", "60.25", "739.75"})
      .Row({"12/08/2024", "Salary Northwind Ltd", "1,500.00", "2,239.75"})
      .Row({"20/08/2024", "Electricity bill", "88.10", "2,151.65"});
  s.transactions = QStringList{
      "2024-08-05|-60.25|Grocery Market|",
      "2024-08-12|1500.00|Salary Northwind Ltd|",
      "2024-08-20|-88.10|Electricity bill|",
  };
  return s;
}

}  // namespace

QList<TSampleStatement> BoxSampleStatements() {
  return {SummaryBoxOverLedger(), BoxBalancesApartFromTheRows()};
}
