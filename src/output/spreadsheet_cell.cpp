#include "output/spreadsheet_cell.h"

#include <cmath>

#include "model/date_helper.h"
#include "model/read_context.h"
#include "model/locale_info.h"
#include "output/pattern_formatter.h"

namespace {

// First day a spreadsheet's day count means the same as ours (1 March 1900; before it the
// spreadsheet counts a 29 February 1900 that never was).
constexpr double kFirstSharedDay = 61;

// The canonical order ("m/d/y", "d/m/y", "y/m/d") of the pattern's first field.
int PatternOrder(const QString& pattern) {
  bool quoted = false;
  for (QChar c : pattern) {
    if (c == u'"') quoted = !quoted;
    if (quoted) continue;
    const QChar up = c.toUpper();
    if (up == u'D' || up == u'M' || up == u'Y') return TDateHelper::GetDateFormatIndex(up);
  }
  return 0;
}

}  // namespace

bool TSpreadsheetCell::ReadNumber(const QString& text, TSpreadsheetCell& cell) {
  // Only a number that a number cell shows the same way becomes one: an optional minus, digits
  // without a leading zero, the locale's decimal separator and digits, and no more significant
  // digits than a spreadsheet shows (15). Signs, blanks, exponents and leading zeros stay text.
  const QChar dec = CurrentLocaleInfo().DecimalSeparator();
  qsizetype i = 0;
  const qsizetype n = text.size();
  if (i < n && text[i] == u'-') ++i;
  const qsizetype intStart = i;
  while (i < n && text[i].isDigit() && text[i].unicode() < 128) ++i;
  const qsizetype intDigits = i - intStart;
  if (intDigits == 0 || (intDigits > 1 && text[intStart] == u'0')) return false;
  int decimals = 0;
  if (i < n && text[i] == dec) {
    ++i;
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) ++i, ++decimals;
    if (decimals == 0) return false;
  }
  if (i != n) return false;
  int significant = 0;
  for (QChar c : text) {
    if (c >= u'1' && c <= u'9')
      ++significant;
    else if (c == u'0' && significant > 0)
      ++significant;
  }
  if (significant > 15) return false;
  double value = 0;
  if (!TryLocaleStrToFloat(text, value)) return false;
  if (value == 0 && intStart > 0) return false;  // "-0.00" would show without its minus
  cell.Kind = Number;
  cell.Value = value;
  cell.NumberFormat =
      decimals == 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(decimals, u'0');
  return true;
}

bool TSpreadsheetCell::ReadDate(const QString& text, const QString& datePattern,
                                const TReadContext& context, TSpreadsheetCell& cell) {
  if (text.isEmpty()) return false;
  const QStringList& orders = TDateHelper::GetDefaultDateFormats();
  const int first = PatternOrder(datePattern);
  bool found = false;
  for (int k = 0; k < orders.size() && !found; ++k) {
    const TDateConversion c =
        TDateHelper::Convert(text, orders[(first + k) % orders.size()], -1, context);
    if (!c.ok) continue;
    const TDateTime date = std::floor(c.date);
    // The cell shows the date through the pattern: it must give back the very text.
    if (date >= kFirstSharedDay && TPatternFormatter::FormatDate(datePattern, date) == text) {
      cell.Kind = Date;
      cell.Value = date;
      cell.NumberFormat = TPatternFormatter::ExcelDateFormat(datePattern);
      found = true;
    }
  }
  return found;
}

TSpreadsheetCell TSpreadsheetCell::FromText(const QString& text, const QString& datePattern,
                                            bool dateFirst, const TReadContext& context) {
  TSpreadsheetCell cell;
  if (dateFirst) {
    if (!ReadDate(text, datePattern, context, cell)) ReadNumber(text, cell);
  } else {
    if (!ReadNumber(text, cell)) ReadDate(text, datePattern, context, cell);
  }
  return cell;
}
