/*
 * Reads the version file's name=value lines and compares dotted numeric versions. Parse keeps the
 * last value of each known name and succeeds only when a version line appeared. CompareVersions
 * and IsNewerVersion both go through SplitVersion, which drops the text from the first "-" on and
 * reads each dot-separated part as an unsigned number.
 */
#include "update/version_file.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <algorithm>

namespace {

// Exactly 64 characters from 0-9 and a-f; Parse lowers the value first, so an upper-case digest
// also passes.
bool IsHexDigest(const QString& text) {
  return text.size() == 64 && std::all_of(text.begin(), text.end(), [](QChar c) {
           return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f');
         });
}

// The numeric components of a version, or false when one is not a number.
bool SplitVersion(const QString& version, QList<qulonglong>& parts) {
  // Example: "3.10.2-beta" gives "3.10.2", then 3, 10, 2; "3..1" or "3.x" fails because an empty
  // or non-numeric part does not convert.
  const QString bare = version.section(u'-', 0, 0).trimmed();
  if (bare.isEmpty()) return false;
  parts.clear();
  for (const QString& part : bare.split(u'.')) {
    bool ok = false;
    const qulonglong value = part.toULongLong(&ok);
    if (!ok) return false;
    parts << value;
  }
  return true;
}

}  // namespace

bool TVersionFile::Parse(const QByteArray& text, TVersionFile& result) {
  result = TVersionFile();
  bool hasVersion = false;
  // Split on "\n" only; trimming name and value also drops a trailing "\r". A value may itself
  // contain "=", since only the first one splits.
  for (const QString& line : QString::fromUtf8(text).split(u'\n')) {
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0) continue;
    const QString name = line.left(eq).trimmed();
    const QString value = line.mid(eq + 1).trimmed();
    if (name == QLatin1String("version")) {
      result.Version = value;
      hasVersion = true;
    } else if (name == QLatin1String("description")) {
      result.Description = value;
    } else if (name == QLatin1String("sha256")) {
      const QString digest = value.toLower();
      // An invalid digest clears any earlier valid one.
      result.Sha256 = IsHexDigest(digest) ? digest : QString();
    }
  }
  return hasVersion;
}

int CompareVersions(const QString& a, const QString& b) {
  QList<qulonglong> left, right;
  const bool leftOk = SplitVersion(a, left);
  const bool rightOk = SplitVersion(b, right);
  // Something that is not a version is older than any version.
  if (!leftOk || !rightOk) return int(leftOk) - int(rightOk);
  const qsizetype count = std::max(left.size(), right.size());
  for (qsizetype i = 0; i < count; ++i) {
    const qulonglong l = i < left.size() ? left[i] : 0;
    const qulonglong r = i < right.size() ? right[i] : 0;
    if (l != r) return l < r ? -1 : 1;
  }
  return 0;
}

bool IsNewerVersion(const QString& offered, const QString& running) {
  QList<qulonglong> parts;
  // A running version that does not read makes any readable offer newer, since CompareVersions
  // then returns 1.
  return SplitVersion(offered, parts) && CompareVersions(offered, running) > 0;
}
