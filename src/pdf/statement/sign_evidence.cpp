#include "pdf/statement/sign_evidence.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

// What the steps of the running balance say, walked in one order.
struct TVotes {
  QList<int> TurnedRows;      // a step of their own says the opposite sign
  QHash<int, int> GroupTurn;  // per group, rows whose step says the opposite sign
  QHash<int, int> GroupKeep;  // per group, rows whose step confirms the sign as read
  int Evidence = 0;           // rows a step spoke for, either way
  int Keeps = 0;
};

TVotes Vote(const TSignEvidence::TInput& in, const QList<int>& order) {
  TVotes v;
  std::optional<TCents> previous = in.Opening;
  QList<int> since;  // the rows since the last printed balance
  const auto step = [&](TCents change) {
    TCents sum = 0;
    for (int i : since) sum += in.Rows[i].Amount;
    if (sum == change) {
      for (int i : since) ++v.GroupKeep[in.Rows[i].Group];
      v.Evidence += since.size();
      v.Keeps += since.size();
      return;
    }
    if (sum == 0 || -sum != change) return;
    // Several rows between two printed balances speak for their group only when they share it.
    const int group = in.Rows[since.first()].Group;
    if (group < 0 || std::any_of(since.begin(), since.end(),
                                 [&](int i) { return in.Rows[i].Group != group; }))
      return;
    if (since.size() == 1) v.TurnedRows.append(since.first());
    v.GroupTurn[group] += since.size();
    v.Evidence += since.size();
  };
  for (int i : order) {
    since.append(i);
    const std::optional<TCents>& printed = in.Rows[i].Printed;
    if (!printed) continue;
    if (previous) step(*printed - *previous);
    since.clear();
    previous = printed;
  }
  if (in.Closing && previous && !since.isEmpty()) step(*in.Closing - *previous);
  return v;
}

// With the opening and closing balances only: the one group whose turn makes them add up.
std::optional<int> GroupBalancingTotals(const TSignEvidence::TInput& in) {
  if (!in.Opening || !in.Closing) return std::nullopt;
  TCents sum = 0;
  QHash<int, TCents> groupSums;
  for (const TSignEvidence::TRow& row : in.Rows) {
    sum += row.Amount;
    if (row.Group >= 0) groupSums[row.Group] += row.Amount;
  }
  const TCents missing = *in.Closing - *in.Opening - sum;
  if (missing == 0) return std::nullopt;
  std::optional<int> found;
  for (auto it = groupSums.cbegin(); it != groupSums.cend(); ++it) {
    if (-2 * it.value() != missing) continue;
    if (found) return std::nullopt;  // two ways to add up: neither is proved
    found = it.key();
  }
  return found;
}

}  // namespace

TBalanceInput TSignEvidence::Applied(const TInput& input, const TDecision& decision) {
  const QSet<int> turned(decision.Turned.cbegin(), decision.Turned.cend());
  TBalanceInput out;
  out.Opening = input.Opening;
  out.Closing = input.Closing;
  for (int i = 0; i < input.Rows.size(); ++i) {
    const TRow& row = input.Rows[i];
    out.Rows.append({turned.contains(i) ? -row.Amount : row.Amount, row.Printed});
  }
  return out;
}

TSignEvidence::TDecision TSignEvidence::Settle(const TInput& input) {
  TBalanceInput asRead = Applied(input, {});
  const TBalanceCheck before = TBalanceCheck::Of(asRead);
  if (before.State != TBalanceCheck::Differs) return {};

  QList<int> order;
  for (int i = 0; i < input.Rows.size(); ++i) order.append(i);
  TVotes votes = Vote(input, order);
  std::reverse(order.begin(), order.end());
  // A statement listing its rows newest first steps through its balances backwards.
  TVotes backwards = Vote(input, order);
  if (backwards.Evidence > votes.Evidence) votes = std::move(backwards);

  TDecision decision;
  QSet<int> turned(votes.TurnedRows.cbegin(), votes.TurnedRows.cend());
  for (auto it = votes.GroupTurn.cbegin(); it != votes.GroupTurn.cend(); ++it)
    if (it.key() >= 0 && votes.GroupKeep.value(it.key()) == 0) decision.TurnedGroups.append(it.key());
  const bool everyStepTurns = votes.Keeps == 0;
  if (!turned.isEmpty() || !decision.TurnedGroups.isEmpty()) {
    if (input.Card && everyStepTurns) return {};
    decision.ByRunningBalance = true;
  } else if (votes.Evidence == 0) {
    turned.clear();
    decision.TurnedGroups.clear();
    if (const std::optional<int> group = GroupBalancingTotals(input)) {
      decision.TurnedGroups.append(*group);
      decision.ByTotals = true;
    }
  } else {
    return {};
  }
  const QSet<int> groups(decision.TurnedGroups.cbegin(), decision.TurnedGroups.cend());
  for (int i = 0; i < input.Rows.size(); ++i)
    if (input.Rows[i].Group >= 0 && (turned.contains(i) || groups.contains(input.Rows[i].Group)))
      decision.Turned.append(i);
  if (decision.Turned.isEmpty()) return {};

  const TBalanceCheck after = TBalanceCheck::Of(Applied(input, decision));
  const bool better = after.IsBalanced() ||
                      (after.Compared() && after.BreakingRows.size() < before.BreakingRows.size());
  if (!better) return {};
  std::sort(decision.TurnedGroups.begin(), decision.TurnedGroups.end());
  return decision;
}

QList<int> TSignEvidence::OutsideTheChain(const TInput& input) {
  const TBalanceCheck before = TBalanceCheck::Of(Applied(input, {}));
  if (before.State != TBalanceCheck::Differs || before.BreakingRows.isEmpty()) return {};
  QList<int> out;
  std::optional<TCents> previous = input.Opening;
  QList<int> since;
  for (int i = 0; i < input.Rows.size(); ++i) {
    since.append(i);
    const std::optional<TCents>& printed = input.Rows[i].Printed;
    if (!printed) continue;
    if (previous && since.size() > 1) {
      TCents sum = 0;
      for (int k : since) sum += input.Rows[k].Amount;
      const TCents change = *printed - *previous;
      if (sum != change) {
        // The one row without a balance whose leaving out makes the step.
        std::optional<int> found;
        bool several = false;
        for (qsizetype n = 0; n + 1 < since.size(); ++n)
          if (sum - input.Rows[since[n]].Amount == change) {
            several = several || found.has_value();
            found = since[n];
          }
        if (found && !several) out.append(*found);
      }
    }
    since.clear();
    previous = printed;
  }
  if (out.isEmpty()) return {};
  TBalanceInput without;
  without.Opening = input.Opening;
  without.Closing = input.Closing;
  for (int i = 0; i < input.Rows.size(); ++i)
    if (!out.contains(i)) without.Rows.append({input.Rows[i].Amount, input.Rows[i].Printed});
  const TBalanceCheck after = TBalanceCheck::Of(without);
  if (!after.IsBalanced() &&
      !(after.Compared() && after.BreakingRows.size() < before.BreakingRows.size()))
    return {};
  return out;
}
