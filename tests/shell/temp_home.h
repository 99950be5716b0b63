#pragma once

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

#include "shell/storage.h"

// An empty home and configuration folder for one test; the settings files are detached from it
// again at the end, so no test sees another test's settings.
class TTempHome {
 public:
  TTempHome() : FOldHome(qgetenv("HOME")), FOldConfig(qgetenv("XDG_CONFIG_HOME")) {
    qputenv("HOME", FDir.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", Config().toUtf8());
  }
  ~TTempHome() {
    AppStorage().AssignFile(QString());
    CompanyStorage().AssignFile(QString());
    Restore("HOME", FOldHome);
    Restore("XDG_CONFIG_HOME", FOldConfig);
  }
  TTempHome(const TTempHome&) = delete;
  TTempHome& operator=(const TTempHome&) = delete;

  QString Path() const { return FDir.path(); }
  QString Config() const { return FDir.path() + QStringLiteral("/.config"); }
  QString AppIni() const { return Config() + QStringLiteral("/Quillbrook/Fennolix.ini"); }

 private:
  static void Restore(const char* name, const QByteArray& value) {
    if (value.isNull())
      qunsetenv(name);
    else
      qputenv(name, value);
  }

  QTemporaryDir FDir;
  QByteArray FOldHome;
  QByteArray FOldConfig;
};
