/*
 * Presents a two-column table that maps inputs to outputs, with a blank last row to type a new
 * mapping into, and refuses an input that another row already holds. User edits arrive in
 * CellChanged through itemChanged. CellChanged checks the input column for duplicates, either
 * restores the cell's kAcceptedRole value or records the new one, then keeps the trailing row and
 * emits RowsEdited. FUpdating is raised around every change the code makes itself, so that
 * itemChanged does not run CellChanged on it. SetRows and Rows convert to and from TMappingTable,
 * and Rows drops blank rows, so the trailing row is never returned.
 */
#include "window/mapping_table.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>

#include <algorithm>

namespace {

// The last accepted input of a cell, to go back to when a new one is refused.
constexpr int kAcceptedRole = Qt::UserRole + 1;

}  // namespace

TMappingTableWidget::TMappingTableWidget(QWidget* parent) : QTableWidget(0, 2, parent) {
  horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  verticalHeader()->setVisible(false);
  // Each row is the font's line height plus 6 pixels of padding.
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
  // This is connected before EnsureTrailingRow, but that call raises FUpdating, so inserting the
  // first row is not taken for an edit.
  connect(this, &QTableWidget::itemChanged, this, &TMappingTableWidget::CellChanged);
  EnsureTrailingRow();
}

void TMappingTableWidget::SetTitles(const QString& input, const QString& output) {
  setHorizontalHeaderLabels({input, output});
}

// Each loaded input is also stored as its accepted value, so a later refused edit of that cell
// falls back to it. Duplicates inside the given rows are not checked here.
void TMappingTableWidget::SetRows(const TMappingTable& rows) {
  FUpdating = true;
  // Clearing to zero rows first drops the old items before the new count is set.
  setRowCount(0);
  setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < rows.size(); ++r) {
    auto* input = new QTableWidgetItem(rows[r].Input);
    input->setData(kAcceptedRole, rows[r].Input);
    setItem(r, 0, input);
    // Output cells get no accepted value, because only column 0 is checked for duplicates.
    setItem(r, 1, new QTableWidgetItem(rows[r].Output));
  }
  FUpdating = false;
  EnsureTrailingRow();
}

QString TMappingTableWidget::CellText(int row, int column) const {
  const QTableWidgetItem* i = item(row, column);
  return i ? i->text() : QString();
}

TMappingTable TMappingTableWidget::Rows() const {
  TMappingTable rows;
  for (int r = 0; r < rowCount(); ++r) {
    TMappingRow row{CellText(r, 0), CellText(r, 1)};
    // The test uses untrimmed text, so a row whose input is a single space is still returned.
    if (!row.Input.isEmpty() || !row.Output.isEmpty()) rows.append(row);
  }
  return rows;
}

void TMappingTableWidget::EnsureTrailingRow() {
  const int last = rowCount() - 1;
  // When the last row is already blank, nothing is added, so repeated calls leave one trailing
  // blank row. Blank rows elsewhere stay.
  if (last >= 0 && CellText(last, 0).isEmpty() && CellText(last, 1).isEmpty()) return;
  FUpdating = true;
  insertRow(rowCount());
  FUpdating = false;
}

void TMappingTableWidget::CellChanged(QTableWidgetItem* changed) {
  if (FUpdating) return;
  if (changed->column() == 0) {
    const QString input = changed->text();
    bool taken = false;
    // Input that is blank after trimming skips the search and is always accepted. Inputs are
    // compared trimmed and ignoring case, so " Shop" is refused when another row holds "shop".
    for (int r = 0; r < rowCount() && !input.trimmed().isEmpty(); ++r)
      if (r != changed->row() &&
          CellText(r, 0).trimmed().compare(input.trimmed(), Qt::CaseInsensitive) == 0)
        taken = true;
    FUpdating = true;
    // A new cell never accepted before has no stored value, and toString of that empty QVariant
    // restores an empty text.
    if (taken)
      changed->setText(changed->data(kAcceptedRole).toString());
    else
      changed->setData(kAcceptedRole, input);
    FUpdating = false;
    // The callback runs after the text is restored and FUpdating is lowered, so it sees the table
    // as it will stay.
    if (taken && OnDuplicateInput) OnDuplicateInput(input);
    if (taken) return;
  }
  // Typing into the blank last row makes it non-empty, so this appends a fresh blank row.
  EnsureTrailingRow();
  emit RowsEdited();
}

void TMappingTableWidget::AddRow() {
  EnsureTrailingRow();
  const int last = rowCount() - 1;
  // The trailing row from insertRow has no items, and editItem needs one to open an editor.
  if (!item(last, 0)) {
    FUpdating = true;
    setItem(last, 0, new QTableWidgetItem);
    FUpdating = false;
  }
  setCurrentCell(last, 0);
  editItem(item(last, 0));
}

void TMappingTableWidget::DeleteSelectedRows() {
  QList<int> rows;
  for (const QModelIndex& index : selectionModel()->selectedRows()) rows.append(index.row());
  // With no whole row selected, the current row is deleted instead.
  if (rows.isEmpty() && currentRow() >= 0) rows.append(currentRow());
  if (rows.isEmpty()) return;
  // Rows are removed from the highest index down, so each removal leaves lower indices valid. For
  // rows 2 and 5, row 5 goes first and row 2 is still row 2.
  std::sort(rows.begin(), rows.end(), std::greater<int>());
  FUpdating = true;
  for (int r : rows) removeRow(r);
  FUpdating = false;
  // Deleting the trailing blank row brings a new one back.
  EnsureTrailingRow();
  emit RowsEdited();
}

void TMappingTableWidget::keyPressEvent(QKeyEvent* event) {
  // Delete and Insert act on rows only while no cell editor is open, so inside an editor Delete
  // still removes characters.
  if (state() != QAbstractItemView::EditingState) {
    if (event->key() == Qt::Key_Delete) {
      DeleteSelectedRows();
      return;
    }
    if (event->key() == Qt::Key_Insert) {
      AddRow();
      return;
    }
  }
  QTableWidget::keyPressEvent(event);
}

void TMappingTableWidget::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  menu.addAction(tr("Add Row"), this, &TMappingTableWidget::AddRow);
  QAction* remove = menu.addAction(tr("Delete Row"), this, &TMappingTableWidget::DeleteSelectedRows);
  // Delete Row is enabled only when there is a current row to remove.
  remove->setEnabled(currentRow() >= 0);
  menu.exec(event->globalPos());
}
