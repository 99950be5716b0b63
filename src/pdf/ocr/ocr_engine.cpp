#include "pdf/ocr/ocr_engine.h"

#include <tesseract/baseapi.h>
#include <tesseract/ocrclass.h>
#include <tesseract/resultiterator.h>

#include <omp.h>

#include <mutex>
#include <string>
#include <vector>

namespace {

const QString kEnglish = QStringLiteral("eng");

// Tesseract keeps some settings (the debug file among them) process-wide: engines are started one
// at a time, so that no two threads write them at once.
std::mutex gStarting;

// Tesseract writes its notes ("Estimating resolution as ...") to the debug file.
void Quiet(tesseract::TessBaseAPI& api) {
  api.SetVariable("debug_file", "/dev/null");
}

bool Stopping(void* stop, int) {
  return static_cast<const std::atomic<bool>*>(stop)->load();
}

}  // namespace

QStringList TOcrEngine::AvailableLanguages() {
  static std::once_flag once;
  static QStringList languages;
  std::call_once(once, [] {
    std::lock_guard lock(gStarting);
    tesseract::TessBaseAPI api;
    Quiet(api);
    // Listing needs an engine that found its data folder; any one language will do.
    if (api.Init(nullptr, nullptr, tesseract::OEM_DEFAULT) != 0) return;
    std::vector<std::string> found;
    api.GetAvailableLanguagesAsVector(&found);
    for (const std::string& code : found) {
      const QString c = QString::fromStdString(code);
      if (c != u"osd") languages.append(c);
    }
    api.End();
  });
  return languages;
}

TOcrEngine::TOcrEngine(const QString& languages) : FApi(new tesseract::TessBaseAPI) {
  const QStringList available = AvailableLanguages();
  QStringList chosen;
  for (const QString& code : languages.split(u'+', Qt::SkipEmptyParts))
    if (available.contains(code.trimmed()) && !chosen.contains(code.trimmed()))
      chosen.append(code.trimmed());
  if (chosen.isEmpty()) chosen.append(kEnglish);
  FLanguages = chosen.join(u'+');
  std::lock_guard lock(gStarting);
  Quiet(*FApi);
  const std::string codes = FLanguages.toStdString();
  FReady = FApi->Init(nullptr, codes.c_str(), tesseract::OEM_DEFAULT) == 0;
  if (FReady) Quiet(*FApi);
}

TOcrEngine::~TOcrEngine() {
  if (FApi) FApi->End();
}

QList<TOcrWord> TOcrEngine::Read(const QImage& picture, int dpi, const std::atomic<bool>* stop) {
  QList<TOcrWord> words;
  if (!FReady || picture.isNull()) return words;
  // Pages are read side by side on worker threads, which take the cores: Tesseract's own threads
  // (OpenMP, started from the reading thread) would only compete with them. No active parallel
  // level keeps its loops on this thread, whatever thread count they ask for.
  omp_set_max_active_levels(0);
  const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
  FApi->SetImage(grey.constBits(), grey.width(), grey.height(), 1,
                 static_cast<int>(grey.bytesPerLine()));
  FApi->SetSourceResolution(dpi);
  tesseract::ETEXT_DESC monitor;
  if (stop) {
    monitor.cancel = Stopping;
    monitor.cancel_this = const_cast<std::atomic<bool>*>(stop);
  }
  const int failed = FApi->Recognize(&monitor);
  if (failed || (stop && stop->load())) {
    FApi->Clear();
    return words;
  }
  std::unique_ptr<tesseract::ResultIterator> it(FApi->GetIterator());
  if (it) {
    do {
      std::unique_ptr<char[]> text(it->GetUTF8Text(tesseract::RIL_WORD));
      if (!text) continue;
      TOcrWord word;
      word.Text = QString::fromUtf8(text.get()).trimmed();
      if (word.Text.isEmpty()) continue;
      int left = 0, top = 0, right = 0, bottom = 0;
      if (!it->BoundingBox(tesseract::RIL_WORD, &left, &top, &right, &bottom)) continue;
      word.Box = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
      int lineLeft = 0, lineRight = 0;
      if (!it->BoundingBox(tesseract::RIL_TEXTLINE, &lineLeft, &word.LineTop, &lineRight,
                           &word.LineBottom)) {
        word.LineTop = top;
        word.LineBottom = bottom;
      }
      word.Confidence = it->Confidence(tesseract::RIL_WORD);
      words.append(word);
    } while (it->Next(tesseract::RIL_WORD));
  }
  FApi->Clear();
  return words;
}
