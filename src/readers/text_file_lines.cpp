#include "readers/text_file_lines.h"

#include <QFile>
#include <QStringDecoder>

#include <cstring>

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

// The first c in s[from, n), or n. Four characters are tested at a time: a word holds c when
// one of its 16-bit lanes is zero after the exclusive or with c in every lane.
qsizetype FindChar(const char16_t* s, qsizetype from, qsizetype n, char16_t c) {
  constexpr quint64 kOnes = 0x0001000100010001ULL;
  constexpr quint64 kHighBits = 0x8000800080008000ULL;
  const quint64 pattern = kOnes * c;
  qsizetype i = from;
  for (; i + 4 <= n; i += 4) {
    quint64 word;
    std::memcpy(&word, s + i, sizeof word);
    const quint64 x = word ^ pattern;
    if ((x - kOnes) & ~x & kHighBits) break;
  }
  while (i < n && s[i] != c) ++i;
  return i;
}

// Turns CR LF and lone CR into LF in place, moving the text between breaks in pieces.
void NormalizeLineBreaks(QString& text) {
  const qsizetype n = text.size();
  qsizetype r = FindChar(reinterpret_cast<const char16_t*>(text.constData()), 0, n, u'\r');
  if (r == n) return;
  char16_t* s = reinterpret_cast<char16_t*>(text.data());
  qsizetype w = r;  // the text before the first CR stays where it is
  while (r < n) {
    s[w++] = u'\n';
    qsizetype from = r + 1;
    if (from < n && s[from] == u'\n') ++from;
    r = FindChar(s, from, n, u'\r');
    std::memmove(s + w, s + from, size_t(r - from) * sizeof(char16_t));
    w += r - from;
  }
  text.truncate(w);
}

bool ReadFileBytes(const QString& fileName, QByteArray& bytes, QString* problem) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) return false;
  if (file.size() > kMaxTextFileBytes) {
    if (problem) {
      constexpr double kMiB = 1 << 20;
      *problem = QStringLiteral(
                     "This file is %1 MiB (%2 bytes), more than the %3 MiB a statement "
                     "in OFX or QIF form may be: it was not read.")
                     .arg(double(file.size()) / kMiB, 0, 'f', 1)
                     .arg(file.size())
                     .arg(kMaxTextFileBytes >> 20);
    }
    return false;
  }
  bytes = file.readAll();
  return file.error() == QFileDevice::NoError;
}

}  // namespace

TTextLines::TTextLines(QString text) : FText(std::move(text)) {
  NormalizeLineBreaks(FText);
  if (FText.isEmpty()) return;
  // A final line break adds no line, so the text does not keep it. The text is not changed
  // after this point: the lines are views into it.
  if (FText.endsWith(u'\n')) FText.chop(1);
  const char16_t* s = reinterpret_cast<const char16_t*>(FText.constData());
  const qsizetype n = FText.size();
  FStarts.push_back(0);
  for (qsizetype i = FindChar(s, 0, n, u'\n'); i < n; i = FindChar(s, i + 1, n, u'\n'))
    FStarts.push_back(i + 1);
  FStarts.push_back(n + 1);
}

TTextLines::TTextLines(const QStringList& lines) : FText(lines.join(u'\n')) {
  if (lines.isEmpty()) return;
  FStarts.reserve(size_t(lines.size()) + 1);
  qsizetype start = 0;
  for (const QString& line : lines) {
    FStarts.push_back(start);
    start += line.size() + 1;
  }
  FStarts.push_back(start);
}

TTextLines DecodeTextLines(const QByteArray& bytes) {
  return TTextLines(DecodeText(bytes));
}

bool ReadTextFile(const QString& fileName, TTextLines& lines, QString* problem) {
  lines = TTextLines();
  QByteArray bytes;
  if (!ReadFileBytes(fileName, bytes, problem)) return false;
  QString text = DecodeText(bytes);
  bytes = QByteArray();  // the file's bytes and its text are not held at the same time
  lines = TTextLines(std::move(text));
  return true;
}
