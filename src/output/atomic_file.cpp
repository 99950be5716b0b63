#include "output/atomic_file.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString SystemReason(int error) {
  return QString::fromLocal8Bit(std::strerror(error));
}

// When this process started, near enough: static objects are made before main runs. A temporary
// file changed before then belongs to an earlier run, not to one writing beside this one now.
const timespec kProcessStart = [] {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return now;
}();

bool Before(const timespec& a, const timespec& b) {
  return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

// The six characters QTemporaryFile puts for "XXXXXX": letters, and digits in older versions.
bool IsTempSuffix(QStringView s) {
  if (s.size() != 6) return false;
  for (QChar c : s) {
    const char16_t u = c.unicode();
    if (!((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9')))
      return false;
  }
  return true;
}

}  // namespace

TAtomicFile::TAtomicFile(const QString& fileName) : FFileName(fileName) {}

TAtomicFile::~TAtomicFile() {
  if (FFd >= 0) ::close(FFd);
  if (!FCommitted && !FTempName.isEmpty()) QFile::remove(FTempName);
}

bool TAtomicFile::Fail(const QString& reason) {
  FError = QStringLiteral("Cannot create file \"%1\". %2")
               .arg(QDir::toNativeSeparators(FFileName), reason);
  return false;
}

void TAtomicFile::RemoveStaleTempFiles() const {
  const QFileInfo target(FFileName);
  const QString prefix = u'.' + target.fileName() + u'.';
  const QDir folder = target.absoluteDir();
  const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
  for (const QString& name : names) {
    if (!name.startsWith(prefix) || !IsTempSuffix(QStringView(name).mid(prefix.size()))) continue;
    const QString path = folder.filePath(name);
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (Before(st.st_mtim, kProcessStart)) QFile::remove(path);
  }
}

bool TAtomicFile::Open(bool keepOpen) {
  if (FFileName.isEmpty()) return Fail(SystemReason(ENOENT));
  QFileInfo target(FFileName);
  // Replace what a link points to, not the link.
  if (target.isSymLink() && target.exists()) target = QFileInfo(target.canonicalFilePath());
  FFileName = target.absoluteFilePath();
  if (target.exists()) {
    if (target.isDir()) return Fail(SystemReason(EISDIR));
    struct stat st {};
    const QByteArray native = QFile::encodeName(FFileName);
    if (::stat(native.constData(), &st) != 0) return Fail(SystemReason(errno));
    if (::access(native.constData(), W_OK) != 0) return Fail(SystemReason(errno));
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return Fail(SystemReason(EACCES));
  }
  const QDir folder = target.absoluteDir();
  if (!folder.exists()) return Fail(SystemReason(ENOENT));
  RemoveStaleTempFiles();

  QTemporaryFile temp(
      folder.filePath(QStringLiteral(".") + target.fileName() + QStringLiteral(".XXXXXX")));
  temp.setAutoRemove(false);
  if (!temp.open()) return Fail(temp.errorString());
  FTempName = temp.fileName();
  if (keepOpen) {
    // Written with the system's calls, not QFile's: a short write (a full disk, a size limit)
    // then comes with its errno instead of "Unknown error".
    FFd = ::fcntl(temp.handle(), F_DUPFD_CLOEXEC, 0);
    if (FFd < 0) return Fail(SystemReason(errno));
  }
  return true;
}

bool TAtomicFile::Write(const QByteArray& data) {
  if (FFd < 0) return Fail(SystemReason(EBADF));
  const char* p = data.constData();
  qsizetype left = data.size();
  while (left > 0) {
    const ssize_t n = ::write(FFd, p, size_t(left));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Fail(SystemReason(errno));
    if (n == 0) return Fail(SystemReason(ENOSPC));
    p += n;
    left -= n;
  }
  return true;
}

bool TAtomicFile::Commit() {
  if (FTempName.isEmpty()) return Fail(SystemReason(ENOENT));
  const QByteArray tempNative = QFile::encodeName(FTempName);
  const QByteArray targetNative = QFile::encodeName(FFileName);
  if (FFd >= 0) {
    if (::fsync(FFd) != 0) return Fail(SystemReason(errno));
    const int fd = FFd;
    FFd = -1;
    // Some file systems report a failed write only when the file is closed.
    if (::close(fd) != 0) return Fail(SystemReason(errno));
  } else {
    const int fd = ::open(tempNative.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Fail(SystemReason(errno));
    const bool synced = ::fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    if (!synced) return Fail(SystemReason(error));
  }

  // The new file takes the old one's permissions, or those of any newly created file.
  mode_t mode;
  struct stat st {};
  if (::stat(targetNative.constData(), &st) == 0) {
    mode = st.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  if (::chmod(tempNative.constData(), mode) != 0) return Fail(SystemReason(errno));
  if (std::rename(tempNative.constData(), targetNative.constData()) != 0)
    return Fail(SystemReason(errno));
  FCommitted = true;
  return true;
}
