#pragma once

#include <QString>

struct TReadContext;

// How a text of a date or amount column goes into a workbook: as a number when it reads as a
// plain number in the locale's format, as a date when it reads as a date written in the date
// pattern, and as text otherwise. A typed cell carries a number format that shows the same text.
struct TSpreadsheetCell {
  enum TKind { Text, Number, Date };
  TKind Kind = Text;
  double Value = 0;      // the number, or the date's whole day count
  QString NumberFormat;  // spreadsheet number format of a typed cell

  // dateFirst: the column holds dates, so a text such as 20200105 is tried as a date first. Dates
  // are read in context (its years and separators; the order is the pattern's), which is left as
  // it was: a written text proves no order of any read.
  static TSpreadsheetCell FromText(const QString& text, const QString& datePattern, bool dateFirst,
                                   const TReadContext& context);
  static bool ReadNumber(const QString& text, TSpreadsheetCell& cell);
  static bool ReadDate(const QString& text, const QString& datePattern, const TReadContext& context,
                       TSpreadsheetCell& cell);
};
