/*
 * Checks the parsed-statement model: how account labels, types and IDs are formed, how
 * transactions find or create their account in a global registry, how running balances and date
 * ranges follow an account's transaction list, how each transaction derives its cleaned and
 * computed fields, and how securities are registered and looked up. Fixture tests start and end
 * with empty account and security registries and run under a fixed locale. A transaction given an
 * account joins that account's list, and the account frees the transactions still listed when it
 * is destroyed, so most transactions made with new here are never deleted by hand.
 */
#include <gtest/gtest.h>

#include "model/locale_info.h"
#include "model/parsed_account.h"
#include "model/parsed_transaction.h"
#include "model/security.h"

namespace {

// Every test starts from empty registries.
class ModelTest : public ::testing::Test {
 protected:
  // Clearing before the test keeps entries left by earlier tests from changing lookups; clearing
  // after frees accounts a test made with new and never deleted, as in
  // LookUpIsCaseSensitiveAndInCreationOrder.
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    // Destroying an account also destroys its listed transactions, so this one call frees both.
    TAccountRegistry::DestroyAll();
    TSecurityRegistry::Clear();
  }
  // Tests set fields such as decimalSeparator on this object and the scoped guard below makes them
  // take effect.
  TFixedLocaleInfo locale;
  // Declared after locale, so it is built after the locale it points to and destroyed before it.
  TScopedLocaleInfo scopedLocale{&locale};
};

using AccountTest = ModelTest;
using TransactionTest = ModelTest;
using SecurityTest = ModelTest;

// The label joins name and ID with a colon and otherwise falls back to ID, then name, then type,
// then "Default" when all three are empty.
TEST(AccountLabelTest, FollowsNameIdTypeOrder) {
  EXPECT_EQ(TParsedAccount::GetAccountLabel("Main", "123", "CHECKING"), "Main:123");
  EXPECT_EQ(TParsedAccount::GetAccountLabel("", "123", "CHECKING"), "123");
  EXPECT_EQ(TParsedAccount::GetAccountLabel("Main", "", "CHECKING"), "Main");
  EXPECT_EQ(TParsedAccount::GetAccountLabel("", "", "CHECKING"), "CHECKING");
  EXPECT_EQ(TParsedAccount::GetAccountLabel("", "", ""), "Default");
}

// Rules are tried in a fixed order, so a text that fits several takes the first: "Cash Back Visa"
// gives 3 where other card names give 2, and "Line of credit" gives 0 while "CREDITLINE" gives 7.
TEST(AccountTypeTest, FirstMatchingRuleWins) {
  const struct {
    const char* text;
    int type;
  } cases[] = {
      {"Visa Gold", 2},        {"Business Savings", 8}, {"Cash Back Visa", 3},
      {"Line of credit", 0},   {"CREDITLINE", 7},       {"checking", 1},
      {"Chequing", 1},         {"Debit Card", 1},       {"BANK", 1},
      {"CREDITUNION", 1},      {"INVST", 4},            {"Investment", 4},
      {"MasterCard", 2},       {"American Express", 2}, {"CREDIT CARD", 2},
      {"CCARD", 2},            {"ASSET", 0},            {"LIABILITY", 0},
      {"", 0},
  };
  // Streaming the text names the failing case in the report.
  for (const auto& c : cases) EXPECT_EQ(TParsedAccount::GetAccountType(c.text), c.type) << c.text;
}

// Codes with a name map to it; any other code, here 9 and 255, gives "UNKNOWN", the same as 0.
TEST(AccountTypeTest, RawTypeNames) {
  EXPECT_EQ(TParsedAccount::GetAccountRawType(0), "UNKNOWN");
  EXPECT_EQ(TParsedAccount::GetAccountRawType(1), "CHEQUING");
  EXPECT_EQ(TParsedAccount::GetAccountRawType(2), "CREDITCARD");
  EXPECT_EQ(TParsedAccount::GetAccountRawType(8), "SAVING");
  EXPECT_EQ(TParsedAccount::GetAccountRawType(9), "UNKNOWN");
  EXPECT_EQ(TParsedAccount::GetAccountRawType(255), "UNKNOWN");
}

