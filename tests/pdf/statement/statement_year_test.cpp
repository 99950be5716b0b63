/*
 * Tests TStatementYear, which finds a statement's year in three ways: from text before a table
 * header, from a year number left of the header, and from the first date under a date title. Each
 * helper does what the statement run does: it calls one of the year's methods and, when a year is
 * found, writes it into TestContext().DefaultYear, so later calls and assertions see the year the
 * run would use. The fixture reads dates month first and sets 2024 as both the user's year and the
 * default year. Tests that need the flags YearFromPeriod and YearFromNextDate cleared assign a new
 * TStatementYear, because those flags persist between calls on one object.
 */
#include <gtest/gtest.h>

#include <QDate>

#include <memory>

#include "model/date_helper.h"
#include "pdf/statement/statement_year.h"
#include "support/test_context.h"
#include "test_pages.h"

namespace {

// The user set 2024 in the year box, and dates read month first.
class StatementYearTest : public testing::Test {
 protected:
  void SetUp() override {
    TestContext().SetPreferredDateFormat(QStringLiteral("m/d/y"));
    TestContext().CurrentYear = 2024;
    TestContext().DefaultYear = 2024;
  }
  // TestContext() returns a context the tests write into, so it is rebuilt from the locale here;
  // without this, a year or date format set by one test would carry into the next.
  void TearDown() override { TestContext() = TReadContext::FromLocale(); }

  // The clues of the element walk on a one-element page (or the elements given); the year found
  // becomes the default year, as the run makes it.
  bool Walk(std::initializer_list<const char*> values, int i = 0) {
    // Each call builds a fresh page 1, and assigning the unique_ptr frees the previous call's
    // page, so elements from an earlier Walk never take part.
    page = std::unique_ptr<TPage>(NewPage(1));
    // Elements share top 500 and are 300 wide, placed at left 100, 450, 800 and so on, so
    // neighbours stand 50 units apart on one line, in the order given.
    int left = 100;
    for (const char* v : values) {
      AddText(*page, QString::fromUtf8(v), 500, left, 300);
      left += 350;
    }
    // The page, the element index i, the fixture's header and the two period ends are handed over;
    // the tests read fromdate and todate afterwards to see the period the call recorded or reset.
    const TStatementYear::TClues clues =
        year.CluesBeforeHeader(*page, i, header, {fromdate, todate});
    found = clues.Found;
    // Only a found year changes DefaultYear, so a call that finds nothing leaves the year of
    // earlier calls in place, as in the run.
    if (found) TestContext().DefaultYear = found.Year;
    // The tests that check this expect true only for the "through" text range that crosses a year
    // end.
    return clues.MoveOn;
  }
  // Same write-back as Walk, for DateTitleClue, which takes one element at a time, so a title
  // element and later date elements are seen in sequence.
  TYearFound Clue(const TTextElement& e) {
    found = year.DateTitleClue(e);
    if (found) TestContext().DefaultYear = found.Year;
    return found;
  }
  // Same write-back for YearLeftOfHeader, with a header line the test builds itself instead of the
  // fixture's.
  TYearFound LeftOfHeader(const TTextElement& e, const TLine& h) {
    found = year.YearLeftOfHeader(e, h);
    if (found) TestContext().DefaultYear = found.Year;
    return found;
  }

  // Serial day count from 30 December 1899 plus 13 hours, so the value carries a fraction that Day
  // must drop before comparing.
  static TDateTime Date(int y, int m, int d) {
    return QDate(1899, 12, 30).daysTo(QDate(y, m, d)) + 13.0 / 24;
  }
  // Truncating to int keeps only the whole day, so a parsed period end compares equal to Date()
  // whatever time of day the parser stored.
  static double Day(TDateTime t) { return static_cast<int>(t); }

