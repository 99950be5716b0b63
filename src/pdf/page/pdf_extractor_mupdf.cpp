#include "pdf/page/pdf_extractor_mupdf.h"

#include <mupdf/fitz.h>

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "model/log_line.h"

namespace {

const char* const kCannotLoad = "Cannot load PDF document";

void QuietMuPDF(void*, const char*) {}

// Every MuPDF call that may throw sits in its own small function: MuPDF's errors unwind with
// longjmp, which must not cross C++ objects with destructors. Locals written inside fz_try are
// volatile so that their value survives the jump.
fz_document* OpenDocument(fz_context* ctx, const char* path) {
  fz_document* volatile doc = nullptr;
  fz_try(ctx) doc = fz_open_document(ctx, path);
  fz_catch(ctx) doc = nullptr;
  return doc;
}

bool NeedsPassword(fz_context* ctx, fz_document* doc) {
  volatile int needs = 1;
  fz_try(ctx) needs = fz_needs_password(ctx, doc);
  fz_catch(ctx) needs = 1;
  return needs != 0;
}

bool Authenticate(fz_context* ctx, fz_document* doc, const char* password) {
  volatile int ok = 0;
  fz_try(ctx) ok = fz_authenticate_password(ctx, doc, password);
  fz_catch(ctx) ok = 0;
  return ok != 0;
}

int PageCount(fz_context* ctx, fz_document* doc) {
  volatile int n = -1;
  fz_try(ctx) n = fz_count_pages(ctx, doc);
  fz_catch(ctx) n = -1;
  return n;
}

fz_page* LoadPage(fz_context* ctx, fz_document* doc, int index) {
  fz_page* volatile page = nullptr;
  fz_try(ctx) page = fz_load_page(ctx, doc, index);
  fz_catch(ctx) page = nullptr;
  return page;
}

bool BoundPage(fz_context* ctx, fz_page* page, fz_rect* bounds) {
  volatile int ok = 1;
  fz_try(ctx)* bounds = fz_bound_page(ctx, page);
  fz_catch(ctx) ok = 0;
  return ok != 0;
}

fz_stext_page* ReadText(fz_context* ctx, fz_page* page) {
  fz_stext_page* volatile text = nullptr;
  fz_stext_options options{};
  fz_try(ctx) text = fz_new_stext_page_from_page(ctx, page, &options);
  fz_catch(ctx) text = nullptr;
  return text;
}

// The context and document of one Parse call, released on every way out.
struct TMuPDFSession {
  fz_context* ctx = nullptr;
  fz_document* doc = nullptr;
  ~TMuPDFSession() {
    if (doc) fz_drop_document(ctx, doc);
    if (ctx) fz_drop_context(ctx);
  }
};

bool RegisterHandlers(fz_context* ctx) {
  int ok = 1;
  fz_try(ctx) fz_register_document_handlers(ctx);
  fz_catch(ctx) ok = 0;
  return ok != 0;
}

using TCharBox = TPDFExtractorMuPDF::TCharBox;

// A text run of the page: its text, its box in points (PDF's upward y) and its characters.
struct TRun {
  QString text;
  TPDFRect rect;
  QList<TCharBox> chars;
};

// The top and bottom (downward y) of an upright line, at most one font size high. MuPDF gives
// each character the font's full ascender and descender, often well over the font size, so lines
// set at an ordinary leading would overlap; the glyphs keep the font's proportions.
bool UprightExtent(const fz_stext_line* line, float& top, float& bottom) {
  if (line->wmode != 0 || line->dir.y != 0 || line->dir.x <= 0 || !line->first_char) return false;
  top = FLT_MAX;
  bottom = -FLT_MAX;
  for (const fz_stext_char* ch = line->first_char; ch; ch = ch->next) {
    const float above = ch->origin.y - std::min(ch->quad.ul.y, ch->quad.ur.y);
    const float below = std::max(ch->quad.ll.y, ch->quad.lr.y) - ch->origin.y;
    if (!(ch->size > 0 && above >= 0 && below >= 0)) return false;  // NaN too
    const float scale = above + below > ch->size ? ch->size / (above + below) : 1;
    top = std::min(top, ch->origin.y - above * scale);
    bottom = std::max(bottom, ch->origin.y + below * scale);
  }
  return top <= bottom;
}

struct TLineChar {
  char32_t code;
  double left;
  double right;
  double size;
};

// Letter-spaced type ("S T A R  C O F F E E") comes out with a blank between every two
// characters: the gap of the tracking, narrower than a true blank. A line where at least three
// characters in a row stand apart by such gaps is letter-spaced, and its narrow blanks are marked
// to be left out ("D r" of "2,456.78 Dr" too); the wider gaps between its words keep theirs.
std::vector<bool> LetterSpacingGaps(const std::vector<TLineChar>& chars) {
  const std::size_t n = chars.size();
  std::vector<bool> narrow(n, false);
  bool spaced = false;
  for (std::size_t k = 1; k + 1 < n; ++k) {
    const TLineChar& before = chars[k - 1];
    const TLineChar& after = chars[k + 1];
    if (chars[k].code != U' ' || before.code == U' ' || after.code == U' ') continue;
    const double size = std::max(before.size, after.size);
    narrow[k] = size > 0 && after.left - before.right < 0.2 * size;
    // Character, narrow blank, character, narrow blank, character.
    spaced = spaced || (narrow[k] && k >= 3 && narrow[k - 2]);
  }
  if (!spaced) narrow.assign(n, false);
  return narrow;
}

// The lines of the structured text as runs. Reads plain memory only, no MuPDF call that throws.
QList<TRun> ReadRuns(const fz_stext_page* text, const fz_rect& bounds) {
  QList<TRun> runs;
  for (const fz_stext_block* block = text->first_block; block; block = block->next) {
    if (block->type != FZ_STEXT_BLOCK_TEXT) continue;
    for (const fz_stext_line* line = block->u.t.first_line; line; line = line->next) {
      TRun run;
      float top = 0;
      float bottom = 0;
      if (!UprightExtent(line, top, bottom)) {
        top = line->bbox.y0;
        bottom = line->bbox.y1;
      }
      run.rect.Left = line->bbox.x0 - bounds.x0;
      run.rect.Right = line->bbox.x1 - bounds.x0;
      run.rect.Top = bounds.y1 - top;
      run.rect.Bottom = bounds.y1 - bottom;
      std::vector<TLineChar> chars;
      for (const fz_stext_char* ch = line->first_char; ch; ch = ch->next) {
        const fz_rect box = fz_rect_from_quad(ch->quad);
        const char32_t code = ch->c > 0 ? static_cast<char32_t>(ch->c) : U'?';
        chars.push_back({code, box.x0 - bounds.x0, box.x1 - bounds.x0, ch->size});
      }
      const std::vector<bool> gaps = LetterSpacingGaps(chars);
      for (std::size_t k = 0; k < chars.size(); ++k) {
        if (gaps[k]) continue;
        const TLineChar& c = chars[k];
        run.text += QString::fromUcs4(&c.code, 1);
        run.chars.append(TCharBox{c.code, c.left, c.right});
      }
      runs.append(run);
    }
  }
  return runs;
}

int TruncUnits(double points) {
  return TruncToUnitInt(points * kPageUnitsPerPoint);
}

// Starts the library and opens fileName into session; whatever stopped the opening (encryption,
// damage), the user may supply a password through ask. Throws EPdfLockedError when the document
// stays locked, EPdfError when it cannot be opened.
void Open(TMuPDFSession& session, const QString& fileName,
          const std::function<bool(QString&)>& ask) {
  session.ctx = fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT);
  fz_context* ctx = session.ctx;
  if (!ctx) throw EPdfError("Cannot start the PDF library");
  fz_set_error_callback(ctx, QuietMuPDF, nullptr);
  fz_set_warning_callback(ctx, QuietMuPDF, nullptr);
  if (!RegisterHandlers(ctx)) throw EPdfError("Cannot start the PDF library");

