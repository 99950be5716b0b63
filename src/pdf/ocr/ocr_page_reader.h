#pragma once

#include <QList>
#include <QString>

#include <functional>

#include "pdf/ocr/ocr_engine.h"
#include "pdf/page/pdf_extractor.h"

// When pages are read from their pictures: Automatic where the text layer is missing or does not
// read, Always on every page, Never.
enum class TOcrMode { Automatic = 0, Always = 1, Never = 2 };

// pagesDone of pageCount pages read so far; called on the thread that runs the recognition, at the
// start, after each page and every tenth of a second in between. False stops the recognition.
using TOcrProgress = std::function<bool(int pagesDone, int pageCount)>;

// Words read below this confidence (0 to 100) are marked doubtful.
inline constexpr float kDoubtfulConfidence = 60;

// Reads pages through Tesseract: each page is drawn by the extractor's PDF library at Dpi, and the
// words found become the page's raw pieces in page units. Pages are read on worker threads, as
// many at once as there are cores; they take turns at the one open document to draw their page.
class TOcrPageReader : public TPageRecognizer {
 public:
  struct TOptions {
    TOcrMode Mode = TOcrMode::Automatic;
    QString Languages = QStringLiteral("eng");  // Tesseract's codes joined by '+'
    int Dpi = 300;
    int Threads = 0;  // 0: one per core
    TOcrProgress Progress;
  };

  explicit TOcrPageReader(TOptions options) : FOptions(std::move(options)) {}

  void Recognize(TPDFExtractor& extractor, const QString& fileName, TPageList& pages,
                 TReadContext& context) override;

  // Numbers of the pages the last call read from their pictures, in order.
  const QList<int>& RecognizedPages() const { return FRecognized; }
  // The progress callback stopped the last call: no page was changed.
  bool Stopped() const { return FStopped; }

  // The text layer of pages reads: among its pieces stand dates or amounts, and few of its
  // characters are ones no character map gave. False when the pages hold no text at all.
  static bool TextLayerReads(const TPageList& pages, TReadContext& context);
  // Replaces page's Chars with words read from a picture at dpi. Words in a column of dates or
  // amounts are mended (MendOcrNumber); words below kDoubtfulConfidence or mended are doubtful.
  // The words are read in context.
  static void PutWords(const QList<TOcrWord>& words, int dpi, TPage& page, TReadContext& context);
  // Words of a column of dates or amounts that hold a figure yet read as neither, even mended,
  // are read again by engine from their own cell of picture; the new reading replaces a word only
  // when it reads as a date or an amount. Tesseract reads some cells wrong among a page's
  // hundreds of words ("11/11" as "114/11") and right alone.
  static void ReadCellsAgain(TOcrEngine& engine, const QImage& picture, int dpi,
                             QList<TOcrWord>& words, TReadContext& context);
  // Words of a page that read as a date or as an amount.
  static int DatesAndAmounts(const TPage& page, TReadContext& context);

 private:
  // The words of each page of jobs, read in parallel; empty when stopped. Each worker reads in a
  // copy of context: what its words prove is not the run's to note.
  QList<QList<TOcrWord>> Read(TPDFPageRenderer& renderer, const QList<TPage*>& jobs,
                              const TReadContext& context);

  TOptions FOptions;
  QList<int> FRecognized;
  bool FStopped = false;
};
