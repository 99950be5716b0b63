#include <gtest/gtest.h>

#include <QStringList>

#include "model/log_line.h"
#include "pdf/page/pdf_extractor.h"
#include "support/fixed_locale.h"
#include "support/test_context.h"

namespace {

class PostParseTest : public FixedLocaleTest {
 protected:
  TPage& NewPage() {
    TPage* page = pages.Add(new TPage);
    page->Number = pages.Count();
    return *page;
  }
  static void Piece(TPage& page, const QString& text, int top, int left, int height, int width) {
    page.Chars.Add(new TTextElement(text, top, left, height, width, TestContext()));
  }
  QStringList Words(const TPage& page) const {
    QStringList words;
    for (const TTextElement* t : page.Texts) words << t->Value();
    return words;
  }
  void Run() { extractor.PostParse(pages); }

  TPDFExtractor extractor;
  TPageList pages;
};

struct GapCase {
  int gap;
  QStringList words;
};

TEST_F(PostParseTest, JoinsTextPiecesByGap) {
  // Pieces 26 high: line height 25 gives g = nearest(5.0) = 5, and so does the running mean.
  const GapCase cases[] = {
      {0, {"TotalDue"}},      {9, {"TotalDue"}},       // below 2g: directly
      {10, {"Total Due"}},    {19, {"Total Due"}},     // below 4g: one blank
      {20, {"Total", "Due"}}, {-1, {"Total", "Due"}},  // too far, or overlapping
  };
  for (const GapCase& c : cases) {
    pages.Clear();
    TPage& page = NewPage();
    Piece(page, "Total", 100, 100, 26, 50);  // right edge 149
    Piece(page, "Due", 100, 149 + c.gap, 26, 30);
    Run();
    EXPECT_EQ(Words(page), c.words) << "gap " << c.gap;
    if (c.words.size() == 1) {
      EXPECT_EQ(page.Texts[0]->Left, 100);
      EXPECT_EQ(page.Texts[0]->Right(), 149 + c.gap + 29);
    }
  }
}

TEST_F(PostParseTest, GapToleranceHasAFloorOfThree) {
  // Height 10: g = max(nearest(1.8), 3) = 3: a gap of 5 joins directly, 11 with a blank, 12 not.
  TPage& page = NewPage();
  Piece(page, "Total", 100, 100, 10, 50);
  Piece(page, "Due", 100, 154, 10, 30);  // right edge 183
  Piece(page, "Now", 100, 194, 10, 30);  // right edge 223
  Piece(page, "Later", 100, 235, 10, 30);
  Run();
  EXPECT_EQ(Words(page), QStringList({"TotalDue Now", "Later"}));
}

TEST_F(PostParseTest, NumbersAndDatesAreNeverJoined) {
  TPage& page = NewPage();
  Piece(page, "Coffee", 100, 100, 26, 60);
  Piece(page, "12.50", 100, 160, 26, 50);  // gap 0 after text
  Piece(page, "7.25", 100, 211, 26, 40);   // gap 1 after a number
  Piece(page, "03/15/2025", 100, 252, 26, 80);
  Piece(page, "Shop", 100, 333, 26, 40);
  Run();
  EXPECT_EQ(Words(page), QStringList({"Coffee", "12.50", "7.25", "03/15/2025", "Shop"}));
  EXPECT_EQ(page.Texts[1]->ElementType(), tenumber);
  EXPECT_EQ(page.Texts[3]->ElementType(), tedate);
}

TEST_F(PostParseTest, GroupsLinesInReadingOrder) {
  TPage& page = NewPage();
  Piece(page, "Balance", 200, 500, 10, 50);
  Piece(page, "second", 200, 100, 10, 50);
  Piece(page, "Amount", 102, 500, 10, 50);  // a little lower, still within the line's middle
  Piece(page, "first", 100, 100, 10, 40);
  Run();
  EXPECT_EQ(Words(page), QStringList({"first", "Amount", "second", "Balance"}));
  ASSERT_EQ(page.Lines.Count(), 2);
  EXPECT_EQ(page.Lines[0]->LineNumber, 1);
  EXPECT_EQ(page.Lines[0]->Texts.size(), 2);
  EXPECT_EQ(page.Texts[1]->LineNumber, 1);
  EXPECT_EQ(page.Texts[3]->LineNumber, 2);
  for (const TTextElement* c : page.Chars) EXPECT_GT(c->LineNumber, 0);
}

TEST_F(PostParseTest, SplitsLinesByHeight) {
  {
    // Twice as tall and lower-topped: a new line although the line's middle reaches it.
    TPage& page = NewPage();
    Piece(page, "small", 100, 100, 10, 50);
    Piece(page, "TALL", 102, 300, 20, 50);
    Run();
    EXPECT_EQ(page.Lines.Count(), 2);
  }
  {
    // The same piece with the same top joins.
    pages.Clear();
    TPage& page = NewPage();
    Piece(page, "small", 100, 100, 10, 50);
    Piece(page, "TALL", 100, 300, 20, 50);
    Run();
    EXPECT_EQ(page.Lines.Count(), 1);
  }
  {
    // A much smaller piece under a tall line starts a new line too.
    pages.Clear();
    TPage& page = NewPage();
    Piece(page, "TALL", 100, 100, 31, 50);
    Piece(page, "small", 110, 300, 10, 50);
    Run();
    EXPECT_EQ(page.Lines.Count(), 2);
  }
}

TEST_F(PostParseTest, CollapsesTextDrawnTwice) {
  TPage& page = NewPage();
  Piece(page, "Statement", 50, 100, 10, 80);
  Piece(page, "Account", 80, 100, 10, 70);
  Piece(page, "Bold", 100, 100, 10, 40);
  Piece(page, "Bold", 100, 100, 10, 40);
  Piece(page, "1,234.56", 120, 100, 10, 60);
  Piece(page, "1,234.56", 120, 100, 10, 60);
  Run();
  EXPECT_EQ(Words(page), QStringList({"Statement", "Account", "Bold", "1,234.56"}));

  // As the first two elements of a page both stay.
  pages.Clear();
  TPage& first = NewPage();
  Piece(first, "Bold", 100, 100, 10, 40);
  Piece(first, "Bold", 100, 100, 10, 40);
  Run();
  EXPECT_EQ(Words(first), QStringList({"Bold", "Bold"}));
}

TEST_F(PostParseTest, NormalisesSpacesAndDashes) {
  TPage& page = NewPage();
  Piece(page, QString::fromUtf8("Jan\u00A015 \u2013 Feb 14 \u2014 x"), 100, 100, 10, 300);
  Run();
  EXPECT_EQ(Words(page), QStringList({"Jan 15 - Feb 14 - x"}));
  EXPECT_EQ(page.Chars[0]->Value(), QStringLiteral("Jan 15 - Feb 14 - x"));
}

TEST_F(PostParseTest, ProcessLogsItsSteps) {
  QStringList log;
  SetLogSink(&log);
  TPage& page = NewPage();
  page.Number = 7;
  extractor.Process(QStringLiteral("/nonexistent.pdf"), pages, TestContext());
  SetLogSink(nullptr);
  ASSERT_EQ(log.size(), 4);
  EXPECT_TRUE(log[0].endsWith(":parse"));
  EXPECT_TRUE(log[1].endsWith(":no PDFExtractor descendent defined"));
  EXPECT_TRUE(log[2].endsWith(":post parse"));
  EXPECT_TRUE(log[3].endsWith(":final page:7"));
}

}  // namespace

