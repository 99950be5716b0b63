#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

#include "window/mapping_table.h"
#include "window_fixture.h"

namespace {

const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new TApplicationEnvironment);

TEST(MappingTableWidgetTest, RowsAreAddedEditedAndDeleted) {
  TMappingTableWidget table;
  QSignalSpy edited(&table, &TMappingTableWidget::RowsEdited);
  table.SetRows({{"AMAZON*", "Amazon"}, {"SHELL", ""}});
  EXPECT_EQ(table.rowCount(), 3);  // an empty row to type into
  EXPECT_EQ(edited.count(), 0);

  // Typing into the empty row makes it a mapping and brings another empty row.
  table.setItem(2, 0, new QTableWidgetItem("GAS*"));
  table.item(2, 0)->setText("GAS*");
  EXPECT_EQ(table.rowCount(), 4);
  EXPECT_EQ(table.Rows(), (TMappingTable{{"AMAZON*", "Amazon"}, {"SHELL", ""}, {"GAS*", ""}}));
  EXPECT_GE(edited.count(), 1);

  // An input the table has in another row, in any case, is refused and the old text comes back.
  QStringList refused;
  table.OnDuplicateInput = [&refused](const QString& input) { refused << input; };
  table.item(1, 0)->setText("amazon*");
  EXPECT_EQ(table.item(1, 0)->text(), "SHELL");
  EXPECT_EQ(refused, QStringList{"amazon*"});

  table.selectRow(0);
  QTest::keyClick(&table, Qt::Key_Delete);
  EXPECT_EQ(table.Rows(), (TMappingTable{{"SHELL", ""}, {"GAS*", ""}}));
  // Deleting every row leaves the empty row.
  table.selectAll();
  QTest::keyClick(&table, Qt::Key_Delete);
  EXPECT_TRUE(table.Rows().isEmpty());
  EXPECT_EQ(table.rowCount(), 1);
}

}  // namespace
