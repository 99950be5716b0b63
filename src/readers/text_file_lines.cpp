#include "readers/text_file_lines.h"

#include <QFile>
#include <QStringDecoder>

namespace {

// Windows-1252 code points of the bytes 0x80-0x9F; the five unassigned bytes keep their C1 value.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool StartsWith(const QByteArray& bytes, std::initializer_list<unsigned char> mark) {
  if (bytes.size() < qsizetype(mark.size())) return false;
  qsizetype i = 0;
  for (unsigned char c : mark)
    if (static_cast<unsigned char>(bytes[i++]) != c) return false;
  return true;
}

QString DecodeWith(QStringConverter::Encoding encoding, const char* data, qsizetype size) {
  QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
  return decoder.decode(QByteArrayView(data, size));
}

}  // namespace

QString DecodeWindows1252(const char* data, qsizetype size) {
  QString text(size, Qt::Uninitialized);
  char16_t* out = reinterpret_cast<char16_t*>(text.data());
  for (qsizetype i = 0; i < size; ++i) {
    const unsigned char c = static_cast<unsigned char>(data[i]);
    out[i] = (c >= 0x80 && c < 0xA0) ? kCp1252High[c - 0x80] : char16_t(c);
  }
  return text;
}

QStringList SplitTextLines(const QString& text) {
  QStringList lines;
  const QChar* s = text.constData();
  const qsizetype n = text.size();
  qsizetype start = 0;
  qsizetype i = 0;
  while (i < n) {
    const char16_t c = s[i].unicode();
    if (c == u'\r' || c == u'\n') {
      lines.append(QString(s + start, i - start));
      if (c == u'\r' && i + 1 < n && s[i + 1] == u'\n') ++i;
      start = ++i;
    } else {
      ++i;
    }
  }
  if (start < n) lines.append(QString(s + start, n - start));
  return lines;
}

namespace {

QString DecodeText(const QByteArray& bytes) {
  const char* data = bytes.constData();
  const qsizetype size = bytes.size();
  QString text;
  // UTF-32 LE must be tested before UTF-16 LE: its mark begins with the same two bytes.
  if (StartsWith(bytes, {0xEF, 0xBB, 0xBF})) {
    text = DecodeWith(QStringConverter::Utf8, data + 3, size - 3);
  } else if (StartsWith(bytes, {0xFF, 0xFE, 0x00, 0x00})) {
    text = DecodeWith(QStringConverter::Utf32LE, data + 4, size - 4);
  } else if (StartsWith(bytes, {0x00, 0x00, 0xFE, 0xFF})) {
    text = DecodeWith(QStringConverter::Utf32BE, data + 4, size - 4);
  } else if (StartsWith(bytes, {0xFF, 0xFE})) {
    text = DecodeWith(QStringConverter::Utf16LE, data + 2, size - 2);
  } else if (StartsWith(bytes, {0xFE, 0xFF})) {
    text = DecodeWith(QStringConverter::Utf16BE, data + 2, size - 2);
  } else {
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    text = utf8.decode(bytes);
    if (utf8.hasError()) text = DecodeWindows1252(data, size);
  }
  return text;
}

// Turns CR LF and lone CR into LF in place; the lines SplitTextLines finds stay the same.
void NormalizeLineBreaks(QString& text) {
  if (!text.contains(u'\r')) return;
  QChar* s = text.data();
  const qsizetype n = text.size();
  qsizetype w = 0;
  for (qsizetype i = 0; i < n; ++i) {
    if (s[i] == u'\r') {
      if (i + 1 < n && s[i + 1] == u'\n') ++i;
      s[w++] = u'\n';
    } else {
      s[w++] = s[i];
    }
  }
  text.truncate(w);
}

bool ReadFileBytes(const QString& fileName, QByteArray& bytes) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) return false;
  bytes = file.readAll();
  return file.error() == QFileDevice::NoError;
}

}  // namespace

QStringList DecodeTextLines(const QByteArray& bytes) {
  return SplitTextLines(DecodeText(bytes));
}

bool ReadTextFileLines(const QString& fileName, QStringList& lines) {
  lines.clear();
  QByteArray bytes;
  if (!ReadFileBytes(fileName, bytes)) return false;
  lines = DecodeTextLines(bytes);
  return true;
}

bool ReadTextFile(const QString& fileName, QString& text, QStringList& lines) {
  text.clear();
  lines.clear();
  QByteArray bytes;
  if (!ReadFileBytes(fileName, bytes)) return false;
  text = DecodeText(bytes);
  bytes = QByteArray();
  NormalizeLineBreaks(text);
  lines = SplitTextLines(text);
  // A final line break adds no line, so the joined lines do not end with one.
  if (text.endsWith(u'\n')) text.chop(1);
  return true;
}
