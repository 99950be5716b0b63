// Review in the real window: sorting through the header, check marks kept by Show Dates and the
// year, sign changes, cells typed in and changes undone, a payee mapping applied when its table
// loses the focus, and the grid keeping its own date format through a Convert.
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "window/mapping_table.h"
#include "window/transaction_grid_model.h"
#include "window_fixture.h"

namespace {

const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new TApplicationEnvironment);

// Three payees whose case and amounts tell the sort orders apart, and one split transaction.
const char kReviewQif[] =
    "!Type:Bank\n"
    "D03/10/2024\nT-5.00\nPBanana\n^\n"
    "D03/12/2024\nT20.00\nPcherry\n^\n"
    "D03/14/2024\nT-100.00\nPapple\nSFood\n$-60.00\nSHousehold\n$-40.00\n^\n";

constexpr int kAmount = 2;
constexpr int kName = 5;
constexpr int kDate = 1;

class MainWindowReview : public ::testing::Test {
 protected:
  TTempHome home;
  TDialogLog log;
  QTemporaryDir dir;
  std::unique_ptr<TfmMain> window;

  void SetUp() override {
    const QString file = dir.path() + "/review.qif";
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(kReviewQif);
    f.close();
    window = std::make_unique<TfmMain>(QStringList{file}, log.Dialogs());
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    ASSERT_EQ(Grid().rowCount(), 3);
  }

  TTransactionGridModel& Grid() { return window->Grid(); }
  QString Cell(int row, int column) {
    return Grid().data(Grid().index(row, column)).toString();
  }
  QStringList Column(int column) {
    QStringList texts;
    for (int r = 0; r < Grid().rowCount(); ++r) texts << Cell(r, column);
    return texts;
  }
  bool Checked(int row) {
    return Grid().data(Grid().index(row, 0), Qt::CheckStateRole).toInt() == Qt::Checked;
  }
  int RowOf(const QString& payee) { return int(Column(kName).indexOf(payee)); }

