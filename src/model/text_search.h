#pragma once

#include <QString>
#include <QStringView>

#include "model/match_helper.h"

// Case-insensitive search and removal of ASCII keywords, with the results of QString's
// Qt::CaseInsensitive forms: both sides are case-folded, and an ASCII character folds as in
// ASCII. These skip the library's per-character table look-ups, which made clean-ups that remove
// dozens of keywords from every description costly. A needle with other characters goes to the
// library.

// One character case-folded as the searches below compare it: ASCII folds only A-Z, to a-z.
char16_t FoldCase(char16_t c);

// Where needle first occurs in text at or after from (>= 0), or -1.
qsizetype IndexOfNoCase(QStringView text, QStringView needle, qsizetype from = 0);

// Every occurrence of needle removed: left to right, not overlapping, found in the text as given.
// False when there was none.
bool RemoveNoCase(QString& s, QStringView needle);

// The characters of text as the searches above compare them, case-folded. A needle occurs only in
// a text whose folded characters include all of the needle's, so a text's set, made once, rules
// out most keywords without a search.
TCharSet FoldedChars(QStringView text);
