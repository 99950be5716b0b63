// The review of the session's rows: check marks, order, signs, the year and the shown dates.
#include <QCollator>
#include <QFileInfo>

#include <algorithm>
#include <numeric>
#include <type_traits>

#include "model/amount_text.h"
#include "model/date_helper.h"
#include "output/parsed_transaction_view.h"
#include "shell/session.h"

namespace {

// The value a numeric or date column sorts by; nullptr for the columns sorted by their text.
// The date columns and every amount column compare by value: their texts would order 1,000.00
// before 200.00 and a December before the next January.
using TSortValue = double (*)(const TParsedTransaction&);
// Columns 0 to 4, 11, 13, 22 to 24 and 31 to 33 get a function that reads the row's number, date
// or amount as a double. Any other column gets nullptr and is sorted by its shown text in
// SortRows.
TSortValue SortValue(int column) {
  switch (column) {
    case 0:
      return [](const TParsedTransaction& t) { return double(t.Row()); };
    case 1:
      return [](const TParsedTransaction& t) { return t.Date(); };
    case 2:
      return [](const TParsedTransaction& t) { return t.Amount(); };
    case 3:
      return [](const TParsedTransaction& t) { return t.AmountIn(); };
    case 4:
      return [](const TParsedTransaction& t) { return t.AmountOut(); };
    case 11:
      return [](const TParsedTransaction& t) { return t.Rate(); };
    case 13:
      return [](const TParsedTransaction& t) { return t.Balance(); };
    case 22:
      return [](const TParsedTransaction& t) { return t.Price(); };
    case 23:
      return [](const TParsedTransaction& t) { return t.Quantity(); };
    case 24:
      return [](const TParsedTransaction& t) { return t.Commission(); };
    case 31:
      return [](const TParsedTransaction& t) { return t.InitiatedDate(); };
    case 32:
      return [](const TParsedTransaction& t) { return t.SettleDate(); };
    case 33:
      return [](const TParsedTransaction& t) { return t.TradeDate(); };
    default:
      break;
  }
  return nullptr;
}

// From column 34 to the end of the view, every even offset is a split amount. Column 38 is split
// part (38-34)/2 = 2. Column 35 has an odd offset, so it is not an amount and sorts by its text.
bool IsSplitAmountColumn(int column) {
  return column >= 34 && column < TParsedTransactionView::ColumnCount && (column - 34) % 2 == 0;
}

// The grid's columns a user may type in.
constexpr int kDateColumn = 1, kPayeeColumn = 5, kMemoColumn = 6, kCategoryColumn = 7,
              kCheckNumColumn = 9;

// The order of the dates the grid shows ("m/d/y", "d/m/y", "y/m/d"): a date is typed over the
// shown one, so it is read in that order.
QString ShownDateOrder(const QString& showDates) {
  // "YYYY-MM-DD" gives "y/m/d" and "DD.MM.YYYY" gives "d/m/y". Any format that starts with neither
  // letter is read month first.
  if (showDates.startsWith(u'Y')) return QStringLiteral("y/m/d");
  return showDates.startsWith(u'D') ? QStringLiteral("d/m/y") : QStringLiteral("m/d/y");
}

}  // namespace

TParsedTransaction* TSession::TransactionAt(int row) const {
  // A negative or too large row gives nullptr, which every method below treats as no row to read
  // or change.
  return row >= 0 && row < FRows.size() ? FRows[row].Transaction : nullptr;
}

const TColumnFormats& TSession::ViewFormats() {
  return TParsedTransactionView::ViewFormats();
}

QString TSession::CellText(int row, int column) const {
  const TParsedTransaction* t = TransactionAt(row);
  // The file column lies past the view's own columns, so its text comes from the row's key, not
  // from the view. A key file of "-" shows an empty cell; any other shows only the file name,
  // without its folder.
  if (t && column == FileColumn) {
    const QString file = FKeys.value(t).File;
    return file == u"-" ? QString() : QFileInfo(file).fileName();
  }
  return t ? TParsedTransactionView::ColumnValue(*t, column, ViewFormats()) : QString();
}

void TSession::SetChecked(int row, bool checked) {
  SetChecked(QList<int>{row}, checked);
}

void TSession::SetChecked(const QList<int>& rows, bool checked) {
  // The whole list becomes one undo step. Rows out of range are skipped both here and by Record.
  Record(rows, [&] {
    for (int row : rows)
      if (row >= 0 && row < FRows.size()) {
        FRows[row].Checked = checked;
        Note(row, TRowField::Checked);
      }
  });
}

