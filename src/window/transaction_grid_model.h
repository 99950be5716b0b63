#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>

#include <utility>

class TSession;
class TParsedTransaction;

// The transaction grid over the session's rows: one row per grid row, the 50 columns of the
// standard layout with the view formats and the file the row came from, a check box in the first column. A row that copies an
// earlier file's row is greyed, carries a mark in the first column and says whose copy it is. Cell
// texts are computed when the view asks for them, so a large statement costs nothing until it is
// shown; Date, Amount, Payee, Memo, Category and Check # take typing. The review itself (order,
// signs, edits, the year, their history) lives in the session.
//
// The session replaces its rows around its own news to the host: the window's host calls
// BeginReset from RowsAboutToBeReset and EndReset from RowsReset.
class TTransactionGridModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit TTransactionGridModel(TSession& session, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

  void BeginReset();
  void EndReset();  // the rows are in load order again: "Row #" ascending

  TParsedTransaction* TransactionAt(int row) const;
  // Amount, Deposit and Withdrawal: the cells whose double click negates the row's amount.
  static bool IsMoneyColumn(int column);

  // The tooltip of a row whose printed running balance does not follow; the row is tinted red.
  QString BalanceBreakHint;

  // A click on a column's header: the column becomes the sort column, its direction goes from
  // none to ascending and then alternates; the column sorted before loses its direction. Rows
  // move with their selection. Returns the new direction.
  Qt::SortOrder ClickColumn(int column);
  int SortColumn() const { return FSortColumn; }  // -1: none
  Qt::SortOrder SortOrder() const { return FSortOrder; }

  void SetChecked(const QList<int>& rows, bool checked);
  // The double click: the amount of row negated, its split parts left alone.
  void NegateAmount(int row);
  // "Change + / -": the amount and split parts of every row negated.
  void ChangeSign(const QList<int>& rows);
  // The shown date format changed: checks, order and the view's selection stay.
  void SetShowDates(int showDatesIndex);
  // Every row filled again (a mapping or switch changed).
  void Refill();
  // Every row's cells changed (the session filled them again).
  void AllRowsChanged() { RowsChanged(0, rowCount() - 1); }
  // The last change taken back or made again (a change of the year reads the files again,
  // through a reset); false when there is none.
  bool Undo();
  bool Redo();
  int CheckedCount() const;
  // The tooltip of a row that copies an earlier file's row: %1 that file's name, %2 its row number.
  void SetCopyTip(const QString& text) { FCopyTip = text; }
  // The tooltip of a row read with little confidence, in the interface language.
  void SetDoubtfulHint(const QString& hint) { FDoubtfulHint = hint; }
  // The title of the last column, the file each row came from, in the interface language.
  void SetFileTitle(const QString& title) {
    FFileTitle = title;
    emit headerDataChanged(Qt::Horizontal, columnCount() - 1, columnCount() - 1);
  }

 private:
  bool IsCell(const QModelIndex& index) const;
  bool IsDoubtful(int row) const;
  QString FDoubtfulHint;
  std::pair<int, int> Span(const QList<int>& rows) const;  // first > last when none is a row
  void RowsChanged(int first, int last);

  TSession& FSession;
  QList<bool> FRightAligned;  // per column
  int FSortColumn = 0;
  Qt::SortOrder FSortOrder = Qt::AscendingOrder;
  QString FCopyTip;
  QString FFileTitle = QStringLiteral("File");
};
