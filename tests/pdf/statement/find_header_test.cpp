#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <utility>

#include "pdf/page/complete_table.h"
#include "pdf/statement/bank_recognition.h"
#include "pdf/statement/header_detection.h"
#include "support/test_context.h"
#include "test_pages.h"

namespace {

// A header line at top 500 (height 40) with one row under it at top 600.
class FindHeaderTest : public testing::Test {
 protected:
  std::unique_ptr<TPage> page{NewPage(1)};
  TCompleteTable table{TestContext()};

  void Titles(std::initializer_list<std::pair<const char*, int>> titles, int top = 500) {
    for (const auto& [text, left] : titles) AddText(*page, QString::fromUtf8(text), top, left);
  }
  void Row() {
    AddText(*page, "01/05", 600, 100, 100);
    AddText(*page, "Coffee", 600, 300, 200);
    AddText(*page, "4.50", 600, 900, 100);
    AddText(*page, "End of page", 3000);
  }
  bool Find(int& ifirst) {
    return THeaderDetection::FindHeader(*page, table, page->Texts[ifirst], ifirst, TBankLayout());
  }
  QStringList Header() const {
    QStringList values;
    for (const TTextElement* e : table.Header.Texts) values.append(e->Value());
    return values;
  }
};

TEST_F(FindHeaderTest, CollectsTheTitlesOfABankAccountHeader) {
  Titles({{"Date", 100},
          {"Description", 300},
          {"Withdrawals", 900},
          {"Deposits", 1200},
          {"Balance", 1500}});
  Row();
  int ifirst = 0;
  EXPECT_TRUE(Find(ifirst));
  EXPECT_EQ(Header(), QStringList({"Date", "DESCRIPTION", "Withdrawals", "Deposits", "Balance"}));
  EXPECT_EQ(ifirst, 5);  // just past the balance title
  EXPECT_EQ(page->Texts.Count(), 9);
}

// A layout whose columns end at the amount title reads a title right of it as a note, unless a
// row holds amounts under both: then the columns go on, and the table says why.
TEST_F(FindHeaderTest, AmountsUnderATitleRightOfTheAmountTitleKeepItsColumn) {
  for (const bool moneyUnder : {true, false}) {
    SCOPED_TRACE(moneyUnder ? "amounts under both titles" : "nothing under the last title");
    page = std::unique_ptr<TPage>(NewPage(1));
    TCompleteTable walked{TestContext()};
    Titles({{"Date", 100}, {"Description", 300}, {"Amount", 900}, {"Balance", 1200}});
    AddText(*page, "01/05", 600, 100, 100);
    AddText(*page, "Coffee", 600, 300, 200);
    AddText(*page, "4.50", 600, 900, 100);
    if (moneyUnder) AddText(*page, "95.50", 600, 1200, 100);
    AddText(*page, "End of page", 3000);
    int ifirst = 0;
    ASSERT_TRUE(THeaderDetection::FindHeader(*page, walked, page->Texts[0], ifirst,
                                             TBankRecognition::LayoutOf(3)));
    QStringList titles;
    for (const TTextElement* e : walked.Header.Texts) titles.append(e->Value());
    EXPECT_EQ(titles.contains(QStringLiteral("Balance")), moneyUnder)
        << titles.join(u',').toStdString();
    EXPECT_EQ(walked.OverruledTraits.size(), moneyUnder ? 1 : 0);
  }
}

TEST_F(FindHeaderTest, DebitsAndCreditsBecomeMoneyOutAndMoneyIn) {
  Titles(
      {{"Date", 100}, {"Description", 300}, {"Debits", 900}, {"Credits", 1200}, {"Balance", 1500}});
  Row();
  int ifirst = 0;
  EXPECT_TRUE(Find(ifirst));
  EXPECT_EQ(Header(), QStringList({"Date", "DESCRIPTION", "MONEY OUT", "MONEY IN", "Balance"}));
}

TEST_F(FindHeaderTest, CreditBesideASignedAmountIsIgnored) {
  // (Side by side in reading order, "Amount" "Credit" would read as one title.)
  Titles({{"Date", 100},
          {"Description", 300},
          {"Amount", 900},
          {"Reference", 1100},
          {"Credit", 1300}});
  Row();
  int ifirst = 0;
  EXPECT_TRUE(Find(ifirst));
  EXPECT_EQ(Header(), QStringList({"Date", "DESCRIPTION", "AMOUNT", "Reference", "NOISE"}));
  EXPECT_EQ(ifirst, 5);
}

TEST_F(FindHeaderTest, MoneyWordOverTheFirstRowIsNoTitle) {
  // A section title under the header, right above its first row. Money titles printed a little
  // lower than the others still count, the last one too, as it reaches the header's line.
  Titles({{"Date", 100}, {"Description", 300}, {"Amount", 1500}});
  AddText(*page, "Payments and Credits", 560, 100, 400);
  Row();
  int ifirst = 0;
  EXPECT_TRUE(Find(ifirst));
  EXPECT_EQ(Header(), QStringList({"Date", "DESCRIPTION", "AMOUNT"}));
  EXPECT_EQ(ifirst, 3);

  page.reset(NewPage(1));
  table.Header.Clear();
  Titles({{"Date", 100}, {"Description", 300}});
  Titles({{"Payments", 900}, {"Charges", 1200}}, 545);
  Row();
  ifirst = 0;
  EXPECT_TRUE(Find(ifirst));
  EXPECT_EQ(Header(), QStringList({"Date", "DESCRIPTION", "Payments", "Charges"}));
}

TEST_F(FindHeaderTest, RepeatedTitlesAreNumbered) {
  Titles({{"Date", 100}, {"Description", 300}, {"Amount", 900}, {"Amount", 1200}});
  Row();
  int ifirst = 0;
  EXPECT_TRUE(Find(ifirst));
  EXPECT_EQ(Header(), QStringList({"Date", "DESCRIPTION", "AMOUNT", "AMOUNT #3"}));
}

TEST_F(FindHeaderTest, IncompleteHeaderIsClearedButNotesItsMoneyColumns) {
  Titles({{"Debit", 900}, {"Credit", 1200}, {"Balance", 1500}});
  Row();
  int ifirst = 0;
  EXPECT_FALSE(Find(ifirst));
  EXPECT_EQ(ifirst, 0);
  EXPECT_TRUE(table.Header.Texts.isEmpty());
  ASSERT_NE(table.DebitColumn, nullptr);
  ASSERT_NE(table.CreditColumn, nullptr);
  EXPECT_EQ(table.DebitColumn->Value(), QStringLiteral("Debit"));
  EXPECT_EQ(table.CreditColumn->Value(), QStringLiteral("Credit"));
}

TEST_F(FindHeaderTest, TitleSplitOnOneLineIsJoined) {
  AddText(*page, "Transaction", 500, 100, 150);
  AddText(*page, "Date", 500, 260, 80);
  Titles({{"Description", 400}, {"Amount", 900}});
  Row();
  int ifirst = 0;
  EXPECT_TRUE(Find(ifirst));
  // A date title that also names a description column is told apart by its position.
  EXPECT_EQ(Header(), QStringList({"DATE #100", "DESCRIPTION", "AMOUNT"}));
  EXPECT_EQ(page->Texts[0]->Right(), 338);
  EXPECT_EQ(ifirst, 3);
}

TEST_F(FindHeaderTest, UnknownWordABlankAfterATitleCompletesIt) {
  // "Debit Amt" and "Credit Amt" as the walk splits them: "Amt" is in no title list.
  Titles({{"Date", 100}, {"Description", 300}});
  AddText(*page, "Debit", 500, 900, 100);
  AddText(*page, "Amt", 500, 1015, 60);
  AddText(*page, "Credit", 500, 1200, 110);
  AddText(*page, "Amt", 500, 1325, 60);
  Titles({{"Balance", 1500}});
  Row();
  int ifirst = 0;
  EXPECT_TRUE(Find(ifirst));
  EXPECT_EQ(Header(), QStringList({"Date", "DESCRIPTION", "MONEY OUT", "MONEY IN", "Balance"}));
  EXPECT_EQ(page->Texts[2]->Right(), 1073);  // the money-out title spans its abbreviation
  EXPECT_EQ(ifirst, 5);
}

TEST_F(FindHeaderTest, UnknownTitleInAColumnOfItsOwnHidesNoKnownTitle) {
  Titles({{"Date", 100},
          {"Description", 300},
          {"Withdrawals", 900},
          {"Notes", 1200},
          {"Balance", 1500}});
  Row();
  int ifirst = 0;
  EXPECT_TRUE(Find(ifirst));
  // The unknown title keeps a column of its own, which no role reads.
  EXPECT_EQ(Header(), QStringList({"Date", "DESCRIPTION", "Withdrawals", "Notes", "Balance"}));
  EXPECT_EQ(ifirst, 5);
}

TEST_F(FindHeaderTest, SentenceOnTheTitlesLineEndsTheTitles) {
  // Words a blank apart are a sentence beside the titles, not columns, though one of them is a
  // title word.
  Titles({{"Date", 100}, {"Description", 300}, {"Amount", 900}});
  AddText(*page, "For", 500, 1200, 60);
  AddText(*page, "quick", 500, 1275, 90);
  AddText(*page, "payments", 500, 1380, 150);
  Row();
  int ifirst = 0;
  EXPECT_TRUE(Find(ifirst));
  EXPECT_EQ(Header(), QStringList({"Date", "DESCRIPTION", "AMOUNT"}));
}

TEST_F(FindHeaderTest, UnknownTitleTakesTheRoleItsCellsShowWhereTheHeaderLacksIt) {
  Titles({{"Date", 100}, {"Description", 300}, {"Sum", 900}, {"Balance", 1200}});
  for (int top : {600, 660, 720}) {
    AddText(*page, "01/05", top, 100, 100);
    AddText(*page, "Coffee", top, 300, 200);
    AddText(*page, "-4.50", top, 900, 100);
    AddText(*page, "95.50", top, 1200, 100);
  }
  AddText(*page, "End of page", 3000);
  int ifirst = 0;
  EXPECT_TRUE(Find(ifirst));
  EXPECT_EQ(Header(), QStringList({"Date", "DESCRIPTION", "AMOUNT", "Balance"}));
}

// A table broken off after its first row, its other rows on the next page without titles: the
// lone row names the unknown column. With a further line on the page one cell is too few, and
// titles without a money column make no header.
TEST(FindHeaderCellsTest, SingleRowAtThePageEndNamesAnUnknownTitle) {
  for (const bool noteBelow : {false, true}) {
    SCOPED_TRACE(noteBelow ? "a note under the row" : "the row alone");
    std::unique_ptr<TPage> page{NewPage(1)};
    TCompleteTable table{TestContext()};
    for (const auto& [text, left] : {std::pair{"Date", 100}, {"Description", 300}, {"Sum", 900},
                                     {"Balance", 1200}})
      AddText(*page, QString::fromUtf8(text), 500, left);
    AddText(*page, "01/05", 600, 100, 100);
    AddText(*page, "Coffee", 600, 300, 200);
    AddText(*page, "-4.50", 600, 900, 100);
    AddText(*page, "95.50", 600, 1200, 100);
    if (noteBelow) AddText(*page, "Thank you for your custom", 660, 100, 500);
    AddText(*page, "End of page", 3000);
    int ifirst = 0;
    const bool found =
        THeaderDetection::FindHeader(*page, table, page->Texts[0], ifirst, TBankLayout());
    EXPECT_EQ(found, !noteBelow);
    if (found) {
      ASSERT_EQ(table.Header.Texts.size(), 4);
      EXPECT_EQ(table.Header.Texts[2]->Value(), QStringLiteral("AMOUNT"));
    }
  }
}

// A title of two words read as two, over a table broken off after its first row: a lone cell
// under the whole of both words joins them, a balance line above it or not. A line under the
// row, or a cell that reaches under the first word's end only, is too little to tell.
TEST(FindHeaderCellsTest, LoneRowUnderBothWordsOfASplitTitleJoinsThem) {
  struct TCase {
    const char* what;
    bool balanceAbove, noteBelow;
    int cellLeft;
    bool joined;
  };
  for (const TCase& c : {TCase{"the row alone", false, false, 300, true},
                         TCase{"a balance line above", true, false, 300, true},
                         TCase{"a note under the row", false, true, 300, false},
                         TCase{"a cell under the first word's end", false, false, 550, false}}) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<TPage> page{NewPage(1)};
    TCompleteTable table{TestContext()};
    AddText(*page, "Date", 500, 100, 100);
    AddText(*page, "Transaction", 500, 400, 200);
    AddText(*page, "Reference", 500, 620, 160);
    AddText(*page, "Amount", 500, 1200, 120);
    if (c.balanceAbove) {
      AddText(*page, "Opening balance", 560, 100, 250);
      AddText(*page, "1,200.00", 560, 1200, 150);
    }
    AddText(*page, "01/05", 620, 100, 100);
    AddText(*page, "CARD PAYMENT CORNER SHOP", 620, c.cellLeft, 860 - c.cellLeft);
    AddText(*page, "4.50", 620, 1200, 100);
    if (c.noteBelow) AddText(*page, "Thank you for your custom", 680, 100, 500);
    AddText(*page, "End of page", 3000);
    int ifirst = 0;
    ASSERT_TRUE(THeaderDetection::FindHeader(*page, table, page->Texts[0], ifirst, TBankLayout()));
    QStringList titles;
    for (const TTextElement* e : table.Header.Texts) titles.append(e->Value());
    EXPECT_EQ(titles.size(), c.joined ? 3 : 4) << titles.join(u',').toStdString();
  }
}

