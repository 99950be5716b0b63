/*
 * Runs the self-updater against a local HTTP server. The fixture writes an installed program,
 * points the updater at a temporary folder and an empty package-list folder, and replaces its
 * dialog with a lambda that records the offer and, when FPressUpdate is set, starts the download
 * through proceed. Offer publishes a version file and an archive, and Check runs CheckForUpdates
 * and collects its messages. Tests then read request counts, the recorded offer, progress
 * positions and the files left behind. TearDown restores the static package-list folder shared by
 * all tests.
 */
#include "update/self_updater.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "update/test_http_server.h"
#include "update/update_archive.h"
#include "update/update_fixtures.h"

namespace {

// A server offering a version file and a setup archive, an installed program in a folder of
// its own, and an updater whose dialog is replaced by a script of the user's choices.
class SelfUpdater : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(FInstallDir.isValid() && FTempDir.isValid());
    FInstalled = FInstallDir.filePath("Fennolix");
    ASSERT_TRUE(WriteFile(FInstalled, "installed program"));
    FMarker = FInstallDir.filePath("started");
    FSource = {FServer.Url("/version.txt"), FServer.Url("/Fennolix.zip"), "Fennolix.zip",
               "https://downloads.example/fennolix/"};
    FUpdater.FTempFolder = FTempDir.path();
    // The machine's own package lists have no part in these tests.
    TSelfUpdater::PackageListFolder = FListDir.path() + '/';
    // Without FPressUpdate this returns drLater and never calls proceed; otherwise proceed gets a
    // progress sink, a stop query that turns true once any progress has arrived while
    // FStopAfterProgress is set, and a failure counter.
    FUpdater.FShowUpdate = [this](const TUpdateOffer& offer, const TProceedProc& proceed) {
      ++FShown;
      FOffer = offer;
      if (!FPressUpdate) return int(drLater);
      const bool started = proceed([this](int position) { FPositions << position; },
                                   [this] { return FStopAfterProgress && !FPositions.isEmpty(); },
                                   [this] { ++FFailures; });
      return int(started ? drStarted : drFailed);
    };
  }

  // Offers archive as version 3.4.0.0 with the given digest (the archive's own when empty).
  void Offer(const QByteArray& archive, QString digest = QString(),
             const TTestHttpServer::TAnswer& shape = {}) {
    // An empty digest is computed from the archive by writing it to a throwaway file; a given one
    // is sent unchanged, so wrong digests can be tested.
    if (digest.isEmpty()) {
      QTemporaryDir dir;
      WriteFile(dir.filePath("a"), archive);
      digest = FileSha256(dir.filePath("a"));
    }
    FServer.Answer("/version.txt",
                   "version=3.4.0.0\ndescription=Reads more banks\nsha256=" + digest.toLatin1());
    TTestHttpServer::TAnswer answer = shape;
    answer.Body = archive;
    FServer.Answer("/Fennolix.zip", answer);
  }

  // The program beside a large entry, so that the download takes several reads.
  QByteArray GoodArchive() {
    QByteArray manual(40000, '\0');
    quint32 seed = 12345;  // noise, so that deflate cannot shrink it
    // A linear congruential step keeps its top byte; the fixed seed gives the same 40000 bytes in
    // every run.
    for (char& c : manual) c = char((seed = seed * 1103515245u + 12345u) >> 24);
    return MakeZip({{"Fennolix", MarkerScript(FMarker)}, {"manual.bin", manual}});
  }

  int Check(const QString& running = "3.3.2.0") {
    return CheckForUpdates(FUpdater, running, FSource, FInstalled,
                           [this](const QString& text) { FMessages << text; });
  }

  QString Archive() const { return FTempDir.filePath("Fennolix.zip"); }
  QString Unpacked() const { return FTempDir.filePath("Fennolix"); }

  void TearDown() override { TSelfUpdater::PackageListFolder = QStringLiteral("/var/lib/dpkg/info/"); }

  TTestHttpServer FServer;
  QTemporaryDir FListDir;
  QTemporaryDir FInstallDir;
  QTemporaryDir FTempDir;
  QString FInstalled;
  QString FMarker;
  TUpdateSource FSource;
  TSelfUpdater FUpdater;
  bool FPressUpdate = false;
  bool FStopAfterProgress = false;
  int FShown = 0;
  int FFailures = 0;
  TUpdateOffer FOffer;
  QList<int> FPositions;
  QStringList FMessages;
};

TEST_F(SelfUpdater, SameVersionIsUpToDate) {
  FServer.Answer("/version.txt", "version=3.3.2.0\ndescription=x\n");
  EXPECT_EQ(Check(), urUpToDate);
  EXPECT_EQ(FShown, 0);
  EXPECT_EQ(FMessages, QStringList{"The application is up to date"});
}

