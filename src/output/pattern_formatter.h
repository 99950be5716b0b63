#pragma once

#include <QString>

#include "model/parsed_transaction.h"

// Renders dates and numbers through the two pattern languages the user sees in the format boxes.
//
// Date patterns: runs of D, M or Y (either case) are fields, text in double quotes and every other
// character are literal. D day, DD two-digit day, DDD/DDDD short/long weekday name; M month,
// MM two-digit month, MMM/MMMM short/long month name (the locale's); Y/YY two-digit year,
// YYY/YYYY four-digit year.
//
// Number patterns: up to three sections separated by ";" (positive, negative, zero). In a section
// "0" is a digit always shown, "#" a digit shown when significant, the first "." the decimal point,
// a "," among the digits switches thousands separators on; quoted text and other characters are
// literal. The locale's decimal and thousands separators are used.
class TPatternFormatter {
 public:
  static QString FormatDate(const QString& pattern, TDateTime date);
  static QString FormatNumber(const QString& pattern, double value);

  // Whether the date pattern shows a date: a day (D, DD), month or year field. A field right after
  // a "%" does not count: "%Y-%m-%d" is another language's pattern, which this one would render
  // as "%24-%3-%1".
  static bool ShowsDate(const QString& pattern);

  // The same date pattern as a spreadsheet number format, literals quoted.
  static QString ExcelDateFormat(const QString& pattern);

  // Day count to calendar date (the whole days; 0 is 30 December 1899).
  static void DecodeDate(TDateTime date, int& year, int& month, int& day);
};
