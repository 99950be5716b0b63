#include <gtest/gtest.h>

#include "model/amount_text.h"
#include "model/locale_info.h"

#include <QStringList>

#include <cmath>
#include <ostream>

// Readable QString values in failure messages.
static void PrintTo(const QString& s, std::ostream* os) {
  *os << '"' << s.toStdString() << '"';
}

namespace {

struct AmountCase {
  const char* text;
  bool isAmount;  // strict test
  double value;   // lenient value (0 when not an amount)
};

void PrintTo(const AmountCase& c, std::ostream* os) {
  *os << '"' << c.text << '"';
}

class AmountDotTest : public ::testing::TestWithParam<AmountCase> {
 protected:
  TFixedLocaleInfo locale;  // "." decimal separator
  TScopedLocaleInfo scoped{&locale};
};

TEST_P(AmountDotTest, ParsesStrictAndLenient) {
  const AmountCase& c = GetParam();
  const QString text = QString::fromUtf8(c.text);
  EXPECT_EQ(IsAmountText(text), c.isAmount);
  EXPECT_DOUBLE_EQ(AmountFromText(text), c.value);
  double strictValue = -1;
  EXPECT_EQ(TryParseAmount(text, strictValue, true), c.isAmount);
  EXPECT_DOUBLE_EQ(strictValue, c.isAmount ? c.value : 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, AmountDotTest,
    ::testing::Values(
        // Separator conventions.
        AmountCase{"1,234.56", true, 1234.56}, AmountCase{"(1,234.56)", true, -1234.56},
        AmountCase{"1.234,56", true, 1234.56}, AmountCase{"1 234,56", true, 1234.56},
        AmountCase{"1'234.50", true, 1234.5}, AmountCase{"12,5", true, 12.5},
        AmountCase{"12,50", true, 12.5}, AmountCase{"1,234", true, 1234},
        AmountCase{"1,2345", true, 1.2345}, AmountCase{"1,234,567", true, 1234567},
        AmountCase{"1.234.567,89", true, 1234567.89}, AmountCase{"  42  ", true, 42},
        AmountCase{".5", true, 0.5}, AmountCase{".50", true, 0.5}, AmountCase{"-.50", true, -0.5},
        AmountCase{"1\u00A0234.00", true, 1234},
        // Debit and credit markers.
        AmountCase{"100.00 CR", true, -100}, AmountCase{"100.00CR", true, -100},
        AmountCase{"CR 100.00", true, -100}, AmountCase{"100.00 DR", true, -100},
        AmountCase{"100.00D", true, -100}, AmountCase{"100.00 D", true, -100},
        AmountCase{"5 OD", true, -5}, AmountCase{"100.00C", true, 100},
        AmountCase{"100.00 DB", true, -100}, AmountCase{"-12.00", true, -12},
        AmountCase{"12.00-", true, -12}, AmountCase{"+12.00", true, 12},
        AmountCase{"12.00 kt", true, 12},
        // Currency marks.
        AmountCase{"$1,234.56-", true, -1234.56}, AmountCase{"-$5.00", true, -5},
        AmountCase{"USD 12.00", true, 12}, AmountCase{"12.5 EUR", true, 12.5},
        AmountCase{"€12,50", true, 12.5}, AmountCase{"R 100.00", true, 100},
        AmountCase{"£7.25", true, 7.25}, AmountCase{"US$3", true, 3},
        AmountCase{"\u00E2\u201A\u00AC9.99", true, 9.99}, AmountCase{"\u00AF$4.00", true, -4},
        AmountCase{"(#12.00)", true, -12}, AmountCase{"POS 3.00", true, 3},
        // Marks as statements print them beyond the basic forms: "DR" against the number, signs
        // apart from it, Indian digit grouping, currency words and signs on either side.
        AmountCase{"2,456.78Dr", true, -2456.78}, AmountCase{"2,456.78 Dr", true, -2456.78},
        AmountCase{"260.00 Cr", true, -260}, AmountCase{"+ 154,00", true, 154},
        AmountCase{"- 580,06", true, -580.06}, AmountCase{"- 1.250,00", true, -1250},
        AmountCase{"12,40-", true, -12.4}, AmountCase{"8,65,352.79", true, 865352.79},
        AmountCase{"1,00,000", true, 100000}, AmountCase{"INR 1,500.00", true, 1500},
        AmountCase{"Rs. 1,500.00", true, 1500}, AmountCase{"Rs.1,500.00", true, 1500},
        AmountCase{"\u20B9 4,135.00", true, 4135}, AmountCase{"120.00 CHF", true, 120},
        AmountCase{"CHF 1'234.50", true, 1234.5}, AmountCase{"12,00 kr", true, 12},
        AmountCase{"1 234,56 z\u0142", true, 1234.56}, AmountCase{"R$ 1.234,56", true, 1234.56},
        AmountCase{"\u20AC -4,90", true, -4.9},
        // A currency word only counts beside the number; other words stay.
        AmountCase{"PINR 12.00", false, 12}, AmountCase{"12.00 CHFX", false, 12},
        AmountCase{"CHF", false, 0},
        // Not amounts.
        AmountCase{"1.234.56", false, 0}, AmountCase{"1e5", false, 0}, AmountCase{"", false, 0},
        AmountCase{".", false, 0}, AmountCase{"abc", false, 0}, AmountCase{"-", false, 0},
        AmountCase{"1.2.3", false, 0}, AmountCase{"inf", false, 0}, AmountCase{"nan", false, 0},
        AmountCase{"0x10", false, 0},
        // Limits.
        AmountCase{"999999999999.99", true, 999999999999.99}, AmountCase{"1000000000000", false, 0},
        AmountCase{"-5000000000000", true, -5000000000000.0},
        // The lenient reader skips what the strict test refuses.
        AmountCase{"Total: 12.00", false, 12}, AmountCase{"12.00 *", false, 12},
        AmountCase{"Paid 3.50 today", false, 3.5}));

TEST(AmountTextTest, TooLongTextIsNoAmount) {
  const QString digits(121, u'1');
  EXPECT_FALSE(IsAmountText(digits));
  EXPECT_EQ(AmountFromText(digits), 0);
  // 120 characters are still read (and then fail the size limit only by value).
  EXPECT_FALSE(IsAmountText(QString(120, u'1')));
  EXPECT_TRUE(IsAmountText(QString(115, u' ') + "12.50"));
}

// Plain numbers ("-123.45") take a shortcut; a leading blank sends the same number down the
// general path, and both must give the same answer, bit for bit, in either locale.
TEST(AmountTextTest, PlainNumbersReadAsTheGeneralPathReadsThem) {
  QStringList texts = {"0",
                       "-0",
                       "+0.0",
                       "5",
                       "-5",
                       "+5.5",
                       "007",
                       "0.10",
                       "-.5",
                       "5.",
                       "1.2.3",
                       "--5",
                       "-",
                       ".",
                       "12e3",
                       "0x1F",
                       "1 000",
                       "5-",
                       "999999999999.99",
                       "999999999999.991",
                       "1000000000000",
                       "0.1234567890123456789",
                       "123456789012.3456789",
                       "4.35",
                       "2.675",
                       "0.30000000000000004"};
  // Values of every size and precision, including more digits than a double holds.
  quint64 seed = 20250101;
  for (int i = 0; i < 3000; ++i) {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    const quint64 digits = seed >> 11;
    const int decimals = int((seed >> 3) % 9);
    const int cut = int((seed >> 7) % 19) + 1;
    QString text = QString::number(digits).left(cut);
    if (decimals > 0 && decimals < text.size()) text.insert(text.size() - decimals, u'.');
    if (seed & 1) text.prepend(u'-');
    texts.append(text);
  }
  TFixedLocaleInfo dot;
  TFixedLocaleInfo comma;
  comma.decimalSeparator = u',';
  comma.thousandSeparator = u'.';
  for (const ILocaleInfo* locale :
       {static_cast<const ILocaleInfo*>(&dot), static_cast<const ILocaleInfo*>(&comma)}) {
    TScopedLocaleInfo scoped(locale);
    for (const QString& text : texts) {
      for (bool strict : {true, false}) {
        double plain = -1, general = -1;
        const bool plainOk = TryParseAmount(text, plain, strict);
        const bool generalOk = TryParseAmount(u' ' + text, general, strict);
        EXPECT_EQ(plainOk, generalOk) << text.toStdString() << " strict " << strict;
        EXPECT_EQ(plain, general) << text.toStdString() << " strict " << strict;
        EXPECT_EQ(std::signbit(plain), std::signbit(general)) << text.toStdString();
      }
    }
  }
}

struct CommaCase {
  const char* text;
  bool isAmount;
  double value;
};

TEST(AmountTextTest, CommaDecimalSeparator) {
  TFixedLocaleInfo locale;
  locale.decimalSeparator = u',';
  locale.thousandSeparator = u'.';
  TScopedLocaleInfo scoped(&locale);
  const CommaCase cases[] = {
      {"1,234", true, 1.234},  // the thousands case leaves the comma, the locale reads it
      {"1,234.56", true, 1234.56},
      {"1.234,56", true, 1234.56},
      {"12,50", true, 12.5},
      {"12.50", true, 12.5},
      {"1 234,56", true, 1234.56},
      {"(3,00)", true, -3},
      {",", false, 0},
      {"1,2,3", false, 0},
  };
  for (const CommaCase& c : cases) {
    double v = -1;
    EXPECT_EQ(TryParseAmount(c.text, v, true), c.isAmount) << c.text;
    EXPECT_DOUBLE_EQ(v, c.value) << c.text;
  }
}

TEST(AmountTextTest, NormalizeTurnsMarkersIntoSigns) {
  EXPECT_EQ(NormalizeAmountText(" (12.00) "), "-12.00");
  EXPECT_EQ(NormalizeAmountText("100.00 dr"), "100.00-");
  EXPECT_EQ(NormalizeAmountText("12,50"), "12.50");
  EXPECT_EQ(NormalizeAmountText("1.234,50"), "1234.50");
  // Only a-z are upper-cased: the mis-decoded euro keeps its lower-case first letter.
  EXPECT_EQ(NormalizeAmountText(QString::fromUtf8("\u00E2\u201A\u00AC5")), "5");
}

TEST(AmountTextTest, BalancesInTheHoldersView) {
  TFixedLocaleInfo locale;
  TScopedLocaleInfo scoped{&locale};
  struct TCase {
    const char* text;
    bool unmarkedOwed;  // a card statement's balance
    double value;
  };
  const TCase cases[] = {
      // A bank account: in credit with or without the mark, overdrawn with DR or a minus.
      {"90,350.00 CR", false, 90350},
      {"90,350CR", false, 90350},
      {"$50,000.00 CR", false, 50000},
      {"1,250.00", false, 1250},
      {"16,144.58 DR", false, -16144.58},
      {"-20.00", false, -20},
      // A card: what is owed is negative, a balance in credit positive.
      {"620.00", true, -620},
      {"35.00 CR", true, 35},
      {"-35.00", true, 35},
      {"620.00 Dr", true, -620},
      // The letters of a word are no mark.
      {"CREDIT 12.00", false, 12},
  };
  for (const TCase& c : cases)
    EXPECT_DOUBLE_EQ(BalanceFromText(QString::fromUtf8(c.text), c.unmarkedOwed), c.value)
        << c.text;
}

}  // namespace
