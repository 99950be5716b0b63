/*
 * Checks that scanned statements turn into transactions once text recognition reads their pages.
 * Fixtures draw statements as PDFs, and ImageOnly turns them into picture-only files. Parse then
 * runs TPDFStatementParser with a TOcrPageReader attached and reduces each transaction to
 * "date|amount" and its memo. The parameterized tests repeat this over both PDF libraries and over
 * the Never and Automatic modes. The other tests call TOcrPageReader directly, to reread misread
 * cells and to stop recognition through its progress callback while a counting renderer tallies
 * the pages drawn.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>

#include <atomic>
#include <cmath>

#include "pdf/ocr/ocr_engine.h"
#include "pdf/ocr/ocr_page_reader.h"
#include "pdf/page/pdf_extractor_mupdf.h"
#include "pdf/page/pdf_extractor_poppler.h"
#include "pdf/statement/statement_parser.h"
#include "support/sample_statements.h"
#include "support/scanned_pdf.h"
#include "support/test_context.h"

namespace {

// Test parameter values, handed to TPDFStatementParser as the library to open the file with.
constexpr quint8 kPoppler = 0;
constexpr quint8 kMuPDF = 1;
// The resolution for both making the scan and reading it back, unless a test asks for
// kSmallTypeDpi.
constexpr int kDpi = 200;
// Small type reads well only at the resolution the program draws scanned pages at.
constexpr int kSmallTypeDpi = 300;

QString Dir() {
  // Files stay in the build tree after the run. mkpath runs on each call and is harmless when the
  // folder exists.
  const QString dir = QStringLiteral(FX_BINARY_DIR "/tests/pdf/ocr");
  QDir().mkpath(dir);
  return dir;
}

// A one-page account statement; its rows as "YYYY-MM-DD|amount".
TPdfFixture Statement() {
  TPdfFixture pdf;
  pdf.Text("Harbor Point Community Bank", 72, 60, 14)
      .Text("Everyday Checking", 72, 80, 11)
      .Text("Statement Period 03/01/2024 - 03/31/2024", 72, 104, 10);
  TRowWriter(pdf, {72, 140, {400, true}, {500, true}}, 150, 18, 10)
      .Row({"Date", "Description", "Amount", "Balance"})
      .Row({"03/04", "Grocery Outlet", "-82.16", "1,167.84"})
      .Row({"03/05", "Payroll Deposit", "1,850.00", "3,017.84"})
      .Row({"03/11", "Electric Company", "-96.40", "2,921.44"})
      .Row({"03/19", "Mobile Deposit", "225.00", "3,146.44"});
  return pdf;
}

// Amounts as Parse prints them, with two decimals and no thousands separator: "1,850.00" on the
// page becomes "1850.00".
const QStringList kRows{"2024-03-04|-82.16", "2024-03-05|1850.00", "2024-03-11|-96.40",
                        "2024-03-19|225.00"};

// The period written out, as the year's only clue for dates printed without one; descriptions of
// several words, in the small type statements print their rows in.
TPdfFixture PeriodInWords() {
  TPdfFixture pdf;
  // The only text that carries the year, since the rows print dates such as 11/02.
  pdf.Text("Harbor Point Community Bank", 72, 60, 14)
      .Text("November 1, 2023 through November 30, 2023", 330, 60, 8)
      .Text("Primary Account: 000123456789", 330, 72, 8);
  // A minus that small is easily lost: money out has a column of its own.
  TRowWriter(pdf, {72, 130, {460, true}, {540, true}}, 120, 12, 8)
      .Row({"DATE", "DESCRIPTION", "DEBITS", "CREDITS"})
      .Row({"11/02", "CARD PURCHASE 11/02 CORNER COFFEE SPRINGFIELD IL", "4.75", ""})
      .Row({"11/09", "PAYROLL ACME CORP DIRECT DEP", "", "1,444.76"})
      .Row({"11/21", "ONLINE TRANSFER TO SAVINGS", "250.00", ""});
  return pdf;
}

QString Write(const QByteArray& data, const QString& name) {
  const QString path = Dir() + u'/' + name;
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(data);
  return path;
}

// The statement as a scan.
QString ImageOnly(const TPdfFixture& pdf, const QString& name, int dpi = kDpi) {
  // The file name gets .pdf appended; the tests pass the same dpi on to Parse.
  return Write(ScannedPdf(pdf, dpi), name + QStringLiteral(".pdf"));
}

// What one parse yields: rows as "YYYY-MM-DD|amount", raw memos, the pages recognition read, and
// how often progress was reported.
struct TRead {
  QStringList rows;
  QStringList memos;
  QList<int> recognized;
  int progressCalls = 0;
};

TRead Parse(const QString& path, quint8 library, TOcrMode mode, int dpi = kDpi,
            const QString& dateOrder = QStringLiteral("M/D/Y")) {
  // A fresh context for each parse, with the run's date order set before parsing so that dates
  // like 05/03 follow it.
  TReadContext context = TReadContext::FromLocale();
  context.SetPreferredDateFormat(dateOrder);
  TPDFStatementParser parser(library, {}, context);
  TRead read;
  TOcrPageReader::TOptions options;
  options.Mode = mode;
  options.Dpi = dpi;
  // Returning true lets recognition go on; the count shows whether any page went to recognition at
  // all.
  options.Progress = [&read](int, int) {
    ++read.progressCalls;
    return true;
  };
  // Shared with the parser and kept here, so RecognizedPages can be asked after parsing.
  auto reader = std::make_shared<TOcrPageReader>(options);
  parser.SetPageRecognizer(reader);
  QList<TParsedTransaction*> transactions;
  parser.Parse(path, transactions);
  for (const TParsedTransaction* t : transactions) {
    // Date() counts days from 30 December 1899, and floor drops any time of day, so 1.5 gives 31
    // December 1899.
    const QDate day = QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(t->Date())));
    read.rows.append(day.toString(Qt::ISODate) + u'|' + QString::number(t->Amount(), 'f', 2));
    read.memos.append(t->RawMemo());
  }
  // Deleted here once turned into strings; nothing else in the test keeps them.
  qDeleteAll(transactions);
  read.recognized = reader->RecognizedPages();
  return read;
}

class OcrStatementTest : public testing::TestWithParam<quint8> {};

TEST_P(OcrStatementTest, ScannedStatementGivesItsTransactions) {
  const QString path = ImageOnly(Statement(), QStringLiteral("scanned_%1").arg(GetParam()));
  // With recognition off, a scan has no text to parse: no rows and no progress calls.
  const TRead never = Parse(path, GetParam(), TOcrMode::Never);
  EXPECT_TRUE(never.rows.isEmpty());
  EXPECT_EQ(never.progressCalls, 0);

  const TRead automatic = Parse(path, GetParam(), TOcrMode::Automatic);
  // Automatic mode finds no readable text layer on page 1 and recognizes that page.
  EXPECT_EQ(automatic.recognized, QList<int>{1});
  EXPECT_EQ(automatic.rows, kRows);
}

TEST_P(OcrStatementTest, PeriodInWordsGivesTheYearAndWordsKeepTheirBlanks) {
  const QString path =
      ImageOnly(PeriodInWords(), QStringLiteral("period_%1").arg(GetParam()), kSmallTypeDpi);
  // Drawn and read at 300 dpi. The year must come from the period line and the sign from the debit
  // column, so 4.75 under DEBITS becomes -4.75.
  const TRead automatic = Parse(path, GetParam(), TOcrMode::Automatic, kSmallTypeDpi);
  EXPECT_EQ(automatic.rows,
            QStringList({"2023-11-02|-4.75", "2023-11-09|1444.76", "2023-11-21|-250.00"}));
  // Descriptions of several words come back with single blanks between their words.
  EXPECT_EQ(automatic.memos, QStringList({"CARD PURCHASE 11/02 CORNER COFFEE SPRINGFIELD IL",
                                          "PAYROLL ACME CORP DIRECT DEP",
                                          "ONLINE TRANSFER TO SAVINGS"}));
}

// Rows with full dates: whether they read day-first or month-first is the run's date order, or
// what a day above 12 proves.
TPdfFixture DatedRows(const char* first, const char* second) {
  TPdfFixture pdf;
  pdf.Text("Harbor Point Community Bank", 72, 60, 14).Text("Everyday Checking", 72, 80, 11);
  TRowWriter(pdf, {72, 170, {400, true}, {500, true}}, 150, 18, 10)
      .Row({"Date", "Description", "Amount", "Balance"})
      .Row({first, "Grocery Outlet", "-82.16", "1,167.84"})
      .Row({second, "Payroll Deposit", "1,850.00", "3,017.84"});
  return pdf;
}

// The scan is read on worker threads and its words classified after them; all of it in the run's
// date order: 05/03/2023 is 5 March day-first and 3 May month-first.
TEST_P(OcrStatementTest, ScannedDatesReadInTheRunsDateOrder) {
  // Day 13 can only be day-first, so the run's D/M/Y order stands. The other two cases differ only
  // in order, and the same 05/03/2023 reads as 5 March or as 3 May.
  const struct {
    const char* first;
    const char* second;
    const char* order;
    QStringList rows;
  } cases[] = {
      {"13/02/2023", "05/03/2023", "D/M/Y", {"2023-02-13|-82.16", "2023-03-05|1850.00"}},
      {"05/03/2023", "07/04/2023", "D/M/Y", {"2023-03-05|-82.16", "2023-04-07|1850.00"}},
      {"05/03/2023", "07/04/2023", "M/D/Y", {"2023-05-03|-82.16", "2023-07-04|1850.00"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " " + c.second + " " + c.order);
    // Each case gets its own file: "13/02/2023" on Poppler gives dated_0_13022023.pdf.
    const QString path =
        ImageOnly(DatedRows(c.first, c.second),
                  QStringLiteral("dated_%1_%2").arg(GetParam()).arg(QString(c.first).remove(u'/')));
    const TRead read =
        Parse(path, GetParam(), TOcrMode::Automatic, kDpi, QString::fromLatin1(c.order));
    EXPECT_EQ(read.recognized, QList<int>{1});
    EXPECT_EQ(read.rows, c.rows);
  }
}

TEST(OcrSecondLookTest, ACellMisreadInItsColumnIsReadAgainAlone) {
  // Works below the parser. It renders the scan, reads its words once, then hands them to
  // ReadCellsAgain as if recognition had misread two of them.
  const QString path = ImageOnly(PeriodInWords(), QStringLiteral("second_look"), kSmallTypeDpi);
  const QImage picture =
      TPDFExtractorPoppler().OpenRenderer(path)->RenderPage(1, kSmallTypeDpi);
  TOcrEngine engine(QStringLiteral("eng"));
  ASSERT_TRUE(engine.IsReady());
  QList<TOcrWord> words = engine.Read(picture, kSmallTypeDpi);
  // Index of the first word with this text, or -1.
  const auto find = [&words](const char* text) {
    for (qsizetype i = 0; i < words.size(); ++i)
      if (words[i].Text == QLatin1String(text)) return i;
    return qsizetype{-1};
  };
  const qsizetype date = find("11/09"), word = find("CORNER");
  ASSERT_GE(date, 0);
  ASSERT_GE(word, 0);
  // A misreading as Tesseract makes one now and then among a page's words (a figure too many),
  // and one outside the columns of dates and amounts.
  words[date].Text = QStringLiteral("114/09");
  words[word].Text = QStringLiteral("C0RNER1");
  // A copy to compare boxes and texts with after the second look.
  const QList<TOcrWord> before = words;

  // Only the date, which sits in a column of dates, is read again from its own part of the
  // picture; the description word is left as it is.
  TOcrPageReader::ReadCellsAgain(engine, picture, kSmallTypeDpi, words, TestContext());
  EXPECT_EQ(words[date].Text, u"11/09");
  EXPECT_TRUE(words[date].ReadAgain);
  // The new reading's box must overlap the place where the old word stood.
  EXPECT_TRUE(words[date].Box.intersects(before[date].Box));
  EXPECT_EQ(words[word].Text, u"C0RNER1") << "not in a column of dates or amounts";
  for (qsizetype i = 0; i < words.size(); ++i) {
    if (i != date) {
      EXPECT_EQ(words[i].Text, before[i].Text);
    }
  }

  TPage page;
  // Once turned into page elements, the reread cell carries its ReadAgain mark on as doubt.
  TOcrPageReader::PutWords(words, kSmallTypeDpi, page, TestContext());
  for (const TTextElement* e : page.Chars) {
    if (e->Value() == u"11/09") {
      EXPECT_TRUE(e->Doubtful) << "a cell read twice is doubtful";
    }
  }
}

TEST_P(OcrStatementTest, TextLayerThatLiesIsReadFromThePicture) {
  TPdfFixture pdf = Statement();
  // Maps the characters wrongly, so the text layer reads as nothing the parser can use.
  pdf.LyingCharacterMap();
  const QString path = Write(pdf.Build(), QStringLiteral("lying_%1.pdf").arg(GetParam()));
  // Never mode relies on the text layer alone and finds no rows.
  EXPECT_TRUE(Parse(path, GetParam(), TOcrMode::Never).rows.isEmpty());

  const TRead automatic = Parse(path, GetParam(), TOcrMode::Automatic);
  EXPECT_EQ(automatic.recognized, QList<int>{1});
  EXPECT_EQ(automatic.rows, kRows);
}

TEST_P(OcrStatementTest, TextLayerThatReadsIsNeverRecognized) {
  const QString path = Write(Statement().Build(), QStringLiteral("text_%1.pdf").arg(GetParam()));
  // A text layer with dates and amounts is used as it is: no page is recognized and no progress is
  // reported.
  const TRead automatic = Parse(path, GetParam(), TOcrMode::Automatic);
  EXPECT_TRUE(automatic.recognized.isEmpty());
  EXPECT_EQ(automatic.progressCalls, 0);
  EXPECT_EQ(automatic.rows, kRows);
}

INSTANTIATE_TEST_SUITE_P(Libraries, OcrStatementTest, testing::Values(kPoppler, kMuPDF),
                         [](const testing::TestParamInfo<quint8>& info) {
                           return std::string(info.param == kMuPDF ? "MuPDF" : "Poppler");
                         });

// Counts the pages drawn, so a test sees how far recognition went.
class TCountingRenderer : public TPDFPageRenderer {
 public:
  // Forwards to the wrapped renderer. FDrawn refers to the extractor's counter, so the extractor
  // must outlive every renderer it opens.
  TCountingRenderer(std::unique_ptr<TPDFPageRenderer> drawer, std::atomic<int>& drawn)
      : FDrawer(std::move(drawer)), FDrawn(drawn) {}
  int PageCount() const override { return FDrawer->PageCount(); }
  QImage RenderPage(int pageNumber, double dpi) override {
    // Counted before drawing, so a progress callback already sees a page as started.
    ++FDrawn;
    return FDrawer->RenderPage(pageNumber, dpi);
  }

 private:
  std::unique_ptr<TPDFPageRenderer> FDrawer;
  std::atomic<int>& FDrawn;
};

class TCountingExtractor : public TPDFExtractorPoppler {
 public:
  std::unique_ptr<TPDFPageRenderer> OpenRenderer(const QString& fileName) override {
    return std::make_unique<TCountingRenderer>(TPDFExtractorPoppler::OpenRenderer(fileName),
                                               Drawn);
  }
  // Atomic, so the count can be raised from whichever thread draws a page.
  std::atomic<int> Drawn{0};
};

TEST(OcrStopTest, StoppedRecognitionEndsWithinOnePageAndChangesNothing) {
  TPdfFixture pdf = Statement();
  // Three pages, so a stop shows in the pages left undrawn.
  pdf.NewPage().Text("Page two", 72, 100, 12).NewPage().Text("Page three", 72, 100, 12);
  const QString path = ImageOnly(pdf, QStringLiteral("stopped"));

  TCountingExtractor extractor;
  TPageList pages;
  // Gives three pages with no characters yet, leaving them for recognition to fill.
  extractor.Parse(path, pages, TestContext(), {});
  ASSERT_EQ(pages.Count(), 3);
  TOcrPageReader::TOptions options;
  options.Dpi = kDpi;
  // With one thread, pages are drawn one after another and the count is exact.
  options.Threads = 1;
  // Stopped while the first page is being read.
  options.Progress = [&extractor](int, int) { return extractor.Drawn == 0; };
  TOcrPageReader reader(options);
  reader.Recognize(extractor, path, pages, TestContext());
  EXPECT_TRUE(reader.Stopped());
  // At most the first page was drawn, and nothing read before the stop reaches the pages.
  EXPECT_LE(extractor.Drawn, 1);
  EXPECT_TRUE(reader.RecognizedPages().isEmpty());
  for (const TPage* page : pages) EXPECT_TRUE(page->Chars.IsEmpty());
}

}  // namespace
