#include "model/balance_check.h"

#include <algorithm>
#include <cmath>

TCents ToCents(double amount) {
  if (!std::isfinite(amount)) return 0;
  return static_cast<TCents>(std::llround(amount * 100.0));
}

QString CentsText(TCents cents) {
  const TCents whole = cents < 0 ? -cents : cents;
  return QStringLiteral("%1%2.%3")
      .arg(cents < 0 ? QStringLiteral("-") : QString())
      .arg(whole / 100)
      .arg(whole % 100, 2, 10, QLatin1Char('0'));
}

QString TBalanceCheck::Text() const {
  switch (State) {
    case Balanced:
      return QStringLiteral("balanced");
    case Differs: {
      QString text = QStringLiteral("differs by ") + CentsText(Difference);
      if (FirstRow() > 0) text += QStringLiteral(" (first at row %1)").arg(FirstRow());
      return text;
    }
    case NoBalances:
      break;
  }
  return QStringLiteral("no balances printed");
}

namespace {

// The rows taken in the given order, the balance carried from row to row.
TBalanceCheck Walk(const TBalanceInput& input, const QList<int>& order) {
  TBalanceCheck check;
  bool compared = false;
  TCents firstBreak = 0;
  std::optional<TCents> running = input.Opening;
  for (int i : order) {
    const TBalanceInput::TRow& row = input.Rows[i];
    if (running) *running += row.Amount;
    if (!row.Printed) continue;
    if (running) {
      compared = true;
      if (*running != *row.Printed) {
        if (check.BreakingRows.isEmpty()) firstBreak = *row.Printed - *running;
        check.BreakingRows.append(i + 1);
        check.Difference += *row.Printed - *running;
      }
    }
    // Later rows are checked against what is printed, so one missing row breaks the chain once.
    running = row.Printed;
  }
  if (input.Closing && running) {
    compared = true;
    check.Difference += *input.Closing - *running;
  }
  if (!compared) return check;
  std::sort(check.BreakingRows.begin(), check.BreakingRows.end());
  // Breaks that cancel out still leave rows that do not follow: name the first one's gap.
  if (check.Difference == 0 && !check.BreakingRows.isEmpty()) check.Difference = firstBreak;
  check.State = check.Difference == 0 ? TBalanceCheck::Balanced : TBalanceCheck::Differs;
  return check;
}

}  // namespace

TBalanceCheck TBalanceCheck::Of(const TBalanceInput& input) {
  QList<int> order;
  order.reserve(input.Rows.size());
  for (int i = 0; i < input.Rows.size(); ++i) order.append(i);
  const TBalanceCheck printed = Walk(input, order);
  if (printed.BreakingRows.isEmpty()) return printed;
  std::reverse(order.begin(), order.end());
  const TBalanceCheck reversed = Walk(input, order);
  return reversed.IsBalanced() ? reversed : printed;
}
