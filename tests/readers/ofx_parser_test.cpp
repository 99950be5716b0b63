/*
 * Tests TOFXParser on fixture files and inline text: accounts, transactions, dates, balances,
 * nesting limits, cut-off files and progress callbacks. The fixture's Parse calls ParseStrings
 * without a progress callback and with Collect(). Parsed transactions thus go to items, and
 * accounts to the global TAccountRegistry. ParseFixture passes a path with a folder, and the tests
 * expect the account to keep only the base name. A test that parses more than once clears items
 * and the registries between runs, except where it keeps earlier pointers on purpose.
 */
#include <gtest/gtest.h>

#include <QFile>

#include <utility>
#include <vector>

#include "reader_test_support.h"
#include "readers/ofx_parser.h"

namespace {

class OFXParserTest : public ReaderTest {
 protected:
  // The default name carries a folder, as real paths do.
  int Parse(const TTextLines& lines, const QString& fileName = QStringLiteral("/tmp/x/in.ofx")) {
    return TOFXParser::ParseStrings(lines, fileName, nullptr, Collect());
  }
  int ParseFixture(const char* name) {
    return Parse(FixtureLines(name), QStringLiteral("/some/folder/") + QLatin1String(name));
  }
  // Wraps the whole string as lines; any newlines in it split it as a file would.
  int ParseText(const QString& text) { return Parse(TTextLines(text)); }
};

TEST_F(OFXParserTest, ReadsABankStatementInSgmlForm) {
  ASSERT_EQ(ParseFixture("bank_sgml.ofx"), 3);
  ASSERT_EQ(items.size(), 3u);
  ASSERT_EQ(TAccountRegistry::Accounts().size(), 1);
  TParsedAccount* a = TAccountRegistry::Accounts().first();
  EXPECT_EQ(a->AccountID, "1234567");
  EXPECT_EQ(a->BankID, "121000248");
  EXPECT_EQ(a->AccountRawType, "CHECKING");
  EXPECT_EQ(a->AccountType, 1);
  EXPECT_EQ(a->Currency, "USD");
  // The folder given by ParseFixture is dropped.
  EXPECT_EQ(a->FileName, "bank_sgml.ofx");
  EXPECT_EQ(a->AccountLabel(), "1234567");
  EXPECT_EQ(a->RawBalance, "1874.50");  // the available balance does not replace it

  const TParsedTransaction* t = items[0];
  EXPECT_EQ(t->Row(), 1);
  EXPECT_EQ(t->Account(), a);
  // DayCount(2020, 1, 3, 12) is 3 January 2020 at noon as a day count with a fractional part.
  // Without a user or settlement date of its own, the initiated and settle dates equal the posted
  // date.
  EXPECT_DOUBLE_EQ(t->Date(), DayCount(2020, 1, 3, 12));
  EXPECT_DOUBLE_EQ(t->InitiatedDate(), t->Date());
  EXPECT_DOUBLE_EQ(t->SettleDate(), t->Date());
  EXPECT_DOUBLE_EQ(t->Amount(), -25.5);
  EXPECT_EQ(t->TransType(), "DEBIT");
  EXPECT_EQ(t->Reference(), "A1");
  EXPECT_EQ(t->Payee(), "Smith & Sons");
  EXPECT_EQ(t->RawName(), "Smith & Sons");
  EXPECT_EQ(t->Memo(), "Hardware");
  EXPECT_EQ(items[1]->CheckNum(), "1001");
  EXPECT_EQ(items[2]->Reference2(), "R-77");
  EXPECT_EQ(items[2]->Memo(), "Salary &lt;January&gt;");  // only &amp; is decoded
  EXPECT_EQ(items[2]->Row(), 3);
}

TEST_F(OFXParserTest, SgmlAndXmlFormsGiveTheSameTransactions) {
  ASSERT_EQ(ParseFixture("bank_sgml.ofx"), 3);
  // The pointers stay valid after items.clear() because the registry is not destroyed before the
  // second parse; both files' accounts are live at once.
  std::vector<TParsedTransaction*> sgml = items;
  items.clear();
  ASSERT_EQ(ParseFixture("bank_xml.ofx"), 3);
  ASSERT_EQ(items.size(), sgml.size());
  for (size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(i);
    const TParsedTransaction* x = items[i];
    const TParsedTransaction* s = sgml[i];
    EXPECT_EQ(x->Row(), s->Row());
    EXPECT_EQ(x->Date(), s->Date());
    EXPECT_EQ(x->InitiatedDate(), s->InitiatedDate());
    EXPECT_EQ(x->Amount(), s->Amount());
    EXPECT_EQ(x->Balance(), s->Balance());
    EXPECT_EQ(x->Payee(), s->Payee());
    EXPECT_EQ(x->Memo(), s->Memo());
    EXPECT_EQ(x->RawMemo(), s->RawMemo());
    EXPECT_EQ(x->Reference(), s->Reference());
    EXPECT_EQ(x->Reference2(), s->Reference2());
    EXPECT_EQ(x->CheckNum(), s->CheckNum());
    EXPECT_EQ(x->TransType(), s->TransType());
    EXPECT_EQ(x->AccountID(), s->AccountID());
    EXPECT_EQ(x->AccountRawType(), s->AccountRawType());
    EXPECT_EQ(x->Currency(), s->Currency());
  }
}

// The ledger balance 1874.5 goes on the latest transaction, and each earlier one is worked back by
// subtracting the amount after it: 1874.5 − 1000 = 874.5, then 874.5 − (−100) = 974.5.
TEST_F(OFXParserTest, LedgerBalanceLandsOnTheMostRecentTransactionInEitherOrder) {
  ASSERT_EQ(ParseFixture("bank_sgml.ofx"), 3);  // oldest first
  EXPECT_DOUBLE_EQ(items[2]->Balance(), 1874.5);
  EXPECT_DOUBLE_EQ(items[1]->Balance(), 874.5);
  EXPECT_DOUBLE_EQ(items[0]->Balance(), 974.5);
  items.clear();
  // The same records in reverse file order give the same balances by date, while items keeps file
  // order.
  ASSERT_EQ(ParseFixture("bank_newest_first.ofx"), 3);
  EXPECT_EQ(items[0]->Payee(), "Payroll");
  EXPECT_DOUBLE_EQ(items[0]->Balance(), 1874.5);
  EXPECT_DOUBLE_EQ(items[1]->Balance(), 874.5);
  EXPECT_DOUBLE_EQ(items[2]->Balance(), 974.5);
}

TEST_F(OFXParserTest, RawBalanceTakesTheLocaleDecimalSeparator) {
  // locale is the fixture's locale settings; the raw balance text follows them while the number
  // stays the same.
  locale.decimalSeparator = u',';
  locale.thousandSeparator = u'.';
  ASSERT_EQ(ParseFixture("bank_newest_first.ofx"), 3);
  EXPECT_EQ(items[0]->Account()->RawBalance, "1874,50");
  EXPECT_DOUBLE_EQ(items[0]->Balance(), 1874.5);
}

TEST_F(OFXParserTest, EachStatementOfAFileIsItsOwnAccount) {
  ASSERT_EQ(ParseFixture("two_accounts.ofx"), 3);
  const auto& accounts = TAccountRegistry::Accounts();
  ASSERT_EQ(accounts.size(), 2);
  EXPECT_EQ(accounts[0]->AccountLabel(), "1111");
  EXPECT_EQ(accounts[1]->AccountLabel(), "2222");
  EXPECT_EQ(accounts[1]->AccountType, 8);  // SAVINGS
  ASSERT_EQ(accounts[0]->Transactions().size(), 2);
  ASSERT_EQ(accounts[1]->Transactions().size(), 1);
  EXPECT_EQ(accounts[0]->Transactions()[1]->Payee(), "Books");
  // Books is the later record, so it gets the closing 500. Coffee gets 500 − (−20) = 520.
  EXPECT_DOUBLE_EQ(accounts[0]->Transactions()[1]->Balance(), 500);
  EXPECT_DOUBLE_EQ(accounts[0]->Transactions()[0]->Balance(), 520);
  EXPECT_EQ(accounts[1]->Transactions()[0]->Payee(), "Interest");
  EXPECT_DOUBLE_EQ(accounts[1]->Transactions()[0]->Balance(), 3000);
  // Rows are numbered across the whole file, not per account, so the second account's only row is
  // 3.
  EXPECT_EQ(accounts[1]->Transactions()[0]->Row(), 3);
}

TEST_F(OFXParserTest, ReadsACreditCardStatement) {
  ASSERT_EQ(ParseFixture("creditcard.qfx"), 2);
  const TParsedAccount* a = items[0]->Account();
  EXPECT_EQ(a->AccountType, 2);
  EXPECT_EQ(a->AccountRawType, "CREDITCARD");
  EXPECT_EQ(a->AccountID, "4111222233334444");
  // A payee that is only a bank phrase gives way to the memo.
  EXPECT_EQ(items[0]->Payee(), "GROCER 12");
  EXPECT_EQ(items[0]->Currency(), "CAD");
  EXPECT_EQ(items[1]->Currency(), "USD");
  EXPECT_DOUBLE_EQ(items[1]->Rate(), 1.0);  // a rate of 0 is no rate
  EXPECT_DOUBLE_EQ(items[1]->Balance(), -120);
  // 200 on 15 March is the latest, taking the closing −120. The earlier row gets −120 − 200 =
  // −320.
  EXPECT_DOUBLE_EQ(items[0]->Balance(), -320);
}

TEST_F(OFXParserTest, ReadsAnInvestmentStatementWithItsSecurityList) {
  ASSERT_EQ(ParseFixture("investment.ofx"), 3);
  EXPECT_EQ(TSecurityRegistry::Count(), 2);
  const TParsedAccount* a = items[0]->Account();
  EXPECT_EQ(a->AccountType, 4);
  EXPECT_EQ(a->AccountRawType, "INVESTMENT");
  EXPECT_EQ(a->AccountID, "INV-9");

  const TParsedTransaction* buy = items[0];
  EXPECT_EQ(buy->InvestmentAction(), "BUYSTOCK");
  EXPECT_DOUBLE_EQ(buy->Date(), DayCount(2020, 6, 3));  // settlement before trade date
  EXPECT_DOUBLE_EQ(buy->SettleDate(), DayCount(2020, 6, 3));
  EXPECT_DOUBLE_EQ(buy->TradeDate(), DayCount(2020, 6, 1));
  EXPECT_DOUBLE_EQ(buy->InitiatedDate(), DayCount(2020, 6, 3));
  // −507.5 is −(10 × 50.25 + 4.95 + 0.05): units times price, plus commission and fees, paid out.
  EXPECT_DOUBLE_EQ(buy->Amount(), -507.5);
  EXPECT_DOUBLE_EQ(buy->Quantity(), 10);
  EXPECT_DOUBLE_EQ(buy->Price(), 50.25);
  EXPECT_DOUBLE_EQ(buy->Commission(), 4.95);
  EXPECT_DOUBLE_EQ(buy->Fees(), 0.05);
  EXPECT_EQ(buy->SecurityID(), "000111222");
  EXPECT_EQ(buy->SecurityType(), "CUSIP");
  EXPECT_EQ(buy->SecurityName(), "Acme Corp");
  EXPECT_EQ(buy->Ticker(), "ACME");
  EXPECT_EQ(buy->Reference(), "B1");

  EXPECT_EQ(items[1]->InvestmentAction(), "INCOME");
  EXPECT_DOUBLE_EQ(items[1]->Amount(), 12);
  EXPECT_DOUBLE_EQ(items[1]->Date(), DayCount(2020, 6, 15));
  EXPECT_EQ(items[1]->Ticker(), "ACME");
  // A plain bank record inside an investment statement has no investment action and keeps its name
  // as payee.
  EXPECT_EQ(items[2]->InvestmentAction(), "");
  EXPECT_EQ(items[2]->Payee(), "Deposit");
  EXPECT_DOUBLE_EQ(items[2]->Amount(), 1000);
}

TEST_F(OFXParserTest, ARecordWithoutItsEndTagEndsAtTheNextRecordOrTheStatementEnd) {
  ASSERT_EQ(ParseFixture("missing_end_tag.ofx"), 3);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0]->Payee(), "First");
  EXPECT_DOUBLE_EQ(items[0]->Amount(), -1);
  EXPECT_EQ(items[1]->Payee(), "Second");
  EXPECT_EQ(items[2]->Payee(), "Third");
  EXPECT_DOUBLE_EQ(items[2]->Amount(), -3);
}

