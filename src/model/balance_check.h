#pragma once

#include <QList>
#include <QString>

#include <optional>

// Money in whole cents. Sums of many rows stay exact this way; adding the doubles the readers
// give would drift by a cent now and then and call a good statement broken.
using TCents = qint64;

// The nearest whole cent; half a cent goes away from zero.
TCents ToCents(double amount);
// "1234.56", "-0.05": the figure as the balance check prints it.
QString CentsText(TCents cents);

// A statement's money as printed and as read, in the account holder's view (money in positive):
// the opening and closing balance when the statement prints them, and each row read with its
// amount and, when printed, its running balance after the row. Rows are in the printed order.
struct TBalanceInput {
  struct TRow {
    TCents Amount = 0;
    std::optional<TCents> Printed;  // the running balance printed on the row
  };
  std::optional<TCents> Opening;
  std::optional<TCents> Closing;
  QList<TRow> Rows;
};

// Whether the rows read add up to the balances printed: opening + the rows = closing, and each
// printed running balance equals the one before it plus the row's amount.
struct TBalanceCheck {
  enum TState : unsigned char { NoBalances, Balanced, Differs };

  TState State = NoBalances;
  // Printed minus computed, added over every place the chain breaks (with an opening and a
  // closing balance this is closing - opening - the rows); in cents.
  TCents Difference = 0;
  // 1-based rows whose printed running balance does not follow from the row above; the first
  // of them is where the chain first breaks. Empty when only the closing balance disagrees.
  QList<int> BreakingRows;

  int FirstRow() const { return BreakingRows.isEmpty() ? 0 : BreakingRows.first(); }
  bool IsBalanced() const { return State == Balanced; }
  // "balanced", "differs by 105.00 (first at row 4)", "no balances printed".
  QString Text() const;

  // A statement may list its rows newest first: when the printed order breaks the running
  // balance and the reverse order does not, the reverse order counts (rows keep their numbers).
  static TBalanceCheck Of(const TBalanceInput& input);
};
