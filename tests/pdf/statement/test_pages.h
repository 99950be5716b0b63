#pragma once

#include <QString>
#include <QStringList>

#include <ostream>

#include "model/log_line.h"
#include "pdf/page/page.h"
#include "support/test_context.h"

// Pages built in code for the statement run's pieces: a letter-size page in page units, with
// elements added in reading order.
inline TPage* NewPage(int number, int height = 3300) {
  auto* page = new TPage;
  page->Number = number;
  page->Width = 2550;
  page->Height = height;
  return page;
}

inline TTextElement* AddText(TPage& page, const QString& value, int top, int left = 100,
                             int width = 200, int height = 40) {
  return page.Texts.Add(new TTextElement(value, top, left, height, width, TestContext()));
}

inline QStringList Values(const TPage& page) {
  QStringList values;
  for (const TTextElement* e : page.Texts) values.append(e->Value());
  return values;
}

// Collects the diagnostic log while it lives; lines come without their time stamp.
class TLogCapture {
 public:
  TLogCapture() { SetLogSink(&FLines); }
  ~TLogCapture() { SetLogSink(nullptr); }
  TLogCapture(const TLogCapture&) = delete;
  TLogCapture& operator=(const TLogCapture&) = delete;

  QStringList Texts() const {
    QStringList texts;
    for (const QString& line : FLines) {
      // "HH:mm:ss.zzz:" precedes text lines; bare numbers stand alone.
      texts.append(line.size() > 13 && line[12] == u':' ? line.mid(13) : line);
    }
    return texts;
  }

 private:
  QStringList FLines;
};

// Readable QString output in test failures (QStringList prints through it).
inline void PrintTo(const QString& s, std::ostream* os) {
  *os << '"' << s.toStdString() << '"';
}
