#include <gtest/gtest.h>

#include <QFile>

#include <optional>

#include "model/parsed_account.h"
#include "shell/bad_pdf_files.h"
#include "shell/convert_rules.h"
#include "shell/session.h"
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

}  // namespace