int TSession::CheckedCount() const {
  return int(
      std::count_if(FRows.cbegin(), FRows.cend(), [](const TSessionRow& r) { return r.Checked; }));
}

QList<int> TSession::SortRows(int column, int direction) {
  // The result is the permutation applied: order[i] is the former index of the row now at i. With
  // direction 0 or a column out of range, the rows stay as they are and the identity order comes
  // back.
  QList<int> order(FRows.size());
  std::iota(order.begin(), order.end(), 0);
  if (direction == 0 || column < 0 || column > FileColumn) return order;

  // One key per row, computed once: a text key is the collation key of the case-folded text.
  static_assert(FileColumn == TParsedTransactionView::ColumnCount);
  const TSortValue value = SortValue(column);
  if (value || IsSplitAmountColumn(column)) {
    // The part is computed for every column but only used when there is no value function. That
    // case is a split amount column.
    const int part = (column - 34) / 2;
    QList<double> keys(FRows.size());
    for (qsizetype i = 0; i < FRows.size(); ++i) {
      const TParsedTransaction* t = FRows[i].Transaction;
      // A row without a transaction sorts as zero.
      keys[i] = !t ? 0 : value ? value(*t) : t->GetSplitAmounts(part);
    }
    SortRowsByKeys(order, keys, direction);
  } else {
    // Case is ignored twice: by case-folding the text and by the collator's case-insensitive
    // setting. The keys are built once per row, so the sort itself never formats a cell again.
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    QList<QCollatorSortKey> keys;
    keys.reserve(FRows.size());
    for (qsizetype i = 0; i < FRows.size(); ++i)
      keys.append(collator.sortKey(CellText(int(i), column).toCaseFolded()));
    SortRowsByKeys(order, keys, direction);
  }
  return order;
}

template <typename Key>
void TSession::SortRowsByKeys(QList<int>& order, const QList<Key>& keys, int direction) {
  // Doubles give -1, 0 or 1, and collator keys give compare()'s sign. Multiplying by direction
  // reverses the order for a negative direction. Ties stay in their current order in both
  // directions, because the sort is stable.
  const auto sign = [](const Key& a, const Key& b) {
    if constexpr (std::is_same_v<Key, double>)
      return a < b ? -1 : (b < a ? 1 : 0);
    else
      return a.compare(b);
  };
  // A row without a transaction has the key of a zero or an empty text, which keeps the order
  // strict.
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return direction * sign(keys[a], keys[b]) < 0; });
  // FRows is rebuilt in the new order, so indices held from before the sort no longer name the
  // same rows.
  QList<TSessionRow> sorted;
  sorted.reserve(FRows.size());
  for (int i : order) sorted.append(FRows[i]);
  FRows = std::move(sorted);
}

void TSession::NegateAmount(int row) {
  TParsedTransaction* t = TransactionAt(row);
  if (!t) return;
  // FillTransaction runs inside the recorded change, so whatever it alters after the new amount is
  // part of the step's after values. Balances are checked again outside the step, since they are
  // derived and not undone.
  Record({row}, [&] {
    t->SetAmount(-t->Amount());
    Note(row, TRowField::Amount);
    FillTransaction(t);
  });
  CheckBalancesAgain();
}

// Unlike NegateAmount, this also negates each split part, and it builds the mapping matchers once
// for all rows.
void TSession::ChangeSign(const QList<int>& rows) {
  const TMappingMatchers matchers(FMapping);
  Record(rows, [&] {
    for (int row : rows) {
      TParsedTransaction* t = TransactionAt(row);
      if (!t) continue;
      t->SetAmount(-t->Amount());
      if (t->SplitParent())
        for (TParsedTransaction* part : t->Split()) part->SetSplitAmount(-part->SplitAmount());
      Note(row, TRowField::Amount);
      FillTransaction(t, matchers);
    }
  });
  CheckBalancesAgain();
}

// These are the only columns ReadCell and EditCell accept. Any other column is rejected before a
// change is recorded.
bool TSession::IsEditableColumn(int column) {
  switch (column) {
    case kDateColumn:
    case TParsedTransactionView::AmountColumn:
    case kPayeeColumn:
    case kMemoColumn:
    case kCategoryColumn:
    case kCheckNumColumn:
      return true;
    default:
      return false;
  }
}

bool TSession::CellTextReads(int column, const QString& text) const {
  TDateTime date = 0;
  double amount = 0;
  return ReadCell(column, text, date, amount);
}

