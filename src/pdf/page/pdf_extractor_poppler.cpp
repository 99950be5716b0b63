/*
 * Reads a PDF's text with Poppler. ReadRuns joins each page's words into runs on one baseline,
 * Parse turns each run into a four-corner block in page units with y measured upward from the
 * page's bottom, and BlockElement converts that block into a TTextElement for the page's Chars.
 * OpenDocument loads the file and asks for a password once when it is locked; both Parse and
 * OpenRenderer open files through it. TPopplerRenderer keeps the opened document so that it can
 * draw its pages as RGB pictures.
 */
#include "pdf/page/pdf_extractor_poppler.h"

#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>

#include <QFileInfo>

#include <cmath>
#include <memory>
#include <vector>

#include "model/log_line.h"

namespace {

// Runs past this count on one page are dropped by Parse's loop.
constexpr int kMaxBlocksPerPage = 10000;
// A block with more characters than this after trimming is rejected by BlockElement.
constexpr int kMaxBlockLength = 1000;

// Poppler's ustring holds UTF-16 code units, and its size counts those units.
QString ToQString(const poppler::ustring& s) {
  return QString::fromUtf16(reinterpret_cast<const char16_t*>(s.data()),
                            static_cast<qsizetype>(s.size()));
}

// Installed by OpenDocument as Poppler's debug error function, so the library's messages are
// dropped.
void QuietPoppler(const std::string&, void*) {}

// A run of words on one baseline, in points with the origin at the top-left.
struct TRun {
  QString text;
  double left = 0, top = 0, right = 0, bottom = 0;
  // A rotated run is never extended, and Parse marks its block so that BlockElement skips it.
  bool rotated = false;
  bool spaceAfter = false;
  double fontSize = 0;
  bool lastWordSingle = false;  // the run's last word is one character
  double lastGap = 0;           // gap before that word when it followed another single one
};

// Groups Poppler's words into runs of words on one baseline. A run ends at a gap wider than
// three quarters of the font size, where MuPDF too starts a new line, so that both stages hand
// the common stage the same pieces.
std::vector<TRun> ReadRuns(const poppler::page& page) {
  std::vector<TRun> runs;
  // Font information is requested so that the join distance can follow the font size.
  for (const poppler::text_box& box : page.text_list(poppler::page::text_list_include_font)) {
    const QString text = ToQString(box.text());
    const poppler::rectf r = box.bbox();
    TRun word{text,
              r.left(),
              r.top(),
              r.right(),
              r.bottom(),
              box.rotation() != 0,
              box.has_space_after(),
              box.has_font_info() ? box.get_font_size() : 0,
              text.size() == 1};
    // Words are taken in Poppler's order, and only the latest run can take the next word.
    if (!runs.empty()) {
      TRun& run = runs.back();
      const double height = run.bottom - run.top;
      const double gap = word.left - run.right;
      // With a font size of 10 points, a gap of up to 7.5 points still joins; without font
      // information the limit is 0.8 of the run's height.
      const double maxGap = run.fontSize > 0 ? 0.75 * run.fontSize : 0.8 * height;
      // With a run height of 10, a word whose bottom is 0.3 lower and whose height is 11 joins,
      // while a word 13 high starts a new run.
      const bool sameBaseline = std::fabs(word.bottom - run.bottom) <= 0.2 * height &&
                                std::fabs((word.bottom - word.top) - height) <= 0.2 * height;
      // A gap down to -0.5 lets slightly overlapping boxes join.
      if (!run.rotated && !word.rotated && sameBaseline && gap >= -0.5 && gap <= maxGap) {
        // A blank goes between the words when Poppler reports a space after the previous word, or
        // when the gap exceeds a tenth of the run's height.
        const bool blank = run.spaceAfter || gap > 0.1 * height;
        // Text spaced out with blanks ("S T A R  C O F F E E") keeps its wider gap between
        // words as two blanks, which is all that tells its words apart later.
        const bool single = word.text.size() == 1 && run.lastWordSingle;
        // In "S T A R  C O F F E E", letter gaps of about 2 and a gap of 4 between R and C give 4
        // > 3.2, so the wider gap gets a second blank.
        if (blank && single && run.lastGap > 0 && gap > 1.6 * run.lastGap) run.text += u' ';
        if (blank) run.text += u' ';
        run.lastGap = blank && single ? gap : 0;
        run.lastWordSingle = word.text.size() == 1;
        run.text += word.text;
        // The box grows to cover the word; left stays that of the run's first word.
        run.right = std::max(run.right, word.right);
        run.top = std::min(run.top, word.top);
        run.bottom = std::max(run.bottom, word.bottom);
        // The next join decides its blank from the flag of the word just appended.
        run.spaceAfter = word.spaceAfter;
        continue;
      }
    }
    runs.push_back(word);
  }
  return runs;
}

class TPopplerRenderer : public TPDFPageRenderer {
 public:
  explicit TPopplerRenderer(std::unique_ptr<poppler::document> doc) : FDoc(std::move(doc)) {
    FRenderer.set_render_hint(poppler::page_renderer::antialiasing);
    FRenderer.set_render_hint(poppler::page_renderer::text_antialiasing);
    // RenderPage accepts only this format and returns an empty picture for any other.
    FRenderer.set_image_format(poppler::image::format_rgb24);
  }

