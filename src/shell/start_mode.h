#pragma once

#include <QStringList>

#include "update/self_updater.h"

// How the program runs, decided from its parameters alone (the program name excluded).
enum class TStartMode {
  Setup,        // "--setup-copy <path>": copy the program to path and start the copy
  Options,      // any parameter starting with "-": the options form for scripts and batches
  Quiet,        // "<input> ... <output>.csv": convert without a window
  Interactive,  // anything else: the window, loading the parameters that name files
};

// Set when the setup form was requested but did not end the process; from then on no parameter
// is treated as a file and no quiet conversion happens.
extern bool gSetupAttempted;

// Exactly two parameters, the first kSetupCopyOption.
bool IsSetupForm(const QStringList& params);
// At least two parameters, the last ending in ".csv" in any case, and no failed setup before.
bool isCommandLineQuiet(const QStringList& params, bool setupAttempted = gSetupAttempted);
// A parameter starting with "-" (after the setup form) selects the options form, so "a.pdf
// out.csv" and "a.pdf" keep their meaning.
bool IsOptionsForm(const QStringList& params);
TStartMode DecideStartMode(const QStringList& params, bool setupAttempted = gSetupAttempted);

// The extension of a file name with its dot ("" when there is none), as the routers compare it.
QString ExtractFileExt(const QString& fileName);
