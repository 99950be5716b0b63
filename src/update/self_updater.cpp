/*
 * Checks the update site for a newer version and, once the user accepts, downloads the setup
 * archive, verifies its SHA-256, unpacks the program and starts it with the setup option pointing
 * at the installed program, then quits. That copy, started in setup mode, calls CopyMe to put
 * itself over the installed file, keeping a backup, and StartMe to launch the result. DoUpdate
 * stores the archive name, address, digest and parameters that Proceed and Download use later; the
 * dialog callback hands Proceed its progress, cancel and failure procedures. Network calls block
 * in a local event loop.
 */
#include "update/self_updater.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <unistd.h>

#include <utility>

#include "i18n/translation_sender.h"
#include "model/log_line.h"
#include "output/atomic_file.h"
#include "update/update_archive.h"
#include "update/version_file.h"

namespace {

// How often a running download looks at the cancel request between progress events, so that
// "Later" also stops a download that has stalled.
constexpr int CancelPollMs = 200;

QNetworkRequest MakeRequest(const QString& address) {
  QNetworkRequest request{QUrl(address)};
  // Without a transfer timeout a stalled server would keep the local event loop running forever.
  request.setTransferTimeout(TSelfUpdater::ReadTimeoutMs);
  // Redirects are followed, except from https to plain http.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::NoLessSafeRedirectPolicy);
  return request;
}

// The translation upload's rule: https, or plain http to this machine alone.
bool IsTrustedAddress(const QString& address) {
  return TTranslationSender::IsAllowedAddress(QUrl(address));
}

bool Writable(const QString& path) {
  return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
}

// Copies from over to through a temporary file, so an interrupted copy leaves to as it was; to
// keeps its permissions, and gains from's execute bits.
bool CopyOver(const QString& from, const QString& to) {
  QFile in(from);
  if (!in.open(QIODevice::ReadOnly)) return false;
  TAtomicFile out(to);
  // The atomic file writes next to to and replaces it only on Commit, so a failed read or write
  // leaves to untouched.
  if (!out.Open(/*keepOpen=*/true)) return false;
  for (;;) {
    const QByteArray chunk = in.read(1 << 16);
    if (chunk.isEmpty()) break;
    if (!out.Write(chunk)) return false;
  }
  if (in.error() != QFileDevice::NoError || !out.Commit()) return false;
  constexpr QFile::Permissions exec =
      QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
  // An unpacked program that lost its execute bits gets them back from the source.
  return QFile::setPermissions(to, QFile::permissions(to) | (QFile::permissions(from) & exec));
}

}  // namespace

// A replaceable test, so CopyMe can be run without real permission checks.
std::function<bool(const QString&)> TSelfUpdater::ElevationTest = &TSelfUpdater::IsElevated;

TSelfUpdater::TSelfUpdater(TShowUpdateProc showUpdate) : FShowUpdate(std::move(showUpdate)) {}

int TSelfUpdater::ProgressPosition(qint64 received, qint64 total) {
  // Rounded percentage: 1 of 3 gives (100+1)/3 = 33 and 2 of 3 gives 67; an unknown total (0) or
  // more received than announced shows 100.
  if (total <= 0 || total < received) return 100;
  return int((received * 100 + total / 2) / total);
}

bool TSelfUpdater::FetchText(const QString& address, QByteArray& text) {
  if (!IsTrustedAddress(address)) return false;
  QNetworkAccessManager manager;
  QNetworkReply* reply = manager.get(MakeRequest(address));
  QEventLoop loop;
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  // A reply that already finished would emit finished before the loop ran, so the loop is skipped
  // then.
  if (!reply->isFinished()) loop.exec();
  if (reply->error() != QNetworkReply::NoError) return false;
  text = reply->readAll();
  return true;
}

