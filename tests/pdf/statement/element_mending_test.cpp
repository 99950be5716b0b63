/*
 * Tests TElementMending::Mend, which repairs the page element at a given index together with the
 * elements after it. It joins split dates, amounts with a trailing minus, multi-word titles and
 * statement periods, strips marks, and sometimes opens new tables in TTableSegmentation. Each case
 * lays its texts 300 units apart, adds a trailing element at top 3000, mends from index 0 and
 * compares the page's values. The bank option, through LayoutOf, turns on bank-specific steps.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "pdf/statement/bank_recognition.h"
#include "pdf/statement/element_mending.h"
#include "support/test_context.h"
#include "test_pages.h"

namespace {

struct Piece {
  // One text and its top; its column comes from its place in the list.
  const char* text;
  int top;
};

struct MendCase {
  const char* name;
  std::vector<Piece> pieces;  // left to right, 300 units apart
  // The option set on the run; LayoutOf turns it into the run's layout.
  int bank;
  std::vector<const char*> expected;
};

void PrintTo(const MendCase& c, std::ostream* os) {
  *os << c.name;
}

class ElementMendingTest : public testing::Test {
 protected:
  TStatementRunState run{TestContext()};
  int& bank = (run.BankOption = 0);
  int& type = (run.StatementType = 0);
  TTableSegmentation tables{run};
  std::unique_ptr<TPage> page{NewPage(1)};

  // Flushing at setup gives the segmentation a current table, so CompleteTables holds one table
  // before each test.
  void SetUp() override { tables.FlushTable(false, QString(), false); }

  // Places the texts 300 apart on top 500, each 200 wide, adds a trailing element and mends from
  // index 0.
  TElementMending::TResult Mend(std::initializer_list<const char*> texts) {
    int left = 100;
    for (const char* t : texts) {
      AddText(*page, QString::fromUtf8(t), 500, left, 200);
      left += 300;
    }
    AddText(*page, "End of page", 3000);
    return TElementMending::Mend(*page, 0, tables, run);
  }
};

class MendingCaseTest : public testing::TestWithParam<MendCase> {};

TEST_P(MendingCaseTest, MendsTheElementsAtTheCurrentPosition) {
  const MendCase& c = GetParam();
  TReadContext runContext = TestContext();
  TStatementRunState run{runContext};
  run.BankOption = c.bank;
  run.StatementType = 0;
  // The layout must follow the option for bank-specific steps such as the doubled value or the
  // dotted day and month.
  run.Layout = TBankRecognition::LayoutOf(c.bank);
  TTableSegmentation tables{run};
  tables.FlushTable(false, QString(), false);
  std::unique_ptr<TPage> page{NewPage(1)};
  int left = 100;
  for (const Piece& p : c.pieces) {
    AddText(*page, QString::fromUtf8(p.text), p.top, left, 200);
    left += 300;
  }
  AddText(*page, "End of page", 3000);
  TElementMending::Mend(*page, 0, tables, run);
  QStringList expected;
  for (const char* e : c.expected) expected.append(QString::fromUtf8(e));
  expected.append(QStringLiteral("End of page"));
  EXPECT_EQ(Values(*page), expected);
}

// A piece on another top, or a part out of range (day 32, year 2100), stops the join and leaves
// the pieces separate.
INSTANTIATE_TEST_SUITE_P(
    Steps, MendingCaseTest,
    testing::Values(
        MendCase{"DayMonthYear", {{"15", 500}, {"JAN", 500}, {"2024", 500}}, 0, {"15 JAN 2024"}},
        MendCase{"DayMonthNoYear2100",
                 {{"15", 500}, {"JAN", 500}, {"2100", 500}},
                 0,
                 {"15 JAN", "2100"}},
        MendCase{"DayMonthOtherLine", {{"15", 500}, {"JAN", 560}}, 0, {"15", "JAN"}},
        MendCase{"MonthDay", {{"JAN", 500}, {"15", 500}}, 0, {"JAN 15"}},
        MendCase{"MonthAndNoDay", {{"JAN", 500}, {"32", 500}}, 0, {"JAN", "32"}},
        MendCase{"TrailingMinus", {{"12.50", 500}, {"-", 500}}, 0, {"-12.50"}},
        MendCase{"DailyBalance", {{"Daily", 500}, {"Balance", 500}}, 0, {"Daily Balance"}},
        MendCase{"CheckNumberSign", {{"Check", 500}, {"#", 500}}, 0, {"Check #"}},
        MendCase{"DailyAccountActivity",
                 {{"DAILY", 500}, {"ACCOUNT", 500}, {"ACTIVITY", 500}},
                 0,
                 {"DAILY ACCOUNT ACTIVITY"}},
        MendCase{"NumberedSection", {{"1", 500}, {"Deposits", 500}}, 0, {"1 Deposits"}},
        MendCase{"SectionWordAndAmount",
                 {{"Additions", 500}, {"$2,995.20", 500}},
                 0,
                 {"Additions", "$2,995.20"}},
        MendCase{"NumberedSectionOffLine", {{"1", 500}, {"Deposits", 502}}, 0, {"1", "Deposits"}},
        MendCase{"PostDate", {{"Post", 500}, {"Date", 500}}, 0, {"Post Date"}},
        MendCase{"BalanceForward", {{"Balance", 500}, {"forward", 500}}, 0, {"Balance forward"}},
        MendCase{"MonthAndYear", {{"June", 500}, {"2024", 500}}, 0, {"June 2024"}},
        MendCase{"MonthAbbreviationAndYear", {{"Jun", 500}, {"2024", 500}}, 0, {"Jun 2024"}},
        MendCase{"TransactionDetailsOnOneTop",
                 {{"Transaction", 500}, {"details", 500}},
                 0,
                 {"Transaction details"}},
        MendCase{"EqualsSigns", {{"==Total==", 500}, {"x", 600}}, 0, {"Total", "x"}},
        MendCase{"DoubledValue", {{"123456781212", 500}, {"x", 600}}, 1, {"123456", "x"}},
        MendCase{
            "DoubledValueOtherBank", {{"123456781212", 500}, {"x", 600}}, 0, {"123456781212", "x"}},
        MendCase{"DottedDayMonth", {{"05.03", 500}, {"06.03", 500}}, 14, {"05/03", "06/03"}},
        MendCase{"DottedTitle", {{"CHECK.NO", 500}, {"x", 600}}, 0, {"CHECK NO", "x"}}));

TEST_F(ElementMendingTest, JoinsKeepOrGrowTheWidthAsTheStepSays) {
  Mend({"15", "JAN", "2024"});
  EXPECT_EQ(page->Texts[0]->Width, 200);  // a date made of pieces keeps the day's extent

  // A fresh page, since the first Mend left its joined element on the old one.
  page = std::unique_ptr<TPage>(NewPage(1));
  Mend({"12.50", "-"});
  EXPECT_EQ(page->Texts[0]->Right(), 598);  // up to the minus sign
}

TEST_F(ElementMendingTest, PeriodOrderIsRepairedAndJoinedBeforeTheFirstLine) {
  // The end date comes before the joining word; Mend reorders them into start, word, end.
  Mend({"01/05/2024", "01/31/2024", "TO"});
  EXPECT_EQ(Values(*page), QStringList({"01/05/2024 TO 01/31/2024", "End of page"}));
  EXPECT_EQ(tables.CompleteTables.Count(), 3);  // the period opened fresh tables twice
}

TEST_F(ElementMendingTest, PeriodAfterTheFirstLineKeepsTheTable) {
  // A row added to the current table means the period no longer comes before the table's first
  // line.
  auto* line = new TTableRow;
  line->AddText(AddText(*page, "Coffee", 100));
  tables.CurrentTable->Lines.Add(line);
  TElementMending::Mend(*page, 0, tables, run);  // (nothing to mend at the line itself)
  // Removing the row's element makes index 0 the first text that the next Mend call places.
  page->Texts.Delete(0);
  Mend({"01/05/2024", "through", "01/31/2024"});
  EXPECT_EQ(Values(*page), QStringList({"01/05/2024 through 01/31/2024", "End of page"}));
  // No fresh table is opened, so the single table from setup stays the only one.
  EXPECT_EQ(tables.CompleteTables.Count(), 1);
}

TEST_F(ElementMendingTest, TransactionDetailsOpensItsOwnTable) {
  // Set beforehand so the test can see that the new table starts with them cleared.
  tables.CurrentTable->credits = true;
  tables.CurrentTable->checks = true;
  // On one top the pair is a section title of its own (joined without a new table).
  AddText(*page, "Transaction", 500, 100);
  // Tops 500 and 503 differ slightly yet still count as one top for this join.
  AddText(*page, "details", 503, 400);
  AddText(*page, "End of page", 3000);
  // This join answers Again, unlike Next for untouched text.
  EXPECT_EQ(TElementMending::Mend(*page, 0, tables, run), TElementMending::TResult::Again);
  EXPECT_EQ(Values(*page), QStringList({"Transaction details", "End of page"}));
  ASSERT_EQ(tables.CompleteTables.Count(), 2);
  EXPECT_EQ(tables.CurrentTable->HeaderText, QStringLiteral("Transaction details"));
  EXPECT_FALSE(tables.CurrentTable->credits);
  EXPECT_FALSE(tables.CurrentTable->checks);
}

TEST_F(ElementMendingTest, OrdinaryTextIsLeftAlone) {
  // Plain words match no step, so Mend answers Next and opens no table.
  EXPECT_EQ(Mend({"Coffee", "Shop"}), TElementMending::TResult::Next);
  EXPECT_EQ(Values(*page), QStringList({"Coffee", "Shop", "End of page"}));
  EXPECT_EQ(tables.CompleteTables.Count(), 1);
}

}  // namespace