  const QByteArray path = QFile::encodeName(fileName);
  session.doc = OpenDocument(ctx, path.constData());
  if (session.doc && !NeedsPassword(ctx, session.doc)) return;
  QString password;
  const bool given = ask(password) && !password.isEmpty();
  bool active = false;
  if (given) {
    if (!session.doc) session.doc = OpenDocument(ctx, path.constData());
    const QByteArray pw = password.toUtf8();
    active = session.doc &&
             (!NeedsPassword(ctx, session.doc) || Authenticate(ctx, session.doc, pw.constData()));
  }
  if (!active && session.doc && NeedsPassword(ctx, session.doc)) throw EPdfLockedError(given);
  if (!active) throw EPdfError(kCannotLoad);
}

fz_pixmap* DrawPage(fz_context* ctx, fz_page* page, float scale) {
  fz_pixmap* volatile pixmap = nullptr;
  fz_try(ctx) pixmap =
      fz_new_pixmap_from_page(ctx, page, fz_scale(scale, scale), fz_device_rgb(ctx), 0);
  fz_catch(ctx) pixmap = nullptr;
  return pixmap;
}

class TMuPDFRenderer : public TPDFPageRenderer {
 public:
  explicit TMuPDFRenderer(std::unique_ptr<TMuPDFSession> session)
      : FSession(std::move(session)), FCount(::PageCount(FSession->ctx, FSession->doc)) {}

