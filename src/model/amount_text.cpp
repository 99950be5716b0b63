#include "model/amount_text.h"

#include "model/locale_info.h"
#include "model/match_helper.h"
#include "model/vocabulary.h"

#include <QByteArray>
#include <QHashFunctions>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <unordered_map>

namespace {

constexpr int kMaxAmountTextLength = 120;
constexpr double kMaxAmount = 999999999999.99;

void UpperAscii(QString& s) {
  for (QChar& c : s)
    if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - 'a' + 'A');
}

// Plain substring test: cheaper than the library's search for the short texts looked at here.
bool HasText(QStringView s, QStringView what) {
  return std::search(s.begin(), s.end(), what.begin(), what.end()) != s.end();
}

bool EndsWith(const QString& s, QStringView tail) {
  return s.endsWith(tail);
}

void ReplaceFirst(QString& s, QStringView what, QStringView with) {
  const auto at = std::search(s.cbegin(), s.cend(), what.begin(), what.end());
  if (at != s.cend()) s.replace(at - s.cbegin(), what.size(), with.data(), with.size());
}

bool IsDigit(QChar c) {
  return c >= u'0' && c <= u'9';
}

// The locale's plain number format: optional sign, digits, optional decimal separator and
// digits; at least one digit. Exponents, group separators, "inf" and "nan" are not numbers here.
bool ConvertPlainNumber(const QString& s, QChar dec, double& value) {
  const qsizetype n = s.size();
  qsizetype i = 0;
  if (i < n && (s[i] == u'-' || s[i] == u'+')) ++i;
  bool digits = false;
  bool seenDec = false;
  std::string ascii;
  ascii.reserve(static_cast<size_t>(n) + 1);
  if (i > 0) ascii.push_back(static_cast<char>(s[0].unicode()));
  for (; i < n; ++i) {
    const QChar c = s[i];
    if (IsDigit(c)) {
      digits = true;
      ascii.push_back(static_cast<char>(c.unicode()));
    } else if (c == dec && !seenDec) {
      seenDec = true;
      ascii.push_back('.');
    } else {
      return false;
    }
  }
  if (!digits) return false;
  bool ok = false;
  const double v = QByteArray::fromStdString(ascii).toDouble(&ok);
  if (!ok || !std::isfinite(v)) return false;
  value = v;
  return true;
}

// The form nearly every interchange amount has: an optional sign, digits, and optionally a "."
// followed by digits, nothing else. Such a text means the same in every locale and under every
// rule of the general path, which only ever turns it into this same number. False when the text
// has any other form; the general path decides those.
bool TryParsePlainAmount(const QString& text, double& value) {
  const qsizetype n = text.size();
  if (n == 0 || n > 40) return false;
  char ascii[48];
  qsizetype i = 0;
  int len = 0;
  const char16_t first = text[0].unicode();
  if (first == u'-' || first == u'+') {
    if (first == u'-') ascii[len++] = '-';
    ++i;
  }
  qsizetype intDigits = 0, fracDigits = 0;
  bool seenDot = false;
  for (; i < n; ++i) {
    const char16_t c = text[i].unicode();
    if (c >= u'0' && c <= u'9') {
      ++(seenDot ? fracDigits : intDigits);
    } else if (c == u'.' && !seenDot) {
      seenDot = true;
    } else {
      return false;
    }
    ascii[len++] = char(c);
  }
  if (intDigits == 0 || (seenDot && fracDigits == 0)) return false;
  double v = 0;
  const auto result = std::from_chars(ascii, ascii + len, v);
  if (result.ec != std::errc() || result.ptr != ascii + len || !std::isfinite(v)) return false;
  if (v > kMaxAmount) return false;
  value = v;
  return true;
}

bool IsUpperLetter(QChar c) {
  return (c >= u'A' && c <= u'Z') || c == QChar(0x0141) || c == QChar(0x0142);  // "ł" of "zł"
}

// Currency words printed before or after an amount ("INR 1,500.00", "Rs.1,500.00", "120.00 CHF",
// "12,00 kr"); the codes that NormalizeAmountText takes out anywhere are not repeated here.
bool IsCurrencyWord(QStringView w) {
  static const QStringList kWords =
      TVocabulary::Carried().Words(QStringLiteral("currency codes")) +
      TVocabulary::Carried().Words(QStringLiteral("amount currency extras"));
  return std::find(kWords.begin(), kWords.end(), w) != kWords.end();
}

bool StartsNumber(QChar c) {
  return IsDigit(c) || c == u'-' || c == u'+' || c == u'.' || c == u',';
}

