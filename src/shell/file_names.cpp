/*
 * Escapes control characters in file names for terminal messages. It also tells whether an output
 * path names one of the input files, first by canonical path and then by device and inode.
 */
#include "shell/file_names.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

QString PrintableName(const QString& name) {
  QString out;
  out.reserve(name.size());
  for (const QChar c : name) {
    const char16_t u = c.unicode();
    if (u == u'\n') {
      out += QStringLiteral("\\n");
    } else if (u == u'\r') {
      out += QStringLiteral("\\r");
    } else if (u == u'\t') {
      out += QStringLiteral("\\t");
    } else if (u < 0x20 || (u >= 0x7f && u < 0xa0)) {
      // The remaining C0 and C1 control characters become two lowercase hex digits, so ESC is
      // written as "\x1b".
      out += QStringLiteral("\\x%1").arg(unsigned(u), 2, 16, QLatin1Char('0'));
    } else {
      out += c;
    }
  }
  return out;
}

bool IsSameFile(const QString& a, const QString& b) {
  const QFileInfo fa(a), fb(b);
  if (!fa.exists() || !fb.exists()) return false;
  // Canonical paths catch symbolic links. The stat comparison below catches hard links and second
  // mounts, whose paths differ.
  if (fa.canonicalFilePath() == fb.canonicalFilePath()) return true;
  struct stat sa {}, sb {};
  if (::stat(QFile::encodeName(a).constData(), &sa) != 0 ||
      ::stat(QFile::encodeName(b).constData(), &sb) != 0)
    return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

QString InputReplacedBy(const QStringList& inputs, const QString& output) {
  for (const QString& input : inputs)
    if (IsSameFile(input, output)) return input;
  return QString();
}
