/*
 * Feeds generated and extreme text to the amount, date and payee recognisers and checks that their
 * results are finite, in range and consistent with each other, without expecting any particular
 * parse. RandomText builds strings from kPieces and occasional raw code units. OddTexts adds
 * hand-made extremes to 4000 seeded random strings, so every run sees the same inputs. The fixture
 * installs a fixed locale through TScopedLocaleInfo and resets the shared TestContext before and
 * after each test, because the checks read its fields and the second test writes them.
 */
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <climits>
#include <cmath>
#include <random>
#include <vector>

#include "model/amount_text.h"
#include "model/date_helper.h"
#include "model/locale_info.h"
#include "model/payee_text.h"
#include "support/test_context.h"

namespace {

// Pieces that steer the generator into the recognisers' branches: markers, month names,
// separators, times, keywords, plus text that changes length when upper-cased, lone surrogates,
// control characters and right-to-left script.
const char16_t* const kPieces[] = {
    u"0",        u"1",          u"9",      u"12",       u"31",        u"2020",
    u"20201231", u"/",          u"-",      u".",        u",",         u" ",
    u"  ",       u":",          u"'",      u"#",        u"(",         u")",
    u"$",        u"+",          u"\u20AC", u"\u00A3",   u"\u00A5",    u"\u00A4",
    u"\u00C2",   u"\u00A0",     u"\u0096", u"\u00AF",   u"_",         u"*",
    u"^",        u"|",          u"CR",     u" DR",      u"OD",        u" D",
    u"D",        u"C",          u"DB",     u"KT",       u"USD",       u"E",
    u"e",        u"JAN",        u"Sept",   u"janvier",  u"M\u00E4rz", u"DE C",
    u"DE ",      u"ST",         u"TH",     u"ND",       u"TO",        u"FROM",
    u"THRU",     u"THROUGH",    u"T",      u"UTC",      u"EST",       u"MONDAY",
    u"BALANCE",  u"AT ",        u"A",      u"P",        u"X",         u"POS PURCHASE",
    u"CHECK",    u"NO.",        u"CHQ",    u" FOR CHE", u"CARD",      u"PURCHASES",
    u"\u00DF",   u"\uFB03",     u"\u0149", u"\u0130",   u"\u0131",    u"\xD800",
    u"\xDC00",   u"\U0001F600", u"\u0301", u"\u05D0",   u"\u0627",    u"\u200F",
    u"\u4E2D",   u"\u0416",     u"\x01",   u"\t",       u"\n",        u"\r",
    u"\x7F",     u"\u2022",     u"\u00B7", u"\u2018",   u"\uFFFF",    u"\u017D",
};

// Appends 0 to 24 pieces, so an empty string can come out. Each piece has a one-in-ten chance of
// being a single random UTF-16 code unit, and is otherwise an entry of kPieces. The same generator
// state always yields the same string.
QString RandomText(std::mt19937& rng) {
  std::uniform_int_distribution<int> pieceCount(0, 24);
  // uniform_int_distribution includes its upper bound, so the bound is size - 1 to stay inside
  // kPieces.
  std::uniform_int_distribution<int> pick(0, int(std::size(kPieces)) - 1);
  std::uniform_int_distribution<int> raw(0, 0xFFFF);
  std::uniform_int_distribution<int> coin(0, 9);
  QString s;
  const int n = pieceCount(rng);
  for (int i = 0; i < n; ++i) {
    if (coin(rng) == 0)
      s += QChar(char16_t(raw(rng)));  // any code unit, surrogates and NUL included
    else
      s += QString::fromUtf16(kPieces[pick(rng)]);
  }
  return s;
}

// The fixed cases cover a null and an empty QString, long runs that stress repeated scanning, deep
// nesting, numbers too big for any integer type, a lone NUL and unpaired surrogates.
std::vector<QString> OddTexts() {
  std::vector<QString> texts = {
      QString(),
      QString(""),
      QString(100000, u'1'),
      QString(20000, u' '),
      QString(10000, u'/') + "2020",
      QStringLiteral("JAN ").repeated(4000),
      QStringLiteral("12/05/2020 TO ").repeated(1000),
      QStringLiteral("POS PURCHASE 1 ").repeated(1000),
      QStringLiteral("(").repeated(1000) + "12" + QStringLiteral(")").repeated(1000),
      QStringLiteral("CHECK ").repeated(2000),
      QStringLiteral(",./-'#: "),
      QStringLiteral("99999999999999999999999/99999999999999999999/9999999999999999999"),
      QStringLiteral("-9223372036854775808/12/2020"),
      QString(QChar(0)),
      QString::fromUtf16(u"\xD800\xD800\xDC00"),
  };
  // A fixed seed gives the same 4000 random texts on every run, so a failure can be reproduced
  // from its trace.
  std::mt19937 rng(20240611);
  for (int i = 0; i < 4000; ++i) texts.push_back(RandomText(rng));
  return texts;
}

class TextRobustnessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Starts each test from the locale's defaults, with m/d/y as the preferred order that
    // ambiguous dates fall back to.
    TestContext() = TReadContext::FromLocale();
    TestContext().SetPreferredDateFormat("m/d/y");
  }
  // Restores the context so that CurrentYear and DefaultYear, which ExtremeYearsAndCommaLocale
  // sets, do not leak into later tests.
  void TearDown() override { TestContext() = TReadContext::FromLocale(); }
  // locale is declared before scoped, so it is built first and destroyed last, and scoped never
  // points at a dead object.
  TFixedLocaleInfo locale;
  TScopedLocaleInfo scoped{&locale};
};

