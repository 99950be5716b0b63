/*
 * Presents the session's rows as a flat Qt table: cell text, check state, edits, sorting and undo
 * go through TSession, while the model adds alignment, highlight colours, tooltips and the change
 * signals views need. The column count is fixed at construction as one per TParsedTransactionView
 * header title plus a trailing file column. Each changing method reports the touched rows with
 * dataChanged, sorting moves persistent indexes so selections follow their rows, and a session
 * reload is wrapped in BeginReset and EndReset, which also returns the sort state to its start.
 */
#include "window/transaction_grid_model.h"

#include <QApplication>
#include <QColor>
#include <QFileInfo>
#include <QPalette>
#include <QStyle>

#include <algorithm>

#include "output/parsed_transaction_view.h"
#include "shell/session.h"

TTransactionGridModel::TTransactionGridModel(TSession& session, QObject* parent)
    : QAbstractTableModel(parent), FSession(session) {
  // FRightAligned has one entry per column and so also fixes columnCount; a title listed in
  // RightColumns is right-aligned.
  const QStringList& header = TParsedTransactionView::Header();
  const QStringList& right = TParsedTransactionView::RightColumns();
  for (const QString& title : header) FRightAligned.append(right.contains(title));
  FRightAligned.append(false);  // the file column
}

bool TTransactionGridModel::IsCell(const QModelIndex& index) const {
  // An invalid index is an ordinary question (the root), not a fault worth a warning.
  return index.isValid() && checkIndex(index, CheckIndexOption::ParentIsInvalid);
}

int TTransactionGridModel::rowCount(const QModelIndex& parent) const {
  // A flat table: only the root has rows.
  return parent.isValid() ? 0 : int(FSession.Rows().size());
}

int TTransactionGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(FRightAligned.size());
}

QVariant TTransactionGridModel::data(const QModelIndex& index, int role) const {
  if (!IsCell(index)) return {};
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return FSession.CellText(index.row(), index.column());
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(
          Qt::AlignVCenter | (FRightAligned[index.column()] ? Qt::AlignRight : Qt::AlignLeft));
    case Qt::CheckStateRole:
      // Only column 0 carries the check box.
      if (index.column() != 0) return {};
      return FSession.Rows()[index.row()].Checked ? Qt::Checked : Qt::Unchecked;
    // A row that breaks the running balance, or read from a page's picture with little
    // confidence, stands out until it is checked.
    case Qt::BackgroundRole:
      // A balance break wins over doubt when a row is both, in colour and in tooltip alike.
      if (FSession.BreaksBalance(index.row())) return QColor(255, 205, 205);
      if (IsDoubtful(index.row())) return QColor(255, 236, 179);
      return {};
    case Qt::ToolTipRole:
      if (FSession.BreaksBalance(index.row())) return BalanceBreakHint;
      if (IsDoubtful(index.row())) return FDoubtfulHint;
      break;  // a copy says whose
    default:
      break;
  }
  // Only a tooltip on a row that is neither broken nor doubtful, and the roles not answered above,
  // reach here, where rows copying another row get their marks.
  const TSessionRow& row = FSession.Rows()[index.row()];
  if (!row.CopyOf) return {};
  switch (role) {
    case Qt::ToolTipRole:
      // One pass: a file name holding "%2" stays as it is.
      return FCopyTip.arg(QFileInfo(row.CopyOfFile).fileName(), QString::number(row.CopyOf->Row()));
    case Qt::DecorationRole:
      if (index.column() != 0) return {};
      return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
    case Qt::ForegroundRole:
      // Copies draw in the palette's disabled text colour across every column.
      return QApplication::palette().brush(QPalette::Disabled, QPalette::Text);
    default:
      return {};
  }
}

QVariant TTransactionGridModel::headerData(int section, Qt::Orientation orientation,
                                           int role) const {
  // Only horizontal headers within the column range answer.
  if (orientation != Qt::Horizontal || section < 0 || section >= FRightAligned.size()) return {};
  if (role == Qt::DisplayRole)
    return section == TSession::FileColumn ? FFileTitle : TParsedTransactionView::Header()[section];
  if (role == Qt::TextAlignmentRole)
    return QVariant::fromValue(Qt::AlignVCenter |
                               (FRightAligned[section] ? Qt::AlignRight : Qt::AlignLeft));
  return {};
}

Qt::ItemFlags TTransactionGridModel::flags(const QModelIndex& index) const {
  if (!IsCell(index)) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
  if (index.column() == 0) f |= Qt::ItemIsUserCheckable;
  if (TSession::IsEditableColumn(index.column())) f |= Qt::ItemIsEditable;
  return f;
}

bool TTransactionGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!IsCell(index)) return false;
  if (role == Qt::EditRole) {
    // A value the session refuses leaves the row as it was and reports false.
    if (!FSession.EditCell(index.row(), index.column(), value.toString())) return false;
    // The mapping and the other columns of the row follow the typed value.
    RowsChanged(index.row(), index.row());
    return true;
  }
  if (role != Qt::CheckStateRole || index.column() != 0) return false;
  // The check alone changes, so only that role of the one cell is reported.
  FSession.SetChecked(index.row(), value.value<Qt::CheckState>() == Qt::Checked);
  emit dataChanged(index, index, {Qt::CheckStateRole});
  return true;
}

