/*
 * Tests the self-updater's setup copy: replacing an installed program while keeping a backup,
 * refusing without the rights to replace, giving up after failed attempts, starting the installed
 * program, and deciding from package manager lists whether a program may be replaced. The fixture
 * writes an executable source into one temporary folder and names the destination in another.
 * CopyRetryDelayMs and ElevationTest are static members shared by every test, so SetUp zeroes the
 * delay and TearDown restores both. Tests that change StartDelayMs or PackageListFolder save and
 * restore those themselves.
 */
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "update/self_updater.h"
#include "update/update_fixtures.h"

namespace {

// The new program in a temporary folder and the installed one in another; the setup copy's
// waits are shortened.
class SetupCopy : public ::testing::Test {
 protected:
  void SetUp() override {
    // Saved because the static delay outlives this test; zero keeps the failing-copy test from
    // waiting between its attempts.
    FSavedDelay = TSelfUpdater::CopyRetryDelayMs;
    TSelfUpdater::CopyRetryDelayMs = 0;
    FSource = FNewDir.filePath("Fennolix");
    FDest = FInstallDir.filePath("Fennolix");
    ASSERT_TRUE(WriteFile(FSource, "new program"));
    // Adding ExeOwner to the existing permissions makes the source a program, so tests can check
    // that the copy is executable too.
    ASSERT_TRUE(QFile::setPermissions(FSource, QFile::permissions(FSource) | QFile::ExeOwner));
  }
  void TearDown() override {
    TSelfUpdater::CopyRetryDelayMs = FSavedDelay;
    // Puts back the real check, so a lambda installed by one test cannot change the outcome of
    // later ones.
    TSelfUpdater::ElevationTest = &TSelfUpdater::IsElevated;
  }

  int FSavedDelay = 0;
  QTemporaryDir FNewDir;
  QTemporaryDir FInstallDir;
  QString FSource;
  QString FDest;
};

TEST_F(SetupCopy, KeepsTheOldProgramAndCopiesTheNewOne) {
  ASSERT_TRUE(WriteFile(FDest, "old program"));
  // 0705 differs from the source's mode, so the check below proves the installed file keeps its
  // own mode rather than taking the new file's.
  ASSERT_EQ(::chmod(QFile::encodeName(FDest).constData(), 0705), 0);
  const QString backup = FInstallDir.filePath("Fennolix_previous");
  // A stale backup already exists; CopyMe is expected to overwrite it with the old program rather
  // than fail.
  ASSERT_TRUE(WriteFile(backup, "older backup"));

  EXPECT_TRUE(TSelfUpdater::CopyMe(FSource, FDest));
  EXPECT_EQ(ReadFile(FDest), "new program");
  EXPECT_EQ(ReadFile(backup), "old program");
  // The installed program keeps what it was allowed to do, and stays a program.
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(FDest).constData(), &st), 0);
  // The 07777 mask keeps the permission, setuid, setgid and sticky bits and drops the file-type
  // bits.
  EXPECT_EQ(st.st_mode & 07777, 0705u);
  EXPECT_EQ(TSelfUpdater::BackupName(FDest), backup);
}

TEST_F(SetupCopy, CopiesToAWritablePathWithoutAProgram) {
  EXPECT_TRUE(TSelfUpdater::CopyMe(FSource, FDest));
  EXPECT_EQ(ReadFile(FDest), "new program");
  EXPECT_TRUE(QFileInfo(FDest).isExecutable());
  // With nothing to replace, no backup is written.
  EXPECT_FALSE(QFileInfo::exists(FInstallDir.filePath("Fennolix_previous")));
}

TEST_F(SetupCopy, RefusedWithoutTheRightsToReplace) {
  ASSERT_TRUE(WriteFile(FDest, "old program"));
  // The file exists but the rights check fails; the unchanged file and the absent backup show
  // CopyMe refuses before touching anything.
  TSelfUpdater::ElevationTest = [](const QString&) { return false; };
  EXPECT_FALSE(TSelfUpdater::CopyMe(FSource, FDest));
  EXPECT_EQ(ReadFile(FDest), "old program");
  EXPECT_FALSE(QFileInfo::exists(FInstallDir.filePath("Fennolix_previous")));
}

