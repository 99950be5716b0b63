/*
 * Runs the converter without a window. Parse turns the arguments into a session that starts from
 * the stored settings, read-only, plus the chosen target, output names and OFX account details;
 * any bad argument throws EUsage, which Run reports with exit code kExitUsage. Convert then reads
 * each input through the session. With -o it writes one combined output, and with --output-dir it
 * writes one output per input. TCommandLineHost is the session's host: it prints each message to
 * standard error under the current file's name, keeps those messages for the JSON output, supplies
 * PDF passwords and draws a progress line. Every output name is fixed and checked against the
 * inputs before anything is read.
 */
#include "shell/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QTextStream>

#include <algorithm>
#include <exception>
#include <optional>

#ifdef Q_OS_UNIX
#include <termios.h>
#include <unistd.h>
#endif

#include "i18n/orbelin_translator.h"
#include "output/atomic_file.h"
#include "output/csv_helper.h"
#include "output/json_output.h"
#include "readers/input_kind.h"
#include "shell/app_identity.h"
#include "shell/explain.h"
#include "shell/file_names.h"
#include "shell/ofx_target.h"
#include "shell/session.h"
#include "shell/startup_language.h"

namespace {

const QString kProgram = QStringLiteral("fennolix");
const QString kUsage = QStringLiteral("Usage: fennolix [options] INPUT... -o OUTPUT");
// Read as the password of locked PDFs when --password-file is not given.
const QString kPasswordVariable = QStringLiteral("FENNOLIX_PDF_PASSWORD");
const QString kJsonTarget = QStringLiteral("json");

// The names of --target and the target list's texts they select.
struct TTargetName {
  // The --target spelling, matched without regard to case.
  const char* option;
  // The text of the session's target list; empty for the JSON entry, which the list lacks, and the
  // writers take the empty text to mean JSON.
  const char* target;
  // With its leading dot; it names --output-dir outputs and is matched against the suffix of -o.
  const char* extension;
};
// Several entries share ".csv", so a .csv output name alone cannot choose among them; every other
// extension belongs to exactly one entry, which lets TargetForOutput choose by suffix.
const TTargetName kTargetNames[] = {
    {"regular-csv", "Regular CSV", ".csv"},
    {"xlsx", "XLSX Excel", ".xlsx"},
    {"xls", "XLS Excel", ".xls"},
    {"quickbooks-online", "CSV Quickbooks Online", ".csv"},
    {"xero", "CSV Xero", ".csv"},
    {"mint", "Quicken Mac (CSV Mint)", ".csv"},
    {"posh", "POSH", ".csv"},
    {"json", "", ".json"},
    {"ofx", "OFX", ".ofx"},
    {"qfx", "QFX Quicken", ".qfx"},
    {"qbo", "QBO QuickBooks", ".qbo"},
};

// Linear search; "XLSX" finds the xlsx entry, and an unknown name gives nullptr, which Parse turns
// into a usage error.
const TTargetName* TargetByOption(const QString& option) {
  for (const TTargetName& t : kTargetNames)
    if (option.compare(QLatin1String(t.option), Qt::CaseInsensitive) == 0) return &t;
  return nullptr;
}

// Exact, case-sensitive match against the stored target text; the JSON entry's empty text is
// skipped, so it is never found this way.
const TTargetName* TargetByText(const QString& text) {
  for (const TTargetName& t : kTargetNames)
    if (*t.target && text == QLatin1String(t.target)) return &t;
  return nullptr;
}

bool StandardInputIsTerminal() {
#ifdef Q_OS_UNIX
  return isatty(STDIN_FILENO) == 1;
#else
  // Off Unix the program never prompts for a password and never draws a progress line.
  return false;
#endif
}

bool StandardErrorIsTerminal() {
#ifdef Q_OS_UNIX
  return isatty(STDERR_FILENO) == 1;
#else
  return false;
#endif
}

// Asks on the terminal with echo off, so the password shows neither on screen nor in the
// process list. False when nothing could be read.
bool ReadPasswordWithoutEcho(const QString& prompt, QString& password) {
#ifdef Q_OS_UNIX
  QTextStream(stderr) << prompt << Qt::flush;
  // tcgetattr fails when standard input is not a terminal; the line is then read with echo left as
  // it is.
  termios saved{};
  const bool canHide = tcgetattr(STDIN_FILENO, &saved) == 0;
  if (canHide) {
    termios hidden = saved;
    hidden.c_lflag &= ~tcflag_t(ECHO);
    // TCSAFLUSH also drops input typed before echo went off.
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &hidden);
  }
  QByteArray line;
  char c = 0;
  bool any = false;
  // One byte at a time up to the newline, so nothing past the line is consumed. A bare Enter still
  // counts as an answer with an empty password; end of input before any byte gives false.
  while (read(STDIN_FILENO, &c, 1) == 1) {
    any = true;
    if (c == '\n') break;
    line.append(c);
  }
  // Echo comes back before anything else is printed.
  if (canHide) tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
  // The user's Enter was not echoed, so the newline is written here to end the prompt line.
  QTextStream(stderr) << '\n';
  // Drops the carriage return of terminals that send CR LF.
  if (line.endsWith('\r')) line.chop(1);
  password = QString::fromLocal8Bit(line);
  return any;
#else
  Q_UNUSED(prompt);
  Q_UNUSED(password);
  return false;
#endif
}