bool TSession::ReadCell(int column, const QString& text, TDateTime& date, double& amount) const {
  if (!IsEditableColumn(column)) return false;
  if (column == kDateColumn) {
    // The date is read on a copy of ReadContext, so a typed date cannot change the date order the
    // loaded files proved. A date that converts to 0 is refused.
    TReadContext context = ReadContext;
    return TDateHelper::ConvertDate(text.trimmed(), date, ShownDateOrder(ShowDates()), 0,
                                    context) &&
           date != 0;
  }
  if (column == TParsedTransactionView::AmountColumn)
    return TryParseAmount(text.trimmed(), amount, /*strict=*/true);
  // Payee, memo, category and check number accept any text.
  return true;
}

bool TSession::EditCell(int row, int column, const QString& text) {
  TParsedTransaction* t = TransactionAt(row);
  TDateTime date = 0;
  double amount = 0;
  // The text is checked before Record runs, so refused text leaves no undo step and no edit.
  if (!t || !ReadCell(column, text, date, amount)) return false;
  const QString typed = text.trimmed();
  Record({row}, [&] {
    switch (column) {
      case kDateColumn:
        // The initiated date was filled from the posting date; it follows it.
        if (t->InitiatedDate() == t->Date()) t->SetInitiatedDate(date);
        t->SetDate(date);
        Note(row, TRowField::Date);
        break;
      case TParsedTransactionView::AmountColumn:
        t->SetAmount(amount);
        Note(row, TRowField::Amount);
        break;
      case kPayeeColumn:
        t->SetMappedPayee(typed);
        Note(row, TRowField::Payee);
        break;
      case kMemoColumn:
        t->SetMemo(typed);
        Note(row, TRowField::Memo);
        break;
      case kCategoryColumn:
        t->SetMappedCategory(typed);
        Note(row, TRowField::Category);
        break;
      case kCheckNumColumn:
        t->SetCheckNum(typed);
        Note(row, TRowField::CheckNum);
        break;
      default:
        break;
    }
  });
  // Only an amount can move a statement's balance check, so the other columns skip the recheck.
  if (column == TParsedTransactionView::AmountColumn) CheckBalancesAgain();
  return true;
}

// A year change is an undo step of its own, with no rows. Undoing it sets the year back and
// reloads the files, as Step does.
void TSession::AdjustYear(int year) {
  if (year == FYear) return;
  TReviewStep step;
  step.YearBefore = FYear;
  step.YearAfter = year;
  FUndo.append(step);
  FRedo.clear();
  FYear = year;
  ReadContext.CurrentYear = year;
  ReadContext.DefaultYear = year;  // the statements read from now on
  ReloadFiles();
}

// This is a snapshot of everything a review step can restore. A missing transaction gives default
// values.
TRowValues TSession::ValuesOf(int row) const {
  TRowValues v;
  const TParsedTransaction* t = TransactionAt(row);
  if (!t) return v;
  v.Checked = FRows[row].Checked;
  v.Date = t->Date();
  v.InitiatedDate = t->InitiatedDate();
  v.Amount = t->Amount();
  if (t->SplitParent())
    for (const TParsedTransaction* part : const_cast<TParsedTransaction*>(t)->Split())
      v.SplitAmounts.append(part->SplitAmount());
  v.Payee = t->MappedPayee();
  v.Memo = t->Memo();
  v.Category = t->MappedCategory();
  v.CheckNum = t->CheckNum();
  return v;
}

// The values are written back without Note or Record. Step uses this so that restoring a step
// neither makes a new step nor overwrites FEdits itself.
void TSession::SetValues(int row, const TRowValues& v) {
  TParsedTransaction* t = TransactionAt(row);
  if (!t) return;
  FRows[row].Checked = v.Checked;
  t->SetDate(v.Date);
  t->SetInitiatedDate(v.InitiatedDate);
  SetAmounts(*t, v.Amount, v.SplitAmounts);
  t->SetMappedPayee(v.Payee);
  t->SetMemo(v.Memo);
  t->SetMappedCategory(v.Category);
  t->SetCheckNum(v.CheckNum);
}