// A lone sub-account ID stands for the whole ID, both are joined as "A1-S1", and a sub-account
// equal to the account ID is not repeated.
TEST_F(AccountTest, AccountIdCombinesSubAccount) {
  TParsedAccount a;
  a.SubAccountID = "S1";
  EXPECT_EQ(a.GetAccountID(), "S1");
  a.AccountID = "A1";
  EXPECT_EQ(a.GetAccountID(), "A1-S1");
  a.SubAccountID = "A1";
  EXPECT_EQ(a.GetAccountID(), "A1");
}

// A fresh account's label is "Default", so the second transaction finds the account the first one
// created instead of making another.
TEST_F(AccountTest, DefaultLabelIsCreatedOnceThenFound) {
  TParsedTransaction t1("Default", "a.pdf");
  TParsedTransaction t2("Default", "b.pdf");
  ASSERT_EQ(TAccountRegistry::Accounts().size(), 1);
  EXPECT_EQ(t1.Account(), t2.Account());
  EXPECT_EQ(t1.FileName(), "a.pdf");
  EXPECT_TRUE(t1.isTouched());
}

TEST_F(AccountTest, NonDefaultLabelOfNewAccountCreatesAnother) {
  // A new account's own label is "Default" until filled, so "Main" is not found again.
  TParsedTransaction t1("Main", "");
  // t1's account still carries the label "Default", so "Main" matches nothing and a second account
  // is created.
  TParsedTransaction t2("Main", "");
  EXPECT_EQ(TAccountRegistry::Accounts().size(), 2);
  // With the name filled in, the label of t1's account becomes "Main" and the next lookup finds
  // it.
  t1.Account()->AccountName = "Main";
  TParsedTransaction t3("Main", "");
  EXPECT_EQ(t3.Account(), t1.Account());
  EXPECT_EQ(TAccountRegistry::Accounts().size(), 2);
}

// Accounts join the registry when constructed; lookup compares labels case-sensitively and returns
// the earliest match, so a wins over b and "MAIN" matches neither.
TEST_F(AccountTest, LookUpIsCaseSensitiveAndInCreationOrder) {
  auto* a = new TParsedAccount;
  a->AccountName = "Main";
  auto* b = new TParsedAccount;
  b->AccountName = "Main";
  EXPECT_EQ(TAccountRegistry::FindOrCreate("Main", ""), a);
  TParsedAccount* c = TAccountRegistry::FindOrCreate("MAIN", "");
  EXPECT_NE(c, a);
  EXPECT_NE(c, b);
}

// The range widens with each dated transaction and is recomputed from the remaining ones when a
// transaction is deleted: removing 200 leaves 50..100, and removing the last one leaves 100..100.
TEST_F(AccountTest, DateRangeWidensAndRefreshesOnRemoval) {
  TParsedAccount a;
  auto* t1 = new TParsedTransaction(&a);
  t1->SetDate(100);
  auto* t2 = new TParsedTransaction(&a);
  t2->SetDate(50);
  auto* t3 = new TParsedTransaction(&a);
  t3->SetDate(200);
  EXPECT_EQ(a.MinDate(), 50);
  EXPECT_EQ(a.MaxDate(), 200);
  auto* undated = new TParsedTransaction(&a);  // leaves the range alone
  EXPECT_EQ(a.MinDate(), 50);
  delete t3;
  EXPECT_EQ(a.MinDate(), 50);
  EXPECT_EQ(a.MaxDate(), 100);
  delete t2;
  delete undated;
  delete t1;  // the emptied account keeps its last range
  EXPECT_FALSE(a.HasTransactions());
  EXPECT_EQ(a.MinDate(), 100);
  EXPECT_EQ(a.MaxDate(), 100);
}

