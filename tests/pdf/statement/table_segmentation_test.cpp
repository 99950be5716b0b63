/*
 * Tests TTableSegmentation, which closes the current table and opens the next through FlushTable,
 * and which decides at PageStart whether a new page starts a table. FlushTable appends the new
 * table to CompleteTables and makes it CurrentTable. From its arguments, the old table's title and
 * flags and the run's Layout, it decides what passes on to the new table: the header, the
 * money-direction and skip flags, and the period ends. It also decides whether the old table
 * becomes LastGoodTable. The fixture builds the segmentation on a TStatementRunState with
 * BankOption and StatementType zeroed, and tests change run.Layout or run.WebPrinted afterwards to
 * see their effect on later calls.
 */
#include <gtest/gtest.h>

#include <memory>

#include "pdf/statement/bank_recognition.h"
#include "pdf/statement/table_segmentation.h"
#include "support/test_context.h"
#include "test_pages.h"

namespace {

class TableSegmentationTest : public testing::Test {
 protected:
  // Members are initialised in declaration order: run exists before bank and type are bound, and
  // its options are zeroed before tables is built from it.
  TStatementRunState run{TestContext()};
  // The assignment yields the member itself, so bank and type are aliases of run's BankOption and
  // StatementType; writing them changes run.
  int& bank = (run.BankOption = 0);
  int& type = (run.StatementType = 0);
  TTableSegmentation tables{run};
  // Holds the elements that rows and headers built here point to.
  std::unique_ptr<TPage> page{NewPage(1)};

