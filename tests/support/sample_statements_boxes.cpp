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

}  // namespace

QList<TSampleStatement> BoxSampleStatements() {
  return {SummaryBoxOverLedger()};
}
