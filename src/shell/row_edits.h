#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

#include "model/balance_check.h"      // TCents
#include "model/parsed_transaction.h"  // TDateTime

// The user's corrections of the grid's rows, kept apart from what the files gave: reading the
// files again (another date order, PDF library or year) gives new transactions, and the
// corrections are put back on the rows they were made on; Undo and Redo step through them.

// A row that stays the same row when its file is read again: its file, the amount as read
// without its sign, and how many rows of that file with that amount come before it. A new date
// order moves the dates and another PDF library spaces the texts differently; the amounts and
// their order stay.
struct TRowKey {
  QString File;
  TCents Cents = 0;
  int Occurrence = 0;

  bool IsValid() const { return !File.isEmpty(); }
  friend bool operator==(const TRowKey&, const TRowKey&) = default;
};
size_t qHash(const TRowKey& key, size_t seed = 0);

// What a user can change on a row. Payee and category are the shown ones (after the mapping):
// what the user types is what is written.
enum class TRowField : unsigned {
  Checked = 1,
  Date = 2,
  Amount = 4,
  Payee = 8,
  Memo = 16,
  Category = 32,
  CheckNum = 64,
};

struct TRowValues {
  bool Checked = true;
  TDateTime Date = 0;
  TDateTime InitiatedDate = 0;
  double Amount = 0;
  QList<double> SplitAmounts;  // a split row's parts
  QString Payee;
  QString Memo;
  QString Category;
  QString CheckNum;
};

// The fields of a row the user changed, with their values.
struct TRowEdit {
  unsigned Fields = 0;
  TRowValues Values;

  bool Has(TRowField field) const { return Fields & unsigned(field); }
  // Takes field's value from values.
  void Set(TRowField field, const TRowValues& values);
};

// Sets t's amount and, for a split row, its parts' amounts.
void SetAmounts(TParsedTransaction& t, double amount, const QList<double>& splitAmounts);

// One user action, undone and redone whole: the rows it changed, each before and after, and the
// year for dates printed without one when the action set it.
struct TReviewStep {
  struct TRow {
    TRowKey Key;
    std::optional<TRowEdit> EditBefore;
    std::optional<TRowEdit> EditAfter;
    TRowValues Before;
    TRowValues After;
  };
  QList<TRow> Rows;
  std::optional<int> YearBefore;
  std::optional<int> YearAfter;
};
