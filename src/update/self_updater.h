#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The update check, the download and unpacking of a new version, and the setup copy with which
// the new program replaces the installed one.
//
// A version is installed only when the version file names the archive's SHA-256 and the
// downloaded archive matches it, both fetched over https (plain http only from this machine
// itself); and only when this user may replace the installed program. Otherwise the offer shows
// the download page and nothing is downloaded.

// The first of the two parameters the new program is started with to put itself in place. An
// option, since a statement named on the command line is never taken for one: a file called
// "setup" is only a file.
inline constexpr char kSetupCopyOption[] = "--setup-copy";

using TProgressProc = std::function<void(int position)>;  // 0 to 100
using TCancelProc = std::function<bool()>;                // true stops the download
using TFailureProc = std::function<void()>;
using TProceedProc = std::function<bool(const TProgressProc&, const TCancelProc&,
                                        const TFailureProc&)>;

// Where a version is announced and fetched from.
struct TUpdateSource {
  QString VersionAddress;
  QString ArchiveAddress;
  QString ArchiveName;  // "Fennolix.zip"
  QString DownloadPage;
};

// What the update dialog shows.
struct TUpdateOffer {
  QString Version;
  QString Description;
  QString LinkText;
  QString LinkAddress;
  bool Upgrade = true;  // false: only the download page is offered
};

// The update dialog: shows the offer modally and returns one of the TUpdateDialogResult values.
// The window provides it (TfmSelfUpdate::ShowUpdate); the logic here shows no widgets itself.
using TShowUpdateProc = std::function<int(const TUpdateOffer&, const TProceedProc&)>;

// urNoAnswer: the user chose "Later" (or no dialog was given); urUnreachable: the version file
// could not be fetched or read.
enum TUpdateResult {
  urUpToDate = 0,
  urStarted = 1,
  urFailed = 2,
  urNoAnswer = 3,
  urUnreachable = 4
};
enum TUpdateDialogResult { drStarted = 1, drLater = 2, drFailed = 3 };

inline const QString sUpToDate = QStringLiteral("The application is up to date");
inline const QString sUpdatesNotAvailable =
    QStringLiteral("Updates are not available at this moment");
inline const QString sUpdateServerUnreachable = QStringLiteral(
    "The update server could not be reached. Check the internet connection and try again.");

class TSelfUpdater {
 public:
  // How long a read may wait for the next bytes before the request counts as failed.
  static constexpr int ReadTimeoutMs = 15000;
  // The setup copy waits before each attempt, giving the old program time to end.
  static inline int CopyRetryDelayMs = 1000;
  static constexpr int CopyAttempts = 4;
  static inline int StartDelayMs = 500;
  // The package manager's lists of installed files; a program listed there is its to replace.
  static inline QString PackageListFolder = QStringLiteral("/var/lib/dpkg/info/");
  // Whether this process has the rights the setup copy over dest needs.
  static std::function<bool(const QString& dest)> ElevationTest;  // IsElevated unless replaced

  TSelfUpdater() = default;
  explicit TSelfUpdater(TShowUpdateProc showUpdate);

  // Fetches the version file; when it names a newer version, offers it. installedProgram is
  // the file the new version replaces. Returns a TUpdateResult.
  int DoUpdate(const QString& programVersion, const TUpdateSource& source,
               const QString& installedProgram);
  // Downloads, checks, unpacks and starts the new program in its setup mode; true when it was
  // started, and the application is then told to quit.
  bool Proceed(const TProgressProc& progress, const TCancelProc& cancel,
               const TFailureProc& failure);

  // The setup mode: copies source over dest after keeping dest as a backup, and starts dest.
  static bool CopyMe(const QString& source, const QString& dest);
  static bool StartMe(const QString& location);

  // Effective user 0, or a process that may write dest and its folder anyway.
  static bool IsElevated(const QString& dest);
  // Whether this user may replace program itself: it is neither the package manager's nor in a
  // place the user cannot write.
  static bool CanReplaceProgram(const QString& program);
  static bool InstalledByPackageManager(const QString& program);
  // "Fennolix" -> "Fennolix_previous" ("Fennolix.exe" -> "Fennolix_previous.exe" on Windows).
  static QString BackupName(const QString& program);
  // The file of the running program.
  static QString RunningProgram();

  // The bytes received as a position from 0 to 100.
  static int ProgressPosition(qint64 received, qint64 total);

  // The dialog that DoUpdate offers a newer version in; none: the offer is not made.
  TShowUpdateProc FShowUpdate;
  // Where the archive is downloaded and unpacked; a new private folder when empty.
  QString FTempFolder;

  int FStatus = 0;
  QString FSetupName = QStringLiteral("Fennolix.zip");
  QString FSetupURL;
  QString FSetupSha256;
  QString FInstalledProgram;
  QStringList FParameters;

 private:
  bool FetchText(const QString& address, QByteArray& text);
  bool Download(const QString& fileName);
  bool Fail();
  // The "runas" of the setup copy: the program starts as this user when it may replace the
  // installed program, else through pkexec.
  bool RunAs(const QString& program, const QStringList& parameters);

  TProgressProc FProgressProc;
  TCancelProc FCancelProc;
  TFailureProc FFailureProc;
};

// The Help menu's check: offers a newer version and reports "up to date", a failed update or a
// server that could not be reached through inform; nothing when the user chose "Later". Returns
// DoUpdate's result.
int CheckForUpdates(TSelfUpdater& updater, const QString& programVersion,
                    const TUpdateSource& source, const QString& installedProgram,
                    const std::function<void(const QString&)>& inform);
