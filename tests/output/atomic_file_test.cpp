#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "output/atomic_file.h"
#include "qt_printers.h"

namespace {

// A run killed while writing leaves its hidden temporary file; the next write of the same file
// removes it, and only such files: of this output name, of QTemporaryFile's form, and older than
// this process.
TEST(AtomicFileTest, TemporaryFilesOfEarlierRunsAreRemoved) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QDateTime past = QDateTime::currentDateTime().addDays(-1);
  const struct {
    const char* name;
    bool old;
    bool removed;
  } cases[] = {
      {".out.csv.AbCdEf", true, true},
      {".out.csv.a1B2c3", true, true},
      {".out.csv.XyZwVu", false, false},   // written since this run began: another run's
      {".other.csv.AbCdEf", true, false},  // another output's
      {".out.csv.AbCdE", true, false},
      {".out.csv.AbCdEfG", true, false},
      {".out.csv.Ab-dEf", true, false},
      {"out.csv.AbCdEf", true, false},
      {".out.csv", true, false},
  };
  for (const auto& c : cases) {
    QFile f(dir.filePath(c.name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << c.name;
    f.write("partial");
    f.flush();
    if (c.old) {
      ASSERT_TRUE(f.setFileTime(past, QFileDevice::FileModificationTime)) << c.name;
    }
  }
  ASSERT_TRUE(QDir(dir.path()).mkdir(".out.csv.DirDir"));

  TAtomicFile file(dir.filePath("out.csv"));
  ASSERT_TRUE(file.Open(true));
  ASSERT_TRUE(file.Write("new"));
  ASSERT_TRUE(file.Commit());
  for (const auto& c : cases) {
    EXPECT_EQ(QFile::exists(dir.filePath(c.name)), !c.removed) << c.name;
  }
  EXPECT_TRUE(QDir(dir.filePath(".out.csv.DirDir")).exists());
  QFile out(dir.filePath("out.csv"));
  ASSERT_TRUE(out.open(QIODevice::ReadOnly));
  EXPECT_EQ(out.readAll(), "new");
}

}  // namespace