TEST_F(AccountTest, DestroyingAccountDestroysItsTransactions) {
  auto* a = new TParsedAccount;
  auto* t = new TParsedTransaction(a);
  t->SetPayee("x");
  EXPECT_EQ(a->Transactions().size(), 1);
  // Nothing else deletes t, so the account must free it.
  delete a;  // frees t; the sanitizer build reports a leak or double free otherwise
  EXPECT_TRUE(TAccountRegistry::Accounts().isEmpty());
}

// t is declared after a and b, so it is destroyed first and leaves b's list before b would free
// it.
TEST_F(AccountTest, SwitchAccountMovesBetweenLists) {
  TParsedAccount a, b;
  TParsedTransaction t(&a);
  EXPECT_FALSE(t.isTouched());
  // A null target is refused: the call returns nullptr and neither the account nor the touched
  // flag changes.
  EXPECT_EQ(t.SwitchAccount(nullptr), nullptr);
  EXPECT_EQ(t.Account(), &a);
  EXPECT_FALSE(t.isTouched());
  // A real switch removes t from a's list, adds it to b's and marks t touched.
  EXPECT_EQ(t.SwitchAccount(&b), &b);
  EXPECT_TRUE(t.isTouched());
  EXPECT_TRUE(a.Transactions().isEmpty());
  EXPECT_EQ(b.Transactions(), QList<TParsedTransaction*>{&t});
  b.AddTransaction(&t);  // already there: no second entry
  EXPECT_EQ(b.Transactions().size(), 1);
}

// With both flags false the parsed RawBalance 100 is the balance after the last listed row, and
// earlier rows work back from it: t1 = 100 - (-30) = 130.
TEST_F(AccountTest, ApplyBalanceAscendingEndsOnLedger) {
  TParsedAccount a;
  a.RawBalance = "100";
  auto* t1 = new TParsedTransaction(&a);
  t1->SetAmount(10);
  auto* t2 = new TParsedTransaction(&a);
  t2->SetAmount(-30);
  a.ApplyBalance(false, false);
  EXPECT_DOUBLE_EQ(a.Balance, 100);
  EXPECT_DOUBLE_EQ(t1->Balance(), 130);
  EXPECT_DOUBLE_EQ(t2->Balance(), 100);
}

// With both flags true the first listed row holds the balance 100 and the next follows from it:
// older = 100 - (-30) = 130.
TEST_F(AccountTest, ApplyBalanceDescendingFromBeginning) {
  TParsedAccount a;
  a.RawBalance = "100";
  auto* newest = new TParsedTransaction(&a);
  newest->SetAmount(-30);
  auto* older = new TParsedTransaction(&a);
  older->SetAmount(10);
  older->SetRate(2);  // forward from the first transaction the rate applies
  a.ApplyBalance(true, true);
  EXPECT_DOUBLE_EQ(newest->Balance(), 100);
  EXPECT_DOUBLE_EQ(older->Balance(), 130);
}

// Unparsable RawBalance leaves Balance 50 as the start. With (true, false) the first row holds 50
// and the next adds its amount: 50 + 10 = 60. With (false, true) the last row holds 50 and the
// earlier one adds the later row's amount: 50 + (-5) = 45.
TEST_F(AccountTest, ApplyBalanceOtherDirections) {
  TParsedAccount a;
  a.Balance = 50;
  a.RawBalance = "not a number";  // keeps Balance as start value
  auto* t1 = new TParsedTransaction(&a);
  t1->SetAmount(10);
  auto* t2 = new TParsedTransaction(&a);
  t2->SetAmount(-5);
  a.ApplyBalance(true, false);
  EXPECT_DOUBLE_EQ(a.Balance, 50);
  EXPECT_DOUBLE_EQ(t1->Balance(), 50);
  EXPECT_DOUBLE_EQ(t2->Balance(), 60);
  a.ApplyBalance(false, true);
  EXPECT_DOUBLE_EQ(t2->Balance(), 50);
  EXPECT_DOUBLE_EQ(t1->Balance(), 45);
}

