/*
 * Checks TDateHelper's reading of date text under a fixed English locale whose preference is
 * month-first and whose current and default year is 2025. ConvertDate tries the preferred order
 * first and then day-first and year-first. When the text proves another order, it records that
 * order in the context's ConfirmedDateFormat, and RescanNeeded then reports that ambiguous dates
 * should be read again. The same context also serves finding dates and periods inside longer text,
 * month names in several languages, separator lists and format names; tests change it and in
 * places put it back.
 */
#include <gtest/gtest.h>

#include <QDate>

#include <cmath>
#include <ostream>

#include "model/date_helper.h"
#include "model/locale_info.h"
#include "support/fixed_locale.h"
#include "support/test_context.h"

namespace {

// Expected date value: days counted from 30 December 1899, plus 13/24 of a day, the fraction that
// converted values carry. For example, 1 January 1900 gives 2 + 13/24.
double Day(int y, int m, int d) {
  return QDate(1899, 12, 30).daysTo(QDate(y, m, d)) + 13.0 / 24.0;
}

// A fixed English locale, month-first, current and default year 2025, dots are separators.
using DateHelperTest = FixedLocaleTest;

struct ConvertCase {
  const char* text;
  int yearToUse;
  bool ok;
  int y, m, d;  // y 0: date value 0
};

void PrintTo(const ConvertCase& c, std::ostream* os) {
  *os << '"' << c.text << '"';
}

class ConvertDateTest : public DateHelperTest, public ::testing::WithParamInterface<ConvertCase> {};

// For text without a year, yearToUse 0 takes the default year 2025, -1 refuses the text, and any
// other value is used as the year, as the three "Jan 5" cases show. The empty format leaves the
// order to the preference.
TEST_P(ConvertDateTest, RecognisesInMonthFirstPreference) {
  const ConvertCase& c = GetParam();
  TDateTime date = -1;
  EXPECT_EQ(
      TDateHelper::ConvertDate(QString::fromUtf8(c.text), date, "", c.yearToUse, TestContext()),
      c.ok);
  // Recognised dates that have no value, such as 29/02/2023, come back as 0. Every failure sets 0
  // too, overwriting the -1 put in before the call.
  if (c.y == 0)
    EXPECT_EQ(date, 0);
  else
    EXPECT_DOUBLE_EQ(date, Day(c.y, c.m, c.d));
}

// Two-digit years against 2025: 49 reads 2049 and 52 reads 1952, while 55 is refused. With four
// digits, 1901 is refused and 1902 accepted. 13/05/2020 cannot be month-first, since there is no
// month 13, so the search moves on to day-first.
INSTANTIATE_TEST_SUITE_P(
    Forms, ConvertDateTest,
    ::testing::Values(
        // Numeric orders; the circular search reaches day-first and year-first.
        ConvertCase{"05/06/2020", 0, true, 2020, 5, 6},
        ConvertCase{"13/05/2020", 0, true, 2020, 5, 13},
        ConvertCase{"2020-12-31", 0, true, 2020, 12, 31},
        ConvertCase{"2020/1/5", 0, true, 2020, 1, 5},
        ConvertCase{"20201231", 0, true, 2020, 12, 31},
        ConvertCase{"311220", 0, true, 2020, 12, 31},
        ConvertCase{"01-05-2020", 0, true, 2020, 1, 5},
        ConvertCase{"01'05'20", 0, true, 2020, 1, 5},
        ConvertCase{"12/31/2020 #", 0, true, 2020, 12, 31},
        // Month names and abbreviations, ordinals, other languages.
        ConvertCase{"Jan 5, 2020", 0, true, 2020, 1, 5},
        ConvertCase{"Jan. 5, 2020", 0, true, 2020, 1, 5},
        ConvertCase{"5 Jan 2020", 0, true, 2020, 1, 5},
        ConvertCase{"January 5, 2020", 0, true, 2020, 1, 5},
        ConvertCase{"5-janvier-2020", 0, true, 2020, 1, 5},
        ConvertCase{"Dezember 5, 2020", 0, true, 2020, 12, 5},
        ConvertCase{"05JAN2020", 0, true, 2020, 1, 5},
        ConvertCase{"Jan 5 2020", 0, true, 2020, 1, 5},
        ConvertCase{"January 1st, 2020", 0, true, 2020, 1, 1},
        ConvertCase{"August 4th, 2020", 0, true, 2020, 8, 4},
        ConvertCase{"5 mar\u00E7o 2020", 0, true, 2020, 3, 5},
        ConvertCase{"5 Maart 2020", 0, true, 2020, 3, 5},
        ConvertCase{"5 enero 2020", 0, true, 2020, 1, 5},
        ConvertCase{"5 M\u00E4rz 2020", 0, true, 2020, 3, 5},
        ConvertCase{"Sept 9, 2020", 0, true, 2020, 9, 9},
        ConvertCase{"January 5 2020", 0, false, 0, 0, 0},
        ConvertCase{"5 de enero de 2020", 0, false, 0, 0, 0},
        // Without a year.
        ConvertCase{"Jan 5", 0, true, 2025, 1, 5}, ConvertCase{"Jan 5", -1, false, 0, 0, 0},
        ConvertCase{"Jan 5", 2019, true, 2019, 1, 5}, ConvertCase{"5 Jan", 0, true, 2025, 1, 5},
        ConvertCase{"12/05", 0, true, 2025, 12, 5}, ConvertCase{"JAN05/JAN", 0, true, 2025, 1, 5},
        // Day and month closed by a dot read day-first whatever the preference.
        ConvertCase{"19.01.", 0, true, 2025, 1, 19}, ConvertCase{"05.01.", 2020, true, 2020, 1, 5},
        ConvertCase{"19.01.", -1, false, 0, 0, 0}, ConvertCase{"19/01/", 0, false, 0, 0, 0},
        // Day, month name and a two- or four-digit year with a comma.
        ConvertCase{"07 Jan, 2025", 0, true, 2025, 1, 7},
        ConvertCase{"09 Sep 23", 0, true, 2023, 9, 9},
        // Weekdays, times and zones are dropped.
        ConvertCase{"2020-01-05T10:20:30", 0, true, 2020, 1, 5},
        ConvertCase{"01/05/2020 10:20:30 EST", 0, true, 2020, 1, 5},
        ConvertCase{"01/05/2020 (UTC+01:00)", 0, true, 2020, 1, 5},
        ConvertCase{"01/05/2020PST", 0, true, 2020, 1, 5},
        ConvertCase{"Mon Jan 6 2020", 0, true, 2020, 1, 6},
        ConvertCase{"Tuesday 05/01/2020", 0, true, 2020, 5, 1},
        ConvertCase{"10:20", 0, false, 0, 0, 0},
        // The dot rule.
        ConvertCase{"12.05", 0, true, 2025, 12, 5}, ConvertCase{"12.50", 0, false, 0, 0, 0},
        ConvertCase{"31.12.2020", 0, true, 2020, 12, 31},
        // Not dates.
        ConvertCase{"$12/05", 0, false, 0, 0, 0}, ConvertCase{"+12/05", 0, false, 0, 0, 0},
        ConvertCase{"BALANCE 12/05/2020", 0, false, 0, 0, 0},
        ConvertCase{"00/00/0000", 0, false, 0, 0, 0}, ConvertCase{"JANUARY", 0, false, 0, 0, 0},
        ConvertCase{"1/2/3/4", 0, false, 0, 0, 0}, ConvertCase{"12345", 0, false, 0, 0, 0},
        ConvertCase{"", 0, false, 0, 0, 0}, ConvertCase{"13/13/2020", 0, false, 0, 0, 0},
        ConvertCase{"31/04/2020", 0, false, 0, 0, 0},
        // 29 February of a non-leap year is recognised without a value.
        ConvertCase{"29/02/2023", 0, true, 0, 0, 0},
        ConvertCase{"02/29/2024", 0, true, 2024, 2, 29},
        ConvertCase{"30/02/2023", 0, false, 0, 0, 0},
        // Two-digit years around the current year 2025.
        ConvertCase{"01/01/49", 0, true, 2049, 1, 1}, ConvertCase{"01/01/52", 0, true, 1952, 1, 1},
        ConvertCase{"01/01/55", 0, false, 0, 0, 0}, ConvertCase{"01/01/99", 0, true, 1999, 1, 1},
        ConvertCase{"01/01/00", 0, true, 2000, 1, 1}, ConvertCase{"01/01/1901", 0, false, 0, 0, 0},
        ConvertCase{"01/01/1902", 0, true, 1902, 1, 1}));

// The steps share one context and must run in this order. A date that fits month-first keeps m/d/y
// confirmed. 13/05/2020 can only be day-first, so ConfirmedDateFormat becomes d/m/y, which differs
// from the preference and makes RescanNeeded true.
TEST_F(DateHelperTest, ConfirmationRuleAndRescan) {
  TDateTime d = 0;
  ASSERT_TRUE(TDateHelper::ConvertDate("05/06/2020", d, 0, TestContext()));
  EXPECT_EQ(TestContext().ConfirmedDateFormat, "m/d/y");
  EXPECT_FALSE(TestContext().RescanNeeded());

  ASSERT_TRUE(TDateHelper::ConvertDate("13/05/2020", d, 0, TestContext()));
  EXPECT_EQ(TestContext().ConfirmedDateFormat, "d/m/y");
  EXPECT_TRUE(TestContext().RescanNeeded());
  EXPECT_EQ(TestContext().PreferredDateFormat, "m/d/y");

  // The rescan reads the ambiguous date in the proven order.
  TestContext().ConfirmedAsPreferred();
  // After ConfirmedAsPreferred the preference follows the confirmed order, so the two agree and
  // the ambiguous 05/06/2020 now reads as 5 June.
  EXPECT_FALSE(TestContext().RescanNeeded());
  ASSERT_TRUE(TDateHelper::ConvertDate("05/06/2020", d, 0, TestContext()));
  EXPECT_DOUBLE_EQ(d, Day(2020, 6, 5));
}

TEST_F(DateHelperTest, WhatDoesNotConfirm) {
  // The two-digit years come from the system clock rather than the context's 2025, so recentYear
  // and olderYear stay one and six years back whenever the test runs.
  const int yy = QDate::currentDate().year() % 100;
  const QString recentYear = QString::number(yy - 1).rightJustified(2, u'0');
  const QString olderYear = QString::number(yy - 6).rightJustified(2, u'0');
  struct {
    QString text;
    bool confirms;
  } const cases[] = {
      {"12/05/2020", false},          // day 12 is no proof
      {"13 May 2020", false},         // a month name proves nothing about the order
      {"311220", false},              // a bare number
      {"13/05/" + olderYear, false},  // a two-digit year that could be a day
      {"13/05/" + recentYear, true},
      {"13/05", true},  // the year given by the caller counts as written
      {"29/02/2023", true},
  };
  for (const auto& c : cases) {
    // Each case sets the month-first preference again, so a day-first date confirmed by the
    // previous case cannot decide this one.
    TestContext().SetPreferredDateFormat("m/d/y");
    TDateTime d = 0;
    ASSERT_TRUE(TDateHelper::ConvertDate(c.text, d, 0, TestContext())) << c.text.toStdString();
    EXPECT_EQ(TestContext().RescanNeeded(), c.confirms) << c.text.toStdString();
  }
  // Year-first text confirms its order too.
  TestContext().SetPreferredDateFormat("d/m/y");
  TDateTime d = 0;
  ASSERT_TRUE(TDateHelper::ConvertDate("2020-12-31", d, 0, TestContext()));
  EXPECT_EQ(TestContext().ConfirmedDateFormat, "y/m/d");
}

// A canonical order name passed as the format is tried first, in either letter case, so both calls
// read 5 June.
TEST_F(DateHelperTest, FormatArgumentIsTriedFirst) {
  TDateTime d = 0;
  ASSERT_TRUE(TDateHelper::ConvertDate("05/06/2020", d, "d/m/y", 0, TestContext()));
  EXPECT_DOUBLE_EQ(d, Day(2020, 6, 5));
  ASSERT_TRUE(TDateHelper::ConvertDate("05/06/2020", d, "D/M/Y", 0, TestContext()));
  EXPECT_DOUBLE_EQ(d, Day(2020, 6, 5));
  // Not a canonical text: the search starts month-first.
  ASSERT_TRUE(TDateHelper::ConvertDate("05/06/2020", d, "dd/MM/yyyy", 0, TestContext()));
  EXPECT_DOUBLE_EQ(d, Day(2020, 5, 6));
  // Day-first preference reads ambiguous dates day-first; IsDate follows it.
  TestContext().SetPreferredDateFormat("dd.MM.yyyy");
  // SetPreferredDateFormat accepts "dd.MM.yyyy" and keeps it as day-first, which the format
  // argument above does not do.
  ASSERT_TRUE(TDateHelper::ConvertDate("05/06/2020", d, 0, TestContext()));
  EXPECT_DOUBLE_EQ(d, Day(2020, 6, 5));
  EXPECT_TRUE(TDateHelper::IsDate("05/06/2020", TestContext()));
  // IsDate needs the whole text to be a date, so a word after the date makes the answer false.
  EXPECT_FALSE(TDateHelper::IsDate("05/06/2020 BALANCE", TestContext()));
}

// The context starts with dots as separators. Turning DotIsSeparator off removes "." from the list
// and makes "12.05" fail, with the value set to 0.
TEST_F(DateHelperTest, DotFlagAndSeparators) {
  EXPECT_TRUE(TestContext().DotIsSeparator);
  EXPECT_EQ(TDateHelper::GetDateSeparators(TestContext()), (QStringList{"/", "-", ".", "'"}));
  TestContext().DotIsSeparator = false;
  EXPECT_EQ(TDateHelper::GetDateSeparators(TestContext()), (QStringList{"/", "-", "'"}));
  TDateTime d = 1;
  EXPECT_FALSE(TDateHelper::ConvertDate("12.05", d, 0, TestContext()));
  EXPECT_EQ(d, 0);
  // Two dots are no decimal mark: a full date with a four-digit year is read all the same, a
  // number grouped by dots or a date with a short year is not.
  for (const char* text : {"1.234.567", "31.12.20"})
    EXPECT_FALSE(TDateHelper::ConvertDate(text, d, 0, TestContext())) << text;
  ASSERT_TRUE(TDateHelper::ConvertDate("31.12.2020", d, 0, TestContext()));
  // floor compares only the whole day, not the fraction of the day.
  EXPECT_DOUBLE_EQ(std::floor(d), std::floor(Day(2020, 12, 31)));
  ASSERT_TRUE(TDateHelper::ConvertDate("2020.12.31", d, 0, TestContext()));
  EXPECT_DOUBLE_EQ(std::floor(d), std::floor(Day(2020, 12, 31)));
  EXPECT_TRUE(TDateHelper::ConvertDate("12/05", d, 0, TestContext()));
  TestContext().DotIsSeparator = true;
  // With the flag back on, "12.05" reads month-first as 5 December again.
  EXPECT_TRUE(TDateHelper::ConvertDate("12.05", d, 0, TestContext()));
}

TEST_F(DateHelperTest, LocaleSeparatorComesFirst) {
  TFixedLocaleInfo german;
  german.dateSeparator = u'.';
  german.shortDateFormat = "dd.MM.yyyy";
  TScopedLocaleInfo scopedGerman(&german);
  // A locale whose date separator is "." puts it at the front of the list, ahead of the fixed
  // order "/", "-", "'".
  EXPECT_EQ(TDateHelper::GetDateSeparators(TestContext()), (QStringList{".", "/", "-", "'"}));
  // The locale's separator stays even when dots are no separators elsewhere.
  TestContext().DotIsSeparator = false;
  EXPECT_EQ(TDateHelper::GetDateSeparators(TestContext()), (QStringList{".", "/", "-", "'"}));
  TestContext().DotIsSeparator = true;
}

TEST_F(DateHelperTest, StartUpFormatComesFromTheLocale) {
  struct {
    const char* localeFormat;
    const char* preferred;
  } const cases[] = {{"M/d/yyyy", "m/d/y"},
                     {"dd.MM.yyyy", "d/m/y"},
                     {"yyyy-MM-dd", "m/d/y"},
                     {"d/M/yy", "d/m/y"},
                     {"", "m/d/y"}};
  for (const auto& c : cases) {
    TFixedLocaleInfo other;
    other.shortDateFormat = c.localeFormat;
    // Each iteration installs its own locale for the loop body only, so FromLocale sees just that
    // format.
    TScopedLocaleInfo scopedOther(&other);
    // FromLocale rebuilds the whole context. A month-first or year-first short format gives m/d/y,
    // a day-first one gives d/m/y, and an empty one gives m/d/y. Both years come from the system
    // clock rather than the fixed 2025.
    TestContext() = TReadContext::FromLocale();
    EXPECT_EQ(TestContext().PreferredDateFormat, c.preferred) << c.localeFormat;
    EXPECT_EQ(TestContext().ConfirmedDateFormat, c.preferred) << c.localeFormat;
    EXPECT_TRUE(TestContext().DotIsSeparator);
    EXPECT_EQ(TestContext().CurrentYear, QDate::currentDate().year());
    EXPECT_EQ(TestContext().DefaultYear, QDate::currentDate().year());
  }
}

TEST_F(DateHelperTest, FormatOperations) {
  EXPECT_EQ(TDateHelper::GetDefaultDateFormats(), (QStringList{"m/d/y", "d/m/y", "y/m/d"}));
  // GetDateFormatIndex matches a format by the order of its day, month and year letters, in either
  // case and with any separators. It gives -1 for other letters or empty text.
  EXPECT_EQ(TDateHelper::GetDateFormatIndex("MM/dd/yyyy"), 0);
  EXPECT_EQ(TDateHelper::GetDateFormatIndex("dd.MM.yyyy"), 1);
  EXPECT_EQ(TDateHelper::GetDateFormatIndex("Y-M-D"), 2);
  EXPECT_EQ(TDateHelper::GetDateFormatIndex("x/y/z"), -1);
  EXPECT_EQ(TDateHelper::GetDateFormatIndex(""), -1);
  // A negative index gives the first name, an index past the end gives empty text, and a list
  // passed in is read instead of the defaults.
  EXPECT_EQ(TDateHelper::GetDateFormatByIndex(-3), "m/d/y");
  EXPECT_EQ(TDateHelper::GetDateFormatByIndex(2), "y/m/d");
  EXPECT_EQ(TDateHelper::GetDateFormatByIndex(3), "");
  const QStringList own{"a", "b"};
  EXPECT_EQ(TDateHelper::GetDateFormatByIndex(1, &own), "b");

  // A recognised format is stored under its canonical name, so "YYYY-MM-DD" becomes y/m/d. An
  // unrecognised one such as "Q" falls back to m/d/y.
  TestContext().SetPreferredDateFormat("YYYY-MM-DD");
  EXPECT_EQ(TestContext().PreferredDateFormat, "y/m/d");
  EXPECT_EQ(TDateHelper::GetCurrentDateFormat(TestContext()), "y/m/d");
  TestContext().SetPreferredDateFormat("Q");
  EXPECT_EQ(TestContext().PreferredDateFormat, "m/d/y");

  // Confirmed D/M/Y differs from the preferred m/d/y left by the "Q" fallback, so a rescan is
  // wanted.
  TestContext().ConfirmedDateFormat = "D/M/Y";
  EXPECT_TRUE(TestContext().RescanNeeded());
  // "MM/DD" has no year letter, yet it still matches m/d/y.
  TestContext().ConfirmedDateFormat = "MM/DD";
  EXPECT_FALSE(TestContext().RescanNeeded());  // first letters compared only
}

TEST_F(DateHelperTest, CurrentYearMovesTheTwoDigitWindow) {
  // Moving the current year to 2030 shifts the window: 55 now reads 1955, while 60 falls outside
  // it.
  TestContext().CurrentYear = 2030;
  TDateTime d = 0;
  EXPECT_TRUE(TDateHelper::ConvertDate("01/01/55", d, 0, TestContext()));
  EXPECT_DOUBLE_EQ(d, Day(1955, 1, 1));
  EXPECT_FALSE(TDateHelper::ConvertDate("01/01/60", d, 0, TestContext()));
}

// Digits in three slash-separated parts skip the clean-up; with a blank after them the same date
// takes the whole clean-up. Both must give the same date, answer and confirmed order.
TEST_F(DateHelperTest, PlainSlashDatesReadAsTheCleanUpReadsThem) {
  // 9 days, 6 months and 13 years make 702 combinations. Each is written day-first and year-first
  // and read under three preferences, giving 4212 pairs. Values such as 0, 13, 32, 123, an empty
  // year and five-digit years sit on and beyond the limits.
  const QStringList days = {"0", "1", "05", "12", "13", "29", "31", "32", "123"};
  const QStringList months = {"0", "1", "02", "12", "13", "2020"};
  const QStringList years = {"",     "0",    "15",   "24",   "49",   "51",   "99",
                             "1899", "1901", "2015", "2099", "9999", "20150"};
  const QStringList preferred = {"m/d/y", "d/m/y", "y/m/d"};
  for (const QString& pref : preferred) {
    for (const QString& a : days)
      for (const QString& b : months)
        for (const QString& c : years) {
          for (const QString& text : {a + u'/' + b + u'/' + c, c + u'/' + b + u'/' + a}) {
            // The preference is set again before each read, so the first read's confirmed order
            // cannot steer the second; the confirmed order after each read is then compared.
            TestContext().SetPreferredDateFormat(pref);
            TDateTime plain = -1;
            // A fixed yearToUse of 2024 makes texts without a year independent of the context's
            // default.
            const bool plainOk = TDateHelper::ConvertDate(text, plain, "", 2024, TestContext());
            const QString plainConfirmed = TestContext().ConfirmedDateFormat;
            TestContext().SetPreferredDateFormat(pref);
            TDateTime cleaned = -1;
            const bool cleanedOk =
                TDateHelper::ConvertDate(text + u' ', cleaned, "", 2024, TestContext());
            const std::string trace = text.toStdString() + " " + pref.toStdString();
            EXPECT_EQ(plainOk, cleanedOk) << trace;
            EXPECT_EQ(plain, cleaned) << trace;
            EXPECT_EQ(plainConfirmed, TestContext().ConfirmedDateFormat) << trace;
          }
        }
  }
}

TEST(NormalizeDateFormatTest, QuotesEverythingButDayMonthYear) {
  // Every run of characters other than day, month and year letters is wrapped in double quotes.
  // Quotes already in the format are dropped first, so a quoted letter comes out bare.
  EXPECT_EQ(TDateHelper::NormalizeDateFormat("MM/DD/YYYY"), "MM\"/\"DD\"/\"YYYY");
  EXPECT_EQ(TDateHelper::NormalizeDateFormat("dd.mm.yy"), "dd\".\"mm\".\"yy");
  EXPECT_EQ(TDateHelper::NormalizeDateFormat("\"d\"-M"), "d\"-\"M");
  EXPECT_EQ(TDateHelper::NormalizeDateFormat("yyyy mmm"), "yyyy\" \"mmm");
  EXPECT_EQ(TDateHelper::NormalizeDateFormat(""), "");
}

}  // namespace

