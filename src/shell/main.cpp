/*
 * Converts the arguments from the local 8-bit encoding and asks DecideStartMode which mode to
 * start. For each of the three modes it writes a one-line message to standard error and exits with
 * 1.
 */
#include <QCoreApplication>
#include <QTextStream>

#include "shell/start_mode.h"

int main(int argc, char* argv[]) {
  QStringList params;
  for (int i = 1; i < argc; ++i) params << QString::fromLocal8Bit(argv[i]);

  QTextStream err(stderr);
  switch (DecideStartMode(params)) {
    case TStartMode::Setup:
      err << "Fennolix: the setup copy is not available in this build.\n";
      return 1;
    case TStartMode::Quiet:
      err << "Fennolix: the quiet conversion is not available in this build.\n";
      return 1;
    case TStartMode::Interactive:
      err << "Fennolix: the window is not available in this build.\n";
      return 1;
  }
  // Reached only when DecideStartMode returns a value outside the three cases.
  return 1;
}