  // Built from the shared context at fixture construction; its flags persist across Walk and Clue
  // calls within a test.
  TStatementYear year{TestContext()};
  TLine header;
  // Zero means no period: a walk over a range that crosses a year end fills both ends, and one
  // within a year resets both to zero.
  TDateTime fromdate = 0;
  TDateTime todate = 0;
  std::unique_ptr<TPage> page;
  TYearFound found;  // of the last call
};

// The default-constructed value is the "nothing found" result; in a boolean test it is false,
// which is why the helpers leave DefaultYear alone for it.
constexpr TYearFound kNone{};
// Builds the expected result from a year and the source the test expects it to come from.
TYearFound Year(int y, TYearSource source) {
  return {y, source};
}

// Accepted years run from 2001 to 2099, excluding the default year and any year after CurrentYear;
// raising CurrentYear to 2150 shows that 2099 is the upper end, while 2100 is still refused.
TEST_F(StatementYearTest, PeriodYearIsPlausibleNewAndNotLaterThanTheUsersYear) {
  EXPECT_TRUE(year.IsPeriodYear(2023));
  EXPECT_TRUE(year.IsPeriodYear(2001));
  EXPECT_FALSE(year.IsPeriodYear(2000));
  EXPECT_FALSE(year.IsPeriodYear(2024));  // already the default year
  EXPECT_FALSE(year.IsPeriodYear(2025));  // later than the user's year
  TestContext().CurrentYear = 2150;
  EXPECT_TRUE(year.IsPeriodYear(2099));
  EXPECT_FALSE(year.IsPeriodYear(2100));
}

// A period that crosses a year end is stored as the table period, its start year 2022 becomes the
// period year with source Period, and the walk does not move on.
TEST_F(StatementYearTest, FromToPeriodOverAYearEndSetsTheTablePeriodAndTheYear) {
  EXPECT_FALSE(Walk({"Statement period from 12/05/2022 to 01/04/2023"}));
  EXPECT_EQ(Day(fromdate), Day(Date(2022, 12, 5)));
  EXPECT_EQ(Day(todate), Day(Date(2023, 1, 4)));
  EXPECT_EQ(TestContext().DefaultYear, 2022);
  EXPECT_TRUE(year.YearFromPeriod());
  EXPECT_EQ(found, Year(2022, TYearSource::Period));
}

// A period within one year is not stored: ends noted earlier are reset to 0, and the year is taken
// as RangeStart without setting YearFromPeriod, so a later clue can still replace it, as 2022
// replaces 2025 in the second walk.
TEST_F(StatementYearTest, FromToPeriodWithinAYearSetsTheYearAtOnceWithoutFixingIt) {
  fromdate = todate = 1;  // a period noted earlier is cleared
  Walk({"Statement period from 03/01/2025 to 03/31/2025"});
  EXPECT_EQ(fromdate, 0);
  EXPECT_EQ(todate, 0);
  EXPECT_EQ(TestContext().DefaultYear, 2025);  // even beyond the user's year
  EXPECT_EQ(found, Year(2025, TYearSource::RangeStart));
  EXPECT_FALSE(year.YearFromPeriod());

  Walk({"from 03/01/2022 to 03/31/2022"});
  EXPECT_EQ(TestContext().DefaultYear, 2022);
  EXPECT_EQ(found, Year(2022, TYearSource::RangeStart));
  EXPECT_FALSE(year.YearFromPeriod());
}

// Written with "through" instead of "from … to", a range within one year becomes a period year
// (source Period, YearFromPeriod set), but only when IsPeriodYear accepts it; 2026 is refused
// after the object is rebuilt and DefaultYear is put back to 2024.
TEST_F(StatementYearTest, TextRangeWithinAYearIsTakenWhenPlausible) {
  EXPECT_FALSE(Walk({"Statement Period 03/01/2022 through 03/31/2022"}));
  EXPECT_EQ(TestContext().DefaultYear, 2022);
  EXPECT_TRUE(year.YearFromPeriod());
  EXPECT_EQ(found, Year(2022, TYearSource::Period));

  year = TStatementYear(TestContext());
  TestContext().DefaultYear = 2024;
  EXPECT_FALSE(Walk({"Statement Period 03/01/2026 through 03/31/2026"}));
  EXPECT_EQ(found, kNone);  // later than the user's year
  EXPECT_EQ(TestContext().DefaultYear, 2024);
  EXPECT_FALSE(year.YearFromPeriod());
}

// The same text form over a year end records both ends, and it is the one case here where the walk
// asks to move on.
TEST_F(StatementYearTest, TextRangeOverAYearEndMovesTheWalkOn) {
  EXPECT_TRUE(Walk({"Period 12/15/2022 through 01/14/2023"}));
  EXPECT_EQ(Day(fromdate), Day(Date(2022, 12, 15)));
  EXPECT_EQ(Day(todate), Day(Date(2023, 1, 14)));
  EXPECT_EQ(TestContext().DefaultYear, 2022);
  EXPECT_EQ(found, Year(2022, TYearSource::Period));
}

// "as of 2022" sets the period year with source YearText; once YearFromPeriod holds, "Total for
// 2021" finds nothing and the year stays 2022.
TEST_F(StatementYearTest, YearTextIsTakenOnlyBeforeAPeriodYear) {
  Walk({"Summary as of 2022"});
  EXPECT_EQ(TestContext().DefaultYear, 2022);
  EXPECT_TRUE(year.YearFromPeriod());
  EXPECT_EQ(found, Year(2022, TYearSource::YearText));

  Walk({"Total for 2021"});
  EXPECT_EQ(found, kNone);
  EXPECT_EQ(TestContext().DefaultYear, 2022);
}

// Each text fails one condition: no year word, no four-digit number, a year after CurrentYear, and
// the default year itself, which IsPeriodYear refuses. None of them changes the year or the flag.
TEST_F(StatementYearTest, YearTextNeedsAYearWordAndFourDigits) {
  for (const char* text : {"Invoice 2022", "Total 20.00", "Year 2150", "Year 2024"}) {
    Walk({text});
    EXPECT_EQ(found, kNone) << text;
    EXPECT_EQ(TestContext().DefaultYear, 2024) << text;
    EXPECT_FALSE(year.YearFromPeriod()) << text;
  }
}

// Years read here need not pass IsPeriodYear: 2100 is accepted although IsPeriodYear refuses it,
// and YearFromPeriod is never set.
TEST_F(StatementYearTest, YearNumberLeftOfTheHeaderIsTakenWithInclusiveBounds) {
  TTextElement date(QStringLiteral("Date"), 400, 300, 40, 100, TestContext());  // right edge 399
  TTextElement description(QStringLiteral("Description"), 400, 500, 40, 300, TestContext());
  header.AddText(&date);
  header.AddText(&description);

  TTextElement y2022(QStringLiteral("2022"), 300, 100, 40, 80, TestContext());
  EXPECT_EQ(LeftOfHeader(y2022, header), Year(2022, TYearSource::YearBesideHeader));
  EXPECT_EQ(TestContext().DefaultYear, 2022);
  EXPECT_FALSE(year.YearFromPeriod());

  // Left edge 398 is still left of the Date title's right edge 399; the element starting at 399
  // below is refused, so the number must begin before that edge.
  TTextElement y2100(QStringLiteral("2100"), 300, 398, 40, 80, TestContext());
  EXPECT_EQ(LeftOfHeader(y2100, header), Year(2100, TYearSource::YearBesideHeader));
  EXPECT_EQ(TestContext().DefaultYear, 2100);

  TTextElement atRight(QStringLiteral("2021"), 300, 399, 40, 80, TestContext());
  // 1999 and 2101 fall outside the range that ends at 2100, and "Page" is not a number; none of
  // them changes the 2100 already set.
  TTextElement y1999(QStringLiteral("1999"), 300, 100, 40, 80, TestContext());
  TTextElement y2101(QStringLiteral("2101"), 300, 100, 40, 80, TestContext());
  TTextElement word(QStringLiteral("Page"), 300, 100, 40, 80, TestContext());
  for (const TTextElement* e : {&atRight, &y1999, &y2101, &word})
    EXPECT_EQ(LeftOfHeader(*e, header), kNone) << e->Value().toStdString();
  EXPECT_EQ(TestContext().DefaultYear, 2100);

  // A header with a single title gives no year, even for the 2022 element accepted above.
  TLine oneTitle;
  oneTitle.AddText(&date);
  EXPECT_EQ(LeftOfHeader(y2022, oneTitle), kNone);
}

// Through the walk, a four-digit year spanning left 100 to 399 stands left of a header whose Date
// title starts at 600, and it is reported as YearBesideHeader.
TEST_F(StatementYearTest, YearNumberBeforeTheHeaderIsFound) {
  TTextElement date(QStringLiteral("Date"), 400, 600, 40, 100, TestContext());
  TTextElement description(QStringLiteral("Description"), 400, 800, 40, 300, TestContext());
  header.AddText(&date);
  header.AddText(&description);
  Walk({"2023"});
  EXPECT_EQ(TestContext().DefaultYear, 2023);
  EXPECT_EQ(found, Year(2023, TYearSource::YearBesideHeader));
}

// Two date elements 30 days apart across a year end act as a period: both ends are stored and the
// start's year becomes the period year.
TEST_F(StatementYearTest, DateElementsThreeWeeksApartArePeriodEnds) {
  Walk({"12/05/2022", "01/04/2023"});
  EXPECT_EQ(Day(fromdate), Day(Date(2022, 12, 5)));
  EXPECT_EQ(Day(todate), Day(Date(2023, 1, 4)));
  EXPECT_EQ(TestContext().DefaultYear, 2022);
  EXPECT_TRUE(year.YearFromPeriod());
  EXPECT_EQ(found, Year(2022, TYearSource::Period));
}

// The dash is a third element between the dates; the pair still counts as a range, and because it
// lies within one year it sets the year without YearFromPeriod.
TEST_F(StatementYearTest, DateElementRangeMayHaveAWordBetween) {
  Walk({"03/01/2022", "-", "03/31/2022"});
  EXPECT_EQ(found, Year(2022, TYearSource::RangeStart));  // within a year: taken at once
  EXPECT_EQ(TestContext().DefaultYear, 2022);
  EXPECT_FALSE(year.YearFromPeriod());
}

// 03/01 to 03/21 is 20 days and gives nothing, while 03/01 to 03/22 is 21 days and gives 2022, so
// the cut-off lies between the two.
TEST_F(StatementYearTest, DateElementsTwentyDaysApartAreNoRange) {
  Walk({"03/01/2022", "03/21/2022"});
  EXPECT_EQ(found, kNone);
  EXPECT_EQ(TestContext().DefaultYear, 2024);
  Walk({"03/01/2022", "03/22/2022"});
  EXPECT_EQ(TestContext().DefaultYear, 2022);
}

// With YearFromPeriod already set, a date pair over a year end neither changes the year nor
// records a period.
TEST_F(StatementYearTest, DateElementRangesAreIgnoredAfterAPeriodYear) {
  Walk({"Statement Period 03/01/2022 through 03/31/2022"});
  ASSERT_TRUE(year.YearFromPeriod());
  Walk({"12/05/2022", "01/04/2023"});
  EXPECT_EQ(TestContext().DefaultYear, 2022);
  EXPECT_EQ(fromdate, 0);
}

// Both years are set to the calendar year at run time, so the "recent" date (one year back) and
// the "old" one (five back) keep their distance whenever the test runs.
TEST_F(StatementYearTest, FirstDateUnderADateTitleGivesARecentYear) {
  const int today = QDate::currentDate().year();
  TestContext().CurrentYear = today;
  TestContext().DefaultYear = today;
  const QString recent = QStringLiteral("03/15/%1").arg(today - 1);
  const QString old = QStringLiteral("03/15/%1").arg(today - 5);

  TTextElement title(QStringLiteral("Posting Date"), TestContext());
  TTextElement description(QStringLiteral("Coffee shop"), TestContext());
  TTextElement oldDate(old, TestContext());
  TTextElement recentDate(recent, TestContext());
  EXPECT_EQ(Clue(recentDate), kNone);  // no title seen yet

  // The title arms YearFromNextDate; a non-date element leaves it armed, and so does a date judged
  // too old.
  EXPECT_EQ(Clue(title), kNone);
  EXPECT_TRUE(year.YearFromNextDate());
  EXPECT_EQ(Clue(description), kNone);
  // Five years back: too old, the next date may still tell.
  EXPECT_EQ(Clue(oldDate), kNone);
  EXPECT_TRUE(year.YearFromNextDate());
  EXPECT_EQ(Clue(recentDate), Year(today - 1, TYearSource::DateUnderTitle));
  EXPECT_EQ(TestContext().DefaultYear, today - 1);
  EXPECT_FALSE(year.YearFromNextDate());

  // A title arms the flag again and StartPage disarms it, so a date title does not carry over to
  // the next page.
  Clue(title);
  year.StartPage();
  EXPECT_FALSE(year.YearFromNextDate());
}

// Each case starts from a new object whose period year was set by "Summary as of 2022"; period
// texts still replace that year, and they fill the period ends only when they cross a year end.
TEST_F(StatementYearTest, PeriodTextsStillActAfterAPeriodYear) {
  const struct {
    const char* text;
    int year;
    TDateTime fromdate, todate;
  } cases[] = {
      {"Statement period from 12/05/2020 to 01/04/2021", 2020, Date(2020, 12, 5), Date(2021, 1, 4)},
      {"Statement period from 03/01/2021 to 03/31/2021", 2021, 0, 0},
      {"Period 03/01/2021 through 03/31/2021", 2021, 0, 0},
      {"Period 12/15/2020 through 01/14/2021", 2020, Date(2020, 12, 15), Date(2021, 1, 14)},
  };
  // Rebuilding the object and resetting DefaultYear and the period ends for each case keeps the
  // cases independent of one another.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    year = TStatementYear(TestContext());
    TestContext().DefaultYear = 2024;
    fromdate = todate = 0;
    Walk({"Summary as of 2022"});
    ASSERT_TRUE(year.YearFromPeriod());
    Walk({c.text});
    EXPECT_EQ(TestContext().DefaultYear, c.year);
    EXPECT_EQ(Day(fromdate), Day(c.fromdate));
    EXPECT_EQ(Day(todate), Day(c.todate));
  }
}

