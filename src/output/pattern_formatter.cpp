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

// Appends n as exactly `width` digits (leading zeros); n must fit.
void AppendDigits(QString& out, int n, int width) {
  char16_t buf[4];
  for (int i = width - 1; i >= 0; --i) {
    buf[i] = char16_t(u'0' + n % 10);
    n /= 10;
  }
  out.append(reinterpret_cast<const QChar*>(buf), width);
}

const char* const kWeekdayShort[7] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
const char* const kWeekdayLong[7] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                     "Friday", "Saturday", "Sunday"};

// The digits of a non-negative finite value, rounded half away from zero at `decimals` places
// after the value was first cut to the 15 significant digits a double holds reliably (so 2.675
// is 2.68, as the user typed it, not 2.67 as its binary form would give). Digit(i) is the digit
// at position i counted from the first significant one; PointPos digits precede the decimal
// point (none, or a negative count, for values below 1).
struct TDecimalDigits {
  char digits[20];
  int count = 0;
  int pointPos = 0;
  char Digit(int i) const { return i >= 0 && i < count ? digits[i] : '0'; }
};

TDecimalDigits DecimalDigits(double value, int decimals) {
  TDecimalDigits d;
  if (value == 0) {  // most cells of a row (splits, prices of bank records)
    d.digits[0] = '0';
    d.count = 1;
    d.pointPos = 1;
    return d;
  }
  // A value that is the double nearest to a decimal of at most `decimals` places and 15 digits
  // (an amount read from text, as most are) has that decimal as its 15 significant digits, and
  // nothing is left to round: its digits come from the integer, without the text conversion.
  static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  if (decimals >= 0 && decimals <= 15) {
    const double scale = kPowersOfTen[decimals];
    const double scaled = std::nearbyint(value * scale);
    // Both operands are exact, so the quotient is the double nearest to the decimal.
    if (scaled > 0 && scaled < 1e15 && scaled / scale == value) {
      char reversed[16];
      int length = 0;
      for (auto n = quint64(scaled); n > 0; n /= 10) reversed[length++] = char('0' + n % 10);
      for (int i = 0; i < length; ++i) d.digits[i] = reversed[length - 1 - i];
      d.count = length;
      d.pointPos = length - decimals;
      return d;
    }
  }
  // d.dddddddddddddde+XX: the 15 significant digits and the exponent.
  char buf[32];
  const auto written =
      std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
  const char* p = buf;
  for (; p < written.ptr && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9' && d.count < 16) d.digits[d.count++] = *p;
  int exponent = 0;
  if (p + 2 < written.ptr) {
    std::from_chars(p + 2, written.ptr, exponent);
    if (p[1] == '-') exponent = -exponent;
  }
  d.pointPos = exponent + 1;
  if (value == 0 || d.count == 0) {
    d.digits[0] = '0';
    d.count = 1;
    d.pointPos = 1;
  }

  const int keep = d.pointPos + decimals;
  if (keep < 0) {
    d.digits[0] = '0';
    d.count = 1;
    d.pointPos = 1;
  } else if (keep < d.count) {
    const bool up = d.digits[keep] >= '5';
    d.count = keep;
    if (up) {
      int k = d.count - 1;
      while (k >= 0 && d.digits[k] == '9') d.digits[k--] = '0';
      if (k >= 0) {
        ++d.digits[k];
      } else {
        std::memmove(d.digits + 1, d.digits, size_t(d.count));
        d.digits[0] = '1';
        ++d.count;
        ++d.pointPos;
      }
    }
    if (d.count == 0) {
      d.digits[0] = '0';
      d.count = 1;
      d.pointPos = 1;
    }
  }
  return d;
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
  const TDecimalDigits d = DecimalDigits(absValue, s.maxDec);
  // The integer digits without leading zeros, then padded to the pattern's minimum.
  int intFrom = 0;
  while (intFrom < d.pointPos && d.Digit(intFrom) == '0') ++intFrom;
  const int intDigits = std::max(d.pointPos - intFrom, 0);
  int fracDigits = s.maxDec;
  isZero = intDigits == 0;
  for (int i = 0; i < fracDigits && isZero; ++i)
    if (d.Digit(d.pointPos + i) != '0') isZero = false;
  while (fracDigits > s.minDec && d.Digit(d.pointPos + fracDigits - 1) == '0') --fracDigits;
  const int wholeDigits = std::max(intDigits, s.minInt);
  const int groups = s.thousands && wholeDigits > 3 ? (wholeDigits - 1) / 3 : 0;

  const ILocaleInfo& locale = CurrentLocaleInfo();
  QString out(s.prefix.size() + wholeDigits + groups + (fracDigits > 0 ? fracDigits + 1 : 0) +
                  s.suffix.size(),
              Qt::Uninitialized);
  QChar* o = out.data();
  o = std::copy(s.prefix.cbegin(), s.prefix.cend(), o);
  const QChar thousand = groups ? locale.ThousandSeparator() : QChar();
  const int lead = wholeDigits % 3;
  for (int i = 0; i < wholeDigits; ++i) {
    if (groups && i > 0 && (i - lead) % 3 == 0) *o++ = thousand;
    // Positions before the first integer digit are the padding zeros.
    const int at = intFrom - (wholeDigits - intDigits) + i;
    *o++ = QLatin1Char(at < intFrom ? '0' : d.Digit(at));
  }
  if (fracDigits > 0) {
    *o++ = locale.DecimalSeparator();
    for (int i = 0; i < fracDigits; ++i) *o++ = QLatin1Char(d.Digit(d.pointPos + i));
  }
  std::copy(s.suffix.cbegin(), s.suffix.cend(), o);
  return out;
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
  // Zero, as most cells of a row hold it, rendered once for the locale of that generation.
  mutable QString zeroText;
  mutable int zeroGeneration = -1;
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

QString FormatDateText(const QString& pattern, TDateTime date);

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
  // A row shows its date up to four times (posted, initiated, settled, traded): the last text
  // made is given again while pattern, day and locale stay the same.
  static struct {
    QString pattern, text;
    double day = 0;
    int generation = -1;
  } last;
  const double day0 = std::isfinite(date) ? std::trunc(date) : 0;
  if (last.generation == LocaleInfoGeneration() && last.day == day0 && last.pattern == pattern)
    return last.text;
  last.text = FormatDateText(pattern, date);
  last.pattern = pattern;
  last.day = day0;
  last.generation = LocaleInfoGeneration();
  return last.text;
}

namespace {

QString FormatDateText(const QString& pattern, TDateTime date) {
  int year, month, day;
  TPatternFormatter::DecodeDate(date, year, month, day);
  const ILocaleInfo& locale = CurrentLocaleInfo();
  QString out;
  out.reserve(pattern.size() + 8);
  for (const TDatePart& part : DatePattern(pattern)) {
    if (part.field.isNull()) {
      out += part.literal;
    } else if (part.field == u'D') {
      if (part.length == 1)
        out += QString::number(day);
      else if (part.length == 2)
        AppendDigits(out, day, 2);
      else {
        const int dow = QDate(year, month, day).dayOfWeek() - 1;
        if (dow >= 0)
          out += QLatin1String(part.length == 3 ? kWeekdayShort[dow] : kWeekdayLong[dow]);
      }
    } else if (part.field == u'M') {
      if (part.length == 1)
        out += QString::number(month);
      else if (part.length == 2)
        AppendDigits(out, month, 2);
      else if (part.length == 3)
        out += locale.ShortMonthName(month);
      else
        out += locale.LongMonthName(month);
    } else {
      if (part.length <= 2)
        AppendDigits(out, ((year % 100) + 100) % 100, 2);
      else if (year >= 0 && year <= 9999)
        AppendDigits(out, year, 4);
      else
        out += QStringLiteral("%1").arg(year, 4, 10, QChar(u'0'));
    }
  }
  return out;
}

}  // namespace

bool TPatternFormatter::ShowsDate(const QString& pattern) {
  bool shows = false;
  QChar before;  // the last character of the part before
  for (const TDatePart& part : DatePattern(pattern)) {
    if (part.field.isNull()) {
      before = part.literal.back();
      continue;
    }
    if (before == u'%') return false;
    if (part.field != u'D' || part.length <= 2) shows = true;  // a weekday alone is no date
    before = part.field;
  }
  return shows;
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
  if (value == 0) {
    if (p.zeroGeneration != LocaleInfoGeneration()) {
      p.zeroText = RenderSection(p.sections[p.hasZero ? 2 : 0], 0, isZero);
      p.zeroGeneration = LocaleInfoGeneration();
    }
    return p.zeroText;
  }
  QString text;
  if (value < 0 && p.hasNegative) {
    text = RenderSection(p.sections[1], -value, isZero);
  } else {
    text = RenderSection(p.sections[0], std::fabs(value), isZero);
    if (value < 0) text.prepend(u'-');
  }
  // A value that rounds to zero shows as zero, never as "-0.00".
  if (isZero) return RenderSection(p.sections[p.hasZero ? 2 : 0], 0, isZero);
  return text;
}