// Parsing follows the locale installed by the fixture: with ',' as separator "12,5" reads as 12.5,
// while "1.5" fails and Balance keeps 7.
TEST_F(AccountTest, ApplyBalanceReadsTheLocaleDecimalSeparator) {
  locale.decimalSeparator = u',';
  TParsedAccount a;
  a.RawBalance = "12,5";
  a.ApplyBalance(false, false);
  EXPECT_DOUBLE_EQ(a.Balance, 12.5);
  a.RawBalance = "1.5";  // not this locale's form
  a.Balance = 7;
  a.ApplyBalance(false, false);
  EXPECT_DOUBLE_EQ(a.Balance, 7);
}

// A bare transaction has rate 1, and its account-derived getters give empty text or zero without
// an account.
TEST_F(TransactionTest, CreatedEmptyWithRateOne) {
  TParsedTransaction t;
  EXPECT_EQ(t.Rate(), 1.0);
  EXPECT_EQ(t.Account(), nullptr);
  EXPECT_FALSE(t.isTouched());
  EXPECT_EQ(t.AccountName(), "");
  EXPECT_EQ(t.AccountType(), 0);
  EXPECT_EQ(t.AccountBalance(), 0);
  EXPECT_EQ(t.Currency(), "");
}

// A negative amount shows as AmountOut with its magnitude, a positive one as AmountIn, and zero as
// neither; setting an amount marks the transaction touched.
TEST_F(TransactionTest, AmountSplitsIntoInAndOut) {
  TParsedTransaction t;
  t.SetAmount(-12.5);
  EXPECT_EQ(t.AmountIn(), 0);
  EXPECT_EQ(t.AmountOut(), 12.5);
  EXPECT_EQ(t.Amount(), -12.5);
  t.SetAmount(7);
  EXPECT_EQ(t.AmountIn(), 7);
  EXPECT_EQ(t.AmountOut(), 0);
  t.SetAmount(0);
  EXPECT_EQ(t.Amount(), 0);
  EXPECT_EQ(t.AmountIn(), 0);
  EXPECT_TRUE(t.isTouched());
}

// Tags are split on commas, trimmed and joined by " /"; RawCategory appends them to the category,
// so an empty category leaves a leading " /", and a blank tag string clears them.
TEST_F(TransactionTest, TagsAndCategory) {
  TParsedTransaction t;
  t.SetRawTag("a , b, c ,d");
  EXPECT_EQ(t.RawTag(), "a /b /c /d");
  EXPECT_EQ(t.RawCategory(), " /a /b /c /d");
  t.SetRawCategory("Food");
  EXPECT_EQ(t.RawCategory(), "Food /a /b /c /d");
  EXPECT_TRUE(t.HasCategory());
  t.SetRawTag("  ");
  EXPECT_EQ(t.RawCategory(), "Food");
  TParsedTransaction empty;
  EXPECT_EQ(empty.RawCategory(), "");
  EXPECT_FALSE(empty.HasCategory());
}

// Curly quotes become apostrophes and bullets or middle dots become hyphens; MappedPayee follows
// Payee until set, and setting it leaves Payee alone.
TEST_F(TransactionTest, PunctuationIsCleanedInPayeeAndMappedPayee) {
  TParsedTransaction t;
  t.SetPayee(QString::fromUtf8("Joe\u2018s \u2022 Bar \u00B7 1"));
  EXPECT_EQ(t.Payee(), "Joe's - Bar - 1");
  EXPECT_EQ(t.MappedPayee(), "Joe's - Bar - 1");
  t.SetMappedPayee("Other");
  EXPECT_EQ(t.Payee(), "Joe's - Bar - 1");
  t.SetMemo(QString::fromUtf8("a\u2022b"));
  EXPECT_EQ(t.Memo(), "a-b");
  EXPECT_TRUE(t.HasMemo());
  EXPECT_TRUE(t.HasCategoryOrMemo());
  t.SetCheckNum(QString::fromUtf8("\u2022101"));
  EXPECT_EQ(t.CheckNum(), "-101");
  t.SetTransType(QString::fromUtf8("\u2022"));  // not a cleaned field
  EXPECT_EQ(t.TransType(), QString::fromUtf8("\u2022"));
}

