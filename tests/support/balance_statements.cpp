/*
 * Builds PDF fixtures of a bank statement and a card statement whose balances add up, for testing
 * balance checks. The bank statement's layout switches add a summary, credit marks, a balance
 * column and opening and closing rows, or drop one transaction row. The card statement can leave
 * out its payment so its total no longer matches.
 */
#include "support/balance_statements.h"

#include <QList>

#include <array>

#include "support/sample_statements.h"

namespace {

using TRow = std::array<const char*, 5>;  // date, description, money out, money in, balance

// The rows of a March statement that opens at 1,000.00 and closes at 1,120.50.
const QList<TRow>& MarchRows() {
  // The balances follow the amounts: 1,000.00 − 79.50 = 920.50, + 250.00 = 1,170.50, − 50.00 =
  // 1,120.50.
  static const QList<TRow> rows{
      TRow{"03/02", "Grocery Outlet", "79.50", "", "920.50"},
      TRow{"03/05", "Payroll Deposit", "", "250.00", "1,170.50"},
      TRow{"03/09", "Electric Company", "50.00", "", "1,120.50"},
  };
  return rows;
}

}  // namespace

TPdfFixture BalanceBankStatement(const TBalanceLayout& layout) {
  TPdfFixture pdf;
  pdf.Text("Harbor Point Community Bank", 72, 60, 14)
      .Text("Everyday Checking", 72, 80, 11)
      .Text("Statement Period 03/01/2024 - 03/31/2024", 72, 100, 9);
  // The mark is appended to the summary amounts and to the balance cells of data rows.
  const QString mark = layout.creditMarks ? QStringLiteral(" CR") : QString();
  if (layout.summary) {
    pdf.Text("Opening balance", 330, 76, 9);
    RightAligned(pdf, "$1,000.00" + mark, 540, 76);
    pdf.Text("Closing balance", 330, 90, 9);
    RightAligned(pdf, "$1,120.50" + mark, 540, 90);
  }
  const QList<TColumn> columns{72, 130, {380, true}, {460, true}, {540, true}};
  const auto write = [&](const TRow& row, double top) {
    for (int i = 0; i < 5; ++i) {
      // Empty cells are skipped, and the balance cell is written only when the layout has a
      // balance column.
      if (!*row[i] || (i == 4 && !layout.balanceColumn)) continue;
      // The header row sits at 160, so its "Balance" heading gets no mark.
      if (i == 4 && top > 160)
        RightAligned(pdf, QString::fromUtf8(row[i]) + mark, columns[i].x, top);
      else if (columns[i].right)
        RightAligned(pdf, QString::fromUtf8(row[i]), columns[i].x, top);
      else
        pdf.Text(QString::fromUtf8(row[i]), columns[i].x, top, 9);
    }
  };
  // Rows lie 14 points apart; top advances only for rows that are written, so a dropped row leaves
  // no gap.
  double top = 160;
  write({"Date", "Description", "Withdrawals", "Deposits", "Balance"}, top);
  if (layout.balanceRows) write({"03/01", "Beginning Balance", "", "", "1,000.00"}, top += 14);
  for (int i = 0; i < MarchRows().size(); ++i)
    if (i != layout.dropRow) write(MarchRows()[i], top += 14);
  if (layout.balanceRows) write({"03/31", "Ending Balance", "", "", "1,120.50"}, top += 14);
  pdf.Text("Page 1 of 1", 500, 760, 8);
  return pdf;
}

// The card total is 500.00 + 20.00 − 100.00 + 200.00 = 620.00; without the payment the rows add up
// to 720.00, which no longer matches the new balance.
TPdfFixture BalanceCardStatement(bool dropPayment) {
  TPdfFixture pdf;
  pdf.Text("Harbor Point Financial", 72, 50, 14)
      .Text("Platinum Rewards Credit Card", 72, 68, 11)
      .Text("Billing Period 01/06/2025 - 02/05/2025", 72, 100, 9)
      .Text("Account Summary", 72, 130, 10)
      .Text("Previous Balance", 72, 144, 9);
  RightAligned(pdf, "$500.00", 290, 144);
  pdf.Text("New Balance", 72, 158, 9);
  RightAligned(pdf, "$620.00", 290, 158);
  pdf.Text("Transactions", 72, 200, 11);
  TRowWriter rows(pdf, {72, 140, {540, true}}, 220);
  rows.Row({"Date", "Description", "Amount"}).Row({"01/08", "Corner Bakery", "20.00"});
  if (!dropPayment) rows.Row({"01/15", "Payment Thank You", "-100.00"});
  rows.Row({"01/21", "Airline Tickets", "200.00"});
  pdf.Text("Page 1 of 1", 500, 760, 8);
  return pdf;
}