// Both outputs start at -1 so the checks can see whether a failed parse writes 0. A strict success
// must agree with the lenient read, and lenient reads are capped at 999999999999.99. The
// convenience wrappers must match the two TryParseAmount modes. NormalizeAmountText only has to
// return.
void CheckAmount(const QString& text) {
  double strict = -1;
  const bool isAmount = TryParseAmount(text, strict, true);
  double lenient = -1;
  const bool lenientOk = TryParseAmount(text, lenient, false);
  EXPECT_TRUE(std::isfinite(strict) && std::isfinite(lenient));
  EXPECT_LE(lenient, 999999999999.99);
  if (!isAmount) {
    EXPECT_EQ(strict, 0);
  }
  if (!lenientOk) {
    EXPECT_EQ(lenient, 0);
  }
  // What the strict test accepts, the lenient reader reads the same.
  if (isAmount) {
    EXPECT_EQ(lenient, strict);
  }
  EXPECT_EQ(IsAmountText(text), isAmount);
  EXPECT_EQ(AmountFromText(text), lenient);
  NormalizeAmountText(text);
}

// Tries five formats, including an empty one and an unknown one, against three default years, two
// of them invalid. Dates are day counts with a fraction of a day. Any positive result must fall at
// 13:00 (13/24 of a day): for example, 43835 + 13/24 has a fractional part of about 0.5417.
void CheckDate(const QString& text) {
  for (const char* format : {"", "m/d/y", "d/m/y", "y/m/d", "x"}) {
    for (int year : {-1, 0, 2020}) {
      TDateTime date = -1;
      const bool ok = TDateHelper::ConvertDate(text, date, format, year, TestContext());
      // A failed ASSERT here returns only from CheckDate. The test loop stops by checking
      // HasFatalFailure.
      ASSERT_TRUE(std::isfinite(date));
      if (!ok) {
        EXPECT_EQ(date, 0);
      }
      if (date > 0) {
        EXPECT_NEAR(date - std::floor(date), 13.0 / 24.0, 1e-6);
      }
    }
  }
  // The result is not checked. IsDate, TwoDatesTogether, MonthToEnglish and NormalizeDateFormat
  // only have to return on any input.
  TDateHelper::IsDate(text, TestContext());
  TDateTime a = -1, b = -1;
  // a is reset to -1 before neither call, so a failed FindDateRange must itself write 0, whatever
  // FindDate left in a.
  if (!TDateHelper::FindDate(text, a, TestContext())) {
    EXPECT_EQ(a, 0);
  }
  if (!TDateHelper::FindDateRange(text, a, b, TestContext())) {
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
  }
  QString t1, t2;
  TDateHelper::TwoDatesTogether(text, t1, t2, TestContext());
  // LocateMonth gives 0 for no month and 1 to 12 otherwise, and HasMonth must agree with it.
  const int month = TDateHelper::LocateMonth(text);
  EXPECT_TRUE(month >= 0 && month <= 12);
  EXPECT_EQ(TDateHelper::HasMonth(text), month > 0);
  TDateHelper::MonthToEnglish(text);
  TDateHelper::NormalizeDateFormat(text);
}

// A non-empty text never yields an empty payee. A found check number holds only digits and signs,
// and StripNumbers leaves none of the characters it is meant to remove.
void CheckPayee(const QString& text) {
  const QString payee = ExtractPayee(text);
  if (!text.isEmpty()) {
    EXPECT_FALSE(payee.isEmpty());
  }
  CleanDescription(text, TestContext());
  const QString check = FindCheckNumber(text);
  for (QChar c : check) EXPECT_TRUE(c.isDigit() || c == u'-' || c == u'+');
  CleanCheckNumber(text);
  for (QChar c : StripNumbers(text))
    EXPECT_FALSE((c >= u'0' && c <= u'9') || c == u'-' || c == u'/' || c == u',' || c == u'.' ||
                 c == u' ');
}

// Every text goes through all three checks. The first fatal failure ends the test so one broken
// case does not repeat thousands of times.
TEST_F(TextRobustnessTest, OddTextsNeverBreakTheRecognisers) {
  for (const QString& text : OddTexts()) {
    // Only the first 60 code units go into the trace, which keeps the 100000-character cases
    // readable.
    SCOPED_TRACE(text.left(60).toStdString());
    CheckAmount(text);
    CheckDate(text);
    CheckPayee(text);
    if (HasFatalFailure()) return;
  }
}

// Uses a comma decimal locale with dot-separated dates, so the readers must not treat '.' as a
// thousands separator. The years run from INT_MIN to INT_MAX so that any arithmetic on the current
// or default year meets its limits.
TEST_F(TextRobustnessTest, ExtremeYearsAndCommaLocale) {
  TFixedLocaleInfo comma;
  comma.decimalSeparator = u',';
  comma.dateSeparator = u'.';
  comma.shortDateFormat = "dd.MM.yyyy";
  // This scope replaces the fixture's locale for the rest of this test only.
  TScopedLocaleInfo scopedComma(&comma);
  TestContext().DotIsSeparator = false;
  std::mt19937 rng(7);
  for (int year : {INT_MIN, -1, 0, 1, 9999, INT_MAX}) {
    TestContext().CurrentYear = year;
    TestContext().DefaultYear = year;
    for (int i = 0; i < 200; ++i) {
      const QString text = RandomText(rng);
      SCOPED_TRACE(text.toStdString());
      CheckAmount(text);
      CheckDate(text);
    }
    // A date without a year and one with a two-digit year both need CurrentYear or DefaultYear to
    // be completed, so each extreme year goes through them.
    CheckDate("12/05");
    CheckDate("01/01/55");
  }
}

}  // namespace