  int PageCount() const override { return std::max(FCount, 0); }

  QImage RenderPage(int pageNumber, double dpi) override {
    if (pageNumber < 1 || pageNumber > PageCount()) return {};
    fz_context* ctx = FSession->ctx;
    fz_page* page = LoadPage(ctx, FSession->doc, pageNumber - 1);
    if (!page) return {};
    fz_rect bounds{};
    fz_pixmap* pixmap = nullptr;
    if (BoundPage(ctx, page, &bounds) &&
        SizeAllowed(bounds.x1 - bounds.x0, bounds.y1 - bounds.y0, dpi))
      pixmap = DrawPage(ctx, page, static_cast<float>(dpi / 72.0));
    fz_drop_page(ctx, page);
    if (!pixmap) return {};
    QImage image;
    if (fz_pixmap_components(ctx, pixmap) == 3 && !fz_pixmap_alpha(ctx, pixmap)) {
      // The pixmap's rows may be padded: the picture is built from them one by one.
      const int w = fz_pixmap_width(ctx, pixmap), h = fz_pixmap_height(ctx, pixmap);
      const qsizetype stride = fz_pixmap_stride(ctx, pixmap);
      const unsigned char* samples = fz_pixmap_samples(ctx, pixmap);
      image = QImage(w, h, QImage::Format_RGB888);
      for (int y = 0; y < h && !image.isNull(); ++y)
        std::memcpy(image.scanLine(y), samples + y * stride, static_cast<size_t>(w) * 3);
    }
    fz_drop_pixmap(ctx, pixmap);
    return image;
  }

 private:
  std::unique_ptr<TMuPDFSession> FSession;
  int FCount;
};

}  // namespace

