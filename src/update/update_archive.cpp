/*
 * Supplies the file steps of an update: naming the program inside a setup archive, hashing a file
 * as lower-case hex, and copying one ZIP entry to a target path. The three functions share no
 * state. Extraction opens the archive read-only with libzip, streams the entry through an atomic
 * file, commits it and only then adds owner read and execute rights.
 */
#include "update/update_archive.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <zip.h>

#include <memory>

#include "output/atomic_file.h"

namespace {

// Deleters for std::unique_ptr, so every early return below releases the entry and the archive;
// zip_discard closes the read-only archive without writing anything back.
struct TZipCloser {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct TZipFileCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};

// Turns a zip_open error code into its message; the text is copied into a QString before
// zip_error_fini releases the error.
QString ZipError(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  const QString text = QString::fromUtf8(zip_error_strerror(&error));
  zip_error_fini(&error);
  return text;
}

}  // namespace

// completeBaseName drops only the last suffix: "a.b.zip" gives "a.b".
QString ProgramEntryName(const QString& archiveName) {
  const QString base = QFileInfo(archiveName).completeBaseName();
#ifdef Q_OS_WIN
  return base + QStringLiteral(".exe");
#else
  return base;
#endif
}

QString FileSha256(const QString& fileName) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) return QString();
  QCryptographicHash hash(QCryptographicHash::Sha256);
  // A read error partway through returns empty, the same as a file that cannot be opened, rather
  // than a digest of part of the file.
  if (!hash.addData(&file)) return QString();
  // toHex gives lower-case, the form TVersionFile::Parse stores the expected digest in.
  return QString::fromLatin1(hash.result().toHex());
}

bool ExtractArchiveEntry(const QString& archive, const QString& entryName, const QString& target,
                         QString& error) {
  // An older copy goes first, so a failure below cannot leave it looking like the new program.
  if (QFileInfo::exists(target) && !QFile::remove(target)) {
    error = QStringLiteral("Cannot replace \"%1\"").arg(target);
    return false;
  }
  int code = 0;
  std::unique_ptr<zip_t, TZipCloser> zip(
      zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &code));
  if (!zip) {
    error = ZipError(code);
    return false;
  }
  // With flags 0 the name must match exactly, case and folder included.
  const zip_int64_t index = zip_name_locate(zip.get(), entryName.toUtf8().constData(), 0);
  if (index < 0) {
    error = QStringLiteral("The archive holds no \"%1\"").arg(entryName);
    return false;
  }
  std::unique_ptr<zip_file_t, TZipFileCloser> entry(zip_fopen_index(zip.get(), index, 0));
  if (!entry) {
    error = QString::fromUtf8(zip_strerror(zip.get()));
    return false;
  }
  TAtomicFile out(target);
  if (!out.Open(/*keepOpen=*/true)) {
    error = out.ErrorString();
    return false;
  }
  // One 64 KiB buffer is reused for every read; fromRawData wraps just the n bytes read without
  // copying them.
  QByteArray buffer(1 << 16, Qt::Uninitialized);
  for (;;) {
    // libzip checks the entry's CRC when its end is read, so a damaged entry fails here.
    const zip_int64_t n = zip_fread(entry.get(), buffer.data(), buffer.size());
    if (n < 0) {
      error = QString::fromUtf8(zip_file_strerror(entry.get()));
      return false;
    }
    // zip_fread returns 0 only at the entry's end.
    if (n == 0) break;
    if (!out.Write(QByteArray::fromRawData(buffer.constData(), n))) {
      error = out.ErrorString();
      return false;
    }
  }
  if (!out.Commit()) {
    error = out.ErrorString();
    return false;
  }
  QFile program(target);
  // Adds owner execute and read to the committed file's permissions; when that fails the file is
  // removed so no program that cannot run is left at target.
  if (!program.setPermissions(program.permissions() | QFileDevice::ExeOwner |
                              QFileDevice::ReadOwner)) {
    error = program.errorString();
    program.remove();
    return false;
  }
  return true;
}
