/*
 * Checks how TSpreadsheetCell::FromText turns exported text into a typed cell. The result is a
 * number or a date only when the chosen format would show the very same text, and plain text
 * otherwise. Each case runs under a fixed locale, with the shared test context rebuilt from it.
 * The second test checks that ReadDate leaves the context's confirmed date order and its rescan
 * flag alone.
 */
#include <gtest/gtest.h>

#include "model/date_helper.h"
#include "model/locale_info.h"
#include "output/spreadsheet_cell.h"
#include "qt_printers.h"
#include "support/test_context.h"

namespace {

constexpr double kJan5 = 43835;  // 5 January 2020

TEST(SpreadsheetCellTest, TypedOnlyWhenTheCellShowsTheSameText) {
  TFixedLocaleInfo locale;
  TScopedLocaleInfo scope(&locale);
  // Built after the scope is set, so the context takes its separators from the fixed locale.
  TestContext() = TReadContext::FromLocale();
  using K = TSpreadsheetCell::TKind;
  const QString iso = R"(YYYY"-"MM"-"DD)";
  const struct {
    const char* text;
    QString pattern;
    bool dateFirst;
    K kind;
    double value;
    // The expected number format. For numbers it is "0" plus one zero per decimal in the text, so
    // "0.5" gets "0.0". For dates it is the pattern's letters in lower case.
    const char* format;
  } cases[] = {
      {"12.50", iso, false, K::Number, 12.5, "0.00"},
      {"-3", iso, false, K::Number, -3, "0"},
      {"0.000000", iso, false, K::Number, 0, "0.000000"},
      {"123456789012.34", iso, false, K::Number, 123456789012.34, "0.00"},
      {"1,234.50", iso, false, K::Text, 0, ""},
      {"007", iso, false, K::Text, 0, ""},
      {"1e5", iso, false, K::Text, 0, ""},
      {" 5", iso, false, K::Text, 0, ""},
      {"+5", iso, false, K::Text, 0, ""},
      {"12.5 CR", iso, false, K::Text, 0, ""},
      {"-0.00", iso, false, K::Text, 0, ""},
      {"12.", iso, false, K::Text, 0, ""},
      {".5", iso, false, K::Text, 0, ""},
      {"0.5", iso, false, K::Number, 0.5, "0.0"},
      {"123456789012345", iso, false, K::Number, 123456789012345, "0"},
      {"1234567890123456", iso, false, K::Text, 0, ""},  // more digits than a cell shows
      {"0.000000000000001", iso, false, K::Number, 1e-15, "0.000000000000000"},
      {"", iso, false, K::Text, 0, ""},
      {"2020-01-05", iso, true, K::Date, kJan5, R"(yyyy"-"mm"-"dd)"},
      {"01/05/2020", R"(MM"/"DD"/"YYYY)", true, K::Date, kJan5, R"(mm"/"dd"/"yyyy)"},
      {"05/01/2020", R"(DD"/"MM"/"YYYY)", true, K::Date, kJan5, R"(dd"/"mm"/"yyyy)"},
      {"5.1.20", R"(D"."M"."YY)", true, K::Date, kJan5, R"(d"."m"."yy)"},
      {"05 Jan 2020", R"(DD" "MMM" "YYYY)", true, K::Date, kJan5, R"(dd" "mmm" "yyyy)"},
      {"20200105", "YYYYMMDD", true, K::Date, kJan5, "yyyymmdd"},
      {"20200105", "YYYYMMDD", false, K::Number, 20200105, "0"},
      // Not what the pattern would write for any reading of it.
      {"13/01/2020", R"(MM"/"DD"/"YYYY)", true, K::Text, 0, ""},
      {"2020-1-5", iso, true, K::Text, 0, ""},
      {"1899-12-30", iso, true, K::Text, 0, ""},        // the zero date
      {"Jan 05", R"(MMM" "DD)", true, K::Text, 0, ""},  // no year
  };
  // dateFirst picks the reading for text that fits both: "20200105" under YYYYMMDD is a date when
  // true and the number 20200105 when false.
  for (const auto& c : cases) {
    const TSpreadsheetCell cell =
        TSpreadsheetCell::FromText(c.text, c.pattern, c.dateFirst, TestContext());
    EXPECT_EQ(cell.Kind, c.kind) << c.text << " " << c.pattern;
    EXPECT_EQ(cell.Value, c.value) << c.text;
    EXPECT_EQ(cell.NumberFormat, c.format) << c.text;
  }
}

TEST(SpreadsheetCellTest, ReadingDatesConfirmsNoDateOrder) {
  TFixedLocaleInfo locale;
  TScopedLocaleInfo scope(&locale);
  TestContext().SetPreferredDateFormat("m/d/y");
  TSpreadsheetCell cell;
  // Day 13 fits only a day-first reading, yet the run's m/d/y order stays confirmed and no rescan
  // is asked for.
  ASSERT_TRUE(TSpreadsheetCell::ReadDate("13/05/2020", R"(DD"/"MM"/"YYYY)", TestContext(), cell));
  EXPECT_EQ(TestContext().ConfirmedDateFormat, "m/d/y");
  EXPECT_FALSE(TestContext().RescanNeeded());
}

}  // namespace
