/*
 * Runs the page rendering tests once for Poppler and once for MuPDF through one parameterized
 * fixture. Each test writes a two-page statement PDF into a temporary directory and opens a
 * renderer through a fresh extractor. The tests check image size and format per resolution, that
 * ink lies only inside the boxes Process read the words at, that bad page numbers and resolutions
 * give null images, that unreadable files throw EPdfError, and when locked documents ask for their
 * password.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QRect>
#include <QTemporaryDir>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "pdf/page/pdf_extractor_mupdf.h"
#include "pdf/page/pdf_extractor_poppler.h"
#include "support/fixed_locale.h"
#include "support/pdf_fixture.h"
#include "support/test_context.h"

namespace {

using TMakeExtractor = std::function<std::unique_ptr<TPDFExtractor>(TPdfPasswordCallback)>;

// One backend under test: a printable name and a factory that takes the password callback.
struct Library {
  const char* name;
  TMakeExtractor make;
};

// Lets gtest print the parameter by its name in failure messages.
void PrintTo(const Library& l, std::ostream* os) {
  *os << l.name;
}

const Library kPoppler{"Poppler", [](TPdfPasswordCallback cb) {
                         return std::make_unique<TPDFExtractorPoppler>(std::move(cb));
                       }};
const Library kMuPDF{"MuPDF", [](TPdfPasswordCallback cb) {
                       return std::make_unique<TPDFExtractorMuPDF>(std::move(cb));
                     }};

// Page 1 carries a date, a payee and an amount on one row plus a larger closing line; page 2 is
// sized 400 by 300, which the size test expects as pixels at 72 dpi.
TPdfFixture TwoPages() {
  TPdfFixture pdf;
  pdf.Text("03/15/2025", 72, 100).Text("Coffee Shop", 160, 100).Text("4.50", 400, 100);
  pdf.Text("Closing balance", 72, 400, 14);
  pdf.NewPage(400, 300).Text("Second page", 50, 60, 12);
  return pdf;
}

// Anything below mid grey counts as ink.
bool Dark(QRgb c) {
  return qGray(c) < 128;
}

// Dark pixels of image inside r (clipped to the image).
int DarkPixels(const QImage& image, QRect r) {
  // Clipping first keeps pixel() inside the image; both ends of the rect are inclusive.
  r = r.intersected(image.rect());
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) n += Dark(image.pixel(x, y));
  return n;
}

class RendererTest : public FixedLocaleTest, public ::testing::WithParamInterface<Library> {
 protected:
  // The base SetUp runs first; a failed ASSERT here ends the test before its body runs.
  void SetUp() override {
    FixedLocaleTest::SetUp();
    ASSERT_TRUE(dir.isValid());
    path = dir.filePath("statement.pdf");
    ASSERT_TRUE(TwoPages().Write(path));
  }
  // Each call builds a new extractor with the given callback and keeps only the renderer it opens;
  // the extractor is a temporary gone at the end of the statement.
  std::unique_ptr<TPDFPageRenderer> Open(const QString& file, TPdfPasswordCallback cb = {}) {
    return GetParam().make(std::move(cb))->OpenRenderer(file);
  }

  QTemporaryDir dir;
  QString path;
};

TEST_P(RendererTest, DrawsEachPageAtItsSizeAndResolution) {
  const auto renderer = Open(path);
  ASSERT_EQ(renderer->PageCount(), 2);
  struct Case {
    int page;
    double dpi;
    QSize size;
  };
  // Pixel size is the page size times dpi / 72: 612 × 150 / 72 = 1275, and 400 × 300 / 72 =
  // 1666.7, which the ±1 tolerance accepts as 1667.
  const Case cases[] = {
      {1, 72, {612, 792}}, {1, 150, {1275, 1650}}, {2, 72, {400, 300}}, {2, 300, {1667, 1250}}};
  for (const Case& c : cases) {
    const QImage image = renderer->RenderPage(c.page, c.dpi);
    ASSERT_FALSE(image.isNull()) << c.page << " at " << c.dpi;
    EXPECT_EQ(image.format(), QImage::Format_RGB888);
    EXPECT_NEAR(image.width(), c.size.width(), 1) << c.page << " at " << c.dpi;
    EXPECT_NEAR(image.height(), c.size.height(), 1) << c.page << " at " << c.dpi;
    // Pixel (2,2) lies in the margin, away from any text.
    EXPECT_EQ(image.pixel(2, 2), qRgb(255, 255, 255)) << "white paper";
  }
}

TEST_P(RendererTest, TextIsDrawnInsideTheBoxesItWasReadAt) {
  // The page view draws the boxes of the read words over the picture: both must agree.
  TPageList pages;
  GetParam().make({})->Process(path, pages, TestContext());
  ASSERT_EQ(pages.Count(), 2);
  const double dpi = 100;
  // PixelsPerUnit turns the element coordinates Process reports into pixels at this dpi.
  const double scale = TPDFPageRenderer::PixelsPerUnit(dpi);
  const auto renderer = Open(path);
  for (const TPage* page : pages) {
    const QImage image = renderer->RenderPage(page->Number, dpi);
    ASSERT_FALSE(image.isNull());
    ASSERT_GT(page->Texts.Count(), 0);
    QImage outside = image.copy();
    for (const TTextElement* t : page->Texts) {
      // Flooring the start and ceiling the end makes the box cover every pixel the element can
      // touch.
      const QRect box(QPoint(std::floor(t->Left * scale), std::floor(t->Top * scale)),
                      QPoint(std::ceil(t->Right() * scale), std::ceil(t->Bottom() * scale)));
      // More dark pixels than the box is wide shows drawn glyphs rather than a stray edge.
      EXPECT_GT(DarkPixels(image, box), box.width()) << t->Value().toStdString();
      // Blank out the box, grown by two pixels for antialiased edges.
      const QRect grown = box.adjusted(-2, -2, 2, 2).intersected(outside.rect());
      for (int y = grown.top(); y <= grown.bottom(); ++y)
        for (int x = grown.left(); x <= grown.right(); ++x) outside.setPixel(x, y, 0xFFFFFFFF);
    }
    // With every box blanked, any dark pixel left is ink drawn where no word was read.
    EXPECT_EQ(DarkPixels(outside, outside.rect()), 0)
        << "ink outside the boxes, page " << page->Number;
  }
}

TEST_P(RendererTest, RefusesWhatCannotBeDrawn) {
  const auto renderer = Open(path);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    int page;
    double dpi;
  };
  // Pages are numbered from 1, so 0 and 3 are out of range; 20000 dpi would make page 1 612 ×
  // 20000 / 72 = 170000 pixels wide.
  const Case cases[] = {{"page 0", 0, 72},        {"past the end", 3, 72},
                        {"no resolution", 1, 0},  {"negative", 1, -72},
                        {"not a number", 1, nan}, {"a picture too large", 1, 20000}};
  for (const Case& c : cases) EXPECT_TRUE(renderer->RenderPage(c.page, c.dpi).isNull()) << c.what;
  // Refusals leave the document usable.
  EXPECT_FALSE(renderer->RenderPage(2, 72).isNull());
}

TEST_P(RendererTest, UnreadableFilesThrow) {
  const QString damaged = dir.filePath("damaged.pdf");
  QFile f(damaged);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("%PDF-1.4\nthis is not a document\n");
  f.close();
  // A missing file, a file with a PDF header but no document, and an empty path must each make
  // Open throw.
  for (const QString& file : {dir.filePath("missing.pdf"), damaged, QString()})
    EXPECT_THROW(Open(file), EPdfError) << file.toStdString();
}

TEST_P(RendererTest, LockedDocumentOpensWithItsPassword) {
  const QString locked = dir.filePath("locked.pdf");
  // The test needs the qpdf tool to lock a copy of the statement.
  ASSERT_TRUE(EncryptPdf(path, locked, "secret", "owner")) << "qpdf is needed";
  // Without a callback the open fails, and the error reports that no password was given.
  try {
    Open(locked);
    ADD_FAILURE() << "a locked document opened without a password";
  } catch (const EPdfLockedError& e) {
    EXPECT_FALSE(e.PasswordGiven);
  }
  // answer builds a callback that supplies the given password and returns true.
  auto answer = [](const char* given) {
    return [given](const QString&, QString& password) {
      password = QString::fromLatin1(given);
      return true;
    };
  };
  // A wrong password still throws EPdfLockedError; the right one opens both pages and draws ink on
  // page 1.
  EXPECT_THROW(Open(locked, answer("guess")), EPdfLockedError);
  const auto renderer = Open(locked, answer("secret"));
  EXPECT_EQ(renderer->PageCount(), 2);
  EXPECT_GT(DarkPixels(renderer->RenderPage(1, 72), QRect(0, 0, 612, 792)), 0);
}

// Draws the first page of the file being processed, as text recognition does.
class TDrawingRecognizer : public TPageRecognizer {
 public:
  void Recognize(TPDFExtractor& extractor, const QString& fileName, TPageList&,
                 TReadContext&) override {
    // Opens a second renderer on the same file through the extractor that is processing it, so a
    // locked file needs its password here too.
    Drawn = !extractor.OpenRenderer(fileName)->RenderPage(1, 72).isNull();
  }
  bool Drawn = false;
};

// asked counts the callback's calls across one extractor and three opens.
TEST_P(RendererTest, ProcessAsksForThePasswordOnceThoughTheRecognizerOpensTheFileAgain) {
  const QString locked = dir.filePath("locked.pdf");
  ASSERT_TRUE(EncryptPdf(path, locked, "secret", "owner")) << "qpdf is needed";
  int asked = 0;
  const auto extractor = GetParam().make([&asked](const QString&, QString& password) {
    ++asked;
    password = QStringLiteral("secret");
    return true;
  });
  auto recognizer = std::make_shared<TDrawingRecognizer>();
  extractor->SetRecognizer(recognizer);
  TPageList pages;
  extractor->Process(locked, pages, TestContext());
  EXPECT_TRUE(recognizer->Drawn);
  EXPECT_EQ(pages.Count(), 2);
  // The password given during Process serves the recognizer's reopening as well, so it is asked
  // for once.
  EXPECT_EQ(asked, 1);
  // The answer is not kept beyond the file: the next one is asked for again.
  TPageList again;
  extractor->Process(locked, again, TestContext());
  EXPECT_EQ(asked, 2);
  // Opening outside Process asks as well.
  extractor->OpenRenderer(locked);
  EXPECT_EQ(asked, 3);
}

// The name generator turns each parameter into the suffix Poppler or MuPDF in the test names.
INSTANTIATE_TEST_SUITE_P(Libraries, RendererTest, ::testing::Values(kPoppler, kMuPDF),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
