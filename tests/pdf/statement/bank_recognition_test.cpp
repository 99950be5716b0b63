/*
 * Exercises TBankRecognition, which maps page text to a bank option and a statement kind given
 * what is already held, and writes the results and layout flags into a TStatementRunState.
 * RecognizeFirstPage reads the first page: it joins split elements, drops barcode-like marks, and
 * reads the bank only from the upper half and only before the tenth date. RecognizeFromLastPages
 * reads the last three pages, and only while the kind is still unknown. Recognize runs both. The
 * fixtures reset BankOption and StatementType to 0 through references, so each test reads the
 * results through those references.
 */
#include <gtest/gtest.h>

#include <memory>

#include "pdf/statement/bank_recognition.h"
#include "support/test_context.h"
#include "test_pages.h"

namespace {

// One DetermineBank call: the text, the option held before the call, and the option expected back.
struct BankCase {
  const char* text;
  int current;
  int expected;
};

// Lets gtest name a failing case by its text and starting option instead of by its raw bytes.
void PrintTo(const BankCase& c, std::ostream* os) {
  *os << c.text << " from " << c.current;
}

class DetermineBankTest : public testing::TestWithParam<BankCase> {};

// A held option survives most texts, but some rows replace it: current 1 with the card product
// text gives 15, while current 3 keeps 3.
TEST_P(DetermineBankTest, GivesTheOptionOfTheFirstFittingRow) {
  const BankCase& c = GetParam();
  EXPECT_EQ(TBankRecognition::DetermineBank(QString::fromUtf8(c.text), c.current), c.expected);
}

// Each case lists text, held option and expected option. A bare phone-number text also yields an
// option (8), and a text that names nothing returns the held option unchanged.
INSTANTIATE_TEST_SUITE_P(
    Rows, DetermineBankTest,
    testing::Values(
        BankCase{"Royal Bank of Canada", 0, 1},
        // Card products refine a plain RBC statement, and win over "RBC" when first seen.
        BankCase{"RBC Rewards Visa Preferred", 1, 15}, BankCase{"RBC Rewards", 0, 15},
        BankCase{"RBC Rewards", 3, 3}, BankCase{"TD CANADA TRUST", 0, 3},
        BankCase{"TD Emerald Flex Rate", 2, 3}, BankCase{"TD Canada Trust", 2, 2},
        BankCase{"TD Bank, N.A.", 0, 2}, BankCase{"BMO Harris Bank N.A.", 26, 30},
        BankCase{"BMO Bank of Montreal", 0, 26}, BankCase{"HSBC Advance", 0, 4},
        // Only the start of the text counts for this one.
        BankCase{"CHASE TOTAL CHECKING", 0, 6}, BankCase{"JPMorgan Chase Bank, N.A.", 0, 6},
        BankCase{"Questions? chase.com", 0, 0}, BankCase{"Capital One Spark", 0, 5},
        BankCase{"NAB", 0, 7}, BankCase{"NAB Business", 0, 0}, BankCase{"1-866-222-3456", 0, 8},
        BankCase{"American Express Gold", 0, 10}, BankCase{"PNC Bank", 0, 21},
        BankCase{"BB&T", 0, 13}, BankCase{"KeyBank", 0, 16}, BankCase{"BANKOFAMERICA", 0, 17},
        BankCase{"Citizens Bank", 0, 19}, BankCase{"smile current account", 0, 22},
        BankCase{"AAdvantage Aviator", 0, 24}, BankCase{"ABSA Bank", 0, 27},
        BankCase{"Santander UK", 0, 23}, BankCase{"Discover it", 0, 29},
        BankCase{"Barclays Bank PLC", 0, 31}, BankCase{"TrueEarnings Card", 0, 32},
        BankCase{"Guilford Savings Bank", 0, 34}, BankCase{"FNB Business Account", 0, 20},
        // Web domains as printed on the statements.
        BankCase{"www.fnb.co.za", 0, 20}, BankCase{"usbank.com | 800 USBANKS", 0, 9},
        BankCase{"wellsfargo.com", 0, 12}, BankCase{"Visit suntrust.com", 0, 18},
        BankCase{"www.standardbank.co.za", 0, 25}, BankCase{"www.nedbank.co.za", 0, 14},
        BankCase{"regions.com", 0, 33},
        // Only whole words name a bank: never part of a longer word, never a sentence.
        BankCase{"Absatz 3", 0, 0}, BankCase{"Chaseside House", 0, 0},
        BankCase{"DISCOVERY HEALTH", 0, 0},
        BankCase{"Payments to Barclays are credited within two working days", 0, 0},
        // A recognised bank stays; unknown text changes nothing.
        BankCase{"HSBC", 17, 17}, BankCase{"Grocery Outlet", 0, 0},
        BankCase{"Grocery Outlet", 4, 4}));

// Test data for letterheads is read from these names: each must give its own option, not one of
// an earlier row that shadows it.
TEST(LetterheadNamesTest, EachNameGivesItsOptionAlone) {
  const QList<std::pair<int, QString>> names = TBankRecognition::LetterheadNames();
  // At least 30 pairs are required.
  EXPECT_GE(names.size(), 30);
  // Starting from 0 means no held option can mask the answer, so an earlier row that also matches
  // the name would return its own option and fail here.
  for (const auto& [option, name] : names)
    EXPECT_EQ(TBankRecognition::DetermineBank(name, 0), option) << name.toStdString();
}

TEST(DetermineBankLogTest, LogsTheOptionOnlyWhenOneIsKnown) {
  TLogCapture log;
  TBankRecognition::DetermineBank(QStringLiteral("Coffee"), 0);
  TBankRecognition::DetermineBank(QStringLiteral("Coffee"), 17);
  TBankRecognition::DetermineBank(QStringLiteral("Bank of America"), 0);
  // Unknown text from 0 logs nothing; unknown text from 17 logs the held 17; a recognised text
  // logs its new option, which here is also 17.
  EXPECT_EQ(log.Texts(), QStringList({"bank:17", "bank:17"}));
}

// One DetermineType call: text, kind held before, and kind expected.
struct TypeCase {
  const char* text;
  int current;
  int expected;
};

void PrintTo(const TypeCase& c, std::ostream* os) {
  *os << c.text << " from " << c.current;
}

class DetermineTypeTest : public testing::TestWithParam<TypeCase> {};

TEST_P(DetermineTypeTest, ReadsTheKindOfStatement) {
  const TypeCase& c = GetParam();
  // In these cases, card texts give 2 and account texts give 1, and any nonzero current kind makes
  // the answer 0.
  EXPECT_EQ(TBankRecognition::DetermineType(QString::fromUtf8(c.text), c.current), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Words, DetermineTypeTest,
    testing::Values(TypeCase{"Credit Card Statement", 0, 2}, TypeCase{"Credit Limit", 0, 2},
                    TypeCase{"Límite de crédito", 0, 2},
                    // Card words in texts about terminals, new cards and debit cards.
                    TypeCase{"Credit Card Terminal", 0, 0}, TypeCase{"VISA Debit", 0, 0},
                    TypeCase{"Your new Visa card", 0, 0}, TypeCase{"Total Checking", 0, 1},
                    TypeCase{"Savings Account", 0, 1},
                    // An excluded card text still reads as an account when it says so.
                    TypeCase{"Visa Debit Card for Checking", 0, 1},
                    TypeCase{"Opening balance", 0, 0},
                    // A known kind is not read again: the answer is 0.
                    TypeCase{"Credit Card Statement", 1, 0}, TypeCase{"Total Checking", 2, 0}));

TEST(SectionCleanUpTest, DropsALeadingPositiveNumber) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {{"1 DEPOSITS", "DEPOSITS"},
               {"12 Other Withdrawals", "Other Withdrawals"},
               {"0 DEPOSITS", "0 DEPOSITS"},
               {"-3 CHECKS", "-3 CHECKS"},
               {"A1 CHECKS", "A1 CHECKS"},
               {"DEPOSITS", "DEPOSITS"},
               {"7", "7"}};
  // Only a number above zero followed by a space is removed; zero, signed, mixed or lone numbers
  // leave the text as it is.
  for (const auto& c : cases)
    EXPECT_EQ(TBankRecognition::SectionCleanUp(c.in), QString(c.out)) << c.in;
}

class FirstPageTest : public testing::Test {
 protected:
  // The run is built from TestContext, and bank and type alias its two outputs after resetting
  // them to 0.
  TStatementRunState run{TestContext()};
  int& bank = (run.BankOption = 0);
  int& type = (run.StatementType = 0);
  std::unique_ptr<TPage> page{NewPage(1)};  // height 3300: the upper half ends at 1650
};

TEST_F(FirstPageTest, TheFileNameNamesNoBank) {
  page->Filename = QStringLiteral("/home/ann/Statements/BANK OF AMERICA march.pdf");
  AddText(*page, "Account statement", 100);
  TBankRecognition::RecognizeFirstPage(*page, run);
  EXPECT_EQ(bank, 0);
  // Calling again on the grown page finds the new text, since the file name played no part in the
  // first call.
  AddText(*page, "CHASE", 150);
  TBankRecognition::RecognizeFirstPage(*page, run);
  EXPECT_EQ(bank, 6);
}

TEST_F(FirstPageTest, ChaseFromThePageChangesHowSectionsKeepHeaders) {
  page->Filename = QStringLiteral("/home/ann/chase/march.pdf");  // "CHASE" must begin the text
  AddText(*page, "Account statement", 100);
  AddText(*page, "CHASE", 150);
  TBankRecognition::RecognizeFirstPage(*page, run);
  EXPECT_EQ(bank, 6);
  // Recognising option 6 turns off kept section headers and limits headers to check tables.
  EXPECT_FALSE(run.KeepHeaderOnSection);
  EXPECT_TRUE(run.HeadersOnlyInCheckTables);
}

TEST_F(FirstPageTest, KeyBankAndBbtOnlyDropTheKeptHeader) {
  for (const char* name : {"KeyBank", "BB&T"}) {
    // Each name gets a fresh run and page, because a held option would stay and hide the second
    // name's effect.
    TReadContext rContext = TestContext();
    TStatementRunState r{rContext};
    r.BankOption = 0;
    r.StatementType = 0;
    std::unique_ptr<TPage> p{NewPage(1)};
    AddText(*p, name, 100);
    TBankRecognition::RecognizeFirstPage(*p, r);
    EXPECT_FALSE(r.KeepHeaderOnSection) << name;
    EXPECT_FALSE(r.HeadersOnlyInCheckTables) << name;
  }
}

TEST_F(FirstPageTest, RbcCardProductUpgradesTheBankAndMakesACardStatement) {
  AddText(*page, "Royal Bank of Canada", 100);
  AddText(*page, "Statement period", 200);
  AddText(*page, "RBC Rewards", 300);
  TBankRecognition::RecognizeFirstPage(*page, run);
  // The product text at 300 upgrades the option read at 100 from 1 to 15, as DetermineBank does
  // from 1, and the kind becomes a card statement.
  EXPECT_EQ(bank, 15);
  EXPECT_EQ(type, TReadContext::kCreditCardStatement);
}

TEST_F(FirstPageTest, SplitTdCanadaIsJoinedAndRecognised) {
  AddText(*page, "TD", 100, 100, 60);
  AddText(*page, "CANADA", 100, 170, 150);
  AddText(*page, "TRUST", 100, 330, 120);
  TBankRecognition::RecognizeFirstPage(*page, run);
  // The three pieces sit on one top; only the first two are joined into one element, and the
  // joined text names the bank.
  EXPECT_EQ(Values(*page), QStringList({"TD CANADA", "TRUST"}));
  EXPECT_EQ(bank, 3);
  // The kind follows from the recognised option: no card word is on the page.
  EXPECT_EQ(type, TReadContext::kCreditCardStatement);
}

// Case matters: the same split in mixed case stays unjoined and names no bank.
TEST_F(FirstPageTest, OnlyTheExactSplitOfTdCanadaIsJoined) {
  AddText(*page, "Td", 100, 100, 60);
  AddText(*page, "Canada", 100, 170, 150);
  TBankRecognition::RecognizeFirstPage(*page, run);
  EXPECT_EQ(Values(*page), QStringList({"Td", "Canada"}));
  EXPECT_EQ(bank, 0);
}

TEST_F(FirstPageTest, CreditAndLimitJoinIntoACardWord) {
  // Below the middle: the kind is still read there.
  AddText(*page, "Credit", 2000, 100, 100);
  AddText(*page, "Limit: $5,000", 2000, 210, 200);
  AddText(*page, "Thank you", 2100);
  TBankRecognition::RecognizeFirstPage(*page, run);
  // The following element's text is appended to the first and that element is removed, leaving two
  // values on the page.
  EXPECT_EQ(Values(*page), QStringList({"Credit Limit: $5,000", "Thank you"}));
  EXPECT_EQ(page->Texts[0]->Width, 100);  // the join keeps the first element's extent
  EXPECT_EQ(type, TReadContext::kCreditCardStatement);
}

TEST_F(FirstPageTest, LowerHalfNamesNoBank) {
  AddText(*page, "Monthly statement", 1649);
  // On a 3300-high page, top 1650 already counts as the lower half, while 1649 is upper.
  AddText(*page, "HSBC", 1650);
  TBankRecognition::RecognizeFirstPage(*page, run);
  EXPECT_EQ(bank, 0);

  // A new page under the same run, whose option is still 0 after the lower-half text was ignored.
  std::unique_ptr<TPage> upper{NewPage(1)};
  AddText(*upper, "HSBC", 1649);
  TBankRecognition::RecognizeFirstPage(*upper, run);
  EXPECT_EQ(bank, 4);
}

TEST_F(FirstPageTest, BankIsReadOnlyBeforeTheTenthDate) {
  for (int d = 1; d <= 10; ++d)
    AddText(*page, QStringLiteral("03/%1/2024").arg(d, 2, 10, QChar(u'0')), 100 + d);
  AddText(*page, "HSBC", 200);
  AddText(*page, "Credit Card", 2000);
  TBankRecognition::RecognizeFirstPage(*page, run);
  EXPECT_EQ(bank, 0);
  EXPECT_EQ(type, TReadContext::kCreditCardStatement);  // the kind is still read

  TReadContext otherContext = TestContext();
  TStatementRunState other{otherContext};
  int& b = (other.BankOption = 0);
  other.StatementType = 0;
  std::unique_ptr<TPage> p{NewPage(1)};
  // Nine dates leave bank reading open, so the text at 200 is reached.
  for (int d = 1; d <= 9; ++d)
    AddText(*p, QStringLiteral("03/%1/2024").arg(d, 2, 10, QChar(u'0')), 100 + d);
  AddText(*p, "HSBC", 200);
  TBankRecognition::RecognizeFirstPage(*p, other);
  EXPECT_EQ(b, 4);
}

TEST_F(FirstPageTest, BarcodeMarksAreDroppedAndTheNextElementIsStillExamined) {
  AddText(*page, "RBPDA0000111122223333", 50);  // 21 characters
  AddText(*page, "RBPDA00001111222233", 60);    // 19 characters: kept
  // Of lengths 19, 21 and 24, only the 19-character mark is kept.
  AddText(*page, "RBPDA0000111122223333444", 70);
  AddText(*page, "HSBC", 80);
  TBankRecognition::RecognizeFirstPage(*page, run);
  // After a drop, the next element moves into its place and is still examined, so the text at 80
  // names the bank.
  EXPECT_EQ(Values(*page), QStringList({"RBPDA00001111222233", "HSBC"}));
  EXPECT_EQ(bank, 4);
}

TEST_F(FirstPageTest, BrowserPrintIsSeenOnlyInTheFirstElement) {
  AddText(*page, "https://secure.example.com/statement", 20);
  TBankRecognition::RecognizeFirstPage(*page, run);
  EXPECT_TRUE(run.WebPrinted);

  TReadContext otherContext = TestContext();
  TStatementRunState other{otherContext};
  other.BankOption = 0;
  other.StatementType = 0;
  std::unique_ptr<TPage> p{NewPage(1)};
  AddText(*p, "Statement", 20);
  AddText(*p, "https://secure.example.com/statement", 30);
  // With another element first, the same web address is not taken as a browser print.
  TBankRecognition::RecognizeFirstPage(*p, other);
  EXPECT_FALSE(other.WebPrinted);
}

TEST_F(FirstPageTest, FnbMakesABankAccountStatementWhateverFollows) {
  AddText(*page, "www.fnb.co.za", 100);
  AddText(*page, "Credit Card", 200);
  TBankRecognition::RecognizeFirstPage(*page, run);
  EXPECT_EQ(bank, 20);
  // Although a card text follows, this option fixes the kind to a bank statement.
  EXPECT_EQ(type, TReadContext::kBankStatement);
}

TEST_F(FirstPageTest, FirstKindFoundStays) {
  AddText(*page, "Credit Card Statement", 100);
  AddText(*page, "Total Checking", 200);
  TBankRecognition::RecognizeFirstPage(*page, run);
  // Once the kind is set, later texts do not change it, matching DetermineType's 0 for a known
  // kind.
  EXPECT_EQ(type, TReadContext::kCreditCardStatement);
}

TEST_F(FirstPageTest, CapitalOneReadsTheKindAgainAtEveryElement) {
  AddText(*page, "Capital One", 100);
  AddText(*page, "Credit Card Statement", 200);
  AddText(*page, "Thank you", 300);
  TBankRecognition::RecognizeFirstPage(*page, run);
  EXPECT_EQ(bank, 5);
  // The kind is read again at each element, so the last reading wins: the closing text reads as
  // unknown and undoes the card kind found at 200.
  EXPECT_EQ(type, TReadContext::kStatementUnknown);

  TReadContext otherContext = TestContext();
  TStatementRunState other{otherContext};
  other.BankOption = 0;
  int& t = (other.StatementType = 0);
  std::unique_ptr<TPage> p{NewPage(1)};
  AddText(*p, "Capital One", 100);
  AddText(*p, "Thank you", 200);
  AddText(*p, "Spark Rewards", 300);
  TBankRecognition::RecognizeFirstPage(*p, other);
  EXPECT_EQ(t, TReadContext::kCreditCardStatement);
}

class LastPagesTest : public testing::Test {
 protected:
  TStatementRunState run{TestContext()};
  int& bank = (run.BankOption = 0);
  int& type = (run.StatementType = 0);
  TPageList pages;

