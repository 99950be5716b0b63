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
// it as a value and returns the order the text proved; the other operations work on the context
// of the read in progress (TReadContext::Current()), and ConvertDate notes the proved order in
// it as the confirmed format. After a scan, callers compare the two with RescanNeeded and scan
// again with SetConfirmedAsPreferredDateFormat when they differ. A format is known by its first
// letter: m month-first, d day-first, y year-first.
class TDateHelper {
 public:
  // format: the order tried first (empty: the preferred format). yearToUse: the year for a date
  // written without one; 0 means the default year, a negative value rejects such dates. A
  // recognised 29 February of a non-leap year is ok with date 0.
  static TDateConversion Convert(const QString& text, const QString& format, int yearToUse,
                                 const TReadContext& context);
  // Convert in the current context, noting the proved order there.
  static bool ConvertDate(const QString& text, TDateTime& date, const QString& format,
                          int yearToUse);
  // Conversions are kept per thread, keyed by the text and every setting they depend on; this
  // forgets them.
  static void ClearKeptConversions();
  // The same with the current canonical format.
  static bool ConvertDate(const QString& text, TDateTime& date, int yearToUse = 0);
  // ConvertDate with the current format and default year; ignoreAlphas has no effect.
  static bool IsDate(const QString& text, bool ignoreAlphas = false);

  // A date with a year at the first word, starting with a digit or a month name, where one
  // reads.
  static bool FindDate(const QString& text, TDateTime& date);
  // A statement period: "from A to B", "A through B", "A thru B", "A - B", and the joining
  // words of other languages ("du A au B", "vom A bis B", "dal A al B", "de A a B", "van A tot B").
  static bool FindDateRange(const QString& text, TDateTime& first, TDateTime& second);
  // "05 JAN 06 JAN": two day-and-month dates printed in one text.
  static bool TwoDatesTogether(const QString& text, QString& first, QString& second);

  // 1-12 when the text is the start (3 letters or more) of a month name, else 0.
  static int LocateMonth(const QString& text);
  static bool HasMonth(const QString& text);
  // Replaces the first foreign month name (Afrikaans, Portuguese, Spanish, French, German).
  static QString MonthToEnglish(const QString& text);

  static const QStringList& GetDefaultDateFormats();  // "m/d/y", "d/m/y", "y/m/d"
  static const QStringList& GetDateSeparators();
  static int GetDateFormatIndex(const QString& format);  // 0-2 by first letter, -1 otherwise
  static QString GetDateFormatByIndex(int index, const QStringList* list = nullptr);
  static QString GetCurrentDateFormat();

  static void SetPreferredDateFormat(const QString& format);  // also resets the confirmed one
  static void SetConfirmedDateFormat(const QString& format);
  static void SetConfirmedAsPreferredDateFormat();
  static QString PreferredDateFormat();
  static QString ConfirmedDateFormat();
  static bool RescanNeeded();

  static void ConsiderDotAsSeparator(bool value);
  static bool IsDotConsideredAsSeparator();

  // The year for dates written without one when the caller passes yearToUse 0.
  static int DefaultYear();
  static void SetDefaultYear(int year);
  static int CurrentYear();
  static void SetCurrentYear(int year);
  static void InitCurrentYear();

  // A user's date format as an output pattern: D, M and Y stay, anything else becomes quoted
  // literal text ("MM/DD/YYYY" gives MM"/"DD"/"YYYY).
  static QString NormalizeDateFormat(const QString& format);

  // Sets the thread's own context back to the start-up state (TReadContext::FromLocale).
  static void Initialize();
};
