#include "output/spreadsheet_cell.h"

#include <cmath>

#include "model/date_helper.h"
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
  double value = 0;
  if (!TryLocaleStrToFloat(text, value)) return false;
  // Only a number written back the same way becomes one: no signs, blanks, exponents or leading
  // zeros that a number cell would drop.
  const QChar dec = CurrentLocaleInfo().DecimalSeparator();
  const qsizetype point = text.indexOf(dec);
  const int decimals = point < 0 ? 0 : int(text.size() - point - 1);
  QString written = QString::number(value, 'f', decimals);
  if (dec != u'.') written.replace(u'.', dec);
  if (written != text) return false;
  cell.Kind = Number;
  cell.Value = value;
  cell.NumberFormat =
      decimals == 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(decimals, u'0');
  return true;
}

bool TSpreadsheetCell::ReadDate(const QString& text, const QString& datePattern,
                                TSpreadsheetCell& cell) {
  if (text.isEmpty()) return false;
  const QStringList& orders = TDateHelper::GetDefaultDateFormats();
  const int first = PatternOrder(datePattern);
  // Recognition may confirm a date order as a side effect; that belongs to the loaded statements,
  // not to what is written.
  const QString confirmed = TDateHelper::ConfirmedDateFormat();
  bool found = false;
  for (int k = 0; k < orders.size() && !found; ++k) {
    TDateTime date = 0;
    if (!TDateHelper::ConvertDate(text, date, orders[(first + k) % orders.size()], -1)) continue;
    date = std::floor(date);
    // The cell shows the date through the pattern: it must give back the very text.
    if (date >= kFirstSharedDay && TPatternFormatter::FormatDate(datePattern, date) == text) {
      cell.Kind = Date;
      cell.Value = date;
      cell.NumberFormat = TPatternFormatter::ExcelDateFormat(datePattern);
      found = true;
    }
  }
  TDateHelper::SetConfirmedDateFormat(confirmed);
  return found;
}

TSpreadsheetCell TSpreadsheetCell::FromText(const QString& text, const QString& datePattern,
                                            bool dateFirst) {
  TSpreadsheetCell cell;
  if (dateFirst) {
    if (!ReadDate(text, datePattern, cell)) ReadNumber(text, cell);
  } else {
    if (!ReadNumber(text, cell)) ReadDate(text, datePattern, cell);
  }
  return cell;
}
