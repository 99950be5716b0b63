#include "window/grid_cell_editor.h"

#include <QLineEdit>
#include <QValidator>

#include "shell/session.h"

namespace {

// Acceptable once the text reads as the column's value; anything else is still being typed.
class TCellValidator : public QValidator {
 public:
  TCellValidator(const TSession& session, int column, QObject* parent)
      : QValidator(parent), FSession(session), FColumn(column) {}
  State validate(QString& input, int& /*pos*/) const override {
    return FSession.CellTextReads(FColumn, input) ? Acceptable : Intermediate;
  }

 private:
  const TSession& FSession;
  int FColumn;
};

}  // namespace

TGridCellEditor::TGridCellEditor(const TSession& session, QObject* parent)
    : QStyledItemDelegate(parent), FSession(session) {}

QWidget* TGridCellEditor::createEditor(QWidget* parent, const QStyleOptionViewItem& /*option*/,
                                       const QModelIndex& index) const {
  auto* editor = new QLineEdit(parent);
  editor->setFrame(false);
  editor->setValidator(new TCellValidator(FSession, index.column(), editor));
  return editor;
}

void TGridCellEditor::setModelData(QWidget* editor, QAbstractItemModel* model,
                                   const QModelIndex& index) const {
  // Leaving a date or amount that does not read keeps the cell as it was.
  const auto* line = qobject_cast<QLineEdit*>(editor);
  if (line && !line->hasAcceptableInput()) return;
  QStyledItemDelegate::setModelData(editor, model, index);
}
