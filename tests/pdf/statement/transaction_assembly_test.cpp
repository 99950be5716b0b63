/*
 * Tests TTransactionAssembly, which turns the rows of TCompleteTable objects into
 * TParsedTransaction objects, together with the helpers it uses. TColumnRoles maps header titles
 * to column indexes, SignedAmount sets an amount's sign from the table's flags and the statement
 * type, SplitCheckValue and MoveToYear work on single values, and TotalKindOf classifies a
 * description. Each test builds tables in code, calls Run over all of them in order, then reads
 * the transactions and the left-out rows, each with one TSkipReason. Because Run sees earlier
 * tables, repeats, carried dates and section totals depend on the tables that come before. The
 * fixture owns the transactions it receives and deletes them in TearDown, then empties the account
 * registry.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QList>
#include <QString>

#include <cmath>
#include <initializer_list>

#include "model/date_helper.h"
#include "model/locale_info.h"
#include "model/parsed_account.h"
#include "pdf/page/complete_table.h"
#include "pdf/page/object_list.h"
#include "pdf/statement/bank_recognition.h"
#include "pdf/statement/column_roles.h"
#include "pdf/statement/run_state.h"
#include "pdf/statement/transaction_assembly.h"
#include "support/test_context.h"
#include "test_pages.h"

namespace {

// Serial days since 30 December 1899 plus 13 hours, the time of day that recognised dates carry,
// which the period-year test checks with EXPECT_DOUBLE_EQ.
TDateTime Date(int y, int m, int d) {
  return QDate(1899, 12, 30).daysTo(QDate(y, m, d)) + 13.0 / 24;
}

// Flooring and then adding days gives the calendar day of a serial without its time; floor rather
// than a cast keeps days before the epoch correct.
QDate Day(TDateTime t) {
  return QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(t)));
}

// Tables built in code as row assembly leaves them: one element per header title in every row
// (an empty text where the row has nothing), dates read month first, year 2024.
class TransactionAssemblyTest : public testing::Test {
 protected:
  // The context is rebuilt first so no setting from another test leaks in; with CurrentYear 2025
  // and DefaultYear 2024, dates printed without a year land in 2024.
  void SetUp() override {
    TestContext() = TReadContext::FromLocale();
    TestContext().SetPreferredDateFormat(QStringLiteral("m/d/y"));
    TestContext().CurrentYear = 2025;
    TestContext().DefaultYear = 2024;
  }
  // Transactions are deleted before DestroyAll empties the registry of the accounts they point to,
  // such as "Default".
  void TearDown() override {
    skipped.clear();
    qDeleteAll(transactions);
    transactions.clear();
    TAccountRegistry::DestroyAll();
    TestContext() = TReadContext::FromLocale();
  }

  // Titles sit at top 80, 80 wide and 10 high, at lefts 100, 200, 300 and so on, so the column
  // with index n starts at left 100 + 100n; this is the value the log test expects before each
  // title.
  TCompleteTable& AddTable(std::initializer_list<const char*> titles,
                           const char* headerText = "ACCOUNT ACTIVITY") {
    TCompleteTable* table = tables.Add(new TCompleteTable(TestContext()));
    table->HeaderText = QString::fromUtf8(headerText);
    int left = 100;
    for (const char* title : titles) {
      table->Header.AddText(table->NewElement(QString::fromUtf8(title), 80, left, 10, 80));
      left += 100;
    }
    return *table;
  }

  // lower moves the row further down than the next line of the table.
  TTableRow& AddRow(TCompleteTable& table, std::initializer_list<const char*> cells,
                    int lower = 0) {
    auto* line = table.Lines.Add(new TTableRow);
    // Lines.Count() already includes this row, so the first row sits at top 112 and the next at
    // 124; lower moves only this row.
    const int top = 100 + 12 * table.Lines.Count() + lower;
    int left = 100;
    for (const char* cell : cells) {
      // Cells take the same lefts as the titles, so each falls under its column; an empty string
      // still makes an element, as row assembly leaves it.
      line->AddText(table.NewElement(QString::fromUtf8(cell), top, left, 10, 80));
      left += 100;
    }
    // Records page 1 as the row's origin, which Origin().Page reports.
    line->Origin = line->OriginOn(1);  // as row assembly records it
    return *line;
  }

  // Runs over every table in the order added, with the layout of bankOption (0 by default), and
  // collects left-out rows in skipped; transactions and skipped accumulate across calls.
  void Assemble(int statementType = TReadContext::kBankStatement, int bankOption = 0) {
    TTransactionAssembly(TBankRecognition::LayoutOf(bankOption), statementType, TestContext())
        .Run(tables.Items(), transactions, &skipped);
  }

  // Reasons come in the order rows were left out, so tests can compare whole sequences.
  QList<TSkipReason> Reasons() const {
    QList<TSkipReason> reasons;
    for (const TSkippedRow& row : skipped) reasons.append(row.Reason);
    return reasons;
  }

  QStringList Memos() const {
    QStringList memos;
    for (const TParsedTransaction* t : transactions) memos.append(t->RawMemo());
    return memos;
  }
  QList<double> Amounts() const {
    QList<double> amounts;
    for (const TParsedTransaction* t : transactions) amounts.append(t->Amount());
    return amounts;
  }

  // Tables are kept in the order added, which is the order Run reads them.
  TObjectList<TCompleteTable> tables;
  QList<TParsedTransaction*> transactions;
  QList<TSkippedRow> skipped;
  // locale is declared before scoped, so the fixed locale exists when scoped installs it and is
  // destroyed only after scoped.
  TFixedLocaleInfo locale;
  TScopedLocaleInfo scoped{&locale};
};

// Roles are column indexes, with -1 where no column has the role.
TEST_F(TransactionAssemblyTest, ColumnRolesOfACommonHeader) {
  const TColumnRoles r = TColumnRoles::Match(
      {"Date", "Description", "Withdrawals", "Deposits", "Balance", "Check No", "Reference"},
      false);
  EXPECT_EQ(r.Date, 0);
  EXPECT_EQ(r.Description, 1);
  EXPECT_EQ(r.Debit, 2);
  EXPECT_EQ(r.Credit, 3);
  EXPECT_EQ(r.Balance, 4);
  EXPECT_EQ(r.Check, 5);
  EXPECT_EQ(r.Reference, 6);
  EXPECT_EQ(r.Amount, -1);  // money columns of their own leave no single amount column
}

TEST_F(TransactionAssemblyTest, ColumnRolesPostingDateAndLaterPasses) {
  // "Posting Date" is taken as the date only when no transaction date stands beside it.
  TColumnRoles r = TColumnRoles::Match({"Posting Date", "Transaction Date", "Amount"}, false);
  // Beside a transaction date, "Posting Date" takes the PostDate role.
  EXPECT_EQ(r.Date, 1);
  EXPECT_EQ(r.PostDate, 0);
  r = TColumnRoles::Match({"Posting Date", "Details", "Amount"}, false);
  EXPECT_EQ(r.Date, 0);
  EXPECT_EQ(r.PostDate, -1);
  EXPECT_EQ(r.Description, 1);
  // Begins-with and contains passes find titles the whole-title pass misses; a label that only
  // looks like a title is claimed by no role.
  r = TColumnRoles::Match({"Payment Due Date", "Trans Date", "Description of item", "Amount ($)"},
                          false);
  EXPECT_EQ(r.Date, 1);
  EXPECT_EQ(r.Description, 2);
  EXPECT_EQ(r.Amount, 3);
  EXPECT_EQ(r.Credit, -1);
  // A checks table may title its check column "Row".
  EXPECT_EQ(TColumnRoles::Match({"Row", "Date", "Amount"}, true).Check, 0);
  EXPECT_EQ(TColumnRoles::Match({"Row", "Date", "Amount"}, false).Check, -1);
}

// A header that repeats its Date, Check and Amount titles fills Second and Third with the indexes
// of each repeat, and the group flags report those groups active; a plain header has no second
// group.
TEST_F(TransactionAssemblyTest, ColumnRolesOfRepeatedColumnGroups) {
  const TColumnRoles r = TColumnRoles::Match(
      {"Date", "Check", "Amount", "Date", "Check", "Amount", "Date", "Check", "Amount"}, false);
  EXPECT_EQ(r.Date, 0);
  EXPECT_EQ(r.Check, 1);
  EXPECT_EQ(r.Amount, 2);
  EXPECT_EQ(r.Second.Date, 3);
  EXPECT_EQ(r.Second.Check, 4);
  EXPECT_EQ(r.Second.Amount, 5);
  EXPECT_EQ(r.Third.Date, 6);
  EXPECT_EQ(r.Third.Check, 7);
  EXPECT_EQ(r.Third.Amount, 8);
  EXPECT_TRUE(r.SecondGroupActive());
  EXPECT_TRUE(r.ThirdGroupActive());
  EXPECT_FALSE(
      TColumnRoles::Match({"Date", "Description", "Amount", "Balance"}, false).SecondGroupActive());
}

// Money columns give absolute amounts: "-4.50" under Withdrawals is AmountOut 4.5, and "-20.00"
// under Deposits is AmountIn 20. Rows without a year take 2024, and every transaction is booked to
// the one "Default" account.
TEST_F(TransactionAssemblyTest, DebitAndCreditColumnsGiveAbsoluteAmounts) {
  TCompleteTable& table = AddTable({"Date", "Description", "Withdrawals", "Deposits", "Balance"});
  AddRow(table, {"01/05", "Coffee shop", "-4.50", "", "995.50"});
  AddRow(table, {"01/06", "Payroll", "", "1,000.00", "1,995.50"});
  AddRow(table, {"01/07", "Refund", "", "-20.00", "2,015.50"});
  Assemble();

  ASSERT_EQ(transactions.size(), 3);
  EXPECT_EQ(Memos(), QStringList({"Coffee shop", "Payroll", "Refund"}));
  EXPECT_EQ(transactions[0]->AmountOut(), 4.5);
  EXPECT_EQ(transactions[0]->AmountIn(), 0);
  EXPECT_EQ(transactions[0]->Balance(), 995.5);
  EXPECT_EQ(transactions[1]->AmountIn(), 1000);
  EXPECT_EQ(transactions[2]->AmountIn(), 20);
  EXPECT_EQ(Day(transactions[0]->Date()), QDate(2024, 1, 5));
  EXPECT_EQ(Day(transactions[2]->Date()), QDate(2024, 1, 7));
  for (const TParsedTransaction* t : transactions) {
    EXPECT_EQ(t->Account()->AccountLabel(), "Default");
    EXPECT_TRUE(t->CheckNum().isEmpty());
  }
  EXPECT_EQ(transactions[0]->Account(), transactions[2]->Account());
}

// A debits table whose amount column shows both signs keeps the printed signs and loses its debits
// flag, with HasNegatives and HasPositives both set.
TEST_F(TransactionAssemblyTest, SingleAmountColumnWithBothSignsKeepsThem) {
  // Under a withdrawals title, but the column prints both signs.
  TCompleteTable& table = AddTable({"Date", "Description", "Amount"}, "WITHDRAWALS");
  table.debits = true;
  AddRow(table, {"02/01", "Interest", "12.00"});
  AddRow(table, {"02/02", "Fee", "-3.00"});
  Assemble();

  EXPECT_EQ(Amounts(), QList<double>({12, -3}));
  EXPECT_TRUE(table.HasNegatives);
  EXPECT_TRUE(table.HasPositives);
  EXPECT_FALSE(table.debits);
}

// Traced results: withdrawals turns 900.00 into -900; deposits turns -2,500.00 into 2500; "both"
// gives 15 for the CR amount and keeps -5; the untitled table keeps 40. Withdrawals printed only
// positive amounts, so it keeps debits.
TEST_F(TransactionAssemblyTest, SingleAmountColumnTakesItsSignFromTheTable) {
  TCompleteTable& withdrawals = AddTable({"Date", "Description", "Amount"}, "WITHDRAWALS");
  withdrawals.debits = true;
  AddRow(withdrawals, {"02/01", "Rent", "900.00"});
  AddRow(withdrawals, {"02/02", "Card", "20.00"});
  TCompleteTable& deposits = AddTable({"Date", "Description", "Amount"}, "DEPOSITS");
  deposits.credits = true;
  AddRow(deposits, {"02/03", "Salary", "-2,500.00"});  // printed as money in from the bank's view
  AddRow(deposits, {"02/03", "Bonus", "-100.00"});
  // Titled as both: a "CR" mark (read as a minus) makes the amount money in.
  TCompleteTable& both = AddTable({"Date", "Description", "Amount"}, "TRANSACTIONS");
  both.debits = true;
  both.credits = true;
  AddRow(both, {"02/04", "Returned item", "15.00 CR"});
  AddRow(both, {"02/04", "Returned fee", "-5.00"});
  TCompleteTable& plain = AddTable({"Date", "Description", "Amount"});
  AddRow(plain, {"02/05", "Transfer", "40.00"});
  Assemble();

  EXPECT_EQ(Amounts(), QList<double>({-900, -20, 2500, 100, 15, -5, 40}));
  EXPECT_TRUE(withdrawals.HasPositives);
  EXPECT_FALSE(withdrawals.HasNegatives);
  EXPECT_TRUE(withdrawals.debits);
}

// On a card statement, the untitled table's 25.00 becomes -25 and its -100.00 becomes 100, and the
// table is marked reversed; the purchases table negates 30.00, a cr mark keeps 12.00 positive, and
// payments stay positive.
TEST_F(TransactionAssemblyTest, CreditCardStatementSigns) {
  TCompleteTable& activity = AddTable({"Date", "Description", "Amount"});
  AddRow(activity, {"03/01", "Bookshop", "25.00"});
  AddRow(activity, {"03/02", "Payment thank you", "-100.00"});
  TCompleteTable& charges = AddTable({"Date", "Description", "Amount"}, "PURCHASES");
  charges.debits = true;
  AddRow(charges, {"03/03", "Hardware store", "30.00"});
  AddRow(charges, {"03/04", "Hardware store return", "12.00 cr"});
  TCompleteTable& credits = AddTable({"Date", "Description", "Amount"}, "PAYMENTS");
  credits.credits = true;
  AddRow(credits, {"03/05", "Payment", "50.00"});
  Assemble(TReadContext::kCreditCardStatement);

  EXPECT_EQ(Amounts(), QList<double>({-25, 100, -30, 12, 50}));
  EXPECT_TRUE(activity.reversed);
}

TEST_F(TransactionAssemblyTest, SignRules) {
  struct TCase {
    int statementType;
    bool debits, credits, reversed;
    double x;
    const char* value;
    double expected;
  };
  const TCase cases[] = {
      {TReadContext::kCreditCardStatement, true, false, true, 10, "10.00", -10},
      {TReadContext::kCreditCardStatement, true, false, true, 10, "10.00 Cr", 10},
      {TReadContext::kCreditCardStatement, true, true, true, -10, "-10.00", -10},
      {TReadContext::kCreditCardStatement, false, true, true, -10, "-10.00", 10},
      {TReadContext::kCreditCardStatement, false, false, true, -10, "-10.00", 10},
      {TReadContext::kBankStatement, true, false, true, 10, "10.00", -10},  // reversed comes first
      {TReadContext::kBankStatement, false, false, true, -10, "-10.00", 10},
      {TReadContext::kBankStatement, true, false, false, -10, "-10.00", -10},
      {TReadContext::kBankStatement, true, false, false, 10, "10.00", -10},
      {TReadContext::kBankStatement, true, false, false, 10, "10.00 CR", 10},
      {TReadContext::kBankStatement, true, false, false, -10, "-10.00 CR", -10},
      {TReadContext::kBankStatement, true, true, false, -10, "-10.00 CR", 10},
      {TReadContext::kBankStatement, false, true, false, -10, "-10.00", 10},
      {TReadContext::kBankStatement, false, true, false, 10, "10.00", 10},
      {TReadContext::kBankStatement, false, false, false, -10, "-10.00", -10},
  };
  for (const TCase& c : cases) {
    TCompleteTable table{TestContext()};
    table.debits = c.debits;
    table.credits = c.credits;
    table.reversed = c.reversed;
    EXPECT_EQ(TTransactionAssembly::SignedAmount(c.x, c.value, table, c.statementType), c.expected)
        << "type " << c.statementType << " debits " << c.debits << " credits " << c.credits
        << " reversed " << c.reversed << " value " << c.value;
  }
}

// The second Run gets only the credits table and appends to transactions, so its result sits at
// index 1 after the first run's -45.1.
TEST_F(TransactionAssemblyTest, BankOptionsAdjustTheTables) {
  // Layout 20 prints a bank account's money out as positive numbers.
  TCompleteTable& table = AddTable({"Date", "Description", "Amount"});
  AddRow(table, {"04/01", "Groceries", "45.10"});
  Assemble(TReadContext::kBankStatement, 20);
  EXPECT_EQ(Amounts(), QList<double>({-45.1}));

  // Layout 26 lists charges under a credits title on card statements.
  TCompleteTable& credits = AddTable({"Date", "Description", "Amount"}, "CREDITS");
  credits.credits = true;
  AddRow(credits, {"04/02", "Airline", "300.00"});
  QList<TCompleteTable*> only{&credits};
  TTransactionAssembly(TBankRecognition::LayoutOf(26), TReadContext::kCreditCardStatement,
                       TestContext())
      .Run(only, transactions);
  ASSERT_EQ(transactions.size(), 2);
  EXPECT_EQ(transactions[1]->Amount(), -300);
}

// Layout 20's bare positive money out gives way where a table shows the common layout: amounts
// printed with a minus of their own, or money out and money in in columns of their own (whose
// balances then read as printed too). The assembly says which trait gave way and why.
TEST_F(TransactionAssemblyTest, ReversedSignsGiveWayToWhatTheTableShows) {
  // One table prints its own minus and the other has separate money columns, so under layout 20
  // the printed signs stay (-45.1, 900, -30) and the balance 470 is read as printed.
  TCompleteTable& minus = AddTable({"Date", "Description", "Amount"});
  AddRow(minus, {"04/01", "Groceries", "-45.10"});
  AddRow(minus, {"04/02", "Salary", "900.00"});
  TCompleteTable& columns =
      AddTable({"Date", "Description", "Withdrawals", "Deposits", "Balance"}, "SAVINGS");
  AddRow(columns, {"04/03", "Fuel", "30.00", "", "470.00"});
  TTransactionAssembly assembly(TBankRecognition::LayoutOf(20), TReadContext::kBankStatement,
                                TestContext());
  assembly.Run(tables.Items(), transactions, &skipped);
  EXPECT_EQ(Amounts(), QList<double>({-45.1, 900, -30}));
  ASSERT_EQ(transactions.size(), 3);
  EXPECT_EQ(transactions[2]->Balance(), 470);
  // OverruledTraits lists each trait that gave way, two here.
  EXPECT_EQ(assembly.OverruledTraits().size(), 2);
}

// Rows with no date and no amount add their text to the memo after a space; the origin text keeps
// each printed line on a line of its own.
TEST_F(TransactionAssemblyTest, ContinuationLinesJoinThePreviousMemo) {
  TCompleteTable& table = AddTable({"Date", "Description", "Amount"});
  AddRow(table, {"01/05", "Card purchase", "-10.00"});
  AddRow(table, {"", "at grocery store", ""});
  AddRow(table, {"", "second continuation", ""});
  AddRow(table, {"01/06", "ATM", "-20.00"});
  AddRow(table, {"", "Main street", ""});
  // A row dropped for its own sake ends the memo: the line after it continues nothing.
  AddRow(table, {"01/07", "Opening balance", ""});
  AddRow(table, {"", "Branch notice", ""});
  Assemble();

  EXPECT_EQ(Memos(),
            QStringList({"Card purchase at grocery store second continuation", "ATM Main street"}));
  EXPECT_EQ(Amounts(), QList<double>({-10, -20}));
  // The origin holds the printed lines the transaction was built from; a continuation taken is
  // no row left out.
  const TRowOrigin& o = transactions[0]->Origin();
  EXPECT_EQ(o.Text, "01/05 Card purchase -10.00\nat grocery store\nsecond continuation");
  EXPECT_EQ(o.Page, 1);
  // Row tops 112, 124 and 136 with height 10 give Bottom 145, and the amount cell at left 300 with
  // width 80 gives Right 379, so box edges are inclusive.
  EXPECT_EQ(QList<int>({o.Left, o.Top, o.Right, o.Bottom}), QList<int>({100, 112, 379, 145}));
  EXPECT_EQ(transactions[1]->Origin().Text, "01/06 ATM -20.00\nMain street");
  // "Opening balance" is left out as a balance line, and "Branch notice" after it is reported as a
  // row without an amount instead of being joined.
  ASSERT_EQ(skipped.size(), 2);
  EXPECT_EQ(skipped[0].Reason, TSkipReason::BalanceLine);
  EXPECT_EQ(skipped[1].Reason, TSkipReason::NoAmount);
  EXPECT_EQ(skipped[1].Origin.Text, "Branch notice");
}

// Traced results: detail repeats two activity rows, so both are RepeatedSummary; mixed has
// Pharmacy, which no earlier row matches, so its Grocer row stays too; single's one repeat is
// kept.
TEST_F(TransactionAssemblyTest, ATableRepeatingRowsReadBeforeGivesNoTransactions) {
  TCompleteTable& activity = AddTable({"Date", "Description", "Amount"});
  AddRow(activity, {"06/01", "Payroll", "1,000.00"});
  AddRow(activity, {"06/02", "Rent", "-700.00"});
  AddRow(activity, {"06/03", "Grocer", "-20.00"});
  // Every row repeats one above: a detail section.
  TCompleteTable& detail = AddTable({"Date", "Description", "Amount"}, "FOR YOUR RECORDS");
  AddRow(detail, {"06/01", "Payroll", "1,000.00"});
  AddRow(detail, {"06/02", "Rent", "-700.00"});
  // One new row among repeats: the table lists rows of its own, all kept.
  TCompleteTable& mixed = AddTable({"Date", "Description", "Amount"}, "MORE ACTIVITY");
  AddRow(mixed, {"06/03", "Grocer", "-20.00"});
  AddRow(mixed, {"06/04", "Pharmacy", "-8.00"});
  // A single repeated row may be a second, equal payment.
  TCompleteTable& single = AddTable({"Date", "Description", "Amount"}, "CARD 2");
  AddRow(single, {"06/02", "Rent", "-700.00"});
  Assemble();

  EXPECT_EQ(Memos(), QStringList({"Payroll", "Rent", "Grocer", "Grocer", "Pharmacy", "Rent"}));
  EXPECT_EQ(Reasons(),
            QList<TSkipReason>({TSkipReason::RepeatedSummary, TSkipReason::RepeatedSummary}));
  EXPECT_EQ(skipped[0].Origin.Text, "06/01 Payroll 1,000.00");
  EXPECT_EQ(skipped[1].Origin.Text, "06/02 Rent -700.00");
}

// From the reference cell, "74678448287000001407916" and "Hyp000000873869" stay as Reference2,
// while "REVV", "Autodebit" and "IGST-CI@18%" move to the front of the memo.
TEST_F(TransactionAssemblyTest, WordsReadIntoAReferenceColumnBeginTheDescription) {
  TCompleteTable& table = AddTable({"Date", "Ref. Number", "Transaction Details", "Amount"});
  AddRow(table, {"01/05", "74678448287000001407916 REVV", "PAYTM MUMBAI", "-10.00"});
  AddRow(table, {"01/06", "Autodebit", "Payment Recd.", "5.00"});
  AddRow(table, {"01/07", "IGST-CI@18%", "", "-1.00"});
  AddRow(table, {"01/08", "Hyp000000873869", "Broadband", "-25.00"});
  // Dates and sums without a word: the figures of a box, no transaction.
  AddRow(table, {"01/09", "", "", "-1,890.00"});
  // A reference right of the description stays whole.
  TCompleteTable& after = AddTable({"Date", "Description", "Reference", "Amount"});
  AddRow(after, {"01/10", "Shop", "AB 1234", "-2.00"});
  Assemble();

  EXPECT_EQ(Memos(), QStringList({"REVV PAYTM MUMBAI", "Autodebit Payment Recd.", "IGST-CI@18%",
                                  "Broadband", "Shop"}));
  QStringList references;
  for (const TParsedTransaction* t : transactions) references.append(t->Reference2());
  EXPECT_EQ(references,
            QStringList({"74678448287000001407916", "", "", "Hyp000000873869", "AB 1234"}));
  EXPECT_EQ(Reasons(), QList<TSkipReason>({TSkipReason::NoDescription}));
}

TEST_F(TransactionAssemblyTest, OnlyALineCloseBelowContinuesTheMemo) {
  // Rows are 10 high and 12 apart (a gap of 3): 17 lower leaves a gap of twice the text height,
  // still a wrapped line; 18 lower is beyond it, like a page footer under the table.
  TCompleteTable& near = AddTable({"Date", "Description", "Amount"});
  AddRow(near, {"01/05", "Card purchase", "-10.00"});
  // Each table counts its own rows, so both first rows sit at 112 and the wrapped lines at 141 and
  // 142; only 141 is joined.
  AddRow(near, {"", "at grocery store", ""}, 17);
  TCompleteTable& far = AddTable({"Date", "Description", "Amount"});
  AddRow(far, {"01/06", "ATM", "-20.00"});
  AddRow(far, {"", "Page 1 of 1", ""}, 18);
  Assemble();

  EXPECT_EQ(Memos(), QStringList({"Card purchase at grocery store", "ATM"}));
}

// A row with only a balance, and a "Balance forward" line after a transaction, are not joined to
// the memo before them.
TEST_F(TransactionAssemblyTest, BalanceRowsWithoutAmountDoNotContinueTheMemo) {
  TCompleteTable& table = AddTable({"Date", "Description", "Amount", "Balance"});
  AddRow(table, {"03/28", "Monthly service fee", "-5.00", "2,472.69"});
  AddRow(table, {"03/31", "Ending balance", "", "2,472.69"});
  AddRow(table, {"04/01", "Deposit", "20.00", "2,492.69"});
  AddRow(table, {"", "Balance forward", "", ""});
  Assemble();

  EXPECT_EQ(Memos(), QStringList({"Monthly service fee", "Deposit"}));
}

TEST_F(TransactionAssemblyTest, AcceptanceRulesDropTotalsBalancesAndDatelessRows) {
  TCompleteTable& table = AddTable({"Date", "Description", "Amount"});
  AddRow(table, {"", "No date yet", "5.00"});  // nothing to carry: no date at all
  AddRow(table, {"05/01", "Opening", "100.00"});
  AddRow(table, {"", "Balance forward", "100.00"});     // carried date, a balance line
  AddRow(table, {"05/02", "Balance forward", "7.00"});  // own date: still a balance row
  AddRow(table, {"05/03", "Total", "107.00"});
  // The word "balance" inside "Credit balance refund" does not make it a balance line.
  AddRow(table, {"05/04", "Credit balance refund", "3.00"});
  AddRow(table, {"", "", "9.00"});  // carried date and nothing to say
  TTableRow& artificial = AddRow(table, {"05/04", "Subtotal", "12.00"});
  artificial.Texts[0]->IsArtificial = true;  // a date the table made up counts as carried
  AddRow(table, {"05/05", "Zero", "0.00"});
  AddRow(table, {"05/06", "NIL", "1.00"});
  TCompleteTable& summary = AddTable({"Date", "Description", "Amount"}, "DAILY LEDGER BALANCES");
  AddRow(summary, {"05/01", "Opening", "100.00"});  // repeats the row above
  TCompleteTable& ledger = AddTable({"Date", "Description", "Amount"}, "DAILY BALANCES");
  ledger.skip = true;
  AddRow(ledger, {"05/03", "Ledger", "107.00"});
  Assemble();

  EXPECT_EQ(Memos(), QStringList({"Opening", "Credit balance refund"}));
  // The reasons follow the rows in order: no date at all; the carried and the dated "Balance
  // forward"; "Total"; the bare 9.00; "Subtotal" with its made-up date; 0.00 as no amount; "NIL";
  // the summary repeat of "Opening"; and the skipped ledger's row.
  EXPECT_EQ(
      Reasons(),
      QList<TSkipReason>({TSkipReason::NoDate, TSkipReason::BalanceLine, TSkipReason::BalanceLine,
                          TSkipReason::TotalLine, TSkipReason::NoDescription,
                          TSkipReason::TotalLine, TSkipReason::NoAmount, TSkipReason::NothingBooked,
                          TSkipReason::RepeatedSummary, TSkipReason::SkippedSection}));
  ASSERT_EQ(skipped.size(), 10);
  EXPECT_EQ(skipped[0].Origin.Text, "No date yet 5.00");
  EXPECT_EQ(skipped[2].Origin.Text, "05/02 Balance forward 7.00");
  EXPECT_EQ(skipped[4].Origin.Text, "9.00");
  EXPECT_EQ(skipped[4].Origin.Left, 300);  // the box of what is printed, not of the empty cells
  EXPECT_EQ(skipped[9].Origin.Text, "05/03 Ledger 107.00");
}

// A line starting with "Total" is dropped when its amount matches the net of the rows since the
// last total: 4.50 + 40.25 = 44.75; -30.00 + 0.42 = -29.58; 12.00 for "Total Books"; and -9 - 9 -
// 1 = -19, counted across both tables. The second "Total Wine" also matches the one row before it,
// but it has a date, so it is kept.
TEST_F(TransactionAssemblyTest, ALineBeginningWithTotalThatSumsItsSectionIsATotalLine) {
  TCompleteTable& table = AddTable({"Date", "Description", "Amount"});
  AddRow(table, {"05/01", "Card purchase Corner Coffee", "-4.50"});
  AddRow(table, {"05/02", "Card purchase Fuel", "-40.25"});
  AddRow(table, {"", "Total Eating Out", "44.75"});  // no words of the total vocabulary
  AddRow(table, {"05/03", "TOTAL WINE & MORE", "-30.00"});  // a shop: sums nothing
  AddRow(table, {"05/04", "Interest earned", "0.42"});
  AddRow(table, {"05/04", "Total Other Activity", "29.58"});  // dated, the net of the rows since
  AddRow(table, {"05/05", "Book store", "-12.00"});
  AddRow(table, {"", "Total Books", "12.00"});  // one row, no date of its own
  AddRow(table, {"05/06", "Total Wine", "-9.00"});
  AddRow(table, {"05/06", "Total Wine", "-9.00"});  // one row and a date: may be a purchase
  // A section over a page break: its total sums the rows of both tables.
  TCompleteTable& next = AddTable({"Date", "Description", "Amount"});
  AddRow(next, {"05/07", "Garden centre", "-1.00"});
  AddRow(next, {"", "Total Home and Garden", "19.00"});
  Assemble();

  EXPECT_EQ(Memos(), QStringList({"Card purchase Corner Coffee", "Card purchase Fuel",
                                  "TOTAL WINE & MORE", "Interest earned", "Book store",
                                  "Total Wine", "Total Wine", "Garden centre"}));
  EXPECT_EQ(Reasons(), QList<TSkipReason>({TSkipReason::TotalLine, TSkipReason::TotalLine,
                                           TSkipReason::TotalLine, TSkipReason::TotalLine}));
}

// A row left out has one reason, whichever check leaves it out: what its words say it is comes
// first, then the missing amount, date or description, in that order.
TEST_F(TransactionAssemblyTest, ARowLeftOutHasTheReasonItsWordsGiveFirst) {
  struct TCase {
    std::initializer_list<const char*> cells;
    TSkipReason reason;
  };
  const TCase cases[] = {
      {{"05/02", "Coffee", ""}, TSkipReason::NoAmount},
      {{"", "Coffee", "4.00"}, TSkipReason::NoDate},
      {{"05/02", "Total", ""}, TSkipReason::TotalLine},
      {{"05/02", "Total debits", ""}, TSkipReason::TotalLine},
      {{"", "Total", "4.00"}, TSkipReason::TotalLine},
      {{"05/02", "Closing balance", ""}, TSkipReason::BalanceLine},
      {{"05/02", "Neuer Saldo", ""}, TSkipReason::BalanceLine},
      {{"", "Closing balance", ""}, TSkipReason::BalanceLine},
      {{"", "NIL", ""}, TSkipReason::NothingBooked},
      {{"", "", "4.00"}, TSkipReason::NoDate},
  };
  // Tables and skipped are cleared for each case; transactions is expected to stay empty, so it
  // needs no clearing.
  for (const TCase& c : cases) {
    tables.Clear();
    skipped.clear();
    AddRow(AddTable({"Date", "Description", "Amount"}), c.cells);
    Assemble();
    EXPECT_TRUE(transactions.isEmpty()) << *c.cells.begin() << " " << c.cells.begin()[1];
    EXPECT_EQ(Reasons(), QList<TSkipReason>({c.reason}))
        << *c.cells.begin() << " " << c.cells.begin()[1];
  }
}

// "Total of transactions" is dropped even though it carries both amounts, while "Exchange" with
// the same figures is one transaction holding both AmountOut and AmountIn.
TEST_F(TransactionAssemblyTest, TotalRowWithMoneyInAndOutIsDropped) {
  TCompleteTable& table = AddTable({"Date", "Description", "Debits", "Credits"});
  AddRow(table, {"05/01", "Total of transactions", "50.00", "80.00"});
  AddRow(table, {"05/02", "Exchange", "50.00", "80.00"});
  Assemble();

  ASSERT_EQ(transactions.size(), 1);
  EXPECT_EQ(transactions[0]->RawMemo(), "Exchange");
  EXPECT_EQ(transactions[0]->AmountOut(), 50);
  EXPECT_EQ(transactions[0]->AmountIn(), 80);
}

// A plain test: TotalKindOf takes only the text and needs no tables or context.
TEST(TotalKindTest, TotalsOfOtherLanguagesAreWholeWords) {
  const struct {
    const char* text;
    TTotalKind kind;
  } cases[] = {
      {"Summe Soll/Haben", TTotalKind::Total},
      {"Zwischensumme", TTotalKind::Total},
      {"Totale movimenti", TTotalKind::Total},
      {"Totaal af/bij", TTotalKind::Total},
      {"Total des opérations", TTotalKind::Total},
      {"Total movimientos", TTotalKind::Total},
      {"Suma de cargos", TTotalKind::Total},
      {"Soma dos lançamentos", TTotalKind::Total},
      {"Total débitos", TTotalKind::Total},
      {"Total créditos", TTotalKind::Total},
      {"Total debits", TTotalKind::Total},
      {"Neuer Saldo", TTotalKind::Balance},
      // Words that hold a total word inside them, or a merchant named "Total", stay rows.
      {"Summer Sale Outlet", TTotalKind::None},
      {"TOTALENERGIES STATION 12", TTotalKind::None},
      {"Somatic Clinic", TTotalKind::None},
      {"Total Wine and More", TTotalKind::None},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TotalKindOf(QString::fromUtf8(c.text)), c.kind) << c.text;
}

// Equal rows in the activity table are both kept; in the summary table the Check 101 row repeats
// and is left out while Check 102 is new; the empty-titled table keeps its own Check 102.
TEST_F(TransactionAssemblyTest, RepeatsAreDroppedOnlyFromSummaryTables) {
  TCompleteTable& activity = AddTable({"Date", "Description", "Amount"});
  AddRow(activity, {"06/01", "Check 101", "-75.00"});
  AddRow(activity, {"06/01", "Check 101", "-75.00"});  // a real second payment
  TCompleteTable& summary = AddTable({"Date", "Description", "Amount"}, "DAILY LEDGER BALANCES");
  AddRow(summary, {"06/01", "Check 101", "-75.00"});
  AddRow(summary, {"06/02", "Check 102", "-20.00"});
  // Without a section title: the listing continued (over a page break), a payment of its own.
  TCompleteTable& untitled = AddTable({"Date", "Description", "Amount"}, "");
  AddRow(untitled, {"06/02", "Check 102", "-20.00"});
  Assemble();

  EXPECT_EQ(Memos(), QStringList({"Check 101", "Check 101", "Check 102", "Check 102"}));
}

// Matching is one for one: the two earlier transfers cover two summary rows, so the third stands;
// the 2.03 fare matches an earlier row and the 5.01 fare does not, so three rows are left out.
TEST_F(TransactionAssemblyTest, SummaryRowsRepeatRowsOfEarlierTablesOneForOne) {
  // An untitled table: rows alike in date, amount and text are still so many transactions,
  // with their own running balances or without any.
  TCompleteTable& activity = AddTable({"Date", "Description", "Amount", "Balance"}, "");
  AddRow(activity, {"04/03", "Euston Metro", "-1.49", "3.52"});
  AddRow(activity, {"04/03", "Euston Metro", "-1.49", "2.03"});
  AddRow(activity, {"04/03", "Euston Metro", "-1.49", "0.54"});
  AddRow(activity, {"04/04", "Transfer to savings", "-3,350.00", ""});
  AddRow(activity, {"04/04", "Transfer to savings", "-3,350.00", ""});
  // A summary section: each earlier row stands for one of its rows; a fare whose balance no
  // earlier fare left is a fare of its own.
  TCompleteTable& summary =
      AddTable({"Date", "Description", "Amount", "Balance"}, "DAILY LEDGER BALANCES");
  AddRow(summary, {"04/04", "Transfer to savings", "-3,350.00", ""});
  AddRow(summary, {"04/04", "Transfer to savings", "-3,350.00", ""});
  AddRow(summary, {"04/04", "Transfer to savings", "-3,350.00", ""});
  AddRow(summary, {"04/03", "Euston Metro", "-1.49", "2.03"});
  AddRow(summary, {"04/03", "Euston Metro", "-1.49", "5.01"});
  Assemble();

  EXPECT_EQ(Memos(), QStringList({"Euston Metro", "Euston Metro", "Euston Metro",
                                  "Transfer to savings", "Transfer to savings",
                                  "Transfer to savings", "Euston Metro"}));
  ASSERT_EQ(transactions.size(), 7);
  EXPECT_EQ(transactions[6]->Balance(), 5.01);
  EXPECT_EQ(Reasons(), QList<TSkipReason>(3, TSkipReason::RepeatedSummary));
}

// Earlier rows are used up as they match: next finds only one earlier Fare for its two, so it
// repeats nothing; recap then has three earlier Fares and one Rent, enough to match every one of
// its rows.
TEST_F(TransactionAssemblyTest, AWholeTableRepeatsWhenEachRowHasAnEarlierRowOfItsOwn) {
  TCompleteTable& first = AddTable({"Date", "Description", "Amount"});
  AddRow(first, {"05/01", "Fare", "-2.80"});
  AddRow(first, {"05/02", "Rent", "-900.00"});
  // Two fares alike and one earlier: the table repeats nothing.
  TCompleteTable& next = AddTable({"Date", "Description", "Amount"});
  AddRow(next, {"05/01", "Fare", "-2.80"});
  AddRow(next, {"05/01", "Fare", "-2.80"});
  // Each row has one of its own among the rows before: a repeat left out.
  TCompleteTable& recap = AddTable({"Date", "Description", "Amount"});
  AddRow(recap, {"05/01", "Fare", "-2.80"});
  AddRow(recap, {"05/01", "Fare", "-2.80"});
  AddRow(recap, {"05/02", "Rent", "-900.00"});
  Assemble();

  EXPECT_EQ(Memos(), QStringList({"Fare", "Rent", "Fare", "Fare"}));
  EXPECT_EQ(Reasons(), QList<TSkipReason>(3, TSkipReason::RepeatedSummary));
}

// Detail matches account rows despite full dates, other titles and unsigned amounts, so both of
// its rows go; partly has a new row and stays whole; again has the account's titles and is kept as
// a second purchase.
TEST_F(TransactionAssemblyTest, TablesRepeatingEarlierRowsUnderOtherTitlesAreDropped) {
  TCompleteTable& account = AddTable({"Date", "Description", "Debit", "Credit"});
  AddRow(account, {"02/05", "SEPA transfer Durand", "", "4.87"});
  AddRow(account, {"02/16", "SEPA transfer Leroy", "", "393.48"});
  AddRow(account, {"02/16", "Card Grocery", "12.00", ""});
  // A detail list of the transfers received, with the senders and unsigned amounts.
  TCompleteTable& detail = AddTable({"Date", "Detail", "Amount"});
  AddRow(detail, {"02/16/2024", "LEROY PAUL", "393.48"});
  AddRow(detail, {"02/05/2024", "DURAND JEANNE", "4.87"});
  // Under other titles again, but one row is new: nothing of it is a repeat.
  TCompleteTable& partly = AddTable({"Date", "Details", "Amount"});
  AddRow(partly, {"02/16", "Grocery", "-12.00"});
  AddRow(partly, {"02/20", "Pharmacy", "-50.00"});
  // The titles of an earlier table (a second card's section): a row bought twice.
  TCompleteTable& again = AddTable({"Date", "Description", "Debit", "Credit"});
  AddRow(again, {"02/16", "Card Grocery", "12.00", ""});
  Assemble();

  EXPECT_EQ(Memos(), QStringList({"SEPA transfer Durand", "SEPA transfer Leroy", "Card Grocery",
                                  "Grocery", "Pharmacy", "Card Grocery"}));
  EXPECT_EQ(Reasons(),
            QList<TSkipReason>({TSkipReason::RepeatedSummary, TSkipReason::RepeatedSummary}));
}

// In the check column, text after "^" goes to the memo, a trailing "*" is dropped, and with
// nothing else to say the memo becomes "Check #" plus the number. A number in the description is
// also taken. Run itself sets debits and checks on this table and makes every amount negative.
TEST_F(TransactionAssemblyTest, CheckNumbers) {
  TCompleteTable& checks = AddTable({"Date", "Check No", "Description", "Amount"}, "CHECKS");
  AddRow(checks, {"07/01", "1234^Rent June", "", "900.00"});
  AddRow(checks, {"07/02", "1235*", "", "50.00"});
  AddRow(checks, {"07/03", "", "Check no. 1236", "20.00"});
  AddRow(checks, {"07/04", "1237 ^ *Water", "bill", "30.00"});
  Assemble();

  ASSERT_EQ(transactions.size(), 4);
  EXPECT_TRUE(checks.debits);
  EXPECT_TRUE(checks.checks);
  EXPECT_EQ(Amounts(), QList<double>({-900, -50, -20, -30}));
  EXPECT_EQ(transactions[0]->CheckNum(), "1234");
  EXPECT_EQ(transactions[0]->RawMemo(), "Rent June");
  EXPECT_EQ(transactions[1]->CheckNum(), "1235");
  EXPECT_EQ(transactions[1]->RawMemo(), "Check #1235");
  EXPECT_EQ(transactions[2]->CheckNum(), "1236");
  EXPECT_EQ(transactions[3]->CheckNum(), "1237");
  EXPECT_EQ(transactions[3]->RawMemo(), "Water bill");
}

// In a credits table, the check column's 5555 becomes neither a check number nor part of the memo,
// and debits is not set.
TEST_F(TransactionAssemblyTest, CreditTableIgnoresItsCheckColumn) {
  TCompleteTable& deposits = AddTable({"Date", "Check No", "Description", "Amount"}, "DEPOSITS");
  deposits.credits = true;
  AddRow(deposits, {"07/05", "5555", "Mobile deposit", "200.00"});
  Assemble();

  ASSERT_EQ(transactions.size(), 1);
  EXPECT_TRUE(transactions[0]->CheckNum().isEmpty());
  EXPECT_EQ(transactions[0]->RawMemo(), "Mobile deposit");
  EXPECT_EQ(transactions[0]->Amount(), 200);
  EXPECT_FALSE(deposits.debits);
}

// "^Rent" gives an empty check number when the mark comes first.
TEST_F(TransactionAssemblyTest, SplitCheckValue) {
  struct TCase {
    const char* value;
    const char* checkNum;
    const char* memo;
  };
  const TCase cases[] = {
      {"1234", "1234", ""},
      {"1234^ Rent", "1234", "Rent"},
      {"1234^Rent*Extra", "1234Rent", "Extra"},  // a "*" after the mark splits there
      {"^Rent", "", "Rent"},
  };
  for (const TCase& c : cases) {
    QString checkNum, memo;
    TTransactionAssembly::SplitCheckValue(c.value, checkNum, memo);
    EXPECT_EQ(checkNum, c.checkNum) << c.value;
    EXPECT_EQ(memo, c.memo) << c.value;
  }
}

// The Type cell signs the amount: DR makes 60 negative, Cr makes -70 positive, and POS leaves -5
// as printed. The cell text joins the memo and TransType stays empty.
TEST_F(TransactionAssemblyTest, TypeColumnSignsAndJoinsTheMemo) {
  TCompleteTable& table = AddTable({"Date", "Description", "Type", "Amount"});
  AddRow(table, {"08/01", "Transfer", "DR", "60.00"});
  AddRow(table, {"08/02", "Transfer", "Cr", "-70.00"});
  AddRow(table, {"08/03", "Card", "POS", "-5.00"});
  Assemble();

  EXPECT_EQ(Amounts(), QList<double>({-60, 70, -5}));
  EXPECT_EQ(Memos(), QStringList({"Transfer DR", "Transfer Cr", "Card POS"}));
  for (const TParsedTransaction* t : transactions) EXPECT_TRUE(t->TransType().isEmpty());
}

// With a period from 15 December 2023 to 14 January 2024, 12/20 lands in 2023 and 01/05 in 2024;
// the table without a period uses DefaultYear 2023 for its 01/05.
TEST_F(TransactionAssemblyTest, DatesTakeTheYearOfThePeriodEndTheyBelongTo) {
  TestContext().DefaultYear = 2023;
  TCompleteTable& table = AddTable({"Date", "Description", "Amount"});
  table.fromdate = Date(2023, 12, 15);
  table.todate = Date(2024, 1, 14);
  AddRow(table, {"12/20", "December", "-1.00"});
  AddRow(table, {"01/05", "January", "-2.00"});
  TCompleteTable& sameYear = AddTable({"Date", "Description", "Amount"});
  AddRow(sameYear, {"01/05", "No period", "-3.00"});
  Assemble();

  ASSERT_EQ(transactions.size(), 3);
  EXPECT_EQ(Day(transactions[0]->Date()), QDate(2023, 12, 20));
  EXPECT_EQ(Day(transactions[1]->Date()), QDate(2024, 1, 5));
  EXPECT_EQ(Day(transactions[2]->Date()), QDate(2023, 1, 5));
  // The time of day of recognised dates survives the move.
  EXPECT_DOUBLE_EQ(transactions[1]->Date(), Date(2024, 1, 5));
}

// 02/29 read in 2024 moves to the period's 2025 and becomes 28 February; MoveToYear keeps 29
// February when the target year has one, and a zero date stays zero.
TEST_F(TransactionAssemblyTest, LeapDayMovedIntoAYearWithoutOne) {
  TestContext().DefaultYear = 2024;
  TCompleteTable& table = AddTable({"Date", "Description", "Amount"});
  table.fromdate = Date(2024, 12, 1);
  table.todate = Date(2025, 3, 1);
  AddRow(table, {"02/29", "Leap day", "-1.00"});
  Assemble();

  ASSERT_EQ(transactions.size(), 1);
  EXPECT_EQ(Day(transactions[0]->Date()), QDate(2025, 2, 28));
  EXPECT_EQ(Day(TTransactionAssembly::MoveToYear(Date(2024, 2, 29), 2028)), QDate(2028, 2, 29));
  EXPECT_EQ(TTransactionAssembly::MoveToYear(0, 2025), 0);
}

// Both column groups give 29 February 2024, even though the default year 2023 has no such day.
TEST_F(TransactionAssemblyTest, LeapDayOfThePeriodsLaterYearIsKept) {
  // The period's first year (2023) is the default year and has no 29 February.
  TestContext().DefaultYear = 2023;
  TCompleteTable& table =
      AddTable({"Date", "Description", "Amount", "Date", "Description", "Amount"});
  table.fromdate = Date(2023, 12, 1);
  table.todate = Date(2024, 3, 1);
  AddRow(table, {"02/28", "Day before", "-1.00", "", "", ""});
  AddRow(table, {"02/29", "Leap day", "-2.00", "02/29", "Second group", "-3.00"});
  Assemble();

  ASSERT_EQ(transactions.size(), 3);
  EXPECT_EQ(Day(transactions[1]->Date()), QDate(2024, 2, 29));
  EXPECT_EQ(Day(transactions[2]->Date()), QDate(2024, 2, 29));
  EXPECT_EQ(transactions[2]->RawMemo(), "Second group");
}

// The second table's undated row takes 09/10 from the first table's last dated row.
TEST_F(TransactionAssemblyTest, MissingDatesCarryTheLastDateAcrossTables) {
  TCompleteTable& first = AddTable({"Date", "Description", "Amount"});
  AddRow(first, {"09/10", "First", "-1.00"});
  TCompleteTable& second = AddTable({"Date", "Description", "Amount"});
  AddRow(second, {"", "Undated fee", "-2.00"});
  Assemble();

  ASSERT_EQ(transactions.size(), 2);
  EXPECT_EQ(Day(transactions[1]->Date()), QDate(2024, 9, 10));
}

TEST_F(TransactionAssemblyTest, SkippedTablesGiveNothing) {
  TCompleteTable& table = AddTable({"Date", "Description", "Amount"});
  table.skip = true;
  AddRow(table, {"09/11", "Skipped", "-1.00"});
  Assemble();
  EXPECT_TRUE(transactions.isEmpty());
}

// Each row is read once per column group. The second row's second group has a date and a check but
// no amount, so it gives nothing, and its third group is empty, so four transactions come out.
TEST_F(TransactionAssemblyTest, SecondAndThirdColumnGroups) {
  TCompleteTable& table =
      AddTable({"Date", "Check", "Amount", "Date", "Check", "Amount", "Date", "Check", "Amount"},
               "CHECKS PAID");
  AddRow(table, {"10/01", "101", "10.00", "10/02", "102", "20.00", "10/03", "103", "30.00"});
  AddRow(table, {"10/04", "104", "40.00", "10/05", "105", "", "", "", ""});
  Assemble();

  ASSERT_EQ(transactions.size(), 4);
  EXPECT_EQ(Amounts(), QList<double>({-10, -20, -30, -40}));
  EXPECT_EQ(Memos(), QStringList({"Check #101", "Check #102", "Check #103", "Check #104"}));
  EXPECT_EQ(Day(transactions[1]->Date()), QDate(2024, 10, 2));
  EXPECT_EQ(Day(transactions[2]->Date()), QDate(2024, 10, 3));
  EXPECT_EQ(transactions[2]->CheckNum(), "103");
}

TEST_F(TransactionAssemblyTest, SecondGroupDatesFollowThePeriodToo) {
  TestContext().DefaultYear = 2023;
  TCompleteTable& table =
      AddTable({"Date", "Check", "Amount", "Date", "Check", "Amount"}, "CHECKS PAID");
  table.fromdate = Date(2023, 12, 15);
  table.todate = Date(2024, 1, 14);
  // Each group's date is placed in the period on its own: 12/28 in 2023 and 01/03 in 2024.
  AddRow(table, {"12/28", "101", "10.00", "01/03", "102", "20.00"});
  Assemble();

  ASSERT_EQ(transactions.size(), 2);
  EXPECT_EQ(Day(transactions[0]->Date()), QDate(2023, 12, 28));
  EXPECT_EQ(Day(transactions[1]->Date()), QDate(2024, 1, 3));
}

// The log opens with the table title, then the header titles as left:title between markers. Then
// comes one title:raw::read line per cell, written even for a row later dropped as a total.
TEST_F(TransactionAssemblyTest, LogsTheHeaderAndTheValuesRead) {
  TLogCapture log;
  TCompleteTable& table = AddTable({"Date", "Description", "Amount"});
  AddRow(table, {"01/05", "Total", "1.00"});
  Assemble();

  const QStringList texts = log.Texts();
  EXPECT_EQ(texts.mid(0, 6), QStringList({"ACCOUNT ACTIVITY", "=Header=", "100:Date",
                                          "200:Description", "300:Amount", "=Header End="}));
  EXPECT_TRUE(texts.contains("Date:01/05::2024/Jan/05"));
  EXPECT_TRUE(texts.contains("Amount:1.00::1.00"));
  EXPECT_EQ(Reasons(), QList<TSkipReason>({TSkipReason::TotalLine}));
}

// This constructor takes the layout and statement type from the run state, so on a card statement
// 9.99 is negated.
TEST_F(TransactionAssemblyTest, RunStateEntryPoint) {
  TStatementRunState state{TestContext()};
  state.BankOption = 0;
  state.StatementType = TReadContext::kCreditCardStatement;
  TCompleteTable& table = AddTable({"Date", "Description", "Amount"});
  AddRow(table, {"11/01", "Charge", "9.99"});
  TTransactionAssembly(state).Run(tables.Items(), transactions);
  EXPECT_EQ(Amounts(), QList<double>({-9.99}));
}

}  // namespace