namespace {

// Letters of a watermark printed over the page are far taller than the text they fall on; a
// letter of the text's own size, and a tall word, are kept.
TEST_F(PostParseTest, LeavesOutWatermarkLetters) {
  TPage& page = NewPage();
  Piece(page, "Card Payment Village", 100, 100, 34, 300);
  Piece(page, "S", 92, 320, 60, 40);
  Piece(page, "Bakery", 100, 430, 34, 90);
  Piece(page, "8.40", 100, 900, 34, 60);
  Piece(page, "A", 160, 320, 60, 40);
  Piece(page, "D", 160, 100, 34, 20);
  Piece(page, "TOTAL", 150, 600, 60, 200);
  Run();
  EXPECT_EQ(Words(page), QStringList({"Card Payment Village", "Bakery", "8.40", "TOTAL", "D"}));
}

}  // namespace

namespace {

// Text spaced out with blanks in the text layer is joined back into its words.
TEST_F(PostParseTest, JoinsTextSpacedOutWithBlanks) {
  const struct {
    const char* text;
    const char* word;
  } cases[] = {
      {"S T A R  C O F F E E", "STAR COFFEE"},
      {"2 , 4 5 6 . 7 8 Dr", "2,456.78 Dr"},
      {"Paid to  C I T Y  B O O K S", "Paid to CITY BOOKS"},
      // Without two blanks between words, letters stay apart; two single letters are no stretch.
      {"S T A R C O F F E E", "S T A R C O F F E E"},
      {"J K Rowling", "J K Rowling"},
      {"Card Payment", "Card Payment"},
  };
  for (const auto& c : cases) {
    pages.Clear();
    TPage& page = NewPage();
    Piece(page, c.text, 100, 100, 34, 400);
    Run();
    EXPECT_EQ(Words(page), QStringList({c.word})) << c.text;
  }
}

}  // namespace
