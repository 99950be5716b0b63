#pragma once

// The options form of the command line, for scripts and batches:
//   fennolix [options] INPUT... -o OUTPUT
//   fennolix [options] INPUT... --output-dir DIR
// Stored settings are read as defaults; the options apply to this run only and nothing is stored.
// Messages go to standard error, one line each, naming the file.

// Exit codes of the options form (the quiet form of "INPUT... OUTPUT.csv" keeps its own).
enum TCommandLineExit : int {
  kExitDone = 0,           // every output written, every input read
  kExitNotWritten = 1,     // an output could not be written
  kExitUsage = 2,          // unknown option, no input, no output, a value that makes no sense
  kExitInputNotRead = 3,   // outputs written, but an input gave no transactions
};

// Runs the options form; argv as given to main. Returns the exit code.
int RunCommandLine(int argc, char* argv[]);
