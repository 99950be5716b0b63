/*
 * Builds one sample statement whose two-word column titles are split over two printed lines, and
 * returns it through StackedTitleSampleStatements as a one-element list. The fixture text, the
 * layout note, the date order and the expected transactions all go into a single TSampleStatement.
 */
#include "support/sample_statements.h"

namespace {

// Titles of two words printed over two lines, the upper word over its column like the lower one.
TSampleStatement TitlesOverTwoLines() {
  TSampleStatement s;
  s.name = QStringLiteral("titles_over_two_lines");
  s.layout = QStringLiteral(
      "bank account, one page; a section title over the table; column titles of two words "
      "printed over two lines at the line pitch ('Check' over 'No.', 'Money' over 'out' and "
      "'in', right-aligned with their amounts), one-word titles on the lower line; Date, "
      "Check No., Description, Money out, Money in, Balance");
  TPdfFixture& pdf = s.pdf;
  pdf.Text("Harbour Lane Savings", 72, 50, 14).Text("Current Account", 72, 70, 11);
  pdf.Text("Statement period 01/05/2025 - 31/05/2025", 72, 90, 9);
  pdf.Text("Account no. 20417733", 380, 90, 9);
  pdf.Text("Your transactions", 72, 130, 11);
  // The three columns paired with true hold Money out, Money in and Balance, which the layout
  // calls right-aligned with their amounts.
  const QList<TColumn> columns{72, 140, 190, {390, true}, {460, true}, {540, true}};
  // Both title rows start at y 150 and are written 10.4 apart, so the lower words land at 160.4,
  // one line pitch under the upper ones.
  TRowWriter(pdf, columns, 150, 10.4)
      .Row({"", "Check", "", "Money", "Money", ""})
      .Row({"Date", "No.", "Description", "out", "in", "Balance"});
  // The balances chain: 1,191.60 + 2,350.00 = 3,541.60, less 120.00 gives 3,421.60, and less 30.00
  // gives 3,391.60.
  TRowWriter(pdf, columns, 178)
      .Row({"02/05/2025", "", "Corner Bakery", "8.40", "", "1,191.60"})
      .Row({"05/05/2025", "", "Salary Northwind Ltd", "", "2,350.00", "3,541.60"})
      .Row({"09/05/2025", "1043", "Check", "120.00", "", "3,421.60"})
      .Row({"21/05/2025", "", "Water Board", "30.00", "", "3,391.60"});
  s.inputDateOrder = QStringLiteral("D/M/Y");
  // Each expected line is ISO date, signed amount (money out negative), description and the Check
  // No. cell, which only the 09/05 row fills.
  s.transactions = QStringList{
      "2025-05-02|-8.40|Corner Bakery|",
      "2025-05-05|2350.00|Salary Northwind Ltd|",
      "2025-05-09|-120.00|Check|1043",
      "2025-05-21|-30.00|Water Board|",
  };
  return s;
}

}  // namespace

QList<TSampleStatement> StackedTitleSampleStatements() {
  return {TitlesOverTwoLines()};
}
