#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>

namespace tesseract {
class TessBaseAPI;
}

// One word Tesseract read: its text, its box in the picture's pixels, the top and bottom of the
// text line it stands in and its confidence (0 to 100).
struct TOcrWord {
  QString Text;
  QRect Box;
  int LineTop = 0;
  int LineBottom = 0;
  float Confidence = 0;
};

// One Tesseract instance over libtesseract's C++ interface. It loads its languages once and then
// reads one picture at a time; an engine belongs to one thread and reads on that thread alone.
class TOcrEngine {
 public:
  // languages: Tesseract's codes joined by '+', e.g. "eng+deu". Codes without data on this
  // machine are left out; English stands in when none is left.
  explicit TOcrEngine(const QString& languages);
  ~TOcrEngine();
  TOcrEngine(const TOcrEngine&) = delete;
  TOcrEngine& operator=(const TOcrEngine&) = delete;

  // False when Tesseract could not start (no language data at all).
  bool IsReady() const { return FReady; }
  QString Languages() const { return FLanguages; }
  // The words of picture, scanned at dpi, in Tesseract's reading order. Once *stop turns true the
  // reading ends within the word being read and nothing is returned.
  QList<TOcrWord> Read(const QImage& picture, int dpi, const std::atomic<bool>* stop = nullptr);

  // The language codes whose data this machine holds.
  static QStringList AvailableLanguages();

 private:
  std::unique_ptr<tesseract::TessBaseAPI> FApi;
  QString FLanguages;
  bool FReady = false;
};