bool TTransactionGridModel::Undo() {
  // Undo may touch any row, so all rows are reported changed.
  if (!FSession.Undo()) return false;
  AllRowsChanged();
  return true;
}

bool TTransactionGridModel::Redo() {
  if (!FSession.Redo()) return false;
  AllRowsChanged();
  return true;
}

void TTransactionGridModel::BeginReset() {
  beginResetModel();
}

void TTransactionGridModel::EndReset() {
  // After a reset the sort is column 0 ascending, so a following click on column 0 sorts
  // descending.
  FSortColumn = 0;
  FSortOrder = Qt::AscendingOrder;
  endResetModel();
}

bool TTransactionGridModel::IsDoubtful(int row) const {
  const TParsedTransaction* t = TransactionAt(row);
  return t && t->Origin().Doubtful;
}

TParsedTransaction* TTransactionGridModel::TransactionAt(int row) const {
  const QList<TSessionRow>& rows = FSession.Rows();
  // Out-of-range rows give nullptr.
  return row >= 0 && row < rows.size() ? rows[row].Transaction : nullptr;
}

Qt::SortOrder TTransactionGridModel::ClickColumn(int column) {
  // An out-of-range column changes nothing and returns the current order.
  if (column < 0 || column >= columnCount()) return FSortOrder;
  // Clicking the sorted column while ascending turns it descending; any other click sorts
  // ascending, so clicking column 2 three times gives ascending, descending, ascending.
  FSortOrder = column == FSortColumn && FSortOrder == Qt::AscendingOrder ? Qt::DescendingOrder
                                                                          : Qt::AscendingOrder;
  FSortColumn = column;

  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  const QList<int> order =
      FSession.SortRows(column, FSortOrder == Qt::AscendingOrder ? 1 : -1);  // old row per new
  QList<int> newRow(order.size());
  // SortRows gives the old row for each new position; inverting it gives each old row's new
  // position, e.g. order {2,0,1} gives newRow {1,2,0}.
  for (int i = 0; i < order.size(); ++i) newRow[order[i]] = i;
  // Selections and the current cell are held as persistent indexes, moved here between the layout
  // signals so they keep pointing at the same rows.
  const QModelIndexList from = persistentIndexList();
  QModelIndexList to;
  to.reserve(from.size());
  for (const QModelIndex& index : from)
    to.append(this->index(newRow[index.row()], index.column()));
  changePersistentIndexList(from, to);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
  return FSortOrder;
}

void TTransactionGridModel::SetChecked(const QList<int>& rows, bool checked) {
  FSession.SetChecked(rows, checked);
  // Rows outside the table are ignored; when none is valid, first exceeds last and no signal is
  // sent.
  const auto [first, last] = Span(rows);
  if (first <= last)
    emit dataChanged(index(first, 0), index(last, 0), {Qt::CheckStateRole});
}

bool TTransactionGridModel::IsMoneyColumn(int column) {
  return column == TParsedTransactionView::AmountColumn ||
         column == TParsedTransactionView::DepositColumn ||
         column == TParsedTransactionView::WithdrawalColumn;
}

void TTransactionGridModel::NegateAmount(int row) {
  // Bounds are checked here because the session is called before any signal.
  if (row < 0 || row >= rowCount()) return;
  FSession.NegateAmount(row);
  RowsChanged(row, row);
}

void TTransactionGridModel::ChangeSign(const QList<int>& rows) {
  FSession.ChangeSign(rows);
  const auto [first, last] = Span(rows);
  // An empty or all-invalid selection gives first > last, which RowsChanged ignores.
  RowsChanged(first, last);
}

void TTransactionGridModel::SetShowDates(int showDatesIndex) {
  FSession.SetShowDates(showDatesIndex);
  // On an empty session the range is 0 to -1, which RowsChanged treats as nothing.
  RowsChanged(0, rowCount() - 1);
}

void TTransactionGridModel::Refill() {
  FSession.RepopulateItems();
  RowsChanged(0, rowCount() - 1);
}

int TTransactionGridModel::CheckedCount() const {
  return FSession.CheckedCount();
}

std::pair<int, int> TTransactionGridModel::Span(const QList<int>& rows) const {
  // One change signal for a whole selection: the rows between the first and the last.
  int first = rowCount(), last = -1;
  // For example, rows {5, 2, 9} in an 8-row table give first 2 and last 5, with 9 skipped.
  for (int row : rows)
    if (row >= 0 && row < rowCount()) {
      first = std::min(first, row);
      last = std::max(last, row);
    }
  return {first, last};
}

void TTransactionGridModel::RowsChanged(int first, int last) {
  // The range spans every column, and the roles listed are those that follow a row's content.
  if (first > last) return;
  emit dataChanged(index(first, 0), index(last, columnCount() - 1),
                   {Qt::DisplayRole, Qt::CheckStateRole, Qt::BackgroundRole, Qt::ToolTipRole});
}
