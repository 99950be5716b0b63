#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include <atomic>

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
  bool ReadAgain = false;  // misread in the page, read again from its own cell
};

// One Tesseract instance over libtesseract's C interface. It loads its languages once and then
// reads one picture at a time; an engine belongs to one thread and reads on that thread alone.
// libtesseract is opened when the first engine is made: with the libraries it needs it costs more
// to link at start than reading a statement with a text layer, which never uses it.
class TOcrEngine {
 public:
  // What a picture holds: a whole page, whose blocks and lines Tesseract finds itself, or one
  // line of text cut from a page (a cell).
  enum class TLayout { Page, Line };

  // languages: Tesseract's codes joined by '+', e.g. "eng+deu". Codes without data on this
  // machine are left out; English stands in when none is left.
  explicit TOcrEngine(const QString& languages);
  ~TOcrEngine();
  TOcrEngine(const TOcrEngine&) = delete;
  TOcrEngine& operator=(const TOcrEngine&) = delete;

  // False when Tesseract could not start (the library or any language data missing).
  bool IsReady() const { return FReady; }
  QString Languages() const { return FLanguages; }
  // The words of picture, scanned at dpi, in Tesseract's reading order. Once *stop turns true the
  // reading ends within the word being read and nothing is returned.
  QList<TOcrWord> Read(const QImage& picture, int dpi, const std::atomic<bool>* stop = nullptr,
                       TLayout layout = TLayout::Page);

  // The language codes whose data this machine holds; none without the library.
  static QStringList AvailableLanguages();

 private:
  tesseract::TessBaseAPI* FApi = nullptr;
  QString FLanguages;
  bool FReady = false;
};