TEST_F(SelfUpdater, NewerVersionIsOfferedWithItsDescriptionAndDownloadPage) {
  Offer(GoodArchive());
  EXPECT_EQ(Check(), urNoAnswer);  // the user chose "Later"
  EXPECT_EQ(FShown, 1);
  EXPECT_EQ(FOffer.Version, "3.4.0.0");
  EXPECT_EQ(FOffer.Description, "Reads more banks");
  EXPECT_EQ(FOffer.LinkAddress, FSource.DownloadPage);
  EXPECT_TRUE(FOffer.Upgrade);
  EXPECT_TRUE(FMessages.isEmpty());
  EXPECT_EQ(FServer.Requests("/Fennolix.zip"), 0);
}

// The dialog is the window's to give; an updater without one offers nothing and fetches nothing.
TEST_F(SelfUpdater, WithoutADialogNothingIsOfferedOrDownloaded) {
  Offer(GoodArchive());
  FUpdater.FShowUpdate = {};
  EXPECT_EQ(Check(), urNoAnswer);
  EXPECT_TRUE(FMessages.isEmpty());
  EXPECT_EQ(FServer.Requests("/Fennolix.zip"), 0);
}

TEST_F(SelfUpdater, VersionsCompareAsNumbersAndIgnoreTheOriginText) {
  struct TCase {
    const char* Offered;
    const char* Running;
    int Shown;
  };
  for (const TCase& c : {TCase{"3.10.0.0", "3.9.0.0", 1}, TCase{"3.3.2.0", "3.3.2.0-web", 0},
                         TCase{"3.3.2.1", "3.3.2.0-web", 1}, TCase{"3.9.0.0", "3.10.0.0", 0}}) {
    FShown = 0;
    FServer.Answer("/version.txt", QByteArray("version=") + c.Offered);
    // An offer answered with Later gives urNoAnswer; no offer gives urUpToDate.
    EXPECT_EQ(Check(c.Running), c.Shown ? urNoAnswer : urUpToDate) << c.Offered;
    EXPECT_EQ(FShown, c.Shown) << c.Offered << " vs " << c.Running;
  }
}

// No server, no version file or no readable one: nothing is offered, and the user is told.
TEST_F(SelfUpdater, AServerThatCannotBeReachedIsSaidAndNothingOffered) {
  // Nothing listens on the port of a server that was closed again.
  quint16 port;
  {
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    port = closed.serverPort();
  }
  const QString down = QStringLiteral("http://127.0.0.1:%1/version.txt").arg(port);
  // Four failures are covered: a closed port, a path the server does not answer, an answer that is
  // no version file, and plain http to a remote host.
  FServer.Answer("/notversion.txt", "<html>moved</html>");
  // Plain http to another machine is refused before any request is made.
  for (const QString& address : {down, FServer.Url("/missing.txt"),
                                 FServer.Url("/notversion.txt"),
                                 QStringLiteral("http://downloads.example/version.txt")}) {
    FSource.VersionAddress = address;
    FMessages.clear();
    EXPECT_EQ(Check(), urUnreachable) << address.toStdString();
    EXPECT_EQ(FMessages, QStringList{sUpdateServerUnreachable}) << address.toStdString();
  }
  EXPECT_EQ(FShown, 0);
}

TEST_F(SelfUpdater, DownloadsWithProgressUnpacksAndStartsTheSetup) {
  const QByteArray archive = GoodArchive();
  // The network reports progress at most every 100 ms: the server sends for about half a second.
  Offer(archive, QString(), {QByteArray(), 4096, -1, false, 50});
  FPressUpdate = true;

  EXPECT_EQ(Check(), urStarted);
  EXPECT_TRUE(FMessages.isEmpty());
  EXPECT_EQ(FFailures, 0);
  EXPECT_EQ(ReadFile(Archive()), archive);
  EXPECT_EQ(ReadFile(Unpacked()), MarkerScript(FMarker));
  ASSERT_GE(FPositions.size(), 2);
  // Positions only grow, start below 100 and end at 100.
  EXPECT_TRUE(std::is_sorted(FPositions.begin(), FPositions.end()));
  EXPECT_LT(FPositions.front(), 100);
  EXPECT_EQ(FPositions.back(), 100);
  // The new program runs in its setup mode, told which program to replace.
  ASSERT_TRUE(WaitForFile(FMarker));
  EXPECT_EQ(ReadFile(FMarker), "--setup-copy\n" + QFile::encodeName(FInstalled) + "\n");
}

