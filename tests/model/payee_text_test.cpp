#include <gtest/gtest.h>

#include <ostream>

#include "model/date_helper.h"
#include "model/locale_info.h"
#include "model/payee_text.h"
#include "support/test_context.h"

// Readable QString values in failure messages.
static void PrintTo(const QString& s, std::ostream* os) {
  *os << '"' << s.toStdString() << '"';
}

namespace {

struct TextCase {
  const char* in;
  const char* out;
};

void PrintTo(const TextCase& c, std::ostream* os) {
  *os << '"' << c.in << '"';
}

// Dates inside descriptions are read month-first in a fixed English locale.
class PayeeTextTest : public ::testing::TestWithParam<TextCase> {
 protected:
  void SetUp() override {
    TestContext() = TReadContext::FromLocale();
    TestContext().SetPreferredDateFormat("m/d/y");
  }
  void TearDown() override { TestContext() = TReadContext::FromLocale(); }
  TFixedLocaleInfo locale;
  TScopedLocaleInfo scoped{&locale};
};

using ExtractPayeeTest = PayeeTextTest;
using CleanDescriptionTest = PayeeTextTest;

TEST_P(ExtractPayeeTest, DerivesThePayee) {
  EXPECT_EQ(ExtractPayee(QString::fromUtf8(GetParam().in)), QString::fromUtf8(GetParam().out));
}

INSTANTIATE_TEST_SUITE_P(
    Descriptions, ExtractPayeeTest,
    ::testing::Values(
        TextCase{"POS PURCHASE 12/05 WALMART #1234 ANYTOWN", "WALMART ANYTOWN"},
        TextCase{"ACH DEBIT NETFLIX.COM 12345678", "NETFLIX.COM"},
        // Type words go also from inside other words.
        TextCase{"CARDINAL HEALTH", "INAL HEALTH"},
        TextCase{"DEBIT CARD PURCHASE, AUT 0105 STARBUCKS STORE 123 SEATTLE WA",
                 "STARBUCKS STORE SEATTLE WA"},
        // Clock time with its A/P, a letter in front of a card number.
        TextCase{"CHECKCARD 0105 10:30P SHELL OIL", "SHELL OIL"},
        TextCase{"VISA DDA PUR AUT 123456 X1234 TARGET", "TARGET"},
        TextCase{"ONLINE TRANSFER TO SAVINGS 1234", "SAVINGS"},
        // "AT " right after the removed prefix goes with it; the first word keeps its digits.
        TextCase{"ABM WITHDRAWAL 12:30 AT 456 MAIN ST", "456 MAIN ST"},
        // A keyword followed directly by a letter stays.
        TextCase{"MARKET BASKET", "MARKET BASKET"},
        TextCase{"AMAZON PURCHASE REFUND", "AMAZON REFUND"},
        TextCase{"AMAZON PURCHASES REFUND", "AMAZON PURCHASES REFUND"},
        TextCase{"TAP ))) COFFEE SHOP", "TAP COFFEE SHOP"},
        TextCase{"*UBER* TRIP, SAN FRANCISCO 55", "UBER TRIP SAN FRANCISCO"},
        TextCase{"- SHOP -", "SHOP"},
        TextCase{"12/05/2020 AMAZON MARKETPLACE", "AMAZON MARKETPLACE"},
        TextCase{"ZELLE 1-800-555 REF 12 ACME", "ZELLE ACME"},
        // Short runs in the middle stay; at the end any run goes.
        TextCase{"SHOP 12 MAIN 7", "SHOP 12 MAIN"},
        // Nothing left: the last non-empty stage is the answer.
        TextCase{"DEBIT", "DEBIT"}, TextCase{"CARD 1234", "1234"}, TextCase{"#", "#"},
        TextCase{"", ""},
        // Punctuation is normalised first.
        TextCase{"GROCER\u00B7S 1234", "GROCER-S"}));

TEST_P(CleanDescriptionTest, DropsBoilerplateAndDates) {
  EXPECT_EQ(CleanDescription(QString::fromUtf8(GetParam().in), TestContext()),
            QString::fromUtf8(GetParam().out));
}

INSTANTIATE_TEST_SUITE_P(
    Descriptions, CleanDescriptionTest,
    ::testing::Values(TextCase{"12/05/2020 AMAZON MARKETPLACE", "AMAZON MARKETPLACE"},
                      TextCase{"AMAZON MARKETPLACE 12/05/2020", "AMAZON MARKETPLACE"},
                      TextCase{"1/5/2020 SHOP", "SHOP"},
                      // A leading date needs more than eight characters.
                      TextCase{"1/5/20 SHOP", "1/5/20 SHOP"},
                      TextCase{"SHOP 1/5/20", "SHOP 1/5/20"},
                      TextCase{"Bill Payment to HYDRO ONE #123", "HYDRO ONE  123"},
                      TextCase{"^DIRECT DEBIT PAYMENT TO GYM", "GYM"},
                      TextCase{"debit card purchase at CAFE", "CAFE"}, TextCase{"SHOP", "SHOP"},
                      TextCase{"", ""}, TextCase{"12/05/2020", "12/05/2020"},
                      TextCase{"  #  ", ""}));

using CleanMemoTextTest = PayeeTextTest;

TEST_P(CleanMemoTextTest, KeepsTheBookingWords) {
  EXPECT_EQ(CleanMemoText(QString::fromUtf8(GetParam().in), TestContext()),
            QString::fromUtf8(GetParam().out));
}

// The memo keeps what kind of booking a row is; the payee drops it.
INSTANTIATE_TEST_SUITE_P(
    Descriptions, CleanMemoTextTest,
    ::testing::Values(TextCase{"Card Payment to Corner Shop On 18 Dec",
                               "Card Payment to Corner Shop On 18 Dec"},
                      TextCase{"^Direct Debit to GYM #123", "Direct Debit to GYM  123"},
                      TextCase{"12/05/2020 Bill Payment to HYDRO ONE", "Bill Payment to HYDRO ONE"},
                      TextCase{"Card Payment to SHOP 12/05/2020", "Card Payment to SHOP"},
                      TextCase{"  #  ", ""}));

TEST(CleanMemoTextPayeeTest, ThePayeeOfAKeptMemoDropsTheBookingWords) {
  EXPECT_EQ(
      ExtractPayee(CleanMemoText(QStringLiteral("Card Payment to Corner Shop"), TestContext())),
      QStringLiteral("Corner Shop"));
  EXPECT_EQ(
      ExtractPayee(CleanMemoText(QStringLiteral("Direct Debit to City Gym Ltd"), TestContext())),
      QStringLiteral("City Gym Ltd"));
}

// Lines of a row's text given as "line|line|..."; the text the payee comes from ("" when the
// whole memo names it).
TEST(PayeeSourceTextTest, LeavesOutTheLinesOfOtherFields) {
  const TextCase cases[] = {
      // References and mandates in the languages statements come in, with and without a colon.
      {"Direct Debit to City Gym Ltd|Ref: 023600160083020003", "Direct Debit to City Gym Ltd"},
      {"Bill Payment to J Smith|Ref: Singing", "Bill Payment to J Smith"},
      {"SDD Lastschr|Referenz C2234288433716048C|Mandat F24BUSI-2020|STADTWERKE MUSTERSTADT",
       "SDD Lastschr STADTWERKE MUSTERSTADT"},
      {"PRLV SEPA EDF|Réf. 4471 Mandato 12|CLIENTE 9", "PRLV SEPA EDF CLIENTE 9"},
      {"Incasso Telecom|Rif.2291|Machtiging 8841", "Incasso Telecom"},
      {"Transfer From Ann|IBAN DE31 2001 0020 9999", "Transfer From Ann"},
      // A label inside a line ends what the line gives the payee; the lines after it stay.
      {"Standing Order Pure Gym Ltd Ref: 448120", "Standing Order Pure Gym Ltd"},
      {"Lastschrift Stadtwerke IBAN DE31 2001 0020 9999|Abschlag Mai",
       "Lastschrift Stadtwerke Abschlag Mai"},
      {"Virement Loyer Réf.2291 Mars", "Virement Loyer"},
      {"Transfer From Ann Smith Reference 2291|Rent", "Transfer From Ann Smith Rent"},
      // A label's word inside a line without a colon, full stop or figure after it stays.
      {"Gym Ref Club Annual", ""},
      {"Transfer To Mandate Partners", ""},
      // A line of only a long number; a short one, or one with more letters, stays.
      {"PRLV SEPA ABC Prod|M0000000000000000000001234567", "PRLV SEPA ABC Prod"},
      {"TELEFON AG|0800 123 4567", "TELEFON AG"},
      {"Corner Shop|Unit 12", ""},
      {"Corner Shop|Store 1234567890A", ""},
      // A foreign amount ends the description: the words in front of it stay, the lines after
      // it go with the conversion details.
      {"Card Payment to Xln Audio AB|Sweden EUR 13.96 On 30 Dec at|VISA Exchange Rate 1.15 The"
       "|Amount Includes A|Non-Sterling Fee of £|0.36",
       "Card Payment to Xln Audio AB Sweden"},
      {"Kartenzahlung Buchladen|12,00 USD Kurs 1,0856|Berlin", "Kartenzahlung Buchladen"},
      {"Card Purchase Chess Club|USD12.00 On 21 Dec", "Card Purchase Chess Club"},
      {"Achat CB Librairie|Taux de change 1,0856 au 02.03.", "Achat CB Librairie"},
      {"Card Payment Cafe Central €4,50", "Card Payment Cafe Central"},
      // Words that only look like fields stay: a word starting with a label's letters, a rate
      // word or a currency code without a figure beside it, a whole number beside a code.
      {"Refund Corner Shop|Referral Bonus", ""},
      {"Yoga Kurs 2024|Council Rates", ""},
      {"MIETE 600 + 250 EUR|OBJ22/328", ""},
      {"The Final GBP Amount", ""},
      // Nothing but other fields: the memo names the payee.
      {"Ref: 1234|Mandate 99", ""},
      {"", ""},
  };
  for (const TextCase& c : cases) {
    const QString in = QString::fromUtf8(c.in);
    EXPECT_EQ(PayeeSourceText(in.isEmpty() ? QStringList() : in.split(u'|')),
              QString::fromUtf8(c.out))
        << c.in;
  }
}

TEST(CheckNumberTest, CleanCheckNumber) {
  const TextCase cases[] = {{" *1234 T ", "1234"}, {"<1234>", "1234"}, {"12\u202234|", "1234"},
                            {"^1 t", "1"},         {"", ""},           {"5 TO", "5O"}};
  for (const TextCase& c : cases)
    EXPECT_EQ(CleanCheckNumber(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(CheckNumberTest, FindCheckNumber) {
  const TextCase cases[] = {
      {"CHECK NO. 1234", "1234"},
      {"PAYMENT FOR CHECK 55", ""},
      {"Chq#000123", "000123"},
      {"CHEQUE NUMBER 4567", "4567"},
      {"CHK-1001", "1001"},
      {"Check 0", ""},
      // A word that is no number moves the search on to the next keyword.
      {"CHECK ABC CHK 77", "77"},
      {"CHECK", ""},
      {"CHECK 1234567890123456789012 CHK 5", "5"},  // no number that long
      {"DEPOSIT 1234", ""},
      {"", ""},
  };
  for (const TextCase& c : cases)
    EXPECT_EQ(FindCheckNumber(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(StripNumbersTest, KeepsOnlyTheWords) {
  EXPECT_EQ(StripNumbers("Page 1 of 3"), "Pageof");
  EXPECT_EQ(StripNumbers("12/31/2020, -1.5"), "");
  EXPECT_EQ(StripNumbers(QString::fromUtf8("\u00DCber 9 #")), QString::fromUtf8("\u00DCber#"));
  EXPECT_EQ(StripNumbers(""), "");
}

}  // namespace
