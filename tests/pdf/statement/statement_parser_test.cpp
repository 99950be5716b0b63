/*
 * Runs the PDF statement parser end to end. It checks the list of back-end libraries and which
 * extractor a library index selects, then parses PDFs written by TPdfFixture with both libraries.
 * The tests cover the run state the parser reports (bank option, statement type, browser print),
 * the transactions it appends, and where each taken or skipped row was printed. They also cover
 * what a missing or locked file gives. The last test calls Run directly on hand-built pages to
 * show that a page ending partway through a step yields no rows. Each parser works on its own copy
 * of the context it is given.
 */
#include <gtest/gtest.h>

#include <QDir>

#include <memory>
#include <string>
#include <vector>

#include "model/date_helper.h"
#include "pdf/page/pdf_extractor_mupdf.h"
#include "pdf/page/pdf_extractor_poppler.h"
#include "pdf/statement/statement_parser.h"
#include "support/pdf_fixture.h"
#include "support/test_context.h"
#include "test_pages.h"

namespace {

// A fixed folder: a bank name in a random folder name would be read as the statement's bank.
QString FixturePath(const QString& name) {
  const QString dir = QStringLiteral(FX_BINARY_DIR "/tests/pdf/statement/fixtures");
  QDir().mkpath(dir);
  return dir + u'/' + name;
}

TEST(StatementParserTest, LibrariesAreListedInIndexOrder) {
  // The entry already in the list is replaced, not kept.
  QStringList list{QStringLiteral("old entry")};
  TPDFStatementParser::FillPDFLibraries(list);
  EXPECT_EQ(list, QStringList({"Poppler", "MuPDF"}));
}

TEST(StatementParserTest, LibraryIndexChoosesTheBackEnd) {
  QStringList list;
  TPDFStatementParser::FillPDFLibraries(list);
  const struct {
    quint8 index;
    bool mupdf;
  } cases[] = {{1, true}, {0, false}, {255, false}, {7, false}};
  for (const auto& c : cases) {
    TPDFStatementParser parser(c.index, {}, TestContext());
    EXPECT_EQ(dynamic_cast<const TPDFExtractorMuPDF*>(&parser.Extractor()) != nullptr, c.mupdf)
        << int(c.index);
    EXPECT_EQ(dynamic_cast<const TPDFExtractorPoppler*>(&parser.Extractor()) != nullptr, !c.mupdf)
        << int(c.index);
  }
}

class StatementParserRunTest : public testing::TestWithParam<quint8> {};

TEST_P(StatementParserRunTest, StatementWithoutTablesLeavesTheListAlone) {
  TPdfFixture pdf;
  pdf.Text("Welcome to your new account", 72, 100).Text("We are glad to have you", 72, 130);
  pdf.NewPage().Text("Page 2", 72, 100);
  const QString path = FixturePath(QStringLiteral("no_tables_%1.pdf").arg(GetParam()));
  ASSERT_TRUE(pdf.Write(path));

  TReadContext start = TestContext();
  // Stale values from an earlier statement: a statement with no tables resets both to 0.
  start.BankOption = 5;  // left over from an earlier statement
  start.StatementType = 2;
  QList<TParsedTransaction*> transactions;
  // The parser appends to the list and leaves this entry in place, so the count stays 1. The
  // unique_ptr keeps ownership of it.
  auto earlier = std::make_unique<TParsedTransaction>();
  transactions.append(earlier.get());
  QStringList stages;
  TPDFStatementParser parser(GetParam(), {}, start);
  EXPECT_TRUE(parser.Parse(path, transactions, [&](int stage, const QString& text) {
    stages.append(QString::number(stage) + u':' + text);
  }));
  EXPECT_EQ(transactions.size(), 1);
  // With no tables found, the only stage reported is extraction.
  EXPECT_EQ(stages, QStringList({"1:extract"}));
  EXPECT_EQ(parser.Context().BankOption, 0);
  EXPECT_EQ(parser.Context().StatementType, 0);
  EXPECT_FALSE(parser.WebPrinted());
  // The run still records one complete table, though it found no transaction rows.
  EXPECT_EQ(parser.Tables().CompleteTables.Count(), 1);
}

TEST_P(StatementParserRunTest, FirstPageNamesTheBankAndTheBrowserPrint) {
  TPdfFixture pdf;
  pdf.Text("https://secure.example.com/statements", 20, 20, 8)
      .Text("Bank of America", 72, 100, 14)
      .Text("Your checking account", 72, 130);
  const QString path = FixturePath(QStringLiteral("web_printed_%1.pdf").arg(GetParam()));
  ASSERT_TRUE(pdf.Write(path));

  QList<TParsedTransaction*> transactions;
  TPDFStatementParser parser(GetParam(), {}, TestContext());
  EXPECT_TRUE(parser.Parse(path, transactions));
  EXPECT_TRUE(parser.WebPrinted());
  // Naming the bank on the first page sets bank option 17 and marks the statement as a bank
  // statement.
  EXPECT_EQ(parser.Context().BankOption, 17);
  EXPECT_EQ(parser.Context().StatementType, TReadContext::kBankStatement);
  EXPECT_EQ(TestContext().BankOption, 0);  // the caller's context is left alone
}

TEST_P(StatementParserRunTest, RowsUnderAHeaderAreCollected) {
  // The money titles as words of the lists, and as a list word with an abbreviation after it.
  const struct {
    const char* out;
    const char* in;
  } titles[] = {{"Withdrawals", "Deposits"}, {"Debit Amt", "Credit Amt"}};
  for (const auto& money : titles) {
    SCOPED_TRACE(money.out);
    TPdfFixture pdf;
    pdf.Text("Statement of your checking account", 72, 60, 12);
    // The x positions of the five columns, in points.
    const double cols[] = {72, 150, 330, 410, 490};
    double y = 200;
    auto row = [&](std::initializer_list<const char*> texts) {
      int c = 0;
      for (const char* t : texts) {
        // An empty string leaves that column's cell unprinted.
        if (*t) pdf.Text(t, cols[c], y);
        ++c;
      }
      // Each row sits 16 points below the one before, so the first data row is at 216.
      y += 16;
    };
    row({"Date", "Description", money.out, money.in, "Balance"});
    row({"01/05/2024", "Coffee", "4.50", "", "95.50"});
    row({"01/06/2024", "Payroll", "", "1,000.00", "1,095.50"});
    const QString path = FixturePath(QStringLiteral("ledger_%1.pdf").arg(GetParam()));
    ASSERT_TRUE(pdf.Write(path));

    QList<TParsedTransaction*> transactions;
    TPDFStatementParser parser(GetParam(), {}, TestContext());
    EXPECT_TRUE(parser.Parse(path, transactions));
    int lines = 0;
    for (const TCompleteTable* t : parser.Tables().CompleteTables) lines += t->Lines.Count();
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(parser.Context().StatementType, TReadContext::kBankStatement);
    ASSERT_EQ(transactions.size(), 2);
    // A withdrawal is read as a negative amount and a deposit as a positive one.
    EXPECT_DOUBLE_EQ(transactions[0]->Amount(), -4.50);
    EXPECT_EQ(transactions[0]->RawMemo(), QStringLiteral("Coffee"));
    EXPECT_DOUBLE_EQ(transactions[1]->Amount(), 1000.0);
    qDeleteAll(transactions);
  }
}

// Where a row was printed outlives the pages: page number, box in page units and text, for the
// rows taken and for those left out.
TEST_P(StatementParserRunTest, RowsKeepWhereTheyWerePrinted) {
  TPdfFixture pdf;
  pdf.Text("Statement of your checking account", 72, 60, 12);
  // The table is on page 2, so the origin must report page 2 rather than the first page.
  pdf.NewPage();
  const double cols[] = {72, 150, 330, 410, 490};
  double y = 200;
  auto row = [&](std::initializer_list<const char*> texts) {
    int c = 0;
    for (const char* t : texts) {
      if (*t) pdf.Text(t, cols[c], y);
      ++c;
    }
    y += 16;
  };
  row({"Date", "Description", "Withdrawals", "Deposits", "Balance"});
  row({"01/05/2024", "Coffee", "4.50", "", "95.50"});
  row({"01/06/2024", "Payroll", "", "1,000.00", "1,095.50"});
  // A total line is left out of the transactions but recorded as skipped.
  row({"01/31/2024", "Total", "4.50", "1,000.00", ""});
  const QString path = FixturePath(QStringLiteral("origins_%1.pdf").arg(GetParam()));
  ASSERT_TRUE(pdf.Write(path));

  QList<TParsedTransaction*> transactions;
  TPDFStatementParser parser(GetParam(), {}, TestContext());
  ASSERT_TRUE(parser.Parse(path, transactions));
  ASSERT_EQ(transactions.size(), 2);
  const TRowOrigin o = transactions[0]->Origin();
  qDeleteAll(transactions);
  EXPECT_EQ(o.Page, 2);
  // The origin text joins the row's printed cells with single spaces and leaves out the empty
  // deposit cell.
  EXPECT_EQ(o.Text, "01/05/2024 Coffee 4.50 95.50");
  // The box runs from the date's left edge to the balance's right edge around the baseline at
  // 216 points; each library measures glyphs a little differently.
  const double u = kPageUnitsPerPoint;
  EXPECT_NEAR(o.Left, 72 * u, 3);
  // The right edge is the balance column's x plus the printed width of "95.50" at size 10, with a
  // wider tolerance than the left edge.
  EXPECT_NEAR(o.Right, (490 + TPdfFixture::TextWidth("95.50", 10)) * u, 6);
  EXPECT_LT(o.Top, 216 * u - 20);
  EXPECT_GT(o.Top, 216 * u - 45);
  EXPECT_GT(o.Bottom, 216 * u - 5);
  EXPECT_LT(o.Bottom, 216 * u + 15);

  ASSERT_EQ(parser.SkippedRows().size(), 1);
  const TSkippedRow& total = parser.SkippedRows()[0];
  EXPECT_EQ(total.Reason, TSkipReason::TotalLine);
  EXPECT_EQ(total.Origin.Page, 2);
  EXPECT_EQ(total.Origin.Text, "01/31/2024 Total 4.50 1,000.00");
}

TEST_P(StatementParserRunTest, MissingFileGivesNothing) {
  QList<TParsedTransaction*> transactions;
  TPDFStatementParser parser(GetParam(), {}, TestContext());
  EXPECT_TRUE(parser.Parse(FixturePath(QStringLiteral("missing.pdf")), transactions));
  EXPECT_TRUE(transactions.isEmpty());
}

TEST(StatementParserTest, LockedDocumentErrorReachesTheCaller) {
  TPdfFixture pdf;
  pdf.Text("Date", 72, 100);
  const QString plain = FixturePath(QStringLiteral("to_lock.pdf"));
  const QString locked = FixturePath(QStringLiteral("locked.pdf"));
  ASSERT_TRUE(pdf.Write(plain));
  // Encryption needs qpdf; without it the test is skipped.
  if (!EncryptPdf(plain, locked, QStringLiteral("secret"), QStringLiteral("owner")))
    GTEST_SKIP() << "qpdf is not available";
  QList<TParsedTransaction*> transactions;
  TPDFStatementParser parser(
      1, {}, TestContext());  // the character-box back-end reports a locked document
  // The locked file throws EPdfError out of Parse and appends nothing to the list.
  EXPECT_THROW(parser.Parse(locked, transactions), EPdfError);
  EXPECT_TRUE(transactions.isEmpty());
}

// Pages whose last elements start something the run goes on to look at (a header, a title, a
// join, a period): the walk must stop at the page's end without reading past it.
TEST(StatementParserTest, PageEndsInTheMiddleOfAStepGiveNothing) {
  const std::vector<std::vector<const char*>> endings{
      {},
      {"Date"},
      {"Date", "Description"},
      {"Date", "Description", "Amount"},
      {"Date", "Description", "Amount", "01/05/2024"},
      {"Checks", "Check"},
      {"Checks", "Number", "Date"},
      {"15", "JAN"},
      {"JAN", "15"},
      {"12.50", "-"},
      {"Transaction", "details"},
      {"01/05/2024", "01/31/2024", "TO"},
      {"01/05/2024", "through"},
      {"TOTAL", "DEPOSITS"},
      {"Daily Balance Summary", "01/05"},
      {"....", "-"},
      {"https://bank.example.com", "Date"},
  };
  // TestContext() returns a shared context, so the date order set here is reset at the end of the
  // test.
  TestContext().SetPreferredDateFormat(QStringLiteral("m/d/y"));
  for (const auto& ending : endings) {
    for (const int number : {1, 2}) {
      std::string trace = "page " + std::to_string(number) + ":";
      for (const char* text : ending) trace += std::string(" ") + text;
      SCOPED_TRACE(trace);
      TPageList pages;
      // For page 2, page 1 is added first so that the tested ending is not on the first page,
      // which PassOne leaves alone.
      if (number == 2) pages.Add(NewPage(1));
      TPage* page = pages.Add(NewPage(number));
      int left = 100;
      for (const char* text : ending) {
        // Every element sits at top 500 and width 200, with lefts 300 apart starting at 100.
        AddText(*page, QString::fromUtf8(text), 500, left, 200);
        left += 300;
      }
      QList<TParsedTransaction*> transactions;
      TPDFStatementParser parser(0, {}, TestContext());
      // Run works on already-built pages, so the ending is tested without writing or extracting a
      // PDF.
      parser.Run(pages, transactions);
      EXPECT_TRUE(transactions.isEmpty());
      qDeleteAll(transactions);
    }
  }
  // Puts the locale defaults back so that later tests do not inherit the m/d/y date order.
  TestContext() = TReadContext::FromLocale();
}

INSTANTIATE_TEST_SUITE_P(Libraries, StatementParserRunTest, testing::Values(0, 1),
                         [](const testing::TestParamInfo<quint8>& info) {
                           // The test name suffix follows the library index, as in the parser's
                           // own list.
                           return info.param == 1 ? "MuPDF" : "Poppler";
                         });

}  // namespace