int TSelfUpdater::DoUpdate(const QString& programVersion, const TUpdateSource& source,
                           const QString& installedProgram) {
  QByteArray text;
  TVersionFile version;
  if (!FetchText(source.VersionAddress, text) || !TVersionFile::Parse(text, version))
    return urUnreachable;
  if (!IsNewerVersion(version.Version, programVersion)) return urUpToDate;

  FSetupName = source.ArchiveName;
  FSetupURL = source.ArchiveAddress;
  FSetupSha256 = version.Sha256;
  FInstalledProgram = installedProgram;
  // These are the parameters DecideStartMode reads as the setup form, so the unpacked program
  // copies itself over installedProgram.
  FParameters = {QLatin1String(kSetupCopyOption), installedProgram};

  TUpdateOffer offer;
  offer.Version = version.Version;
  offer.Description = version.Description;
  offer.LinkText = source.DownloadPage;
  offer.LinkAddress = source.DownloadPage;
  // An archive that cannot be checked, or a program this user cannot replace, is not
  // downloaded: the download page is the way to the new version then.
  offer.Upgrade = !FSetupSha256.isEmpty() && IsTrustedAddress(FSetupURL) &&
                  CanReplaceProgram(installedProgram);
  // Without a dialog to offer it in, nobody answered.
  if (!FShowUpdate) return urNoAnswer;
  // The dialog gets the offer and a callback that runs Proceed with the dialog's own progress,
  // cancel and failure procedures; its return value is mapped to an update result.
  const int shown = FShowUpdate(
      offer, [this](const TProgressProc& progress, const TCancelProc& cancel,
                    const TFailureProc& failure) { return Proceed(progress, cancel, failure); });
  if (shown == drStarted) return urStarted;
  if (shown == drFailed) return urFailed;
  return urNoAnswer;
}

bool TSelfUpdater::Fail() {
  if (FFailureProc) FFailureProc();
  return false;
}

bool TSelfUpdater::Download(const QString& fileName) {
  if (!IsTrustedAddress(FSetupURL)) return false;
  QFile file(fileName);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  QNetworkAccessManager manager;
  QNetworkReply* reply = manager.get(MakeRequest(FSetupURL));
  bool stopped = false;
  bool writeFailed = false;
  qint64 received = 0;
  // Aborting makes the reply finish, which ends the event loop; stopped keeps this from aborting
  // twice.
  const auto stopIfAsked = [&] {
    if (!stopped && FCancelProc && FCancelProc()) {
      stopped = true;
      reply->abort();
    }
  };
  // Progress comes with every piece of data read: the reply's own progress signal is held back
  // by the network layer and would leave a slow download without any.
  const auto readAvailable = [&] {
    if (stopped || writeFailed) return;
    const QByteArray data = reply->readAll();
    if (data.isEmpty()) return;
    // A short write aborts the transfer instead of letting the download continue into a truncated
    // file.
    if (file.write(data) != data.size()) {
      writeFailed = true;
      reply->abort();
      return;
    }
    received += data.size();
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    if (FProgressProc) FProgressProc(ProgressPosition(received, length.isValid() ? length.toLongLong() : 0));
    stopIfAsked();
  };
  QObject::connect(reply, &QNetworkReply::readyRead, readAvailable);
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, stopIfAsked);
  // The timer lets a cancel request be seen even while no data arrives.
  poll.start(CancelPollMs);
  QEventLoop loop;
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  if (!reply->isFinished()) loop.exec();
  poll.stop();
  // Data that came in after the last readyRead is written here before the file is closed.
  if (reply->error() == QNetworkReply::NoError) readAvailable();
  file.close();
  return !stopped && !writeFailed && reply->error() == QNetworkReply::NoError &&
         file.error() == QFileDevice::NoError;
}

bool TSelfUpdater::Proceed(const TProgressProc& progress, const TCancelProc& cancel,
                           const TFailureProc& failure) {
  FProgressProc = progress;
  FCancelProc = cancel;
  FFailureProc = failure;

  bool ownFolder = false;
  // A folder set beforehand is reused and kept on failure; only a folder made here is removed by
  // fail.
  if (FTempFolder.isEmpty()) {
    // A folder of its own, made for this user alone: in the shared temporary folder another
    // user could otherwise put a program where the unpacked one is expected.
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/fennolix-update-XXXXXX"));
    if (!folder.isValid()) return Fail();
    // The folder has to outlive this object, since the unpacked program is started from it after
    // Proceed returns.
    folder.setAutoRemove(false);
    FTempFolder = folder.path();
    ownFolder = true;
  }
  const QString folder = QDir(FTempFolder).absolutePath() + u'/';
  // A failed update leaves nothing behind in a folder it made itself.
  const auto fail = [&] {
    if (ownFolder) {
      QDir(folder).removeRecursively();
      FTempFolder.clear();
    }
    return Fail();
  };
  const QString archive = folder + FSetupName;
  if (QFileInfo::exists(archive) && !QFile::remove(archive)) Fail();

  if (!Download(archive)) {
    QFile::remove(archive);
    LogLine(QStringLiteral("update download failed or was stopped"));
    return fail();
  }
  // A missing digest is treated as a mismatch, so an archive that cannot be checked is never
  // unpacked.
  if (FSetupSha256.isEmpty() || FileSha256(archive) != FSetupSha256) {
    QFile::remove(archive);
    LogLine(QStringLiteral("update archive does not match its digest"));
    return fail();
  }
  const QString entry = ProgramEntryName(FSetupName);
  const QString program = folder + entry;
  QString error;
  if (!ExtractArchiveEntry(archive, entry, program, error)) {
    LogLine(QStringLiteral("update archive not unpacked: ") + error);
    return fail();
  }
  // The process quits only once the new program has started; otherwise the user keeps the running
  // version.
  if (!RunAs(program, FParameters)) return fail();
  QCoreApplication::quit();
  return true;
}