  int PageCount() const override { return FDoc->pages(); }

  QImage RenderPage(int pageNumber, double dpi) override {
    if (pageNumber < 1 || pageNumber > PageCount()) return {};
    std::unique_ptr<poppler::page> page(FDoc->create_page(pageNumber - 1));
    if (!page) return {};
    // The crop box in points, together with dpi, must pass SizeAllowed; otherwise no drawing is
    // made.
    const poppler::rectf box = page->page_rect(poppler::crop_box);
    if (!SizeAllowed(box.width(), box.height(), dpi)) return {};
    const poppler::image drawn = FRenderer.render_page(page.get(), dpi, dpi);
    if (!drawn.is_valid() || drawn.format() != poppler::image::format_rgb24) return {};
    // The library's buffer dies with its image: the picture gets a copy.
    return QImage(reinterpret_cast<const uchar*>(drawn.const_data()), drawn.width(), drawn.height(),
                  drawn.bytes_per_row(), QImage::Format_RGB888)
        .copy();
  }

 private:
  std::unique_ptr<poppler::document> FDoc;
  poppler::page_renderer FRenderer;
};

}  // namespace

// A missing or unloadable file gives nullptr here; a document that stays locked has already thrown
// EPdfLockedError inside OpenDocument.
std::unique_ptr<TPDFPageRenderer> TPDFExtractorPoppler::OpenRenderer(const QString& fileName) {
  std::unique_ptr<poppler::document> doc = OpenDocument(fileName);
  if (!doc) throw EPdfError("Cannot load PDF document");
  return std::make_unique<TPopplerRenderer>(std::move(doc));
}

TTextElement* TPDFExtractorPoppler::BlockElement(const TTextBlock& block, int pageNumber,
                                                 int pageWidth, int pageHeight,
                                                 TReadContext& context) {
  QString text = block.text;
  text.replace(QChar(0x00A0), u' ').replace(QChar(0xC2A0), u' ');
  text = TrimBlanks(text);
  if (text.isEmpty() || text.size() > kMaxBlockLength) return nullptr;
  // Corners run top-left, top-right, bottom-right, bottom-left, as Parse fills them.
  double x[4], y[4];
  for (int j = 0; j < 4; ++j) {
    x[j] = std::fabs(block.x[j]);
    y[j] = std::fabs(block.y[j]);
  }
  // Parse sets x[3] one unit right of x[0] for rotated runs, so those runs end here.
  if (x[0] != x[3]) {
    FX_LOG(text + QStringLiteral(" - skipped, text orientation is not default"));
    return nullptr;
  }
  const double left = std::min(x[0], x[3]);
  double right = std::max(x[1], x[2]);
  if (right > pageWidth) right = 100.0;
  const double top = std::min(y[0], y[1]);
  const double bottom = std::max(y[2], y[3]);

  // A run 60 units wide with 10 characters gives w = 6 * 8 / 5 = 9.6; a height of 30 then has 30 /
  // 9.6 > 2 and becomes 10.
  const int width = TruncToUnitInt(std::fabs(left - right));
  int height = TruncToUnitInt(std::fabs(top - bottom));
  // Some producers report the font's full box; a block much taller than its characters are wide
  // gets the height of 1.6 average character widths.
  if (height < 8) height = 8;
  if (height > 10) {
    const double w = static_cast<double>(width) / text.size() * 8 / 5;
    // A zero width makes w zero, and the height becomes 1.
    if (w <= 0) {
      height = 1;
    } else if (height / w > 2) {
      height = RoundToUnitInt(w);
      if (height == 0) height = 1;
    }
  }
  if (height > 100) height = 100;

  auto* e = new TTextElement(text, pageHeight - TruncToUnitInt(top), TruncToUnitInt(left), height,
                             width, context);
  FX_LOG(ElementLogLine(QStringLiteral("extract: p. "), pageNumber, *e));
  return e;
}