  // A row of one element of the page.
  void AddLine(TCompleteTable& table, const char* text = "Coffee") {
    // Each call adds a new element at top 600 to the page and puts it in a new row, which is
    // enough for the table to count as having lines.
    auto* line = new TTableRow;
    line->AddText(AddText(*page, text, 600));
    table.Lines.Add(line);
  }
  // The current table gets a header "Date" "Description" "Balance".
  void GiveHeader() {
    // All three titles are page elements at top 500 and left 100. A ledger header without Balance,
    // like the Date-only one used later, does not make AllTransactionsCheck skip the next table.
    for (const char* t : {"Date", "Description", "Balance"})
      tables.CurrentTable->Header.AddText(AddText(*page, t, 500));
  }
};

// The first flush has no table to close: it opens the first table with the given title and no
// header titles, and LastGoodTable stays null.
TEST_F(TableSegmentationTest, FirstTableStartsEmpty) {
  tables.FlushTable(true, QStringLiteral("DEPOSITS"), true);
  ASSERT_EQ(tables.CompleteTables.Count(), 1);
  EXPECT_EQ(tables.CurrentTable, tables.CompleteTables[0]);
  EXPECT_EQ(tables.CurrentTable->HeaderText, QStringLiteral("DEPOSITS"));
  EXPECT_TRUE(tables.CurrentTable->Header.Texts.isEmpty());
  EXPECT_EQ(tables.LastGoodTable, nullptr);
}

// With true as the first argument, the new table shares the old header's element pointers, whose
// Top is now 0, and inherits debits, checks and both period ends. The old table had no lines, so
// it does not become LastGoodTable.
TEST_F(TableSegmentationTest, KeptHeaderIsSharedAndCountsFromThePageTop) {
  tables.FlushTable(false, QString(), false);
  GiveHeader();
  TCompleteTable* old = tables.CurrentTable;
  old->debits = true;
  old->checks = true;
  old->fromdate = 44900;
  old->todate = 44930;
  tables.FlushTable(true, QStringLiteral("CHECKS"), false);
  const TCompleteTable* now = tables.CurrentTable;
  ASSERT_EQ(now->Header.Texts.size(), 3);
  EXPECT_EQ(now->Header.Texts[0], old->Header.Texts[0]);
  EXPECT_EQ(now->Header.Texts[0]->Top, 0);
  EXPECT_TRUE(now->debits);
  EXPECT_TRUE(now->checks);
  EXPECT_EQ(now->fromdate, 44900);
  EXPECT_EQ(now->todate, 44930);
  EXPECT_EQ(tables.LastGoodTable, nullptr);  // the old table had no lines
}

// With false first and an empty title, debits, checks and skip all start false on the new table.
TEST_F(TableSegmentationTest, UntitledTableWithoutHeaderStartsClean) {
  tables.FlushTable(false, QStringLiteral("CHECKS"), false);
  tables.CurrentTable->debits = true;
  tables.CurrentTable->checks = true;
  tables.CurrentTable->skip = true;
  tables.FlushTable(false, QString(), true);
  EXPECT_FALSE(tables.CurrentTable->debits);
  EXPECT_FALSE(tables.CurrentTable->checks);
  EXPECT_FALSE(tables.CurrentTable->skip);
}

// skip passes on together with the header (true first) and is dropped without it. After a skipped
// table, a kept header also needs a title, so with an empty title the new header stays empty.
TEST_F(TableSegmentationTest, SkipIsKeptOnlyWithTheHeader) {
  tables.FlushTable(false, QStringLiteral("DAILY BALANCE SUMMARY"), false);
  tables.CurrentTable->skip = true;
  tables.FlushTable(true, QStringLiteral("X"), true);
  EXPECT_TRUE(tables.CurrentTable->skip);
  tables.FlushTable(false, QStringLiteral("X"), true);
  EXPECT_FALSE(tables.CurrentTable->skip);
  tables.CurrentTable->skip = true;
  GiveHeader();
  tables.FlushTable(true, QString(), true);  // after a skipped table, no header without a title
  EXPECT_TRUE(tables.CurrentTable->Header.Texts.isEmpty());
}

// A skipped section keeps its header only into a table with the same title; under a different
// title both the header and skip are dropped.
TEST_F(TableSegmentationTest, SkippedSectionKeepsItsColumnsToItself) {
  tables.FlushTable(false, QStringLiteral("ACCOUNT SUMMARY"), false);
  tables.CurrentTable->skip = true;
  GiveHeader();
  tables.FlushTable(true, QStringLiteral("ACCOUNT SUMMARY"), false);  // the same section goes on
  EXPECT_EQ(tables.CurrentTable->Header.Texts.size(), 3);
  tables.CurrentTable->skip = true;
  tables.FlushTable(true, QStringLiteral("PAYMENTS"), false);  // a section that is read
  EXPECT_TRUE(tables.CurrentTable->Header.Texts.isEmpty());
  EXPECT_FALSE(tables.CurrentTable->skip);
}

// For the layouts in the first list the header is never kept; for the second list it is kept only
// into a titled table. Each pass flushes first, so GiveHeader fills a fresh table.
TEST_F(TableSegmentationTest, SomeBanksNeverKeepTheHeader) {
  for (int option : {17, 30, 32, 33}) {
    run.Layout = TBankRecognition::LayoutOf(option);
    tables.FlushTable(false, QString(), false);
    GiveHeader();
    tables.FlushTable(true, QStringLiteral("DEPOSITS"), false);
    EXPECT_TRUE(tables.CurrentTable->Header.Texts.isEmpty()) << option;
  }
  for (int option : {24, 25, 27}) {
    run.Layout = TBankRecognition::LayoutOf(option);
    tables.FlushTable(false, QString(), false);
    GiveHeader();
    tables.FlushTable(true, QString(), false);
    EXPECT_TRUE(tables.CurrentTable->Header.Texts.isEmpty()) << option;
    tables.FlushTable(false, QString(), false);
    GiveHeader();
    tables.FlushTable(true, QStringLiteral("DEPOSITS"), false);
    EXPECT_EQ(tables.CurrentTable->Header.Texts.size(), 3) << option;
  }
}

// Closing a table that has a line and is not skipped makes it LastGoodTable; closing a later
// skipped table with lines leaves LastGoodTable unchanged.
TEST_F(TableSegmentationTest, TableWithLinesBecomesTheLastGoodOne) {
  tables.FlushTable(false, QStringLiteral("DEPOSITS"), false);
  tables.CurrentTable->credits = true;
  TCompleteTable* deposits = tables.CurrentTable;
  AddLine(*deposits);
  tables.FlushTable(false, QStringLiteral("CHECKS"), false);
  EXPECT_EQ(tables.LastGoodTable, deposits);

  // A skipped table with lines is not good.
  tables.CurrentTable->skip = true;
  AddLine(*tables.CurrentTable);
  tables.FlushTable(false, QStringLiteral("X"), false);
  EXPECT_EQ(tables.LastGoodTable, deposits);
}

// An untitled table that becomes LastGoodTable passes debits to the next table, even one with a
// title of its own.
TEST_F(TableSegmentationTest, UntitledLastGoodTableHandsOnItsMoneyDirection) {
  tables.FlushTable(false, QString(), false);
  tables.CurrentTable->debits = true;
  AddLine(*tables.CurrentTable);
  tables.FlushTable(false, QStringLiteral("Summary"), false);
  EXPECT_TRUE(tables.CurrentTable->debits);
}

// Under layout 20, credits does not pass on together with the header; under layout 26, credits and
// checks are cleared on the new table even when no header is kept.
TEST_F(TableSegmentationTest, CardAndSomeBankLayoutsDropTheDirection) {
  run.Layout = TBankRecognition::LayoutOf(20);
  tables.FlushTable(false, QStringLiteral("DEPOSITS"), false);
  tables.CurrentTable->credits = true;
  GiveHeader();
  AddLine(*tables.CurrentTable);
  tables.FlushTable(true, QStringLiteral("CONTINUED"), false);
  EXPECT_FALSE(tables.CurrentTable->credits);

  run.Layout = TBankRecognition::LayoutOf(26);
  tables.CurrentTable->credits = true;
  tables.CurrentTable->checks = true;
  tables.FlushTable(false, QStringLiteral("X"), false);
  EXPECT_FALSE(tables.CurrentTable->credits);
  EXPECT_FALSE(tables.CurrentTable->checks);
}

// A table marked alltransactions but closed without lines loses the mark, and the next table does
// not inherit it.
TEST_F(TableSegmentationTest, LedgerWithoutLinesIsNoLedger) {
  tables.FlushTable(false, QString(), false);
  tables.CurrentTable->alltransactions = true;
  TCompleteTable* empty = tables.CurrentTable;
  tables.FlushTable(false, QStringLiteral("X"), false);
  EXPECT_FALSE(empty->alltransactions);
  EXPECT_FALSE(tables.CurrentTable->alltransactions);
}

// Once a ledger with lines and a Balance title is closed, AllTransactionsCheck marks the next
// table skip; the second segmentation repeats this with a Date-only header, and its next table is
// not skipped.
TEST_F(TableSegmentationTest, SectionTablesAfterAFilledLedgerAreSkipped) {
  tables.FlushTable(false, QString(), false);
  GiveHeader();
  tables.CurrentTable->alltransactions = true;
  AddLine(*tables.CurrentTable);
  tables.FlushTable(false, QStringLiteral("CHECKS"), false);
  tables.AllTransactionsCheck();
  EXPECT_TRUE(tables.CurrentTable->skip);

  // A ledger without a balance column does not hold every transaction.
  TTableSegmentation other{run};
  other.FlushTable(false, QString(), false);
  other.CurrentTable->Header.AddText(AddText(*page, "Date", 500));
  other.CurrentTable->alltransactions = true;
  AddLine(*other.CurrentTable);
  other.FlushTable(false, QStringLiteral("CHECKS"), false);
  other.AllTransactionsCheck();
  EXPECT_FALSE(other.CurrentTable->skip);
}

// On the first page, with no table yet, PageStart opens one without a title.
TEST_F(TableSegmentationTest, FirstPageOpensTheFirstTable) {
  tables.PageStart(*page);
  EXPECT_EQ(tables.CompleteTables.Count(), 1);
  EXPECT_TRUE(tables.CurrentTable->HeaderText.isEmpty());
}

// Page 2 begins with Date, Description and Amount on one line and a dated row below, so PageStart
// opens a new untitled table; with WebPrinted set, the next table opened takes over the current
// table's title.
TEST_F(TableSegmentationTest, RepeatedHeaderOnALaterPageStartsATable) {
  tables.FlushTable(false, QStringLiteral("ACCOUNT ACTIVITY"), false);
  std::unique_ptr<TPage> later{NewPage(2)};
  AddText(*later, "Date", 100, 100);
  AddText(*later, "Description", 100, 300);
  AddText(*later, "Amount", 100, 900);
  AddText(*later, "01/15/2024", 200, 100);
  tables.PageStart(*later);
  ASSERT_EQ(tables.CompleteTables.Count(), 2);
  EXPECT_TRUE(tables.CurrentTable->HeaderText.isEmpty());

  run.WebPrinted = true;  // printed from a browser: the table goes on under its title
  tables.CurrentTable->HeaderText = QStringLiteral("ACCOUNT ACTIVITY");
  tables.PageStart(*later);
  ASSERT_EQ(tables.CompleteTables.Count(), 3);
  EXPECT_EQ(tables.CurrentTable->HeaderText, QStringLiteral("ACCOUNT ACTIVITY"));
}

// A page whose first line is not a header leaves CompleteTables at one table.
TEST_F(TableSegmentationTest, LaterPageWithoutAHeaderKeepsTheTable) {
  tables.FlushTable(false, QString(), false);
  std::unique_ptr<TPage> later{NewPage(2)};
  AddText(*later, "Continued from page 1", 100, 100, 600);
  AddText(*later, "01/15/2024", 200, 100);
  AddText(*later, "Coffee", 200, 300);
  AddText(*later, "4.50", 200, 900);
  tables.PageStart(*later);
  EXPECT_EQ(tables.CompleteTables.Count(), 1);
}

TEST_F(TableSegmentationTest, RowsAboveAnotherTablesTitlesKeepTheTable) {
  // The table goes on at the top of the page; the titles under its rows head a table of their own.
  tables.FlushTable(false, QString(), false);
  std::unique_ptr<TPage> later{NewPage(2)};
  AddText(*later, "06/21", 100, 100);
  AddText(*later, "Customer Deposit", 100, 300, 300);
  AddText(*later, "760.00", 100, 900);
  AddText(*later, "Date", 300, 100);
  AddText(*later, "Balance", 300, 300);
  AddText(*later, "Date", 300, 600);
  AddText(*later, "Balance", 300, 900);
  // Dated rows at top 100 come before the Date and Balance titles at top 300, so PageStart adds no
  // table.
  tables.PageStart(*later);
  EXPECT_EQ(tables.CompleteTables.Count(), 1);
}

}  // namespace
