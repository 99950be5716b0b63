#include <gtest/gtest.h>

#include <QString>

#include <random>

#include "model/locale_info.h"
#include "output/pattern_formatter.h"

namespace {

// 5 January 2020 13:00, as recognised dates carry it.
constexpr TDateTime kJan5 = 43835 + 13.0 / 24;
// 23 November 2009.
constexpr TDateTime kNov23 = 40140;

// Only a pattern that shows a day, month or year is an output date format; a strftime pattern
// would be read as literal "%" signs beside fields ("%24-%3-%1").
TEST(DatePatternTest, ShowsDateOnlyWithADayMonthOrYearField) {
  const struct {
    const char* pattern;
    bool showsDate;
  } cases[] = {
      {"YYYY-MM-DD", true},
      {R"(YYYY"-"MM"-"DD)", true},
      {"DD.MM.YYYY", true},
      {"MMMM YYYY", true},
      {"yy", true},
      {"D", true},
      {R"("Day "D)", true},
      {"", false},
      {"Q", false},
      {R"("Q")", false},
      {"-/.", false},
      {"DDDD", false},  // a weekday alone
      {"%Y-%m-%d", false},
      {R"("%"Y"-""%"m"-""%"d)", false},  // the same, as the date format normaliser gives it
      {"%d.MM.YYYY", false},
      {"YYYY%", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TPatternFormatter::ShowsDate(QString::fromUtf8(c.pattern)), c.showsDate) << c.pattern;
}

TEST(DatePatternTest, FieldsAndLiterals) {
  TFixedLocaleInfo locale;
  TScopedLocaleInfo scope(&locale);
  const struct {
    const char* pattern;
    TDateTime date;
    const char* text;
  } cases[] = {
      {R"(MM"/"DD"/"YYYY)", kJan5, "01/05/2020"},
      {"MM/DD/YYYY", kJan5, "01/05/2020"},  // unquoted separators are literal as well
      {R"(YYYY"-"MM"-"DD)", kJan5, "2020-01-05"},
      {R"(D"."M"."YY)", kJan5, "5.1.20"},
      {R"(dd"/"mm"/"yyyy)", kJan5, "05/01/2020"},  // lower case is the same
      {R"(M"/"DD"/"YYYY)", kNov23, "11/23/2009"},
      {R"(DD" "MMM" "YYYY)", kJan5, "05 Jan 2020"},
      {R"(MMMM" "D", "YYYY)", kNov23, "November 23, 2009"},
      {R"(YYYYMMDD)", kNov23, "20091123"},
      {R"(DDD" "DD)", kJan5, "Sun 05"},
      {R"(DDDD)", kNov23, "Monday"},
      {R"("Day "D)", kJan5, "Day 5"},
      {R"(YY)", 36526, "00"},                     // 1 January 2000
      {R"(YYYY"-"MM"-"DD)", 0, "1899-12-30"},     // no date is the zero date
      {R"(YYYY"-"MM"-"DD)", -1.5, "1899-12-29"},  // whole days count towards zero
      {"", kJan5, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TPatternFormatter::FormatDate(c.pattern, c.date), c.text) << c.pattern;
}

TEST(DatePatternTest, MonthNamesComeFromTheLocale) {
  TFixedLocaleInfo locale;
  locale.shortMonths[0] = "janv.";
  locale.longMonths[0] = "janvier";
  TScopedLocaleInfo scope(&locale);
  EXPECT_EQ(TPatternFormatter::FormatDate(R"(D" "MMM" "YYYY)", kJan5), "5 janv. 2020");
  EXPECT_EQ(TPatternFormatter::FormatDate(R"(D" "MMMM" "YYYY)", kJan5), "5 janvier 2020");
}

TEST(DatePatternTest, SpreadsheetFormatQuotesLiterals) {
  EXPECT_EQ(TPatternFormatter::ExcelDateFormat(R"(MM"/"DD"/"YYYY)"), R"(mm"/"dd"/"yyyy)");
  EXPECT_EQ(TPatternFormatter::ExcelDateFormat(R"(D"."M"."YY)"), R"(d"."m"."yy)");
  EXPECT_EQ(TPatternFormatter::ExcelDateFormat("DD MMMM YYYY"), R"(dd" "mmmm" "yyyy)");
  EXPECT_EQ(TPatternFormatter::ExcelDateFormat("YYYYMMDD"), "yyyymmdd");
}

TEST(NumberPatternTest, SectionsDigitsAndSeparators) {
  TFixedLocaleInfo locale;
  TScopedLocaleInfo scope(&locale);
  const struct {
    const char* pattern;
    double value;
    const char* text;
  } cases[] = {
      {"0.00;-0.00", 1234.5, "1234.50"},
      {"0.00;-0.00", -12.5, "-12.50"},
      {"0.00;-0.00", 0, "0.00"},
      {"0.00;-0.00", -0.001, "0.00"},  // rounds to zero: no "-0.00"
      {"0.00;-0.00", 2.675, "2.68"},   // as typed, not as the binary value rounds
      {"0.00;-0.00", 1.005, "1.01"},
      {"0.00;-0.00", 0.1 + 0.2, "0.30"},
      {"0.00;-0.00", 999.995, "1000.00"},
      {"0.00;-0.00", 123456789012.34, "123456789012.34"},
      {",0.00;-,0.00", 1234567.891, "1,234,567.89"},
      {",0.00;-,0.00", -1234.5, "-1,234.50"},
      {",0.00;-,0.00", 123, "123.00"},
      {",0.000000;-,0.000000", 1.5, "1.500000"},
      {"0.000000;-0.000000", 0.0000004, "0.000000"},
      {"0.000000;-0.000000", 12.3456785, "12.345679"},
      {"0;(0)", -7, "(7)"},
      {"0.00", -3, "-3.00"},  // one section: a minus in front
      {"0.00;-0.00;\"nil\"", 0, "nil"},
      {"#.##", 0.5, ".5"},
      {"#,##0.0#", 1234.5, "1,234.5"},
      {"0.00\" EUR\"", 5, "5.00 EUR"},
      {"00000", 42, "00042"},
      {"0", 1e20, "100000000000000000000"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TPatternFormatter::FormatNumber(c.pattern, c.value), c.text)
        << c.pattern << " " << c.value;
}

// Amounts that are a decimal of at most the pattern's places take their digits from the integer,
// the others through the text conversion: both must give the decimal, at every magnitude.
TEST(NumberPatternTest, DecimalsOfThePatternsPlacesAtEveryMagnitude) {
  TFixedLocaleInfo locale;
  TScopedLocaleInfo scope(&locale);
  std::mt19937_64 random(7);
  for (int i = 0; i < 3000; ++i) {
    const int digits = 1 + i % 15;  // up to the 15 a double holds
    quint64 limit = 1;
    for (int k = 0; k < digits; ++k) limit *= 10;
    const quint64 cents = random() % limit;
    const QString whole = QString::number(cents / 100);
    const QString fraction = QString::number(cents % 100).rightJustified(2, u'0');
    for (const int places : {2, 4}) {
      const double value = double(cents) / 100;
      const QString pattern = places == 2 ? "0.00;-0.00" : "0.00##;-0.00##";
      SCOPED_TRACE(QString::number(cents).toStdString());
      EXPECT_EQ(TPatternFormatter::FormatNumber(pattern, value), whole + u'.' + fraction);
      EXPECT_EQ(TPatternFormatter::FormatNumber(pattern, -value),
                cents ? u'-' + whole + u'.' + fraction : whole + u'.' + fraction);
    }
  }
  // More places than the pattern's, or more than 15 digits: rounded at 15 digits, then at the
  // pattern's places.
  EXPECT_EQ(TPatternFormatter::FormatNumber("0.0;-0.0", 0.05), "0.1");
  EXPECT_EQ(TPatternFormatter::FormatNumber("0;-0", 2.5), "3");
  EXPECT_EQ(TPatternFormatter::FormatNumber("0.00;-0.00", 9999999999999.99), "9999999999999.99");
  EXPECT_EQ(TPatternFormatter::FormatNumber("0.00;-0.00", 12345678901234.56), "12345678901234.60");
  EXPECT_EQ(TPatternFormatter::FormatNumber("0.00;-0.00", 99999999999999.99), "100000000000000.00");
}

TEST(NumberPatternTest, RegionalSeparators) {
  TFixedLocaleInfo german;
  german.decimalSeparator = u',';
  german.thousandSeparator = u'.';
  TScopedLocaleInfo scope(&german);
  EXPECT_EQ(TPatternFormatter::FormatNumber(",0.00;-,0.00", 1234.5), "1.234,50");
  EXPECT_EQ(TPatternFormatter::FormatNumber(",0.00;-,0.00", -1234567.5), "-1.234.567,50");
  EXPECT_EQ(TPatternFormatter::FormatNumber("0.00;-0.00", 1234.5), "1234,50");
}

}  // namespace
