#include "output/atomic_file.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString SystemReason(int error) {
  return QString::fromLocal8Bit(std::strerror(error));
}

}  // namespace

TAtomicFile::TAtomicFile(const QString& fileName) : FFileName(fileName) {}

TAtomicFile::~TAtomicFile() {
  if (FTemp) FTemp->close();
  if (!FCommitted && !FTempName.isEmpty()) QFile::remove(FTempName);
}

bool TAtomicFile::Fail(const QString& reason) {
  FError = QStringLiteral("Cannot create file \"%1\". %2")
               .arg(QDir::toNativeSeparators(FFileName), reason);
  return false;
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

  QTemporaryFile temp(
      folder.filePath(QStringLiteral(".") + target.fileName() + QStringLiteral(".XXXXXX")));
  temp.setAutoRemove(false);
  if (!temp.open()) return Fail(temp.errorString());
  FTempName = temp.fileName();
  temp.close();
  FTemp = std::make_unique<QFile>(FTempName);
  if (keepOpen && !FTemp->open(QIODevice::WriteOnly | QIODevice::Truncate))
    return Fail(FTemp->errorString());
  return true;
}

bool TAtomicFile::Write(const QByteArray& data) {
  if (FTemp->write(data) != data.size()) return Fail(FTemp->errorString());
  return true;
}

bool TAtomicFile::Commit() {
  if (FTempName.isEmpty()) return Fail(SystemReason(ENOENT));
  const QByteArray tempNative = QFile::encodeName(FTempName);
  const QByteArray targetNative = QFile::encodeName(FFileName);
  if (FTemp->isOpen()) {
    if (!FTemp->flush()) return Fail(FTemp->errorString());
    if (::fsync(FTemp->handle()) != 0) return Fail(SystemReason(errno));
    FTemp->close();
    if (FTemp->error() != QFileDevice::NoError) return Fail(FTemp->errorString());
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
