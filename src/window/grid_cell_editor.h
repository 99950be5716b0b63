#pragma once

#include <QStyledItemDelegate>

class TSession;

// The editor of a grid cell: a line that starts from the shown text and takes only what reads as
// the column's value (a date in the shown order, an amount); a text that does not read yet may be
// typed on, but is not set.
class TGridCellEditor : public QStyledItemDelegate {
  Q_OBJECT

 public:
  TGridCellEditor(const TSession& session, QObject* parent = nullptr);

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override;

 private:
  const TSession& FSession;
};