// Titles printed over stacked lines half a line apart: an unknown title at the end of the lower
// line heads a column where a known title right of it stands half a line higher, which comes
// first in page order. With none right of it, it is a note beside the titles.
TEST(FindHeaderCellsTest, UnknownTitleLeftOfAStackedTitleHeadsAColumn) {
  for (const int amountLeft : {1300, 700}) {
    SCOPED_TRACE(amountLeft == 1300 ? "the amount title right of it" : "no title right of it");
    std::unique_ptr<TPage> page{NewPage(1)};
    TCompleteTable table{TestContext()};
    AddText(*page, "Date", 500, 100);
    AddText(*page, "Description", 500, 300);
    AddText(*page, "Amount", 500, amountLeft, 150);
    AddText(*page, "Channel", 520, 1000, 150);
    AddText(*page, "01/05", 600, 100, 100);
    AddText(*page, "Coffee", 600, 300, 200);
    AddText(*page, "K1", 600, 1000, 40);
    AddText(*page, "4.50", 600, amountLeft + 50, 100);
    AddText(*page, "End of page", 3000);
    int ifirst = 0;
    EXPECT_TRUE(
        THeaderDetection::FindHeader(*page, table, page->Texts[0], ifirst, TBankLayout()));
    QStringList titles;
    for (const TTextElement* e : table.Header.Texts) titles.append(e->Value());
    EXPECT_EQ(titles, amountLeft == 1300 ? QStringList({"Date", "DESCRIPTION", "Channel", "AMOUNT"})
                                         : QStringList({"Date", "DESCRIPTION", "AMOUNT"}));
    EXPECT_EQ(ifirst, amountLeft == 1300 ? 4 : 3);  // the rows start after the titles taken
  }
}