// Makes every message a single standard-error line: "a\r\n  b" becomes "a b".
QString OneLine(QString text) {
  text.replace(u'\r', u' ').replace(u'\n', u' ');
  return text.simplified();
}

// A usage error: what was wrong, the usage line and where to learn more. Code 2.
class EUsage : public std::exception {
 public:
  // Carries a message without the program prefix; Run adds the prefix, the usage line and the
  // hint.
  explicit EUsage(QString text) : Text(std::move(text)) {}
  QString Text;
};

// Messages to standard error naming the file they concern, kept per file for the JSON output;
// the password of locked PDFs from the run's source; progress on a terminal.
class TCommandLineHost : public ISessionHost {
 public:
  // Suppresses only the progress line; Report still prints every message.
  bool Quiet = false;
  std::optional<QString> Password;  // from --password-file or the variable
  bool CanPrompt = false;           // standard input is a terminal
  QString File;                     // the input being read
  int FileNumber = 0, FileCount = 0;
  QStringList Messages;  // of the input being read

  // Messages and information take the same path, so both are printed and both reach the JSON
  // output.
  void ShowMessage(const QString& text) override { Report(text); }
  void ShowInformation(const QString& text) override { Report(text); }

  // Clears the progress line first, so the message does not follow a half-drawn line.
  void Report(const QString& text) {
    const QString line = OneLine(text);
    Messages.append(line);
    ClearProgress();
    QTextStream(stderr) << kProgram << ": " << PrintableName(File) << ": " << PrintableName(line)
                        << '\n';
  }

  // A password given for the run is returned for every locked PDF. Without one, the user is asked
  // only on a terminal; otherwise the answer is false.
  bool AskPdfPassword(const QString&, QString& password) override {
    if (Password) {
      password = *Password;
      return true;
    }
    if (!CanPrompt) return false;
    ClearProgress();
    return ReadPasswordWithoutEcho(QStringLiteral("Password for %1: ").arg(PrintableName(File)),
                                   password);
  }

  QString HowToGivePassword() const override {
    return QStringLiteral("Give it with --password-file FILE or the %1 variable.")
        .arg(kPasswordVariable);
  }

  // Returning true lets loading continue; these progress callbacks never cancel.
  bool LoadingProgress(int transactionCount) override {
    ShowProgress(QStringLiteral("%1 transactions read").arg(transactionCount));
    return true;
  }
  bool PageProgress(int page, int pageCount) override {
    ShowProgress(QStringLiteral("page %1 of %2").arg(page).arg(pageCount));
    return true;
  }
  bool TextRecognitionProgress(int pagesDone, int pageCount) override {
    // Redraws only when the count changes. FRecognized starts at -1 for each file, so the first
    // report, even with 0 pages done, is drawn.
    if (pagesDone != FRecognized) {
      FRecognized = pagesDone;
      ShowProgress(
          QStringLiteral("text recognition, %1 of %2 pages").arg(pagesDone).arg(pageCount));
    }
    return true;
  }

  // Ends the progress line, so that what follows starts on a clean line.
  void ClearProgress() {
    if (!FProgressShown) return;
    // A carriage return plus the ANSI erase-to-end-of-line sequence wipes the line in place.
    QTextStream(stderr) << "\r\033[K";
    FProgressShown = false;
  }
  // Must be called before each input, so that its messages, page counter and progress line belong
  // to that input alone; it draws "file N of M: name" with no detail yet.
  void StartFile(const QString& file, int number, int count) {
    File = file;
    FileNumber = number;
    FileCount = count;
    Messages.clear();
    FRecognized = -1;
    ShowProgress(QString());
  }

 private:
  void ShowProgress(const QString& what) {
    // Only on a terminal; redirected standard error gets no control sequences.
    if (Quiet || !StandardErrorIsTerminal()) return;
    QString line =
        QStringLiteral("file %1 of %2: %3").arg(FileNumber).arg(FileCount).arg(PrintableName(File));
    if (!what.isEmpty()) line += QStringLiteral(" - ") + what;
    // Redrawn over the same line and flushed, because no newline follows.
    QTextStream(stderr) << "\r\033[K" << line << Qt::flush;
    FProgressShown = true;
  }
  bool FProgressShown = false;
  int FRecognized = -1;
};

// What a run was asked to do, checked and complete.
struct TRun {
  QStringList inputs;                   // files, folders already expanded
  QString output;                       // -o, or empty
  QString outputDir;                    // --output-dir, or empty
  const TTargetName* target = nullptr;  // for -o: from the extension; for --output-dir
  bool quiet = false;
};

