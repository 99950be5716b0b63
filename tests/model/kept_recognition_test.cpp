// Kept date and amount answers: with the store warm from earlier settings, every answer and every
// confirmed order must be what a cold store gives under the settings in force.
#include <gtest/gtest.h>

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <string>
#include <vector>

#include "model/amount_text.h"
#include "model/date_helper.h"
#include "model/locale_info.h"
#include "support/fixed_locale.h"
#include "support/test_context.h"

namespace {

// The two-digit years are counted back from the current year, so the texts sit on the same side of
// any year window whenever the test runs. In 2025, for example, yy is 25, which gives "24" and
// "19". rightJustified pads a single digit with a leading zero.
QStringList DateTexts() {
  const int yy = QDate::currentDate().year() % 100;
  const QString recentYear = QString::number(yy - 1).rightJustified(2, u'0');
  const QString olderYear = QString::number(yy - 6).rightJustified(2, u'0');
  return {// numeric orders, with and without the year
          "05/06/2020", "13/05/2020", "05/13/2020", "2020-12-31", "2020/1/5", "20201231", "311220",
          "01-05-2020", "01'05'20", "12/31/2020 #", "12/05", "13/05", "05/13", "1/2", "29/02/2023",
          "02/29/2024", "29/02", "30/02/2023", "31/04/2020", "13/13/2020", "00/00/0000", "1/2/3/4",
          "13/05/" + recentYear, "13/05/" + olderYear, "01/01/49", "01/01/52", "01/01/55",
          "01/01/60", "01/01/99", "01/01/00", "01/01/1901", "01/01/1902", "123/05/2020",
          // dots, which count as separators only while the setting says so
          "12.05", "12.50", "13.05", "31.12.2020", "05.06.2020", "JAN. 5", "Jan. 5, 2020",
          // month names, ordinals, other languages, the locale's own names
          "Jan 5, 2020", "5 Jan 2020", "January 5, 2020", "5-janvier-2020", "Dezember 5, 2020",
          "05JAN2020", "Jan 5 2020", "January 1st, 2020", "August 4th, 2020", "5 mar\u00E7o 2020",
          "5 Maart 2020", "5 enero 2020", "5 M\u00E4rz 2020", "Sept 9, 2020", "Jan 5", "5 Jan",
          "JAN05/JAN", "13 May 2020", "January 5 2020", "5 de enero de 2020", "5 tammikuuta 2020",
          "tammi 5", "05 JAN 06 JAN",
          // weekdays, times, zones
          "2020-01-05T10:20:30", "01/05/2020 10:20:30 EST", "01/05/2020 (UTC+01:00)",
          "01/05/2020PST", "Mon Jan 6 2020", "Tuesday 05/01/2020", "10:20",
          // the locale's separator
          "05|06|2020", "13|05|2020", "05|06",
          // amounts, words and mixed texts
          "$12/05", "+12/05", "1,234.56", "(12.00)", "100.00 CR", "12345", "BALANCE 12/05/2020",
          "JANUARY", "PAYMENT THANK YOU", "POS 1234 STORE 05/06", "CHECK 1042", "Page 1 of 10", ""};
}

// Everything a single conversion leaves behind: whether it succeeded, the date, and the order it
// wrote into the context as confirmed.
struct TDateAnswer {
  bool ok = false;
  TDateTime date = 0;
  QString confirmed;
};

// Written into the context before each call, so a call that confirms no order reads back as this
// text and not as the order left by the call before.
const char* const kNotConfirmed = "none";

// Resets the confirmed order, converts one text, and captures the result together with the order
// the call left behind.
TDateAnswer Convert(const QString& text, const QString& format, int yearToUse) {
  TestContext().ConfirmedDateFormat = kNotConfirmed;
  TDateAnswer a;
  a.ok = TDateHelper::ConvertDate(text, a.date, format, yearToUse, TestContext());
  a.confirmed = TestContext().ConfirmedDateFormat;
  return a;
}

class KeptConversionsTest : public FixedLocaleTest {
 protected:
  // Puts back the locale and empties the kept conversions, so the next test starts cold with the
  // default locale.
  void TearDown() override {
    SetLocaleInfo(&locale);
    TDateHelper::ClearKeptConversions();
    FixedLocaleTest::TearDown();
  }

