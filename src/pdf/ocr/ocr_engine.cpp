#include "pdf/ocr/ocr_engine.h"

#include <tesseract/capi.h>

#include <dlfcn.h>

#include <memory>
#include <mutex>
#include <string>

#include "model/log_line.h"

namespace {

const QString kEnglish = QStringLiteral("eng");

// The functions of libtesseract's C interface the engine calls, found once in the library opened
// at first use. Loaded is false when the library or any one of them is missing.
struct TTesseract {
  decltype(&TessBaseAPICreate) Create = nullptr;
  decltype(&TessBaseAPIDelete) Delete = nullptr;
  decltype(&TessBaseAPISetVariable) SetVariable = nullptr;
  decltype(&TessBaseAPIInit2) Init = nullptr;
  decltype(&TessBaseAPIGetAvailableLanguagesAsVector) AvailableLanguages = nullptr;
  decltype(&TessBaseAPIEnd) End = nullptr;
  decltype(&TessBaseAPISetImage) SetImage = nullptr;
  decltype(&TessBaseAPISetSourceResolution) SetSourceResolution = nullptr;
  decltype(&TessBaseAPISetPageSegMode) SetPageSegMode = nullptr;
  decltype(&TessBaseAPIRecognize) Recognize = nullptr;
  decltype(&TessBaseAPIGetIterator) GetIterator = nullptr;
  decltype(&TessBaseAPIClear) Clear = nullptr;
  decltype(&TessResultIteratorDelete) IteratorDelete = nullptr;
  decltype(&TessResultIteratorGetPageIteratorConst) IteratorPage = nullptr;
  decltype(&TessResultIteratorGetUTF8Text) IteratorText = nullptr;
  decltype(&TessResultIteratorConfidence) IteratorConfidence = nullptr;
  decltype(&TessResultIteratorNext) IteratorNext = nullptr;
  decltype(&TessPageIteratorBoundingBox) BoundingBox = nullptr;
  decltype(&TessDeleteText) DeleteText = nullptr;
  decltype(&TessDeleteTextArray) DeleteTextArray = nullptr;
  decltype(&TessMonitorCreate) MonitorCreate = nullptr;
  decltype(&TessMonitorDelete) MonitorDelete = nullptr;
  decltype(&TessMonitorSetCancelFunc) MonitorSetCancelFunc = nullptr;
  decltype(&TessMonitorSetCancelThis) MonitorSetCancelThis = nullptr;
  // OpenMP's, found among the libraries Tesseract brought in; null when it runs without OpenMP.
  void (*SetMaxActiveLevels)(int) = nullptr;
  bool Loaded = false;
};

const TTesseract& Tesseract() {
  static const TTesseract library = [] {
    TTesseract t;
    // Kept open for the life of the process: engines may be made again at any time.
    void* handle = dlopen(FX_TESSERACT_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      FX_LOG(QStringLiteral("text recognition is not available: ") +
             QString::fromLocal8Bit(dlerror()));
      return t;
    }
    bool all = true;
    const auto find = [&](auto& function, const char* name) {
      function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(handle, name));
      all = all && function;
    };
    find(t.Create, "TessBaseAPICreate");
    find(t.Delete, "TessBaseAPIDelete");
    find(t.SetVariable, "TessBaseAPISetVariable");
    find(t.Init, "TessBaseAPIInit2");
    find(t.AvailableLanguages, "TessBaseAPIGetAvailableLanguagesAsVector");
    find(t.End, "TessBaseAPIEnd");
    find(t.SetImage, "TessBaseAPISetImage");
    find(t.SetSourceResolution, "TessBaseAPISetSourceResolution");
    find(t.SetPageSegMode, "TessBaseAPISetPageSegMode");
    find(t.Recognize, "TessBaseAPIRecognize");
    find(t.GetIterator, "TessBaseAPIGetIterator");
    find(t.Clear, "TessBaseAPIClear");
    find(t.IteratorDelete, "TessResultIteratorDelete");
    find(t.IteratorPage, "TessResultIteratorGetPageIteratorConst");
    find(t.IteratorText, "TessResultIteratorGetUTF8Text");
    find(t.IteratorConfidence, "TessResultIteratorConfidence");
    find(t.IteratorNext, "TessResultIteratorNext");
    find(t.BoundingBox, "TessPageIteratorBoundingBox");
    find(t.DeleteText, "TessDeleteText");
    find(t.DeleteTextArray, "TessDeleteTextArray");
    find(t.MonitorCreate, "TessMonitorCreate");
    find(t.MonitorDelete, "TessMonitorDelete");
    find(t.MonitorSetCancelFunc, "TessMonitorSetCancelFunc");
    find(t.MonitorSetCancelThis, "TessMonitorSetCancelThis");
    t.SetMaxActiveLevels =
        reinterpret_cast<void (*)(int)>(dlsym(handle, "omp_set_max_active_levels"));
    t.Loaded = all;
    if (!all) FX_LOG(QStringLiteral("text recognition is not available: ") + FX_TESSERACT_LIBRARY +
                     QStringLiteral(" lacks a function"));
    return t;
  }();
  return library;
}

// Tesseract keeps some settings (the debug file among them) process-wide: engines are started one
// at a time, so that no two threads write them at once.
std::mutex gStarting;

