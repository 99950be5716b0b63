/*
 * Writes small bank, card, multi-account, non-ASCII and check statements as OFX in three forms,
 * then reads the bytes back through TOFXParser and through libofx's ofxdump tool and compares both
 * reads with the rows Expected derives from the same cases. Build turns a TStatementCase into
 * fresh accounts and transactions. Write hands them to TOfxOutput::Document and clears the account
 * registry. The two readers return TRead rows in document order. Two further tests cover how
 * TOfxOutput::FitId reacts to each field of a row, and how accounts without numbers are reported
 * or filled in through the Complete option.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <vector>

#include "model/locale_info.h"
#include "model/parsed_account.h"
#include "output/ofx_output.h"
#include "readers/ofx_parser.h"
#include "readers/text_file_lines.h"
#include "support/ofxdump.h"

namespace {

// One transaction as an importer sees it.
using TRead = TOfxdumpRow;

// A null name, sgmlName or type makes Expected fall back to the payee, or to the sign of the
// amount for the type.
struct TRowCase {
  const char* date;
  double amount;
  const char* payee;
  const char* memo = "";
  const char* check = "";
  // What NAME holds when it is not the payee: cut to 32 characters, and in Windows-1252 for
  // the SGML form.
  const char* name = nullptr;
  const char* sgmlName = nullptr;
  const char* type = nullptr;  // TRNTYPE when not DEBIT/CREDIT by the sign
};

struct TAccountCase {
  quint8 type;  // TParsedAccount::AccountType
  const char* bankId;
  const char* accountId;
  // Kept as text so it reaches RawBalance unchanged; an empty string also parses to a Balance of
  // 0.
  const char* balance;  // "" when the statement states none
  std::vector<TRowCase> rows;
};

struct TStatementCase {
  const char* name;
  std::vector<TAccountCase> accounts;
  // Checked against Replaced only for the SGML forms; the XML form must report 0.
  int replaced;  // characters Windows-1252 cannot hold
};

const TStatementCase kStatements[] = {
    {"bank",
     {{1,
       "021000021",
       "1234567",
       "1520.40",
       {{"2024-03-01", 2500, "Payroll ACME", "Salary March"},
        // Three fares of the same price on one day are three transactions.
        {"2024-03-02", -1.49, "Metro fare"},
        {"2024-03-02", -1.49, "Metro fare"},
        {"2024-03-02", -1.49, "Metro fare"},
        {"2024-03-04", -12, "Monthly service fee", "", "", nullptr, nullptr, "FEE"},
        {"2024-03-31", 0.37, "Interest paid", "", "", nullptr, nullptr, "INT"}}}},
     0},
    {"card",
     {{2,
       "",
       "4111000011112222",
       "-230.10",
       {{"2024-05-03", -45.2, "Grocer"},
         {"2024-05-09", 100, "Payment thank you"},
         {"2024-05-20", -3.75, "INTEREST CHARGE ON PURCHASES", "", "", nullptr, nullptr, "INT"}}}},
     0},
    {"several accounts",
     {{1, "011000015", "555-01", "", {{"2024-01-05", -60, "Power & Light"}}},
      {8, "011000015", "555-02", "900.00", {{"2024-01-31", 1.2, "Savings credit"}}},
      {2, "", "5500111122223333", "", {{"2024-01-12", -19.99, "Streaming"}}}},
     0},
    {"non-ASCII and marked-up payees",
     {{1,
       "100200300",
       "DE44500105175407324931",
       "",
       {{"2024-02-01", -8.9, "Café Müller", "Frühstück"},
        {"2024-02-02", -30, "Łódź Sklep", "", "", nullptr, "?ód? Sklep"},
        {"2024-02-03", -70, "AT&T <Wireless>", "bill 2/24 > due"},
        {"2024-02-04", -5, "€ Kiosk 1 — Bahnhof", "", "", nullptr, "€ Kiosk 1 — Bahnhof"},
        {"2024-02-05", -15.5, "THE VERY LONG MERCHANT NAME OF A SHOP 12345", "", "",
         "THE VERY LONG MERCHANT NAME OF A", "THE VERY LONG MERCHANT NAME OF A"}}}},
     2},
    {"checks",
     {{1,
       "021000021",
       "99887766",
       "310.00",
       {{"2024-04-02", -120, "Check", "", "1045", nullptr, nullptr, "CHECK"},
        {"2024-04-08", -64.35, "Check", "", "1046", nullptr, nullptr, "CHECK"},
        {"2024-04-09", 300, "Deposit"}}}},
     0},
};

// Days since 1899-12-30 as a TDateTime, counted through Julian day numbers: "2024-03-02" gives
// 45353 and "1899-12-30" gives 0.
TDateTime Day(const char* iso) {
  return double(QDate::fromString(QLatin1String(iso), Qt::ISODate).toJulianDay() -
                QDate(1899, 12, 30).toJulianDay());
}

// The transactions of a statement case, in fresh accounts, as a reader would give them.
QList<TParsedTransaction*> Build(const TStatementCase& c) {
  QList<TParsedTransaction*> list;
  for (const TAccountCase& given : c.accounts) {
    // Each account case gets an account of its own, so the accounts of one case stay apart; rows
    // are appended in case order, which the index-by-index comparison relies on.
    auto* account = new TParsedAccount(QStringLiteral("statement.pdf"));
    account->AccountType = given.type;
    account->BankID = QLatin1String(given.bankId);
    account->AccountID = QLatin1String(given.accountId);
    account->RawBalance = QLatin1String(given.balance);
    account->Balance = QString::fromLatin1(given.balance).toDouble();
    for (const TRowCase& row : given.rows) {
      auto* t = new TParsedTransaction(account);
      t->SetDate(Day(row.date));
      t->SetAmount(row.amount);
      // Raw and display fields get the same text, so the expected name does not depend on which of
      // the two the output uses.
      t->SetRawName(QString::fromUtf8(row.payee));
      t->SetPayee(QString::fromUtf8(row.payee));
      t->SetRawMemo(QString::fromUtf8(row.memo));
      t->SetMemo(QString::fromUtf8(row.memo));
      t->SetCheckNum(QLatin1String(row.check));
      list.append(t);
    }
  }
  return list;
}

// What an importer should read from the case's output.
QList<TRead> Expected(const TStatementCase& c, bool sgml) {
  QList<TRead> expected;
  for (const TAccountCase& given : c.accounts)
    for (const TRowCase& row : given.rows) {
      // For "Łódź Sklep" the SGML forms expect its sgmlName "?ód? Sklep", and the XML form, which
      // has no name set, expects the payee itself; the long merchant name expects its first 32
      // characters in every form.
      const char* name = sgml && row.sgmlName ? row.sgmlName : row.name ? row.name : row.payee;
      // -1.49 with no type expects DEBIT, 100 expects CREDIT, and a type given in the case, such
      // as INT, overrides the sign.
      const char* type = row.type ? row.type : row.amount < 0 ? "DEBIT" : "CREDIT";
      // The FITID slot stays empty here and is filled from the reader's row in the test, since
      // only its presence and uniqueness are predicted.
      expected.append({QLatin1String(given.accountId), QLatin1String(row.date),
                       QString::number(row.amount, 'f', 2), QString::fromUtf8(name), QString(),
                       QLatin1String(type), QLatin1String(row.check)});
    }
  return expected;
}

QList<TRead> ReadByOwnReader(const QByteArray& bytes) {
  QList<TRead> read;
  const int n = TOFXParser::ParseStrings(
      DecodeTextLines(bytes), QStringLiteral("out.ofx"), nullptr, [&read](TParsedTransaction* t) {
        // The date goes back to ISO text through the same 1899-12-30 base that Day uses, and the
        // FITID is taken from Reference.
        read.append({t->AccountID(), QDate(1899, 12, 30).addDays(qint64(t->Date())).toString(
                                         Qt::ISODate),
                     QString::number(t->Amount(), 'f', 2), t->RawName(), t->Reference(),
                     t->TransType(), t->CheckNum()});
      });
  EXPECT_EQ(n, read.size());
  // Clears the registry so that nothing registered during the parse carries into the next read or
  // write.
  TAccountRegistry::DestroyAll();
  return read;
}

QList<TRead> ReadByOfxdump(const QByteArray& bytes) {
  QTemporaryDir dir;
  QFile file(dir.filePath(QStringLiteral("out.ofx")));
  EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
  // Closed before the dump so the bytes are on disk; QTemporaryDir removes the directory when the
  // function returns.
  file.close();
  bool found = false;
  const QList<TRead> read = ReadWithOfxdump(file.fileName(), found);
  EXPECT_TRUE(found) << "ofxdump is missing: scripts/bootstrap installs it";
  return read;
}

struct TForm {
  const char* name;
  TOfxOptions options;
};

const TForm kForms[] = {
    {"OFX 1.02", {}},
    {"OFX 2.11", {.Xml = true}},
    {"QFX/QBO", {.IntuBid = QStringLiteral("3000")}},
};

QByteArray Write(const TStatementCase& c, const TOfxOptions& options, int* replaced = nullptr) {
  const TOfxDocument doc = TOfxOutput::Document(Build(c), options);
  TAccountRegistry::DestroyAll();
  // Every case states its account numbers, so no account may be reported as unnamed.
  EXPECT_TRUE(doc.Unnamed.isEmpty());
  if (replaced) *replaced = doc.Replaced;
  return doc.Bytes;
}

class OfxOutputTest : public ::testing::Test {
 protected:
  void SetUp() override { TAccountRegistry::DestroyAll(); }
  void TearDown() override { TAccountRegistry::DestroyAll(); }
  // Declared before scopedLocale, so the fixed locale is built first and outlives the scope that
  // points at it.
  TFixedLocaleInfo locale;
  TScopedLocaleInfo scopedLocale{&locale};
};

// Each statement in each form reads back, by this program's reader and by libofx, as the same
// transactions: dates, amounts, names, types, check numbers and FITIDs; the FITIDs are the same
// on a second conversion and differ between identical rows.
TEST_F(OfxOutputTest, EveryFormReadsBackAsTheSameTransactions) {
  for (const TForm& form : kForms) {
    for (const TStatementCase& c : kStatements) {
      SCOPED_TRACE(std::string(form.name) + ", " + c.name);
      int replaced = -1;
      const QByteArray bytes = Write(c, form.options, &replaced);
      // Only the SGML forms have to replace characters; for the non-ASCII case that is 2, for "Ł"
      // and "ź".
      EXPECT_EQ(replaced, form.options.Xml ? 0 : c.replaced);
      const QList<TRead> own = ReadByOwnReader(bytes);
      const QList<TRead> libofx = ReadByOfxdump(bytes);
      QList<TRead> expected = Expected(c, !form.options.Xml);
      ASSERT_EQ(own.size(), expected.size());
      QSet<QString> fitIds;
      for (qsizetype i = 0; i < expected.size(); ++i) {
        // The FITID is copied from this program's own read before comparing, so the comparison
        // covers every other field; the FITID itself is only checked to be non-empty and unique,
        // including across the three identical metro fares.
        expected[i].fitId = own[i].fitId;
        EXPECT_EQ(own[i], expected[i]);
        EXPECT_FALSE(own[i].fitId.isEmpty());
        fitIds.insert(own[i].fitId);
      }
      EXPECT_EQ(fitIds.size(), expected.size()) << "FITIDs are not unique";
      EXPECT_EQ(libofx, expected);
      // A fresh Build and Write must read back as identical rows, FITIDs included.
      EXPECT_EQ(ReadByOwnReader(Write(c, form.options)), own) << "second conversion";
      EXPECT_EQ(bytes.startsWith("<?xml"), form.options.Xml);
      EXPECT_EQ(bytes.contains("<INTU.BID>3000"), !form.options.IntuBid.isEmpty());
    }
  }
}

// The FITID follows the row as read: a payee mapped or edited for the output keeps it, another
// account, day, amount or text gives another.
TEST_F(OfxOutputTest, FitIdFollowsTheRowAsRead) {
  TParsedTransaction t;
  t.SetDate(Day("2024-03-02"));
  t.SetAmount(-1.49);
  t.SetRawName(QStringLiteral("METRO 0042"));
  // The last argument tells identical rows apart, as the three equal metro fares need.
  const QString id = TOfxOutput::FitId(QStringLiteral("1234"), t, 0);
  t.SetMappedPayee(QStringLiteral("Metro"));
  EXPECT_EQ(TOfxOutput::FitId(QStringLiteral("1234"), t, 0), id);
  EXPECT_NE(TOfxOutput::FitId(QStringLiteral("1235"), t, 0), id);
  EXPECT_NE(TOfxOutput::FitId(QStringLiteral("1234"), t, 1), id);
  t.SetAmount(-1.48);
  EXPECT_NE(TOfxOutput::FitId(QStringLiteral("1234"), t, 0), id);
  t.SetAmount(-1.49);
  t.SetDate(Day("2024-03-03"));
  EXPECT_NE(TOfxOutput::FitId(QStringLiteral("1234"), t, 0), id);
}

// Account numbers a statement does not print come from the caller; without them the document
// is not written and names the account.
TEST_F(OfxOutputTest, AccountsWithoutNumbersAreCompletedOrNamed) {
  auto* account = new TParsedAccount(QStringLiteral("statement.pdf"));
  auto* t = new TParsedTransaction(account);
  t->SetDate(Day("2024-03-02"));
  t->SetAmount(-5);
  t->SetPayee(QStringLiteral("Shop"));
  TOfxOptions options;
  TOfxDocument doc = TOfxOutput::Document({t}, options);
  // With no account number and no Complete callback, nothing is written and the account is
  // reported with its first transaction.
  EXPECT_TRUE(doc.Bytes.isEmpty());
  ASSERT_EQ(doc.Unnamed.size(), 1);
  EXPECT_EQ(doc.Unnamed[0].First, t);

  // Complete receives the transaction and the account record to fill in, here as a credit card
  // numbered 4111.
  options.Complete = [](const TParsedTransaction&, TOfxAccount& a) {
    a.Kind = TOfxAccount::CreditCard;
    a.AccountId = QStringLiteral("4111");
  };
  doc = TOfxOutput::Document({t}, options);
  EXPECT_TRUE(doc.Unnamed.isEmpty());
  EXPECT_TRUE(doc.Bytes.contains("<CREDITCARDMSGSRSV1>"));
  EXPECT_TRUE(doc.Bytes.contains("<CCACCTFROM>\r\n<ACCTID>4111\r\n</CCACCTFROM>"));
  EXPECT_FALSE(doc.Bytes.contains("<LEDGERBAL>")) << "a balance the statement does not state";
}

}  // namespace
