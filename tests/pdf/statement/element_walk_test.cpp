#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/date_helper.h"
#include "pdf/statement/bank_recognition.h"
#include "pdf/statement/element_walk.h"
#include "support/test_context.h"
#include "test_pages.h"

namespace {

// Columns of a bank-account statement: date, description, withdrawals, deposits, balance.
constexpr int kColumns[] = {100, 300, 1000, 1300, 1600};

class ElementWalkTest : public testing::Test {
 protected:
  void SetUp() override {
    TestContext().SetPreferredDateFormat(QStringLiteral("m/d/y"));
    TestContext().CurrentYear = 2024;
    TestContext().DefaultYear = 2024;
  }
  void TearDown() override { TestContext() = TReadContext::FromLocale(); }

  TStatementRunState run{TestContext()};
  int& bank = (run.BankOption = 0);
  int& type = (run.StatementType = 0);
  TTableSegmentation tables{run};
  TStatementYear year{TestContext()};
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

// Layouts that read rows without their titles (none at all, or only over check lists) still
// read a title line whose titles stand over the columns of the rows below, and say so; titles
// over a sentence show no header.
TEST_F(ElementWalkTest, TitlesOverTheColumnsOverruleALayoutWithoutHeaders) {
  for (const int option : {32, 6}) {
    for (const bool overColumns : {true, false}) {
      SCOPED_TRACE("bank " + std::to_string(option) + (overColumns ? " titles over columns" : ""));
      TReadContext caseContext = TestContext();
      TStatementRunState caseRun{caseContext};
      caseRun.BankOption = option;
      caseRun.StatementType = 0;
      caseRun.Layout = TBankRecognition::LayoutOf(option);
      caseRun.HeadersOnlyInCheckTables = caseRun.Layout.headersOnlyForChecks;
      TTableSegmentation caseTables{caseRun};
      TStatementYear caseYear{TestContext()};
      TElementWalk caseWalk{caseTables, caseRun, caseYear};
      page = std::unique_ptr<TPage>(NewPage(1));
      Header(500);
      if (!overColumns)
        AddText(*page, "Rows are listed in the order they were posted to the account", 550, 100,
                1700);
      Line(600, {"01/05/2024", "Coffee Shop", "4.50", "", "95.50"});
      Line(650, {"01/06/2024", "Payroll", "", "1,000.00", "1,095.50"});
      Line(700, {"01/07/2024", "Grocery", "20.00", "", "1,075.50"});
      caseTables.PageStart(*page);
      caseWalk.Walk(*page);
      // Rows read without titles make a table each.
      QList<int> tables;
      for (const TCompleteTable* t : caseTables.CompleteTables)
        if (!t->Lines.IsEmpty()) tables.append(t->Lines.Count());
      EXPECT_EQ(tables, overColumns ? QList<int>({3}) : QList<int>({1, 1, 1}));
      EXPECT_EQ(caseRun.OverruledTraits.size(), overColumns ? 1 : 0);
    }
  }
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

TEST_F(ElementWalkTest, SectionTitleGivesTheKindOfItsTable) {
  const struct {
    const char* title;
    int bank;
    int type;
    const char* holder;  // the title of the table that gets the row
    int lines;           // the lines of that table
    bool debits, credits, checks, skip;
  } cases[] = {
      {"Deposits", 0, 0, "Deposits", 1, false, true, false, false},
      {"Withdrawals", 0, 0, "Withdrawals", 1, true, false, false, false},
      {"Checks", 0, 0, "Checks", 1, true, false, true, false},
      {"Payments", 0, 1, "Payments", 1, true, false, false, false},
      {"Payments", 0, 2, "Payments", 1, false, true, false, false},
      {"Daily Balance Summary", 0, 0, "Daily Balance Summary", 1, true, true, false, true},
      {"TOTAL DEPOSIT", 0, 0, "TOTAL DEPOSIT", 1, false, false, false, false},
      // Layouts whose totals title is no table end.
      {"TOTAL DEPOSIT", 6, 0, "", 1, false, false, false, false},
      {"TOTAL DEPOSIT", 10, 0, "", 1, false, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.title) + " bank " + std::to_string(c.bank) + " type " +
                 std::to_string(c.type));
    TReadContext caseRunContext = TestContext();
    TStatementRunState caseRun{caseRunContext};
    caseRun.BankOption = c.bank;
    caseRun.StatementType = c.type;
    caseRun.Layout = TBankRecognition::LayoutOf(c.bank);
    TTableSegmentation caseTables{caseRun};
    TStatementYear caseYear{TestContext()};
    TElementWalk caseWalk{caseTables, caseRun, caseYear};
    page = std::unique_ptr<TPage>(NewPage(1));
    AddText(*page, QString::fromUtf8(c.title), 400, 100, 400);
    Line(500, {"Date", "Description", "Amount"});
    Line(600, {"01/06/2024", "Payroll", "1,000.00"});
    AddText(*page, "End of page", 3000);
    caseTables.PageStart(*page);
    caseWalk.Walk(*page);
    const TCompleteTable* holder = nullptr;
    for (const TCompleteTable* t : caseTables.CompleteTables)
      if (!t->Lines.IsEmpty()) holder = t;
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->Lines.Count(), c.lines);
    EXPECT_EQ(holder->HeaderText, QString::fromUtf8(c.holder));
    EXPECT_EQ(holder->debits, c.debits);
    EXPECT_EQ(holder->credits, c.credits);
    EXPECT_EQ(holder->checks, c.checks);
    EXPECT_EQ(holder->skip, c.skip);
  }
}

TEST_F(ElementWalkTest, SectionsAfterAFilledLedgerAreSkipped) {
  // The ledger with its balance column holds every transaction; the sections repeat them.
  Header(500);
  Line(600, {"01/05/2024", "Coffee Shop", "4.50", "", "95.50"});
  Line(650, {"01/06/2024", "Check 101", "20.00", "", "75.50"});
  AddText(*page, "Withdrawals", 800, 100, 200);
  Line(900, {"Date", "Description", "Amount"});
  Line(1000, {"01/05/2024", "Coffee Shop", "4.50"});
  AddText(*page, "Checks", 1200, 100, 200);
  Line(1300, {"Date", "Description", "Amount"});
  Line(1400, {"01/06/2024", "Check 101", "20.00"});
  AddText(*page, "Member FDIC", 3000);
  Walk();
  QStringList skipped, taken;
  for (const TCompleteTable* t : tables.CompleteTables)
    for (const TLine* l : t->Lines)
      if (l->Top < 3000) (t->skip ? skipped : taken).append(QString::number(l->Top));
  EXPECT_EQ(taken, QStringList({"600", "650"}));
  EXPECT_EQ(skipped, QStringList({"1000", "1400"}));
}

TEST_F(ElementWalkTest, LaterPageWithADateContinuesTheTableUnderItsHeader) {
  std::vector<std::unique_ptr<TPage>> pages;  // a run keeps every page to its end
  Header(500);
  Line(600, {"01/05/2024", "Coffee Shop", "4.50", "", "95.50"});
  AddText(*page, "Member FDIC", 3000);
  Walk();
  const TCompleteTable* first = tables.CurrentTable;

  // The next page starts with a row: it belongs to the same ledger.
  pages.push_back(std::exchange(page, std::unique_ptr<TPage>(NewPage(2))));
  Line(200, {"01/07/2024", "Grocery", "20.00", "", "75.50"});
  AddText(*page, "Member FDIC", 3000);
  Walk();
  const TCompleteTable* holder = nullptr;
  for (const TCompleteTable* t : tables.CompleteTables)
    for (const TLine* l : t->Lines)
      if (l->Texts[1]->Value() == u"Grocery") holder = t;
  ASSERT_NE(holder, nullptr);
  EXPECT_NE(holder, first);
  EXPECT_EQ(holder->Header.Texts, first->Header.Texts);

  // A page without any date is no continuation: its table starts without a header.
  pages.push_back(std::exchange(page, std::unique_ptr<TPage>(NewPage(3))));
  AddText(*page, "Important information about your account", 200, 100, 900);
  AddText(*page, "Member FDIC", 3000);
  Walk();
  EXPECT_TRUE(tables.CurrentTable->Header.Texts.isEmpty());
  EXPECT_TRUE(tables.CurrentTable->Lines.IsEmpty());
}

// Two cards' tables under the same titles, the second's repeated inside the first table; the
// second title reads as a title only beside the first ("Ref. Number"). stacked: a title printed
// over the others ("Reward" over "Points", two on their line as no section title stands) comes
// first in page order.
void TwoCardTables(TPage& page, bool stacked) {
  for (const int top : {500, 800}) {
    if (stacked) {
      AddText(page, "Reward", top - 20, 900, 120);
      AddText(page, "Foreign", top - 20, 1100, 120);
    }
    AddText(page, "Date", top, 100, 100);
    AddText(page, "Ref. Number", top, 300, 200);
    AddText(page, "Description", top, 600, 200);
    AddText(page, "Amount", top, 1300, 150);
    if (stacked) {
      AddText(page, "Points", top + 20, 900, 120);
      AddText(page, "amount", top + 20, 1100, 120);
    }
    for (const int row : {top + 100, top + 150}) {
      AddText(page, "01/05/2024", row, 100, 180);
      AddText(page, "7400", row, 300, 100);
      AddText(page, "Coffee Shop", row, 600, 200);
      AddText(page, "4.50", row, 1300, 100);
    }
  }
}

TEST_F(ElementWalkTest, TitlesRepeatedForTheNextCardOpenATable) {
  TwoCardTables(*page, false);
  Walk();
  EXPECT_EQ(Filled(), (QList<std::pair<QString, int>>{{QString(), 2}, {QString(), 2}}));
}

TEST_F(ElementWalkTest, TitlesRepeatedUnderAnUpperTitleOpenATable) {
  TwoCardTables(*page, true);
  Walk();
  EXPECT_EQ(Filled(), (QList<std::pair<QString, int>>{{QString(), 2}, {QString(), 2}}));
}

// A pending section's title right over its header: the header opens with a title wrapped at its
// last letter ("Descriptio" over "n"), whole again it starts the header under the title, and the
// section's row stays out with it.
TEST_F(ElementWalkTest, WrappedFirstTitleKeepsTheHeaderUnderItsSectionTitle) {
  AddText(*page, "Pending from 1 March 2025 to 31 March 2025", 400, 100, 700, 46);
  AddText(*page, "Descriptio", 500, 400, 170, 34);
  AddText(*page, "Money out", 500, 1000, 170, 34);
  AddText(*page, "Money in", 500, 1300, 150, 34);
  AddText(*page, "n", 537, 400, 20, 34);
  AddText(*page, "03/31/2025", 640, 100, 180, 34);
  AddText(*page, "City Transit", 640, 400, 190, 34);
  AddText(*page, "5.65", 640, 1050, 70, 34);
  Walk();
  const TCompleteTable* holder = nullptr;
  for (const TCompleteTable* t : tables.CompleteTables)
    for (const TTableRow* l : t->Lines)
      if (l->Top == 640) holder = t;
  ASSERT_NE(holder, nullptr);
  EXPECT_TRUE(holder->skip);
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

TEST_F(ElementWalkTest, TotalsTitlePrintedAsTwoWordsAfterARowClosesTheTable) {
  // "DEPOSIT" alone reads as a credit title; with "TOTAL" before it, it is a total's title.
  Header(500);
  Line(600, {"01/05/2024", "Coffee Shop", "4.50", "", "95.50"});
  AddText(*page, "TOTAL", 660, 300, 110);
  AddText(*page, "DEPOSIT", 660, 430, 150);
  Line(720, {"01/06/2024", "Payroll", "", "1,000.00", "1,095.50"});
  Walk();
  ASSERT_GE(tables.CompleteTables.Count(), 2);
  EXPECT_EQ(tables.CompleteTables[0]->Lines.Count(), 1);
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

// A line read without a header, alone under titles over each of its cells, is a box's figures
// whatever text it holds; a dated line right under it makes the two a table's rows, and a cell
// under no title (a name beside a section title and an amount title) a row.
TEST_F(ElementWalkTest, LoneLineUnderTitlesOverItsCellsIsABox) {
  struct TCase {
    const char* what;
    bool secondRow, untitledCell, box;
  };
  for (const TCase& c : {TCase{"alone", false, false, true},
                         TCase{"a dated line right under it", true, false, false},
                         TCase{"a cell under no title", false, true, false}}) {
    SCOPED_TRACE(c.what);
    // A run of its own for each case: its tables refer to its page.
    TStatementRunState caseRun{TestContext()};
    caseRun.BankOption = 0;
    caseRun.StatementType = 0;
    TTableSegmentation caseTables{caseRun};
    TStatementYear caseYear{TestContext()};
    TElementWalk caseWalk{caseTables, caseRun, caseYear};
    std::unique_ptr<TPage> casePage{NewPage(1)};
    AddText(*casePage, "Statement Date", 500, 100, 200);
    AddText(*casePage, "Channel", 500, 400, 150);
    AddText(*casePage, "Total Due", 500, 1300, 200);
    AddText(*casePage, "01/12/2024", 550, 100, 180);
    AddText(*casePage, "K1", 550, 400, 40);
    if (c.untitledCell) AddText(*casePage, "Coffee Shop", 550, 700, 200);
    AddText(*casePage, "1,890.00", 550, 1350, 150);
    if (c.secondRow) {
      AddText(*casePage, "01/13/2024", 600, 100, 180);
      AddText(*casePage, "K2", 600, 400, 40);
      AddText(*casePage, "20.00", 600, 1350, 150);
    }
    caseTables.PageStart(*casePage);
    caseWalk.Walk(*casePage);
    const TTableRow* line = nullptr;
    for (const TCompleteTable* t : caseTables.CompleteTables)
      for (const TTableRow* l : t->Lines)
        if (l->Top == 550) line = l;
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->UnderOwnTitles, c.box);
  }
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
  EXPECT_EQ(TestContext().DefaultYear, 2022);
  EXPECT_GT(tables.CurrentTable->fromdate, 0);
  EXPECT_EQ(tables.CurrentTable->Lines.Count(), 1);
}

}  // namespace