TEST_F(FindHeaderTest, TitleEndWrappedOntoTheNextLineIsJoined) {
  Titles({{"Date", 100}, {"Description", 300}, {"Deposits", 900}, {"Withdraw", 1200},
          {"Balance", 1500}});
  AddText(*page, "n", 540, 1200, 20);
  Row();
  int ifirst = 0;
  EXPECT_TRUE(Find(ifirst));
  EXPECT_EQ(Header(), QStringList({"Date", "DESCRIPTION", "Deposits", "Withdrawn", "Balance"}));
  EXPECT_EQ(page->Texts[3]->Bottom(), 579);  // the title reaches over its wrapped end
}

TEST_F(FindHeaderTest, TableTitleOverSeveralTitlesIsNoTitle) {
  AddText(*page, "Transaction overview", 450, 80, 500);
  Titles({{"Date", 100}, {"Description", 300}, {"Debit", 900}, {"Credit", 1200}});
  Row();
  int ifirst = 0;
  EXPECT_TRUE(Find(ifirst));
  EXPECT_EQ(Header(), QStringList({"Date", "DESCRIPTION", "MONEY OUT", "MONEY IN"}));
  EXPECT_EQ(table.Header.Texts[0]->Width, 200);  // the date column keeps its own width
}

TEST_F(FindHeaderTest, TitlesStackedInOneColumnAreJoined) {
  AddText(*page, "Date", 500, 100, 100);
  AddText(*page, "Transaction", 500, 300, 300);
  AddText(*page, "Debit", 500, 900, 100);
  AddText(*page, "Credit", 500, 1200, 100);
  AddText(*page, "Description", 545, 300, 300);
  AddText(*page, "Ref", 545, 1500, 100);  // a title right before a date would be a label
  Row();
  int ifirst = 0;
  EXPECT_TRUE(Find(ifirst));
  EXPECT_EQ(Header(), QStringList({"Date", "DESCRIPTION", "MONEY OUT", "MONEY IN", "Ref"}));
  EXPECT_EQ(table.Header.Texts[1]->Bottom(), 583);  // reaches down over the lower title
}

