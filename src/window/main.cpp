#include <QApplication>
#include <QCoreApplication>
#include <QIcon>
#include <QTextStream>

#include <csignal>

#include "i18n/orbelin_translator.h"
#include "shell/app_identity.h"
#include "shell/command_line.h"
#include "shell/file_names.h"
#include "shell/session.h"
#include "shell/start_mode.h"
#include "shell/startup_language.h"
#include "update/self_updater.h"
#include "window/main_window.h"

namespace {

// The quiet conversion has no window: what it would show in message boxes goes to standard error.
class TStderrHost : public ISessionHost {
 public:
  void ShowMessage(const QString& text) override { Print(text); }
  void ShowInformation(const QString& text) override { Print(text); }

 private:
  static void Print(const QString& text) {
    QTextStream err(stderr);
    err << "Fennolix: " << PrintableName(text) << '\n';
  }
};

// Converts the inputs named by params into the last one with the stored settings. Runs without a
// display; nothing is stored. 0 when the output was written, 2 when it would replace an input.
int RunQuietConversion(int argc, char* argv[], const QStringList& params) {
  QCoreApplication app(argc, argv);
  const QString replaced = InputReplacedBy(params.mid(0, params.size() - 1), params.last());
  if (!replaced.isEmpty()) {
    QTextStream(stderr) << "Fennolix: " << PrintableName(params.last()) << " is the input "
                        << PrintableName(replaced)
                        << ": writing it would replace the statement. Name another output file.\n";
    return 2;
  }
  TStderrHost host;
  TSession session(&host);
  session.RestoreSettings(Translator().Language(), /*interactive=*/false);
  // The output's header row carries the titles the window would show.
  ApplyStartupLanguageWithoutWindow(session.Language());
  return session.ConvertFromCommandLine(params) ? 0 : 1;
}

// The window, with the files among params loaded before it appears; runs until it is closed.
int RunWindow(int argc, char* argv[], const QStringList& params) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
  // Without a display the toolkit would abort; say what is missing instead.
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
      qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    QTextStream err(stderr);
    err << "Fennolix: there is no display to show the window on. To convert without it, name "
           "the input files and an output file ending in .csv.\n";
    return 1;
  }
#endif
  QApplication app(argc, argv);
  QApplication::setApplicationName(AppIdentity::Name());
  QApplication::setApplicationDisplayName(AppIdentity::StartTitle());
  // The icon the install puts in the menu, carried inside so the window and its dialogs show it
  // before (or without) any install; the desktop file name ties the window to its menu entry.
  QIcon icon;
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
    icon.addFile(QStringLiteral(":/icons/%1x%1/example.fennolix.Converter.png").arg(size));
  QApplication::setWindowIcon(icon);
  QGuiApplication::setDesktopFileName(QStringLiteral("example.fennolix.Converter"));
  TfmMain window(params);
  window.show();
  return app.exec();
}

}  // namespace

int main(int argc, char* argv[]) {
#ifdef SIGXFSZ
  // Past a file size limit a write then fails with EFBIG and is reported, its temporary file
  // removed, instead of the signal ending the program in the middle of it.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  QStringList params;
  for (int i = 1; i < argc; ++i) params << QString::fromLocal8Bit(argv[i]);

  TStartMode mode = DecideStartMode(params);
  if (mode == TStartMode::Setup) {
    // The new version, started by the update from its temporary folder, puts itself in place
    // of the installed program and starts it. When it may not, it opens as an ordinary start
    // without files.
    if (TSelfUpdater::CopyMe(TSelfUpdater::RunningProgram(), params[1]) &&
        TSelfUpdater::StartMe(params[1]))
      return 0;
    gSetupAttempted = true;
    mode = TStartMode::Interactive;
  }
  if (mode == TStartMode::Options) return RunCommandLine(argc, argv);
  if (mode == TStartMode::Quiet) return RunQuietConversion(argc, argv, params);
  return RunWindow(argc, argv, gSetupAttempted ? QStringList() : params);
}