template <typename F>
void TSession::Record(const QList<int>& rows, F change) {
  TReviewStep step;
  QList<int> at;  // the row of each of step.Rows
  for (int row : rows) {
    const TParsedTransaction* t = TransactionAt(row);
    if (!t || at.contains(row)) continue;
    TReviewStep::TRow r;
    r.Key = FKeys.value(t);
    if (const auto edit = FEdits.constFind(r.Key); edit != FEdits.cend()) r.EditBefore = *edit;
    r.Before = ValuesOf(row);
    step.Rows.append(r);
    at.append(row);
  }
  change();
  if (step.Rows.isEmpty()) return;
  for (qsizetype i = 0; i < step.Rows.size(); ++i) {
    TReviewStep::TRow& r = step.Rows[i];
    if (const auto edit = FEdits.constFind(r.Key); edit != FEdits.cend()) r.EditAfter = *edit;
    r.After = ValuesOf(at[i]);
  }
  FUndo.append(step);
  FRedo.clear();
}

// The edit is kept under the row's key, not its index, so it still applies after the rows are
// sorted or rebuilt.
void TSession::Note(int row, TRowField field) {
  const TParsedTransaction* t = TransactionAt(row);
  if (!t) return;
  const TRowKey key = FKeys.value(t);
  // A row fed in without a file has no key: its change holds until the rows are read again.
  if (!key.IsValid()) return;
  FEdits[key].Set(field, ValuesOf(row));
}

bool TSession::Undo() {
  return Step(FUndo, FRedo, true);
}

bool TSession::Redo() {
  return Step(FRedo, FUndo, false);
}

// The step moves to the other list whether it is undone or redone, so the two lists always hold
// every step between them.
bool TSession::Step(QList<TReviewStep>& from, QList<TReviewStep>& to, bool undo) {
  if (from.isEmpty()) return false;
  const TReviewStep step = from.takeLast();
  to.append(step);
  if (step.YearBefore) {
    const int year = undo ? *step.YearBefore : *step.YearAfter;
    FYear = year;
    ReadContext.CurrentYear = year;
    ReadContext.DefaultYear = year;
    ReloadFiles();
    return true;
  }
  // Rows are found by key at the time of the step, because sorting or a reload may have moved them
  // since it was recorded. A key with no row now still gets its stored edit set back.
  QHash<const TParsedTransaction*, int> rowOf;
  for (int row = 0; row < FRows.size(); ++row) rowOf.insert(FRows[row].Transaction, row);
  QHash<TRowKey, int> rowOfKey;
  for (auto it = FKeys.cbegin(); it != FKeys.cend(); ++it)
    if (const auto row = rowOf.constFind(it.key()); row != rowOf.cend())
      rowOfKey.insert(it.value(), *row);
  for (const TReviewStep::TRow& r : step.Rows) {
    const std::optional<TRowEdit>& edit = undo ? r.EditBefore : r.EditAfter;
    if (edit)
      FEdits.insert(r.Key, *edit);
    else
      FEdits.remove(r.Key);
    if (const auto row = rowOfKey.constFind(r.Key); row != rowOfKey.cend())
      SetValues(*row, undo ? r.Before : r.After);
  }
  CheckBalancesAgain();
  return true;
}

// Only statements whose printed rows were kept are checked again. Each taken amount is turned into
// cents and given the printed sign. A taken -12.50 printed as 12.50 has sign -1, so the input row
// becomes 1250.
void TSession::CheckBalancesAgain() {
  for (TStatementExplanation& statement : FExplanations) {
    if (!statement.Printed) continue;
    TBalanceInput input = *statement.Printed;
    for (qsizetype i = 0; i < input.Rows.size() && i < statement.Taken.size(); ++i)
      input.Rows[i].Amount = statement.PrintedSigns.value(i, 1) *
                             ToCents(statement.Taken[i]->Amount());
    statement.Balance = TBalanceCheck::Of(input);
  }
}

// An index outside the list of formats falls back to the first format.
void TSession::SetShowDates(int showDatesIndex) {
  FShowDatesIndex =
      showDatesIndex >= 0 && showDatesIndex < ShowDatesFormats().size() ? showDatesIndex : 0;
  // Cells are formatted when they are shown, so nothing else changes: the mappings were applied
  // when the rows were filled, and every change of them fills the rows again.
  TParsedTransactionView::SetViewDateFormat(TDateHelper::NormalizeDateFormat(ShowDates()));
}

// A row breaks a balance if any statement lists it among its breaking rows. Every statement is
// searched on each call.
bool TSession::BreaksBalance(int row) const {
  const TParsedTransaction* t = TransactionAt(row);
  if (!t) return false;
  for (const TStatementExplanation& statement : FExplanations)
    for (int breaking : statement.Balance.BreakingRows)
      if (statement.Row(breaking) == t) return true;
  return false;
}