// The files that stand for a folder: those a reader takes (by content or extension), in path
// order, with those of the subfolders when recursive.
QStringList FolderInputs(const QString& folder, bool recursive) {
  // Only readable files; without recursion only the folder's own files.
  QStringList files;
  QDirIterator it(folder, QDir::Files | QDir::Readable,
                  recursive ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
  while (it.hasNext()) {
    const QString file = it.next();
    // Files no reader takes are dropped silently; Convert reports when nothing is left at all.
    if (InputKindOfFile(file) != TInputKind::None) files.append(file);
  }
  // A fixed path order keeps the run repeatable, because the "-2" suffixes and which input keeps a
  // shared transaction both follow input order.
  files.sort();
  return files;
}

// The target an output name calls for; --target must agree with it.
const TTargetName* TargetForOutput(const QString& output, const TTargetName* option,
                                   const QString& storedTarget) {
  // Lower-cased with its dot, so "May.XLSX" gives ".xlsx"; a name without a suffix gives "." and
  // matches nothing, which ends in the usage error below.
  const QString ext = u'.' + QFileInfo(output).suffix().toLower();
  if (ext == u".csv") {
    if (option) {
      // --target must write .csv here: "--target xlsx -o out.csv" is refused.
      if (QLatin1String(option->extension) != u".csv")
        throw EUsage(
            QStringLiteral("the %1 target writes %2 files, not %3")
                .arg(QLatin1String(option->option), QLatin1String(option->extension), output));
      return option;
    }
    // The stored target when it writes text; a stored workbook or clipboard target would not.
    const TTargetName* stored = TargetByText(storedTarget);
    // A stored target that writes .csv keeps its layout; anything else falls back to regular-csv.
    return stored && QLatin1String(stored->extension) == u".csv" ? stored
                                                                 : TargetByOption("regular-csv");
  }
  for (const TTargetName& t : kTargetNames) {
    // The ".csv" test keeps the loop to targets that have their own extension.
    if (ext != QLatin1String(t.extension) || ext == u".csv") continue;
    // "-o out.qfx --target ofx" is refused, and "--target json -o x.json" passes because it is the
    // same entry.
    if (option && option != &t)
      throw EUsage(
          QStringLiteral("the %1 target writes %2 files, not %3")
              .arg(QLatin1String(option->option), QLatin1String(option->extension), output));
    return &t;
  }
  throw EUsage(
      QStringLiteral("cannot tell the output format from %1: name it .csv, .xlsx, .xls, .json, "
                     ".ofx, .qfx or .qbo")
          .arg(output));
}

// Output names in a folder: the input's name with the target's extension; a second input of
// the same name gets "-2", and so on.
QString OutputInFolder(const QString& dir, const QString& input, const TTargetName& target,
                       QSet<QString>& taken) {
  // completeBaseName drops only the last suffix: "st.v2.pdf" gives "st.v2".
  const QString base = QFileInfo(input).completeBaseName();
  QString name = base + QLatin1String(target.extension);
  // Names are compared in lower case, so "May.pdf" and "may.pdf" with the xlsx target give
  // "May.xlsx" and "may-2.xlsx".
  for (int n = 2; taken.contains(name.toLower()); ++n)
    name = base + QStringLiteral("-%1").arg(n) + QLatin1String(target.extension);
  // taken spans the whole run, so later inputs see the names already given out.
  taken.insert(name.toLower());
  return QDir(dir).filePath(name);
}

QString FirstLineOf(const QString& fileName) {
  QFile f(fileName);
  // An unreadable password file is a usage error, exit code 2, raised before anything is read.
  if (!f.open(QIODevice::ReadOnly))
    throw EUsage(
        QStringLiteral("cannot read the password file %1: %2").arg(fileName, f.errorString()));
  QByteArray line = f.readLine();
  while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
  return QString::fromUtf8(line);
}

// "payeemapping.txt", "payeecategorymapping.txt", "categorymapping.txt" in folder: lines
// "input=output", as the settings store them. A missing file is an empty table.
TMappingTables MappingFromFolder(const QString& folder) {
  // The folder must exist, but any of its three files may be missing.
  if (!QFileInfo(folder).isDir())
    throw EUsage(QStringLiteral("the mapping folder %1 does not exist").arg(folder));
  const auto read = [&folder](const char* name) {
    QFile f(QDir(folder).filePath(QLatin1String(name)));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return TMappingTable();
    // Lines are trimmed and blank lines dropped before MappingFromStrings sees them.
    QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
    for (QString& line : lines) line = line.trimmed();
    lines.removeAll(QString());
    TMappingTable table = MappingFromStrings(lines);
    MappingCleanup(table);
    return table;
  };
  return {read("payeemapping.txt"), read("payeecategorymapping.txt"), read("categorymapping.txt")};
}

QString HelpText(const QCommandLineParser& parser) {
  QString text = parser.helpText();
  // Puts the parser's own usage line into the same form as kUsage.
  text.replace(QStringLiteral("[options] inputs"), QStringLiteral("[options] INPUT... -o OUTPUT"));
  text +=
      QStringLiteral(
          "\n"
          "Targets (--target): regular-csv, xlsx, xls, quickbooks-online, xero, mint, posh, json,\n"
          "ofx, qfx, qbo.\n"
          "With -o the output's extension decides: .csv the stored target or --target, .xlsx, "
          ".xls,\n"
          ".json, .ofx, .qfx, .qbo. With --output-dir each input gives one output named after it.\n"
          "\n"
          "OFX, QFX (Quicken) and QBO (QuickBooks Desktop Web Connect) are bank downloads: OFX 1.02\n"
          "SGML in Windows-1252, or OFX 2.11 XML in UTF-8 with --ofx-version 211. QFX and QBO carry\n"
          "the INTU.BID of --intu-bid (default %2, a bank id both importers accept). The account\n"
          "number and bank id are the statement's (a PDF statement's where a label such as\n"
          "\"Account number\" or \"Routing number\" prints them), as are its period and, when its\n"
          "rows add up to it, its closing balance. Where it prints none give --account-id and,\n"
          "for a bank account, --bank-id, and --account-type for a card.\n"
          "\n"
          "Without --password-file or %1, a locked PDF asks for its password when\n"
          "standard input is a terminal. Options apply to this run only; nothing is stored.\n"
          "\n"
          "Exit codes:\n"
          "  0  every output written and every input read\n"
          "  1  an output could not be written\n"
          "  2  usage error (unknown option, no input, no output)\n"
          "  3  outputs written, but an input could not be read (missing, locked without a\n"
          "     password, no transactions found, damaged)\n")
          .arg(kPasswordVariable, QLatin1String(kDefaultIntuBid));
  return text;
}

class TCommandLine {
 public:
  // The exit codes are kExitUsage for bad arguments, kExitDone after help or version, and
  // otherwise Convert's result.
  int Run(const QStringList& arguments) {
    try {
      Parse(arguments);
    } catch (const EUsage& e) {
      QTextStream(stderr) << kProgram << ": " << PrintableName(e.Text) << '\n'
                          << kUsage << '\n'
                          << "Try 'fennolix --help' for more information.\n";
      return kExitUsage;
    }
    if (FDone) return kExitDone;
    return Convert();
  }

 private:
  void Parse(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Converts bank and credit-card statements (PDF, OFX, QFX, QBO, QIF) to spreadsheet "
        "files."));
    const QCommandLineOption output({"o", "output"}, "Write all inputs to FILE.", "FILE");
    const QCommandLineOption target("target",
                                    "The layout of a .csv output, or of the outputs "
                                    "of --output-dir (see Targets).",
                                    "NAME");
    const QCommandLineOption outputDir("output-dir", "Write one output per input into DIR.", "DIR");
    const QCommandLineOption recursive("recursive",
                                       "Take the files of an INPUT folder's subfolders too.");
    const QCommandLineOption dateOrder("date-order", "Input date order: M/D/Y, D/M/Y or Y/M/D.",
                                       "ORDER");
    const QCommandLineOption year(
        "year", "The year of dates printed without one, where the statement does not say it.", "N");
    const QCommandLineOption library("pdf-library", "poppler or mupdf.", "NAME");
    const QCommandLineOption ocr(
        "ocr",
        "Text recognition of scanned pages: auto (where a page has no text that reads), always "
        "or never.",
        "WHEN");
    const QCommandLineOption dateFormat("output-date-format",
                                        "Date pattern of the outputs, e.g. YYYY-MM-DD.", "PATTERN");
    const QCommandLineOption mappingFolder(
        "mapping-folder",
        "Payee and category mapping tables from DIR: payeemapping.txt, "
        "payeecategorymapping.txt and categorymapping.txt, lines \"input=output\".",
        "DIR");
    const QCommandLineOption passwordFile(
        "password-file", "The password of locked PDFs: the first line of FILE.", "FILE");
    const QCommandLineOption explain(
        "explain", "For each PDF statement, the lines read and not taken, with page and reason.");
    const QCommandLineOption keepDuplicates(
        "keep-duplicates",
        "With -o, keep the transactions that an earlier input already holds (left out by "
        "default, and counted on standard error).");
    const QCommandLineOption accountId(
        "account-id", "The account number of OFX outputs where the statement prints none.", "ID");
    const QCommandLineOption bankId(
        "bank-id", "The bank id (routing number) of OFX outputs where the statement prints none.",
        "ID");
    const QCommandLineOption accountType(
        "account-type",
        "checking, savings or creditcard: the kind of account of OFX outputs (else the "
        "statement's, or checking where it does not say).",
        "TYPE");
    const QCommandLineOption ofxVersion(
        "ofx-version", "102 (SGML, the default) or 211 (XML) for OFX, QFX and QBO outputs.", "N");
    const QCommandLineOption intuBid(
        "intu-bid", "The INTU.BID of QFX and QBO outputs (else the setting intubid, or 3000).",
        "N");
    const QCommandLineOption currency("currency",
                                      "The currency of OFX outputs where the statement names "
                                      "none (else the setting ofxcurrency, or USD).",
                                      "CODE");
    const QCommandLineOption quiet({"q", "quiet"}, "No progress; only problems are reported.");
    const QCommandLineOption help({"h", "help"}, "Show this help.");
    const QCommandLineOption version("version", "Show the version.");
    parser.addOptions({output, target, outputDir, recursive, dateOrder, year, library, ocr,
                       dateFormat, mappingFolder, passwordFile, explain, keepDuplicates,
                       accountId, bankId, accountType, ofxVersion, intuBid, currency, quiet, help,
                       version});
    parser.addPositionalArgument("inputs", "Statement files, or folders holding them.", "INPUT...");
    // Unknown options and options missing their value fail here, with Qt's error text.
    if (!parser.parse(arguments)) throw EUsage(parser.errorText());

    // Help and version come before every other check, so "--help" alone exits with kExitDone
    // although no input was given.
    if (parser.isSet(help)) {
      QTextStream(stdout) << HelpText(parser);
      FDone = true;
      return;
    }
    if (parser.isSet(version)) {
      QTextStream(stdout) << AppIdentity::Name() << ' ' << AppIdentity::Version() << '\n';
      FDone = true;
      return;
    }

    // Settings as stored are the defaults; nothing of this run is written back.
    FSession.RestoreSettings(Translator().Language(), /*interactive=*/false, /*readOnly=*/true);
    // The header row the window and the quiet form would write.
    ApplyStartupLanguageWithoutWindow(FSession.Language());
    FHost.Quiet = parser.isSet(quiet);
    FExplain = parser.isSet(explain);
    FKeepDuplicates = parser.isSet(keepDuplicates);

    // Checked on its own first, so an unknown name is reported even when the output name would
    // have decided the target.
    const TTargetName* targetOption = nullptr;
    if (parser.isSet(target)) {
      targetOption = TargetByOption(parser.value(target));
      if (!targetOption)
        throw EUsage(QStringLiteral("unknown target %1").arg(parser.value(target)));
    }
    // Exactly one of the two is required: both set gives "not both", and neither gives "no
    // output".
    if (parser.isSet(output) == parser.isSet(outputDir))
      throw EUsage(parser.isSet(output)
                       ? QStringLiteral("give -o or --output-dir, not both")
                       : QStringLiteral("no output: give -o FILE or --output-dir DIR"));
    if (parser.isSet(output)) {
      FOutput = parser.value(output);
      FTarget = TargetForOutput(FOutput, targetOption, FSession.Target());
    } else {
      FOutputDir = parser.value(outputDir);
      const TTargetName* stored = TargetByText(FSession.Target());
      // For --output-dir the choice is --target, then the stored target, then regular-csv.
      FTarget = targetOption ? targetOption : stored ? stored : TargetByOption("regular-csv");
    }
    // Choosing another target adjusts the output date format, as in the window; the stored one
    // keeps its stored format.
    if (*FTarget->target && FSession.Target() != QLatin1String(FTarget->target))
      FSession.SelectTarget(static_cast<int>(FSession.Targets().indexOf(FTarget->target)));

    if (parser.isSet(dateOrder)) {
      // Upper-cased, so "d/m/y" matches "D/M/Y".
      const qsizetype i = TSession::InputDateFormats().indexOf(parser.value(dateOrder).toUpper());
      if (i < 0) throw EUsage(QStringLiteral("unknown date order %1").arg(parser.value(dateOrder)));
      FSession.SetInputDateFormatIndex(static_cast<int>(i));
      FDateOrderGiven = true;
    }
    if (parser.isSet(year)) {
      bool ok = false;
      const int y = parser.value(year).toInt(&ok);
      // Accepts 1900 up to the current year plus 100; "1899" or "abc" is a usage error.
      if (!ok || y < 1900 || y > QDate::currentDate().year() + 100)
        throw EUsage(QStringLiteral("the year %1 is out of range").arg(parser.value(year)));
      // Only the year of dates printed without one: the latest year a statement may claim stays
      // this year, so a statement that prints its own year keeps it.
      FSession.ReadContext.DefaultYear = y;
    }
    if (parser.isSet(library)) {
      qsizetype i = -1;
      // Matched without regard to case, so "MuPDF" finds "mupdf".
      for (qsizetype k = 0; k < TSession::PDFLibraries().size(); ++k)
        if (TSession::PDFLibraries()[k].compare(parser.value(library), Qt::CaseInsensitive) == 0)
          i = k;
      if (i < 0) throw EUsage(QStringLiteral("unknown PDF library %1").arg(parser.value(library)));
      FSession.SetPDFLibraryIndex(static_cast<int>(i));
    }
    if (parser.isSet(ocr)) {
      static const QStringList kWhen{QStringLiteral("auto"), QStringLiteral("always"),
                                     QStringLiteral("never")};
      // The position in kWhen is the setting's index, so the list must keep the setting's item
      // order.
      const qsizetype i = kWhen.indexOf(parser.value(ocr).toLower());
      if (i < 0)
        throw EUsage(QStringLiteral("unknown text recognition %1: give auto, always or never")
                         .arg(parser.value(ocr)));
      // The names follow the order of the setting's items.
      FSession.SetTextRecognitionIndex(static_cast<int>(i));
    }
    if (parser.isSet(dateFormat)) FSession.SetOutputDateFormat(parser.value(dateFormat));
    // The JSON and OFX outputs write ISO dates: the format matters to them only when one is
    // given.
    if (parser.isSet(dateFormat) || (*FTarget->target && !IsOfxTarget(FTarget->target))) {
      QString problem = TSession::OutputDateFormatProblem(FSession.OutputDateFormat());
      if (!problem.isEmpty()) {
        // Lower-cased so the message reads on after the program name.
        problem[0] = problem[0].toLower();
        throw EUsage(problem);
      }
    }
    if (parser.isSet(mappingFolder))
      FSession.SetMapping(MappingFromFolder(parser.value(mappingFolder)));
    ParseOfxOptions(parser, accountId, bankId, accountType, ofxVersion, intuBid, currency);

    // --password-file takes precedence over the variable; a variable that is set but empty still
    // counts, as an empty password.
    if (parser.isSet(passwordFile))
      FHost.Password = FirstLineOf(parser.value(passwordFile));
    else if (qEnvironmentVariableIsSet(qPrintable(kPasswordVariable)))
      FHost.Password = qEnvironmentVariable(qPrintable(kPasswordVariable));
    // Asked only once here; the host consults it for each locked PDF.
    FHost.CanPrompt = StandardInputIsTerminal();

    for (const QString& input : parser.positionalArguments()) {
      // Only folders are expanded. Other arguments go in unchecked, so a missing file is reported
      // when it is read and gives exit code 3, not a usage error.
      if (QFileInfo(input).isDir())
        FInputs += FolderInputs(input, parser.isSet(recursive));
      else
        FInputs.append(input);
    }
    // Counts the arguments, not the expanded files: a folder without statement files passes here
    // and is reported by Convert.
    if (parser.positionalArguments().isEmpty()) throw EUsage(QStringLiteral("no input"));

    // Decided before anything is read, so a run that would replace one of its own statements
    // writes nothing at all.
    if (FOutput.isEmpty()) {
      QSet<QString> taken;
      for (const QString& input : std::as_const(FInputs))
        FOutputs.append(OutputInFolder(FOutputDir, input, *FTarget, taken));
    } else {
      FOutputs = {FOutput};
    }
    for (const QString& out : std::as_const(FOutputs)) {
      // A non-empty result names the input this output would overwrite.
      const QString input = InputReplacedBy(FInputs, out);
      if (!input.isEmpty())
        throw EUsage(QStringLiteral("the output %1 is the input %2: writing it would replace the "
                                    "statement; name another output")
                         .arg(out, input));
    }
  }

  void ParseOfxOptions(const QCommandLineParser& parser, const QCommandLineOption& accountId,
                       const QCommandLineOption& bankId, const QCommandLineOption& accountType,
                       const QCommandLineOption& ofxVersion, const QCommandLineOption& intuBid,
                       const QCommandLineOption& currency) {
    FOfxSettings = FSession.OfxSettings();  // the stored settings, unless an option says
    // An empty value means not given; the OFX writer fills in only what the statement leaves out.
    FOfxAccount.AccountId = parser.value(accountId).trimmed();
    FOfxAccount.BankId = parser.value(bankId).trimmed();
    FAccountTypeGiven = parser.isSet(accountType);
    if (FAccountTypeGiven) {
      const QString type = parser.value(accountType).toLower();
      if (type == u"checking")
        FOfxAccount.Kind = TOfxAccount::Checking;
      else if (type == u"savings")
        FOfxAccount.Kind = TOfxAccount::Savings;
      else if (type == u"creditcard")
        FOfxAccount.Kind = TOfxAccount::CreditCard;
      else
        throw EUsage(QStringLiteral("unknown account type %1: give checking, savings or creditcard")
                         .arg(parser.value(accountType)));
    }
    if (parser.isSet(ofxVersion)) {
      const QString v = parser.value(ofxVersion);
      if (v != u"102" && v != u"211")
        throw EUsage(QStringLiteral("unknown OFX version %1: give 102 or 211").arg(v));
      // 102 keeps the SGML form, and only 211 switches to XML.
      FOfxSettings.Xml = v == u"211";
    }
    if (parser.isSet(intuBid)) {
      FOfxSettings.IntuBid = parser.value(intuBid).trimmed();
      // Must be non-empty and all digits: "12a" or "" is refused.
      if (FOfxSettings.IntuBid.isEmpty() ||
          !std::all_of(FOfxSettings.IntuBid.begin(), FOfxSettings.IntuBid.end(),
                       [](QChar c) { return c.isDigit(); }))
        throw EUsage(QStringLiteral("the INTU.BID %1 is not a number").arg(parser.value(intuBid)));
    }
    if (parser.isSet(currency)) {
      // Upper-cased and checked only for length: "eur" gives "EUR", and "EURO" is refused.
      FOfxSettings.Currency = parser.value(currency).trimmed().toUpper();
      if (FOfxSettings.Currency.size() != 3)
        throw EUsage(QStringLiteral("the currency %1 is not a three-letter code (ISO 4217)")
                         .arg(parser.value(currency)));
    }
  }

  // The OFX document of list; false (and a message) when it cannot be written.
  bool WriteOfx(const QString& fileName, const QList<TJsonInput>& inputs,
                const QList<TParsedTransaction*>& list) {
    // Starts from the target's options, with the stored settings as modified by the options of
    // this run.
    TOfxOptions options = OfxOptionsFor(QLatin1String(FTarget->target), FOfxSettings);
    // What the options give fills in only what the statement does not print.
    options.Complete = [this](const TParsedTransaction& t, TOfxAccount& account) {
      // The option's account type is used when the statement gives none (AccountType() is 0), and
      // --account-type always overrides the statement's.
      if (t.AccountType() == 0 || FAccountTypeGiven) account.Kind = FOfxAccount.Kind;
      if (account.AccountId.isEmpty()) account.AccountId = FOfxAccount.AccountId;
      // Cards get no bank id.
      if (account.BankId.isEmpty() && !account.IsCard()) account.BankId = FOfxAccount.BankId;
      FSession.AddUnnumberedFacts(t, account);
    };
    const TOfxDocument document = TOfxOutput::Document(list, options);
    // When any account has no number, no file is written. Each such account is reported under the
    // input whose transactions contain its first transaction, or under an empty name when no input
    // holds it.
    if (!document.Unnamed.isEmpty()) {
      for (const TOfxDocument::TUnnamed& unnamed : document.Unnamed) {
        QString file;
        for (const TJsonInput& input : inputs)
          if (input.transactions.contains(unnamed.First)) file = input.file;
        FHost.Report(UnnamedAccountMessage(
            unnamed, file,
            QStringLiteral("give --account-id and --bank-id (a card, --account-type creditcard, "
                           "needs no bank id)")));
      }
      return false;
    }
    // Open, Write and Commit stop at the first failure, whose text is reported.
    TAtomicFile file(fileName);
    if (!(file.Open(true) && file.Write(document.Bytes) && file.Commit())) {
      FHost.Report(file.ErrorString());
      return false;
    }
    // Reports the characters the SGML encoding could not hold, pointing to the XML form that can.
    const QString replaced = ReplacedCharactersMessage(document.Replaced);
    if (!replaced.isEmpty())
      FHost.Report(replaced + QStringLiteral(" (--ofx-version 211 writes UTF-8)"));
    return true;
  }

  int Convert() {
    bool allRead = true, allWritten = true;
    // With -o every input is read before anything is written, so copies across inputs can be found
    // and one file holds them all.
    if (!FOutput.isEmpty()) {
      QList<TJsonInput> read;
      for (int i = 0; i < FInputs.size(); ++i) read.append(Read(FInputs[i], i + 1));
      Explain();
      if (!FKeepDuplicates) LeaveOutCopies(read);
      // A single unread input is enough to make allRead false.
      for (const TJsonInput& input : read) allRead &= input.read;
      allWritten = Write(FOutput, read);
    } else {
      // Creates the folder with any missing parents; failing that, nothing is read and exit code 1
      // is returned.
      if (!QDir().mkpath(FOutputDir)) {
        FHost.File = FOutputDir;
        FHost.Report(QStringLiteral("cannot create the output folder"));
        return kExitNotWritten;
      }
      for (int i = 0; i < FInputs.size(); ++i) {
        // Each input is read into an emptied session.
        FSession.ClearListView();
        const TJsonInput input = Read(FInputs[i], i + 1);
        Explain();  // before the next input clears what this one read
        allRead &= input.read;
        // A batch gets no empty outputs: an input that gave nothing has said so.
        if (input.read) allWritten &= Write(FOutputs[i], {input});
      }
    }
    FHost.ClearProgress();
    // Folders gave no statement files: the report goes under the output's name, and the exit code
    // is 3 unless a write failed.
    if (FInputs.isEmpty()) {
      FHost.File = FOutputDir.isEmpty() ? FOutput : FOutputDir;
      FHost.Report(QStringLiteral("no statement files among the inputs"));
      allRead = false;
    }
    // A failed write takes precedence: exit code 1 even when some inputs were unread too.
    if (!allWritten) return kExitNotWritten;
    return allRead ? kExitDone : kExitInputNotRead;
  }

  // The lines the statements read so far did not take, on standard error.
  void Explain() {
    if (!FExplain) return;
    FHost.ClearProgress();
    QTextStream err(stderr);
    // Uses the session's explanations, which cover only what it has read since it was last
    // cleared.
    WriteExplanation(FSession, err);
  }

  // Statements that overlap (last month's beside this month's, a download beside the printed
  // statement) would book the shared transactions twice in one output: each input loses those an
  // earlier input already holds, and says how many on standard error.
  void LeaveOutCopies(QList<TJsonInput>& inputs) {
    // Built from the session's rows, where CopyOf marks a transaction already held by an earlier
    // input; maps each copy to the file of its original.
    QHash<const TParsedTransaction*, QString> copies;  // the copy and the file of its original
    for (const TSessionRow& row : FSession.Rows())
      if (row.CopyOf) copies.insert(row.Transaction, row.CopyOfFile);
    if (copies.isEmpty()) return;
    FHost.ClearProgress();
    for (TJsonInput& input : inputs) {
      QStringList from;
      const qsizetype before = input.transactions.size();
      // Removes the copies and collects the distinct files their originals came from.
      input.transactions.removeIf([&copies, &from](const TParsedTransaction* t) {
        const auto copy = copies.constFind(t);
        if (copy == copies.cend()) return false;
        if (!from.contains(*copy)) from.append(*copy);
        return true;
      });
      // The number removed: 3 copies from "april.pdf" give "left out 3 of its transactions already
      // read from april.pdf".
      const qsizetype left = before - input.transactions.size();
      if (left == 0) continue;
      FHost.File = input.file;
      // Cleared so that only this one message is appended to the input's messages; Report prints
      // it as well.
      FHost.Messages.clear();
      FHost.Report(QStringLiteral("left out %1 of its transactions already read from %2 "
                                  "(--keep-duplicates keeps them)")
                       .arg(left)
                       .arg(from.join(QStringLiteral(", "))));
      input.messages += FHost.Messages;
    }
  }

  // Loads one input into the session; its transactions and messages.
  TJsonInput Read(const QString& file, int number) {
    // Resets the host's messages, so input.messages holds only this file's.
    FHost.StartFile(file, number, static_cast<int>(FInputs.size()));
    TJsonInput input{.file = file};
    // The input's transactions are the growth of the session's list; the counts taken here mark
    // where that growth starts.
    const qsizetype before = FSession.Transactions().size();
    const qsizetype statementsBefore = FSession.Explanations().size();
    if (!QFileInfo(file).isFile()) {
      FHost.Report(QStringLiteral("there is no such file"));
    } else if (InputKindOfFile(file) == TInputKind::None) {
      FHost.Report(QStringLiteral("this is not a statement file this program reads"));
    } else {
      // The interchange readers start from the preferred order; a given one counts for them too.
      if (FDateOrderGiven) FSession.ReadContext.SetPreferredDateFormat(FSession.InputDateFormat());
      FSession.SetFileName(file);
      FSession.OpenInputFile(file);
    }
    const qsizetype after = FSession.Transactions().size();
    // Read only when transactions were added; an input that gave none is counted as unread.
    input.read = after > before;
    // Ensures that every unread input states why, even when the readers said nothing.
    if (!input.read && FHost.Messages.isEmpty())
      FHost.Report(QStringLiteral("no transactions were found in this file"));
    // Only when this input added an explanation is the last one its own.
    if (FSession.Explanations().size() > statementsBefore) {
      const TStatementExplanation& statement = FSession.Explanations().last();
      input.skipped = statement.Skipped;
      // Rows named as the document numbers them.
      TBalanceCheck balance = statement.Balance;
      for (int& row : balance.BreakingRows)
        if (const TParsedTransaction* t = statement.Row(row)) row = t->Row();
      input.balance = balance;
      const QString warning = BalanceWarning(statement);
      if (!warning.isEmpty()) FHost.Report(warning);
      const QString leftOut = statement.Outcome.LeftOutText();
      if (!leftOut.isEmpty()) FHost.Report(leftOut);
    }
    input.messages = FHost.Messages;
    // Exactly the transactions this input added, in the session's order.
    input.transactions = FSession.Transactions().mid(before, after - before);
    return input;
  }

  // Writes what was read to fileName in the run's target; false (and a message) when it cannot.
  bool Write(const QString& fileName, const QList<TJsonInput>& inputs) {
    // Messages from here on name the output, not an input.
    FHost.File = fileName;
    try {
      // An empty target text means JSON: every input goes in with its messages, balance and
      // skipped lines.
      if (!*FTarget->target) {
        TAtomicFile file(fileName);
        if (file.Open(true) && file.Write(TJsonOutput::Document(inputs)) && file.Commit())
          return true;
        FHost.Report(file.ErrorString());
        return false;
      }
      QList<TParsedTransaction*> list;
      for (const TJsonInput& input : inputs) list += input.transactions;
      if (IsOfxTarget(QLatin1String(FTarget->target))) return WriteOfx(fileName, inputs, list);
      // Applied just before the CSV writers run; the JSON and OFX paths return before this line,
      // so their ISO dates are left alone.
      FSession.ApplyOutputDateFormat();
      // The session's target index selects the layout, and the file is written in UTF-8.
      if (TCSVHelper::CreateCSV(FSession.TargetIndex(), list, fileName, QStringConverter::Utf8))
        return true;
      FHost.Report(QStringLiteral("cannot write this file"));
    } catch (const std::exception& e) {
      FHost.Report(QString::fromLocal8Bit(e.what()));
    }
    return false;
  }

  // Declared before FSession, so the host is constructed before the session is given its address.
  TCommandLineHost FHost;
  TSession FSession{&FHost};
  QStringList FInputs;
  QString FOutput, FOutputDir;
  // Index i belongs to FInputs[i] in --output-dir mode.
  QStringList FOutputs;  // -o's file, or one per input in --output-dir
  const TTargetName* FTarget = nullptr;
  // Only an explicit --date-order is pushed into the readers' preferred order.
  bool FDateOrderGiven = false;
  // Set after help or version, so Run stops without converting.
  bool FDone = false;
  bool FExplain = false;
  bool FKeepDuplicates = false;
  TOfxAccount FOfxAccount;  // what the options give of an account its statement does not name
  // Lets --account-type override an account type the statement states.
  bool FAccountTypeGiven = false;
  // The stored OFX settings as modified by this run's options; nothing is written back.
  TOfxSettings FOfxSettings;
};

}  // namespace

int RunCommandLine(int argc, char* argv[]) {
  // Created first, so Version can look in the program's folder and the session's settings can be
  // read.
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(kProgram);
  QCoreApplication::setApplicationVersion(AppIdentity::Version());
  TCommandLine commandLine;
  // The result is the process exit code.
  return commandLine.Run(QCoreApplication::arguments());
}