  void ClickHeader(int column) {
    window->lvImport->scrollTo(Grid().index(0, column));
    QHeaderView* header = window->lvImport->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 4, header->height() / 2));
  }
  void Select(const QList<int>& rows) {
    window->lvImport->clearSelection();
    for (int r : rows)
      window->lvImport->selectionModel()->select(
          Grid().index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
};

TEST_F(MainWindowReview, HeaderClicksSortByAmountAndByNameIgnoringCase) {
  ClickHeader(kAmount);
  EXPECT_EQ(Column(kName), (QStringList{"apple", "Banana", "cherry"}));  // -100, -5, 20
  EXPECT_EQ(window->lvImport->horizontalHeader()->sortIndicatorSection(), kAmount);
  EXPECT_EQ(window->lvImport->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
  ClickHeader(kAmount);
  EXPECT_EQ(Column(kName), (QStringList{"cherry", "Banana", "apple"}));
  EXPECT_EQ(window->lvImport->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);

  ClickHeader(kName);
  EXPECT_EQ(Column(kName), (QStringList{"apple", "Banana", "cherry"}));
  EXPECT_EQ(window->lvImport->horizontalHeader()->sortIndicatorSection(), kName);

  // Convert writes the rows in the grid's order.
  window->rgCSVTargetButtons->button(window->Session().Targets().indexOf("POSH"))->click();
  log.SaveAnswers << dir.path() + "/sorted.csv";
  window->Convert();
  QFile f(dir.path() + "/sorted.csv");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QStringList lines = QString::fromUtf8(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 4);
  EXPECT_TRUE(lines[1].startsWith("14/03/2024,-100.00")) << lines[1].toStdString();
  EXPECT_TRUE(lines[3].startsWith("12/03/2024,20.00")) << lines[3].toStdString();
}

TEST_F(MainWindowReview, ShowDatesAndTheYearKeepTheChecks) {
  EXPECT_FALSE(window->SelectedPanel->isVisible());
  Select({0, 2});
  EXPECT_TRUE(window->SelectedPanel->isVisible());
  window->btUncheck->click();
  EXPECT_EQ(Grid().CheckedCount(), 1);
  ClickHeader(kAmount);  // the order changes; the marks go with their rows

  window->ShowDates->setCurrentText("YYYY-MM-DD");
  EXPECT_FALSE(Checked(RowOf("Banana")));
  EXPECT_FALSE(Checked(RowOf("apple")));
  EXPECT_TRUE(Checked(RowOf("cherry")));
  EXPECT_EQ(Cell(RowOf("apple"), kDate), "2024-03-14");
  EXPECT_EQ(Column(kName), (QStringList{"apple", "Banana", "cherry"}));
  EXPECT_EQ(window->SelectedRows().size(), 2);

  // The file prints its years: the year box, for dates printed without one, changes none.
  window->edYear->setValue(2023);
  EXPECT_EQ(Grid().CheckedCount(), 1);
  EXPECT_FALSE(Checked(RowOf("apple")));
  EXPECT_EQ(Cell(RowOf("apple"), kDate), "2024-03-14");
}

TEST_F(MainWindowReview, CellsAreTypedInAndChangesTakenBackWithTheKeyboard) {
  QTableView* grid = window->lvImport;
  const int banana = RowOf("Banana");
  // A double click on a text cell opens its editor; the amount stays.
  grid->scrollTo(Grid().index(banana, kName));
  const QRect cell = grid->visualRect(Grid().index(banana, kName));
  QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, cell.center());
  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
  auto* editor = grid->viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text(), "Banana");
  editor->selectAll();
  QTest::keyClicks(editor, "Fruit Stand");
  QTest::keyClick(editor, Qt::Key_Return);
  QCoreApplication::processEvents();  // the view commits and closes the editor queued
  EXPECT_EQ(Cell(banana, kName), "Fruit Stand");
  EXPECT_EQ(Cell(banana, kAmount), "-5.00");

  // F2 on an amount; a text that is no amount cannot be set.
  grid->setCurrentIndex(Grid().index(banana, kAmount));
  grid->setFocus();
  QTest::keyClick(grid, Qt::Key_F2);
  editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(editor, nullptr);
  editor->selectAll();
  QTest::keyClicks(editor, "five");
  EXPECT_FALSE(editor->hasAcceptableInput());
  QTest::keyClick(editor, Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_EQ(Cell(banana, kAmount), "-5.00");
  QTest::keyClick(editor, Qt::Key_Escape);
  QCoreApplication::processEvents();

  // Ctrl+Z takes the payee back, Ctrl+Shift+Z makes it again.
  QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Cell(banana, kName), "Banana");
  EXPECT_FALSE(window->mnUndo->isEnabled());
  QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Cell(banana, kName), "Fruit Stand");
  EXPECT_TRUE(window->mnUndo->isEnabled());
  EXPECT_FALSE(window->mnRedo->isEnabled());

  // Ctrl+A selects every row.
  QTest::keyClick(window.get(), Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(window->SelectedRows().size(), 3);
}

