/*
 * Runs the OFX and QIF readers over empty, random, truncated, mutated and external inputs, and
 * checks properties that must hold for any input. Each case goes through Check. Check decodes the
 * bytes into lines and counts the '<' and '^' characters to set an upper bound on progress steps.
 * It then parses with each reader in turn, passing Collect() so parsed transactions land in items,
 * and CheckItems verifies them against the live account registry. The account and security
 * registries are global, so every parse is followed by DestroyAll and Clear; otherwise the next
 * run would see the previous run's accounts.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSet>

#include <random>

#include "reader_test_support.h"
#include "readers/ofx_parser.h"
#include "readers/qif_parser.h"
#include "support/test_context.h"

namespace {

// Runs both readers over text and checks what must hold for any input: every transaction handed
// over is bound to a live account and numbered within the count, the count is what was handed
// over, and the number of steps is bounded by the size of the input (no reader loops).
class BadInputTest : public ReaderTest {
 protected:
  // Both readers get the same decoded lines. For OFX, progress steps may not exceed one per '<'
  // plus two plus one per transaction returned. For QIF, they may not exceed one per line plus one
  // per '^'. Because of these bounds, a reader that loops without consuming input fails the test
  // instead of hanging.
  void Check(const QByteArray& bytes) {
    const TTextLines lines = DecodeTextLines(bytes);
    qsizetype tags = 0;
    qsizetype marks = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
      tags += lines[i].count(u'<');
      marks += lines[i].count(u'^');
    }

    int steps = 0;
    // Counts only mode-1 calls and always answers true, so reading is never stopped early and
    // every transaction reaches items.
    auto count = [&steps](int mode, int) {
      if (mode == 1) ++steps;
      return true;
    };
    items.clear();
    const int ofx = TOFXParser::ParseStrings(lines, "bad.ofx", count, Collect());
    ASSERT_EQ(ofx, int(items.size()));
    EXPECT_LE(steps, tags + 2 + ofx);
    CheckItems(ofx);
    // Clearing here lets the QIF run start with no accounts, so CheckItems afterwards sees only
    // what the QIF reader created.
    TAccountRegistry::DestroyAll();
    TSecurityRegistry::Clear();

    steps = 0;
    items.clear();
    const int qif = TQIFParser::ParseStrings(lines, "bad.qif", TestContext(), count, Collect(),
                                             nullptr, nullptr, "m/d/y");
    ASSERT_EQ(qif, int(items.size()));
    EXPECT_LE(steps, lines.size() + marks);
    CheckItems(qif);
    TAccountRegistry::DestroyAll();
    TSecurityRegistry::Clear();
  }

  // Snapshots the registry's accounts into a set. Each item must point to one of them and be
  // listed in that account's Transactions. Its Row must lie between 1 and count plus that
  // account's size; for example, with 3 transactions returned and 2 in the account, rows 1 to 5
  // pass.
  void CheckItems(int count) {
    const QSet<const TParsedAccount*> accounts(TAccountRegistry::Accounts().cbegin(),
                                               TAccountRegistry::Accounts().cend());
    for (const TParsedTransaction* t : items) {
      ASSERT_NE(t->Account(), nullptr);
      ASSERT_TRUE(accounts.contains(t->Account()));
      // const_cast is needed only because the list holds non-const pointers; nothing is modified.
      EXPECT_TRUE(t->Account()->Transactions().contains(const_cast<TParsedTransaction*>(t)));
      EXPECT_GE(t->Row(), 1);
      EXPECT_LE(t->Row(), count + int(t->Account()->Transactions().size()));
    }
  }

  // Reads every regular file in the fixtures folder, in name order, as raw bytes. A file that
  // cannot be opened is skipped rather than failing here; SurvivesMutatedFixtures guards the
  // count.
  static QList<QByteArray> Fixtures() {
    QList<QByteArray> files;
    const QDir dir(QStringLiteral(FX_SOURCE_DIR "/tests/readers/fixtures"));
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
      QFile f(dir.filePath(name));
      if (f.open(QIODevice::ReadOnly)) files.append(f.readAll());
    }
    return files;
  }
};

TEST_F(BadInputTest, SurvivesEmptyBinaryLongAndUnbalancedInput) {
  Check(QByteArray());
  Check(QByteArray("\n\n\r\n"));

  // The fixed seed makes the 64 KiB of random bytes the same on every run, so a failure
  // reproduces.
  std::mt19937 random(7);
  QByteArray binary(64 * 1024, '\0');
  for (char& c : binary) c = char(random() & 0xFF);
  Check(binary);
  Check("<OFX>" + binary);
  Check("!Type:Bank\n" + binary);

  // 3000 statements, each opened and never closed, with a record ending in an end tag; this
  // stresses the rule that a new statement ends the open one.
  Check("<OFX>" + QByteArray("<STMTRS><STMTTRN><NAME>x<TRNAMT>1</STMTTRN>").repeated(3000));
  // 1 << 18 is 262144 characters: a run of bare '<' or '>' with no tag names, or one value that
  // never ends.
  Check("<OFX>" + QByteArray(1 << 18, '<'));
  Check("<OFX>" + QByteArray(1 << 18, '>'));
  Check("<OFX><STMTRS><STMTTRN><NAME>" + QByteArray(1 << 18, 'x'));
  Check(QByteArray(1 << 18, '^'));
  Check(QByteArray("T1\r").repeated(100000));  // lines ended by CR alone
  Check("^D1/1/2020" + QByteArray("^T1").repeated(20000));
  Check("D1/1/2020\nP" + QByteArray(1 << 18, 'y'));
  Check("<OFX><STMTRS><STMTTRN><TRNAMT>5</STMTRS></STMTRS></STMTTRN><<<>>></CCSTMTRS><STMTTRN");
  Check(
      "<OFX><SECLIST></SECLIST></SECLIST><SECINFO><UNIQUEID>1<STMTRS><CCACCTTO><ACCTID>1"
      "<ACCTID>2<CCACCTTO><ACCTID>3<STMTTRN><BUYSTOCK></BUYSTOCK></BUYSTOCK><>< ></>");
  Check("!Account\n!Account\n^\n!Type:Cat\n^\n^\n!Type:Security\n^\nS\n$5\nE\nS\n$1\n^^^\n!");
}

// The end tags arrive out of order and a stray run of '<' and '>' follows, but the one record
// already read must still come back with its amount.
TEST_F(BadInputTest, UnbalancedTagsKeepWhatWasRead) {
  const TTextLines lines(QStringLiteral(
      "<OFX><STMTRS><STMTTRN><TRNAMT>5</STMTRS></STMTRS></STMTTRN><<<>>></CCSTMTRS>"));
  ASSERT_EQ(TOFXParser::ParseStrings(lines, "u.ofx", nullptr, Collect()), 1);
  EXPECT_DOUBLE_EQ(items[0]->Amount(), 5);
}

// Each longer prefix of a file keeps at least what a shorter one gave, and the whole file gives
// what the fixture tests expect of it.
TEST_F(BadInputTest, TruncatedFilesGiveWhatTheirLinesHold) {
  // The second member of each pair is the number of transactions the whole file gives.
  const std::pair<const char*, int> files[] = {{"bank_sgml.ofx", 3},  {"bank_xml.ofx", 3},
                                               {"investment.ofx", 3}, {"bank.qif", 2},
                                               {"splits.qif", 3},     {"accounts.qif", 3}};
  for (const auto& [name, expected] : files) {
    SCOPED_TRACE(name);
    const QStringList all = LineList(FixtureLines(name));
    const bool isOfx = QByteArray(name).endsWith(".ofx");
    int previous = 0;
    // cut runs from 0 (no lines) up to all.size() inclusive, so the last prefix is the whole file
    // and previous ends as its count.
    for (qsizetype cut = 0; cut <= all.size(); ++cut) {
      const TTextLines prefix(all.mid(0, cut));
      items.clear();
      const int n = isOfx ? TOFXParser::ParseStrings(prefix, name, nullptr, Collect())
                          : TQIFParser::ParseStrings(prefix, name, TestContext(), nullptr,
                                                     Collect(), nullptr, nullptr, "m/d/y");
      // A longer prefix must never give fewer transactions than a shorter one; a drop means the
      // reader discarded rows it had already read.
      EXPECT_GE(n, previous) << "cut at line " << cut;
      previous = n;
      TAccountRegistry::DestroyAll();
      TSecurityRegistry::Clear();
    }
    EXPECT_EQ(previous, expected);
  }
}

// A few thousand mutated copies of the fixtures: bytes flipped, lines cut or repeated, tags
// duplicated, markers inserted.
TEST_F(BadInputTest, SurvivesMutatedFixtures) {
  const QList<QByteArray> files = Fixtures();
  ASSERT_GE(files.size(), 15);
  // A fixed seed keeps the mutations the same from run to run.
  std::mt19937 random(20240611);
  // Returns a value in [0, n). When n is 0 or less it returns 0, so indexing into an empty buffer
  // never takes a modulo by zero.
  auto below = [&random](qsizetype n) { return n <= 0 ? 0 : qsizetype(random() % quint64(n)); };
  // Twelve characters; sizeof minus one leaves out the terminating NUL.
  const char specials[] = "<>/^!:\"\n\r\t &";
  // With 15 files this gives 3000 / 15 + 1 = 201 copies each, 3015 in all; the + 1 keeps the total
  // at or above 3000 when the division rounds down.
  const int perFile = 3000 / int(files.size()) + 1;
  for (const QByteArray& original : files) {
    for (int copy = 0; copy < perFile; ++copy) {
      QByteArray b = original;
      const int mutations = 1 + int(below(4));
      // Stops once the buffer is empty, since every mutation picks positions inside it.
      for (int m = 0; m < mutations && !b.isEmpty(); ++m) {
        switch (below(6)) {
          case 0:  // flip bytes
            // Overwrites 1 to 8 randomly chosen bytes with random values; the same byte may be
            // chosen twice.
            for (qsizetype k = below(8) + 1; k > 0; --k) b[below(b.size())] = char(random());
            break;
          case 1:  // cut the file
            // Keeps fewer bytes than before, since below returns less than the size.
            b.truncate(below(b.size()));
            break;
          case 2: {  // remove a run of lines
            // Starts at the first newline at or after a random position. It then removes up to the
            // 1st–5th following newline, or to the end of the buffer when fewer remain. The end
            // newline stays, so lines do not merge.
            const qsizetype from = b.indexOf('\n', below(b.size()));
            if (from < 0) break;
            qsizetype to = from;
            for (qsizetype k = below(5) + 1; k > 0 && to >= 0; --k) to = b.indexOf('\n', to + 1);
            b.remove(from, (to < 0 ? b.size() : to) - from);
            break;
          }
          case 3: {  // duplicate a tag somewhere else
            // Copies the first complete "<...>" found at or after a random position to another
            // random position.
            const qsizetype open = b.indexOf('<', below(b.size()));
            const qsizetype close = open < 0 ? -1 : b.indexOf('>', open);
            if (close < 0) break;
            b.insert(below(b.size()), b.mid(open, close - open + 1));
            break;
          }
          case 4: {  // repeat a line
            // lastIndexOf returns -1 when no newline precedes the position. start + 1 is then 0,
            // so the first line is copied, including its newline.
            const qsizetype start = b.lastIndexOf('\n', below(b.size()));
            const qsizetype end = b.indexOf('\n', start + 1);
            if (end < 0) break;
            b.insert(below(b.size()), b.mid(start + 1, end - start));
            break;
          }
          default:  // insert a marker character
            b.insert(below(b.size()), specials[below(sizeof(specials) - 1)]);
            break;
        }
      }
      Check(b);
      // An ASSERT inside Check returns only from Check. Without this return, a fatal failure would
      // be followed by thousands more parses and messages.
      if (HasFatalFailure()) return;
    }
  }
}

// Real statements from other projects, crash cases among them, when a copy of them lies beside
// the checkout (it is not part of the project).
TEST_F(BadInputTest, SurvivesTheSharedCorpusWhenPresent) {
  QString root;
  // Both candidates are tried, and the later one wins when both hold an ofx folder.
  for (const char* candidate : {"/../shared/corpus", "/../../shared/corpus"}) {
    const QString path = QStringLiteral(FX_SOURCE_DIR) + QLatin1String(candidate);
    if (QDir(path + QStringLiteral("/ofx")).exists()) root = path;
  }
  // GTEST_SKIP returns from the test, so nothing below runs without a corpus.
  if (root.isEmpty()) GTEST_SKIP() << "no corpus beside the checkout";
  int files = 0;
  for (const char* folder : {"/ofx", "/qif"}) {
    QDirIterator it(root + QLatin1String(folder), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      QFile f(it.next());
      if (!f.open(QIODevice::ReadOnly)) continue;
      SCOPED_TRACE(f.fileName().toStdString());
      Check(f.readAll());
      ++files;
    }
  }
  // A corpus folder that exists but holds no readable file fails here instead of passing silently.
  EXPECT_GT(files, 0);
}

}  // namespace
