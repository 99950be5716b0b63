// The OFX targets in the window: the save dialog's proposal, the account question asked once
// per statement, and the account dialog itself.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "shell/bad_pdf_files.h"
#include "shell/convert_rules.h"
#include "window/ofx_account_dialog.h"
#include "window_fixture.h"

namespace {

// Registers the application environment with googletest before any test runs; googletest owns the
// object, and the pointer is kept only so that the call runs during static initialisation.
const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new TApplicationEnvironment);

// Each test gets a fresh home, a dialog log and a temporary output folder that is removed when the
// test ends. The log's queued answers feed the window's dialogs, and its lists record what was
// asked and shown.
class MainWindowOfx : public ::testing::Test {
 protected:
  TTempHome home;
  TDialogLog log;
  QTemporaryDir out;
};

// The first conversion has no account answer queued, so the account question is cancelled and
// nothing is written. `OfxAsked` records the input's file name once per question.
TEST_F(MainWindowOfx, QfxTargetAsksForTheAccountOnceAndWritesTheDownload) {
  TfmMain window({Example("checking.qif")}, log.Dialogs());
  const int index = int(window.Session().Targets().indexOf("QFX Quicken"));
  ASSERT_GE(index, 0);
  window.rgCSVTargetButtons->button(index)->click();

  // Cancelled: nothing is written, and the message says what is missing.
  log.SaveAnswers << out.path() + "/march";
  window.Convert();
  // The save dialog is still opened, and it offers only the QFX extension.
  EXPECT_EQ(log.SaveFilters.last(), "(*.qfx)");
  EXPECT_EQ(log.OfxAsked, QStringList{"checking.qif"});
  EXPECT_FALSE(QFile::exists(out.path() + "/march.qfx"));
  ASSERT_EQ(log.Messages.size(), 1);
  EXPECT_TRUE(log.Messages[0].contains("names no account number and no bank id"))
      << log.Messages[0].toStdString();

  log.Messages.clear();
  // The fields are the kind, the bank id, then the account id, as the written `BANKID` 021000021
  // and `ACCTID` 12345678 show.
  log.OfxAnswers << TOfxAccount{TOfxAccount::Checking, "021000021", "12345678"};
  log.SaveAnswers << out.path() + "/march";
  window.Convert();
  const QByteArray written = ReadBytes(out.path() + "/march.qfx");
  EXPECT_TRUE(written.contains("<BANKID>021000021\r\n<ACCTID>12345678\r\n<ACCTTYPE>CHECKING"));
  EXPECT_TRUE(written.contains("<INTU.BID>3000"));
  // The download holds one `STMTTRN` block for each session row.
  EXPECT_EQ(written.count("<STMTTRN>"), window.Session().Rows().size());
  EXPECT_EQ(log.Messages, QStringList{TargetMessage("QFX Quicken")});

  // The next conversion of the statement takes the account given.
  log.SaveAnswers << out.path() + "/again";
  window.Convert();
  // The count stays at two, one cancelled and one answered: the third conversion reuses the stored
  // account without asking.
  EXPECT_EQ(log.OfxAsked.size(), 2);
  EXPECT_TRUE(ReadBytes(out.path() + "/again.qfx").contains("<ACCTID>12345678"));
}

TEST_F(MainWindowOfx, AccountDialogTakesANumberAndABankUnlessACard) {
  // An empty account keeps OK disabled. The account id typed later is trimmed, so " 4111 " becomes
  // "4111".
  TOfxAccountDialog dialog(nullptr, "statement.pdf", TOfxAccount{});
  EXPECT_FALSE(dialog.Ok->isEnabled());
  dialog.AccountId->setText(" 4111 ");
  EXPECT_FALSE(dialog.Ok->isEnabled()) << "a bank account needs its bank id";
  // The kind box's index is the `TOfxAccount` kind value. A credit card needs no bank id, so the
  // bank field is disabled.
  dialog.Kind->setCurrentIndex(TOfxAccount::CreditCard);
  EXPECT_TRUE(dialog.Ok->isEnabled());
  EXPECT_FALSE(dialog.BankId->isEnabled());
  const TOfxAccount card = dialog.Account();
  EXPECT_EQ(card.Kind, TOfxAccount::CreditCard);
  EXPECT_EQ(card.AccountId, "4111");

  // Going back to a bank kind makes the bank id required again.
  dialog.Kind->setCurrentIndex(TOfxAccount::Savings);
  EXPECT_FALSE(dialog.Ok->isEnabled());
  dialog.BankId->setText("021000021");
  EXPECT_TRUE(dialog.Ok->isEnabled());
  EXPECT_EQ(dialog.Account().BankId, "021000021");
}

// The OFX options show while an OFX target is chosen, the institution id only for the two that
// write it; what is set there is written and kept for the next start.
TEST_F(MainWindowOfx, OfxOptionsShowForTheOfxTargetsAndAreStored) {
  const auto click = [](TfmMain& window, const char* target) {
    const int index = int(window.Session().Targets().indexOf(target));
    ASSERT_GE(index, 0) << target;
    window.rgCSVTargetButtons->button(index)->click();
  };
  {
    TfmMain window({Example("checking.qif")}, log.Dialogs());
    // For each target, this states whether the OFX options panel and the institution id field
    // should be visible.
    const struct {
      const char* target;
      bool options;
      bool intuBid;
    } cases[] = {{"OFX", true, false},
                 {"Regular CSV", false, false},
                 {"QFX Quicken", true, true},
                 {"QBO QuickBooks", true, true}};
    for (const auto& c : cases) {
      click(window, c.target);
      EXPECT_EQ(window.paOfxOptions->isVisibleTo(&window), c.options) << c.target;
      EXPECT_EQ(window.edIntuBid->isVisibleTo(&window), c.intuBid) << c.target;
    }
    // Version index 1 gives XML output, and the currency typed as "eur" is written and kept
    // upper-case as "EUR".
    window.cbOfxVersion->setCurrentIndex(1);
    window.edOfxCurrency->clear();
    QTest::keyClicks(window.edOfxCurrency, "eur");
    window.edIntuBid->clear();
    QTest::keyClicks(window.edIntuBid, "12345");

    log.OfxAnswers << TOfxAccount{TOfxAccount::Checking, "021000021", "12345678"};
    log.SaveAnswers << out.path() + "/march";
    window.Convert();
    // QBO QuickBooks was the last target clicked, so the written file gets the .qbo extension.
    const QByteArray written = ReadBytes(out.path() + "/march.qbo");
    EXPECT_TRUE(written.startsWith("<?xml")) << written.left(80).toStdString();
    EXPECT_TRUE(written.contains("<INTU.BID>12345</INTU.BID>"));
    EXPECT_TRUE(written.contains("<CURDEF>EUR</CURDEF>"));
    window.close();
  }
  // A second window, made after the first closes, brings back the QBO target with its OFX panel
  // and the options set above.
  TfmMain window({}, log.Dialogs());
  EXPECT_TRUE(window.paOfxOptions->isVisibleTo(&window));
  EXPECT_EQ(window.cbOfxVersion->currentIndex(), 1);
  EXPECT_EQ(window.edOfxCurrency->text(), "EUR");
  EXPECT_EQ(window.edIntuBid->text(), "12345");
}

}  // namespace
