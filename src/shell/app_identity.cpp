/*
 * Gives the program's name, version and captions; the version is the build's text plus, when an
 * origin file beside the program has a non-empty first line, a dash and that line.
 */
#include "shell/app_identity.h"

#include <QCoreApplication>
#include <QFile>

#include "fx_version.h"

namespace AppIdentity {

QString Name() { return QStringLiteral("Fennolix"); }

QString VersionWithOrigin(const QString& folder) {
  QString version = QStringLiteral(FX_VERSION_TEXT);
  QFile origin(folder + QStringLiteral("/origin.txt"));
  if (origin.open(QIODevice::ReadOnly | QIODevice::Text)) {
    // Cut to 50 characters before trimming, so leading blanks count toward the limit.
    const QString first = QString::fromUtf8(origin.readLine()).left(50).trimmed();
    if (!first.isEmpty()) version += u'-' + first;
  }
  return version;
}

QString Version() {
  // Before an application object exists there is no program folder to look in.
  if (!QCoreApplication::instance()) return QStringLiteral(FX_VERSION_TEXT);
  return VersionWithOrigin(QCoreApplication::applicationDirPath());
}

QString Caption() { return Name() + QStringLiteral(" (") + Version() + u')'; }

QString StartTitle() { return QStringLiteral("Fennolix Converter"); }

}  // namespace AppIdentity