namespace {

TEST_F(DateHelperTest, FindDateSkipsLeadingWords) {
  TDateTime d = 0;
  // FindDate walks past words, and past numbers that start no date, until a date with a year. On
  // failure it sets the value to 0.
  EXPECT_TRUE(TDateHelper::FindDate("Statement date 12/31/2020", d, TestContext()));
  EXPECT_DOUBLE_EQ(d, Day(2020, 12, 31));
  EXPECT_TRUE(TDateHelper::FindDate("Period ending January 31, 2020", d, TestContext()));
  EXPECT_DOUBLE_EQ(d, Day(2020, 1, 31));
  EXPECT_TRUE(TDateHelper::FindDate("Fecha DIC 31 2020", d, TestContext()));
  EXPECT_DOUBLE_EQ(d, Day(2020, 12, 31));
  // A number that starts no date is passed over.
  EXPECT_TRUE(TDateHelper::FindDate("RELEVE N° 2 AU 02/29/2020", d, TestContext()));
  EXPECT_DOUBLE_EQ(d, Day(2020, 2, 29));
  // A year is required.
  EXPECT_FALSE(TDateHelper::FindDate("Closing date Jan 5", d, TestContext()));
  EXPECT_EQ(d, 0);
  EXPECT_FALSE(TDateHelper::FindDate("no date here", d, TestContext()));
  EXPECT_FALSE(TDateHelper::FindDate("", d, TestContext()));
}

struct RangeCase {
  const char* text;
  bool ok;
  int y1, m1, d1, y2, m2, d2;
};

void PrintTo(const RangeCase& c, std::ostream* os) {
  *os << '"' << c.text << '"';
}

class FindDateRangeTest : public DateHelperTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(FindDateRangeTest, FindsBothEnds) {
  const RangeCase& c = GetParam();
  TDateTime a = -1, b = -1;
  // Failure sets both ends to 0. When only one side of the joining word reads as a date, both ends
  // take its value.
  EXPECT_EQ(TDateHelper::FindDateRange(c.text, a, b, TestContext()), c.ok);
  EXPECT_DOUBLE_EQ(a, c.ok ? Day(c.y1, c.m1, c.d1) : 0.0);
  EXPECT_DOUBLE_EQ(b, c.ok ? Day(c.y2, c.m2, c.d2) : 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    Periods, FindDateRangeTest,
    ::testing::Values(RangeCase{"Statement period from January 1, 2020 to January 31, 2020", true,
                                2020, 1, 1, 2020, 1, 31},
                      RangeCase{"01/01/2020 - 01/31/2020", true, 2020, 1, 1, 2020, 1, 31},
                      RangeCase{"FROM 01/01/2020 THRU 01/31/2020", true, 2020, 1, 1, 2020, 1, 31},
                      RangeCase{"12/01/2020 through 12/31/2020", true, 2020, 12, 1, 2020, 12, 31},
                      // The joining words of the statement languages, whole words only.
                      RangeCase{"Relevé du 02/01/2020 au 02/29/2020", true, 2020, 2, 1, 2020, 2,
                                29},
                      RangeCase{"Kontoauszug vom 12/15/2020 bis 01/14/2021", true, 2020, 12, 15,
                                2021, 1, 14},
                      RangeCase{"Periodo dal 05/01/2020 al 05/31/2020", true, 2020, 5, 1, 2020,
                                5, 31},
                      RangeCase{"Período de 07/01/2020 a 07/31/2020", true, 2020, 7, 1, 2020, 7,
                                31},
                      RangeCase{"Extrato de 07/01/2020 até 07/31/2020", true, 2020, 7, 1, 2020,
                                7, 31},
                      RangeCase{"Periode van 06/01/2020 t/m 06/30/2020", true, 2020, 6, 1, 2020,
                                6, 30},
                      RangeCase{"Periode van 12/01/2020 tot 01/31/2021", true, 2020, 12, 1, 2021,
                                1, 31},
                      // A joining word stands alone ("AUX" is none), a date on either side.
                      RangeCase{"Solde au 02/29/2020", false, 0, 0, 0, 0, 0, 0},
                      RangeCase{"Relevé n° 2 au 02/29/2020", false, 0, 0, 0, 0, 0, 0},
                      RangeCase{"AUX 02/01/2020 AUX 02/29/2020", false, 0, 0, 0, 0, 0, 0},
                      // One side readable: the other takes its value.
                      RangeCase{"Period to 03/31/2021", true, 2021, 3, 31, 2021, 3, 31},
                      RangeCase{"03/01/2021 to whenever", true, 2021, 3, 1, 2021, 3, 1},
                      // "TO" as a word comes before "TO" inside OCTOBER.
                      RangeCase{"October 1, 2020 to October 31, 2020", true, 2020, 10, 1, 2020,
                                10, 31},
                      // "-" needs both sides.
                      RangeCase{"01/01/2020 - soon", false, 0, 0, 0, 0, 0, 0},
                      RangeCase{"no period", false, 0, 0, 0, 0, 0, 0},
                      RangeCase{"", false, 0, 0, 0, 0, 0, 0},
                      RangeCase{"TO", false, 0, 0, 0, 0, 0, 0},
                      RangeCase{"-", false, 0, 0, 0, 0, 0, 0}));

TEST_F(DateHelperTest, TwoDatesTogether) {
  QString a = "keep", b = "keep";
  // Text made of exactly two day-month pairs is split into two pieces, even across a year end.
  EXPECT_TRUE(TDateHelper::TwoDatesTogether("05 JAN 06 JAN", a, b, TestContext()));
  EXPECT_EQ(a, "05 JAN");
  EXPECT_EQ(b, "06 JAN");
  EXPECT_TRUE(TDateHelper::TwoDatesTogether("31 DEC 01 JAN", a, b, TestContext()));
  EXPECT_EQ(a, "31 DEC");
  EXPECT_EQ(b, "01 JAN");

  a = b = "keep";
  for (const char* text : {"05 JAN", "05 JAN 06", "05 JAN 06 JAN 07", "JAN 05 JAN 06",
                           "05 JAN 00 JAN", "05 XYZ 06 JAN", "", "  "}) {
    // Any other shape, a day of 00, an unknown month or blank text returns false and leaves both
    // outputs as they were.
    EXPECT_FALSE(TDateHelper::TwoDatesTogether(text, a, b, TestContext())) << text;
    EXPECT_EQ(a, "keep");
    EXPECT_EQ(b, "keep");
  }
}

TEST_F(DateHelperTest, LocateMonth) {
  struct {
    const char* text;
    int month;
  } const cases[] = {{"MA", 0},        {"MAR", 3},      {"SEPT", 9},    {"juil", 7},
                     {"Dezember", 12}, {"JUNE2020", 0}, {"january", 1}, {" Feb ", 2},
                     {"MAY", 5},       {"Mai", 5},      {"agosto", 8},  {"d\u00E9c", 12},
                     {"Octobre", 10},  {"X", 0},        {"", 0},        {"DECEMBERS", 0},
                     {"JU", 0},        {"JUN", 6},      {"dezember", 12}, {"juni", 6}};
  for (const auto& c : cases) {
    // LocateMonth returns 1 to 12 for a whole name or a long enough abbreviation in the listed
    // languages, after trimming blanks. Two letters, trailing digits or letters, and empty text
    // give 0. HasMonth must agree with it in every case.
    EXPECT_EQ(TDateHelper::LocateMonth(QString::fromUtf8(c.text)), c.month) << c.text;
    EXPECT_EQ(TDateHelper::HasMonth(QString::fromUtf8(c.text)), c.month > 0) << c.text;
  }
}

TEST_F(DateHelperTest, LocateMonthUsesLocaleNames) {
  // Unknown without a locale naming it. With the Finnish names installed, "TAMMI" matches as the
  // start of the long name, and "jouluk" matches the short name without its dot.
  EXPECT_EQ(TDateHelper::LocateMonth("TAMMI"), 0);
  TFixedLocaleInfo finnish;
  finnish.longMonths[0] = "tammikuuta";
  finnish.shortMonths[11] = "jouluk.";
  TScopedLocaleInfo scopedFinnish(&finnish);
  EXPECT_EQ(TDateHelper::LocateMonth("TAMMI"), 1);
  EXPECT_EQ(TDateHelper::LocateMonth("jouluk"), 12);
  TDateTime d = 0;
  // ConvertDate uses the locale's month names as well, so the long Finnish name reads as January.
  EXPECT_TRUE(TDateHelper::ConvertDate("5 tammikuuta 2020", d, 0, TestContext()));
  EXPECT_DOUBLE_EQ(d, Day(2020, 1, 5));
}

TEST(MonthToEnglishTest, ReplacesTheFirstForeignName) {
  struct {
    const char* text;
    const char* english;
  } const cases[] = {
      {"5 janvier 2020", "5 January 2020"},
      {"5 JANVIER 2020", "5 January 2020"},
      {"Januar 2020", "January 2020"},
      {"January 2020", "January 2020"},  // not "Januaryy"
      {"FEBRUARY", "FEBRUARY"},
      {"Februar", "February"},
      {"mar\u00E7o", "March"},
      {"f\u00E9vr.", "Febr."},
      {"ao\u00FBt", "August"},
      {"ago", "Aug"},
      {"abr", "apr"},
      {"M\u00C4RZ", "March"},
      {"Oktober", "October"},
      {"Desember", "December"},
      {"MYE", "May"},
      // Listed names match whatever their case in the text.
      {"5 dezember 2020", "5 December 2020"},
      {"juni", "June"},
      {"OKTOBER", "October"},
      {"mye", "May"},
      {"12/05/2020", "12/05/2020"},
      {"", ""},
  };
  // Only the first foreign name is replaced, by the English name in title case whatever its case
  // in the text. English names and text without a month come back unchanged, short forms map to
  // English short forms, and "févr." keeps its dot.
  for (const auto& c : cases)
    EXPECT_EQ(TDateHelper::MonthToEnglish(QString::fromUtf8(c.text)), QString::fromUtf8(c.english))
        << c.text;
}

}  // namespace
