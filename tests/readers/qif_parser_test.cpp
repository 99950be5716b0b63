/*
 * Exercises TQIFParser on fixture files and inline line lists. It checks the returned counts, the
 * fields of each parsed transaction, and the accounts and securities left in the registries. It
 * also covers split parts, running balances, categories, memorized records, the progress callback
 * and the stated opening balances. QIFParserTest builds on ReaderTest, whose SetUp and TearDown
 * empty the registries around each test. Its Parse helpers route every call through
 * TQIFParser::ParseStrings with one file path and the "m/d/y" date order, and collect the results
 * into the fixture's vectors.
 */
#include <gtest/gtest.h>

#include <memory>

#include "model/date_helper.h"
#include "reader_test_support.h"
#include "readers/qif_parser.h"
#include "support/test_context.h"

namespace {

// Adds category and memorized collectors to the transaction collector that ReaderTest provides.
class QIFParserTest : public ReaderTest {
 protected:
  void SetUp() override {
    ReaderTest::SetUp();
    // Must follow ReaderTest::SetUp so the context reflects the fixed locale that ReaderTest
    // installs; tests that change that locale reassign the context the same way.
    TestContext() = TReadContext::FromLocale();
  }
  void TearDown() override {
    // Categories handed to the callback belong to the test, so they are deleted here; transactions
    // are freed through the account registry instead.
    for (TParsedCategory* c : categories) delete c;
    ReaderTest::TearDown();
  }

  // Leaving both callbacks empty shows the parser's fallback: categories are read and dropped, and
  // memorized records stay with their account. The path's directory is dropped, so FileName
  // becomes "in.qif".
  int Parse(const TTextLines& lines, bool withOptionalCallbacks = false,
            const QString& currency = QString()) {
    TImportCategoryItemCallback categoryCallback;
    TImportMemorizedItemCallback memorizedCallback;
    if (withOptionalCallbacks) {
      categoryCallback = [this](TParsedCategory* c) { categories.push_back(c); };
      memorizedCallback = [this](TParsedTransaction* t) { memorized.push_back(t); };
    }
    return TQIFParser::ParseStrings(lines, QStringLiteral("/home/me/in.qif"), TestContext(),
                                    nullptr, Collect(), categoryCallback, memorizedCallback,
                                    QStringLiteral("m/d/y"), currency);
  }
  // Each string becomes one line as given, without being split at line breaks.
  int Parse(const QStringList& lines, bool withOptionalCallbacks = false) {
    return Parse(TTextLines(lines), withOptionalCallbacks);
  }
  // Reads the named file from the test fixtures directory.
  int ParseFixture(const char* name, bool withOptionalCallbacks = false) {
    return Parse(FixtureLines(name), withOptionalCallbacks);
  }