// Takes a currency word off either end of s, and any currency sign anywhere in it.
void StripCurrencyWords(QString& s) {
  // Most amounts are plain ASCII digits and marks: no sign to look up, no word to compare.
  bool other = false, letters = false;
  for (QChar c : s) {
    other = other || c.unicode() >= 0x80;
    letters = letters || IsUpperLetter(c);
  }
  if (!other && !letters) return;
  if (other) {
    for (qsizetype i = 0; i < s.size();) {
      if (s[i].unicode() >= 0x80 && s[i].category() == QChar::Symbol_Currency)
        s.remove(i, 1);
      else
        ++i;
    }
  }
  // Descriptions come here too: a word is looked up only where a number stands beside it.
  qsizetype n = 0;
  while (n < s.size() && IsUpperLetter(s[n])) ++n;
  if (n > 0) {
    qsizetype after = n;
    if (after < s.size() && s[after] == u'.') ++after;
    while (after < s.size() && s[after] == u' ') ++after;
    if (after < s.size() && StartsNumber(s[after]) && IsCurrencyWord(QStringView(s).left(n)))
      s.remove(0, after);
  }
  qsizetype end = s.size();
  if (end > 0 && s[end - 1] == u'.') --end;
  qsizetype start = end;
  while (start > 0 && IsUpperLetter(s[start - 1])) --start;
  if (start < end && start > 0) {
    qsizetype before = start;
    while (before > 0 && s[before - 1] == u' ') --before;
    if (before > 0 && IsDigit(s[before - 1]) &&
        IsCurrencyWord(QStringView(s).mid(start, end - start)))
      s.truncate(before);
  }
}

}  // namespace

QString NormalizeAmountText(const QString& text) {
  QString s = text.trimmed();
  UpperAscii(s);

  if (s.contains(u'(') && s.contains(u')')) {
    s.remove(s.indexOf(u')'), 1);
    s.remove(s.indexOf(u'('), 1);
    s.prepend(u'-');
  }

  // The string removals and replacements build a matcher per call: most texts hold none of
  // the marks, so look first.
  if (HasText(s, u"\u00AF$")) s.replace(QStringLiteral(u"\u00AF$"), QStringLiteral("-"));
  if (HasText(s, u"_$")) s.replace(QStringLiteral("_$"), QStringLiteral("-"));
  s.replace(QChar(0x0096), QChar(u'-'));
  // Order matters: "US$" before "$", the mis-decoded euro before its lone "Â".
  static const std::array<QString, 19> kRemoved = {QStringLiteral("--"),
                                                   QStringLiteral("+"),
                                                   QStringLiteral("#"),
                                                   QStringLiteral("("),
                                                   QStringLiteral(")"),
                                                   QStringLiteral("US$"),
                                                   QStringLiteral("USD"),
                                                   QStringLiteral("GBP"),
                                                   QStringLiteral("EUR"),
                                                   QStringLiteral("AED"),
                                                   QStringLiteral(u"\u00E2\u201A\u00AC"),
                                                   QStringLiteral("$"),
                                                   QStringLiteral(u"\u20AC"),
                                                   QStringLiteral(u"\u00A3"),
                                                   QStringLiteral(u"\u00A5"),
                                                   QStringLiteral(u"\u00C2"),
                                                   QStringLiteral(u"\u00A8"),
                                                   QStringLiteral(u"\u00A4"),
                                                   QStringLiteral("POS")};
  // The removals take characters out only: what the text lacks before them it lacks throughout.
  static const auto kRemovedChars = [] {
    std::array<TCharSet, kRemoved.size()> chars;
    for (std::size_t i = 0; i < kRemoved.size(); ++i) chars[i] = TCharSet::Of(kRemoved[i]);
    return chars;
  }();
  const TCharSet present = TCharSet::Of(s);
  for (std::size_t i = 0; i < kRemoved.size(); ++i)
    if (present.Covers(kRemovedChars[i]) && HasText(s, kRemoved[i])) s.remove(kRemoved[i]);

  StripCurrencyWords(s);

  if (EndsWith(s, u" DR")) s.replace(QStringLiteral(" DR"), QStringLiteral("-"));
  // "2,456.78DR": the mark printed against the number.
  if (s.size() > 2 && EndsWith(s, u"DR") && IsDigit(s[s.size() - 3])) {
    s.chop(2);
    s.append(u'-');
  }
  if (EndsWith(s, u"OD")) s.replace(QStringLiteral("OD"), QStringLiteral("-"));
  if (EndsWith(s, u" D")) s.replace(QStringLiteral(" D"), QStringLiteral("-"));
  if (EndsWith(s, u"D")) {
    s.chop(1);
    s.prepend(u'-');
  }
  if (EndsWith(s, u"C")) s.chop(1);
  ReplaceFirst(s, u" CR", u"-");
  ReplaceFirst(s, u"CR ", u"-");
  if (EndsWith(s, u"CR")) ReplaceFirst(s, u"CR", u"-");
  if (EndsWith(s, u"DB")) ReplaceFirst(s, u"DB", u"-");

  s.remove(u'R');
  if (HasText(s, u"KT")) s.remove(QStringLiteral("KT"));
  s.remove(QChar(0x00A0));
  s.remove(u'\'');

  if (s.size() >= 3 && s[s.size() - 3] == u',') {
    s.remove(u'.');
    s[s.size() - 3] = u'.';
  }
  return s;
}

