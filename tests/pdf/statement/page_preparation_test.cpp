/*
 * Checks the two passes that prepare a page's text elements before tables are read. PassOne drops
 * barcode marks and dot leaders, and records in the run state a web address that opens the page.
 * PassTwo blanks underscores and bars, splits header titles and dates that share an element,
 * aligns tops that differ by one or two units, and moves an amount printed across a date. Each
 * test starts from page 2 with a run state and a statement year built over a test context. PassTwo
 * tests append two far-below elements because that pass never reaches a page's last two.
 */
#include <gtest/gtest.h>

#include <memory>

#include "pdf/statement/page_preparation.h"
#include "support/test_context.h"
#include "test_pages.h"

namespace {

class PagePreparationTest : public testing::Test {
 protected:
  TStatementRunState run{TestContext()};
  // The assignment resets the run's bank option to 0 before any pass runs and binds the reference
  // to that field, so a test can change it through bank.
  int& bank = (run.BankOption = 0);
  int& type = (run.StatementType = 0);
  TStatementYear year{TestContext()};
  // Page 2, because PassOne leaves page 1 untouched.
  std::unique_ptr<TPage> page{NewPage(2)};

  // Two elements far below: pass 2 never visits the last two of a page.
  void AddTail() {
    AddText(*page, "tail_one", 3000);
    AddText(*page, "tail_two", 3100);
  }
};

TEST_F(PagePreparationTest, PassOneDropsBarcodeMarksAndEvenDotLeaders) {
  // The 21-character mark is dropped, while the 19-character one below is kept.
  AddText(*page, "RBPDA0000111122223333", 50);  // 21 characters
  AddText(*page, "Opening balance", 100);
  AddText(*page, "..........", 100);
  AddText(*page, "RBPDA00001111222233", 150);  // 19 characters
  AddText(*page, "...", 200);
  // An empty element is dropped as well.
  AddText(*page, "", 250);
  AddText(*page, "Coffee", 300);
  TPagePreparation::PassOne(*page, run);
  EXPECT_EQ(Values(*page),
            QStringList({"Opening balance", "RBPDA00001111222233", "...", "Coffee"}));
  // No web address was seen, so the flag stays false.
  EXPECT_FALSE(run.WebPrinted);
}

TEST_F(PagePreparationTest, PassOneLeavesTheFirstPageAlone) {
  page->Number = 1;
  AddText(*page, "..........", 100);
  TPagePreparation::PassOne(*page, run);
  EXPECT_EQ(page->Texts.Count(), 1);
}

TEST_F(PagePreparationTest, PassOneEndsAtAWebAddressOpeningThePage) {
  AddText(*page, "RBPDA0000111122223333", 50);
  // The barcode mark above is dropped, so this address opens the page; PassOne ends here, which
  // keeps the dot leader below.
  AddText(*page, "https://online.example.com/statements", 60);
  AddText(*page, "..........", 100);
  TPagePreparation::PassOne(*page, run);
  EXPECT_TRUE(run.WebPrinted);
  EXPECT_EQ(Values(*page), QStringList({"https://online.example.com/statements", ".........."}));

  // Page 3 has a text above its address, so the address does not open the page. A fresh run state
  // keeps the flag from the first page from carrying over.
  std::unique_ptr<TPage> later{NewPage(3)};
  AddText(*later, "Page 3", 50);
  AddText(*later, "https://online.example.com/statements", 60);
  TReadContext otherContext = TestContext();
  TStatementRunState other{otherContext};
  other.BankOption = 0;
  other.StatementType = 0;
  TPagePreparation::PassOne(*later, other);
  EXPECT_FALSE(other.WebPrinted);
}

TEST_F(PagePreparationTest, PassTwoBlanksUnderscoresAndBarsAndDropsWhatIsLeftEmpty) {
  AddText(*page, "Coffee_Shop", 100);
  // The bars become blanks and the text is trimmed to "Main Street".
  AddText(*page, "| Main Street |", 200);
  // Underscores and a lone bar leave nothing, so both elements are dropped.
  AddText(*page, "_____", 300);
  AddText(*page, "|", 400);
  AddText(*page, "Bakery", 500);
  AddTail();
  TPagePreparation::PassTwo(*page, year);
  EXPECT_EQ(Values(*page),
            QStringList({"Coffee Shop", "Main Street", "Bakery", "tail_one", "tail_two"}));
}

TEST_F(PagePreparationTest, PassTwoSplitsHeaderTitlesButNotSectionTitles) {
  // The arguments after the text are top, left and width. A header's titles are split into one
  // element each; a section title stays whole.
  AddText(*page, "Date Description Withdrawals", 100, 100, 900);
  AddText(*page, "Deposits and Additions", 300, 100, 700);
  AddTail();
  TPagePreparation::PassTwo(*page, year);
  EXPECT_EQ(Values(*page), QStringList({"Date", "Description", "Withdrawals",
                                        "Deposits and Additions", "tail_one", "tail_two"}));
  EXPECT_TRUE(year.YearFromNextDate());  // "Date" was a date title
}

TEST_F(PagePreparationTest, PassTwoAlignsTopsOneOrTwoUnitsOff) {
  const struct {
    // The three input tops, then the three expected tops.
    int e, g, h;
    int te, tg, th;
  } cases[] = {
      {100, 102, 100, 100, 100, 100},  // middle one off
      {98, 100, 100, 100, 100, 100},   // first one off
      {100, 100, 101, 100, 100, 100},  // last one off
      {100, 100, 103, 100, 100, 103},  // three units: another line
      {100, 101, 102, 100, 101, 102},  // no two agree
  };
  for (const auto& c : cases) {
    // A new page for each case, because PassTwo changes the one it works on.
    page = std::unique_ptr<TPage>(NewPage(2));
    AddText(*page, "alpha", c.e, 100);
    AddText(*page, "beta", c.g, 400);
    AddText(*page, "gamma", c.h, 700);
    AddTail();
    TPagePreparation::PassTwo(*page, year);
    EXPECT_EQ(page->Texts[0]->Top, c.te) << c.e << " " << c.g << " " << c.h;
    EXPECT_EQ(page->Texts[1]->Top, c.tg) << c.e << " " << c.g << " " << c.h;
    EXPECT_EQ(page->Texts[2]->Top, c.th) << c.e << " " << c.g << " " << c.h;
  }
}

TEST_F(PagePreparationTest, PassTwoSplitsTwoDatesInOneElement) {
  // Left 100, width 400: each date gets width 200, and the second starts at 100 + 200 = 300 on the
  // same top.
  AddText(*page, "05 JAN 06 JAN", 100, 100, 400);
  AddTail();
  TPagePreparation::PassTwo(*page, year);
  EXPECT_EQ(Values(*page), QStringList({"05 JAN", "06 JAN", "tail_one", "tail_two"}));
  EXPECT_TRUE(page->Texts[0]->isDate());
  EXPECT_TRUE(page->Texts[1]->isDate());
  EXPECT_EQ(page->Texts[0]->Width, 200);
  EXPECT_EQ(page->Texts[1]->Left, 300);
  EXPECT_EQ(page->Texts[1]->Width, 200);
  EXPECT_EQ(page->Texts[1]->Top, 100);
}

TEST_F(PagePreparationTest, PassTwoSplitsATextThatStartsWithADate) {
  // The leading date is split off, then the rest is split into words.
  AddText(*page, "01/15/2024 Coffee Shop", 100, 100, 660);
  AddTail();
  TPagePreparation::PassTwo(*page, year);
  EXPECT_EQ(Values(*page), QStringList({"01/15/2024", "Coffee", "Shop", "tail_one", "tail_two"}));
}

TEST_F(PagePreparationTest, PassTwoMovesAnAmountPrintedAcrossADateRightOfIt) {
  AddText(*page, "1,234.56", 100, 100, 400);    // right edge 499
  AddText(*page, "01/15/2024", 100, 200, 200);  // right edge 399
  AddText(*page, "Coffee", 100, 600);
  AddTail();
  TPagePreparation::PassTwo(*page, year);
  // Left 100 and width 400 end at 499, past the date's right edge at 399, so the amount moves to
  // start at 401 and keeps its width.
  EXPECT_EQ(page->Texts[0]->Left, 401);
  EXPECT_EQ(page->Texts[0]->Width, 400);

  // An amount that does not reach over the date stays.
  page = std::unique_ptr<TPage>(NewPage(2));
  // Left 100 and width 250 end at 349, short of the date's right edge at 399, so the amount stays
  // where it is.
  AddText(*page, "1,234.56", 100, 100, 250);
  AddText(*page, "01/15/2024", 100, 200, 200);
  AddText(*page, "Coffee", 100, 600);
  AddTail();
  TPagePreparation::PassTwo(*page, year);
  EXPECT_EQ(page->Texts[0]->Left, 100);
}

}  // namespace
