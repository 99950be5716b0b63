#pragma once

#include <QByteArray>
#include <QString>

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
//
// The temporary file is ".NAME.XXXXXX" beside NAME. One that an earlier run left behind (killed
// while writing) is removed when NAME is written again.
class TAtomicFile {
 public:
  explicit TAtomicFile(const QString& fileName);
  ~TAtomicFile();  // closes and removes the temporary file unless committed
  TAtomicFile(const TAtomicFile&) = delete;
  TAtomicFile& operator=(const TAtomicFile&) = delete;

  // Checks the target and creates the temporary file, left open for Write when keepOpen; without
  // it the caller (a library that opens files by name) writes TempName() itself.
  bool Open(bool keepOpen);
  QString TempName() const { return FTempName; }

  bool Write(const QByteArray& data);
  // Closes the temporary file, gives it the target's permissions and renames it over the target.
  bool Commit();
  // Records a failure of the caller's own writing of TempName(); returns false.
  bool Fail(const QString& reason);

  // "Cannot create file "<name>". <reason>" after a failure.
  QString ErrorString() const { return FError; }

 private:
  void RemoveStaleTempFiles() const;

  QString FFileName;
  QString FTempName;
  int FFd = -1;
  QString FError;
  bool FCommitted = false;
};