TEST_F(FindHeaderTest, DateFragmentAboveATitleCompletesIt) {
  AddText(*page, "Posting", 455, 100, 100);
  Titles({{"Date", 100}, {"Description", 300}, {"Amount", 900}});
  Row();
  int ifirst = 1;
  EXPECT_TRUE(Find(ifirst));
  EXPECT_EQ(Header(), QStringList({"Posting Date", "DESCRIPTION", "AMOUNT"}));
  EXPECT_EQ(ifirst, 4);
}

TEST_F(FindHeaderTest, SkippedTableKeepsAnIncompleteHeaderAndGetsADescriptionTitle) {
  table.skip = true;
  Titles({{"Date", 100}, {"Withdrawals", 900}, {"Deposits", 1200}, {"Balance", 1500}});
  Row();
  int ifirst = 0;
  EXPECT_TRUE(Find(ifirst));
  EXPECT_EQ(Header(), QStringList({"Date", "Description", "Withdrawals", "Deposits", "Balance"}));
  EXPECT_EQ(table.Header.Texts[1]->Left, 300);  // right of the first title
}

TEST_F(FindHeaderTest, DueDateMarksAPaymentTable) {
  Titles({{"Date", 100}, {"Description", 300}, {"Amount", 900}, {"Payment Due Date", 1200}});
  Row();
  int ifirst = 0;
  EXPECT_TRUE(Find(ifirst));
  EXPECT_TRUE(table.skip);
}

}  // namespace