bool TSelfUpdater::RunAs(const QString& program, const QStringList& parameters) {
  // Without write access to the installed program, the copy is started through pkexec so it runs
  // with administrator rights.
  if (IsElevated(FInstalledProgram)) return QProcess::startDetached(program, parameters);
  const QString pkexec = QStandardPaths::findExecutable(QStringLiteral("pkexec"));
  if (pkexec.isEmpty()) return false;
  return QProcess::startDetached(pkexec, QStringList{program} + parameters);
}

bool TSelfUpdater::IsElevated(const QString& dest) {
  // Root can always replace; otherwise the folder must be writable, and the file too if it already
  // exists.
  if (::geteuid() == 0) return true;
  const QFileInfo info(dest);
  return (!info.exists() || Writable(info.absoluteFilePath())) &&
         Writable(info.absolutePath());
}

bool TSelfUpdater::InstalledByPackageManager(const QString& program) {
  const QFileInfo info(program);
  QList<QByteArray> lines{QFile::encodeName(info.absoluteFilePath())};
  const QString canonical = info.canonicalFilePath();
  if (!canonical.isEmpty() && canonical != info.absoluteFilePath())
    lines << QFile::encodeName(canonical);
  // Surrounding newlines make the path match whole lines only, so "/usr/bin/prog" does not match
  // "/usr/bin/prog2"; the startsWith test covers a match on a file's first line.
  for (QByteArray& line : lines) line = '\n' + line + '\n';
  QDirIterator lists(PackageListFolder, {QStringLiteral("*.list")}, QDir::Files);
  while (lists.hasNext()) {
    QFile list(lists.next());
    if (!list.open(QIODevice::ReadOnly)) continue;
    const QByteArray text = list.readAll();
    for (const QByteArray& line : lines)
      if (text.contains(line) || text.startsWith(line.mid(1))) return true;
  }
  return false;
}

bool TSelfUpdater::CanReplaceProgram(const QString& program) {
  const QFileInfo info(program);
  // A program listed by the package manager is left to it, even when this user could write over
  // it.
  return info.isFile() && Writable(info.absoluteFilePath()) && Writable(info.absolutePath()) &&
         !InstalledByPackageManager(program);
}

QString TSelfUpdater::BackupName(const QString& program) {
  const QFileInfo info(program);
#ifdef Q_OS_WIN
  return info.absolutePath() + u'/' + info.completeBaseName() + QStringLiteral("_previous.exe");
#else
  // Elsewhere the suffix is appended: "/opt/app/prog" becomes "/opt/app/prog_previous".
  return info.absoluteFilePath() + QStringLiteral("_previous");
#endif
}

QString TSelfUpdater::RunningProgram() {
  // The link resolves to the running executable even when the program was started through a
  // symbolic link.
  const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
  if (!self.isEmpty()) return self;
  return QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
}

bool TSelfUpdater::CopyMe(const QString& source, const QString& dest) {
  if (!ElevationTest(dest)) return false;
  for (int attempt = 0; attempt < CopyAttempts; ++attempt) {
    // Sleeping before every attempt gives the old process time to exit and release the file.
    QThread::msleep(CopyRetryDelayMs);
    // A failed backup does not stop the copy.
    if (QFileInfo::exists(dest)) CopyOver(dest, BackupName(dest));
    if (CopyOver(source, dest)) return true;
  }
  return false;
}

bool TSelfUpdater::StartMe(const QString& location) {
  QThread::msleep(StartDelayMs);
  // Nothing is started when the copy did not leave a file at location.
  if (!QFileInfo(location).isFile()) return false;
  return QProcess::startDetached(location, {});
}

int CheckForUpdates(TSelfUpdater& updater, const QString& programVersion,
                    const TUpdateSource& source, const QString& installedProgram,
                    const std::function<void(const QString&)>& inform) {
  const int result = updater.DoUpdate(programVersion, source, installedProgram);
  // Only these three results report to the user; a started update, a declined offer or a missing
  // dialog stays silent.
  if (result == urUpToDate) inform(sUpToDate);
  if (result == urFailed) inform(sUpdatesNotAvailable);
  // Asked for from the menu, a check that ends without a word looks like one that never ran.
  if (result == urUnreachable) inform(sUpdateServerUnreachable);
  return result;
}
