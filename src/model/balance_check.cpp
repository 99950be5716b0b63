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
    case NoneStated:
      return QStringLiteral("no balances stated");
    case NoOpening:
      return QStringLiteral("no opening balance stated");
    case NoClosing:
      return QStringLiteral("no closing balance stated");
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

int DayOf(double date) {
  if (!std::isfinite(date) || date <= 0 || date > 3e6) return 0;
  return static_cast<int>(std::floor(date));
}

namespace {

// The closing balance that opens statement s: that of the same account's statement with the
// latest closing day before s's, when the two meet with nothing between them.
std::optional<TCents> ChainedOpening(const TStatedStatement& s,
                                     const QList<const TStatedStatement*>& others) {
  if (s.Account.isEmpty() || !s.Closing || s.ClosingDay <= 0 || s.FirstDay <= 0) return {};
  const TStatedStatement* before = nullptr;
  for (const TStatedStatement* o : others) {
    if (o == &s || o->Account != s.Account || !o->Closing || o->ClosingDay <= 0) continue;
    if (o->ClosingDay >= s.ClosingDay) continue;
    if (!before || o->ClosingDay >= before->ClosingDay) before = o;
  }
  if (!before) return {};
  // A gap between the two would hold rows neither lists; rows of s on or before the earlier
  // closing day may be in that balance already; rows after its own closing day are not in it;
  // a list ending before its closing day leaves rows out.
  if (s.FirstDay > before->ClosingDay + 1) return {};
  if (s.LastDay > 0 && s.LastDay < s.ClosingDay) return {};
  for (const TStatedStatement::TRow& row : s.Rows)
    if (row.Day <= before->ClosingDay || row.Day > s.ClosingDay) return {};
  return before->Closing;
}

}  // namespace

TBalanceCheck CheckStated(const QList<TStatedStatement>& file,
                          const QList<TStatedStatement>& earlier) {
  QList<const TStatedStatement*> all;
  for (const TStatedStatement& s : earlier) all.append(&s);
  for (const TStatedStatement& s : file) all.append(&s);
  TBalanceCheck result;
  bool anyBalanced = false, anyDiffers = false, anyClosing = false, anyOpening = false;
  TCents firstDifference = 0;
  for (const TStatedStatement& s : file) {
    anyClosing = anyClosing || s.Closing.has_value();
    anyOpening = anyOpening || s.Opening.has_value();
    TBalanceInput input;
    input.Opening = s.Opening ? s.Opening : ChainedOpening(s, all);
    input.Closing = s.Closing;
    if (!input.Opening || !input.Closing) continue;
    for (const TStatedStatement::TRow& row : s.Rows) input.Rows.append({row.Amount, std::nullopt});
    const TBalanceCheck check = TBalanceCheck::Of(input);
    if (check.State == TBalanceCheck::Differs) {
      if (!anyDiffers) firstDifference = check.Difference;
      anyDiffers = true;
      result.Difference += check.Difference;
    } else if (check.IsBalanced()) {
      anyBalanced = true;
    }
  }
  // Differences that cancel out still leave a statement that does not add up.
  if (anyDiffers && result.Difference == 0) result.Difference = firstDifference;
  if (anyDiffers)
    result.State = TBalanceCheck::Differs;
  else if (anyBalanced)
    result.State = TBalanceCheck::Balanced;
  else if (anyClosing)
    result.State = TBalanceCheck::NoOpening;
  else if (anyOpening)
    result.State = TBalanceCheck::NoClosing;
  else
    result.State = TBalanceCheck::NoneStated;
  return result;
}
