/*
 * Runs both PDF text extractors, one on Poppler and one on MuPDF, over PDFs generated on the fly
 * and checks the pages they fill: word grouping, line numbers, sizes and positions in page units,
 * password prompts and lock errors, and damaged or extreme input. Each parameterized test writes a
 * fixture into a temporary directory and extracts it with a fresh extractor. Later tests compare
 * the two extractors and call the MuPDF run splitter and the Poppler block converter directly on
 * hand-made geometry. Page units are 300 per inch, so a page 612 points wide is 2550 units.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <memory>

#include "model/log_line.h"
#include "pdf/page/pdf_extractor_mupdf.h"
#include "pdf/page/pdf_extractor_poppler.h"
#include "support/fixed_locale.h"
#include "support/pdf_fixture.h"
#include "support/test_context.h"

namespace {

using TMakeExtractor = std::function<std::unique_ptr<TPDFExtractor>(TPdfPasswordCallback)>;

// One extractor under test: its name for test output, a factory that takes the password callback,
// and whether it may throw on damaged files.
struct Backend {
  const char* name;
  TMakeExtractor make;
  bool throwsWhenDamaged;  // the character-box stage reports an unopened document as an error
};

void PrintTo(const Backend& b, std::ostream* os) {
  *os << b.name;
}

// Poppler is expected never to throw on the damaged inputs; MuPDF may.
const Backend kPoppler{
    "Poppler",
    [](TPdfPasswordCallback cb) { return std::make_unique<TPDFExtractorPoppler>(std::move(cb)); },
    false};
const Backend kMuPDF{
    "MuPDF",
    [](TPdfPasswordCallback cb) { return std::make_unique<TPDFExtractorMuPDF>(std::move(cb)); },
    true};

// One inch from the left edge, which is 300 page units.
constexpr double kLeft = 72;

// The shared layout: one situation per line, baselines 30 points apart. Both libraries keep
// pieces up to three quarters of the font size apart in one run and start a new run beyond.
TPdfFixture LayoutFixture() {
  // Width of "Total" at 10 points, so the gaps below are measured from its right end.
  const double total = TPdfFixture::TextWidth("Total", 10);
  TPdfFixture pdf;
  // Against the 7.5-point limit, gaps of 0.3 and 2.8 points stay in one run, the first glued and
  // the second with a blank, while 40 points start a new run.
  pdf.Text("Total", kLeft, 100).Text("Due", kLeft + total + 0.3, 100);  // glued
  pdf.Text("Total", kLeft, 130).Text("Due", kLeft + total + 2.8, 130);  // a normal space
  pdf.Text("Total", kLeft, 160).Text("Due", kLeft + total + 40, 160);   // another column
  pdf.Text("12.50", kLeft, 190)
      .Text("7.25", kLeft + TPdfFixture::TextWidth("12.50", 10) + 9,
            190);                                                          // numbers never join
  pdf.Text("Bold", kLeft, 220).Text("Bold", kLeft, 220);                   // drawn twice
  pdf.Text("Heading", kLeft, 260, 24).Text("small", kLeft + 150, 260, 8);  // heights differ
  pdf.Text("03/15/2025", kLeft, 290).Text("Coffee Shop", kLeft + 80, 290).Text("4.50", 400, 290);
  // The second page holds one run, so page numbering and the per-page file name can be checked.
  pdf.NewPage().Text("Second page", kLeft, 100);
  return pdf;
}

// The words of page 1 in the order the extractors must give them, one entry per run of the
// fixture.
const QStringList kPage1Words = {"TotalDue", "Total Due",  "Total",       "Due",
                                 "12.50",    "7.25",       "Bold",        "Heading",
                                 "small",    "03/15/2025", "Coffee Shop", "4.50"};

class BackendTest : public FixedLocaleTest, public ::testing::WithParamInterface<Backend> {
 protected:
  void SetUp() override {
    // The base SetUp runs first so the fixed locale is in place before anything is read.
    FixedLocaleTest::SetUp();
    ASSERT_TRUE(dir.isValid());
  }
  QString WriteFixture(const TPdfFixture& pdf, const QString& name) {
    const QString path = dir.filePath(name);
    EXPECT_TRUE(pdf.Write(path));
    return path;
  }
  void Extract(const QString& path, TPageList& pages, TPdfPasswordCallback cb = {}) {
    // Each call makes a new extractor, so no state carries over from one extraction to the next.
    GetParam().make(std::move(cb))->Process(path, pages, TestContext());
  }
  static QStringList Words(const TPage& page) {
    QStringList words;
    for (const TTextElement* t : page.Texts) words << t->Value();
    return words;
  }

  QTemporaryDir dir;
};

TEST_P(BackendTest, ReadsWordsInReadingOrder) {
  TPageList pages;
  Extract(WriteFixture(LayoutFixture(), "layout.pdf"), pages);
  ASSERT_EQ(pages.Count(), 2);
  const TPage& page = *pages[0];
  EXPECT_EQ(page.Number, 1);
  EXPECT_EQ(page.Width, 2550);  // 612 x 792 points
  EXPECT_EQ(page.Height, 3300);
  // Only the first page carries the file name; the second's is empty.
  EXPECT_EQ(page.Filename, dir.filePath("layout.pdf"));
  EXPECT_EQ(Words(page), kPage1Words);
  EXPECT_EQ(pages[1]->Number, 2);
  EXPECT_TRUE(pages[1]->Filename.isEmpty());
  EXPECT_EQ(Words(*pages[1]), QStringList{"Second page"});

  // Positions: left edges where the text was set, boxes around the baseline.
  for (const TTextElement* t : page.Texts) {
    EXPECT_EQ(t->ElementType() != tenull, true);
    EXPECT_GT(t->Height, 0);
  }
  const TTextElement* first = page.Texts[0];
  // 72 points at 300/72 units per point is 300 units, with two units allowed either way.
  EXPECT_NEAR(first->Left, kLeft * kPageUnitsPerPoint, 2);
  const int baseline = static_cast<int>(100 * kPageUnitsPerPoint);
  // The baseline lies inside the box: the top is above it and the bottom at or below it.
  EXPECT_LT(first->Top, baseline);
  EXPECT_GE(first->Bottom(), baseline);
  EXPECT_EQ(page.Texts[4]->ElementType(), tenumber);
  EXPECT_EQ(page.Texts[9]->ElementType(), tedate);
  // The tall heading and the small text beside it are separate lines.
  EXPECT_NE(page.Texts[7]->LineNumber, page.Texts[8]->LineNumber);
  // "Total" and "Due" set 40 points apart share a line number while forming two words.
  EXPECT_EQ(page.Texts[2]->LineNumber, page.Texts[3]->LineNumber);
}

TEST_P(BackendTest, PageWithoutTextGivesAnEmptyPage) {
  TPdfFixture pdf;
  // NewPage first gives an empty page 1 and a page 2 of 300 by 400 points.
  pdf.NewPage(300, 400).Text("Only here", kLeft, 100);
  TPageList pages;
  Extract(WriteFixture(pdf, "blank.pdf"), pages);
  ASSERT_EQ(pages.Count(), 2);
  EXPECT_EQ(pages[0]->Texts.Count(), 0);
  EXPECT_EQ(pages[0]->Chars.Count(), 0);
  // 300 points give 1250 units; 400 points give 1666.67, which comes out as 1667.
  EXPECT_EQ(pages[1]->Width, 1250);
  EXPECT_EQ(pages[1]->Height, 1667);
  EXPECT_EQ(Words(*pages[1]), QStringList{"Only here"});
}

TEST_P(BackendTest, MissingFileGivesNoPages) {
  TPageList pages;
  bool asked = false;
  // The callback records any prompt; a file that cannot be opened must not ask for a password.
  Extract(dir.filePath("missing.pdf"), pages, [&](const QString&, QString&) {
    asked = true;
    return false;
  });
  // No pages, and Process returns without throwing, since an escaped exception would fail the
  // test.
  EXPECT_EQ(pages.Count(), 0);
  EXPECT_FALSE(asked);
}

TEST_P(BackendTest, EncryptedDocumentAsksForThePassword) {
  const QString plain = WriteFixture(LayoutFixture(), "plain.pdf");
  const QString locked = dir.filePath("locked.pdf");
  // The helper encrypts with both a user and an owner password using qpdf; the test stops if that
  // step fails.
  ASSERT_TRUE(EncryptPdf(plain, locked, "secret", "owner")) << "qpdf is needed";

  QStringList prompts;
  // Builds a callback that records each prompt, hands back the given password and reports whether
  // the user confirmed.
  auto answer = [&prompts](QString given, bool confirm) {
    return [&prompts, given, confirm](const QString& prompt, QString& password) {
      prompts << prompt;
      password = given;
      return confirm;
    };
  };
  {
    TPageList pages;
    Extract(locked, pages, answer("secret", true));
    ASSERT_EQ(pages.Count(), 2);
    EXPECT_EQ(Words(*pages[0]), kPage1Words);
    // The right password is asked for exactly once.
    EXPECT_EQ(prompts, QStringList{"PDF Password:"});
  }
  // A wrong password, a cancel, and nobody to ask: no pages, and an error that tells a wrong
  // password from none.
  struct Refusal {
    const char* what;
    TPdfPasswordCallback cb;
    bool given;
  };
  // A wrong password reports that a password was given; a cancel or a missing callback reports
  // none.
  const Refusal refusals[] = {{"wrong", answer("guess", true), true},
                              {"cancel", answer("secret", false), false},
                              {"quiet", TPdfPasswordCallback(), false}};
  for (const Refusal& r : refusals) {
    prompts.clear();
    TPageList pages;
    try {
      Extract(locked, pages, r.cb);
      ADD_FAILURE() << "no error: " << r.what;
    } catch (const EPdfLockedError& e) {
      EXPECT_EQ(e.PasswordGiven, r.given) << r.what;
    }
    EXPECT_EQ(pages.Count(), 0) << r.what;
    // A callback is asked exactly once even when its password is wrong, and nothing is asked
    // without one.
    EXPECT_EQ(prompts.size(), r.cb ? 1 : 0) << r.what;
  }
}

TEST_P(BackendTest, OwnerPasswordOnlyOpensWithoutAsking) {
  // Many statements are encrypted only to restrict printing or copying.
  const QString plain = WriteFixture(LayoutFixture(), "plain.pdf");
  const QString restricted = dir.filePath("restricted.pdf");
  // An empty user password opens the file, so the callback must never be called.
  ASSERT_TRUE(EncryptPdf(plain, restricted, "", "owner")) << "qpdf is needed";
  bool asked = false;
  TPageList pages;
  Extract(restricted, pages, [&asked](const QString&, QString&) {
    asked = true;
    return false;
  });
  EXPECT_FALSE(asked);
  ASSERT_EQ(pages.Count(), 2);
  EXPECT_EQ(Words(*pages[0]), kPage1Words);
}

TEST_P(BackendTest, DamagedFilesNeverCrash) {
  // Bytes of the good layout PDF, from which the damaged copies are cut.
  const QByteArray good = LayoutFixture().Build();
  const QByteArray damaged[] = {
      good.left(good.size() / 2),                           // truncated inside the objects
      good.left(good.indexOf("xref")),                      // no cross-reference table
      QByteArray("%PDF-1.4\n") + QByteArray(3000, '\x7f'),  // garbage after a header
      QByteArray(5000, 'x'),                                // garbage
      QByteArray(),                                         // empty file
  };
  int i = 0;
  for (const QByteArray& bytes : damaged) {
    const QString path = dir.filePath(QString("damaged%1.pdf").arg(i++));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    TPageList pages;
    try {
      Extract(path, pages);
    } catch (const EPdfError&) {
      // Only an extractor flagged as throwing may raise EPdfError; an exception of any other type
      // escapes and fails the test.
      EXPECT_TRUE(GetParam().throwsWhenDamaged) << "only the character-box stage reports errors";
    }
    // Whatever could be read is well formed.
    for (const TPage* p : pages) {
      EXPECT_GT(p->Number, 0);
      for (const TTextElement* t : p->Texts) EXPECT_FALSE(t->Value().isEmpty());
    }
  }
}

TEST_P(BackendTest, ExtremeCoordinatesStayInRange) {
  // Damaged files report positions far off the page; they must not overflow page units.
  TPdfFixture pdf;
  // 1e12 points lie far beyond any page: to the right, to the left and below.
  pdf.Text("Near", kLeft, 100).Text("Far", 1e12, 100).Text("Behind", -1e12, 200);
  pdf.Text("Deep", kLeft, 1e12);
  TPageList pages;
  Extract(WriteFixture(pdf, "far.pdf"), pages);
  ASSERT_EQ(pages.Count(), 1);
  bool nearFound = false;
  for (const TTextElement* t : pages[0]->Texts) {
    nearFound |= t->Value() == "Near";
    // Positions must stay within 200,000,000 units either way, whatever the input.
    EXPECT_LE(std::abs(static_cast<long long>(t->Left)), 200000000LL) << t->Value().toStdString();
    EXPECT_LE(std::abs(static_cast<long long>(t->Top)), 200000000LL) << t->Value().toStdString();
  }
  // The ordinary text is still extracted beside the extreme ones.
  EXPECT_TRUE(nearFound);
}

// Statements set small type at a tight leading: 9-point lines 12 points apart are separate
// lines with boxes about the font size high.
TEST_P(BackendTest, TightlySetLinesDoNotOverlap) {
  TPdfFixture pdf;
  pdf.Text("Card Purchase Corner Bakery", kLeft, 200, 9)
      .Text("Springfield IL", kLeft, 212, 9)
      .Text("Online Transfer", kLeft, 224, 9);
  TPageList pages;
  Extract(WriteFixture(pdf, "leading.pdf"), pages);
  ASSERT_EQ(pages.Count(), 1);
  const TPage& page = *pages[0];
  ASSERT_EQ(Words(page),
            QStringList({"Card Purchase Corner Bakery", "Springfield IL", "Online Transfer"}));
  // 9 points are 37.5 units, so heights must lie above 25 and at most 38.5.
  const double fontSize = 9 * kPageUnitsPerPoint;
  for (int i = 0; i < page.Texts.Count(); ++i) {
    const TTextElement* t = page.Texts[i];
    EXPECT_LE(t->Height, fontSize + 1) << t->Value().toStdString();
    EXPECT_GT(t->Height, fontSize * 2 / 3) << t->Value().toStdString();
    const int baseline = static_cast<int>((200 + 12 * i) * kPageUnitsPerPoint);
    EXPECT_LT(t->Top, baseline);
    EXPECT_GE(t->Bottom(), baseline);
    if (i > 0) {
      // Each line's box ends above the next line's top, so the lines do not overlap.
      EXPECT_LT(page.Texts[i - 1]->Bottom(), t->Top) << t->Value().toStdString();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Backends, BackendTest, ::testing::Values(kPoppler, kMuPDF),
                         [](const auto& info) { return std::string(info.param.name); });

// Both stages agree on the words of a page and on where they are, within a unit or two across.
TEST_F(FixedLocaleTest, BackendsAgreeOnWordsAndPositions) {
  QTemporaryDir dir;
  const QString path = dir.filePath("layout.pdf");
  ASSERT_TRUE(LayoutFixture().Write(path));
  TPageList poppler, mupdf;
  // Default-constructed extractors get no password callback; the file is not encrypted.
  TPDFExtractorPoppler().Process(path, poppler, TestContext());
  TPDFExtractorMuPDF().Process(path, mupdf, TestContext());
  ASSERT_EQ(poppler.Count(), mupdf.Count());
  for (int p = 0; p < poppler.Count(); ++p) {
    const TPage& a = *poppler[p];
    const TPage& b = *mupdf[p];
    // Each page must hold the same number of words before they are paired by index.
    ASSERT_EQ(a.Texts.Count(), b.Texts.Count());
    for (int i = 0; i < a.Texts.Count(); ++i) {
      const TTextElement& x = *a.Texts[i];
      const TTextElement& y = *b.Texts[i];
      EXPECT_EQ(x.Value(), y.Value());
      EXPECT_NEAR(x.Left, y.Left, 2) << x.Value().toStdString();
      EXPECT_NEAR(x.Right(), y.Right(), 2) << x.Value().toStdString();
      // Line numbers must match exactly, unlike the positions.
      EXPECT_EQ(x.LineNumber, y.LineNumber) << x.Value().toStdString();
      // The libraries measure glyph height differently; the boxes still overlap.
      EXPECT_TRUE(x.Bottom() >= y.Top && y.Bottom() >= x.Top) << x.Value().toStdString();
    }
  }
}

TEST_F(FixedLocaleTest, PopplerSkipsRotatedText) {
  QTemporaryDir dir;
  const QString path = dir.filePath("rotated.pdf");
  TPdfFixture pdf;
  // The last argument turns the second text by 90 degrees.
  pdf.Text("Upright", kLeft, 100).Text("Sideways", 300, 400, 10, 90);
  ASSERT_TRUE(pdf.Write(path));
  QStringList log;
  SetLogSink(&log);
  TPageList pages;
  TPDFExtractorPoppler().Process(path, pages, TestContext());
  SetLogSink(nullptr);
  ASSERT_EQ(pages.Count(), 1);
  ASSERT_EQ(pages[0]->Texts.Count(), 1);
  EXPECT_EQ(pages[0]->Texts[0]->Value(), QStringLiteral("Upright"));
  // The skip is logged once for the turned text, and the kept text is logged with its extraction
  // line.
  EXPECT_EQ(log.filter("Sideways - skipped, text orientation is not default").size(), 1);
  EXPECT_EQ(log.filter(":extract: p. 1:Upright;(t:").size(), 1);
}

// MuPDF starts a new line of its own at a gap that wide, so the split pass is shown on
// character boxes: run "AB CD" at 10..80 points, 12 page units (about 2.9 points) high. Lefts are
// truncated: 30 points give 124 units.
TEST_F(FixedLocaleTest, MuPDFSplitsRunsAtLargeCharacterGaps) {
  using Box = TPDFExtractorMuPDF::TCharBox;
  // One splitting case: the character boxes, each a character with its left and right in points,
  // and the words and left edges expected.
  struct SplitCase {
    const char* what;
    QList<Box> chars;
    QStringList words;
    QList<int> lefts;
  };
  const SplitCase cases[] = {
      {"far C closes AB",
       {{'A', 10, 12}, {'B', 12, 14}, {' ', 14, 15}, {'C', 30, 32}, {'D', 32, 34}},
       {"AB", "CD"},
       {41, 124}},
      {"near C stays",
       {{'A', 10, 12}, {'B', 12, 14}, {' ', 14, 15}, {'C', 17, 19}, {'D', 19, 21}},
       {"AB CD"},
       {41}},
      {"a word needs two characters before it closes",
       {{'A', 10, 12}, {'B', 40, 42}, {' ', 42, 43}, {'C', 44, 46}, {'D', 46, 48}},
       {"AB CD"},
       {41}},
      {"blanks filling a wide gap are measured past; a word starts at its first character",
       {{' ', 6, 10}, {'A', 10, 12}, {'B', 12, 14}, {' ', 14, 18}, {' ', 18, 22}, {' ', 22, 26},
        {' ', 26, 30}, {'C', 30, 32}, {'D', 32, 34}},
       {"AB", "CD"},
       {41, 124}},
      {"characters past the run's right edge end the walk",
       {{'A', 10, 12}, {'B', 12, 14}, {' ', 14, 15}, {'C', 30, 32}, {'X', 81, 83}},
       {"AB", "C"},
       {41, 124}},
  };
  for (const SplitCase& c : cases) {
    TPage page;
    // Neighbours before and after the run show that the split replaces the run in place.
    page.Chars.Add(new TTextElement("before", 0, 0, 12, 10, TestContext()));
    auto* run = page.Chars.Add(new TTextElement("AB CD", 100, 41, 12, 292, TestContext()));
    // The original rectangle gives the run's extent in points; in the last case X at 81 lies past
    // its right edge.
    run->OriginalRect = TPDFRect{700, 10, 697, 80};
    page.Chars.Add(new TTextElement("after", 200, 0, 12, 10, TestContext()));
    // Replaces the run in page.Chars with one element per word found in the character boxes.
    TPDFExtractorMuPDF::SplitRun(page, run, c.chars);
    QStringList words;
    QList<int> lefts;
    // Only the elements between the two neighbours are the run's pieces.
    for (int i = 1; i + 1 < page.Chars.Count(); ++i) {
      words << page.Chars[i]->Value();
      lefts << page.Chars[i]->Left;
      // Every piece keeps the run's top and height.
      EXPECT_EQ(page.Chars[i]->Top, 100) << c.what;
      EXPECT_EQ(page.Chars[i]->Height, 12) << c.what;
    }
    EXPECT_EQ(words, c.words) << c.what;
    EXPECT_EQ(lefts, c.lefts) << c.what;
    EXPECT_EQ(page.Chars[0]->Value(), QStringLiteral("before"));
    EXPECT_EQ(page.Chars.Last()->Value(), QStringLiteral("after"));
  }
}

TEST_F(FixedLocaleTest, MuPDFSplitWidthComesFromCharacterBoxes) {
  TPage page;
  auto* run = page.Chars.Add(new TTextElement("AB CD", 100, 41, 12, 292, TestContext()));
  run->OriginalRect = TPDFRect{700, 10, 697, 80};
  TPDFExtractorMuPDF::SplitRun(
      page, run, {{'A', 10, 12}, {'B', 12, 14.5}, {' ', 14.5, 15}, {'C', 30, 32}, {'D', 32, 34}});
  // The far C splits the run in two.
  ASSERT_EQ(page.Chars.Count(), 2);
  EXPECT_EQ(page.Chars[0]->Width, 19);  // trunc(4.5 * 4.1666666) + 1: ends at B, not the blank
  EXPECT_EQ(page.Chars[1]->Width, 17);  // trunc(4 * 4.1666666) + 1
}

// Poppler's block geometry: corner points in page units, y upward, on a 2550 x 3300 page.
TTextElement* Block(const QString& text, double left, double right, double top, double bottom,
                    double leftBottomX = -1) {
  TPDFExtractorPoppler::TTextBlock b;
  b.text = text;
  b.x[0] = left, b.x[1] = right, b.x[2] = right, b.x[3] = leftBottomX < 0 ? left : leftBottomX;
  b.y[0] = top, b.y[1] = top, b.y[2] = bottom, b.y[3] = bottom;
  return TPDFExtractorPoppler::BlockElement(b, 1, 2550, 3300, TestContext());
}

TEST_F(FixedLocaleTest, PopplerBlockGeometry) {
  std::unique_ptr<TTextElement> e(Block("Coffee", 100.7, 300.2, 3000.9, 2960.5));
  ASSERT_TRUE(e);
  EXPECT_EQ(e->Top, 300);  // 3300 - trunc(3000.9)
  EXPECT_EQ(e->Left, 100);
  // Width and height are the truncated differences: 300.2 - 100.7 = 199.5 gives 199, and 3000.9 -
  // 2960.5 = 40.4 gives 40.
  EXPECT_EQ(e->Width, 199);
  EXPECT_EQ(e->Height, 40);

  const struct {
    const char* what;
    const char* text;
    double right, height;
    int expectedHeight;
  } heights[] = {
      {"too tall for its characters", "ABCDEFGHIJ", 400, 100, 48},  // nearest(300 / 10 * 1.6)
      {"tall but within twice", "ABCDEFGHIJ", 400, 60, 60},
      {"too low", "ABCDEFGHIJ", 400, 6, 8},
      {"10 stays", "ABCDEFGHIJ", 400, 10.5, 10},
      {"wide characters keep it", "ABCDEFGHIJ", 2000, 150, 100},  // capped at 100
      {"one narrow character", "W", 101, 50, 2},                  // nearest(1.6)
      {"no width", "W", 100.2, 50, 1},
  };
  // At right 400 each block is 300 units wide for 10 characters, an estimate of 48; a height of
  // 100 is cut to it, while 60 stays.
  for (const auto& h : heights) {
    std::unique_ptr<TTextElement> b(Block(h.text, 100, h.right, 1000, 1000 - h.height));
    ASSERT_TRUE(b) << h.what;
    EXPECT_EQ(b->Height, h.expectedHeight) << h.what;
  }

  // A right edge beyond the page width becomes 100.
  std::unique_ptr<TTextElement> wide(Block("Wide", 2000, 2600, 1000, 960));
  ASSERT_TRUE(wide);
  EXPECT_EQ(wide->Width, 1900);

  // No-break spaces read as blanks; empty and overlong texts are skipped.
  std::unique_ptr<TTextElement> nbsp(
      Block(QString::fromUtf8("\u00A0Total\u00A0Due\u00A0"), 100, 300, 1000, 960));
  ASSERT_TRUE(nbsp);
  EXPECT_EQ(nbsp->Value(), QStringLiteral("Total Due"));
  // Only blanks and no-break spaces leave nothing, so no element is made.
  EXPECT_EQ(Block(QStringLiteral(" \u00A0 "), 100, 300, 1000, 960), nullptr);
  // The length limit lies between 1000 and 1001 characters.
  EXPECT_EQ(Block(QString(1001, u'x'), 100, 300, 1000, 960), nullptr);
  std::unique_ptr<TTextElement> longest(Block(QString(1000, u'x'), 100, 300, 1000, 960));
  EXPECT_TRUE(longest);
}

TEST_F(FixedLocaleTest, PopplerSkipsAndLogsRotatedBlocks) {
  QStringList log;
  SetLogSink(&log);
  // The bottom-left corner at 101 instead of 100 marks the block as turned, so it is dropped.
  TTextElement* e = Block("Sideways", 100, 140, 1000, 700, 101);  // corner 4 not under corner 1
  std::unique_ptr<TTextElement> upright(Block("Upright", 100, 140, 1000, 960));
  SetLogSink(nullptr);
  EXPECT_EQ(e, nullptr);
  // Each block logs one line: the skip for the turned one and the extraction line for the upright
  // one.
  ASSERT_EQ(log.size(), 2);
  EXPECT_TRUE(log[0].endsWith(":Sideways - skipped, text orientation is not default"));
  // Top is 3300 - 1000 = 2300; 40 units for 7 characters give a height estimate of 9 in place of
  // the block's 40, so the bottom is 2300 + 9 - 1 = 2308 and the right 100 + 40 - 1 = 139.
  EXPECT_TRUE(log[1].endsWith(":extract: p. 1:Upright;(t:2300;b:2308;l:100;r:139;h:9;t:text)"))
      << log[1].toStdString();
}

}  // namespace
