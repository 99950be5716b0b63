/*
 * Checks TParsedTransactionView, which turns a transaction into the 50 columns of Header() and
 * into the shorter rows of QBRow, XeroRow, MintRow and POSHRow. The view keeps its view date
 * format, output date format and output amount format in static state. For that reason the
 * ViewTest fixture sets these formats in SetUp, restores them in TearDown and installs a fixed
 * locale whose separators the view formats pick up. The flag passed to Row picks the output
 * formats when true and the view formats when false.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "model/locale_info.h"
#include "model/parsed_account.h"
#include "output/parsed_transaction_view.h"
#include "qt_printers.h"

namespace {

using View = TParsedTransactionView;

constexpr TDateTime kJan5 = 43835 + 13.0 / 24;  // 5 January 2020
const QString kIsoDate = QStringLiteral(R"(YYYY"-"MM"-"DD)");
const QString kMonthFirst = QStringLiteral(R"(MM"/"DD"/"YYYY)");

class ViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    account.AccountName = "Everyday Checking";
    View::SetViewDateFormat(kMonthFirst);
    View::SetOutputDateFormat(kIsoDate);
  }
  // Both date formats go back to the month-first pattern, since they are static and would
  // otherwise carry into the next test.
  void TearDown() override {
    View::SetViewDateFormat(kMonthFirst);
    View::SetOutputDateFormat(kMonthFirst);
  }
  TParsedTransaction* Make(double amount, const QString& memo = QString()) {
    auto* t = new TParsedTransaction(&account);  // the account deletes it
    t->SetDate(kJan5);
    t->SetAmount(amount);
    if (!memo.isEmpty()) t->SetMemo(memo);
    return t;
  }

  // Declared before account, so the account and the transactions it owns are destroyed before the
  // locale scope and the locale.
  TFixedLocaleInfo locale;
  TScopedLocaleInfo scope{&locale};
  TParsedAccount account;
};

TEST(ViewHeaderTest, FiftyTitlesWithTheirKeys) {
  const QStringList& h = View::Header();
  ASSERT_EQ(h.size(), 50);
  EXPECT_EQ(h[0], "Row #");
  EXPECT_EQ(h[5], "Name (Payee/r)");
  EXPECT_EQ(h[25], "DEBIT/CREDIT");
  EXPECT_EQ(h[33], "Trade Date");
  EXPECT_EQ(h[34], "Split 1");
  EXPECT_EQ(h[35], "Split Category 1");
  EXPECT_EQ(h[48], "Split 8");
  EXPECT_EQ(h[49], "Split Category 8");

  // Titles() runs parallel to Header(): each listed column carries the key shown, and both checked
  // split-category columns carry 0.
  const QList<TColumnTitle>& titles = View::Titles();
  ASSERT_EQ(titles.size(), 50);
  const struct {
    int column, key;
  } keys[] = {{0, 10017}, {5, 10426},  {8, 0},  {12, 10427}, {25, 10064}, {28, 10053},
              {31, 0},    {34, 10428}, {35, 0}, {40, 10431}, {42, 0},     {49, 0}};
  for (const auto& k : keys) EXPECT_EQ(titles[k.column].Key, k.key) << k.column;
}

TEST(ViewHeaderTest, AlignmentAndTypedColumnLists) {
  const QStringList right = View::RightColumns();
  for (const char* title : {"Row #", "Amount", "Price", "Rate", "Quantity of Shares", "Commission",
                            "Withdrawal", "Deposit", "Balance", "Split 1", "Split 8"})
    EXPECT_TRUE(right.contains(title)) << title;
  // The eleven titles listed are among the 17 right-aligned columns; Date and the split categories
  // are not.
  EXPECT_EQ(right.size(), 17);
  EXPECT_FALSE(right.contains("Date"));
  EXPECT_FALSE(right.contains("Split Category 1"));

  const QStringList dateAmount = View::DateAmountColumns();
  // Its 21 entries hold all 17 right-aligned columns plus the four date columns, so those are
  // exactly its members.
  EXPECT_EQ(dateAmount.size(), 21);
  for (const QString& title : right) EXPECT_TRUE(dateAmount.contains(title));
  for (const char* title : {"Date", "Settle Date", "Trade Date", "Initiated"})
    EXPECT_TRUE(dateAmount.contains(title)) << title;
}

TEST(ViewHeaderTest, TitlesAreFixedOnceTheHeaderIsBuilt) {
  const QStringList before = View::Header();
  // Once Header() has been built in this process, a translation is refused and changes neither the
  // header nor the titles.
  EXPECT_FALSE(View::TranslateTitle(10019, "Datum"));
  EXPECT_EQ(View::Header(), before);
  EXPECT_EQ(View::Titles()[1].Text, "Date");
}

// The titles in force at first use stay; checked in a fresh process, where no header exists yet.
TEST(ViewHeaderDeathTest, TranslationBeforeFirstUseRenamesTheColumns) {
  // The threadsafe style runs the child as a fresh process with no header built yet, and the child
  // reports its checks through the exit code.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Known keys rename their columns, and RightColumns follows the new "Betrag" title; keys 0 and
  // 99999 are refused, and once Header() has run, a further translation fails.
  EXPECT_EXIT(
      {
        bool ok = View::TranslateTitle(10426, "Name (payee/r)") &&
                  View::TranslateTitle(10022, "Betrag") && !View::TranslateTitle(0, "x") &&
                  !View::TranslateTitle(99999, "x");
        ok = ok && View::Header()[5] == "Name (payee/r)" && View::Header()[2] == "Betrag" &&
             View::RightColumns().contains("Betrag") && !View::RightColumns().contains("Amount");
        ok = ok && !View::TranslateTitle(10064, "Record Type") &&
             View::Header()[25] == "DEBIT/CREDIT";
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(ViewTest, OutputRowOfAWithdrawal) {
  TParsedTransaction* t = Make(0);
  t->SetRow(7);
  // Money out of 12.5 gives an Amount of -12.50, an empty Deposit and a Withdrawal of 12.50.
  t->SetAmountOut(12.5);
  t->SetMappedPayee("ACME");
  t->SetMemo("Coffee");
  t->SetCheckNum("1001");
  t->SetReference2("REF9");
  t->SetBalance(1234.5);
  const QStringList row = View::Row(*t, true);
  ASSERT_EQ(row.size(), 50);
  EXPECT_EQ(row[0], "7");
  EXPECT_EQ(row[1], "2020-01-05");
  EXPECT_EQ(row[2], "-12.50");
  EXPECT_EQ(row[3], "");  // no deposit
  EXPECT_EQ(row[4], "12.50");
  EXPECT_EQ(row[5], "ACME");
  EXPECT_EQ(row[6], "Coffee");
  EXPECT_EQ(row[9], "1001");
  EXPECT_EQ(row[11], "1.000000");  // rate
  EXPECT_EQ(row[12], "REF9");
  EXPECT_EQ(row[13], "1234.50");  // no thousands separators in output
  EXPECT_EQ(row[26], "Everyday Checking");
  EXPECT_EQ(row[31], "2020-01-05");  // initiated follows the posting date
  EXPECT_EQ(row[32], "");  // no settle or trade date: empty, not the zero date
  EXPECT_EQ(row[33], "");
  // Split columns come in amount and category pairs from 34 to 49; with no parts, every amount is
  // "0.00" and every category is empty.
  for (int n = 34; n < 50; n += 2) {
    EXPECT_EQ(row[n], "0.00") << n;
    EXPECT_EQ(row[n + 1], "") << n + 1;
  }
}

TEST_F(ViewTest, SplitColumnsFollowTheParts) {
  TParsedTransaction* parent = Make(-60);
  const struct {
    double amount;
    const char* category;
  } parts[] = {{-10, "Food"}, {-20, "Fuel"}, {-30, "Rent"}};
  for (const auto& p : parts) {
    TParsedTransaction* part = Make(0);
    part->SetSplitAmount(p.amount);
    part->SetRawCategory(p.category);
    parent->AddSplitTransaction(part);
  }
  const QStringList row = View::Row(*parent, true);
  // The three parts fill the first three pairs in the order they were added, and the remaining
  // pairs keep their defaults.
  EXPECT_EQ(row.mid(34, 6), QStringList({"-10.00", "Food", "-20.00", "Fuel", "-30.00", "Rent"}));
  EXPECT_EQ(row.mid(40, 4), QStringList({"0.00", "", "0.00", ""}));
  EXPECT_EQ(row[49], "");
}

TEST_F(ViewTest, ViewFormatsUseTheRegionalSeparators) {
  locale.decimalSeparator = u',';
  locale.thousandSeparator = u'.';
  locale.dateSeparator = u'.';
  TParsedTransaction* t = Make(1234.5);
  // false selects the view formats: the month-first date keeps its quoted "/" despite the locale's
  // "." separator, and amounts get the locale's thousands and decimal separators.
  const QStringList row = View::Row(*t, false);
  EXPECT_EQ(row[1], "01/05/2020");  // the "/" of the pattern is literal
  EXPECT_EQ(row[2], "1.234,50");
  EXPECT_EQ(row[3], "1.234,50");
  EXPECT_EQ(row[11], "1,000000");
  EXPECT_EQ(View::CurrentAmountFormat(), ",0.00;-,0.00");
  // The output form drops thousands separators but still takes the locale's decimal comma.
  EXPECT_EQ(View::Row(*t, true)[2], "1234,50");
  EXPECT_EQ(View::CurrentDateFormat(), kIsoDate);
}

TEST_F(ViewTest, RowRefillsAnExistingListAndColumnValueChecksTheIndex) {
  TParsedTransaction* t = Make(5);
  QStringList row = {"stale"};
  // The existing list is refilled to exactly 50 entries, so the stale entry is gone.
  View::Row(*t, true, row);
  ASSERT_EQ(row.size(), 50);
  EXPECT_EQ(row[2], "5.00");
  EXPECT_EQ(View::ColumnValue(*t, 2), "5.00");
  EXPECT_EQ(View::ColumnValue(*t, -1), "");
  EXPECT_EQ(View::ColumnValue(*t, 50), "");
}

TEST_F(ViewTest, QuickBooksOnlineHasAFixedMonthFirstDate) {
  locale.dateSeparator = u'.';
  // Neither this output format nor the "." date separator reaches QBRow, which still writes
  // 01/05/2020.
  View::SetOutputDateFormat(R"(DD"."MM"."YYYY)");
  TParsedTransaction* t = Make(-42.1, "  Groceries");
  t->SetReference2("R1 ");
  EXPECT_EQ(View::QBHeader(), QStringList({"Date", "Description", "Amount"}));
  // The description joins memo and reference without their outer spaces: "  Groceries" and "R1 "
  // give "Groceries R1".
  EXPECT_EQ(View::QBRow(*t), QStringList({"01/05/2020", "Groceries R1", "-42.10"}));
  // The description is the mapped payee where there is one, as in the other layouts.
  t->SetPayee("FRESHMART 0042");
  t->SetMappedPayee("FreshMart");
  EXPECT_EQ(View::QBRow(*t)[1], "FreshMart");

  // A split part writes its own amount.
  TParsedTransaction* part = Make(0);
  part->SetSplitPart(true);
  part->SetSplitAmount(-2.5);
  EXPECT_EQ(View::QBRow(*part)[2], "-2.50");
}

TEST_F(ViewTest, XeroFollowsTheOutputDateFormat) {
  // XeroRow, unlike QBRow, follows the output date format, giving 05/01/2020 for 5 January.
  View::SetOutputDateFormat(R"(DD"/"MM"/"YYYY)");
  TParsedTransaction* t = Make(99, "Memo text");
  t->SetMappedPayee("Payee");
  t->SetReference2("Ref");
  t->SetCheckNum("123");
  EXPECT_EQ(View::XeroHeader(),
            QStringList({"Date", "Amount", "Payee", "Description", "Reference", "Check Number"}));
  EXPECT_EQ(View::XeroRow(*t),
            QStringList({"05/01/2020", "99.00", "Payee", "Memo text", "Ref", "123"}));
}

TEST_F(ViewTest, MintSignsDateAndCleanUp) {
  TParsedTransaction* t = Make(-5, " Café Señor ");
  t->SetMappedCategory(" Dining ");
  t->SetRawClass("Ñandú");
  t->SetReference2("€12");
  EXPECT_EQ(View::MintHeader().size(), 9);
  // The amount loses its sign, which moves to the type column, and the month has no leading zero;
  // memo, category and class lose their outer spaces and the listed accents, and "€" becomes "E".
  EXPECT_EQ(View::MintRow(*t),
            QStringList({"1/05/2020", "Cafe Senor", "Cafe Senor", "5.00", "debit", "Dining",
                         "Everyday Checking", "Nandu", "Cafe Senor  E12"}));
  EXPECT_EQ(View::MintRow(*Make(0, "Zero"))[3], "0.00");
  EXPECT_EQ(View::MintRow(*Make(0, "Zero"))[4], "debit");
  EXPECT_EQ(View::MintRow(*Make(7.25, "In"))[4], "credit");
}

TEST_F(ViewTest, MintDescriptionFallsBackToMemoThenCategory) {
  // With no payee, the description comes from the memo, then from the category, and is empty when
  // neither is set.
  TParsedTransaction* memoOnly = Make(1, "From memo");
  EXPECT_EQ(View::MintRow(*memoOnly)[1], "From memo");
  TParsedTransaction* categoryOnly = Make(1);
  categoryOnly->SetMappedCategory("Transfers");
  const QStringList row = View::MintRow(*categoryOnly);
  EXPECT_EQ(row[1], "Transfers");
  EXPECT_EQ(row[2], "Transfers");
  EXPECT_EQ(row[5], "Transfers");
  EXPECT_EQ(View::MintRow(*Make(1))[1], "");
}

TEST(MintCleanupTest, ReplacesOnlyTheListedCharacters) {
  EXPECT_EQ(View::MintCleanup("Café Señor"), "Cafe Senor");
  EXPECT_EQ(View::MintCleanup("áâéíóúüñ ÁÂÉÍÓÚÝÑ €"), "aaeiouun AAEIOUYN E");
  // Characters outside the replacement list, such as ç, à and ö, pass through unchanged.
  EXPECT_EQ(View::MintCleanup("çÇàÜö"), "çÇàÜö");
}

TEST_F(ViewTest, POSHHasFixedDayFirstDateAndAmountPattern) {
  View::SetOutputAmountFormat(",0.0;-,0.0");
  TParsedTransaction* t = Make(-1234.5, "Rent");
  t->SetReference2("May");
  const QStringList row = View::POSHRow(*t);
  // The format is put back before any check can fail, so it cannot leak into later tests; the row
  // was taken under ",0.0", yet shows two decimals and no separator.
  View::SetOutputAmountFormat("0.00;-0.00");
  EXPECT_EQ(View::POSHHeader(), QStringList({"tran_date", "tran_amount", "description"}));
  EXPECT_EQ(row, QStringList({"05/01/2020", "-1234.50", "Rent May"}));
  t->SetPayee("MAPLE ST RENTALS");
  t->SetMappedPayee("Maple Street Rentals");
  // A mapped payee replaces the memo and reference in the description.
  EXPECT_EQ(View::POSHRow(*t)[2], "Maple Street Rentals");
}

}  // namespace
