#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

// The text of a file and its lines, as the interchange readers take them. The lines are views
// into the text, which this object holds and never changes: a line given out stays valid as long
// as the object (or a copy of it) lives. One string for the whole file instead of one per line
// saves an allocation a line and most of the memory of a large file.
class TTextLines {
 public:
  TTextLines() = default;
  // Text whose lines end at CR LF, LF or CR; a final line break does not add an empty line. The
  // breaks become "\n" in place.
  explicit TTextLines(QString text);
  // Lines given one by one, each kept whole whatever it holds.
  explicit TTextLines(const QStringList& lines);

  // The lines joined by "\n".
  const QString& Text() const { return FText; }
  qsizetype size() const { return FStarts.empty() ? 0 : qsizetype(FStarts.size()) - 1; }
  bool isEmpty() const { return size() == 0; }
  QStringView operator[](qsizetype i) const {
    return QStringView(FText.constData() + FStarts[i], FStarts[i + 1] - 1 - FStarts[i]);
  }

 private:
  QString FText;
  // Where each line starts in FText, then one past the end of the text (as if a "\n" followed).
  std::vector<qsizetype> FStarts;
};

// Decodes the bytes of a text file into its lines.
//
// A byte-order mark (UTF-8, UTF-16 LE/BE, UTF-32 LE/BE) selects the encoding and is dropped.
// Without one the bytes are read as UTF-8 when they are valid UTF-8, else as Windows-1252 (which
// covers Latin-1): statement files without a mark come from 8-bit exports, and this is what such
// a code page reads on the machines they were made on.
TTextLines DecodeTextLines(const QByteArray& bytes);

// Decodes 8-bit text as Windows-1252 (bytes 0x80-0x9F that the code page leaves unassigned map to
// the same C1 code points, as Latin-1 does).
QString DecodeWindows1252(const char* data, qsizetype size);

// The largest file ReadTextFile reads. A year of daily transactions in OFX is a few megabytes;
// the file is held as bytes and then as UTF-16 text (three times its size at the peak), so a
// bound far above any statement keeps a huge or sparse file from taking gigabytes.
inline constexpr qint64 kMaxTextFileBytes = qint64(256) << 20;

// Reads a whole file with DecodeTextLines. False (and no lines) when the file cannot be opened or
// read, or is larger than kMaxTextFileBytes; for that last case problem, when given, receives
// what to tell the user, and nothing of the file is read.
bool ReadTextFile(const QString& fileName, TTextLines& lines, QString* problem = nullptr);
