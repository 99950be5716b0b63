#include <gtest/gtest.h>

#include <memory>

#include "pdf/statement/bank_recognition.h"
#include "pdf/statement/header_detection.h"
#include "test_pages.h"

namespace {

TEST(HeaderMatchTest, ColumnTitlesButNotTheirLookAlikes) {
  const struct {
    const char* text;
    bool expected;
  } cases[] = {{"Date", true},
               {"Posting Date", true},
               {"Withdrawals", true},
               {"Balance", true},
               {"Minimum Payment Due", true},
               {"Grocery store", false},
               {"Coffee shop", true},  // "FEE" is a column word, found anywhere,
               {"Amounts", false},     // contains a title, but is one of the exclusions
               {"Minimum Payment", false},
               {"Transfer", false}};
  for (const auto& c : cases)
    EXPECT_EQ(THeaderDetection::HeaderMatch(c.text), c.expected) << c.text;
}

TEST(HeaderMatchTest, LongTextsAreNoTitles) {
  const QString base = QStringLiteral("Date");
  EXPECT_TRUE(THeaderDetection::HeaderMatch(base + QString(41, u'x')));   // 45 characters
  EXPECT_FALSE(THeaderDetection::HeaderMatch(base + QString(42, u'x')));  // 46 characters
}

struct SureCase {
  const char* text;
  const char* next;  // nullptr: no next element
  int statement;  // bank option
  const char* lastheader;
  bool expected;
};

void PrintTo(const SureCase& c, std::ostream* os) {
  *os << c.text << " / " << (c.next ? c.next : "(none)") << " / " << c.statement << " / "
      << c.lastheader;
}

class HeaderMatchSureTest : public testing::TestWithParam<SureCase> {};

TEST_P(HeaderMatchSureTest, DecidesWhetherAHeaderStartsHere) {
  const SureCase& c = GetParam();
  TTextElement t(QString::fromUtf8(c.text), TestContext());
  std::unique_ptr<TTextElement> next;
  if (c.next) next = std::make_unique<TTextElement>(QString::fromUtf8(c.next), TestContext());
  EXPECT_EQ(THeaderDetection::HeaderMatchSure(t, next.get(), TBankRecognition::LayoutOf(c.statement),
                                              QString::fromUtf8(c.lastheader)),
            c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeaderMatchSureTest,
    testing::Values(
        SureCase{"Date", "Description", 0, "", true}, SureCase{"Date", nullptr, 0, "", true},
        SureCase{"Posting Date", "Description", 0, "", true},
        // Titles that are also section words count only in a money pair.
        SureCase{"DEBITS", "CREDITS", 0, "", true}, SureCase{"Credits", "Debits", 0, "", true},
        SureCase{"DEBITS", "Description", 0, "", false}, SureCase{"DEBITS", nullptr, 0, "", false},
        SureCase{"Transactions", "Date", 0, "", false},
        // A check column opens the header of checks, deposits and activity sections only.
        SureCase{"Check", "Date", 0, "CHECKS PAID", true},
        SureCase{"Check", "Date", 0, "Deposits", true},
        SureCase{"Check", "Date", 0, "Account Activity", true},
        SureCase{"Check", "Date", 0, "", false}, SureCase{"Check", "Date", 0, "Withdrawals", false},
        // A balance title opens the header for one bank only.
        SureCase{"Balance", "Date", 11, "", true}, SureCase{"Balance", "Date", 0, "", false},
        // A further column word followed by a header start.
        SureCase{"Item", "Description", 0, "", true}, SureCase{"Item", "Coffee", 0, "", false},
        SureCase{"Minimum Payment", "Date", 0, "", false},
        SureCase{"Date of the last statement sent", "Description", 0, "", false},  // 31
        SureCase{"Date of the last statement sen", "Description", 0, "", true},    // 30
        SureCase{"Total Deposits", "Amount", 0, "", false},
        // A title followed by a date is a label with its value.
        SureCase{"Date", "03/15/2024", 0, "", false},
        SureCase{"Description", "03/15/2024", 0, "", false},
        SureCase{"DEBITS", "03/15/2024", 0, "", false}));

}  // namespace
