// The balance check in the window: a line per loaded statement below the grid, green when it
// balances and red with the difference when not, and the row whose running balance breaks
// tinted; nothing is unchecked, so the user can still convert every row.
#include <QLabel>
#include <QTest>

#include "support/balance_statements.h"
#include "window/page_view.h"
#include "window/transaction_grid_model.h"
#include "window_fixture.h"

namespace {

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new TApplicationEnvironment);

TEST(MainWindowBalance, EachStatementShowsItsResultAndTheBreakingRowIsMarked) {
  TTempHome home;
  TDialogLog log;
  QTemporaryDir dir;
  const QString good = dir.path() + "/balanced.pdf";
  const QString missing = dir.path() + "/missing.pdf";
  const QString plain = dir.path() + "/plain.pdf";
  ASSERT_TRUE(BalanceBankStatement({.balanceRows = true, .balanceColumn = true}).Write(good));
  ASSERT_TRUE(BalanceBankStatement({.balanceRows = true, .balanceColumn = true, .dropRow = 0})
                  .Write(missing));
  ASSERT_TRUE(BalanceBankStatement({}).Write(plain));

  TfmMain window(QStringList{good, missing, plain}, log.Dialogs());
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  TTransactionGridModel& grid = window.Grid();
  ASSERT_EQ(grid.rowCount(), 3 + 2 + 3);

  const QLabel* balance = window.laBalance;
  EXPECT_TRUE(balance->isVisible());
  const QStringList lines = balance->text().split("<br>");
  ASSERT_EQ(lines.size(), 3) << balance->text().toStdString();
  EXPECT_TRUE(lines[0].contains("color:#1a7f37") && lines[0].contains("balanced.pdf: balanced"))
      << lines[0].toStdString();
  // The row is named by the grid's Row #: the statement's first row comes after three others.
  EXPECT_TRUE(lines[1].contains("color:#c62828") &&
              lines[1].contains("missing.pdf: differs by -79.50 (first at row 4)"))
      << lines[1].toStdString();
  EXPECT_TRUE(!lines[2].contains("color:") && lines[2].contains("plain.pdf: no balances printed"))
      << lines[2].toStdString();

  QList<int> marked;
  for (int row = 0; row < grid.rowCount(); ++row) {
    const QModelIndex cell = grid.index(row, 2);
    if (grid.data(cell, Qt::BackgroundRole).isValid()) {
      marked << row;
      EXPECT_FALSE(grid.data(cell, Qt::ToolTipRole).toString().isEmpty());
    }
  }
  EXPECT_EQ(marked, QList<int>{3});
  // The balance check unchecks nothing; only the later files' copies of the first one's rows
  // (these statements share their rows) are unchecked, as for any overlapping files.
  EXPECT_EQ(window.Session().CopyCount(), 2 + 3);
  EXPECT_EQ(grid.CheckedCount(), grid.rowCount() - window.Session().CopyCount());
}

// Interchange files show the check of the balances they state on the same line; they have no
// pages to show.
TEST(MainWindowBalance, InterchangeFilesShowWhatTheirStatedBalancesGive) {
  TTempHome home;
  TDialogLog log;
  const QString fixtures = QStringLiteral(FX_SOURCE_DIR "/tests/readers/fixtures/");
  TfmMain window(QStringList{fixtures + "checking_2024_01.ofx", fixtures + "checking_2024_02.ofx"},
                 log.Dialogs());
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  ASSERT_EQ(window.Grid().rowCount(), 2 + 3);

  const QStringList lines = window.laBalance->text().split("<br>");
  ASSERT_EQ(lines.size(), 2) << window.laBalance->text().toStdString();
  EXPECT_TRUE(!lines[0].contains("color:") &&
              lines[0].contains("checking_2024_01.ofx: no opening balance stated"))
      << lines[0].toStdString();
  EXPECT_TRUE(lines[1].contains("color:#1a7f37") &&
              lines[1].contains("checking_2024_02.ofx: balanced"))
      << lines[1].toStdString();
  EXPECT_EQ(window.PageView->CurrentStatement(), -1);
  EXPECT_TRUE(window.PageView->Error().isEmpty()) << window.PageView->Error().toStdString();
}

}  // namespace
