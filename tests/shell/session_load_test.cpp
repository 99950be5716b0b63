#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "model/parsed_account.h"
#include "shell/session.h"

namespace {

class TRecordingHost : public ISessionHost {
 public:
  void ShowMessage(const QString& text) override { Messages.append(text); }
  void ShowInformation(const QString& text) override { Messages.append(text); }
  void LoadingProgress(int count) override { Progress.append(count); }
  QStringList Messages;
  QList<int> Progress;
};

const QString kExamples = QStringLiteral(FX_SOURCE_DIR "/examples/");

class SessionLoadTest : public ::testing::Test {
 protected:
  void TearDown() override { TAccountRegistry::DestroyAll(); }
  TRecordingHost host;
};

TEST_F(SessionLoadTest, LoadsAnOFXStatement) {
  TSession session(&host);
  session.LoadFile(kExamples + "credit-card.ofx");
  ASSERT_EQ(session.Transactions().size(), 4);
  EXPECT_DOUBLE_EQ(session.Transactions()[0]->Amount(), -23.80);
  EXPECT_EQ(session.Transactions()[1]->RawName(), "GREENLEAF MARKET #221");
  EXPECT_TRUE(session.RawText.startsWith("OFXHEADER:100\n"));
  EXPECT_TRUE(host.Messages.isEmpty());
  EXPECT_FALSE(host.Progress.isEmpty());

  // A second file adds to the list.
  session.LoadFile(kExamples + "credit-card.ofx");
  EXPECT_EQ(session.Transactions().size(), 8);
  session.ClearListView();
  EXPECT_TRUE(session.Transactions().isEmpty());
}

TEST_F(SessionLoadTest, MissingFileShowsTheRenameMessageAndLoadsNothing) {
  TSession session(&host);
  session.LoadFile("/no/such/dir/statement.ofx");
  EXPECT_EQ(host.Messages,
            QStringList({"Please rename the file, so it does not have accented characters."}));
  EXPECT_TRUE(session.Transactions().isEmpty());
}

TEST_F(SessionLoadTest, ReaderChosenByWholeExtension) {
  QFile f(kExamples + "credit-card.ofx");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
  int delivered = 0;
  const TImportItemCallback take = [&delivered](TParsedTransaction* t) {
    ++delivered;
    delete t;
  };
  const TLoadCallback progress = [](int, int) { return true; };
  for (const char* name : {"a.qfx", "a.QBO", "dir.x/a.ofc", "a.aso", "a.OFX"}) {
    delivered = 0;
    EXPECT_EQ(
        TSession::ParseInterchangeStrings(lines, name, "", "", nullptr, nullptr, take, progress), 4)
        << name;
    EXPECT_EQ(delivered, 4) << name;
  }
  for (const char* name : {"a.txt", "a.fx", "a", "a.ofx.bak", "a.pdf"})
    EXPECT_EQ(
        TSession::ParseInterchangeStrings(lines, name, "", "", nullptr, nullptr, take, progress), 0)
        << name;
}

}  // namespace