  std::vector<TParsedCategory*> categories;
  std::vector<TParsedTransaction*> memorized;
};

// Checks how a raw line is cut into a tag, a subtag and a value, with the whole value kept as
// FullValue.
TEST(SplitQIFLineTest, SplitsTagSubTagAndValue) {
  struct Case {
    const char* line;
    const char* tag;
    const char* subTag;
    const char* value;
    const char* fullValue;
  };
  // The cases show several rules. Spaces are trimmed at both ends, but a no-break space stays. A
  // leading quote is dropped. "!" and "M" lines split at a colon with spaces trimmed around it,
  // while "P" lines keep the colon in the value. "KC" and "XA" are two-letter tags.
  const Case cases[] = {
      {"  !Type:Bank  ", "!", "Type", "Bank", "Type:Bank"},
      {"!Account", "!", "", "Account", "Account"},
      {"!Option : AutoSwitch", "!", "Option", "AutoSwitch", "Option : AutoSwitch"},
      {"MRent: May", "M", "Rent", "May", "Rent: May"},
      {"PShop: Main St", "P", "", "Shop: Main St", "Shop: Main St"},
      {"KC", "KC", "", "", ""},
      {"XAFloor 3", "XA", "", "Floor 3", "Floor 3"},
      {"\"T-1.00\"", "T", "", "-1.00", "-1.00"},
      {"\"Nquoted", "N", "", "quoted", "quoted"},
      {"^", "^", "", "", ""},
      {"", "", "", "", ""},
      {"\tPNo-break\u00a0 \r", "P", "", "No-break\u00a0", "No-break\u00a0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const TagValue tv = TQIFParser::SplitQIFLine(QString::fromUtf8(c.line));
    EXPECT_EQ(tv.Tag, QString::fromUtf8(c.tag));
    EXPECT_EQ(tv.SubTag, QString::fromUtf8(c.subTag));
    EXPECT_EQ(tv.Value, QString::fromUtf8(c.value));
    EXPECT_EQ(tv.FullValue, QString::fromUtf8(c.fullValue));
  }
}

// The returned 2 is the number of transactions handed to the collector.
TEST_F(QIFParserTest, ReadsABankListWithRowsAndRunningBalances) {
  ASSERT_EQ(ParseFixture("bank.qif"), 2);
  ASSERT_EQ(items.size(), 2u);
  ASSERT_EQ(TAccountRegistry::Accounts().size(), 1);
  const TParsedAccount* a = TAccountRegistry::Accounts().first();
  EXPECT_EQ(a->AccountName, "Bank");
  EXPECT_EQ(a->AccountRawType, "Bank");
  EXPECT_EQ(a->AccountType, 1);
  EXPECT_EQ(a->FileName, "in.qif");

  const TParsedTransaction* t = items[0];
  EXPECT_EQ(t->Row(), 1);
  EXPECT_EQ(t->RawDate(), "01/05/2020");
  // Parsed dates carry hour 13, so DayCount adds 13/24 of a day to the count from 1899-12-30.
  EXPECT_DOUBLE_EQ(t->Date(), DayCount(2020, 1, 5, 13));
  EXPECT_DOUBLE_EQ(t->AmountOut(), 1234.56);  // the U line after T changes nothing
  EXPECT_DOUBLE_EQ(t->AmountIn(), 0);
  EXPECT_EQ(t->Payee(), "Grocer");
  EXPECT_EQ(t->CheckNum(), "101");
  EXPECT_EQ(t->Memo(), "Weekly shop: food");  // the memo keeps its colon part
  EXPECT_EQ(t->RawCategory(), "Food:Groceries");
  EXPECT_EQ(t->Cleared(), "*");
  // The running balance starts at 0, so the first outflow of 1234.56 leaves -1234.56, and the 250
  // deposit then gives 250 - 1234.56.
  EXPECT_DOUBLE_EQ(t->Balance(), -1234.56);

  EXPECT_EQ(items[1]->Row(), 2);
  // From the first line of the record to its "^".
  EXPECT_EQ(t->Origin().FirstLine, 2);
  EXPECT_EQ(t->Origin().LastLine, 10);
  EXPECT_EQ(items[1]->Origin().FirstLine, 11);
  EXPECT_EQ(items[1]->Origin().LastLine, 15);
  EXPECT_DOUBLE_EQ(items[1]->AmountIn(), 250);  // U fills an amount still 0
  EXPECT_EQ(items[1]->TransType(), "Deposit transaction");
  EXPECT_DOUBLE_EQ(items[1]->Balance(), 250 - 1234.56);
}

TEST_F(QIFParserTest, ReadsACardListWithAddressesAndKinds) {
  // The currency argument is stored on the account that the records open.
  ASSERT_EQ(Parse(FixtureLines("ccard.qif"), false, QStringLiteral("EUR")), 2);
  const TParsedTransaction* t = items[0];
  EXPECT_EQ(t->AccountType(), 2);
  EXPECT_EQ(t->Account()->Currency, "EUR");
  EXPECT_EQ(t->Address(), "Flower Street 1 Springfield");
  EXPECT_EQ(t->Address2(), "Shop 2 Floor 3");
  EXPECT_EQ(t->TransType(), "Electronic payee transaction");
  EXPECT_EQ(items[1]->TransType(), "Payment transaction");
  EXPECT_DOUBLE_EQ(items[1]->Amount(), 20);
}

TEST_F(QIFParserTest, ReadsInvestmentsAndFillsSecuritiesFromTheSecurityList) {
  ASSERT_EQ(ParseFixture("investment.qif"), 2);
  // A record with a name but no ticker is not registered, not even after one that had a ticker.
  EXPECT_EQ(TSecurityRegistry::Count(), 1);
  const TParsedTransaction* buy = items[0];
  EXPECT_EQ(buy->AccountType(), 4);
  EXPECT_EQ(buy->InvestmentAction(), "Buy");
  EXPECT_EQ(buy->RawInvestmentAction(), "Buy");
  EXPECT_EQ(buy->CheckNum(), "");
  EXPECT_EQ(buy->SecurityName(), "Acme Corp");
  EXPECT_EQ(buy->Ticker(), "ACME");
  EXPECT_EQ(buy->SecurityType(), "Stock");
  EXPECT_EQ(buy->SecurityID(), "1");
  EXPECT_DOUBLE_EQ(buy->Price(), 50.25);
  EXPECT_DOUBLE_EQ(buy->Quantity(), 10);
  EXPECT_DOUBLE_EQ(buy->Commission(), 4.95);
  // 502.5 equals price times quantity, 50.25 × 10, with the 4.95 commission kept separately.
  EXPECT_DOUBLE_EQ(buy->Amount(), 502.5);
  // The second record's security has no ticker, so it is found in no registry entry and keeps
  // empty fields.
  EXPECT_EQ(items[1]->Ticker(), "");
  EXPECT_EQ(items[1]->SecurityID(), "");
}

TEST_F(QIFParserTest, ReadsSplitParts) {
  ASSERT_EQ(ParseFixture("splits.qif"), 3);
  TParsedTransaction* t = items[0];
  EXPECT_TRUE(t->SplitParent());
  ASSERT_EQ(t->Split().size(), 2);
  const TParsedTransaction* p0 = t->Split()[0];
  EXPECT_TRUE(p0->SplitPart());
  EXPECT_EQ(p0->RawCategory(), "Food");  // S, E, $ fill one part
  EXPECT_EQ(p0->Memo(), "Bread and milk");
  EXPECT_DOUBLE_EQ(p0->SplitAmount(), -60);
  EXPECT_EQ(p0->Payee(), "Super Store");
  // A part takes its date and account from its parent.
  EXPECT_DOUBLE_EQ(p0->Date(), t->Date());
  EXPECT_EQ(p0->Account(), t->Account());
  EXPECT_EQ(t->Split()[1]->RawCategory(), "Household");
  // The parts' -60 and -40 add up to the parent's -100.
  EXPECT_DOUBLE_EQ(t->GetSplitAmounts(1), -40);
  EXPECT_DOUBLE_EQ(t->Amount(), -100);
  EXPECT_DOUBLE_EQ(t->Balance(), -100);

  // Two S lines make two parts; with no amount among them the record is an ordinary one.
  TParsedTransaction* plain = items[1];
  EXPECT_FALSE(plain->SplitParent());
  EXPECT_TRUE(plain->Split().isEmpty());
  // -110 is the first record's -100 plus this record's -10 in the same account.
  EXPECT_DOUBLE_EQ(plain->Balance(), -110);
  // Its two parts stay bound to the account.
  const auto& bound = plain->Account()->Transactions();
  // The parts sit right after their record in the account's list, so they are looked up at offsets
  // 1 and 2.
  const qsizetype at = bound.indexOf(plain);
  ASSERT_GE(at, 0);
  ASSERT_GT(bound.size(), at + 2);
  EXPECT_TRUE(bound[at + 1]->SplitPart());
  EXPECT_EQ(bound[at + 1]->RawCategory(), "Food");
  EXPECT_TRUE(bound[at + 2]->SplitPart());
  EXPECT_EQ(bound[at + 2]->RawCategory(), "Drinks");

  // "$" without a part after an amount is the amount transferred.
  EXPECT_DOUBLE_EQ(items[2]->Amount(), -30);
  EXPECT_DOUBLE_EQ(items[2]->AmountTransferred(), -30);
  EXPECT_EQ(items[2]->Row(), 3);
}

// Unlike the third split record, this "$" line comes before any amount, so it sets Amount instead
// of AmountTransferred.
TEST_F(QIFParserTest, DollarLineWithoutAmountOrPartSetsTheAmount) {
  ASSERT_EQ(Parse({"!Type:Bank", "D1/1/2021", "$-7.50", "^"}), 1);
  EXPECT_DOUBLE_EQ(items[0]->Amount(), -7.5);
  EXPECT_DOUBLE_EQ(items[0]->AmountTransferred(), 0);
}

// Categories are not counted in the returned number, which is 0 here.
TEST_F(QIFParserTest, HandsCategoriesToTheCallbackOrDropsThem) {
  EXPECT_EQ(ParseFixture("categories.qif", true), 0);
  ASSERT_EQ(categories.size(), 2u);
  const TParsedCategory* food = categories[0];
  EXPECT_EQ(food->Name, "Food");
  EXPECT_EQ(food->Description, "Food and drink");
  EXPECT_EQ(food->CategoryType, "E");
  EXPECT_DOUBLE_EQ(food->Budget, 300);
  EXPECT_FALSE(food->Tax);
  // Rows count category records from 1, apart from transaction rows.
  EXPECT_EQ(food->Row, 1);
  const TParsedCategory* salary = categories[1];
  EXPECT_EQ(salary->CategoryType, "I");
  EXPECT_TRUE(salary->Tax);
  EXPECT_EQ(salary->TaxSchedule, "W-2 Salary");
  EXPECT_EQ(salary->Row, 2);
  EXPECT_TRUE(TAccountRegistry::Accounts().isEmpty());

  // Without a callback they are read and dropped (the sanitizer run checks nothing leaks).
  EXPECT_EQ(ParseFixture("categories.qif"), 0);
  EXPECT_EQ(categories.size(), 2u);
}

TEST_F(QIFParserTest, APendingCategoryIsHandedOverWhenAnotherSectionStarts) {
  // The returned 1 counts only the bank transaction; the category is handed over when the next "!"
  // header arrives.
  EXPECT_EQ(Parse({"!Type:Cat", "NFood", "!Type:Bank", "D1/1/2021", "T1", "^"}, true), 1);
  ASSERT_EQ(categories.size(), 1u);
  EXPECT_EQ(categories[0]->Name, "Food");
}

TEST_F(QIFParserTest, MemorizedTransactionsGoToTheirOwnCallback) {
  // Memorized records are counted in the return even though none reach the item collector.
  EXPECT_EQ(ParseFixture("memorized.qif", true), 2);
  EXPECT_TRUE(items.empty());
  ASSERT_EQ(memorized.size(), 2u);
  EXPECT_EQ(memorized[0]->TransType(), "Check transaction");
  EXPECT_EQ(memorized[0]->Payee(), "Rent");
  EXPECT_EQ(memorized[1]->Row(), 2);
  EXPECT_EQ(memorized[0]->FileName(), "Memorized(Internal)");

  // Without the callback they stay with their account and nothing is handed over.
  memorized.clear();
  // Clears the account left by the first parse so the second parse's account can be checked alone.
  TAccountRegistry::DestroyAll();
  // Without the callback nothing is handed over, so the count is 0 and both records stay in the
  // account's list.
  EXPECT_EQ(ParseFixture("memorized.qif"), 0);
  EXPECT_TRUE(items.empty());
  ASSERT_EQ(TAccountRegistry::Accounts().size(), 1);
  EXPECT_EQ(TAccountRegistry::Accounts().first()->Transactions().size(), 2);
}

TEST_F(QIFParserTest, AccountRecordsNameTheirAccounts) {
  ASSERT_EQ(ParseFixture("accounts.qif"), 3);
  const auto& accounts = TAccountRegistry::Accounts();
  ASSERT_EQ(accounts.size(), 2);
  EXPECT_EQ(accounts[0]->AccountName, "Everyday");  // the !Type header does not rename it
  EXPECT_EQ(accounts[0]->AccountType, 1);
  EXPECT_EQ(accounts[1]->AccountName, "Card");
  EXPECT_EQ(accounts[1]->AccountType, 2);
  // The third record is bound to the second account, whose running balance starts from 0 and
  // reaches -12.
  EXPECT_EQ(items[2]->Account(), accounts[1]);
  EXPECT_DOUBLE_EQ(items[2]->Balance(), -12);
  // Each account keeps its own running balance, the first one too after the second began.
  EXPECT_DOUBLE_EQ(accounts[0]->Balance, 70);
  EXPECT_DOUBLE_EQ(items[0]->Balance(), 100);
  EXPECT_DOUBLE_EQ(items[1]->Balance(), 70);
}

TEST_F(QIFParserTest, ReadsDatesAndRecordEnds) {
  // Four records are read: the "^D" line, the empty line followed by a C line, and the missing
  // final "^" each act as record ends.
  ASSERT_EQ(ParseFixture("dates.qif"), 4);
  // Blanks removed, the apostrophe separates, the two-digit year is 2020.
  EXPECT_DOUBLE_EQ(items[0]->Date(), DayCount(2020, 1, 5, 13));
  EXPECT_EQ(items[0]->RawDate(), "1/ 5'20");
  // "^D01/06/2020" ends one record and starts the next with its date.
  EXPECT_EQ(items[1]->Payee(), "Second");
  EXPECT_DOUBLE_EQ(items[1]->Date(), DayCount(2020, 1, 6, 13));
  // An empty line followed by a C line ended "Second"; the C line opens the next record.
  EXPECT_EQ(items[1]->Cleared(), "");
  EXPECT_EQ(items[2]->Payee(), "Third");
  EXPECT_EQ(items[2]->Cleared(), "*");
  EXPECT_DOUBLE_EQ(items[2]->Amount(), -3);
  // An unreadable date becomes today; the last record has no "^" and is kept all the same.
  const double today = DayCount(QDate::currentDate().year(), QDate::currentDate().month(),
                                QDate::currentDate().day());
  // The fallback date is today at midnight, with no 13-hour offset like the parsed dates.
  EXPECT_DOUBLE_EQ(items[3]->Date(), today);
  EXPECT_EQ(items[3]->Payee(), "Fourth");
  EXPECT_EQ(items[3]->Row(), 4);
}

TEST_F(QIFParserTest, EmptyLineBeforeOtherLinesDoesNotEndTheRecord) {
  ASSERT_EQ(Parse({"!Type:Bank", "PAlpha", "", "T-1", "^"}), 1);
  EXPECT_EQ(items[0]->Payee(), "Alpha");
  EXPECT_DOUBLE_EQ(items[0]->Amount(), -1);
}

TEST_F(QIFParserTest, TheDateOrderArgumentDecides) {
  // With no header and no optional callbacks, the lines are still read as one transaction.
  EXPECT_EQ(TQIFParser::ParseStrings(TTextLines({"D05/06/2020", "T1", "^"}), "x.qif", TestContext(),
                                     nullptr, Collect(), nullptr, nullptr, QStringLiteral("d/m/y")),
            1);
  EXPECT_DOUBLE_EQ(items[0]->Date(), DayCount(2020, 6, 5, 13));
  // The "d/m/y" order is also written into the context as its preferred date format.
  EXPECT_EQ(TestContext().PreferredDateFormat.left(1).toLower(), "d");
}

TEST_F(QIFParserTest, SkippedListsAndHeaderlessFiles) {
  // Without a header the lines are transactions; skipped lists read nothing until the next
  // header.
  ASSERT_EQ(
      Parse({"D1/1/2021", "T5", "^", "!Type:Class", "NBusiness", "T9", "^", "!Option:AutoSwitch",
             "D1/2/2021", "T6", "^", "!Clear:AutoSwitch", "!Type:Bank", "D1/3/2021", "T7", "^"}),
      2);
  // Only the records under no header and under "!Type:Bank" are kept. The Class record and the one
  // after "!Option:AutoSwitch" are read and dropped.
  EXPECT_DOUBLE_EQ(items[0]->Amount(), 5);
  EXPECT_DOUBLE_EQ(items[1]->Amount(), 7);
  ASSERT_EQ(TAccountRegistry::Accounts().size(), 1);
  // The header names the account that the headerless lines opened.
  EXPECT_EQ(TAccountRegistry::Accounts().first()->AccountType, 1);
  EXPECT_EQ(TAccountRegistry::Accounts().first()->AccountName, "Bank");
  // 12 is 5 + 7, since both kept records share the one account.
  EXPECT_EQ(items[1]->Balance(), 12);
}

TEST_F(QIFParserTest, PayeeListsAreSkipped) {
  // The payee list newer versions export ahead of the register: records without a date.
  ASSERT_EQ(Parse({"!Type:Payee", "PMaple Street Rentals", "A12 Maple Street", "LHousing:Rent",
                   "^", "PCorner Bookshop", "^", "!Type:Bank", "D3/4/2024", "T-1200", "PMaple",
                   "^"}),
            1);
  // The payee list's records reach no collector, and its entries create no account.
  EXPECT_EQ(items[0]->Payee(), "Maple");
  EXPECT_DOUBLE_EQ(items[0]->Amount(), -1200);
  ASSERT_EQ(TAccountRegistry::Accounts().size(), 1);
  EXPECT_EQ(TAccountRegistry::Accounts().first()->AccountName, "Bank");
}

TEST_F(QIFParserTest, UnderThePlainCLocaleDatesAreMonthFirst) {
  // Containers and servers run without a real locale; its "d MMM yyyy" is no user's habit.
  locale.shortDateFormat = "d MMM yyyy";
  // plainC marks the locale as the plain C one, whose day-first pattern is overridden to month
  // first.
  locale.plainC = true;
  TestContext() = TReadContext::FromLocale();
  ASSERT_EQ(TQIFParser::ParseStrings(TTextLines({"!Type:Bank", "D6/ 1/94", "T-5", "^"}), "x.qif",
                                     TestContext(), nullptr, Collect()),
            1);
  // Read month first, "6/ 1/94" is June 1, and the two-digit year becomes 1994.
  EXPECT_DOUBLE_EQ(items[0]->Date(), DayCount(1994, 6, 1, 13));
  // A real day-first locale with the same pattern keeps its order.
  locale.plainC = false;
  TestContext() = TReadContext::FromLocale();
  ASSERT_EQ(TQIFParser::ParseStrings(TTextLines({"!Type:Bank", "D6/ 1/94", "T-5", "^"}), "x.qif",
                                     TestContext(), nullptr, Collect()),
            1);
  EXPECT_DOUBLE_EQ(items[1]->Date(), DayCount(1994, 1, 6, 13));
}

TEST_F(QIFParserTest, AnEmptyOrHeaderOnlyFileLeavesNoAccount) {
  EXPECT_EQ(Parse(QStringList()), 0);
  // Only a header, an empty line and bare "^" lines make no transaction and no account.
  EXPECT_EQ(Parse({"!Type:Bank", "", "^", "^"}), 0);
  EXPECT_TRUE(items.empty());
  EXPECT_TRUE(TAccountRegistry::Accounts().isEmpty());
}

TEST_F(QIFParserTest, LoadCallbackStopsAndWhatWasReadIsFinished) {
  std::vector<std::pair<int, int>> calls;
  int lines = 0;
  // The progress callback gets a mode and a progress value; returning false stops the reading.
  const int n = TQIFParser::ParseStrings(
      FixtureLines("bank.qif"), "b.qif", TestContext(),
      [&](int mode, int progress) {
        calls.emplace_back(mode, progress);
        // Modes other than 1 always continue, so only the per-line calls can stop the parse.
        return mode != 1 || ++lines <= 13;  // stops before the KD line of the second record
      },
      Collect());
  EXPECT_EQ(n, 2);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[1]->Payee(), "Salary");
  EXPECT_EQ(items[1]->TransType(), "");  // its last lines were not read
  // The calls begin with (0, 0), and the final (2, 2) still comes after the stop.
  EXPECT_EQ(calls.front(), std::make_pair(0, 0));
  EXPECT_EQ(calls[11], std::make_pair(1, 1));
  EXPECT_EQ(calls.back(), std::make_pair(2, 2));
}

// An account's first record with the payee "Opening Balance" states the balance it opens with.
TEST_F(QIFParserTest, StatesTheOpeningBalanceOfEachAccount) {
  // Each case pairs input lines with the expected "account opening" texts, where "-" means no
  // opening balance was stated.
  const struct {
    const char* what;
    QStringList lines;
    QStringList stated;  // account and opening balance, one an account
  } cases[] = {
      {"a Quicken export",
       {"!Account", "NEveryday", "TBank", "^", "!Type:Bank", "D1/1/2024", "T1,000.00", "CX",
        "POpening Balance", "L[Everyday]", "^", "D1/5/2024", "T-20.00", "PShop", "^"},
       {"qif/Everyday 1000.00"}},
      {"written in other case and spacing",
       {"!Type:CCard", "D1/1/2024", "T-250.10", "P opening balance ", "^"},
       {"qif/CCard -250.10"}},
      {"not the account's first record",
       {"!Type:Bank", "D1/1/2024", "T5", "PShop", "^", "D1/2/2024", "T100", "POpening Balance",
        "^"},
       {"qif/Bank -"}},
      {"two accounts, the second without one",
       {"!Account", "NEveryday", "TBank", "^", "!Type:Bank", "D1/1/2024", "T70",
        "POpening Balance", "^", "!Account", "NCard", "TCCard", "^", "!Type:CCard", "D1/3/2024",
        "T-12", "PFuel", "^"},
       {"qif/Everyday 70.00", "qif/Card -"}},
      {"memorized records are no account's",
       {"!Type:Memorized", "KC", "T10", "POpening Balance", "^"},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QList<TStatedStatement> stated;
    // The memorized callback deletes each handed-over record. The last argument collects one
    // statement per account.
    TQIFParser::ParseStrings(
        TTextLines(c.lines), QStringLiteral("in.qif"), TestContext(), nullptr, Collect(), nullptr,
        [](TParsedTransaction* t) { delete t; }, QStringLiteral("m/d/y"), QString(), &stated);
    QStringList got;
    for (const TStatedStatement& s : stated) {
      // Accounts are named "qif/" plus the account name; CentsText prints the opening balance with
      // two decimals.
      got.append(s.Account + u' ' + (s.Opening ? CentsText(*s.Opening) : QStringLiteral("-")));
      // A QIF file states only opening balances, so no closing balance is ever filled.
      EXPECT_FALSE(s.Closing.has_value());
    }
    EXPECT_EQ(got.join(u'\n').toStdString(), c.stated.join(u'\n').toStdString());
    // The cases share one test, so each case frees its accounts, and the transactions bound to
    // them, before the next runs.
    TAccountRegistry::DestroyAll();
    items.clear();
  }
}

}  // namespace
