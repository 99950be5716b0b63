#pragma once

#include <QString>
#include <QStringView>

// Case-insensitive search and removal of ASCII keywords, with the results of QString's
// Qt::CaseInsensitive forms: both sides are case-folded, and an ASCII character folds as in
// ASCII. These skip the library's per-character table look-ups, which made clean-ups that remove
// dozens of keywords from every description costly. A needle with other characters goes to the
// library.

// Where needle first occurs in text at or after from (>= 0), or -1.
qsizetype IndexOfNoCase(QStringView text, QStringView needle, qsizetype from = 0);

// Every occurrence of needle removed: left to right, not overlapping, found in the text as given.
void RemoveNoCase(QString& s, QStringView needle);
