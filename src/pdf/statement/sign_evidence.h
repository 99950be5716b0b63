#pragma once

#include <QList>

#include <optional>

#include "model/balance_check.h"

// The signs of a statement's amounts as its own arithmetic tells them. Column titles give each
// money column a direction, and titles mislead: a column of money in titled like one of money
// out, a single amount column whose sign convention is the opposite of the usual. Where the
// statement prints balances, they decide.
//
// Each row belongs to a sign group, the money column it was read from in one table; a row whose
// sign is printed with its amount (a mark, a type column) belongs to none and is never turned.
// A step of the running balance from one printed balance to the next that equals a row's amount
// with the opposite sign turns that row; a group in which some rows are turned that way and none
// is confirmed as read is turned as a whole, its rows without a step of their own included.
// Without running balances, the opening and closing balances decide: when exactly one group
// turned makes them add up, it is turned. A reading is kept only when it breaks the chain of
// balances in fewer places than the reading of the titles.
class TSignEvidence {
 public:
  struct TRow {
    TCents Amount = 0;
    std::optional<TCents> Printed;  // the running balance printed on the row
    int Group = -1;                 // -1: the sign is printed with the amount
  };
  struct TInput {
    std::optional<TCents> Opening;
    std::optional<TCents> Closing;
    QList<TRow> Rows;  // in the printed order
    // A card statement's running balance may be printed as the amount owed: when every step
    // says every sign is wrong, the balance is read the wrong way rather than the amounts.
    bool Card = false;
  };
  struct TDecision {
    QList<int> Turned;        // 0-based rows whose sign is turned
    QList<int> TurnedGroups;  // groups turned as a whole
    bool ByRunningBalance = false;
    bool ByTotals = false;
    bool IsEmpty() const { return Turned.isEmpty(); }
  };

  static TDecision Settle(const TInput& input);

  // Rows the chain of running balances proves to be no transactions: a row without a balance of
  // its own, between two printed balances whose step the other rows make exactly and with it do
  // not (a fee sub-line repeating the gross of the row above). Kept only when leaving them out
  // breaks the chain in fewer places. 0-based, ascending.
  static QList<int> OutsideTheChain(const TInput& input);

  // The balance input of rows as they stand, each sign turned where the decision says.
  static TBalanceInput Applied(const TInput& input, const TDecision& decision);
};
