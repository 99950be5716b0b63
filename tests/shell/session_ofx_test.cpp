#include <gtest/gtest.h>

#include <QFile>

#include <optional>

#include "model/parsed_account.h"
#include "shell/bad_pdf_files.h"
#include "shell/convert_rules.h"
#include "shell/session.h"
#include "support/balance_statements.h"
#include "temp_home.h"

namespace {

const QString kExamples = QStringLiteral(FX_SOURCE_DIR "/examples/");

// Answers the account question with Answer, or cancels when there is none.
class TOfxHost : public ISessionHost {
 public:
  void ShowMessage(const QString& text) override { Messages.append(text); }
  void ShowInformation(const QString& text) override { Messages.append(text); }
  bool AskOfxAccount(const QString& statement, TOfxAccount& account) override {
    Asked.append(statement);
    if (!Answer) return false;
    account = *Answer;
    return true;
  }
  QStringList Messages;
  QStringList Asked;
  std::optional<TOfxAccount> Answer;
};

class SessionOfxTest : public ::testing::Test {
 protected:
  void TearDown() override { TAccountRegistry::DestroyAll(); }
  TTempHome home;
  TOfxHost host;
};

// A statement that prints no account is asked for once; the answer is kept across saves and
// sessions, and a cancelled question writes nothing.
TEST_F(SessionOfxTest, AnAccountTheStatementDoesNotPrintIsAskedOnceAndStored) {
  const QString out = home.Path() + "/out.qbo";
  {
    TSession session(&host);
    session.RestoreSettings("English", false);
    session.OpenInputFile(kExamples + "checking.qif");
    session.SelectTarget(session.Targets().indexOf("QBO QuickBooks"));

    EXPECT_FALSE(session.SaveCSV(session.PrepareTransactionList(), out));
    EXPECT_EQ(host.Asked, QStringList{"checking.qif"});
    ASSERT_EQ(host.Messages.size(), 1);
    EXPECT_TRUE(host.Messages[0].startsWith("The statement of checking.qif names no account "
                                            "number and no bank id"))
        << host.Messages[0].toStdString();
    EXPECT_FALSE(QFile::exists(out));

    host.Messages.clear();
    host.Answer = TOfxAccount{TOfxAccount::Savings, "021000021", "777"};
    EXPECT_TRUE(session.SaveCSV(session.PrepareTransactionList(), out));
    EXPECT_EQ(host.Asked.size(), 2);
    const QByteArray written = ReadBytes(out);
    EXPECT_TRUE(written.contains("<BANKID>021000021\r\n<ACCTID>777\r\n<ACCTTYPE>SAVINGS"));
    EXPECT_TRUE(written.contains("<INTU.BID>3000"));
    EXPECT_EQ(host.Messages, QStringList{TargetMessage("QBO QuickBooks")});

    host.Answer.reset();
    EXPECT_TRUE(session.SaveCSV(session.PrepareTransactionList(), out));
    EXPECT_EQ(host.Asked.size(), 2) << "asked again";
    session.StoreSettings();
  }
  TAccountRegistry::DestroyAll();
  TSession session(&host);
  session.RestoreSettings("English", false);
  ASSERT_TRUE(session.OfxAccounts().contains("checking.qif"));
  EXPECT_EQ(session.OfxAccounts()["checking.qif"].AccountId, "777");
  EXPECT_EQ(session.OfxAccounts()["checking.qif"].Kind, TOfxAccount::Savings);
}

// A download that names its account is written as it is, without a question.
TEST_F(SessionOfxTest, AStatementThatNamesItsAccountIsNotAsked) {
  TSession session(&host);
  session.RestoreSettings("English", false);
  session.OpenInputFile(kExamples + "credit-card.ofx");
  session.SelectTarget(session.Targets().indexOf("OFX"));
  const QString out = home.Path() + "/out.ofx";
  EXPECT_TRUE(session.SaveCSV(session.PrepareTransactionList(), out));
  EXPECT_TRUE(host.Asked.isEmpty());
  EXPECT_TRUE(ReadBytes(out).contains("<CCACCTFROM>\r\n<ACCTID>4417000011112222"));
}

// A PDF statement that prints its account number and bank id is written with them and no
// question, its period and balance with it; one that prints none (here a card statement) is asked
// for by its file, as before, and keeps its own period and balance.
TEST_F(SessionOfxTest, APdfStatementPrintingItsAccountIsNotAsked) {
  TPdfFixture named = BalanceBankStatement({.summary = true});
  named.Text("Account number 0012-345678", 330, 40, 9).Text("Sort code 12-34-56", 330, 52, 9);
  const QString namedPdf = home.Path() + "/named.pdf";
  const QString unnamedPdf = home.Path() + "/unnamed.pdf";
  ASSERT_TRUE(named.Write(namedPdf));
  ASSERT_TRUE(BalanceCardStatement(false).Write(unnamedPdf));

  TSession session(&host);
  session.RestoreSettings("English", false);
  session.SetInputDateFormatIndex(int(TSession::InputDateFormats().indexOf("M/D/Y")));
  session.SelectTarget(session.Targets().indexOf("OFX"));
  const QString out = home.Path() + "/out.ofx";
  session.OpenInputFile(namedPdf);
  EXPECT_TRUE(session.SaveCSV(session.PrepareTransactionList(), out));
  EXPECT_TRUE(host.Asked.isEmpty()) << host.Asked.join(", ").toStdString();
  const QByteArray written = ReadBytes(out);
  EXPECT_TRUE(written.contains("<BANKID>12-34-56\r\n<ACCTID>0012-345678")) << written.toStdString();
  EXPECT_TRUE(written.contains("<DTSTART>20240301\r\n<DTEND>20240331"));
  EXPECT_TRUE(written.contains("<BALAMT>1120.50\r\n<DTASOF>20240331"));

  session.OpenInputFile(unnamedPdf);
  host.Answer = TOfxAccount{TOfxAccount::Checking, "021000021", "777"};
  EXPECT_TRUE(session.SaveCSV(session.PrepareTransactionList(), out));
  EXPECT_EQ(host.Asked, QStringList{"unnamed.pdf"});
  const QByteArray both = ReadBytes(out);
  EXPECT_TRUE(both.contains("<ACCTID>0012-345678")) << both.toStdString();
  EXPECT_TRUE(both.contains("<BANKID>021000021\r\n<ACCTID>777")) << both.toStdString();
  // The statement that prints no number still gives its own period and balance.
  EXPECT_EQ(both.count("<LEDGERBAL>"), 2) << both.toStdString();
  EXPECT_TRUE(both.contains("<DTSTART>20250106\r\n<DTEND>20250205")) << both.toStdString();
  EXPECT_TRUE(both.contains("<BALAMT>-620.00\r\n<DTASOF>20250205")) << both.toStdString();
}

}  // namespace