// Tesseract writes its notes ("Estimating resolution as ...") to the debug file.
void Quiet(tesseract::TessBaseAPI* api) {
  Tesseract().SetVariable(api, "debug_file", "/dev/null");
}

bool Stopping(void* stop, int) {
  return static_cast<const std::atomic<bool>*>(stop)->load();
}

}  // namespace

QStringList TOcrEngine::AvailableLanguages() {
  static std::once_flag once;
  static QStringList languages;
  std::call_once(once, [] {
    const TTesseract& tess = Tesseract();
    if (!tess.Loaded) return;
    std::lock_guard lock(gStarting);
    tesseract::TessBaseAPI* api = tess.Create();
    Quiet(api);
    // Listing needs an engine that found its data folder; any one language will do.
    if (tess.Init(api, nullptr, nullptr, tesseract::OEM_DEFAULT) == 0) {
      if (char** found = tess.AvailableLanguages(api)) {
        for (char** code = found; *code; ++code) {
          const QString c = QString::fromUtf8(*code);
          if (c != u"osd") languages.append(c);
        }
        tess.DeleteTextArray(found);
      }
      tess.End(api);
    }
    tess.Delete(api);
  });
  return languages;
}

TOcrEngine::TOcrEngine(const QString& languages) {
  const QStringList available = AvailableLanguages();
  QStringList chosen;
  for (const QString& code : languages.split(u'+', Qt::SkipEmptyParts))
    if (available.contains(code.trimmed()) && !chosen.contains(code.trimmed()))
      chosen.append(code.trimmed());
  if (chosen.isEmpty()) chosen.append(kEnglish);
  FLanguages = chosen.join(u'+');
  const TTesseract& tess = Tesseract();
  if (!tess.Loaded) return;
  std::lock_guard lock(gStarting);
  FApi = tess.Create();
  Quiet(FApi);
  const std::string codes = FLanguages.toStdString();
  FReady = tess.Init(FApi, nullptr, codes.c_str(), tesseract::OEM_DEFAULT) == 0;
  if (FReady) Quiet(FApi);
}

TOcrEngine::~TOcrEngine() {
  if (!FApi) return;
  Tesseract().End(FApi);
  Tesseract().Delete(FApi);
}

QList<TOcrWord> TOcrEngine::Read(const QImage& picture, int dpi, const std::atomic<bool>* stop,
                                 TLayout layout) {
  QList<TOcrWord> words;
  if (!FReady || picture.isNull()) return words;
  const TTesseract& tess = Tesseract();
  // Pages are read side by side on worker threads, which take the cores: Tesseract's own threads
  // (OpenMP, started from the reading thread) would only compete with them. No active parallel
  // level keeps its loops on this thread, whatever thread count they ask for.
  if (tess.SetMaxActiveLevels) tess.SetMaxActiveLevels(0);
  const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
  tess.SetImage(FApi, grey.constBits(), grey.width(), grey.height(), 1,
                static_cast<int>(grey.bytesPerLine()));
  tess.SetSourceResolution(FApi, dpi);
  // The library's own default reads a page as one block, which passes over shaded or framed rows
  // (a statement date in a box): a page gets Tesseract's layout analysis, as its command does.
  tess.SetPageSegMode(FApi, layout == TLayout::Line ? tesseract::PSM_SINGLE_LINE
                                                    : tesseract::PSM_AUTO);
  const std::unique_ptr<ETEXT_DESC, decltype(tess.MonitorDelete)> monitor(tess.MonitorCreate(),
                                                                          tess.MonitorDelete);
  if (stop) {
    tess.MonitorSetCancelFunc(monitor.get(), Stopping);
    tess.MonitorSetCancelThis(monitor.get(), const_cast<std::atomic<bool>*>(stop));
  }
  const int failed = tess.Recognize(FApi, monitor.get());
  if (failed || (stop && stop->load())) {
    tess.Clear(FApi);
    return words;
  }
  const std::unique_ptr<TessResultIterator, decltype(tess.IteratorDelete)> it(
      tess.GetIterator(FApi), tess.IteratorDelete);
  if (it) {
    const TessPageIterator* page = tess.IteratorPage(it.get());
    do {
      char* text = tess.IteratorText(it.get(), tesseract::RIL_WORD);
      if (!text) continue;
      TOcrWord word;
      word.Text = QString::fromUtf8(text).trimmed();
      tess.DeleteText(text);
      if (word.Text.isEmpty()) continue;
      int left = 0, top = 0, right = 0, bottom = 0;
      if (!tess.BoundingBox(page, tesseract::RIL_WORD, &left, &top, &right, &bottom)) continue;
      word.Box = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
      int lineLeft = 0, lineRight = 0;
      if (!tess.BoundingBox(page, tesseract::RIL_TEXTLINE, &lineLeft, &word.LineTop, &lineRight,
                            &word.LineBottom)) {
        word.LineTop = top;
        word.LineBottom = bottom;
      }
      word.Confidence = tess.IteratorConfidence(it.get(), tesseract::RIL_WORD);
      words.append(word);
    } while (tess.IteratorNext(it.get(), tesseract::RIL_WORD));
  }
  tess.Clear(FApi);
  return words;
}