  // Pages 1..count, each with one text.
  void Build(int count) {
    for (int n = 1; n <= count; ++n) {
      // pages.Add returns the page it added, which AddText then fills.
      TPage* p = pages.Add(NewPage(n));
      AddText(*p, QStringLiteral("Page text"), 100);
    }
  }
};

TEST_F(LastPagesTest, UnknownKindLetsTheLastThreePagesNameTheBank) {
  Build(5);
  AddText(*pages[2], "Member FDIC, KeyBank", 3000);  // third page from the end, lower half
  // The kind is still unknown from the fixture, so the last pages are read, and a lower-half text
  // counts there.
  TBankRecognition::RecognizeFromLastPages(pages, run);
  EXPECT_EQ(bank, 16);
  EXPECT_EQ(type, TReadContext::kStatementUnknown);
  EXPECT_TRUE(run.KeepHeaderOnSection);  // only the first page's recognition acts on options
}

TEST_F(LastPagesTest, EarlierPagesAndTheFirstPageAreNotRead) {
  Build(5);
  AddText(*pages[1], "KeyBank", 100);  // fourth page from the end
  TBankRecognition::RecognizeFromLastPages(pages, run);
  EXPECT_EQ(bank, 0);

  TPageList two;
  AddText(*two.Add(NewPage(1)), "KeyBank", 100);
  two.Add(NewPage(2));
  // With two pages, the first page is among the last three but is still not read.
  TBankRecognition::RecognizeFromLastPages(two, run);
  EXPECT_EQ(bank, 0);
}

TEST_F(LastPagesTest, OnlyTextElementsAreRead) {
  Build(2);
  // A card issuer's number standing alone is a number element, not text.
  const TTextElement* number = AddText(*pages[1], "18662223456", 100);
  // A digits-only text becomes a number element, which RecognizeFromLastPages passes over.
  ASSERT_EQ(number->ElementType(), tenumber);
  TBankRecognition::RecognizeFromLastPages(pages, run);
  EXPECT_EQ(bank, 0);
  AddText(*pages[1], "Call 18662223456", 200);
  TBankRecognition::RecognizeFromLastPages(pages, run);
  EXPECT_EQ(bank, 0);  // the number must be the whole text
  AddText(*pages[1], "18009838472 TD", 300);
  TBankRecognition::RecognizeFromLastPages(pages, run);
  // A number followed by a bank word in one text element is read and yields option 3.
  EXPECT_EQ(bank, 3);
}

TEST_F(LastPagesTest, KnownKindSkipsTheLastPages) {
  Build(3);
  AddText(*pages[2], "KeyBank", 100);
  type = TReadContext::kBankStatement;
  // A known kind stops reading the last pages even when they name a bank.
  TBankRecognition::RecognizeFromLastPages(pages, run);
  EXPECT_EQ(bank, 0);
}

TEST_F(LastPagesTest, RecognizeRunsBothHalves) {
  Build(3);
  AddText(*pages[0], "CHASE", 100);
  AddText(*pages[2], "KeyBank", 100);  // a recognised bank stays
  // Recognize takes the first page and the whole list; the first page's option stays when a last
  // page names another bank.
  TBankRecognition::Recognize(*pages[0], pages, run);
  EXPECT_EQ(bank, 6);
  EXPECT_EQ(type, TReadContext::kStatementUnknown);
}

}  // namespace
