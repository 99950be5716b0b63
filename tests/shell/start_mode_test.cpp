/*
 * Tests DecideStartMode, which picks the start mode from the command-line parameters and whether a
 * setup copy was already tried, and ExtractFileExt, which returns a name's last extension.
 */
#include <gtest/gtest.h>

#include "shell/start_mode.h"

namespace {

TEST(StartModeTest, DecidesFromParameters) {
  const struct {
    QStringList params;
    bool setupAttempted;
    TStartMode mode;
  } cases[] = {
      {{"--setup-copy", "/tmp/x"}, false, TStartMode::Setup},
      {{"--setup-copy", "/tmp/x"}, true, TStartMode::Setup},
      // A statement called "setup" is converted like any other, never taken for the setup copy.
      {{"setup", "report.csv"}, false, TStartMode::Quiet},
      {{"setup", "/tmp/x"}, false, TStartMode::Interactive},
      {{"--setup-copy", "a", "b"}, false, TStartMode::Options},
      {{"setup"}, false, TStartMode::Interactive},
      {{"a.pdf", "b.qfx", "out.CSV"}, false, TStartMode::Quiet},
      {{"a.pdf", "out.csv"}, false, TStartMode::Quiet},
      {{"a.pdf", "out.csv"}, true, TStartMode::Interactive},
      {{"out.csv"}, false, TStartMode::Interactive},
      {{"a.pdf", "out.xlsx"}, false, TStartMode::Interactive},
      {{"a.pdf", "csv"}, false, TStartMode::Interactive},
      {{"a.pdf", "dir.csv/out"}, false, TStartMode::Interactive},
      {{"--setup-copy", "out.csv"}, false, TStartMode::Setup},
      {{"--setup-copy", "--help"}, false, TStartMode::Setup},
      {{"a.pdf", "-o", "out.csv"}, false, TStartMode::Options},
      {{"a.pdf", "out.csv", "-q"}, true, TStartMode::Options},
      {{"--help"}, false, TStartMode::Options},
      {{"-"}, false, TStartMode::Options},
      {{}, false, TStartMode::Interactive},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DecideStartMode(c.params, c.setupAttempted), c.mode)
        << c.params.join(' ').toStdString();
}

// Only a dot after the last slash counts, so a dotted folder with a name lacking an extension
// gives an empty string.
TEST(StartModeTest, ExtensionKeepsItsDotAndCase) {
  EXPECT_EQ(ExtractFileExt("/a/b/out.CSV"), ".CSV");
  EXPECT_EQ(ExtractFileExt("archive.tar.gz"), ".gz");
  EXPECT_EQ(ExtractFileExt("/a.b/noext"), "");
  EXPECT_EQ(ExtractFileExt(""), "");
}

}  // namespace
