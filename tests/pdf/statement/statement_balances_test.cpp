/*
 * Writes bank and card statements with and without printed balances as PDF files, parses each with
 * both libraries and compares the parser's balance check with the expected result. The check's
 * text tells whether the rows add up to the printed balances and by how much they differ. For a
 * running balance column, it also tells which row breaks first; the test turns that row number
 * into the memo of the matching transaction. Library index 0 is Poppler and 1 is MuPDF.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "pdf/statement/statement_parser.h"
#include "support/balance_statements.h"

namespace {

struct TBalanceCase {
  const char* name;
  TPdfFixture pdf;
  // The exact text of the balance check, for example "differs by 250.00 (first at row 2)".
  const char* balance;
  QStringList firstRow;  // what the row that first breaks holds: its memo
};

// The parameter is the library index given to the parser.
class StatementBalanceTest : public testing::TestWithParam<quint8> {
 protected:
  // The balance check of the statement, read with the library under test.
  TBalanceCheck Check(const TBalanceCase& c, QList<TParsedTransaction*>& transactions) {
    const QString dir = QStringLiteral(FX_BINARY_DIR "/tests/pdf/statement/balances");
    QDir().mkpath(dir);
    // The library index in the file name keeps the two libraries' runs from overwriting each
    // other's file.
    const QString path = dir + u'/' + QLatin1String(c.name) + QString::number(GetParam()) + ".pdf";
    EXPECT_TRUE(c.pdf.Write(path));
    TReadContext context = TReadContext::FromLocale();
    // The fixtures print month-first dates.
    context.SetPreferredDateFormat(QStringLiteral("M/D/Y"));
    TPDFStatementParser parser(GetParam(), {}, context);
    // The result of Parse is not checked here: only the balance check and the rows it fills
    // matter. The caller owns the rows and deletes them.
    parser.Parse(path, transactions);
    return parser.Balance();
  }
};

TEST_P(StatementBalanceTest, ComparesTheRowsWithThePrintedBalances) {
  const TBalanceCase cases[] = {
      {"summary_box", BalanceBankStatement({.summary = true}), "balanced", {}},
      {"summary_box_row_missing",
       BalanceBankStatement({.summary = true, .dropRow = 1}),
       "differs by 250.00",
       {}},
      {"balance_rows",
       BalanceBankStatement({.balanceRows = true, .balanceColumn = true}),
       "balanced",
       {}},
      {"balance_rows_row_missing",
       BalanceBankStatement({.balanceRows = true, .balanceColumn = true, .dropRow = 0}),
       "differs by -79.50 (first at row 1)",
       {"Payroll Deposit"}},
      {"running_column_only", BalanceBankStatement({.balanceColumn = true}), "balanced", {}},
      {"running_column_row_missing",
       BalanceBankStatement({.balanceColumn = true, .dropRow = 1}),
       "differs by 250.00 (first at row 2)",
       {"Electric Company"}},
      {"no_balances", BalanceBankStatement({}), "no balances printed", {}},
      // "CR" after a bank account's balance says it is in credit, not negative.
      {"balances_marked_in_credit",
       BalanceBankStatement({.summary = true, .balanceColumn = true, .creditMarks = true}),
       "balanced",
       {}},
      {"balances_marked_in_credit_row_missing",
       BalanceBankStatement(
           {.summary = true, .balanceColumn = true, .dropRow = 1, .creditMarks = true}),
       "differs by 250.00 (first at row 2)",
       {"Electric Company"}},
      {"card", BalanceCardStatement(false), "balanced", {}},
      {"card_payment_missing", BalanceCardStatement(true), "differs by 100.00", {}},
  };
  for (const TBalanceCase& c : cases) {
    SCOPED_TRACE(c.name);
    QList<TParsedTransaction*> transactions;
    const TBalanceCheck check = Check(c, transactions);
    EXPECT_EQ(check.Text(), QLatin1String(c.balance));
    QStringList firstRow;
    // FirstRow counts from 1, and 0 means no row breaks first. "first at row 2" maps to
    // transactions[1], whose memo is "Electric Company".
    if (check.FirstRow() > 0) firstRow << transactions.value(check.FirstRow() - 1)->RawMemo();
    EXPECT_EQ(firstRow, c.firstRow);
    qDeleteAll(transactions);
  }
}

INSTANTIATE_TEST_SUITE_P(Libraries, StatementBalanceTest, testing::Values(0, 1),
                         [](const testing::TestParamInfo<quint8>& info) {
                           return std::string(info.param == 1 ? "MuPDF" : "Poppler");
                         });

}  // namespace
