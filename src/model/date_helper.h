#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include "model/parsed_transaction.h"  // TDateTime

// Date recognition for statement and interchange text. Numeric dates in month-first, day-first
// and year-first order, month names in several languages, ordinals, weekdays, times and zones.
// Dates are day counts (TDateTime); recognised dates carry 13:00 so that a time-zone shift never
// moves them to another day.
//
// Process-wide state: the preferred format (the order tried first) and the confirmed format (the
// order last proven by an unambiguous date). After a scan, callers compare the two with
// RescanNeeded and scan again with SetConfirmedAsPreferredDateFormat when they differ. A format
// is known by its first letter: m month-first, d day-first, y year-first. Used on one thread.
class TDateHelper {
 public:
  // The year for dates written without one when the caller passes yearToUse 0.
  static inline int DefaultYear = QDate::currentDate().year();

  // format: the order tried first (empty: the preferred format). yearToUse: the year for a date
  // written without one; 0 means DefaultYear, a negative value rejects such dates. A recognised
  // 29 February of a non-leap year answers true with date 0.
  static bool ConvertDate(const QString& text, TDateTime& date, const QString& format,
                          int yearToUse);
  // Conversions are kept per thread, keyed by the text and every setting they depend on; this
  // forgets them.
  static void ClearKeptConversions();
  // The same with the current canonical format.
  static bool ConvertDate(const QString& text, TDateTime& date, int yearToUse = 0);
  // ConvertDate with the current format and DefaultYear; ignoreAlphas has no effect.
  static bool IsDate(const QString& text, bool ignoreAlphas = false);

  // A date with a year at the first word that starts with a digit or a month name.
  static bool FindDate(const QString& text, TDateTime& date);
  // A statement period: "from A to B", "A through B", "A thru B", "A - B".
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

  static int CurrentYear();
  static void SetCurrentYear(int year);
  static void InitCurrentYear();

  // A user's date format as an output pattern: D, M and Y stay, anything else becomes quoted
  // literal text ("MM/DD/YYYY" gives MM"/"DD"/"YYYY).
  static QString NormalizeDateFormat(const QString& format);

  // The start-up state: current and default year of today, dots are separators, preferred and
  // confirmed format from the locale's short date format (year-first locales and the plain C
  // locale give month-first).
  // Runs on first use; the shell and tests may call it again.
  static void Initialize();
};
