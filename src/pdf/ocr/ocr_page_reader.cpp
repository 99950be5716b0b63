#include "pdf/ocr/ocr_page_reader.h"

#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "model/log_line.h"
#include "model/read_context.h"
#include "pdf/ocr/ocr_mending.h"

namespace {

// A text layer with at least this many characters and not one date or amount among them does not
// read; below it a page may simply say little.
constexpr int kFewCharacters = 40;
// Characters no character map gave: more than this share of them and the text layer does not read.
constexpr double kUnmappedShare = 0.3;
// Text recognition replaces a text layer that does not read only when it finds this many dates and
// amounts on the page.
constexpr int kEnoughNumbers = 2;

bool Unmapped(QChar c) {
  const char16_t u = c.unicode();
  return u == 0xFFFD || (u < 0x20 && u != u'\t') || (u >= 0xE000 && u <= 0xF8FF);
}

bool IsDateOrAmount(const QString& token, TReadContext& context) {
  return (TTextElement::CheckIfDate(token, context) &&
          (token.contains(u'/') || token.contains(u'-') || token.contains(u'.'))) ||
         TTextElement::CheckIfAmount(token);
}

// Words of other lines that read as dates or amounts as they were read, sharing some of the
// width of word i: at least this many and it stands in a column of them.
constexpr int kColumnNumbers = 2;

bool InNumberColumn(const QList<TOcrWord>& words, const QList<bool>& readsAsNumber, qsizetype i) {
  const QRect& box = words[i].Box;
  int numbers = 0;
  for (qsizetype j = 0; j < words.size() && numbers < kColumnNumbers; ++j) {
    const QRect& other = words[j].Box;
    const bool otherLine = other.bottom() < box.top() || other.top() > box.bottom();
    const bool sharesWidth = other.left() <= box.right() && other.right() >= box.left();
    if (readsAsNumber[j] && otherLine && sharesWidth) ++numbers;
  }
  return numbers >= kColumnNumbers;
}

bool HoldsFigure(const QString& s) {
  return std::any_of(s.begin(), s.end(), [](QChar c) { return c.isDigit(); });
}

QList<bool> ReadingsAsNumbers(const QList<TOcrWord>& words, TReadContext& context) {
  QList<bool> readsAsNumber;
  readsAsNumber.reserve(words.size());
  for (const TOcrWord& w : words) readsAsNumber.append(IsDateOrAmount(w.Text, context));
  return readsAsNumber;
}

// Pieces that are or hold a date or an amount; counting stops at enough of them.
int NumbersIn(const TObjectList<TTextElement>& elements, TReadContext& context,
              int enough = INT_MAX) {
  int numbers = 0;
  for (const TTextElement* e : elements) {
    if (numbers >= enough) break;
    if (IsDateOrAmount(e->Value(), context)) {
      ++numbers;
      continue;
    }
    for (const QString& token : e->Value().split(u' ', Qt::SkipEmptyParts))
      if (IsDateOrAmount(token, context)) ++numbers;
  }
  return numbers;
}

}  // namespace

bool TOcrPageReader::TextLayerReads(const TPageList& pages, TReadContext& context) {
  qsizetype characters = 0, unmapped = 0;
  for (const TPage* page : pages) {
    for (const TTextElement* e : page->Chars) {
      characters += e->Value().size();
      unmapped += std::count_if(e->Value().begin(), e->Value().end(), Unmapped);
    }
  }
  if (characters == 0) return false;
  if (unmapped > kUnmappedShare * characters) return false;
  if (characters < kFewCharacters) return true;
  // One date or amount will do: on a statement that reads, it stands near the start.
  return std::any_of(pages.begin(), pages.end(), [&context](const TPage* page) {
    return NumbersIn(page->Chars, context, 1) > 0;
  });
}

int TOcrPageReader::DatesAndAmounts(const TPage& page, TReadContext& context) {
  return NumbersIn(page.Chars, context);
}

void TOcrPageReader::ReadCellsAgain(TOcrEngine& engine, const QImage& picture, int dpi,
                                    QList<TOcrWord>& words, TReadContext& context) {
  const QList<bool> readsAsNumber = ReadingsAsNumbers(words, context);
  for (qsizetype i = 0; i < words.size(); ++i) {
    TOcrWord& w = words[i];
    if (readsAsNumber[i] || !HoldsFigure(w.Text) ||
        IsDateOrAmount(MendOcrNumber(w.Text, context), context) ||
        !InNumberColumn(words, readsAsNumber, i))
      continue;
    // A margin of a quarter of the text's height: the whole cell, none of its neighbours.
    const int margin = std::max(std::min(w.Box.height(), w.LineBottom - w.LineTop) / 4, 2);
    const QRect cell = w.Box.adjusted(-margin, -margin, margin, margin) & picture.rect();
    if (cell.isEmpty()) continue;
    const QList<TOcrWord> again =
        engine.Read(picture.copy(cell), dpi, nullptr, TOcrEngine::TLayout::Line);
    if (again.size() != 1 || !IsDateOrAmount(MendOcrNumber(again[0].Text, context), context))
      continue;
    FX_LOG(QStringLiteral("read again: ") + w.Text + QStringLiteral(" as ") + again[0].Text);
    w.Text = again[0].Text;
    w.Box = again[0].Box.translated(cell.topLeft());
    w.LineTop = std::max(w.LineTop, w.Box.top());
    w.LineBottom = std::min(w.LineBottom, w.Box.bottom() + 1);
    w.Confidence = again[0].Confidence;
    w.ReadAgain = true;
  }
}

