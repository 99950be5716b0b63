#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <utility>

#include "model/date_helper.h"
#include "pdf/statement/element_walk.h"
#include "test_pages.h"

namespace {

// Columns of a bank-account statement: date, description, withdrawals, deposits, balance.
constexpr int kColumns[] = {100, 300, 1000, 1300, 1600};

class ElementWalkTest : public testing::Test {
 protected:
  void SetUp() override {
    TDateHelper::SetPreferredDateFormat(QStringLiteral("m/d/y"));
    TDateHelper::SetCurrentYear(2024);
    TDateHelper::DefaultYear = 2024;
  }
  void TearDown() override { TDateHelper::Initialize(); }

  int bank = 0;
  int type = 0;
  TStatementRunState run{bank, type};
  TTableSegmentation tables{run};
  TStatementYear year;
  TElementWalk walk{tables, run, year};
  std::unique_ptr<TPage> page{NewPage(1)};

  // One printed line; an empty text leaves its column blank.
  void Line(int top, std::initializer_list<const char*> texts) {
    int column = 0;
    for (const char* t : texts) {
      if (*t) AddText(*page, QString::fromUtf8(t), top, kColumns[column], 180);
      ++column;
    }
  }
  void Header(int top) { Line(top, {"Date", "Description", "Withdrawals", "Deposits", "Balance"}); }
  void Walk() {
    tables.PageStart(*page);
    walk.Walk(*page);
  }
  // Tables that received lines, with their line counts.
  QList<std::pair<QString, int>> Filled() const {
    QList<std::pair<QString, int>> filled;
    for (const TCompleteTable* t : tables.CompleteTables)
      if (!t->Lines.IsEmpty()) filled.append({t->HeaderText, t->Lines.Count()});
    return filled;
  }
};

TEST_F(ElementWalkTest, LinesUnderAHeaderFillOneLedger) {
  Header(500);
  Line(600, {"01/05/2024", "Coffee Shop", "4.50", "", "95.50"});
  Line(650, {"01/06/2024", "Payroll", "", "1,000.00", "1,095.50"});
  Line(700, {"01/07/2024", "Grocery", "20.00", "", "1,075.50"});
  Walk();
  ASSERT_EQ(tables.CompleteTables.Count(), 1);
  const TCompleteTable* t = tables.CurrentTable;
  EXPECT_TRUE(t->HeaderFound());
  EXPECT_TRUE(t->alltransactions);  // the header has a balance column
  EXPECT_EQ(t->Lines.Count(), 3);
  EXPECT_EQ(t->LastDate, QStringLiteral("01/07/2024"));
}

TEST_F(ElementWalkTest, SectionTitlesGiveTheDirectionOfTheirTables) {
  AddText(*page, "Deposits", 400, 100, 200);
  Line(500, {"Date", "Description", "Amount"});
  Line(600, {"01/06/2024", "Payroll", "1,000.00"});
  AddText(*page, "Withdrawals", 800, 100, 200);
  Line(900, {"Date", "Description", "Amount"});
  Line(1000, {"01/07/2024", "Grocery", "20.00"});
  Line(1050, {"01/08/2024", "Fuel", "40.00"});
  Walk();
  const QList<std::pair<QString, int>> expected{{"Deposits", 1}, {"Withdrawals", 2}};
  EXPECT_EQ(Filled(), expected);
  for (const TCompleteTable* t : tables.CompleteTables) {
    if (t->Lines.IsEmpty()) continue;
    EXPECT_EQ(t->credits, t->HeaderText == u"Deposits");
    EXPECT_EQ(t->debits, t->HeaderText == u"Withdrawals");
  }
}

TEST_F(ElementWalkTest, TotalsTitleStandingAloneClosesTheTable) {
  Header(500);
  AddText(*page, "TOTAL DEPOSIT", 560, 300, 300);
  Line(600, {"01/05/2024", "Coffee Shop", "4.50", "", "95.50"});
  Walk();
  ASSERT_GE(tables.CompleteTables.Count(), 2);
  EXPECT_TRUE(tables.CompleteTables[0]->Lines.IsEmpty());
  EXPECT_EQ(tables.CompleteTables[1]->HeaderText, QStringLiteral("TOTAL DEPOSIT"));
}

TEST_F(ElementWalkTest, LargeGapClosesTheTableButKeepsItsHeader) {
  Header(500);
  Line(600, {"01/05/2024", "Coffee Shop", "4.50", "", "95.50"});
  AddText(*page, "Continued", 800, 300, 300);  // more than twice a line's height below
  Line(900, {"01/07/2024", "Grocery", "20.00", "", "75.50"});
  Walk();
  ASSERT_EQ(tables.CompleteTables.Count(), 2);
  EXPECT_EQ(tables.CompleteTables[0]->Lines.Count(), 1);
  EXPECT_EQ(tables.CompleteTables[1]->Header.Texts.size(), 5);
  EXPECT_EQ(tables.CompleteTables[1]->Lines.Last()->Texts[1]->Value(), QStringLiteral("Grocery"));
}

TEST_F(ElementWalkTest, SummarySectionLinesAreSkipped) {
  Header(500);
  Line(600, {"01/05/2024", "Coffee Shop", "4.50", "", "95.50"});
  AddText(*page, "Daily Balance Summary", 700, 100, 400);
  Line(750, {"01/05/2024", "", "", "", "95.50"});
  Walk();
  const TCompleteTable* holder = nullptr;
  for (const TCompleteTable* t : tables.CompleteTables)
    for (const TLine* l : t->Lines)
      if (l->Top == 750) holder = t;
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->HeaderText, QStringLiteral("Daily Balance Summary"));
  EXPECT_TRUE(holder->skip);
  EXPECT_EQ(tables.CompleteTables[0]->Lines.Count(), 1);
}

TEST_F(ElementWalkTest, LinesWithoutAHeaderEachGetATable) {
  Line(600, {"01/05/2024", "Coffee Shop", "4.50"});
  Line(650, {"01/06/2024", "Grocery", "20.00"});
  Walk();
  int filled = 0;
  for (const TCompleteTable* t : tables.CompleteTables)
    if (!t->Lines.IsEmpty()) {
      ++filled;
      EXPECT_EQ(t->Lines.Count(), 1);
      EXPECT_TRUE(t->IsHeaderArtificial || !t->Header.Texts.isEmpty());
    }
  EXPECT_EQ(filled, 2);
}

TEST_F(ElementWalkTest, CheckImagesEndThePage) {
  AddText(*page, "IMAGES FOR YOUR PLATINUM BUSINESS CHECKING ACCOUNT", 400, 100, 900);
  Header(500);
  Line(600, {"01/05/2024", "Coffee Shop", "4.50", "", "95.50"});
  Walk();
  EXPECT_TRUE(run.SkipRestOfPage);
  EXPECT_TRUE(Filled().isEmpty());
}

TEST_F(ElementWalkTest, PeriodBeforeTheHeaderSetsTheYear) {
  AddText(*page, "Statement period from 12/05/2022 to 01/04/2023", 300, 100, 900);
  Header(500);
  Line(600, {"12/15", "Coffee Shop", "4.50", "", "95.50"});
  Walk();
  EXPECT_EQ(TDateHelper::DefaultYear, 2022);
  EXPECT_GT(tables.CurrentTable->fromdate, 0);
  EXPECT_EQ(tables.CurrentTable->Lines.Count(), 1);
}

}  // namespace
