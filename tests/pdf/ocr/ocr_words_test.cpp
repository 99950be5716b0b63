#include <gtest/gtest.h>

#include <cstring>

#include "pdf/ocr/ocr_mending.h"
#include "pdf/ocr/ocr_page_reader.h"
#include "support/fixed_locale.h"
#include "support/test_context.h"

namespace {

class OcrMendingTest : public FixedLocaleTest {};

TEST_F(OcrMendingTest, MendsOnlyWhatThenReadsAsADateOrAnAmount) {
  const struct {
    const char* read;
    const char* mended;
  } cases[] = {
      {"O1/O5", "01/05"},            // O for 0 in a date
      {"l2.5O", "12.50"},            // l for 1, O for 0 in an amount
      {"1,2B4.S0", "1,284.50"},      // B for 8, S for 5
      {"I9.99", "19.99"},            // I for 1
      {"01105", "01/05"},            // the slash read as 1
      {"03717/2025", "03/17/2025"},  // the first slash read as 7
      {"12.50", "12.50"},            // reads as an amount already
      {"01/05", "01/05"},
      {"BOSS", "BOSS"},  // no digit at all: a word
      {"Sl", "Sl"},
      {"S1", "S1"},  // mended it would be 51, neither date nor amount
      {"Room 5B", "Room 5B"},
      {"B2B", "B2B"},
      {"l2345", "l2345"},  // no separator where a date or decimals would have one
      {"99105", "99105"},  // 99/05 is no date
  };
  for (const auto& c : cases)
    EXPECT_EQ(MendOcrNumber(QString::fromUtf8(c.read), TestContext()), QString::fromUtf8(c.mended))
        << c.read;
}

class OcrWordsTest : public FixedLocaleTest {};

TEST_F(OcrWordsTest, WordsBecomePiecesInPageUnitsWithTheirLinesHeight) {
  // At 150 dpi a pixel is two page units (about 300 units per inch).
  TOcrWord ten{QStringLiteral("10.00"), QRect(100, 200, 50, 10), 195, 215, 95};
  TOcrWord low{QStringLiteral("Coffee"), QRect(10, 198, 60, 14), 195, 215, 40};
  TPage page;
  page.Chars.Add(new TTextElement(QStringLiteral("from the text layer"), TestContext()));
  TOcrPageReader::PutWords({ten, low}, 150, page, TestContext());
  ASSERT_EQ(page.Chars.Count(), 2);
  const TTextElement& a = *page.Chars[0];
  EXPECT_EQ(a.Value(), u"10.00");
  EXPECT_EQ(a.Left, 200);
  EXPECT_EQ(a.Width, 100);
  // The line's extent, not the word's: words without ascenders keep the line's height.
  EXPECT_EQ(a.Top, 390);
  EXPECT_EQ(a.Height, 40);
  EXPECT_EQ(page.Chars[1]->Top, a.Top);
  EXPECT_EQ(page.Chars[1]->Height, a.Height);
  EXPECT_FALSE(a.Doubtful);
  EXPECT_TRUE(page.Chars[1]->Doubtful) << "below the confidence threshold";
}

TEST_F(OcrWordsTest, OnlyWordsInAColumnOfDatesOrAmountsAreMended) {
  // Rows of a date column (left 20), descriptions (left 100) and amounts (left 400).
  const auto word = [](const char* text, int left, int top) {
    return TOcrWord{QString::fromUtf8(text), QRect(left, top, 60, 20), top - 2, top + 22, 95};
  };
  const QList<TOcrWord> words{
      word("03/04", 20, 100), word("Coffee", 100, 100), word("4.50", 400, 100),
      word("03105", 20, 140), word("O1/O5", 100, 140), word("l2.5O", 400, 140),
      word("O3/O7", 20, 180), word("S.50", 100, 180),  word("9.00", 400, 180),
      word("03/08", 20, 220), word("Total", 100, 220), word("13.50", 400, 220),
  };
  TPage page;
  TOcrPageReader::PutWords(words, 150, page, TestContext());
  QStringList read;
  for (const TTextElement* e : page.Chars) read.append(e->Value());
  EXPECT_EQ(read, QStringList({"03/04", "Coffee", "4.50", "03/05", "O1/O5", "12.50", "03/07",
                               "S.50", "9.00", "03/08", "Total", "13.50"}));
  // The description's words would read as numbers mended, yet no column of numbers holds them.
  for (const char* left : {"O1/O5", "S.50"}) EXPECT_NE(MendOcrNumber(left, TestContext()), left);
  for (const TTextElement* e : page.Chars)
    EXPECT_EQ(e->Doubtful, e->Value() == u"03/05" || e->Value() == u"12.50" ||
                               e->Value() == u"03/07")
        << e->Value().toStdString() << ": a mended word is doubtful, and only it";
}

TEST_F(OcrWordsTest, DoubtReachesTheWordsAndTheRowsBuiltFromThem) {
  TPageList pages;
  TPage* page = pages.Add(new TPage);
  page->Number = 1;
  const auto add = [page](const char* text, int left, bool doubtful) {
    TTextElement* e = page->Chars.Add(
        new TTextElement(text, 100, left, 40, 30 * int(strlen(text)), TestContext()));
    e->Doubtful = doubtful;
  };
  add("Grocery", 100, false);
  add("Outlet", 335, true);  // a blank's width after "Grocery": one word with it
  add("82.16", 1500, false);
  TPDFExtractor().PostParse(pages);
  ASSERT_EQ(page->Texts.Count(), 2);
  EXPECT_EQ(page->Texts[0]->Value(), u"Grocery Outlet");
  EXPECT_TRUE(page->Texts[0]->Doubtful);
  EXPECT_FALSE(page->Texts[1]->Doubtful);

  TTableRow amountOnly;
  amountOnly.AddText(page->Texts[1]);
  TRowOrigin origin = amountOnly.OriginOn(1);
  EXPECT_FALSE(origin.Doubtful);
  TTableRow row;
  row.AddText(page->Texts[0]);
  row.AddText(page->Texts[1]);
  EXPECT_TRUE(row.OriginOn(1).Doubtful);
  // A description carried on from the next line brings its doubt along.
  origin.Extend(row.OriginOn(1));
  EXPECT_TRUE(origin.Doubtful);
}

TEST_F(OcrWordsTest, WordsAtABlanksDistanceMakeOnePhraseNumbersAmongThem) {
  // Words of a 30-unit line, 10 units apart (a blank), as text recognition reads them; the
  // amount stands far to the right.
  TPageList pages;
  TPage* page = pages.Add(new TPage);
  page->Number = 1;
  int left = 100;
  for (const char* text : {"January", "1,", "2025", "through", "December", "31,", "2025"}) {
    const int width = 20 * int(strlen(text));
    page->Chars.Add(new TTextElement(text, 100, left, 30, width, TestContext()))->WholeWord = true;
    left += width + 10;
  }
  page->Chars.Add(new TTextElement("1,234.50", 100, 1500, 30, 160, TestContext()))->WholeWord =
      true;
  TPDFExtractor().PostParse(pages);
  QStringList read;
  for (const TTextElement* e : page->Texts) read.append(e->Value());
  EXPECT_EQ(read, QStringList({"January 1, 2025 through December 31, 2025", "1,234.50"}));
}

TPage* PageWith(TPageList& pages, const QStringList& texts) {
  auto* page = pages.Add(new TPage);
  page->Number = pages.Count();
  for (const QString& t : texts) page->Chars.Add(new TTextElement(t, TestContext()));
  return page;
}

TEST_F(OcrWordsTest, TextLayerReadsOnlyWithDatesOrAmountsAndMappedCharacters) {
  const QString filler = QStringLiteral("Statement of account for the period shown below");
  const struct {
    const char* what;
    QStringList texts;
    bool reads;
  } cases[] = {
      {"a date and an amount", {filler, QStringLiteral("01/05 Coffee 4.50")}, true},
      {"an amount alone", {filler, QStringLiteral("1,250.00")}, true},
      {"text without a date or an amount", {filler, QStringLiteral("`a]d_ _`^_d")}, false},
      {"a few words only", {QStringLiteral("Page intentionally blank")}, true},
      {"no text at all", {}, false},
      {"characters without a map",
       {filler, QStringLiteral("01/05 4.50"), QString(60, QChar(0xFFFD))},
       false},
  };
  for (const auto& c : cases) {
    TPageList pages;
    PageWith(pages, c.texts);
    PageWith(pages, {});  // an empty page changes nothing
    EXPECT_EQ(TOcrPageReader::TextLayerReads(pages, TestContext()), c.reads) << c.what;
  }
}

}  // namespace
