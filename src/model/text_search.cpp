#include "model/text_search.h"

#include <algorithm>

namespace {

constexpr qsizetype kLongestNeedle = 64;

}  // namespace

char16_t FoldCase(char16_t c) {
  if (c < 0x80) return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
  return char16_t(QChar::toCaseFolded(char32_t(c)));
}

qsizetype IndexOfNoCase(QStringView text, QStringView needle, qsizetype from) {
  const qsizetype m = needle.size();
  char16_t folded[kLongestNeedle];
  bool ascii = m > 0 && m <= kLongestNeedle;
  for (qsizetype k = 0; ascii && k < m; ++k) {
    ascii = needle[k].unicode() < 0x80;
    folded[k] = FoldCase(needle[k].unicode());
  }
  if (!ascii) return text.indexOf(needle, from, Qt::CaseInsensitive);
  // The first character is tested unfolded, in both its ASCII cases, to keep the scan cheap.
  const char16_t first = folded[0];
  const char16_t firstUpper = first >= u'a' && first <= u'z' ? char16_t(first - 32) : first;
  const char16_t* t = text.utf16();
  for (qsizetype i = from; i + m <= text.size(); ++i) {
    const char16_t c = t[i];
    if (c != first && c != firstUpper && (c < 0x80 || FoldCase(c) != first)) continue;
    qsizetype k = 1;
    while (k < m && FoldCase(t[i + k]) == folded[k]) ++k;
    if (k == m) return i;
  }
  return -1;
}

bool RemoveNoCase(QString& s, QStringView needle) {
  const qsizetype m = needle.size();
  if (m == 0) return false;
  qsizetype hit = IndexOfNoCase(s, needle);
  if (hit < 0) return false;
  QChar* d = s.data();
  qsizetype dst = hit;
  qsizetype src = hit + m;
  while ((hit = IndexOfNoCase(s, needle, src)) >= 0) {
    dst = std::copy(d + src, d + hit, d + dst) - d;
    src = hit + m;
  }
  dst = std::copy(d + src, d + s.size(), d + dst) - d;
  s.truncate(dst);
  return true;
}

TCharSet FoldedChars(QStringView text) {
  TCharSet set;
  for (QChar c : text) set.Add(FoldCase(c.unicode()));
  return set;
}