// Setting the raw investment action, or binding to an account at construction, leaves the flag
// clear; SetRow and SetBalance set it and SetNotTouched clears it.
TEST_F(TransactionTest, TouchedRules) {
  TParsedTransaction t;
  t.SetRawInvestmentAction("Buy");
  EXPECT_FALSE(t.isTouched());
  t.SetRow(3);
  EXPECT_TRUE(t.isTouched());
  t.SetNotTouched();
  t.SetBalance(5);
  EXPECT_TRUE(t.isTouched());
  TParsedAccount a;
  TParsedTransaction bound(&a);
  EXPECT_FALSE(bound.isTouched());
}

// Only the first SetDate fills InitiatedDate; later dates leave it alone.
TEST_F(TransactionTest, DateFillsInitiatedDateOnce) {
  TParsedTransaction t;
  t.SetDate(45000.5);
  EXPECT_EQ(t.InitiatedDate(), 45000.5);
  t.SetDate(45001.5);
  EXPECT_EQ(t.InitiatedDate(), 45000.5);
}

// Currency falls back to the account's until set. Notes matches " memo " + " " + "ref " trimmed at
// the ends; Description is the payee, else the untrimmed memo.
TEST_F(TransactionTest, DerivedTexts) {
  TParsedAccount a;
  a.Currency = "EUR";
  TParsedTransaction t(&a);
  EXPECT_EQ(t.Currency(), "EUR");
  t.SetCurrency("USD");
  EXPECT_EQ(t.Currency(), "USD");
  t.SetMemo(" memo ");
  t.SetReference2("ref ");
  EXPECT_EQ(t.Notes(), "memo  ref");
  EXPECT_EQ(t.Description(), " memo ");
  t.SetPayee("Shop");
  EXPECT_EQ(t.Description(), "Shop");
  EXPECT_EQ(t.DescriptionOriginal(), "Shop");
}

// Price is derived from amount, commission and quantity unless set: (301 - 1) / 3 = 100, and 100 /
// 7 = 14.285714 rounded to four decimals is 14.2857. Without a quantity it is 0.
TEST_F(TransactionTest, PriceDerivation) {
  TParsedTransaction t;
  t.SetQuantity(3);
  t.SetAmount(-301);
  t.SetCommission(1);
  EXPECT_DOUBLE_EQ(t.Price(), 100);
  t.SetQuantity(-7);
  t.SetCommission(0);
  t.SetAmount(100);
  EXPECT_DOUBLE_EQ(t.Price(), 14.2857);
  t.SetPrice(2.5);
  EXPECT_DOUBLE_EQ(t.Price(), 2.5);
  TParsedTransaction noQuantity;
  noQuantity.SetAmount(10);
  EXPECT_EQ(noQuantity.Price(), 0);
}

// Four-decimal rounding, traced: 0.0005 / 8 = 0.0000625 rounds up to 0.0001, while 0.0008 / 16 =
// 0.00005, an exact half, goes to the even 0.0000.
TEST_F(TransactionTest, PriceRoundsHalfToEven) {
  TParsedTransaction t;
  t.SetQuantity(1);
  t.SetAmount(1.00005);  // not exactly representable: only checks 4 decimals come out
  EXPECT_NEAR(t.Price(), 1.0, 0.00011);
  t.SetQuantity(8);
  t.SetAmount(0.0005);  // 0.0000625 -> 0.0001 (above the half)
  EXPECT_DOUBLE_EQ(t.Price(), 0.0001);
  t.SetQuantity(16);
  t.SetAmount(0.0008);  // exactly 0.00005 -> 0.0 (half to even)
  EXPECT_DOUBLE_EQ(t.Price(), 0.0);
}

