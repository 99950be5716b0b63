/*
 * Checks that the example checking statement converts to the same transactions with each PDF
 * library, both from the stored example file and from a copy written fresh from the layout built
 * here. Convert fixes the read context, parses, writes each transaction as an ISO date, a
 * two-decimal amount and its memo, then restores the context from the locale.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>

#include <initializer_list>

#include "model/date_helper.h"
#include "pdf/statement/statement_parser.h"
#include "support/pdf_fixture.h"
#include "support/test_context.h"

namespace {

// The layout of examples/checking-statement.pdf: a bank account over two pages, a header with
// Date, Description, Withdrawals, Deposits and Balance, a wrapped description and a statement
// period. Writing it again gives the example file.
TPdfFixture ExampleStatement() {
  TPdfFixture pdf;
  // X positions of the five columns; row puts the n-th non-empty text at cols[n] and moves down 14
  // points.
  const double cols[] = {72, 140, 340, 420, 500};
  double y = 0;
  auto row = [&](std::initializer_list<const char*> texts) {
    int c = 0;
    for (const char* t : texts) {
      // An empty string leaves its cell blank, so a row can skip columns.
      if (*t) pdf.Text(t, cols[c], y, 9);
      ++c;
    }
    y += 14;
  };
  pdf.Text("Fennolix Savings Bank", 72, 60, 16);
  pdf.Text("Everyday Checking Account", 72, 84, 11);
  pdf.Text("Account number 0012345678", 72, 100, 9);
  pdf.Text("Statement period from 03/01/2024 to 03/31/2024", 72, 116, 9);
  y = 160;
  row({"Date", "Description", "Withdrawals", "Deposits", "Balance"});
  row({"03/01", "Opening balance", "", "", "1,250.00"});
  row({"03/02", "Corner Coffee House", "4.50", "", "1,245.50"});
  row({"03/05", "Payroll Deposit ACME Manufacturing", "", "2,100.00", "3,345.50"});
  row({"03/08", "Electric Utility Company autopay", "96.12", "", "3,249.38"});
  // A dateless row carries on the description above it; the expected memo for 03/08 joins both
  // lines.
  row({"", "account 4455-889 March service", "", "", ""});
  row({"03/12", "Grocery Market #221", "57.80", "", "3,191.58"});
  pdf.Text("Page 1 of 2", 480, 760, 8);
  pdf.NewPage();
  y = 72;
  row({"Date", "Description", "Withdrawals", "Deposits", "Balance"});
  row({"03/18", "Transfer from Savings", "", "300.00", "3,491.58"});
  row({"03/22", "City Water Department", "41.07", "", "3,450.51"});
  row({"03/29", "Interest Paid", "", "0.42", "3,450.93"});
  pdf.Text("Page 2 of 2", 480, 760, 8);
  return pdf;
}

QStringList Convert(const QString& path, quint8 library) {
  // Reset before and after, so these date settings do not carry into other tests sharing the
  // context.
  TestContext() = TReadContext::FromLocale();
  TestContext().SetPreferredDateFormat(QStringLiteral("m/d/y"));
  // The expected dates fall in 2024, so the year must come from the statement period rather than
  // these defaults.
  TestContext().CurrentYear = 2026;
  TestContext().DefaultYear = 2026;
  QList<TParsedTransaction*> transactions;
  TPDFStatementParser parser(library, {}, TestContext());
  parser.Parse(path, transactions);
  QStringList rows;
  // Date() counts days from 1899-12-30, e.g. 45353 gives 2024-03-02.
  for (const TParsedTransaction* t : transactions)
    rows.append(QDate(1899, 12, 30).addDays(static_cast<qint64>(t->Date())).toString(Qt::ISODate) +
                u' ' + QString::number(t->Amount(), 'f', 2) + u' ' + t->RawMemo());
  qDeleteAll(transactions);
  TestContext() = TReadContext::FromLocale();
  return rows;
}

class ExampleStatementTest : public testing::TestWithParam<quint8> {};

TEST_P(ExampleStatementTest, ConvertsToItsTransactions) {
  // The opening balance yields no transaction, withdrawals come out negative, and "#221" reads as
  // a blank before 221.
  const QStringList expected{
      "2024-03-02 -4.50 Corner Coffee House",
      "2024-03-05 2100.00 Payroll Deposit ACME Manufacturing",
      "2024-03-08 -96.12 Electric Utility Company autopay account 4455-889 March service",
      "2024-03-12 -57.80 Grocery Market  221",
      "2024-03-18 300.00 Transfer from Savings",
      "2024-03-22 -41.07 City Water Department",
      "2024-03-29 0.42 Interest Paid"};
  EXPECT_EQ(Convert(QStringLiteral(FX_SOURCE_DIR "/examples/checking-statement.pdf"), GetParam()),
            expected);

  const QString dir = QStringLiteral(FX_BINARY_DIR "/tests/pdf/statement/fixtures");
  QDir().mkpath(dir);
  // One file per library, so the two parameter runs never write the same path.
  const QString fresh = dir + QStringLiteral("/example_%1.pdf").arg(GetParam());
  ASSERT_TRUE(ExampleStatement().Write(fresh));
  EXPECT_EQ(Convert(fresh, GetParam()), expected);
}

// Parameter 0 runs as Poppler and 1 as MuPDF.
INSTANTIATE_TEST_SUITE_P(Libraries, ExampleStatementTest, testing::Values(0, 1),
                         [](const testing::TestParamInfo<quint8>& info) {
                           return info.param == 1 ? "MuPDF" : "Poppler";
                         });

}  // namespace