// Month-first dates in period and closing-date titles of several languages; an expected year of
// 2024 is the unchanged default, meaning the text gave no year, and nonzero ends appear only for
// ranges over a year end.
TEST_F(StatementYearTest, PeriodAndClosingDateLinesOfTheStatementLanguages) {
  const struct {
    const char* text;
    int year;
    TDateTime fromdate, todate;
  } cases[] = {
      {"Extrait de compte du 02/01/2022 au 02/28/2022", 2022, 0, 0},
      {"Kontoauszug vom 03/01/2021 bis 03/31/2021", 2021, 0, 0},
      {"Periodo dal 05/01/2022 al 05/31/2022", 2022, 0, 0},
      {"Periodo del 04/01/2021 al 04/30/2021", 2021, 0, 0},
      {"Período de 07/01/2022 a 07/31/2022", 2022, 0, 0},
      {"Periode van 06/01/2021 tot 06/30/2021", 2021, 0, 0},
      {"Periode van 12/15/2021 tot 01/14/2022", 2021, Date(2021, 12, 15), Date(2022, 1, 14)},
      {"Kontoauszug vom 12/01/2020 bis 01/04/2021", 2020, Date(2020, 12, 1), Date(2021, 1, 4)},
      // A title with the day the statement closes, a number before it.
      {"RELEVE N° 2 AU 02/29/2020", 2020, 0, 0},
      {"Relevé de compte au 03/31/2022", 2022, 0, 0},
      {"Kontoauszug Nr. 3 vom 03/31/2021", 2021, 0, 0},
      {"Estratto conto al 05/31/2022", 2022, 0, 0},
      {"Extracto a 04/30/2021", 2021, 0, 0},
      {"Rekeningafschrift 6 per 06/30/2022", 2022, 0, 0},
      // The title's words after others in the heading.
      {"Account statement as at 03/31/2022", 2022, 0, 0},
      {"Compte courant - relevé de compte au 03/31/2022", 2022, 0, 0},
      // Neither a period nor a statement's title: a sentence about the statement.
      {"Please tell us of any error in this statement by 03/31/2022 at the latest", 2024, 0, 0},
      {"Solde au 02/29/2020", 2024, 0, 0},
      {"Date opération", 2024, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    year = TStatementYear(TestContext());
    TestContext().DefaultYear = 2024;
    fromdate = todate = 0;
    Walk({c.text});
    EXPECT_EQ(TestContext().DefaultYear, c.year);
    EXPECT_EQ(Day(fromdate), Day(c.fromdate));
    EXPECT_EQ(Day(todate), Day(c.todate));
  }
}

// After a period year, a Date title does not arm YearFromNextDate, and the following date, even
// one in the current year, gives nothing.
TEST_F(StatementYearTest, DateTitleIsIgnoredAfterAPeriodYear) {
  Walk({"Summary as of 2022"});
  ASSERT_TRUE(year.YearFromPeriod());
  const int today = QDate::currentDate().year();
  TTextElement title(QStringLiteral("Date"), TestContext());
  TTextElement recentDate(QStringLiteral("03/15/%1").arg(today), TestContext());
  EXPECT_EQ(Clue(title), kNone);
  EXPECT_EQ(Clue(recentDate), kNone);
  EXPECT_FALSE(year.YearFromNextDate());
  EXPECT_EQ(TestContext().DefaultYear, 2022);
}

}  // namespace
