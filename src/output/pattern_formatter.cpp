#include "output/pattern_formatter.h"

#include <QDate>
#include <QHash>
#include <QList>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "model/locale_info.h"

namespace {

// One field or literal of a date pattern.
struct TDatePart {
  QChar field;  // 'D', 'M', 'Y', or 0 for literal text
  int length = 0;
  QString literal;
};

QList<TDatePart> ParseDatePattern(const QString& pattern) {
  QList<TDatePart> parts;
  auto addLiteral = [&parts](const QString& text) {
    if (text.isEmpty()) return;
    if (!parts.isEmpty() && parts.last().field.isNull())
      parts.last().literal += text;
    else
      parts.append({QChar(), 0, text});
  };
  for (qsizetype i = 0; i < pattern.size();) {
    const QChar c = pattern[i];
    if (c == u'"') {
      const qsizetype close = pattern.indexOf(u'"', i + 1);
      const qsizetype end = close < 0 ? pattern.size() : close;
      addLiteral(pattern.mid(i + 1, end - i - 1));
      i = end + 1;
      continue;
    }
    const QChar up = c.toUpper();
    if (up == u'D' || up == u'M' || up == u'Y') {
      qsizetype j = i;
      while (j < pattern.size() && pattern[j].toUpper() == up) ++j;
      parts.append({up, int(j - i), QString()});
      i = j;
      continue;
    }
    addLiteral(QString(c));
    ++i;
  }
  return parts;
}

QString TwoDigits(int n) {
  return QStringLiteral("%1").arg(n, 2, 10, QChar(u'0'));
}

const char* const kWeekdayShort[7] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
const char* const kWeekdayLong[7] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                     "Friday", "Saturday", "Sunday"};

// Digits of a non-negative finite value, rounded half away from zero at `decimals` places after
// the value was first cut to the 15 significant digits a double holds reliably (so 2.675 is
// 2.68, as the user typed it, not 2.67 as its binary form would give).
void DecimalDigits(double value, int decimals, QString& intPart, QString& fracPart) {
  // d.dddddddddddddde+XX: the 15 significant digits and the exponent.
  char buf[32];
  const auto written =
      std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
  char digits[20];
  int count = 0;
  const char* p = buf;
  for (; p < written.ptr && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9' && count < 16) digits[count++] = *p;
  int exponent = 0;
  if (p + 2 < written.ptr) {
    std::from_chars(p + 2, written.ptr, exponent);
    if (p[1] == '-') exponent = -exponent;
  }
  int pointPos = exponent + 1;  // digits before the decimal point
  if (value == 0 || count == 0) {
    digits[0] = '0';
    count = 1;
    pointPos = 1;
  }

  const int keep = pointPos + decimals;
  if (keep < 0) {
    digits[0] = '0';
    count = 1;
    pointPos = 1;
  } else if (keep < count) {
    const bool up = digits[keep] >= '5';
    count = keep;
    if (up) {
      int k = count - 1;
      while (k >= 0 && digits[k] == '9') digits[k--] = '0';
      if (k >= 0) {
        ++digits[k];
      } else {
        std::memmove(digits + 1, digits, size_t(count));
        digits[0] = '1';
        ++count;
        ++pointPos;
      }
    }
    if (count == 0) {
      digits[0] = '0';
      count = 1;
      pointPos = 1;
    }
  }
  intPart.clear();
  fracPart.clear();
  for (int i = 0; i < pointPos; ++i) {
    const char c = i < count ? digits[i] : '0';
    if (c != '0' || !intPart.isEmpty()) intPart += QLatin1Char(c);
  }
  for (int i = 0; i < decimals; ++i) {
    const int at = pointPos + i;
    fracPart += QLatin1Char(at >= 0 && at < count ? digits[at] : '0');
  }
}

struct TNumberSection {
  QString prefix, suffix;
  int minInt = 0;
  int minDec = 0, maxDec = 0;
  bool thousands = false;
  bool hasDigits = false;
};

TNumberSection ParseNumberSection(const QString& text) {
  TNumberSection s;
  bool inDecimals = false;
  bool seenDigit = false;
  QString pendingLiteral;  // literal text after the last digit seen so far
  auto literal = [&](const QString& t) {
    if (seenDigit)
      pendingLiteral += t;
    else
      s.prefix += t;
  };
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u'"' || c == u'\'') {
      const qsizetype close = text.indexOf(c, i + 1);
      const qsizetype end = close < 0 ? text.size() : close;
      literal(text.mid(i + 1, end - i - 1));
      i = end;
    } else if (c == u'0' || c == u'#') {
      // A literal between digits is kept, after the number.
      s.suffix += pendingLiteral;
      pendingLiteral.clear();
      seenDigit = true;
      if (inDecimals) {
        ++s.maxDec;
        if (c == u'0') s.minDec = s.maxDec;
      } else if (c == u'0') {
        ++s.minInt;
      }
    } else if (c == u'.' && !inDecimals) {
      inDecimals = true;
      seenDigit = true;
    } else if (c == u',' && !inDecimals) {
      s.thousands = true;
    } else {
      literal(QString(c));
    }
  }
  s.suffix += pendingLiteral;
  s.hasDigits = seenDigit;
  return s;
}

