/*
 * These tests cover the transaction grid model over a session with a six-row QIF example. A small
 * host forwards the session's reset notices into the model's BeginReset and EndReset. A message
 * handler collects Qt warnings, so QAbstractItemModelTester findings fail the test. The tests
 * cover typed edits with undo, marking of doubtful rows, check states in the first column, header
 * clicks cycling the sort, and selections that follow their rows through a sort and a date-format
 * change.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QItemSelectionModel>
#include <QSignalSpy>

#include "support/fixed_locale.h"
#include "model/parsed_account.h"
#include "output/parsed_transaction_view.h"
#include "shell/session.h"
#include "window/transaction_grid_model.h"

namespace {

// Forwards the session's reset news to the model, as the window's host does.
class TModelHost : public ISessionHost {
 public:
  void ShowMessage(const QString&) override {}
  void ShowInformation(const QString&) override {}
  // Model must be set before the session resets anything; the fixture sets it in SetUp.
  void RowsAboutToBeReset() override { Model->BeginReset(); }
  void RowsReset() override { Model->EndReset(); }
  TTransactionGridModel* Model = nullptr;
};

// Qt's model checks report through warnings; any warning fails the test.
QStringList gWarnings;
// Everything except debug and info messages is kept, which includes the tester's warnings.
void CollectWarnings(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type != QtDebugMsg && type != QtInfoMsg) gWarnings.append(text);
}

// Column 0 holds the check box, and these are the other columns the tests touch.
constexpr int kDate = 1, kAmount = 2, kName = 5;

class GridModelTest : public FixedLocaleTest {
 protected:
  void SetUp() override {
    FixedLocaleTest::SetUp();
    host.Model = &model;
    gWarnings.clear();
    // The handler is process-wide, so it is installed per test and the previous one is restored in
    // TearDown.
    previous = qInstallMessageHandler(CollectWarnings);
  }
  void TearDown() override {
    qInstallMessageHandler(previous);
    // SetShowDates changes a shared view format, so the default is put back for the next test.
    TParsedTransactionView::SetViewDateFormat(TDateHelper::NormalizeDateFormat("MM/DD/YYYY"));
    session.ClearListView();
    TAccountRegistry::DestroyAll();
    FixedLocaleTest::TearDown();
  }
  void LoadExample() {
    session.OpenInputFile(QStringLiteral(FX_SOURCE_DIR "/examples/checking.qif"));
    ASSERT_EQ(model.rowCount(), 6);
  }
  QString Cell(int row, int column) const { return model.index(row, column).data().toString(); }
  QList<double> Amounts() const {
    QList<double> amounts;
    for (int row = 0; row < model.rowCount(); ++row)
      amounts.append(model.TransactionAt(row)->Amount());
    return amounts;
  }

  QtMessageHandler previous = nullptr;
  TModelHost host;
  // Members are built in declaration order: the host comes before the session that takes its
  // address, and the session before the model that takes it.
  TSession session{&host};
  TTransactionGridModel model{session};
};

TEST_F(GridModelTest, PassesQtModelChecksThroughEveryChange) {
  // Warning mode routes the tester's failures into the collected warnings instead of aborting.
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
  LoadExample();
  EXPECT_EQ(model.columnCount(), TParsedTransactionView::ColumnCount + 1);  // and the file
  EXPECT_EQ(model.headerData(kName, Qt::Horizontal).toString(), "Name (Payee/r)");
  EXPECT_EQ(model.index(0, kAmount).data(Qt::TextAlignmentRole).value<Qt::Alignment>() &
                Qt::AlignHorizontal_Mask,
            Qt::AlignRight);
  EXPECT_EQ(model.index(0, kName).data(Qt::TextAlignmentRole).value<Qt::Alignment>() &
                Qt::AlignHorizontal_Mask,
            Qt::AlignLeft);
  EXPECT_EQ(Cell(0, kAmount), session.CellText(0, kAmount));

  // Each step below changes rows, layout or data through a different path, so the tester checks
  // every kind of signal.
  model.ClickColumn(kAmount);
  model.setData(model.index(2, 0), Qt::Unchecked, Qt::CheckStateRole);
  model.SetShowDates(2);
  model.ChangeSign({0, 3});
  model.NegateAmount(1);
  model.Refill();
  EXPECT_TRUE(model.setData(model.index(0, kName), "Typed", Qt::EditRole));
  EXPECT_TRUE(model.Undo());
  EXPECT_TRUE(model.Redo());
  session.AdjustYear(2020);
  session.OpenInputFile(QStringLiteral(FX_SOURCE_DIR "/examples/credit-card.ofx"));
  EXPECT_EQ(model.rowCount(), 10);
  session.ClearListView();
  EXPECT_EQ(model.rowCount(), 0);
  EXPECT_TRUE(gWarnings.isEmpty()) << gWarnings.join('\n').toStdString();
}

TEST_F(GridModelTest, TypedCellsChangeTheRowAndAreTakenBack) {
  LoadExample();
  for (int column : {kDate, kAmount, kName})
    EXPECT_TRUE(model.flags(model.index(0, column)) & Qt::ItemIsEditable) << column;
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
  const QString before = Cell(0, kAmount);
  EXPECT_TRUE(model.setData(model.index(0, kAmount), "-7.25", Qt::EditRole));
  EXPECT_EQ(Cell(0, kAmount), "-7.25");
  EXPECT_EQ(model.index(0, kAmount).data(Qt::EditRole).toString(), "-7.25");
  // A successful edit emits dataChanged once.
  EXPECT_EQ(changed.size(), 1);
  // Text that is not a number is refused and leaves the previous value in place.
  EXPECT_FALSE(model.setData(model.index(0, kAmount), "seven", Qt::EditRole));
  EXPECT_EQ(Cell(0, kAmount), "-7.25");
  EXPECT_TRUE(model.Undo());
  EXPECT_EQ(Cell(0, kAmount), before);
  // The refused edit left no undo step, so only one undo succeeds.
  EXPECT_FALSE(model.Undo());
}

TEST_F(GridModelTest, RowsReadWithLittleConfidenceStandOut) {
  LoadExample();
  model.SetDoubtfulHint(QStringLiteral("check this row"));
  // The doubtful flag is set directly on the origin without a signal; the model reads it each time
  // data is queried.
  model.TransactionAt(2)->Origin().Doubtful = true;
  for (int column : {0, kAmount}) {
    EXPECT_TRUE(model.index(2, column).data(Qt::BackgroundRole).isValid());
    EXPECT_EQ(model.index(2, column).data(Qt::ToolTipRole).toString(), "check this row");
    EXPECT_FALSE(model.index(1, column).data(Qt::BackgroundRole).isValid());
    EXPECT_FALSE(model.index(1, column).data(Qt::ToolTipRole).isValid());
  }
}

TEST_F(GridModelTest, ChecksChangeThroughSetDataInTheFirstColumnOnly) {
  LoadExample();
  EXPECT_TRUE(model.flags(model.index(0, 0)) & Qt::ItemIsUserCheckable);
  EXPECT_FALSE(model.flags(model.index(0, 1)) & Qt::ItemIsUserCheckable);
  // The check role is taken only in column 0, and the edit role is refused there.
  EXPECT_FALSE(model.setData(model.index(1, 1), Qt::Unchecked, Qt::CheckStateRole));
  EXPECT_FALSE(model.setData(model.index(1, 0), "x", Qt::EditRole));
  EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
  EXPECT_EQ(model.CheckedCount(), 6);

  EXPECT_TRUE(model.setData(model.index(1, 0), Qt::Unchecked, Qt::CheckStateRole));
  EXPECT_EQ(model.index(1, 0).data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Unchecked);
  EXPECT_FALSE(session.Rows()[1].Checked);
  // Row 1 is already unchecked, so unchecking rows 0, 2 and 3 leaves 2 checked. Checking rows 1
  // and 2 then gives 4.
  model.SetChecked({0, 2, 3}, false);
  EXPECT_EQ(model.CheckedCount(), 2);
  model.SetChecked({1, 2}, true);
  EXPECT_EQ(model.CheckedCount(), 4);
  // Only checked rows go into the prepared list.
  EXPECT_EQ(session.PrepareTransactionList().size(), 4);
}

TEST_F(GridModelTest, HeaderClicksCycleTheDirectionAndOnlyOneColumnHasOne) {
  LoadExample();
  EXPECT_EQ(model.SortColumn(), 0);
  EXPECT_EQ(model.SortOrder(), Qt::AscendingOrder);
  const QList<double> loaded = Amounts();
  QList<double> ascending = loaded;
  std::sort(ascending.begin(), ascending.end());
  QList<double> descending(ascending.rbegin(), ascending.rend());

  const struct {
    int column;
    Qt::SortOrder order;
    QList<double> amounts;
  } clicks[] = {
      {kAmount, Qt::AscendingOrder, ascending},  {kAmount, Qt::DescendingOrder, descending},
      {kAmount, Qt::AscendingOrder, ascending},  {0, Qt::AscendingOrder, loaded},
      {0, Qt::DescendingOrder, {loaded.rbegin(), loaded.rend()}},
      {kAmount, Qt::AscendingOrder, ascending},
  };
  for (const auto& c : clicks) {
    EXPECT_EQ(model.ClickColumn(c.column), c.order) << c.column;
    EXPECT_EQ(model.SortColumn(), c.column);
    EXPECT_EQ(Amounts(), c.amounts) << c.column;
  }
  // A rebuild puts the rows back in load order, and the marker with them.
  session.UpdateTransactionsView();
  EXPECT_EQ(model.SortColumn(), 0);
  EXPECT_EQ(model.SortOrder(), Qt::AscendingOrder);
  EXPECT_EQ(Amounts(), loaded);
}

TEST_F(GridModelTest, SelectionFollowsItsRowsThroughSortAndShowDates) {
  LoadExample();
  QItemSelectionModel selection(&model);
  const auto select = [&](int row) {
    selection.select(model.index(row, 0),
                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
  };
  select(1);
  select(4);
  const QList<TParsedTransaction*> chosen = {model.TransactionAt(1), model.TransactionAt(4)};
  const auto selected = [&] {
    QList<TParsedTransaction*> list;
    for (const QModelIndex& i : selection.selectedRows()) list.append(model.TransactionAt(i.row()));
    std::sort(list.begin(), list.end());
    return list;
  };
  QList<TParsedTransaction*> expected = chosen;
  std::sort(expected.begin(), expected.end());

  model.ClickColumn(kAmount);
  EXPECT_EQ(selected(), expected);
  // One selected row is unchecked, so the check count falls from 6 to 5.
  model.setData(model.index(selection.selectedRows()[0].row(), 0), Qt::Unchecked,
                Qt::CheckStateRole);
  const QString before = Cell(0, kDate);
  model.SetShowDates(3);  // "DD.MM.YYYY"
  EXPECT_NE(Cell(0, kDate), before);
  EXPECT_EQ(Cell(0, kDate).count(u'.'), 2);
  // The selected transactions are the same after the sort and the date change.
  EXPECT_EQ(selected(), expected);
  EXPECT_EQ(model.CheckedCount(), 5);
  EXPECT_EQ(model.SortColumn(), kAmount);
}

}  // namespace
