#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <functional>

inline const QString kProgram = QStringLiteral(FX_PROGRAM);
inline const QString kExamples = QStringLiteral(FX_SOURCE_DIR "/examples/");

struct TRun {
  int exitCode = -1;  // -1: crashed or did not end
  QString err;
  QString out;
};

// Runs the built program as a user would, in its own home folder and without any display.
class ProgramHomeTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(FHome.isValid()); }

  QString Home() const { return FHome.path(); }
  QString Out(const QString& name = "out.csv") const { return Home() + "/" + name; }
  QString Ini() const { return Home() + "/.config/Quillbrook/Fennolix.ini"; }

  void StoreSettings(const QByteArray& mainSection) {
    QDir().mkpath(Home() + "/.config/Quillbrook");
    QFile f(Ini());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[main]\n" + mainSection);
  }

  // extraEnv: variables set for this run ("NAME=value"); an empty value removes the variable.
  // inChild runs in the program's process before it starts (a resource limit).
  TRun Run(const QStringList& args, const QStringList& extraEnv = {},
           const std::function<void()>& inChild = {}) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
    env.insert("HOME", Home());
    env.insert("XDG_CONFIG_HOME", Home() + "/.config");
    for (const QString& e : extraEnv) {
      const QString name = e.section(u'=', 0, 0), value = e.section(u'=', 1);
      if (value.isEmpty())
        env.remove(name);
      else
        env.insert(name, value);
    }
    p.setProcessEnvironment(env);
    if (inChild) p.setChildProcessModifier(inChild);
    p.start(kProgram, args);
    p.closeWriteChannel();
    TRun run;
    if (!p.waitForFinished(120000)) return run;
    run.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    run.err = QString::fromLocal8Bit(p.readAllStandardError());
    run.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    return run;
  }

  static QStringList Lines(const QString& fileName) {
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QString text = QString::fromUtf8(f.readAll());
    if (text.endsWith("\r\n")) text.chop(2);
    return text.split("\r\n");
  }

 private:
  QTemporaryDir FHome;
};