QString RenderSection(const TNumberSection& s, double absValue, bool& isZero) {
  QString whole, frac;
  DecimalDigits(absValue, s.maxDec, whole, frac);
  isZero = whole.isEmpty() && frac.count(u'0') == frac.size();
  while (frac.size() > s.minDec && frac.endsWith(u'0')) frac.chop(1);
  if (whole.size() < s.minInt) whole = QString(s.minInt - whole.size(), u'0') + whole;
  const ILocaleInfo& locale = CurrentLocaleInfo();
  if (s.thousands && whole.size() > 3) {
    QString grouped;
    grouped.reserve(whole.size() + whole.size() / 3);
    const qsizetype lead = whole.size() % 3;
    for (qsizetype i = 0; i < whole.size(); ++i) {
      if (i > 0 && (i - lead) % 3 == 0) grouped += locale.ThousandSeparator();
      grouped += whole[i];
    }
    whole = grouped;
  }
  QString out = s.prefix + whole;
  if (!frac.isEmpty()) out += locale.DecimalSeparator() + frac;
  return out + s.suffix;
}

// Splits at ";" outside quotes.
QList<QString> SplitSections(const QString& pattern) {
  QList<QString> sections;
  QString current;
  QChar quote;
  for (QChar c : pattern) {
    if (!quote.isNull()) {
      if (c == quote) quote = QChar();
    } else if (c == u'"' || c == u'\'') {
      quote = c;
    } else if (c == u';') {
      sections.append(current);
      current.clear();
      continue;
    }
    current += c;
  }
  sections.append(current);
  return sections;
}

struct TNumberPattern {
  int sectionCount = 0;
  TNumberSection sections[3];
  bool hasNegative = false, hasZero = false;
  bool empty = false;
};

// Parsed patterns, kept because the same few are used for every cell of every row.
template <typename T, typename Parse>
const T& Cached(QHash<QString, T>& cache, const QString& pattern, Parse parse) {
  auto it = cache.constFind(pattern);
  if (it != cache.constEnd()) return *it;
  if (cache.size() > 64) cache.clear();  // typed patterns never pile up
  return *cache.insert(pattern, parse(pattern));
}

const TNumberPattern& NumberPattern(const QString& pattern) {
  static QHash<QString, TNumberPattern> cache;
  return Cached(cache, pattern, [](const QString& text) {
    TNumberPattern p;
    const QList<QString> sections = SplitSections(text);
    p.sectionCount = int(std::min<qsizetype>(sections.size(), 3));
    for (int i = 0; i < p.sectionCount; ++i) p.sections[i] = ParseNumberSection(sections[i]);
    p.hasNegative = p.sectionCount > 1 && !sections[1].isEmpty();
    p.hasZero = p.sectionCount > 2 && !sections[2].isEmpty();
    p.empty = !p.sections[0].hasDigits && p.sectionCount == 1 && p.sections[0].prefix.isEmpty();
    return p;
  });
}

const QList<TDatePart>& DatePattern(const QString& pattern) {
  static QHash<QString, QList<TDatePart>> cache;
  return Cached(cache, pattern, ParseDatePattern);
}

}  // namespace

void TPatternFormatter::DecodeDate(TDateTime date, int& year, int& month, int& day) {
  static const QDate epoch(1899, 12, 30);
  const double days = std::isfinite(date) ? std::trunc(date) : 0;
  // QDate covers far more than any statement needs; clamp what it cannot hold.
  const QDate d = epoch.addDays(qint64(std::clamp(days, -1.0e9, 1.0e9)));
  year = d.year();
  month = d.month();
  day = d.day();
}

QString TPatternFormatter::FormatDate(const QString& pattern, TDateTime date) {
  int year, month, day;
  DecodeDate(date, year, month, day);
  const ILocaleInfo& locale = CurrentLocaleInfo();
  QString out;
  for (const TDatePart& part : DatePattern(pattern)) {
    if (part.field.isNull()) {
      out += part.literal;
    } else if (part.field == u'D') {
      if (part.length == 1)
        out += QString::number(day);
      else if (part.length == 2)
        out += TwoDigits(day);
      else {
        const int dow = QDate(year, month, day).dayOfWeek() - 1;
        if (dow >= 0)
          out += QLatin1String(part.length == 3 ? kWeekdayShort[dow] : kWeekdayLong[dow]);
      }
    } else if (part.field == u'M') {
      if (part.length == 1)
        out += QString::number(month);
      else if (part.length == 2)
        out += TwoDigits(month);
      else if (part.length == 3)
        out += locale.ShortMonthName(month);
      else
        out += locale.LongMonthName(month);
    } else {
      if (part.length <= 2)
        out += TwoDigits(((year % 100) + 100) % 100);
      else
        out += QStringLiteral("%1").arg(year, 4, 10, QChar(u'0'));
    }
  }
  return out;
}

QString TPatternFormatter::ExcelDateFormat(const QString& pattern) {
  QString out;
  for (const TDatePart& part : DatePattern(pattern)) {
    if (part.field.isNull()) {
      out += u'"' + part.literal + u'"';
    } else if (part.field == u'Y') {
      out += part.length <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy");
    } else {
      const QChar c = part.field.toLower();
      out += QString(std::min(part.length, 4), c);
    }
  }
  return out;
}

QString TPatternFormatter::FormatNumber(const QString& pattern, double value) {
  if (!std::isfinite(value)) return QString::number(value);
  const TNumberPattern& p = NumberPattern(pattern);
  if (p.empty) return QString::number(value);  // no pattern at all

  bool isZero = false;
  QString text;
  if (value < 0 && p.hasNegative) {
    text = RenderSection(p.sections[1], -value, isZero);
  } else {
    text = RenderSection(p.sections[0], std::fabs(value), isZero);
    if (value < 0) text.prepend(u'-');
  }
  // A value that rounds to zero shows as zero, never as "-0.00".
  if (isZero && value != 0) return RenderSection(p.sections[p.hasZero ? 2 : 0], 0, isZero);
  if (value == 0 && p.hasZero) return RenderSection(p.sections[2], 0, isZero);
  return text;
}
