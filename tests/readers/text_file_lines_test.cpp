#include <gtest/gtest.h>

#include <QTemporaryFile>

#include "readers/text_file_lines.h"

namespace {

struct DecodeCase {
  const char* name;
  QByteArray bytes;
  QStringList lines;
};

TEST(TextFileLinesTest, DecodesByMarkOrAsUtf8OrWindows1252) {
  const DecodeCase cases[] = {
      {"plain ascii, CR LF", "a\r\nb\r\n", {"a", "b"}},
      {"LF and lone CR", "a\nb\rc", {"a", "b", "c"}},
      {"empty lines kept", "a\n\n\nb", {"a", "", "", "b"}},
      {"empty file", "", {}},
      {"utf-8 without mark", "caf\xC3\xA9\n", {QString::fromUtf8("caf\xC3\xA9")}},
      {"utf-8 mark dropped", "\xEF\xBB\xBF<OFX>", {"<OFX>"}},
      {"invalid utf-8 is 1252", "caf\xE9 \x80 \x93x\x94", {QString::fromUtf8("café € “x”")}},
      {"utf-16 LE",
       QByteArray("\xFF\xFE"
                  "a\0\n\0\xE9\0",
                  8),
       {"a", QString::fromUtf8("é")}},
      {"utf-16 BE", QByteArray("\xFE\xFF\0a\0\r\0\n\0b", 10), {"a", "b"}},
  };
  for (const DecodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DecodeTextLines(c.bytes), c.lines);
  }
}

// The text read with the lines is built in place from the decoded buffer, not by joining the
// lines: both must agree on every kind and mix of line breaks.
TEST(TextFileLinesTest, TextIsTheLinesJoinedByLineFeeds) {
  const QByteArray inputs[] = {
      "a\r\nb\r\n",
      "a\nb\rc",
      "a\r\r\nb",
      "a\n\n",
      "a\r",
      "\r\n",
      "",
      "no break",
      "a\n\r\n\r\rb\r",
      "\n\nx",
      "caf\xE9\r\n",
      "\xEF\xBB\xBFx\r\ny",
      QByteArray("\xFF\xFE"
                 "a\0\r\0\n\0b\0\r\0",
                 12),
  };
  for (const QByteArray& bytes : inputs) {
    SCOPED_TRACE(bytes.toHex().toStdString());
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    file.write(bytes);
    file.close();
    QString text;
    QStringList lines;
    ASSERT_TRUE(ReadTextFile(file.fileName(), text, lines));
    EXPECT_EQ(lines, DecodeTextLines(bytes));
    EXPECT_EQ(text, lines.join(u'\n'));
  }
  QString text = "old";
  QStringList lines = {"old"};
  EXPECT_FALSE(ReadTextFile("/no/such/dir/file.ofx", text, lines));
  EXPECT_TRUE(text.isEmpty());
  EXPECT_TRUE(lines.isEmpty());
}

TEST(TextFileLinesTest, ReadsAFileAndReportsAMissingOne) {
  QTemporaryFile file;
  ASSERT_TRUE(file.open());
  file.write("!Type:Bank\r\nD01/05/2020\r\n^");
  file.close();
  QStringList lines;
  ASSERT_TRUE(ReadTextFileLines(file.fileName(), lines));
  EXPECT_EQ(lines, QStringList({"!Type:Bank", "D01/05/2020", "^"}));
  EXPECT_FALSE(ReadTextFileLines(file.fileName() + "-missing", lines));
  EXPECT_TRUE(lines.isEmpty());
}

}  // namespace
