#pragma once

#include <QStringView>

// Surrounding blanks of statement text: spaces and control characters (code points up to
// U+0020). Other Unicode spaces, such as the no-break space, are text here.
inline bool IsBlankChar(QChar c) {
  return c.unicode() <= 0x20;
}

inline QStringView TrimBlanks(QStringView s) {
  qsizetype begin = 0;
  qsizetype end = s.size();
  while (begin < end && IsBlankChar(s[begin])) ++begin;
  while (end > begin && IsBlankChar(s[end - 1])) --end;
  return s.mid(begin, end - begin);
}