// Each transaction knows the lines of the file it was read from: from its start tag to its end
// tag, or to its last field when the end tag is missing.
TEST_F(OFXParserTest, TransactionsKeepTheirLineRange) {
  // Line ranges per transaction, as first and last line of the fixture.
  const struct {
    const char* file;
    std::vector<std::pair<int, int>> ranges;
  } cases[] = {
      {"bank_sgml.ofx", {{24, 31}, {32, 39}, {40, 48}}},
      {"missing_end_tag.ofx", {{5, 5}, {6, 6}, {7, 7}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    items.clear();
    ASSERT_GT(ParseFixture(c.file), 0);
    std::vector<std::pair<int, int>> ranges;
    for (const TParsedTransaction* t : items)
      ranges.push_back({t->Origin().FirstLine, t->Origin().LastLine});
    EXPECT_EQ(ranges, c.ranges);
    // Text input has no pages, so the origin reports no page.
    EXPECT_FALSE(items.front()->Origin().OnPage());
  }
}

TEST_F(OFXParserTest, ATransactionListWithoutStatementIsACheckingAccount) {
  ASSERT_EQ(ParseFixture("banktranlist_only.ofx"), 2);
  ASSERT_EQ(TAccountRegistry::Accounts().size(), 1);
  const TParsedAccount* a = TAccountRegistry::Accounts().first();
  EXPECT_EQ(a->AccountType, 1);
  EXPECT_EQ(a->AccountRawType, "CHECKING");
  EXPECT_EQ(a->Transactions().size(), 2);
}

TEST_F(OFXParserTest, TransferTargetsOpenSubAccounts) {
  ASSERT_EQ(ParseFixture("subaccounts.ofx"), 4);
  const auto& accounts = TAccountRegistry::Accounts();
  ASSERT_EQ(accounts.size(), 2);
  EXPECT_EQ(accounts[0]->AccountID, "7000");
  EXPECT_EQ(accounts[0]->SubAccountID, "7001");
  ASSERT_EQ(accounts[0]->Transactions().size(), 2);
  EXPECT_EQ(accounts[0]->Transactions()[1]->Payee(), "Main card again");
  EXPECT_EQ(accounts[1]->GetAccountID(), "7000-7002");
  EXPECT_EQ(accounts[1]->AccountType, 2);
  ASSERT_EQ(accounts[1]->Transactions().size(), 2);
  EXPECT_EQ(accounts[1]->Transactions()[0]->Payee(), "Second card");
  EXPECT_EQ(accounts[1]->Transactions()[1]->Payee(), "Still second");
}

TEST_F(OFXParserTest, DateFallsBackThroughUserSettlementAndTradeDates) {
  ASSERT_EQ(ParseText(QStringLiteral("<OFX><STMTRS><STMTTRN><DTUSER>20200105<TRNAMT>1</STMTTRN>"
                                     "<STMTTRN><TRNAMT>2</STMTTRN></STMTRS>")),
            2);
  EXPECT_DOUBLE_EQ(items[0]->Date(), DayCount(2020, 1, 5));
  EXPECT_DOUBLE_EQ(items[0]->InitiatedDate(), DayCount(2020, 1, 5));
  // A record with an amount but no date keeps day 0 as its date rather than being dropped.
  EXPECT_EQ(items[1]->Date(), 0);
}

// Text made to look like OFX, one level inside the other, opens one record per level: it is
// refused whole, with its reason, from the first level past the bound on.
TEST_F(OFXParserTest, ElementsNestedBeyondTheBoundAreNoStatement) {
  const struct {
    QString text;
    int transactions;  // -1: refused
  } cases[] = {
      {"<OFX><STMTRS>" + QString("<A>").repeated(10000), -1},
      {"<OFX><BANKTRANLIST>" + QString("<A>").repeated(TOFXParser::kMaxNesting), -1},
      {"<OFX>" + QString("<A>").repeated(TOFXParser::kMaxNesting) + "</OFX>", 0},  // at the bound
      {"<OFX>" + QString("<A>").repeated(TOFXParser::kMaxNesting + 1), -1},
      {"<OFX><STMTRS><STMTTRN><TRNAMT>1<DTPOSTED>20200101</STMTTRN>" +
           QString("<X><Y>").repeated(TOFXParser::kMaxNesting),
       -1},
      // Records without their end tags, statements without theirs, leaves closed in the XML form
      // or left empty: no nesting however many there are.
      {"<OFX><STMTRS><BANKTRANLIST>" +
           QString("<STMTTRN><TRNAMT>1<DTPOSTED>20200101<MEMO><NAME>x").repeated(300) +
           "</STMTRS></OFX>",
       300},
      {"<OFX>" + QString("<STMTRS><ACCTID>1<STMTTRN><TRNAMT>1</STMTTRN>").repeated(300) + "</OFX>",
       300},
      {"<OFX><STMTRS><BANKTRANLIST>" +
           QString("<STMTTRN><TRNAMT>1</TRNAMT><MEMO></MEMO><X/></STMTTRN><EMPTY>").repeated(300) +
           "</OFX>",
       300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.left(60).toStdString());
    QString problem;
    items.clear();
    const int n = TOFXParser::ParseStrings(TTextLines(c.text), "deep.ofx", nullptr, Collect(),
                                           nullptr, &problem);
    // A refused text leaves nothing behind: no transactions, no accounts, and a problem text
    // naming the bound and the refusal.
    if (c.transactions < 0) {
      EXPECT_EQ(n, 0);
      EXPECT_TRUE(items.empty());
      EXPECT_TRUE(TAccountRegistry::Accounts().isEmpty());
      const QString bound = QString::number(TOFXParser::kMaxNesting);
      EXPECT_TRUE(problem.contains("nested deeper than " + bound + " levels"))
          << problem.toStdString();
      EXPECT_TRUE(problem.contains("not an OFX statement")) << problem.toStdString();
    } else {
      EXPECT_EQ(n, c.transactions);
      EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
    }
    // Accounts made by an accepted case would otherwise stay for the next one.
    TAccountRegistry::DestroyAll();
  }
}

// A file cut off before its end gives the rows before the cut and says that it was cut.
TEST_F(OFXParserTest, AFileCutOffSaysSoAndKeepsTheRowsBeforeTheCut) {
  QFile file(QStringLiteral(FX_SOURCE_DIR "/examples/credit-card.ofx"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString whole = QString::fromUtf8(file.readAll());
  // The last record's start; cutting 20 characters past it leaves that record unfinished.
  const qsizetype lastRecord = whole.lastIndexOf(QStringLiteral("<STMTTRN>"));
  ASSERT_GT(lastRecord, 0);
  const struct {
    QString text;
    int transactions;
    bool cut;
  } cases[] = {
      {whole, int(whole.count(QStringLiteral("<STMTTRN>"))), false},
      {whole.left(lastRecord + 20), int(whole.count(QStringLiteral("<STMTTRN>"))) - 1, true},
      {whole.left(whole.lastIndexOf(QStringLiteral("</OFX>"))), -1, true},
  };
  for (const auto& c : cases) {
    QString problem;
    items.clear();
    const int n = TOFXParser::ParseStrings(TTextLines(c.text), "cut.ofx", nullptr, Collect(),
                                           nullptr, &problem);
    if (c.transactions >= 0) {
      EXPECT_EQ(n, c.transactions);
    }
    // The problem text names the number of transactions kept, so it is built from n; it must
    // appear exactly when the case is marked cut.
    EXPECT_EQ(problem.contains(QStringLiteral("cut off: the %1 transactions").arg(n)), c.cut)
        << problem.toStdString();
    TAccountRegistry::DestroyAll();
  }
}

// A record that gives neither a date nor an amount would be a row of 30 December 1899 for 0.00.
TEST_F(OFXParserTest, ARecordWithoutDateAndAmountIsNoTransaction) {
  // Only two of the six records count: the one with an amount alone and the one with a date. The
  // name-only, bad-date, units-only and empty records are dropped, and rows are numbered over the
  // kept ones only, giving 1 and 2.
  ASSERT_EQ(ParseText(QStringLiteral(
                "<OFX><STMTRS><STMTTRN><NAME>Only a name</STMTTRN>"
                "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>not a date<FITID>9</STMTTRN>"
                "<STMTTRN><TRNAMT>5</STMTTRN><BUYSTOCK><UNITS>3</BUYSTOCK>"
                "<STMTTRN><DTPOSTED>20200102<NAME>Dated</STMTTRN><INCOME></INCOME></STMTRS>")),
            2);
  EXPECT_DOUBLE_EQ(items[0]->Amount(), 5);
  EXPECT_EQ(items[0]->Row(), 1);
  EXPECT_DOUBLE_EQ(items[1]->Date(), DayCount(2020, 1, 2));
  EXPECT_EQ(items[1]->Payee(), "Dated");
  EXPECT_EQ(items[1]->Row(), 2);
}

TEST_F(OFXParserTest, TagsAreReadWithoutRegardToCaseAndValuesJoinAcrossLines) {
  ASSERT_EQ(ParseText(QStringLiteral("<OFX>\n<stmtrs><StmtTrn><name>Smith\n  &AMP; Co \n"
                                     "<TrnAmt> 12.00 <MEMO>A&amp;B &AMP; C</stmttrn></STMTRS>")),
            1);
  // Lines are trimmed and joined with nothing between: "Smith" + "&AMP; Co" gives "Smith&AMP; Co".
  // Names decode entities in any case, giving "Smith& Co".
  EXPECT_EQ(items[0]->Payee(), "Smith& Co");
  // The memo decodes only lowercase &amp;, so "&AMP;" stays as written.
  EXPECT_EQ(items[0]->Memo(), "A&B &AMP; C");
  EXPECT_DOUBLE_EQ(items[0]->Amount(), 12);
}

// A name cannot hold a bare '<': the payee "AT&T <Wireless>" comes as entities, in any case.
TEST_F(OFXParserTest, NamesTakeTheMarkupEntities) {
  ASSERT_EQ(ParseText(QStringLiteral("<OFX><STMTRS><STMTTRN><DTPOSTED>20200101<TRNAMT>-1"
                                     "<NAME>AT&amp;T &LT;Wireless&gt; &amp;lt;</STMTTRN>"
                                     "</STMTRS>")),
            1);
  // Entities are decoded once, left to right: "&amp;lt;" becomes "&lt;", not "<".
  EXPECT_EQ(items[0]->RawName(), "AT&T <Wireless> &lt;");
}

// The reader holds only the part of the text not read yet, joined line by line: wherever the
// lines break (inside tags, inside values, one character a line, or not at all), the file reads
// as its lines trimmed and joined.
TEST_F(OFXParserTest, LinesJoinWhereverTheyBreak) {
  // One line per transaction with most of its fields, plus the account count, so two parses can be
  // compared as a whole.
  auto summary = [this] {
    QStringList out;
    for (const TParsedTransaction* t : items)
      out.append(QStringList{QString::number(t->Row()), QString::number(t->Date(), 'f', 6),
                             QString::number(t->Amount()), QString::number(t->Balance()),
                             t->Payee(), t->Memo(), t->Reference(), t->Reference2(), t->CheckNum(),
                             t->TransType(), t->AccountID(), QString::number(t->Price()),
                             QString::number(t->Quantity()), t->SecurityID(), t->InvestmentAction()}
                     .join(u'|'));
    out.append(QString::number(TAccountRegistry::Accounts().size()));
    return out;
  };
  for (const char* name : {"bank_sgml.ofx", "bank_xml.ofx", "investment.ofx", "two_accounts.ofx",
                           "subaccounts.ofx", "creditcard.qfx", "missing_end_tag.ofx",
                           "cdata.ofx"}) {
    SCOPED_TRACE(name);
    const QStringList lines = LineList(FixtureLines(name));
    ASSERT_GT(Parse(TTextLines(lines)), 0);
    const QStringList expected = summary();
    // Width 0 joins every trimmed line into one line. The other widths leave the lines up to and
    // including the marker whole, then cut each later line into pieces.
    for (const int width : {0, 1, 2, 3, 7, 1000}) {
      SCOPED_TRACE(width);
      // Each line after the marker's cut into pieces of `width` characters where no blank is
      // next to the cut, so that trimming the pieces leaves the joined text as it was; 0 joins
      // all into one line.
      QStringList pieces;
      QString joined;
      bool afterMarker = false;
      for (const QString& line : lines) {
        const QString trimmed = line.trimmed();
        if (width == 0) {
          joined += trimmed;
          continue;
        }
        if (!afterMarker) {
          afterMarker = line.contains("<OFX>") || line.contains("<OFC>");
          pieces.append(line);
          continue;
        }
        qsizetype from = 0;
        for (qsizetype cut = width; cut < trimmed.size(); ++cut) {
          // Skips a cut that would make the piece shorter than width, or one next to whitespace.
          // For example, "<NAME>A B" at width 3 is not cut beside the blank, since trimming the
          // pieces would lose it.
          if (cut - from < width || trimmed[cut - 1].isSpace() || trimmed[cut].isSpace()) continue;
          pieces.append(trimmed.mid(from, cut - from));
          from = cut;
        }
        pieces.append(trimmed.mid(from));
      }
      // The single joined line also holds the header lines before the marker.
      if (width == 0) pieces.append(joined);
      items.clear();
      TAccountRegistry::DestroyAll();
      TSecurityRegistry::Clear();
      // The count is not checked here; the summary carries it, together with the account count.
      Parse(TTextLines(pieces));
      EXPECT_EQ(summary(), expected);
    }
    items.clear();
    TAccountRegistry::DestroyAll();
    TSecurityRegistry::Clear();
  }
}

TEST_F(OFXParserTest, CharacterDataGivesTheTextInside) {
  ASSERT_EQ(ParseFixture("cdata.ofx"), 2);
  // Markup characters inside the section are text; "&amp;" there is what the bank wrote.
  EXPECT_EQ(items[0]->Payee(), "Müller & Söhne <Baumarkt>");
  EXPECT_EQ(items[0]->Memo(), "Invoice 7 &amp; 8");
  EXPECT_DOUBLE_EQ(items[0]->Amount(), -42.10);
  EXPECT_EQ(items[0]->AccountID(), "DE44 5001 0517");
  // Text around a section stays; an empty section is an empty value.
  EXPECT_EQ(items[1]->Payee(), "Refund [order 5] done");
  EXPECT_EQ(items[1]->Memo(), "");
  EXPECT_DOUBLE_EQ(items[1]->Amount(), 100);
}

TEST_F(OFXParserTest, LinesBeforeTheMarkerAreSkipped) {
  // Tags before the marker would otherwise open a statement.
  EXPECT_EQ(ParseText(QStringLiteral("<STMTRS><STMTTRN><TRNAMT>1</STMTTRN>\nheader <OFC>"
                                     "<STMTRS><STMTTRN><TRNAMT>2</STMTTRN></STMTRS>")),
            1);
  EXPECT_DOUBLE_EQ(items[0]->Amount(), 2);
  items.clear();
  TAccountRegistry::DestroyAll();
  // Without any <OFX> or <OFC> marker nothing is read at all, not even the statement.
  EXPECT_EQ(ParseText(QStringLiteral("<STMTRS><STMTTRN><TRNAMT>1</STMTTRN></STMTRS>")), 0);
  EXPECT_TRUE(items.empty());
  EXPECT_TRUE(TAccountRegistry::Accounts().isEmpty());
}

TEST_F(OFXParserTest, ANewStatementEndsTheOpenOne) {
  ASSERT_EQ(ParseText(QStringLiteral("<OFX><STMTRS><ACCTID>1<STMTTRN><TRNAMT>1"
                                     "<CCSTMTRS><ACCTID>2<STMTTRN><TRNAMT>2</STMTTRN>")),
            2);
  ASSERT_EQ(TAccountRegistry::Accounts().size(), 2);
  EXPECT_EQ(items[0]->AccountID(), "1");
  EXPECT_EQ(items[1]->AccountID(), "2");
  // The credit-card statement gives type 2, as in ReadsACreditCardStatement.
  EXPECT_EQ(items[1]->AccountType(), 2);
}

TEST_F(OFXParserTest, AnEmptyStatementLeavesNoAccount) {
  EXPECT_EQ(ParseText(QStringLiteral("<OFX><STMTRS><BANKACCTFROM><ACCTID>1</BANKACCTFROM>"
                                     "</STMTRS></OFX>")),
            0);
  EXPECT_TRUE(TAccountRegistry::Accounts().isEmpty());
  // Also when the next statement follows at once.
  EXPECT_EQ(ParseText(QStringLiteral("<OFX><STMTRS><ACCTID>1</STMTRS><STMTRS><ACCTID>2"
                                     "<STMTTRN><TRNAMT>1</STMTTRN></STMTRS>")),
            1);
  ASSERT_EQ(TAccountRegistry::Accounts().size(), 1);
  // The first statement, having no transaction, leaves no account; only the second one's remains.
  EXPECT_EQ(TAccountRegistry::Accounts().first()->AccountID, "2");
}

TEST_F(OFXParserTest, LoadCallbackReportsAndStops) {
  std::vector<std::pair<int, int>> calls;
  const TTextLines lines = FixtureLines("bank_sgml.ofx");
  // Stop reading as soon as one transaction exists.
  int n = TOFXParser::ParseStrings(
      lines, "f.ofx",
      [&calls](int mode, int progress) {
        calls.emplace_back(mode, progress);
        // Mode 0 comes first with progress 0, and mode 1 reports the transaction count. Answering
        // false at the first transaction stops reading, yet a final mode-2 call still comes with
        // the count reached.
        return !(mode == 1 && progress == 1);
      },
      Collect());
  EXPECT_EQ(n, 1);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(calls.front(), std::make_pair(0, 0));
  EXPECT_EQ(calls.back(), std::make_pair(2, 1));

  // A false answer while handing over stops the rest of that account.
  items.clear();
  int handOverSteps = 0;
  bool reading = true;
  n = TOFXParser::ParseStrings(
      FixtureLines("two_accounts.ofx"), "f.ofx",
      [&](int mode, int) {
        // Answers true while nothing has been handed over. Once the sink has taken a transaction,
        // reading is false and every mode-1 call answers false.
        if (mode != 1 || reading) return true;
        ++handOverSteps;
        return false;
      },
      [&](TParsedTransaction* t) {
        reading = false;
        items.push_back(t);
      });
  // The return value still counts the three transactions read. The false answers only cut the
  // hand-over: one transaction per account reaches the sink, and one refused step per account is
  // counted.
  EXPECT_EQ(n, 3);
  ASSERT_EQ(items.size(), 2u);  // the first of each account
  EXPECT_EQ(items[0]->Payee(), "Coffee");
  EXPECT_EQ(items[1]->Payee(), "Interest");
  EXPECT_EQ(handOverSteps, 2);
}

struct DateCase {
  const char* text;
  TDateTime expected;
};

// Reads YYYYMMDD with optional hour, minute, second and a dotted fraction, and ignores a bracketed
// zone: "[-5:EST]" still gives 12:00. The fraction keeps three digits, so .1239 becomes 0.123 s. A
// short, malformed or out-of-range text gives 0. Day 0 is 30 December 1899, so 1 January 1900 is
// 2.
TEST(OFXStrToDateTest, ReadsTheCompactDateTime) {
  TFixedLocaleInfo locale;
  // The fixed locale is installed only for this scope, so the comma change below does not leak
  // into other tests.
  TScopedLocaleInfo scoped(&locale);
  const DateCase cases[] = {
      {"20200105120000.000[-5:EST]", DayCount(2020, 1, 5, 12)},
      {"20200105", DayCount(2020, 1, 5)},
      {"20200105235959", DayCount(2020, 1, 5, 23, 59, 59)},
      {"202001051230", DayCount(2020, 1, 5, 12, 30)},
      {"20200105[0:GMT]", DayCount(2020, 1, 5)},
      {"20200105120000.500", DayCount(2020, 1, 5, 12) + 0.5 / 86400},
      {"20200105120000.1239", DayCount(2020, 1, 5, 12) + 0.123 / 86400},
      {"20200105120000.", DayCount(2020, 1, 5, 12)},
      {"2020", 0},
      {"", 0},
      {"20201301", 0},
      {"20200230", 0},
      {"20200105250000", 0},
      {"abcd0105", 0},
      {"18991230", 0.0},
      {"19000101", 2},
  };
  for (const DateCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_NEAR(TOFXParser::OFXStrToDate(QString::fromLatin1(c.text)), c.expected, 1e-9);
  }
  // With a comma locale the dotted fraction is no number there; the date stands without it.
  locale.decimalSeparator = u',';
  EXPECT_NEAR(TOFXParser::OFXStrToDate("20200105120000.500"), DayCount(2020, 1, 5, 12), 1e-9);
}

// What the reader states of each statement's balances, one line a statement.
TEST_F(OFXParserTest, StatesEachStatementsLedgerBalancePeriodAndRows) {
  auto day = [](int d) {
    // Turns a day count back into an ISO date from the 30 December 1899 base; 0 stands for no date
    // and prints "-".
    return d ? QDate(1899, 12, 30).addDays(d).toString(Qt::ISODate) : QStringLiteral("-");
  };
  auto summary = [&](const TStatedStatement& s) {
    // The account key is read from the data as type, bank ID and account ID joined by slashes; an
    // empty key prints "?", and a missing closing balance prints "-".
    QString text = (s.Account.isEmpty() ? QStringLiteral("?") : s.Account) +
                   QStringLiteral(" closing ") +
                   (s.Closing ? CentsText(*s.Closing) : QStringLiteral("-")) + u' ' +
                   day(s.ClosingDay) + QStringLiteral(" list ") + day(s.FirstDay) + u' ' +
                   day(s.LastDay) + QStringLiteral(" rows");
    for (const TStatedStatement::TRow& r : s.Rows)
      text += u' ' + CentsText(r.Amount) + u'@' + day(r.Day);
    return text;
  };
  const struct {
    const char* fixture;
    QStringList stated;
  } cases[] = {
      // The available balance does not count; neither does the list's end as a closing day.
      {"bank_sgml.ofx",
       {"1/121000248/1234567 closing 1874.50 2020-01-31 list 2020-01-01 2020-01-31 rows "
        "-25.50@2020-01-03 -100.00@2020-01-10 1000.00@2020-01-20"}},
      {"bank_xml.ofx",
       {"1/121000248/1234567 closing 1874.50 2020-01-31 list 2020-01-01 2020-01-31 rows "
        "-25.50@2020-01-03 -100.00@2020-01-10 1000.00@2020-01-20"}},
      {"two_accounts.ofx",
       {"1/11/1111 closing 500.00 2020-01-31 list - - rows -10.00@2020-01-05 -20.00@2020-01-06",
        "1/11/2222 closing 3000.00 2020-01-31 list - - rows 1.25@2020-01-31"}},
      {"creditcard.qfx",
       {"2//4111222233334444 closing -120.00 2020-03-31 list - - rows -45.00@2020-03-01 "
        "200.00@2020-03-15"}},
      // The account numbers of transfer targets are not the statement's.
      {"subaccounts.ofx",
       {"2//7000 closing - - list - - rows -1.00@2020-05-01 -2.00@2020-05-02 -3.00@2020-05-03 "
        "-4.00@2020-05-04"}},
      // A statement-level date is no ledger balance's.
      {"investment.ofx",
       {"4//INV-9 closing - - list - - rows -507.50@2020-06-03 12.00@2020-06-15 "
        "1000.00@2020-06-20"}},
      {"banktranlist_only.ofx",
       {"? closing - - list - - rows 5.00@2020-04-01 -7.00@2020-04-02"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fixture);
    QList<TStatedStatement> stated;
    // The fifth argument collects one stated statement per statement in the file.
    TOFXParser::ParseStrings(FixtureLines(c.fixture), QString::fromLatin1(c.fixture), nullptr,
                             Collect(), &stated);
    QStringList got;
    for (const TStatedStatement& s : stated) got.append(summary(s));
    EXPECT_EQ(got.join(u'\n').toStdString(), c.stated.join(u'\n').toStdString());
    TAccountRegistry::DestroyAll();
  }
}

}  // namespace
