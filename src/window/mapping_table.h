#pragma once

#include <QTableWidget>

#include <functional>

#include "shell/mapping.h"

// One of the three two-column mapping tables: inputs and outputs edited in place, rows added and
// deleted, each input at most once (ignoring case). A last empty row is always there to type a
// new mapping into.
class TMappingTableWidget : public QTableWidget {
  Q_OBJECT

 public:
  explicit TMappingTableWidget(QWidget* parent = nullptr);

  void SetTitles(const QString& input, const QString& output);
  // Shows rows (the trailing empty row is added).
  void SetRows(const TMappingTable& rows);
  // The rows shown, without those that are entirely empty.
  TMappingTable Rows() const;

  // Appends an empty row and starts editing its input.
  void AddRow();
  // Removes the selected rows.
  void DeleteSelectedRows();

  // Told when an input is refused because another row has it.
  std::function<void(const QString& input)> OnDuplicateInput;

 signals:
  // The rows changed through editing, adding or deleting.
  void RowsEdited();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void CellChanged(QTableWidgetItem* item);
  void EnsureTrailingRow();
  QString CellText(int row, int column) const;
  bool FUpdating = false;
};
