#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <memory>
#include <stdexcept>

// A file could not be written; the text names the file and carries the system's reason.
class EFileWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Writes a file through a temporary file in the target's folder that replaces the target only
// once everything was written: a failed write never leaves a half-written file in place of an
// earlier good one. A read-only target is refused even where the user could replace it (root),
// because replacing it would silently defeat the protection the user put on it.
class TAtomicFile {
 public:
  explicit TAtomicFile(const QString& fileName);
  ~TAtomicFile();  // removes the temporary file unless committed
  TAtomicFile(const TAtomicFile&) = delete;
  TAtomicFile& operator=(const TAtomicFile&) = delete;

  // Checks the target and creates the temporary file, left open in File() when keepOpen.
  bool Open(bool keepOpen);
  QFile& File() { return *FTemp; }
  QString TempName() const { return FTempName; }

  bool Write(const QByteArray& data);
  // Closes the temporary file, gives it the target's permissions and renames it over the target.
  bool Commit();

  // "Cannot create file "<name>". <reason>" after a failure.
  QString ErrorString() const { return FError; }

 private:
  bool Fail(const QString& reason);

  QString FFileName;
  QString FTempName;
  std::unique_ptr<QFile> FTemp;
  QString FError;
  bool FCommitted = false;
};