TEST_F(SelfUpdater, FailedUpdatesDeleteTheArchiveAndStartNothing) {
  const QByteArray good = GoodArchive();
  const QByteArray withoutProgram = MakeZip({{"Fennolix-old", MarkerScript(FMarker)}});
  struct TCase {
    const char* Name;
    QByteArray Archive;
    QString Digest;
    TTestHttpServer::TAnswer Shape;
    bool StopAfterProgress;
    bool ArchiveKept;  // it matched its digest, but holds no program
  };
  const TCase cases[] = {
      // Sent whole but slowly: without the stop the update would go through.
      {"Later during the download", good, QString(), {QByteArray(), 4096, -1, false, 50}, true,
       false},
      {"digest mismatch", good, QString(64, u'0'), {}, false, false},
      {"connection lost", good, QString(), {QByteArray(), 4096, 8192, true}, false, false},
      {"archive without the program", withoutProgram, QString(), {}, false, true},
  };
  for (const TCase& c : cases) {
    Offer(c.Archive, c.Digest, c.Shape);
    FPressUpdate = true;
    FStopAfterProgress = c.StopAfterProgress;
    FMessages.clear();
    FFailures = 0;
    EXPECT_EQ(Check(), urFailed) << c.Name;
    EXPECT_EQ(FMessages, QStringList{"Updates are not available at this moment"}) << c.Name;
    EXPECT_GE(FFailures, 1) << c.Name;
    // Only the archive that matched its digest but lacks the program is kept; no case leaves an
    // unpacked program.
    EXPECT_EQ(QFileInfo::exists(Archive()), c.ArchiveKept) << c.Name;
    EXPECT_FALSE(QFileInfo::exists(Unpacked())) << c.Name;
  }
  // The wait gives any wrongly started setup time to write its marker.
  QThread::msleep(300);
  EXPECT_FALSE(QFileInfo::exists(FMarker));
}

TEST_F(SelfUpdater, OffersOnlyTheDownloadPageWhenTheUpdateCannotBeInstalled) {
  struct TCase {
    const char* Name;
    bool WithDigest;
    bool Packaged;
    bool PlainArchiveAddress;
  };
  for (const TCase& c : {TCase{"no digest", false, false, false},
                         TCase{"package", true, true, false},
                         TCase{"plain http archive", true, false, true}}) {
    // Each case blocks installing: no sha256 line, a package list naming the installed file, or a
    // plain http archive address. The offer then has Upgrade false, and the archive is never
    // requested.
    FSource.ArchiveAddress = c.PlainArchiveAddress
                                 ? QStringLiteral("http://downloads.example/Fennolix.zip")
                                 : FServer.Url("/Fennolix.zip");
    Offer(GoodArchive(), c.WithDigest ? QString() : QString("-"));
    // The version file is replaced by one with no sha256 line at all.
    if (!c.WithDigest) FServer.Answer("/version.txt", "version=3.4.0.0\n");
    WriteFile(FListDir.filePath("fennolix.list"),
              c.Packaged ? "/.\n/usr\n" + QFile::encodeName(FInstalled) + "\n" : "/usr\n");
    FPressUpdate = false;
    EXPECT_EQ(Check(), urNoAnswer) << c.Name;
    EXPECT_FALSE(FOffer.Upgrade) << c.Name;
  }
  EXPECT_EQ(FServer.Requests("/Fennolix.zip"), 0);
}

TEST(SelfUpdaterRules, ProgressPosition) {
  struct TCase {
    qint64 Received, Total;
    int Position;
  };
  // Positions are percentages rounded half up: 1 of 200 is 0.5, giving 1; 199 of 200 is 99.5,
  // giving 100; 1 of 3 gives 33. A total of zero or below, or an overshoot, gives 100.
  for (const TCase& c : {TCase{0, 200, 0}, TCase{1, 200, 1}, TCase{50, 200, 25},
                         TCase{199, 200, 100}, TCase{200, 200, 100}, TCase{10, 0, 100},
                         TCase{10, -1, 100}, TCase{300, 200, 100}, TCase{1, 3, 33}})
    EXPECT_EQ(TSelfUpdater::ProgressPosition(c.Received, c.Total), c.Position)
        << c.Received << "/" << c.Total;
}

}  // namespace

namespace {

// With FTempFolder cleared, the updater makes its own folder under TMPDIR, here a fresh directory.
// A failed update must leave nothing there; a started one leaves exactly one "fennolix-update-"
// folder, with no group write and no access for others, holding the program.
TEST_F(SelfUpdater, MakesAPrivateFolderAndRemovesItWhenTheUpdateFails) {
  QTemporaryDir systemTemp;
  const QByteArray savedTmp = qgetenv("TMPDIR");
  qputenv("TMPDIR", QFile::encodeName(systemTemp.path()));
  FUpdater.FTempFolder.clear();
  FPressUpdate = true;
  const QDir temp(systemTemp.path());

  Offer(GoodArchive(), QString(64, u'0'));  // digest mismatch
  EXPECT_EQ(Check(), urFailed);
  EXPECT_TRUE(temp.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());

  Offer(GoodArchive());
  EXPECT_EQ(Check(), urStarted);
  const QStringList made = temp.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  ASSERT_EQ(made.size(), 1);
  const QFileInfo folder(temp.filePath(made[0]));
  EXPECT_TRUE(made[0].startsWith("fennolix-update-"));
  EXPECT_EQ(folder.permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ExeOther |
                                    QFile::WriteGroup),
            QFile::Permissions());
  EXPECT_TRUE(QFileInfo::exists(folder.filePath() + "/Fennolix"));
  qputenv("TMPDIR", savedTmp);
  // An empty saved value unsets TMPDIR instead of leaving it set to nothing.
  if (savedTmp.isEmpty()) qunsetenv("TMPDIR");
  // The marker is awaited so the started setup has run before the test ends.
  ASSERT_TRUE(WaitForFile(FMarker));
}

}  // namespace