TEST_F(MainWindowReview, ARowAnEarlierFileHoldsIsMarkedAndLeftUnchecked) {
  // Banana again, and a row of its own.
  const QString again = dir.path() + "/again.qif";
  QFile f(again);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("!Type:Bank\nD03/10/2024\nT-5.00\nPBANANA\n^\nD03/20/2024\nT-7.00\nPdate\n^\n");
  f.close();
  log.OpenAnswers << QStringList{dir.path() + "/review.qif", again};
  window->Browse();
  ASSERT_EQ(Grid().rowCount(), 5);
  const int copy = 3;
  EXPECT_EQ(Cell(copy, kName), "BANANA");
  EXPECT_FALSE(Checked(copy));
  EXPECT_EQ(Grid().CheckedCount(), 4);
  // Anywhere on the row the tooltip names the earlier file and its row; the first column
  // carries the mark.
  for (const int column : {0, kAmount, kName})
    EXPECT_EQ(Grid().data(Grid().index(copy, column), Qt::ToolTipRole).toString(),
              "Also in review.qif (row 1), loaded earlier: left unchecked so that it is converted "
              "once. Check it to convert it as well.");
  EXPECT_FALSE(Grid().data(Grid().index(copy, 0), Qt::DecorationRole).value<QIcon>().isNull());
  EXPECT_FALSE(Grid().data(Grid().index(copy, kName), Qt::DecorationRole).isValid());
  for (const int row : {0, 4}) {
    EXPECT_TRUE(Checked(row));
    EXPECT_FALSE(Grid().data(Grid().index(row, 0), Qt::ToolTipRole).isValid());
    EXPECT_FALSE(Grid().data(Grid().index(row, 0), Qt::DecorationRole).isValid());
  }

  // Convert leaves it out until the user checks it.
  window->rgCSVTargetButtons->button(window->Session().Targets().indexOf("POSH"))->click();
  const auto convert = [this](const QString& name) {
    log.SaveAnswers << dir.path() + '/' + name;
    window->Convert();
    QFile out(dir.path() + '/' + name);
    return out.open(QIODevice::ReadOnly)
               ? QString::fromUtf8(out.readAll()).split("\r\n", Qt::SkipEmptyParts)
               : QStringList();
  };
  EXPECT_EQ(convert("once.csv").size(), 5);
  Select({copy});
  window->btCheck->click();
  const QStringList lines = convert("twice.csv");
  ASSERT_EQ(lines.size(), 6);
  // Banana from the first file and its copy.
  EXPECT_EQ(lines.filter("10/03/2024,-5.00").size(), 2) << lines.join('\n').toStdString();
}

TEST_F(MainWindowReview, ChangeSignNegatesSplitPartsAndDoubleClickOnlyTheAmount) {
  const int split = RowOf("apple");
  TParsedTransaction* t = Grid().TransactionAt(split);
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->Split().size(), 2);
  Select({split});
  window->btChangeSign->click();
  EXPECT_DOUBLE_EQ(t->Amount(), 100.0);
  EXPECT_DOUBLE_EQ(t->GetSplitAmounts(0), 60.0);
  EXPECT_DOUBLE_EQ(t->GetSplitAmounts(1), 40.0);
  EXPECT_EQ(Cell(split, kAmount), "100.00");

  const QRect cell = window->lvImport->visualRect(Grid().index(split, kAmount));
  // A double click as the view receives it: the press that starts it, then the double click.
  QTest::mousePress(window->lvImport->viewport(), Qt::LeftButton, {}, cell.center());
  QTest::mouseDClick(window->lvImport->viewport(), Qt::LeftButton, {}, cell.center());
  EXPECT_DOUBLE_EQ(t->Amount(), -100.0);
  EXPECT_DOUBLE_EQ(t->GetSplitAmounts(0), 60.0);
  EXPECT_EQ(Cell(split, kAmount), "-100.00");
}

TEST_F(MainWindowReview, PayeeMappingAppliesWhenItsTableLosesTheFocus) {
  window->pcMain->setCurrentWidget(window->tsPayeeMapping);
  TMappingTableWidget* table = window->PayeeMapping;
  table->setFocus();
  ASSERT_TRUE(table->hasFocus());
  // The load offered every payee as an input; the user fills one output.
  int row = -1;
  for (int r = 0; r < table->rowCount(); ++r)
    if (table->item(r, 0) && table->item(r, 0)->text() == "apple") row = r;
  ASSERT_GE(row, 0);
  table->setItem(row, 1, new QTableWidgetItem("Apple Orchard"));
  EXPECT_EQ(Cell(RowOf("apple"), kName), "apple");  // still editing

  window->edFileName->setFocus();
  EXPECT_EQ(RowOf("apple"), -1);
  EXPECT_EQ(Column(kName).count("Apple Orchard"), 1);
  EXPECT_EQ(Grid().CheckedCount(), 3);

  // An input the table has already is refused.
  table->setFocus();
  table->item(0, 0)->setText(table->item(1, 0)->text().toUpper());
  EXPECT_NE(table->item(0, 0)->text(), table->item(1, 0)->text().toUpper());
  EXPECT_EQ(log.Messages.size(), 1);
}