void TPDFExtractorMuPDF::Parse(const QString& fileName, TPageList& pages, TReadContext& context,
                               const TPDFVisualParseCallback&) {
  if (fileName.isEmpty() || !QFileInfo(fileName).isFile()) return;
  TMuPDFSession session;
  Open(session, fileName, [this](QString& password) { return AskPassword(password); });
  fz_context* ctx = session.ctx;

  const int count = PageCount(ctx, session.doc);
  if (count < 0) throw EPdfError(kCannotLoad);
  for (int i = 1; i <= count; ++i) {
    fz_page* source = LoadPage(ctx, session.doc, i - 1);
    if (!source) {
      FX_LOG(QStringLiteral("page %1 cannot be read").arg(i));
      continue;
    }
    fz_rect bounds{};
    fz_stext_page* text = BoundPage(ctx, source, &bounds) ? ReadText(ctx, source) : nullptr;
    fz_drop_page(ctx, source);
    if (!text) {
      FX_LOG(QStringLiteral("page %1 cannot be read").arg(i));
      continue;
    }
    const QList<TRun> runs = ReadRuns(text, bounds);
    fz_drop_stext_page(ctx, text);

    auto* page = pages.Add(new TPage);
    page->Number = i;
    page->Height = NearestUnits(bounds.y1 - bounds.y0);
    page->Width = NearestUnits(bounds.x1 - bounds.x0);
    if (i == 1) page->Filename = fileName;

    QHash<const TTextElement*, int> runOf;
    for (int r = 0; r < runs.size(); ++r) {
      const TRun& run = runs[r];
      QString value = run.text;
      value.replace(QChar(0x00A0), u' ').replace(QChar(0xC2A0), u' ');
      if (TrimBlanks(value).isEmpty()) continue;
      const TPDFRect& rect = run.rect;
      auto* e = new TTextElement(value, page->Height - TruncUnits(rect.Top), TruncUnits(rect.Left),
                                 std::max(TruncUnits(rect.Top - rect.Bottom) + 1, 1),
                                 std::max(TruncUnits(rect.Right - rect.Left) + 1, 1), context);
      e->OriginalRect = rect;
      FX_LOG(ElementLogLine(QStringLiteral("character: p. "), i, *e));
      page->Chars.Add(e);
      runOf.insert(e, r);
    }
    page->Chars.Sort(TextElementCharComparer);

    // Runs holding blanks are cut into words; the parts inserted here are not visited again.
    const QList<TTextElement*> runElements = page->Chars.Items();
    for (TTextElement* e : runElements) {
      const QString& v = e->Value();
      if (v.contains(u' ') || v.contains(u'\r') || v.contains(u'\n'))
        SplitRun(*page, e, runs[runOf.value(e)].chars);
    }
  }
}

std::unique_ptr<TPDFPageRenderer> TPDFExtractorMuPDF::OpenRenderer(const QString& fileName) {
  if (fileName.isEmpty() || !QFileInfo(fileName).isFile()) throw EPdfError(kCannotLoad);
  auto session = std::make_unique<TMuPDFSession>();
  Open(*session, fileName, [this](QString& password) { return AskPassword(password); });
  if (PageCount(session->ctx, session->doc) < 0) throw EPdfError(kCannotLoad);
  return std::make_unique<TMuPDFRenderer>(std::move(session));
}

void TPDFExtractorMuPDF::SplitRun(TPage& page, TTextElement* e, const QList<TCharBox>& chars) {
  struct TWord {
    QString text;
    double left = 0;
    double right = 0;
    int length = 0;
  };
  QList<TWord> words;
  TWord word;
  qsizetype blanksFrom = -1;  // blanks after the word's last character, kept if the word goes on
  for (qsizetype k = 0; k < chars.size(); ++k) {
    const TCharBox& ch = chars[k];
    // The walk stays within the run's own characters; it also ends past the run's right edge.
    if (ch.left > e->OriginalRect.Right) break;
    // Blanks have boxes of their own: a gap filled with them ("05-18      05-19" of a padded
    // report line) is measured between the printed characters on either side, and a word starts
    // at its first printed character.
    if (QChar::isSpace(ch.code)) {
      if (word.length > 0 && blanksFrom < 0) blanksFrom = k;
      continue;
    }
    if (word.length == 0 || (word.length >= 2 && TruncUnits(ch.left - word.right) > e->Height)) {
      if (word.length > 0) words.append(word);
      word = TWord{QString::fromUcs4(&ch.code, 1), ch.left, ch.right, 1};
    } else {
      for (qsizetype b = blanksFrom < 0 ? k : blanksFrom; b <= k; ++b)
        word.text.append(QChar::fromUcs4(chars[b].code));
      word.length += static_cast<int>(k - (blanksFrom < 0 ? k : blanksFrom)) + 1;
      word.right = ch.right;
    }
    blanksFrom = -1;
  }
  if (word.length > 0) words.append(word);

  int at = page.Chars.IndexOf(e);
  if (at < 0) return;
  for (const TWord& w : words) {
    const QString value = TrimBlanks(w.text);
    if (value.isEmpty()) continue;
    page.Chars.Insert(
        ++at, new TTextElement(value, e->Top, TruncUnits(w.left), e->Height,
                               std::max(TruncUnits(w.right - w.left) + 1, 1), e->Context()));
  }
  page.Chars.Remove(e);
}