// Returns nullptr for a missing or unloadable file. A locked document is dropped and loaded again
// with the password given as both the owner and the user password; if the reload fails or the
// document stays locked, EPdfLockedError is thrown, and it is thrown as well when no password is
// given.
std::unique_ptr<poppler::document> TPDFExtractorPoppler::OpenDocument(
    const QString& fileName) const {
  if (fileName.isEmpty() || !QFileInfo(fileName).isFile()) return nullptr;
  poppler::set_debug_error_function(QuietPoppler, nullptr);
  const std::string path = QFile::encodeName(fileName).toStdString();
  std::unique_ptr<poppler::document> doc(poppler::document::load_from_file(path));
  if (doc && doc->is_locked()) {
    QString password;
    doc.reset();
    const bool given = AskPassword(password);
    if (given) {
      // The password reaches Poppler as UTF-8.
      const std::string pw = password.toStdString();
      doc.reset(poppler::document::load_from_file(path, pw, pw));
    }
    if (!doc || doc->is_locked()) throw EPdfLockedError(given);
  }
  return doc;
}

void TPDFExtractorPoppler::Parse(const QString& fileName, TPageList& pages, TReadContext& context,
                                 const TPDFVisualParseCallback&) {
  const std::unique_ptr<poppler::document> doc = OpenDocument(fileName);
  // A missing file gives no pages and no error.
  if (!doc) return;

  const int count = doc->pages();
  for (int i = 1; i <= count; ++i) {
    std::unique_ptr<poppler::page> source(doc->create_page(i - 1));
    // A page Poppler cannot create gets no TPage, so the Number values of the pages may skip.
    if (!source) continue;
    const poppler::rectf box = source->page_rect(poppler::crop_box);
    const double heightPt = box.height();
    auto* page = pages.Add(new TPage);
    page->Number = i;
    page->Height = NearestUnits(heightPt);
    page->Width = NearestUnits(box.width());
    // A zero-sized crop box gives 10000 units in that direction.
    if (page->Height == 0) page->Height = 10000;
    if (page->Width == 0) page->Width = 10000;
    if (i == 1) page->Filename = fileName;

    int blocks = 0;
    for (const TRun& run : ReadRuns(*source)) {
      // The count includes runs that BlockElement later rejects.
      if (++blocks > kMaxBlocksPerPage) break;
      TTextBlock block;
      block.text = run.text;
      const double l = run.left * kPageUnitsPerPoint, r = run.right * kPageUnitsPerPoint;
      // Poppler measures y down from the top; here it becomes upward from the bottom, in page
      // units.
      const double t = (heightPt - run.top) * kPageUnitsPerPoint;
      const double b = (heightPt - run.bottom) * kPageUnitsPerPoint;
      if (run.rotated) {
        // Corner 4 not below corner 1: the block is reported as not horizontal.
        block.x[0] = l, block.x[1] = r, block.x[2] = r, block.x[3] = l + 1;
      } else {
        block.x[0] = l, block.x[1] = r, block.x[2] = r, block.x[3] = l;
      }
      block.y[0] = t, block.y[1] = t, block.y[2] = b, block.y[3] = b;
      if (TTextElement* e = BlockElement(block, i, page->Width, page->Height, context))
        page->Chars.Add(e);
    }
  }
}
