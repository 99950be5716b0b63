#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Turns the bytes of a text file into its lines, as the interchange readers expect them.
//
// A byte-order mark (UTF-8, UTF-16 LE/BE, UTF-32 LE/BE) selects the encoding and is dropped.
// Without one the bytes are read as UTF-8 when they are valid UTF-8, else as Windows-1252 (which
// covers Latin-1): statement files without a mark come from 8-bit exports, and this is what such
// a code page reads on the machines they were made on. Lines end at CR LF, LF or CR; a final line
// break does not add an empty line.
QStringList DecodeTextLines(const QByteArray& bytes);

// Decodes 8-bit text as Windows-1252 (bytes 0x80-0x9F that the code page leaves unassigned map to
// the same C1 code points, as Latin-1 does).
QString DecodeWindows1252(const char* data, qsizetype size);

// Splits text into lines as DecodeTextLines does.
QStringList SplitTextLines(const QString& text);

// Reads a whole file as ReadTextFileLines does and gives its text as well: the lines joined by
// "\n". The text is the decoded buffer itself with its line breaks made "\n", so a caller that
// keeps both holds one copy of the file, not two.
bool ReadTextFile(const QString& fileName, QString& text, QStringList& lines);

// Reads a whole file into lines with DecodeTextLines. False (and no lines) when the file cannot
// be opened or read.
bool ReadTextFileLines(const QString& fileName, QStringList& lines);