namespace {

// The general path: the text, strictness and the locale's decimal separator decide the answer.
bool ParseAmount(const QString& text, double& value, bool strict, QChar dec) {
  QString s = NormalizeAmountText(text);

  // "1.234.56": a dot before the two-decimal dot is no thousands separator we can trust.
  if (s.size() >= 3 && s[s.size() - 3] == u'.' && QStringView(s).left(s.size() - 3).contains(u'.'))
    return false;

  if (s.size() < kMaxAmountTextLength && s.endsWith(u'-')) {
    s.chop(1);
    s.prepend(u'-');
  }

  if (!strict) {
    qsizetype i = 0;
    while (i < s.size() &&
           !(s[i] == u'+' || s[i] == u',' || s[i] == u'-' || s[i] == u'.' || IsDigit(s[i])))
      ++i;
    s.remove(0, i);
  }
  s = s.trimmed();

  const qsizetype d = s.indexOf(u'.');
  const qsizetype e = s.indexOf(u',');
  const qsizetype f = s.indexOf(u' ');
  if (d >= 0 && e >= 0 && e < d) {
    s.remove(u',');
  } else if (d >= 0 && e >= 0 && d < e) {
    s.remove(u'.');
    s.replace(u',', u'.');
  } else if (f >= 0 && e >= 0 && f < e) {
    s.remove(u' ');
    s.replace(u',', u'.');
  } else if (e >= 0 && d < 0) {
    const qsizetype after = s.size() - e - 1;
    if (after == 1 || after == 2 || after == 4) s.replace(u',', u'.');
  }

  if (dec != u' ') s.remove(u' ');
  if (dec != u',') s.remove(u',');
  if (dec != u'.') {
    const qsizetype dot = s.indexOf(u'.');
    if (dot >= 0) s[dot] = dec;
  }

  if (!strict) {
    qsizetype n = s.size();
    while (n > 0) {
      const QChar c = s[n - 1];
      if (c == u'-' || IsDigit(c) || c == u'E' || c == u'e' || c == dec) break;
      --n;
    }
    s.truncate(n);
  }

  if (s.isEmpty() || (s.size() == 1 && s[0] == dec) || s.contains(u'E') || s.contains(u'e'))
    return false;
  double v = 0;
  if (!ConvertPlainNumber(s, dec, v)) return false;
  if (v > kMaxAmount) return false;
  value = v;
  return true;
}

struct TAmountKey {
  QString text;
  bool strict = false;
  QChar dec;
  bool operator==(const TAmountKey& o) const {
    return strict == o.strict && dec == o.dec && text == o.text;
  }
};

struct TAmountKeyHash {
  std::size_t operator()(const TAmountKey& k) const {
    return qHash(k.text) ^ (std::size_t(k.dec.unicode()) << 1) ^ std::size_t(k.strict);
  }
};

struct TAmountResult {
  bool ok = false;
  double value = 0;
};

// Element texts are tested for amounts several times as a statement run goes on: answers are
// kept, and forgotten when many have gathered.
constexpr std::size_t kMaxKeptAmounts = 8192;

std::unordered_map<TAmountKey, TAmountResult, TAmountKeyHash>& KeptAmounts() {
  thread_local std::unordered_map<TAmountKey, TAmountResult, TAmountKeyHash> kept;
  return kept;
}

}  // namespace

void ClearKeptAmounts() {
  KeptAmounts().clear();
}

bool TryParseAmount(const QString& text, double& value, bool strict) {
  value = 0;
  if (text.size() > kMaxAmountTextLength) return false;
  if (TryParsePlainAmount(text, value)) return true;
  TAmountKey key{text, strict, CurrentLocaleInfo().DecimalSeparator()};
  auto& kept = KeptAmounts();
  auto it = kept.find(key);
  if (it == kept.end()) {
    if (kept.size() >= kMaxKeptAmounts) kept.clear();
    TAmountResult r;
    r.ok = ParseAmount(text, r.value, strict, key.dec);
    it = kept.emplace(std::move(key), r).first;
  }
  value = it->second.value;
  return it->second.ok;
}

bool IsAmountText(const QString& text) {
  if (text.isEmpty()) return false;
  double v = 0;
  return TryParseAmount(text, v, true);
}

double AmountFromText(const QString& text) {
  double v = 0;
  TryParseAmount(text, v, false);
  return v;
}

namespace {

// mark stands as a word of its own or against the number ("90,350 CR", "90,350CR"), not inside
// a word ("CREDIT").
bool HasBalanceMark(const QString& text, QStringView mark) {
  for (qsizetype at = text.indexOf(mark, 0, Qt::CaseInsensitive); at >= 0;
       at = text.indexOf(mark, at + 1, Qt::CaseInsensitive)) {
    const qsizetype end = at + mark.size();
    if ((at == 0 || !text[at - 1].isLetter()) && (end == text.size() || !text[end].isLetter()))
      return true;
  }
  return false;
}

}  // namespace

double BalanceFromText(const QString& text, bool unmarkedOwed) {
  const double value = AmountFromText(text);
  if (HasBalanceMark(text, u"CR")) return std::fabs(value);
  if (HasBalanceMark(text, u"DR")) return -std::fabs(value);
  return unmarkedOwed ? -value : value;
}