  // Each step changes one thing the answers depend on.
  std::vector<std::pair<std::string, std::function<void()>>> Steps() {
    // The steps run one after another and are never undone between them. Each step therefore adds
    // one change on top of all the earlier ones, and both runs go through them in the same order.
    return {
        {"start", [] {}},
        {"day-first preferred", [] { TestContext().SetPreferredDateFormat("d/m/y"); }},
        {"year-first preferred", [] { TestContext().SetPreferredDateFormat("y/m/d"); }},
        {"dots are no separators", [] { TestContext().DotIsSeparator = false; }},
        {"default year 2019", [] { TestContext().DefaultYear = 2019; }},
        {"current year 2030", [] { TestContext().CurrentYear = 2030; }},
        {"locale month names", [this] { SetLocaleInfo(&finnish); }},
    };
  }

  // Brings the locale and the fixture's context back to the starting state, so the cold run and
  // the warm run begin from the same settings. It also gives the first month Finnish names, which
  // the texts "5 tammikuuta 2020" and "tammi 5" depend on once the last step is applied.
  void Restart() {
    SetLocaleInfo(&locale);
    finnish.longMonths[0] = "tammikuuta";
    finnish.shortMonths[0] = "tammi";
    FixedLocaleTest::SetUp();
  }

  // Locale info used only by the last step.
  TFixedLocaleInfo finnish;
};

TEST_F(KeptConversionsTest, WarmAnswersEqualColdOnesAcrossSettings) {
  const QStringList texts = DateTexts();
  const QStringList formats = {"", "d/m/y", "dd.MM.yyyy"};
  // The same three values serve as year arguments for every text and format, so the year argument
  // is part of every recorded answer.
  const int years[] = {0, -1, 2019};
  // Visits the calls in a fixed order. The i-th call of a warm pass is therefore the same call as
  // entry i of that step's cold answers.
  auto forEachCall = [&](auto&& call) {
    for (const QString& text : texts)
      for (const QString& format : formats)
        for (int year : years) call(text, format, year);
  };

  // Cold answers: the store is emptied before every call.
  std::vector<std::vector<TDateAnswer>> cold;
  // Cold run: each step applies its change, then records one answer per call.
  Restart();
  for (const auto& [name, apply] : Steps()) {
    apply();
    cold.emplace_back();
    forEachCall([&](const QString& text, const QString& format, int year) {
      // Emptying the store before every call means no answer can come from an earlier call.
      TDateHelper::ClearKeptConversions();
      cold.back().push_back(Convert(text, format, year));
    });
  }

  // The same steps with the store kept from the start, each call twice.
  Restart();
  // Warm run: the store is emptied only here, so answers kept under earlier steps' settings are
  // still there when a later step runs.
  TDateHelper::ClearKeptConversions();
  std::size_t step = 0;
  int differing = 0;
  for (const auto& [name, apply] : Steps()) {
    apply();
    // The second pass repeats every call after the store has already seen it under the current
    // settings.
    for (int pass = 0; pass < 2; ++pass) {
      std::size_t i = 0;
      forEachCall([&](const QString& text, const QString& format, int year) {
        const TDateAnswer warm = Convert(text, format, year);
        // Entry i of the current step's cold answers, with i advanced in the same order
        // forEachCall visits the calls.
        const TDateAnswer& expected = cold[step][i++];
        const std::string trace = name + ": \"" + text.toStdString() + "\" format \"" +
                                  format.toStdString() + "\" year " + std::to_string(year);
        EXPECT_EQ(warm.ok, expected.ok) << trace;
        EXPECT_EQ(warm.date, expected.date) << trace;
        EXPECT_EQ(warm.confirmed, expected.confirmed) << trace;
      });
    }
    // Compares this step's cold answers with those of the step before, on success and date only.
    // The confirmed order does not count toward differing.
    if (step > 0) {
      for (std::size_t i = 0; i < cold[step].size(); ++i)
        if (cold[step][i].ok != cold[step - 1][i].ok ||
            cold[step][i].date != cold[step - 1][i].date)
          ++differing;
    }
    // Every step must change some answer, or a key missing that setting would go unnoticed.
    EXPECT_TRUE(step == 0 || differing > 0) << name;
    // Reset so each step's count covers only its own change.
    differing = 0;
    ++step;
  }
}

// The table covers what it should: the year argument, the format argument and the confirmed
// order each decide some answer within one setting.
TEST_F(KeptConversionsTest, CallArgumentsAndConfirmationMatter) {
  TDateHelper::ClearKeptConversions();
  TDateTime d = 0;
  ASSERT_TRUE(TDateHelper::ConvertDate("Jan 5", d, "", 2019, TestContext()));
  EXPECT_FALSE(TDateHelper::ConvertDate("Jan 5", d, "", -1, TestContext()));
  ASSERT_TRUE(TDateHelper::ConvertDate("05/06/2020", d, "", 0, TestContext()));
  TDateTime dayFirst = 0;
  ASSERT_TRUE(TDateHelper::ConvertDate("05/06/2020", dayFirst, "d/m/y", 0, TestContext()));
  EXPECT_NE(d, dayFirst);
  // A kept answer confirms its order again.
  for (int pass = 0; pass < 2; ++pass) {
    TestContext().ConfirmedDateFormat = "m/d/y";
    ASSERT_TRUE(TDateHelper::ConvertDate("13/05/2020", d, 0, TestContext()));
    EXPECT_EQ(TestContext().ConfirmedDateFormat, "d/m/y");
  }
}

// Adjacent literals join, so the pound sign and "7.25" make the single text "£7.25".
QStringList AmountTexts() {
  return {"1,234.56",
          "(1,234.56)",
          "1.234,56",
          "1 234,56",
          "1'234.50",
          "12,5",
          "12,50",
          "1,234",
          "1,2345",
          "1,234,567",
          "1.234.567,89",
          "  42  ",
          ".5",
          "-.50",
          "100.00 CR",
          "100.00CR",
          "CR 100.00",
          "100.00 DR",
          "100.00D",
          "5 OD",
          "100.00C",
          "100.00 DB",
          "12.00-",
          "12.00 kt",
          "$1,234.56-",
          "-$5.00",
          "USD 12.00",
          "12.5 EUR",
          "\u20AC12,50",
          "\u00A3"
          "7.25",
          "US$3",
          "(#12.00)",
          "POS 3.00",
          "1.234.56",
          "1e5",
          ".",
          "abc",
          "-",
          "1.2.3",
          "inf",
          "0x10",
          "Total: 12.00",
          "12.00 *",
          "Paid 3.50 today",
          "05/06/2020",
          "JAN 5",
          "12.05",
          "1 000",
          "5-",
          ",",
          "1,2,3",
          "(3,00)",
          ""};
}

// The locales run dot, comma, dot. The warm run comes back to the dot locale with answers kept
// under the comma locale still in the store, and must still give the dot locale's cold answers.
TEST(KeptAmountsTest, WarmAnswersEqualColdOnesInEitherLocale) {
  TFixedLocaleInfo dot;
  TFixedLocaleInfo comma;
  // Swaps the separators, so "1.234,56" and "1,234.56" trade meanings.
  comma.decimalSeparator = u',';
  comma.thousandSeparator = u'.';
  const std::vector<const ILocaleInfo*> locales = {&dot, &comma, &dot};
  const QStringList texts = AmountTexts();

  struct TAnswer {
    bool ok;
    double value;
  };
  std::vector<std::vector<TAnswer>> cold;
  for (const ILocaleInfo* locale : locales) {
    // Installs the locale for this loop iteration only.
    TScopedLocaleInfo scoped(locale);
    cold.emplace_back();
    for (const QString& text : texts)
      for (bool strict : {true, false}) {
        // Emptied before each call, so every cold answer is parsed from scratch.
        ClearKeptAmounts();
        TAnswer a{};
        a.ok = TryParseAmount(text, a.value, strict);
        cold.back().push_back(a);
      }
  }

  // Emptied once here and not between locales, so the store stays warm across all three locales.
  ClearKeptAmounts();
  for (std::size_t l = 0; l < locales.size(); ++l) {
    TScopedLocaleInfo scoped(locales[l]);
    for (int pass = 0; pass < 2; ++pass) {
      std::size_t i = 0;
      for (const QString& text : texts)
        for (bool strict : {true, false}) {
          // The cold answers started at 0 and this starts at -1. A call that left the value as it
          // found it would therefore show as a difference.
          double value = -1;
          const bool ok = TryParseAmount(text, value, strict);
          const std::string trace = "locale " + std::to_string(l) + " \"" + text.toStdString() +
                                    "\" strict " + std::to_string(strict);
          EXPECT_EQ(ok, cold[l][i].ok) << trace;
          EXPECT_EQ(value, cold[l][i].value) << trace;
          ++i;
        }
    }
  }
  // Both settings decide some answer, so a key without them would show.
  int byLocale = 0, byStrictness = 0;
  // Entries alternate strict true and false for each text, so an even i and i + 1 are the same
  // text under both strictness settings. byLocale compares the dot locale with the comma locale at
  // the same entry.
  for (std::size_t i = 0; i < cold[0].size(); ++i) {
    byLocale += cold[0][i].ok != cold[1][i].ok || cold[0][i].value != cold[1][i].value;
    if (i % 2 == 0)
      byStrictness +=
          cold[0][i].ok != cold[0][i + 1].ok || cold[0][i].value != cold[0][i + 1].value;
  }
  EXPECT_GT(byLocale, 0);
  EXPECT_GT(byStrictness, 0);
  // Leaves the store empty for later tests.
  ClearKeptAmounts();
}

}  // namespace
