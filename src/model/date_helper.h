#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include "model/parsed_transaction.h"  // TDateTime

struct TReadContext;

// A date conversion: whether the text is a date, the date (0 for a 29 February of a year without
// one), and the order the text proved (an index of GetDefaultDateFormats, -1 none).
struct TDateConversion {
  bool ok = false;
  TDateTime date = 0;
  int provedOrder = -1;
};

// Date recognition for statement and interchange text. Numeric dates in month-first, day-first
// and year-first order, month names in several languages, ordinals, weekdays, times and zones.
// Dates are day counts (TDateTime); recognised dates carry 13:00 so that a time-zone shift never
// moves them to another day.
//
// What a conversion depends on besides the text is a TReadContext: the preferred format (the
// order tried first), the default year, the user's year and whether dots separate. Convert takes
// it as a value and returns the order the text proved; the other conversions take the context of
// the read they serve and note the proved order there as the confirmed format. After a scan,
// callers compare the two with the context's RescanNeeded and scan again with its
// ConfirmedAsPreferred when they differ. A format is known by its first letter: m month-first,
// d day-first, y year-first.
class TDateHelper {
 public:
  // format: the order tried first (empty: the preferred format). yearToUse: the year for a date
  // written without one; 0 means the default year, a negative value rejects such dates. A
  // recognised 29 February of a non-leap year is ok with date 0.
  static TDateConversion Convert(const QString& text, const QString& format, int yearToUse,
                                 const TReadContext& context);
  // Convert in context, noting the proved order there.
  static bool ConvertDate(const QString& text, TDateTime& date, const QString& format,
                          int yearToUse, TReadContext& context);
  // Conversions are kept per thread, keyed by the text and every setting they depend on; this
  // forgets them.
  static void ClearKeptConversions();
  // The same with the context's canonical format.
  static bool ConvertDate(const QString& text, TDateTime& date, int yearToUse,
                          TReadContext& context);
  // ConvertDate with the context's format and default year.
  static bool IsDate(const QString& text, TReadContext& context);

  // A date with a year at the first word, starting with a digit or a month name, where one
  // reads.
  static bool FindDate(const QString& text, TDateTime& date, TReadContext& context);
  // A statement period: "from A to B", "A through B", "A thru B", "A - B", and the joining
  // words of other languages ("du A au B", "vom A bis B", "dal A al B", "de A a B", "van A tot B").
  static bool FindDateRange(const QString& text, TDateTime& first, TDateTime& second,
                            TReadContext& context);
  // "05 JAN 06 JAN": two day-and-month dates printed in one text.
  static bool TwoDatesTogether(const QString& text, QString& first, QString& second,
                               TReadContext& context);

  // 1-12 when the text is the start (3 letters or more) of a month name, else 0.
  static int LocateMonth(const QString& text);
  static bool HasMonth(const QString& text);
  // Replaces the first foreign month name (Afrikaans, Portuguese, Spanish, French, German).
  static QString MonthToEnglish(const QString& text);

  static const QStringList& GetDefaultDateFormats();  // "m/d/y", "d/m/y", "y/m/d"
  static const QStringList& GetDateSeparators(const TReadContext& context);
  static int GetDateFormatIndex(const QString& format);  // 0-2 by first letter, -1 otherwise
  static QString GetDateFormatByIndex(int index, const QStringList* list = nullptr);
  // The canonical spelling of the context's preferred format.
  static QString GetCurrentDateFormat(const TReadContext& context);

  // A user's date format as an output pattern: D, M and Y stay, anything else becomes quoted
  // literal text ("MM/DD/YYYY" gives MM"/"DD"/"YYYY).
  static QString NormalizeDateFormat(const QString& format);
};
