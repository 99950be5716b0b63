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
  // The last three are the no-comparison results of interchange files, which state their
  // balances rather than print them and often state one side only.
  enum TState : unsigned char {
    NoBalances,
    Balanced,
    Differs,
    NoneStated,
    NoOpening,
    NoClosing
  };

  TState State = NoBalances;
  // Printed minus computed, added over every place the chain breaks (with an opening and a
  // closing balance this is closing - opening - the rows); in cents.
  TCents Difference = 0;
  // 1-based rows whose printed running balance does not follow from the row above; the first
  // of them is where the chain first breaks. Empty when only the closing balance disagrees.
  QList<int> BreakingRows;

  int FirstRow() const { return BreakingRows.isEmpty() ? 0 : BreakingRows.first(); }
  bool IsBalanced() const { return State == Balanced; }
  // Balanced or Differs: a comparison was made.
  bool Compared() const { return State == Balanced || State == Differs; }
  // "balanced", "differs by 105.00 (first at row 4)", "no balances printed", "no balances
  // stated", "no opening balance stated", "no closing balance stated".
  QString Text() const;

  // A statement may list its rows newest first: when the printed order breaks the running
  // balance and the reverse order does not, the reverse order counts (rows keep their numbers).
  static TBalanceCheck Of(const TBalanceInput& input);
};

// One statement of an interchange file as far as its balances go. An OFX statement states its
// closing (ledger) balance and the day it holds for; a QIF account may open with an "Opening
// Balance" record. Days count from 30 December 1899; 0 is unknown.
struct TStatedStatement {
  struct TRow {
    TCents Amount = 0;
    int Day = 0;
  };
  // Whose statement it is (kind, bank and account number); empty when the file names none.
  QString Account;
  std::optional<TCents> Opening;
  std::optional<TCents> Closing;
  int ClosingDay = 0;
  // The period the list of rows covers, as the file gives it.
  int FirstDay = 0;
  int LastDay = 0;
  QList<TRow> Rows;
};

// The day of a date value; 0 for none.
int DayOf(double date);

// The check of one interchange file. A statement that states both balances is checked as a
// printed one. A statement that states only its closing balance takes as its opening the
// closing balance of the same account's statement just before it, in this file or in one read
// earlier, when nothing can lie between the two: its list starts no later than the day after
// that closing day and every row of it falls after that day and not after its own closing day.
// Several statements give one result: differs when one differs (by the sum of the differences),
// else balanced when one was compared, else what is missing.
TBalanceCheck CheckStated(const QList<TStatedStatement>& file,
                          const QList<TStatedStatement>& earlier);