TEST_F(SetupCopy, FailsAfterItsAttemptsWhenTheCopyCannotBeMade) {
  // A folder in place of the program: every attempt fails, nothing else changes.
  ASSERT_TRUE(QDir(FInstallDir.path()).mkdir("Fennolix"));
  EXPECT_FALSE(TSelfUpdater::CopyMe(FSource, FDest));
  EXPECT_TRUE(QFileInfo(FDest).isDir());
  // A destination whose folder does not exist also fails.
  EXPECT_FALSE(TSelfUpdater::CopyMe(FSource, FInstallDir.filePath("missing/Fennolix")));
}

TEST_F(SetupCopy, ElevationMeansTheRightToReplace) {
  ASSERT_TRUE(WriteFile(FDest, "old program"));
  // With a writable install folder, the real check passes.
  EXPECT_TRUE(TSelfUpdater::IsElevated(FDest));
  // The superuser ignores permission bits, so removing write access below would not deny it.
  if (::geteuid() == 0) GTEST_SKIP() << "the system's administrator may replace any file";
  // Write access is removed from the folder, not the file, because replacing a file means changing
  // entries in its folder.
  ASSERT_TRUE(QFile::setPermissions(FInstallDir.path(), QFile::ReadOwner | QFile::ExeOwner));
  EXPECT_FALSE(TSelfUpdater::IsElevated(FDest));
  EXPECT_FALSE(TSelfUpdater::CopyMe(FSource, FDest));
  EXPECT_EQ(ReadFile(FDest), "old program");
  // Restored so the temporary folder can be removed; EXPECT failures above do not end the test
  // early.
  QFile::setPermissions(FInstallDir.path(),
                        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(SetupCopy, StartsTheInstalledProgram) {
  const QString marker = FInstallDir.filePath("started");
  ASSERT_TRUE(WriteFile(FDest, MarkerScript(marker)));
  ASSERT_TRUE(QFile::setPermissions(FDest, QFile::permissions(FDest) | QFile::ExeOwner));
  const int savedDelay = TSelfUpdater::StartDelayMs;
  TSelfUpdater::StartDelayMs = 0;
  // A path with no program behind it reports failure.
  EXPECT_FALSE(TSelfUpdater::StartMe(FInstallDir.filePath("missing")));
  EXPECT_TRUE(TSelfUpdater::StartMe(FDest));
  TSelfUpdater::StartDelayMs = savedDelay;
  ASSERT_TRUE(WaitForFile(marker));
  // printf with a format and no arguments still prints once with an empty string, so a start
  // without parameters leaves exactly one newline.
  EXPECT_EQ(ReadFile(marker), "\n");  // started without parameters
}

TEST(PackageManager, ListedProgramsAreItsToReplace) {
  QTemporaryDir lists, install;
  const QString program = install.filePath("fennolix");
  ASSERT_TRUE(WriteFile(program, "x"));
  const QString saved = TSelfUpdater::PackageListFolder;
  // Points the list lookup at an empty temporary folder; restored at the end of the test.
  TSelfUpdater::PackageListFolder = lists.path() + '/';
  // A list naming only other paths and "/." does not claim the program.
  ASSERT_TRUE(WriteFile(lists.filePath("other.list"), "/.\n/usr/bin/other\n"));
  EXPECT_FALSE(TSelfUpdater::InstalledByPackageManager(program));
  EXPECT_EQ(TSelfUpdater::CanReplaceProgram(program), true);
  // A listed prefix of the name is not the name.
  ASSERT_TRUE(WriteFile(lists.filePath("prefix.list"), QFile::encodeName(program) + "-old\n"));
  EXPECT_FALSE(TSelfUpdater::InstalledByPackageManager(program));
  ASSERT_TRUE(WriteFile(lists.filePath("fennolix.list"), QFile::encodeName(program) + "\n"));
  EXPECT_TRUE(TSelfUpdater::InstalledByPackageManager(program));
  // Once a list names the program, it is not the updater's to replace.
  EXPECT_FALSE(TSelfUpdater::CanReplaceProgram(program));
  // A path with no file cannot be replaced either.
  EXPECT_FALSE(TSelfUpdater::CanReplaceProgram(install.filePath("missing")));
  TSelfUpdater::PackageListFolder = saved;
}

}  // namespace
