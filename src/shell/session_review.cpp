// The review of the session's rows: check marks, order, signs, the year and the shown dates.
#include <QCollator>
#include <QDate>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <type_traits>

#include "model/date_helper.h"
#include "output/parsed_transaction_view.h"
#include "shell/session.h"

namespace {

const QDate kDayZero(1899, 12, 30);

// The value a numeric or date column sorts by; nullptr for the columns sorted by their text.
// The date columns and every amount column compare by value: their texts would order 1,000.00
// before 200.00 and a December before the next January.
using TSortValue = double (*)(const TParsedTransaction&);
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

bool IsSplitAmountColumn(int column) {
  return column >= 34 && column < TParsedTransactionView::ColumnCount && (column - 34) % 2 == 0;
}

// d in year, keeping month, day and time of day; 0 (no date) stays 0.
TDateTime WithYear(TDateTime d, int year) {
  if (d == 0) return 0;
  const double days = std::floor(d);
  const QDate date = kDayZero.addDays(qint64(days));
  QDate moved(year, date.month(), date.day());
  if (!moved.isValid()) moved = QDate(year, date.month(), 28);  // 29 February
  return double(kDayZero.daysTo(moved)) + (d - days);
}

}  // namespace

TParsedTransaction* TSession::TransactionAt(int row) const {
  return row >= 0 && row < FRows.size() ? FRows[row].Transaction : nullptr;
}

const TColumnFormats& TSession::ViewFormats() {
  return TParsedTransactionView::ViewFormats();
}

QString TSession::CellText(int row, int column) const {
  const TParsedTransaction* t = TransactionAt(row);
  return t ? TParsedTransactionView::ColumnValue(*t, column, ViewFormats()) : QString();
}

void TSession::SetChecked(int row, bool checked) {
  if (row >= 0 && row < FRows.size()) FRows[row].Checked = checked;
}

int TSession::CheckedCount() const {
  return int(
      std::count_if(FRows.cbegin(), FRows.cend(), [](const TSessionRow& r) { return r.Checked; }));
}

QList<int> TSession::SortRows(int column, int direction) {
  QList<int> order(FRows.size());
  std::iota(order.begin(), order.end(), 0);
  if (direction == 0 || column < 0 || column >= TParsedTransactionView::ColumnCount) return order;

  // One key per row, computed once: a text key is the collation key of the case-folded text.
  const TSortValue value = SortValue(column);
  if (value || IsSplitAmountColumn(column)) {
    const int part = (column - 34) / 2;
    QList<double> keys(FRows.size());
    for (qsizetype i = 0; i < FRows.size(); ++i) {
      const TParsedTransaction* t = FRows[i].Transaction;
      keys[i] = !t ? 0 : value ? value(*t) : t->GetSplitAmounts(part);
    }
    SortRowsByKeys(order, keys, direction);
  } else {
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
  QList<TSessionRow> sorted;
  sorted.reserve(FRows.size());
  for (int i : order) sorted.append(FRows[i]);
  FRows = std::move(sorted);
}

void TSession::NegateAmount(int row) {
  TParsedTransaction* t = TransactionAt(row);
  if (!t) return;
  t->SetAmount(-t->Amount());
  FillTransaction(t);
}

void TSession::ChangeSign(const QList<int>& rows) {
  const TMappingMatchers matchers(FMapping);
  for (int row : rows) {
    TParsedTransaction* t = TransactionAt(row);
    if (!t) continue;
    t->SetAmount(-t->Amount());
    if (t->SplitParent())
      for (TParsedTransaction* part : t->Split()) part->SetSplitAmount(-part->SplitAmount());
    FillTransaction(t, matchers);
  }
}

void TSession::AdjustYear(int year) {
  ReadContext.CurrentYear = year;
  ResetRows([this, year] {
    for (TParsedTransaction* t : FTransactions) {
      const TDateTime moved = WithYear(t->Date(), year);
      // The initiated date was filled from the posting date; it moves with it.
      if (t->InitiatedDate() == t->Date()) t->SetInitiatedDate(moved);
      t->SetDate(moved);
    }
    FYear = year;
    ReadContext.DefaultYear = year;  // the statements read from now on
    RebuildRows();
  });
}

void TSession::SetShowDates(int showDatesIndex) {
  FShowDatesIndex =
      showDatesIndex >= 0 && showDatesIndex < ShowDatesFormats().size() ? showDatesIndex : 0;
  // Cells are formatted when they are shown, so nothing else changes: the mappings were applied
  // when the rows were filled, and every change of them fills the rows again.
  TParsedTransactionView::SetViewDateFormat(TDateHelper::NormalizeDateFormat(ShowDates()));
}

bool TSession::BreaksBalance(int row) const {
  const TParsedTransaction* t = TransactionAt(row);
  if (!t) return false;
  for (const TStatementExplanation& statement : FExplanations)
    for (int breaking : statement.Balance.BreakingRows)
      if (statement.Row(breaking) == t) return true;
  return false;
}