TEST_F(MainWindowReview, GridKeepsItsDatesThroughAConvertWithAnotherFormat) {
  const QStringList before = Column(kDate);
  EXPECT_EQ(Cell(RowOf("apple"), kDate), "03/14/2024");
  window->rgCSVTargetButtons->button(window->Session().Targets().indexOf("Regular CSV"))->click();
  window->edOutputCSVDateFormat->setCurrentText("DD.MM.YYYY");
  log.SaveAnswers << dir.path() + "/dotted.csv";
  window->Convert();
  QFile f(dir.path() + "/dotted.csv");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll().contains(",14.03.2024,"));
  EXPECT_EQ(Column(kDate), before);
}

}  // namespace

TEST_F(MainWindowReview, CompactColumnsAHeaderMenuOfThemAFilterAndTheCheckedTotal) {
  QTableView* grid = window->lvImport;
  // The compact set, the split columns this file fills, nothing that repeats the amount.
  for (const int shown : {0, kDate, kAmount, kName, 6, 7, 13, 26, 34, 50})
    EXPECT_FALSE(grid->isColumnHidden(shown)) << shown;
  for (const int hidden : {3, 4, 8, 11, 25, 31, 38})
    EXPECT_TRUE(grid->isColumnHidden(hidden)) << hidden;
  EXPECT_EQ(Grid().headerData(50, Qt::Horizontal).toString(), "File");
  EXPECT_EQ(Cell(0, 50), "review.qif");

  EXPECT_EQ(window->laChecked->text(), "3 of 3 rows checked, total -85.00");
  Select({RowOf("cherry")});
  window->btUncheck->click();
  EXPECT_EQ(window->laChecked->text(), "2 of 3 rows checked, total -105.00");

  // The filter narrows the rows shown; a selection acts on the rows shown only.
  window->edFilter->setText("AN");
  EXPECT_FALSE(grid->isRowHidden(RowOf("Banana")));
  EXPECT_TRUE(grid->isRowHidden(RowOf("apple")));
  grid->selectAll();
  EXPECT_EQ(window->SelectedRows(), QList<int>{RowOf("Banana")});
  window->edFilter->clear();
  EXPECT_FALSE(grid->isRowHidden(RowOf("apple")));

  // The header's menu shows a hidden column; the choice is stored.
  QTimer::singleShot(0, [] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    for (QAction* action : menu->actions())
      if (action->text() == "Class") action->trigger();
    menu->close();
  });
  emit grid->horizontalHeader()->customContextMenuRequested(QPoint(5, 5));
  EXPECT_FALSE(grid->isColumnHidden(8));
  window->close();
  TfmMain again({}, log.Dialogs());
  EXPECT_FALSE(again.lvImport->isColumnHidden(8));
  EXPECT_TRUE(again.lvImport->isColumnHidden(3));
}

// At its design size, on a 1024 x 768 screen, the grid shows date, amount, payee and memo.
TEST_F(MainWindowReview, TheDesignSizeShowsTheMainColumnsSideBySide) {
  TfmMain fresh({QStringLiteral(FX_SOURCE_DIR "/examples/checking-statement.pdf")}, log.Dialogs());
  fresh.resize(1000, 700);
  fresh.show();
  QCoreApplication::processEvents();
  QTableView* grid = fresh.lvImport;
  ASSERT_GT(grid->model()->rowCount(), 0);
  for (const int column : {kDate, kAmount, kName, 6}) {
    EXPECT_FALSE(grid->isColumnHidden(column)) << column;
    EXPECT_LE(grid->columnViewportPosition(column) + grid->columnWidth(column),
              grid->viewport()->width())
        << column;
  }
}