// AddSplitTransaction returns the part's index, or -1 for null; the parent's SplitAmount becomes 0
// while OutputAmount keeps its own amount, and indexes out of range give 0 or "".
TEST_F(TransactionTest, Splits) {
  TParsedAccount a;
  TParsedTransaction parent(&a);
  parent.SetAmount(-30);
  EXPECT_EQ(parent.AddSplitTransaction(nullptr), -1);
  EXPECT_FALSE(parent.SplitParent());
  auto* p1 = new TParsedTransaction(&a);
  p1->SetSplitAmount(-10);
  p1->SetRawCategory("Food");
  auto* p2 = new TParsedTransaction(&a);
  p2->SetSplitAmount(-20);
  EXPECT_EQ(parent.AddSplitTransaction(p1), 0);
  EXPECT_EQ(parent.AddSplitTransaction(p2), 1);
  EXPECT_TRUE(parent.SplitParent());
  EXPECT_TRUE(p1->SplitPart());
  EXPECT_EQ(parent.SplitAmount(), 0);
  EXPECT_EQ(parent.OutputAmount(), -30);
  EXPECT_EQ(p1->OutputAmount(), -10);
  EXPECT_EQ(parent.GetSplitAmounts(1), -20);
  EXPECT_EQ(parent.GetSplitAmounts(2), 0);
  EXPECT_EQ(parent.GetSplitAmounts(-1), 0);
  EXPECT_EQ(parent.GetSplitCategory(0), "Food");
  EXPECT_EQ(parent.GetSplitCategory(5), "");
  TParsedTransaction plain;
  plain.SetAmount(4);
  EXPECT_EQ(plain.SplitAmount(), 4);
}

// Amounts of 12 and -12 still count as a repeat here; the check works either way round, never on
// the same object, and fails on different check numbers or dates.
TEST_F(TransactionTest, RepeatNeedsPrefixMemoEqualKeysAndNoOtherBalance) {
  TParsedTransaction x, t;
  x.SetAmount(12);
  t.SetAmount(-12);
  x.SetDate(45000);
  t.SetDate(45000);
  EXPECT_FALSE(IsRepeatOf(t, x));  // both raw memos empty
  x.SetRawMemo("ACME");
  t.SetRawMemo("ACME STORE 12");
  EXPECT_TRUE(IsRepeatOf(t, x));
  EXPECT_TRUE(IsRepeatOf(x, t));
  EXPECT_FALSE(IsRepeatOf(x, x));  // a row is no repeat of itself
  t.SetCheckNum("5");
  EXPECT_FALSE(IsRepeatOf(t, x));
  t.SetCheckNum("");
  t.SetDate(45001);
  EXPECT_FALSE(IsRepeatOf(t, x));
  t.SetDate(45000);
  // Running balances: one printed tells nothing, two that differ part the rows.
  x.SetBalance(37770.14);
  EXPECT_TRUE(IsRepeatOf(t, x));
  t.SetBalance(42770.14);
  EXPECT_FALSE(IsRepeatOf(t, x));
  EXPECT_TRUE(RunningBalancesDiffer(t, x));
  t.SetBalance(37770.14);
  EXPECT_TRUE(IsRepeatOf(t, x));
  t.SetRawMemo("");
  EXPECT_FALSE(IsRepeatOf(t, x));  // an empty memo is nobody's prefix
}

// A payee like "POS Purchase" is replaced by the memo, a "DEBIT PURCHASE" payee moves into the
// memo's end, any other payee is put in front of the memo, and space runs collapse; MappedPayee
// and the touched flag stay as they were.
TEST_F(TransactionTest, EnhanceMemo) {
  const struct {
    const char* payee;
    const char* memo;
    const char* outPayee;
    const char* outMemo;
  } cases[] = {
      {"POS Purchase", "COFFEE SHOP", "COFFEE SHOP", "COFFEE SHOP"},
      {"DEBIT PURCHASE 1234", "COFFEE  SHOP", "COFFEE SHOP", "COFFEE SHOP DEBIT PURCHASE 1234"},
      {"DEBIT PURCHASE 1234", "", "DEBIT PURCHASE 1234", ""},
      {"COFFEE SHOP", "BILL PAYMENT 77", "COFFEE SHOP", "COFFEE SHOP BILL PAYMENT 77"},
      {"A  B   C", "x", "A B C", "x"},
  };
  for (const auto& c : cases) {
    TParsedTransaction t;
    t.SetPayee(c.payee);
    t.SetMemo(c.memo);
    t.SetMappedPayee("mapped");
    t.SetNotTouched();
    t.EnhanceMemo();
    EXPECT_EQ(t.Payee(), c.outPayee) << c.payee;
    EXPECT_EQ(t.Memo(), c.outMemo) << c.payee;
    EXPECT_EQ(t.MappedPayee(), "mapped");
    EXPECT_FALSE(t.isTouched());
  }
}

