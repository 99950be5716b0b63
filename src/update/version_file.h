#pragma once

#include <QString>

// The maker's version file: "name=value" lines, of which "version", "description" and "sha256"
// (the setup archive's digest) are read and all others ignored.
struct TVersionFile {
  QString Version;
  QString Description;
  QString Sha256;  // lower-case hex, empty when absent or not a SHA-256 digest

  // False when the text carries no "version" entry: it is not a version file.
  static bool Parse(const QByteArray& text, TVersionFile& result);
};

// Compares two versions component by component as numbers ("3.10.0.0" is newer than "3.9.0.0");
// a missing component counts as 0, and the origin text after "-" does not count at all.
// Negative, 0 or positive as a is older than, the same as or newer than b.
int CompareVersions(const QString& a, const QString& b);

// Whether offered is a version and newer than running.
bool IsNewerVersion(const QString& offered, const QString& running);
