/*
 * Runs the program as a separate command-line process on statement files and an output path, with
 * no window, and checks what it leaves behind: the output's lines, the exit code, the text on
 * standard error and the stored settings file. Most tests first store settings with StoreSettings,
 * then call Run and read the result back with Lines, so each case fixes its own output target,
 * date formats, payee mapping, PDF library or language before the run. A parameterised suite feeds
 * every generated sample statement through both PDF libraries. CsvFields splits the written
 * records, so columns can be found by their header titles rather than by position.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>

#include <unistd.h>

#include "shell/bad_pdf_files.h"
#include "shell/program_home.h"
#include "support/balance_statements.h"
#include "support/fixed_locale.h"
#include "support/pdf_fixture.h"
#include "support/sample_statements.h"

namespace {

using QuietConversionTest = ProgramHomeTest;

}  // namespace

namespace {

// One row per stored csvtarget value: header must begin the output's first line, qifRent must
// appear in the rent row of the QIF output and ofxBooks in the bookshop row of the OFX output.
struct TTargetCase {
  const char* target;
  const char* header;    // the first line, or the first row's first cells for workbooks
  const char* qifRent;   // pieces of the rent line of checking.qif, "|"-separated
  const char* ofxBooks;  // pieces of the bookshop line of credit-card.ofx
};

// Every target writes the payee as the stored mapping renames it.
const TTargetCase kTargets[] = {
    {"Regular CSV", "Row #,Date,Amount,Deposit,Withdrawal,",
     "2,2024-03-04,-1200.00,,1200.00,Maple Rentals,Rent March,Housing:Rent",
     "1,2024-03-05,-23.80,,23.80,Corner Books,Books"},
    // A ".csv" name makes the workbook targets write their sheet as comma-separated text.
    {"XLSX Excel", "Row #,Date,Amount,Deposit,Withdrawal,",
     "2,2024-03-04,-1200.00,,1200.00,Maple Rentals,Rent March,Housing:Rent",
     "1,2024-03-05,-23.80,,23.80,Corner Books,Books"},
    {"XLS Excel", "Row #,Date,Amount,Deposit,Withdrawal,",
     "2,2024-03-04,-1200.00,,1200.00,Maple Rentals,Rent March,Housing:Rent",
     "1,2024-03-05,-23.80,,23.80,Corner Books,Books"},
    {"CSV Quickbooks Online", "Date,Description,Amount", "03/04/2024,Maple Rentals,-1200.00",
     "03/05/2024,Corner Books,-23.80"},
    {"CSV Xero", "Date,Amount,Payee,Description,Reference,Check Number",
     "2024-03-04,-1200.00,Maple Rentals,Rent March,,1041",
     "2024-03-05,-23.80,Corner Books,Books,"},
    {"Quicken Mac (CSV Mint)",
     "Date,Description,Original Description,Amount,Transaction Type,Category,Account "
     "Name,Labels,Notes",
     "3/04/2024,Maple Rentals,Maple Rentals,1200.00,debit,Housing:Rent",
     "3/05/2024,Corner Books,Corner Books,23.80,debit"},
    {"POSH", "tran_date,tran_amount,description", "04/03/2024,-1200.00,Maple Rentals",
     "05/03/2024,-23.80,Corner Books"},
};

// Each target is run on both example files, so 14 conversions in all; the mapping's wildcard
// patterns must rename "Maple Street Rentals" to "Maple Rentals" and the bookshop payee to "Corner
// Books" in every format.
TEST_F(QuietConversionTest, EveryFileTargetFromQIFAndOFX) {
  for (const TTargetCase& c : kTargets) {
    for (const bool qif : {true, false}) {
      SCOPED_TRACE(std::string(c.target) + (qif ? " qif" : " ofx"));
      // Settings are stored again on each pass, so the mapping and date formats of one case cannot
      // carry over from a previous one.
      StoreSettings(QByteArray("csvtarget=") + c.target +
                    "\ncsvoutpudateformat=YYYY-MM-DD\ninputdateformat=M/D/Y\npayeemapping=2\n"
                    "[main_payeemapping]\n0=*MAPLE*=Maple Rentals\n1=*BOOKSHOP*=Corner Books\n");
      const QString out = Out();
      // Without the removal, a file left by the previous target could pass the checks even if this
      // run wrote nothing.
      QFile::remove(out);
      const TRun run = Run({kExamples + (qif ? "checking.qif" : "credit-card.ofx"), out});
      EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
      const QStringList lines = Lines(out);
      // 7 lines are the header plus the six QIF rows and 5 the header plus the four OFX rows; the
      // assert stops the pass before lines is indexed out of range.
      ASSERT_EQ(lines.size(), qif ? 7 : 5) << lines.join('\n').toStdString();
      EXPECT_TRUE(lines[0].startsWith(c.header)) << lines[0].toStdString();
      const QString wanted = qif ? c.qifRent : c.ofxBooks;
      // The rent row is the second QIF transaction and the bookshop row the first OFX one, one
      // line below the header.
      const QString line = lines[qif ? 2 : 1];
      EXPECT_TRUE(line.contains(wanted))
          << line.toStdString() << "\n  wanted: " << wanted.toStdString();
    }
  }
}

// Two absent inputs sit among two real ones; they are skipped without any message, and the output
// name in capitals still gets the regular CSV format.
TEST_F(QuietConversionTest, SeveralInputsMissingOnesSkipped) {
  const TRun run = Run({Home() + "/missing.qif", kExamples + "checking.qif", Home() + "/notes.txt",
                        kExamples + "credit-card.ofx", Out("Both.CSV")});
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
  const QStringList lines = Lines(Out("Both.CSV"));
  // 11 lines: the header, the 6 QIF rows, then the 4 OFX rows, numbered 1 to 10 straight through
  // both files, so row 10 is the last OFX row.
  ASSERT_EQ(lines.size(), 11);
  EXPECT_TRUE(lines[1].startsWith("1,2024-03-01,2450.00,")) << lines[1].toStdString();
  EXPECT_TRUE(lines[10].startsWith("10,2024-03-25,100.00,")) << lines[10].toStdString();
}

// A file no reader takes is named on standard error as not read; the others are converted and
// the exit code stays that of the written output.
TEST_F(QuietConversionTest, AFileNoReaderTakesIsSaidToBeNotRead) {
  // A plain letter that exists but that no reader recognises, unlike the absent files of the test
  // above.
  QFile notes(Home() + "/notes.txt");
  ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
  notes.write("Dear customer,\nyour statement is attached.\n");
  notes.close();
  const TRun run = Run({notes.fileName(), kExamples + "checking.qif", Out()});
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_TRUE(run.err.contains("notes.txt: not read: this is not a statement file"))
      << run.err.toStdString();
  // Only the file that was not read is named; the converted one produces no output on standard
  // error.
  EXPECT_FALSE(run.err.contains("checking.qif")) << run.err.toStdString();
  // Header plus the six QIF rows, so the unread file added nothing.
  EXPECT_EQ(Lines(Out()).size(), 7);
}

// With every input absent, the run still succeeds and writes a file holding only the header.
TEST_F(QuietConversionTest, NothingLoadedStillWritesTheHeader) {
  const TRun run = Run({Home() + "/missing.qif", Out()});
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  const QStringList lines = Lines(Out());
  ASSERT_EQ(lines.size(), 1);
  EXPECT_TRUE(lines[0].startsWith("Row #,Date,"));
}

TEST_F(QuietConversionTest, UnwritableOutputFailsWithAMessage) {
  QFile blocker(Home() + "/file.txt");  // a file where a folder should be: even root cannot write
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  // The clipboard target must fail in the same way as the two file targets when given this output
  // path.
  for (const char* target : {"Regular CSV", "XLSX Excel", "Clipboard"}) {
    SCOPED_TRACE(target);
    StoreSettings(QByteArray("csvtarget=") + target + "\n");
    // The output path goes through a regular file as if it were a folder, so the open fails
    // whatever the permissions.
    const TRun run = Run({kExamples + "checking.qif", Home() + "/file.txt/out.csv"});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.exitCode, -1);  // ended by itself, not crashed
    EXPECT_FALSE(run.err.trimmed().isEmpty());
  }
}

// Two runs with different stored settings must produce different formats, and afterwards the
// settings file must hold exactly what was stored last, so a conversion run changes nothing in it.
TEST_F(QuietConversionTest, StoredSettingsChooseTheOutputAndAreNotSaved) {
  StoreSettings("csvtarget=Regular CSV\ncsvoutpudateformat=YYYY-MM-DD\ninstalled=45000\n");
  ASSERT_EQ(Run({kExamples + "checking.qif", Out("a.csv")}).exitCode, 0);
  StoreSettings("csvtarget=CSV Xero\ncsvoutpudateformat=DD.MM.YYYY\ninstalled=45000\n");
  ASSERT_EQ(Run({kExamples + "checking.qif", Out("b.csv")}).exitCode, 0);
  const QStringList a = Lines(Out("a.csv"));
  const QStringList b = Lines(Out("b.csv"));
  ASSERT_EQ(a.size(), 7);
  ASSERT_EQ(b.size(), 7);
  EXPECT_TRUE(a[2].startsWith("2,2024-03-04,-1200.00,")) << a[2].toStdString();
  // Xero with DD.MM.YYYY turns the 2024-03-04 rent row into "04.03.2024", keeps the unmapped payee
  // "Maple Street Rentals" and puts the check number 1041 last.
  EXPECT_EQ(b[2], "04.03.2024,-1200.00,Maple Street Rentals,Rent March,,1041");

  QFile ini(Ini());
  ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
  // The "[main]" line, which the stored text lacks, is added by StoreSettings; any key the run
  // added or reordered would break this exact comparison.
  EXPECT_EQ(
      ini.readAll(),
      QByteArray("[main]\ncsvtarget=CSV Xero\ncsvoutpudateformat=DD.MM.YYYY\ninstalled=45000\n"));
}

// Without stored settings, the first run must record installed= but must not write out defaults
// such as csvtarget.
TEST_F(QuietConversionTest, FirstRunMarksInstalled) {
  ASSERT_EQ(Run({kExamples + "credit-card.ofx", Out()}).exitCode, 0);
  QFile ini(Ini());
  ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(ini.readAll());
  EXPECT_TRUE(text.contains("installed=")) << text.toStdString();
  EXPECT_FALSE(text.contains("csvtarget")) << text.toStdString();
}

TEST_F(QuietConversionTest, SetupFormThatCannotCopyStartsNoConversion) {
  // The setup form with an output-like second parameter is never a conversion; where the program
  // cannot be copied, the start goes on as an ordinary one without files.
  const QString out = Home() + "/missing/out.csv";
  // The second argument looks like an output path in an absent folder, yet it must not be treated
  // as a conversion.
  const TRun run = Run({"--setup-copy", out});
  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(run.exitCode, -1);
  // Proves nothing was converted: no output file appears.
  EXPECT_FALSE(QFile::exists(out));
}

TEST_F(QuietConversionTest, SetupFormCopiesTheProgramOverTheInstalledOne) {
  const QString installed = Home() + "/bin/fennolix";
  ASSERT_TRUE(QDir().mkpath(Home() + "/bin"));
  QFile old(installed);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("old version");
  old.close();
  // The copy then starts without a display and ends by itself.
  const TRun run = Run({"--setup-copy", installed});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  QFile program(kProgram), copy(installed), backup(installed + "_previous");
  ASSERT_TRUE(program.open(QIODevice::ReadOnly) && copy.open(QIODevice::ReadOnly) &&
              backup.open(QIODevice::ReadOnly));
  EXPECT_TRUE(program.readAll() == copy.readAll());
  EXPECT_EQ(backup.readAll(), "old version");
}

TEST_F(QuietConversionTest, AStatementCalledSetupIsConverted) {
  // The statement is literally named "setup", the same word as the setup form's name.
  ASSERT_TRUE(QFile::copy(kExamples + "checking.qif", Home() + "/setup"));
  const QDir was = QDir::current();
  // The child is given relative names, and the output is read back from Home, so the run must take
  // place with Home as the current folder.
  ASSERT_TRUE(QDir::setCurrent(Home()));
  const TRun run = Run({"setup", "report.csv"});
  // The working folder is restored before any assert, so a failing check cannot leave later tests
  // running in Home.
  QDir::setCurrent(was.path());
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  const QStringList lines = Lines(Home() + "/report.csv");
  ASSERT_EQ(lines.size(), 7) << lines.join('\n').toStdString();
  EXPECT_TRUE(lines[0].startsWith("Row #,Date,"));
}

// The output named as one of the inputs, by its path, through a link or a second name: the run
// is refused before anything is read or written, and the statement stays as it was.
TEST_F(QuietConversionTest, AnOutputThatIsAnInputIsRefused) {
  const QString statement = Home() + "/stmt.csv";
  // QIF content under a ".csv" name, the same kind of name the output would have.
  ASSERT_TRUE(QFile::copy(kExamples + "checking.qif", statement));
  QFile original(statement);
  ASSERT_TRUE(original.open(QIODevice::ReadOnly));
  const QByteArray bytes = original.readAll();
  original.close();
  ASSERT_TRUE(QFile::link(statement, Home() + "/link.csv"));
  // A hard link gives the same file a second name with no link to follow, unlike the symbolic link
  // above.
  ASSERT_EQ(::link(QFile::encodeName(statement).constData(),
                   QFile::encodeName(Home() + "/hard.csv").constData()),
            0);
  // Four spellings of the same file: its path, a symbolic link, a hard link and a path with "/./"
  // in it.
  const QStringList outputs{statement, Home() + "/link.csv", Home() + "/hard.csv",
                            Home() + "/./stmt.csv"};
  for (const QString& output : outputs) {
    SCOPED_TRACE(output.toStdString());
    // The statement is both the second input and, under one of its names, the output.
    const TRun run = Run({kExamples + "credit-card.ofx", statement, output});
    // Exit code 2 sets this refusal apart from the success (0) of every other run here.
    EXPECT_EQ(run.exitCode, 2) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("replace")) << run.err.toStdString();
    QFile f(statement);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The statement's bytes must be unchanged after each refused run.
    EXPECT_EQ(f.readAll(), bytes);
  }
}

// The same PDF must give identical rows through both libraries: 8 lines are the header plus 7
// rows, a withdrawal fills the Withdrawal column and a deposit the Deposit column.
TEST_F(QuietConversionTest, PdfStatementThroughEitherLibrary) {
  for (const char* library : {"Poppler", "MuPDF"}) {
    StoreSettings(QByteArray("csvtarget=Regular CSV\ncsvoutpudateformat=YYYY-MM-DD\n"
                             "inputdateformat=M/D/Y\npdflib=") +
                  library + "\n");
    const TRun run = Run({kExamples + "checking-statement.pdf", Out()});
    ASSERT_EQ(run.exitCode, 0) << library << ": " << run.err.toStdString();
    const QStringList lines = Lines(Out());
    ASSERT_EQ(lines.size(), 8) << library;
    EXPECT_TRUE(lines[1].startsWith("1,2024-03-02,-4.50,,4.50,Corner Coffee House,")) << library;
    EXPECT_TRUE(lines[2].startsWith("2,2024-03-05,2100.00,2100.00,,")) << library;
    EXPECT_TRUE(lines[7].startsWith("7,2024-03-29,0.42,0.42,,Interest Paid,")) << library;
  }
}

TEST_F(QuietConversionTest, ExplainPrintsTheLinesNotTakenWithPageAndReason) {
  StoreSettings("csvtarget=Regular CSV\ncsvoutpudateformat=YYYY-MM-DD\ninputdateformat=M/D/Y\n");
  const QString statement = kExamples + "checking-statement.pdf";
  // An empty FENNOLIX_EXPLAIN and one set to "0" must both leave explanations off.
  for (const char* unset : {"FENNOLIX_EXPLAIN=", "FENNOLIX_EXPLAIN=0"}) {
    const TRun quiet = Run({statement, Out()}, {unset});
    ASSERT_EQ(quiet.exitCode, 0);
    EXPECT_FALSE(quiet.err.contains("not taken")) << quiet.err.toStdString();
  }
  // The rows of the quiet run, kept to show that explaining does not change the output.
  const QStringList written = Lines(Out());

  // With "1", standard error must begin with a block for the PDF: a count, then each left-out line
  // with its page and reason.
  const TRun run = Run({statement, kExamples + "credit-card.ofx", Out()}, {"FENNOLIX_EXPLAIN=1"});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  // The interchange file has no lines left out and is not listed.
  EXPECT_TRUE(run.err.startsWith("checking-statement.pdf: 3 lines read and not taken\n"
                                 "  page 1, balance line: 03/01 Opening balance 1,250.00\n"
                                 "  page 1, no amount: Page 1 of 2\n"
                                 "  page 2, no amount: Page 2 of 2\n"))
      << run.err.toStdString();
  EXPECT_FALSE(run.err.contains("credit-card.ofx"));
  // The PDF's rows come first and are followed by the OFX rows, so the first written.size() lines
  // must match the quiet run.
  EXPECT_EQ(Lines(Out()).mid(0, written.size()), written);  // what is written stays the same
}

TEST_F(QuietConversionTest, PdfWithoutTransactionsOrDamagedSaysSoAndWritesTheHeader) {
  TPdfFixture blank;
  // A valid PDF whose only text is a sentence with no date or amount in it.
  blank.Text("Thank you for banking with us", 72, 700);
  ASSERT_TRUE(blank.Write(Home() + "/letter.pdf"));
  QFile garbage(Home() + "/garbage.pdf");
  ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
  // A PDF header line followed by filler bytes that form no PDF structure.
  garbage.write(QByteArray("%PDF-1.4\n") + QByteArray(4000, '\x97'));
  garbage.close();

  for (const char* library : {"Poppler", "MuPDF"}) {
    StoreSettings(QByteArray("pdflib=") + library + "\n");
    TRun run = Run({Home() + "/letter.pdf", Out()});
    EXPECT_EQ(run.exitCode, 0) << library;
    EXPECT_TRUE(run.err.contains("no date and no amount was recognised")) << run.err.toStdString();
    // The file is still written, holding just the header.
    EXPECT_EQ(Lines(Out()).size(), 1) << library;

    run = Run({Home() + "/garbage.pdf", Out()});
    EXPECT_EQ(run.exitCode, 0) << library << ": " << run.err.toStdString();
    // A damaged file is reported, but the exit code stays 0 because the header was still written.
    EXPECT_FALSE(run.err.isEmpty()) << library;
    EXPECT_EQ(Lines(Out()).size(), 1) << library;
  }
}

TEST_F(QuietConversionTest, UnreadablePdfsSayWhyAndWriteTheHeader) {
  ASSERT_TRUE(QDir(Home()).mkdir("in"));
  // An empty list means the locked variant could not be made without qpdf.
  const QList<TBadPdf> files = WriteBadPdfs(Home() + "/in");
  ASSERT_FALSE(files.isEmpty()) << "qpdf is needed to lock a statement";
  for (const char* library : {"Poppler", "MuPDF"}) {
    StoreSettings(QByteArray("csvtarget=Regular CSV\npdflib=") + library + "\n");
    // The good statement is converted first to give the reference rows for this library.
    ASSERT_EQ(Run({kGoodStatement, Out()}).exitCode, 0);
    const QStringList good = Lines(Out());
    ASSERT_EQ(good.size(), 1 + kGoodStatementTransactions);
    for (const TBadPdf& file : files) {
      SCOPED_TRACE(library + (u' ' + file.label).toStdString());
      // Removed so that output from the previous file cannot be counted for this one.
      QFile::remove(Out());
      // No one answers a password prompt here: a locked file stays locked.
      const TRun run = Run({file.path, Out()});
      EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
      // (Standard error may hold a sanitizer's report besides the program's own lines.)
      const qsizetype said =
          run.err.count(QRegularExpression("^Fennolix: .+$", QRegularExpression::MultilineOption));
      const QStringList lines = Lines(Out());
      // Three outcomes: a quiet conversion matches the reference exactly; a cut-off file that
      // still gave rows matches on row number, date and amount with no message; anything else,
      // including a cut-off file with no rows, gives the header and exactly one message.
      if (file.convertsQuietly) {
        EXPECT_EQ(lines, good);
        EXPECT_EQ(said, 0) << run.err.toStdString();
      } else if (file.cutOff && lines.size() > 1) {
        // The leading rows, with their dates and amounts; a memo may end where the file does.
        EXPECT_EQ(said, 0) << run.err.toStdString();
        ASSERT_LE(lines.size(), good.size());
        EXPECT_EQ(lines[0], good[0]);
        for (qsizetype i = 1; i < lines.size(); ++i)
          EXPECT_EQ(lines[i].section(u',', 0, 2), good[i].section(u',', 0, 2)) << i;
      } else {
        EXPECT_EQ(lines, good.mid(0, 1));
        EXPECT_EQ(said, 1) << run.err.toStdString();
      }
    }
  }
}

// Splits one CSV record whose quoted fields hold no line breaks.
QStringList CsvFields(const QString& record) {
  // Starting with one empty field means an empty record yields one empty field and a trailing
  // comma yields an empty last field.
  QStringList fields{QString()};
  bool quoted = false;
  for (qsizetype i = 0; i < record.size(); ++i) {
    const QChar c = record[i];
    // Inside quotes a doubled quote is a literal quote, and i skips its second character: the
    // record "a ""b""",c gives a "b" and c.
    if (quoted && c == u'"' && i + 1 < record.size() && record[i + 1] == u'"') {
      fields.last() += c;
      ++i;
    } else if (c == u'"') {
      // Quote characters only toggle the mode and are not kept, so in x,"1,2",y the inner comma
      // stays in the field "1,2".
      quoted = !quoted;
    } else if (c == u',' && !quoted) {
      fields.append(QString());
    } else {
      fields.last() += c;
    }
  }
  return fields;
}

// The sample statements through each library, a test each: both run at once on two cores.
class QuietSampleConversionTest : public QuietConversionTest,
                                  public ::testing::WithParamInterface<const char*> {};

// For each sample, the PDF is written, the sample's date order and the library are stored, the PDF
// is converted, and the rows are compared by column title, so the position of the columns does not
// matter.
TEST_P(QuietSampleConversionTest, SampleStatementsThroughTheLibrary) {
  const char* library = GetParam();
  // FX_KEEP_SAMPLES=folder also writes each statement and its input date order there, so that two
  // builds of the program can be compared on them outside the tests.
  const QString keep = qEnvironmentVariable("FX_KEEP_SAMPLES");
  for (const TSampleStatement& sample : SampleStatements()) {
    const QString pdf = Home() + u'/' + sample.name + QStringLiteral(".pdf");
    ASSERT_TRUE(sample.pdf.Write(pdf)) << sample.name.toStdString();
    if (!keep.isEmpty()) {
      ASSERT_TRUE(QDir().mkpath(keep));
      ASSERT_TRUE(sample.pdf.Write(keep + u'/' + sample.name + QStringLiteral(".pdf")));
      QFile order(keep + u'/' + sample.name + QStringLiteral(".order"));
      ASSERT_TRUE(order.open(QIODevice::WriteOnly));
      order.write(sample.inputDateOrder.toUtf8());
    }
    SCOPED_TRACE(sample.name.toStdString() + " " + library);
    StoreSettings(QByteArray("csvtarget=Regular CSV\ncsvoutpudateformat=YYYY-MM-DD\n") +
                  "inputdateformat=" + sample.inputDateOrder.toUtf8() + "\npdflib=" + library +
                  "\n");
    const TRun run = Run({pdf, Out()});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList records = Lines(Out());
    ASSERT_FALSE(records.isEmpty());
    const QStringList header = CsvFields(records[0]);
    const qsizetype date = header.indexOf("Date"), amount = header.indexOf("Amount"),
                    memo = header.indexOf("Memo"), check = header.indexOf("Doc/Check #"),
                    name = header.indexOf("Name (Payee/r)");
    // Each of the five titles must exist in the header, or the indexOf result of -1 would be used
    // as an index.
    ASSERT_TRUE(date >= 0 && amount >= 0 && memo >= 0 && check >= 0 && name >= 0);
    QStringList lines, payees;
    for (qsizetype r = 1; r < records.size(); ++r) {
      const QStringList f = CsvFields(records[r]);
      // Stops before a short record is indexed.
      ASSERT_GT(f.size(), std::max(check, name));
      // Rows are compared as date|amount|memo|check, the form the sample's expected transactions
      // use.
      lines.append(f[date] + u'|' + f[amount] + u'|' + f[memo] + u'|' + f[check]);
      payees.append(f[name]);
    }
    EXPECT_EQ(lines, sample.transactions) << sample.layout.toStdString();
    // Payees are checked only for samples that list them.
    if (!sample.payees.isEmpty()) {
      EXPECT_EQ(payees, sample.payees) << sample.layout.toStdString();
    }
    // A sample with no expected rows must also produce the "no transactions" message.
    if (sample.transactions.isEmpty()) {
      EXPECT_TRUE(run.err.contains("No transactions were taken from ")) << run.err.toStdString();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Libraries, QuietSampleConversionTest,
                         ::testing::Values("Poppler", "MuPDF"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           // Each test is named after its library, so the two instances get
                           // distinct names.
                           return std::string(info.param);
                         });

}  // namespace

namespace {

// The header row carries the column titles of the stored language, as the window's grid would.
TEST_F(QuietConversionTest, HeaderRowFollowsStoredLanguage) {
  // "default" and "en" differ in the case of "payee" and in a later title; "de" translates the
  // whole header.
  const struct {
    const char* language;
    const char* start;  // the header's first titles
    const char* more;   // a later title the language changes
  } cases[] = {
      {"default", "Row #,Date,Amount,Deposit,Withdrawal,Name (Payee/r),Memo", ",DEBIT/CREDIT,"},
      {"en", "Row #,Date,Amount,Deposit,Withdrawal,Name (payee/r),Memo", ",Unique Transaction ID,"},
      {"de", "Zeilennr.,Datum,Betrag,Einzahlung,Auszahlung,Name (Empfänger/Zahler),Verwendungszweck",
       ",Buchungsart,"},
  };
  for (const auto& c : cases) {
    StoreSettings(QByteArray("language=") + c.language + "\n");
    const TRun run = Run({kExamples + "checking.qif", Out()});
    ASSERT_EQ(run.exitCode, 0) << c.language << run.err.toStdString();
    // value(0) gives an empty string if nothing was written, so the checks fail rather than index
    // out of range.
    const QString header = Lines(Out()).value(0);
    EXPECT_TRUE(header.startsWith(QString::fromUtf8(c.start))) << header.toStdString();
    EXPECT_TRUE(header.contains(QString::fromUtf8(c.more))) << header.toStdString();
  }
}

}  // namespace

namespace {

TEST_F(QuietConversionTest, AStatementThatDoesNotBalanceSaysSoOnceAndIsStillWritten) {
  StoreSettings("csvtarget=Regular CSV\ncsvoutpudateformat=YYYY-MM-DD\ninputdateformat=M/D/Y\n");
  const QString good = Home() + "/balanced.pdf";
  const QString missing = Home() + "/missing.pdf";
  // The same generated statement twice: once complete, and once with row 0 dropped, so its
  // balances no longer add up.
  ASSERT_TRUE(BalanceBankStatement({.balanceRows = true, .balanceColumn = true}).Write(good));
  ASSERT_TRUE(BalanceBankStatement({.balanceRows = true, .balanceColumn = true, .dropRow = 0})
                  .Write(missing));

  TRun run = Run({good, Out()});
  EXPECT_EQ(run.exitCode, 0);
  // The balanced file alone gives no program message.
  EXPECT_FALSE(run.err.contains("Fennolix: ")) << run.err.toStdString();

  run = Run({good, missing, Out()});
  EXPECT_EQ(run.exitCode, 0);
  // Exactly one message for the two files: only the unbalanced one is named, with the difference
  // and the first row where it shows.
  EXPECT_EQ(run.err.count("Fennolix: "), 1) << run.err.toStdString();
  EXPECT_TRUE(
      run.err.contains("Fennolix: missing.pdf: does not balance: differs by -79.50 (first "
                       "at row 1: 2024-03-05 Payroll Deposit 250.00)\n"))
      << run.err.toStdString();
  // The header, the balanced statement's 3 rows and the 2 rows left in the other; not balancing
  // does not keep a file's rows out.
  EXPECT_EQ(Lines(Out()).size(), 1 + 3 + 2);  // the header, then every row of both files
}

}  // namespace
