#include <gtest/gtest.h>

#include <QTemporaryFile>

#include <random>

#include "reader_test_support.h"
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
    EXPECT_EQ(LineList(DecodeTextLines(c.bytes)), c.lines);
  }
}

// The text is the decoded buffer with its line breaks made "\n" in place and the lines are found
// in it apart: both must agree on every kind and mix of line breaks.
TEST(TextFileLinesTest, TextIsTheLinesJoinedByLineFeeds) {
  const DecodeCase cases[] = {
      {"CR LF", "a\r\nb\r\n", {"a", "b"}},
      {"mixed", "a\nb\rc", {"a", "b", "c"}},
      {"CR CR LF", "a\r\r\nb", {"a", "", "b"}},
      {"final empty line", "a\n\n", {"a", ""}},
      {"final CR", "a\r", {"a"}},
      {"only a break", "\r\n", {""}},
      {"empty", "", {}},
      {"no break", "no break", {"no break"}},
      {"many breaks", "a\n\r\n\r\rb\r", {"a", "", "", "", "b"}},
      {"leading breaks", "\n\nx", {"", "", "x"}},
      {"1252", "caf\xE9\r\n", {QString::fromUtf8("café")}},
      {"utf-8 mark", "\xEF\xBB\xBFx\r\ny", {"x", "y"}},
      {"utf-16 LE",
       QByteArray("\xFF\xFE"
                  "a\0\r\0\n\0b\0\r\0",
                  12),
       {"a", "b"}},
  };
  for (const DecodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    file.write(c.bytes);
    file.close();
    TTextLines lines;
    ASSERT_TRUE(ReadTextFile(file.fileName(), lines));
    EXPECT_EQ(LineList(lines), c.lines);
    EXPECT_EQ(lines.Text(), c.lines.join(u'\n'));
  }
  TTextLines lines(QStringList{"old"});
  EXPECT_FALSE(ReadTextFile("/no/such/dir/file.ofx", lines));
  EXPECT_TRUE(lines.isEmpty());
  EXPECT_TRUE(lines.Text().isEmpty());
}

TEST(TextFileLinesTest, ReadsAFileAndReportsAMissingOne) {
  QTemporaryFile file;
  ASSERT_TRUE(file.open());
  file.write("!Type:Bank\r\nD01/05/2020\r\n^");
  file.close();
  TTextLines lines;
  ASSERT_TRUE(ReadTextFile(file.fileName(), lines));
  EXPECT_EQ(LineList(lines), QStringList({"!Type:Bank", "D01/05/2020", "^"}));
  EXPECT_FALSE(ReadTextFile(file.fileName() + "-missing", lines));
  EXPECT_TRUE(lines.isEmpty());
}

// The lines are views into the object's text: they must stay right when the object is copied or
// moved and the original is gone, and when the string it was made from changes afterwards.
TEST(TextFileLinesTest, LinesStayValidWithTheirText) {
  QString source = QStringLiteral("first\r\nsecond\nthird");
  source.detach();
  TTextLines moved;
  TTextLines copied;
  {
    TTextLines original(source);
    copied = original;
    moved = std::move(original);
  }
  source.fill(u'x');
  source.squeeze();
  for (const TTextLines* lines : {&moved, &copied}) {
    EXPECT_EQ(LineList(*lines), QStringList({"first", "second", "third"}));
    EXPECT_EQ(lines->Text(), "first\nsecond\nthird");
  }

  QString shared = QStringLiteral("a\nb");
  shared.detach();
  const TTextLines fromShared(shared);  // no break to turn: the text is shared, not copied
  shared[0] = u'z';
  EXPECT_EQ(LineList(fromShared), QStringList({"a", "b"}));
}

// Line breaks are searched several characters at a time: generated texts with breaks at every
// offset and lines of every length must give the lines a plain reading gives.
TEST(TextFileLinesTest, BreaksAtAnyOffsetOfLongText) {
  std::mt19937 random(11);
  const char16_t alphabet[] = {u'a', u'\r', u'\n', u' ', u'\u00e9', u'\u0d0a', u'\u0a0d', u'z'};
  for (int round = 0; round < 400; ++round) {
    const int length = int(random() % 120);
    const int breaks = 1 + int(random() % 40);  // one character in `breaks` is a break
    QString text;
    for (int i = 0; i < length; ++i) {
      const bool isBreak = random() % breaks == 0;
      text += QChar(isBreak ? alphabet[1 + random() % 2] : alphabet[random() % 8]);
    }
    QStringList expected;
    QString line;
    for (qsizetype i = 0; i < text.size(); ++i) {
      if (text[i] == u'\r' || text[i] == u'\n') {
        expected.append(line);
        line.clear();
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      } else {
        line += text[i];
      }
    }
    if (!line.isEmpty()) expected.append(line);
    SCOPED_TRACE(text.toUtf8().toPercentEncoding().toStdString());
    const TTextLines lines(text);
    EXPECT_EQ(LineList(lines), expected);
    EXPECT_EQ(lines.Text(), expected.join(u'\n'));
  }
}

// Lines given one by one are kept whole, line breaks inside them included.
TEST(TextFileLinesTest, GivenLinesAreKeptWhole) {
  const QStringList given{"a\rb", "", "c\nd", ""};
  const TTextLines lines(given);
  EXPECT_EQ(lines.size(), 4);
  EXPECT_EQ(LineList(lines), given);
  EXPECT_EQ(lines.Text(), "a\rb\n\nc\nd\n");
  EXPECT_TRUE(TTextLines(QStringList()).isEmpty());
  EXPECT_EQ(LineList(TTextLines(QStringList{""})), QStringList{""});
}

}  // namespace

// A file past the bound is refused before it is read: made sparse, it takes no disk space, and
// its statement lines do not reach the lines.
TEST(TextFileLinesTest, AFileLargerThanTheBoundIsNotRead) {
  QTemporaryFile file;
  ASSERT_TRUE(file.open());
  file.write("!Type:Bank\nD01/05/2020\nT-5\n^\n");
  ASSERT_TRUE(file.resize(kMaxTextFileBytes + 1));
  file.close();
  TTextLines lines(QStringList{"old"});
  QString problem;
  EXPECT_FALSE(ReadTextFile(file.fileName(), lines, &problem));
  EXPECT_TRUE(lines.isEmpty());
  EXPECT_TRUE(problem.contains(QString::number(kMaxTextFileBytes + 1) + " bytes"))
      << problem.toStdString();
  EXPECT_TRUE(problem.contains(QString::number(kMaxTextFileBytes >> 20) + " MiB"))
      << problem.toStdString();

  // Cut down below the bound, the same file reads.
  ASSERT_TRUE(file.resize(64));
  ASSERT_TRUE(ReadTextFile(file.fileName(), lines, &problem));
  EXPECT_EQ(lines[0], u"!Type:Bank");
}
