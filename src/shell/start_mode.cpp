/*
 * Decides how the program runs from its parameters alone, testing the forms in a fixed order: the
 * setup form, then any dash option, then a quiet conversion, with the window as the fallback.
 */
#include "shell/start_mode.h"

bool gSetupAttempted = false;

QString ExtractFileExt(const QString& fileName) {
  // Scans back from the end and stops at a path or drive separator, so "a/b.tar.csv" gives ".csv"
  // while "dir.x/name" gives "".
  for (qsizetype i = fileName.size() - 1; i >= 0; --i) {
    const QChar c = fileName[i];
    if (c == u'.') return fileName.mid(i);
    if (c == u'/' || c == u'\\' || c == u':') break;
  }
  return QString();
}

bool IsSetupForm(const QStringList& params) {
  return params.size() == 2 && params[0] == QLatin1String(kSetupCopyOption);
}

bool isCommandLineQuiet(const QStringList& params, bool setupAttempted) {
  return !setupAttempted && params.size() >= 2 &&
         ExtractFileExt(params.last()).toLower() == QLatin1String(".csv");
}

bool IsOptionsForm(const QStringList& params) {
  for (const QString& p : params)
    if (p.startsWith(u'-')) return true;
  return false;
}

TStartMode DecideStartMode(const QStringList& params, bool setupAttempted) {
  // Checked before the options form because "--setup-copy <path>" also starts with "-".
  if (IsSetupForm(params)) return TStartMode::Setup;
  if (IsOptionsForm(params)) return TStartMode::Options;
  if (isCommandLineQuiet(params, setupAttempted)) return TStartMode::Quiet;
  return TStartMode::Interactive;
}
