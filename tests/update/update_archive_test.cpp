/*
 * Tests the update archive helpers: the program entry name taken from the archive's file name, the
 * SHA-256 of a file, and extracting one named entry to a target path. Archives are built with
 * MakeZip in temporary folders. Extraction is checked both on success, where an older copy is
 * replaced and the result is executable, and on failure, where the target is removed and no other
 * file is left behind.
 */
#include "update/update_archive.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "update/update_fixtures.h"

TEST(UpdateArchive, ProgramIsNamedAfterTheArchive) {
  EXPECT_EQ(ProgramEntryName("Fennolix.zip"), "Fennolix");
  // The directory part of the path is ignored.
  EXPECT_EQ(ProgramEntryName("/tmp/x/Fennolix.zip"), "Fennolix");
}

TEST(UpdateArchive, DigestOfAFile) {
  QTemporaryDir dir;
  const QString name = dir.filePath("abc");
  ASSERT_TRUE(WriteFile(name, "abc"));
  EXPECT_EQ(FileSha256(name), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // An unreadable file gives an empty digest rather than a value.
  EXPECT_TRUE(FileSha256(dir.filePath("missing")).isEmpty());
}

TEST(UpdateArchive, UnpacksTheProgramReplacingAnOlderCopy) {
  QTemporaryDir dir;
  QByteArray program(300000, '\0');
  // The bytes vary with both i % 251 and i / 1000, so the data is no short repeat and a misplaced
  // block of output would fail the comparison.
  for (int i = 0; i < program.size(); ++i) program[i] = char((i % 251) * 7 + i / 1000);
  const QString archive = dir.filePath("Fennolix.zip");
  // The archive holds another entry besides the program, which extraction must skip.
  ASSERT_TRUE(WriteFile(archive, MakeZip({{"readme.txt", "hello"}, {"Fennolix", program}})));
  const QString target = dir.filePath("Fennolix");
  ASSERT_TRUE(WriteFile(target, "older copy"));

  QString error;
  ASSERT_TRUE(ExtractArchiveEntry(archive, "Fennolix", target, error)) << error.toStdString();
  EXPECT_EQ(ReadFile(target), program);
  EXPECT_TRUE(QFileInfo(target).isExecutable());
}

TEST(UpdateArchive, FailureLeavesNoProgram) {
  QTemporaryDir dir;
  const QByteArray good = MakeZip({{"Fennolix", QByteArray(5000, 'x')}});
  QByteArray damaged = good;
  // The entry's compressed data starts after its 30-byte local header and name.
  for (int i = 40; i < 60; ++i) damaged[i] = char(damaged[i] ^ 0x5a);
  struct TCase {
    const char* Name;
    QByteArray Archive;
    const char* Entry;
  };
  // The folder case shows the entry must match at the archive's top level, not by its last path
  // component.
  const TCase cases[] = {
      {"entry missing", MakeZip({{"Other", "x"}}), "Fennolix"},
      {"entry in a folder only", MakeZip({{"bin/Fennolix", "x"}}), "Fennolix"},
      {"not an archive", "PK but not really", "Fennolix"},
      {"damaged data", damaged, "Fennolix"},
  };
  for (const TCase& c : cases) {
    const QString archive = dir.filePath("Fennolix.zip");
    const QString target = dir.filePath("Fennolix");
    ASSERT_TRUE(WriteFile(archive, c.Archive));
    ASSERT_TRUE(WriteFile(target, "older copy"));
    QString error;
    EXPECT_FALSE(ExtractArchiveEntry(archive, c.Entry, target, error)) << c.Name;
    EXPECT_FALSE(error.isEmpty()) << c.Name;
    // Failure removes even the older copy that was in place.
    EXPECT_FALSE(QFileInfo::exists(target)) << c.Name;
    // Only the archive itself may remain; Hidden makes a leftover hidden temporary file count too.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << c.Name;
  }
}