// Type and ID entries are keyed case-insensitively with an empty type read as "INTERNAL";
// re-registering keeps the first ID and type spelling but overwrites name and ticker, even with an
// empty ticker. IDs count from "0".
TEST_F(SecurityTest, RegisterByTypeAndIdUsesZeroBasedIds) {
  EXPECT_FALSE(TSecurityRegistry::Exists());
  RegisterSecurityByTypeAndID("123456789", "cusip", "Fund A", "FA");
  RegisterSecurityByTypeAndID("999", "", "Fund B", "FB");
  RegisterSecurityByTypeAndID("123456789", "CUSIP", "Fund A2", "");
  ASSERT_EQ(TSecurityRegistry::Count(), 2);
  const TSecurity* a = TSecurityRegistry::Find("CUSIP:123456789");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->ID, "0");
  EXPECT_EQ(a->TypeID, "cusip");
  EXPECT_EQ(a->Name, "Fund A2");
  EXPECT_EQ(a->Ticker, "");
  const TSecurity* b = TSecurityRegistry::Find("internal:999");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->ID, "1");
  EXPECT_EQ(b->TypeID, "INTERNAL");
}

// Names are trimmed and compared case-insensitively; a later entry updates name and type but keeps
// the ticker when given none. IDs count from "1".
TEST_F(SecurityTest, RegisterByNameUsesOneBasedIdsAndKeepsTicker) {
  RegisterSecurityByNameAndType(" Acme Corp ", "ACM", "Stock");
  RegisterSecurityByNameAndType("ACME CORP", "", "Bond");
  const TSecurity* s = TSecurityRegistry::Find("acme corp");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->ID, "1");
  EXPECT_EQ(s->Name, "ACME CORP");
  EXPECT_EQ(s->Ticker, "ACM");
  EXPECT_EQ(s->TypeID, "Bond");
}

TEST_F(SecurityTest, PopulateByNameAndById) {
  TParsedTransaction t;
  t.SetSecurityName("acme corp ");
  // Without a registry the lookup is skipped and the transaction keeps its empty ID.
  t.PopulateSecurityByName();  // no registry yet: nothing happens
  EXPECT_EQ(t.SecurityID(), "");
  RegisterSecurityByNameAndType("Acme Corp", "ACM", "Stock");
  t.SetNotTouched();
  // The trimmed, case-insensitive name finds "Acme Corp" and fills ID, type and ticker without
  // marking the transaction touched.
  t.PopulateSecurityByName();
  EXPECT_EQ(t.SecurityID(), "1");
  EXPECT_EQ(t.SecurityType(), "Stock");
  EXPECT_EQ(t.Ticker(), "ACM");
  EXPECT_FALSE(t.isTouched());
  t.SetSecurityName("");
  t.PopulateSecurityByName();
  EXPECT_EQ(t.SecurityID(), "");
  EXPECT_EQ(t.SecurityType(), "");

  RegisterSecurityByTypeAndID("555", "CUSIP", "Bond Fund", "BF");
  TParsedAccount a;
  auto* u = new TParsedTransaction(&a);
  u->SetSecurityType("CUSIP");
  u->SetSecurityID("555");
  auto* unknown = new TParsedTransaction(&a);
  unknown->SetSecurityType("CUSIP");
  unknown->SetSecurityID("556");
  // Each listed transaction gets name and ticker from its type and ID; "556" matches nothing and
  // stays empty.
  a.PopulateSecurities();
  EXPECT_EQ(u->SecurityName(), "Bond Fund");
  EXPECT_EQ(u->Ticker(), "BF");
  EXPECT_EQ(unknown->SecurityName(), "");
}

}  // namespace