void TOcrPageReader::PutWords(const QList<TOcrWord>& words, int dpi, TPage& page,
                              TReadContext& context) {
  page.Chars.Clear();
  if (dpi <= 0) return;
  const double perUnit = TPDFPageRenderer::PixelsPerUnit(dpi);
  const auto units = [perUnit](int pixels) { return RoundToUnitInt(pixels / perUnit); };
  const QList<bool> readsAsNumber = ReadingsAsNumbers(words, context);
  for (qsizetype i = 0; i < words.size(); ++i) {
    const TOcrWord& w = words[i];
    // Only a cell of a column of dates or amounts must hold one: a word elsewhere (a reference,
    // the name of a road or a model) stays as read.
    QString text = MendOcrNumber(w.Text, context);
    if (text != w.Text && !InNumberColumn(words, readsAsNumber, i)) text = w.Text;
    // The words of a line share its extent, as the pieces of a text layer share their font's, so
    // that a word without ascenders is not taken for a line of its own.
    const int top = std::min(w.LineTop, w.Box.top());
    const int bottom = std::max(w.LineBottom - 1, w.Box.bottom());
    auto* e = new TTextElement(text, units(top), units(w.Box.left()),
                               std::max(units(bottom - top + 1), 1),
                               std::max(units(w.Box.width()), 1), context);
    e->Doubtful = text != w.Text || w.Confidence < kDoubtfulConfidence || w.ReadAgain;
    e->WholeWord = true;
    page.Chars.Add(e);
  }
}

QList<QList<TOcrWord>> TOcrPageReader::Read(TPDFPageRenderer& renderer, const QList<TPage*>& jobs,
                                            const TReadContext& context) {
  const int count = static_cast<int>(jobs.size());
  QList<QList<TOcrWord>> results(count);
  std::atomic<int> next{0};
  std::atomic<bool> stop{false};
  std::mutex mutex;
  std::mutex drawing;  // a renderer draws one page at a time
  std::condition_variable changed;
  int finished = 0;

  const int cores =
      FOptions.Threads > 0 ? FOptions.Threads : std::max(QThread::idealThreadCount(), 1);
  const int threadCount = std::min(cores, count);
  std::vector<std::thread> workers;
  for (int t = 0; t < threadCount; ++t) {
    workers.emplace_back([&, own = context]() mutable {
      TOcrEngine engine(FOptions.Languages);
      for (int j = next++; j < count && !stop; j = next++) {
        QImage picture;
        {
          std::lock_guard lock(drawing);
          picture = renderer.RenderPage(jobs[j]->Number, FOptions.Dpi);
        }
        QList<TOcrWord> words = engine.Read(picture, FOptions.Dpi, &stop);
        if (!stop) ReadCellsAgain(engine, picture, FOptions.Dpi, words, own);
        std::lock_guard lock(mutex);
        results[j] = std::move(words);
        ++finished;
        changed.notify_all();
      }
      std::lock_guard lock(mutex);
      changed.notify_all();
    });
  }

  int reported = -1;
  for (;;) {
    int done = 0;
    {
      std::unique_lock lock(mutex);
      changed.wait_for(lock, std::chrono::milliseconds(100),
                       [&] { return finished != reported || finished == count; });
      done = finished;
    }
    if (done == count) break;
    if (FOptions.Progress && !FOptions.Progress(done, count)) {
      stop = true;
      break;
    }
    reported = done;
  }
  for (std::thread& w : workers) w.join();
  if (stop) {
    FStopped = true;
    return {};
  }
  if (FOptions.Progress) FOptions.Progress(count, count);
  return results;
}

void TOcrPageReader::Recognize(TPDFExtractor& extractor, const QString& fileName, TPageList& pages,
                               TReadContext& context) {
  FRecognized.clear();
  FStopped = false;
  if (FOptions.Mode == TOcrMode::Never || pages.IsEmpty()) return;

  // Under Automatic, a text layer that does not read is replaced only on the pages where the
  // picture shows dates and amounts; pages without any text are read as they are.
  bool verify = false;
  if (FOptions.Mode == TOcrMode::Automatic) {
    const bool anyText =
        std::any_of(pages.begin(), pages.end(), [](const TPage* p) { return !p->Chars.IsEmpty(); });
    if (anyText) {
      if (TextLayerReads(pages, context)) return;
      verify = true;
    }
  }
  std::unique_ptr<TPDFPageRenderer> renderer;
  try {
    renderer = extractor.OpenRenderer(fileName);
  } catch (const EPdfError& e) {
    // The text layer was read, so this is rare: the pages stay as they were read.
    FX_LOG(QStringLiteral("pages cannot be drawn: ") + QString::fromLocal8Bit(e.what()));
    return;
  }
  const QList<TPage*> jobs = pages.Items();
  const QList<QList<TOcrWord>> words = Read(*renderer, jobs, context);
  if (FStopped) return;
  for (int i = 0; i < jobs.size(); ++i) {
    TPage& page = *jobs[i];
    if (verify && !page.Chars.IsEmpty()) {
      TPage read;
      PutWords(words[i], FOptions.Dpi, read, context);
      if (DatesAndAmounts(read, context) < kEnoughNumbers) continue;
    }
    PutWords(words[i], FOptions.Dpi, page, context);
    FRecognized.append(page.Number);
    FX_LOG(QStringLiteral("page %1 read from its picture: %2 words")
               .arg(page.Number)
               .arg(page.Chars.Count()));
  }
}
