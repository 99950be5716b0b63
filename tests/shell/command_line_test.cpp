#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include <sys/resource.h>

#include "shell/bad_pdf_files.h"
#include "shell/program_home.h"
#include "support/balance_statements.h"
#include "support/ofxdump.h"
#include "support/pdf_fixture.h"
#include "support/scanned_pdf.h"

namespace {

class CommandLineTest : public ProgramHomeTest {
 protected:
  QString Write(const QString& name, const QByteArray& bytes) {
    const QString path = Home() + u'/' + name;
    QDir().mkpath(QFileInfo(path).path());
    EXPECT_TRUE(WriteBytes(path, bytes)) << path.toStdString();
    return path;
  }
  QString Copy(const QString& from, const QString& name) {
    QFile f(from);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << from.toStdString();
    return Write(name, f.readAll());
  }

  static QJsonObject Json(const QString& fileName) {
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return doc.object();
  }

  // The program's own lines on standard error (a sanitizer may add its report).
  static qsizetype Said(const TRun& run) {
    return run.err.count(QRegularExpression("^fennolix: ", QRegularExpression::MultilineOption));
  }

  // The first sheet read back by an independent reader.
  static QJsonObject Workbook(const QString& fileName) {
    QProcess p;
    p.start("/usr/bin/python3",
            {QStringLiteral(FX_SOURCE_DIR "/tests/output/read_workbook.py"), fileName});
    if (!p.waitForFinished(60000)) return {};
    const QJsonDocument doc = QJsonDocument::fromJson(p.readAllStandardOutput());
    return doc.array().first().toObject();
  }
};

struct TInputCase {
  const char* file;
  int rows;
  const char* date;    // of the first transaction, ISO
  const char* amount;  // of the first transaction
  const char* payee;   // of the first transaction
};

const TInputCase kInputs[] = {
    {"checking-statement.pdf", 7, "2024-03-02", "-4.50", "Corner Coffee House"},
    {"credit-card.ofx", 4, "2024-03-05", "-23.80", "CORNER BOOKSHOP"},
};

TEST_F(CommandLineTest, APdfAndAnOfxFileToEveryOutput) {
  const struct {
    const char* output;
    const char* target;  // --target, or "" for none
    const char* header;  // the start of the first line of a text output
  } outputs[] = {
      {"out.xlsx", "", nullptr},
      {"out.xls", "", nullptr},
      {"out.json", "", nullptr},
      {"out.csv", "", "Row #,Date,Amount,Deposit,Withdrawal,"},
      {"out.csv", "regular-csv", "Row #,Date,Amount,Deposit,Withdrawal,"},
      {"out.csv", "quickbooks-online", "Date,Description,Amount"},
      {"out.csv", "xero", "Date,Amount,Payee,Description,Reference,Check Number"},
      {"out.csv", "mint", "Date,Description,Original Description,Amount,Transaction Type,"},
      {"out.csv", "posh", "tran_date,tran_amount,description"},
  };
  // A stored workbook target gives a .csv name comma-separated text, not a sheet.
  StoreSettings("csvtarget=XLSX Excel\n");
  for (const TInputCase& input : kInputs) {
    for (const auto& o : outputs) {
      SCOPED_TRACE(std::string(input.file) + " -> " + o.output + " " + o.target);
      const QString out = Out(o.output);
      QFile::remove(out);
      QStringList args{kExamples + input.file, "-o", out};
      if (*o.target) args << "--target" << o.target;
      const TRun run = Run(args);
      EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
      EXPECT_EQ(Said(run), 0) << run.err.toStdString();
      if (o.header) {
        const QStringList lines = Lines(out);
        ASSERT_EQ(lines.size(), input.rows + 1);
        EXPECT_TRUE(lines[0].startsWith(o.header)) << lines[0].toStdString();
        if (QString(o.header).startsWith("Row #")) {
          EXPECT_TRUE(lines[1].startsWith(QStringLiteral("1,%1,%2,").arg(input.date, input.amount)))
              << lines[1].toStdString();
        }
      } else if (QString(o.output).endsWith(".json")) {
        const QJsonArray files = Json(out)["files"].toArray();
        ASSERT_EQ(files.size(), 1);
        const QJsonObject file = files[0].toObject();
        EXPECT_EQ(file["file"].toString(), kExamples + input.file);
        EXPECT_TRUE(file["read"].toBool());
        EXPECT_TRUE(file["messages"].toArray().isEmpty());
        const QJsonArray transactions = file["transactions"].toArray();
        ASSERT_EQ(transactions.size(), input.rows);
        const QJsonObject first = transactions[0].toObject();
        // Amounts are decimal strings, dates ISO; the account is listed once and referred to.
        EXPECT_EQ(first["amount"], QJsonValue(input.amount));
        EXPECT_EQ(first["withdrawal"], QJsonValue(QString(input.amount).mid(1)));
        EXPECT_EQ(first["deposit"], QJsonValue("0.00"));
        EXPECT_EQ(first["date"], QJsonValue(input.date));
        EXPECT_EQ(first["payee"], QJsonValue(input.payee));
        EXPECT_EQ(first["account"], QJsonValue(0));
        EXPECT_EQ(file["accounts"].toArray().size(), 1);
        for (const QJsonValue t : transactions) {
          EXPECT_TRUE(t["amount"].isString());
          EXPECT_TRUE(t["balance"].isString());
          EXPECT_EQ(t["splits"].toArray().size(), 0);
        }
      } else {
        const QJsonObject sheet = Workbook(out);
        EXPECT_EQ(sheet["rowCount"].toInt(), input.rows + 1);
        const QJsonArray header = sheet["rows"]["0"].toArray();
        ASSERT_FALSE(header.isEmpty());
        EXPECT_EQ(header[0].toArray()[1].toString(), "Row #");
        const QJsonArray row = sheet["rows"]["1"].toArray();
        ASSERT_GT(row.size(), 5);
        EXPECT_EQ(row[1].toArray()[1].toString(), input.date);
        EXPECT_EQ(row[5].toArray()[1].toString(), input.payee);
      }
    }
  }
}

TEST_F(CommandLineTest, SeveralInputsGoToOneOutputInOrder) {
  const TRun run = Run({kExamples + "checking.qif", kExamples + "credit-card.ofx", "-o",
                        Out("both.json"), "--quiet"});
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  const QJsonArray files = Json(Out("both.json"))["files"].toArray();
  ASSERT_EQ(files.size(), 2);
  EXPECT_EQ(files[0]["transactions"].toArray().size(), 6);
  EXPECT_EQ(files[1]["transactions"].toArray().size(), 4);
  // Rows count on across the files, as in the grid.
  EXPECT_EQ(files[1]["transactions"][0]["row"].toInt(), 7);
  EXPECT_EQ(files[0]["transactions"][0]["amount"], QJsonValue("2450.00"));
}

TEST_F(CommandLineTest, AFolderGivesOneOutputPerStatement) {
  Copy(kExamples + "checking.qif", "in/checking.qif");
  Copy(kExamples + "checking-statement.pdf", "in/checking-statement.pdf");
  // An OFX 2 download named .xml is known by its content; plain text is no statement.
  Copy(QStringLiteral(FX_SOURCE_DIR "/tests/readers/fixtures/bank_xml.ofx"), "in/download.xml");
  Write("in/notes.txt", "Statements of March\n");
  Write("in/broken.pdf", "%PDF-1.4\n" + QByteArray(3000, '\x7f'));
  Copy(kExamples + "checking.qif", "in/2023/checking.qif");
  const QString dir = Out("converted");

  TRun run = Run({Home() + "/in", "--output-dir", dir, "--target", "regular-csv"});
  EXPECT_EQ(run.exitCode, 3) << run.err.toStdString();
  EXPECT_TRUE(run.err.contains(Home() + "/in/broken.pdf: ")) << run.err.toStdString();
  EXPECT_EQ(Said(run), 1) << run.err.toStdString();
  EXPECT_EQ(QDir(dir).entryList(QDir::Files),
            (QStringList{"checking-statement.csv", "checking.csv", "download.csv"}));
  EXPECT_EQ(Lines(dir + "/checking.csv").size(), 7);
  EXPECT_EQ(Lines(dir + "/checking-statement.csv").size(), 8);
  EXPECT_EQ(Lines(dir + "/download.csv").size(), 4);

  // The subfolders too; a second statement of the same name gets its own output.
  QDir(dir).removeRecursively();
  run = Run({Home() + "/in", "--output-dir", dir, "--recursive", "--target", "xlsx", "-q"});
  EXPECT_EQ(run.exitCode, 3) << run.err.toStdString();
  EXPECT_EQ(QDir(dir).entryList(QDir::Files),
            (QStringList{"checking-2.xlsx", "checking-statement.xlsx", "checking.xlsx",
                         "download.xlsx"}));
  EXPECT_EQ(Workbook(dir + "/checking-2.xlsx")["rowCount"].toInt(), 7);

  // Without the broken file every input is read.
  QFile::remove(Home() + "/in/broken.pdf");
  EXPECT_EQ(Run({Home() + "/in", "--output-dir", dir}).exitCode, 0);
}

TEST_F(CommandLineTest, OverlappingInputsGiveEachTransactionOnce) {
  const QString march = kExamples + "credit-card.ofx";
  QFile f(march);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // The next download repeats the last two March transactions (same ids) and has two of April.
  QByteArray text = f.readAll();
  text.replace("20240305", "20240405").replace("20240311", "20240411");
  const QString april = Write("april.ofx", text);
  const QString left = QStringLiteral(
      "fennolix: %1: left out 2 of its transactions already read from %2 (--keep-duplicates "
      "keeps them)\n")
                           .arg(april, march);
  const struct {
    QStringList options;
    int rows;
    bool said;
  } cases[] = {
      {{}, 6, true},
      {{"--quiet"}, 6, true},  // it changes the output, so it is said even then
      {{"--keep-duplicates"}, 8, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options.join(' ').toStdString());
    const TRun run = Run(QStringList{march, april, "-o", Out()} + c.options);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.err, c.said ? left : QString());
    const QStringList lines = Lines(Out());
    ASSERT_EQ(lines.size(), c.rows + 1);
    // The copies are the April file's last two rows; its own come first.
    EXPECT_TRUE(lines[5].contains("2024-04-05,-23.80")) << lines[5].toStdString();
    EXPECT_TRUE(lines[6].contains("2024-04-11,-61.45")) << lines[6].toStdString();
  }

  // The JSON output leaves them out too, and tells the file's messages.
  TRun run = Run({march, april, "-o", Out("both.json")});
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  const QJsonArray files = Json(Out("both.json"))["files"].toArray();
  ASSERT_EQ(files.size(), 2);
  EXPECT_EQ(files[0]["transactions"].toArray().size(), 4);
  EXPECT_EQ(files[1]["transactions"].toArray().size(), 2);
  EXPECT_TRUE(files[0]["messages"].toArray().isEmpty());
  EXPECT_EQ(files[1]["messages"].toArray().size(), 1);
  EXPECT_TRUE(left.contains(files[1]["messages"][0].toString()));

  // The quiet form writes every row, as it always has.
  run = Run({march, april, Out("quiet.csv")});
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
  EXPECT_EQ(Lines(Out("quiet.csv")).size(), 9);
}

TEST_F(CommandLineTest, ExplainListsEachStatementsLinesNotTakenOnce) {
  const QString statement = kExamples + "checking-statement.pdf";
  const QString listed = "checking-statement.pdf: 3 lines read and not taken\n"
                         "  page 1, balance line: 03/01 Opening balance 1,250.00\n";
  TRun run = Run({statement, kExamples + "checking.qif", "-o", Out(), "-q"});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_FALSE(run.err.contains("not taken")) << run.err.toStdString();

  run = Run({statement, kExamples + "checking.qif", "-o", Out(), "-q", "--explain"});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(run.err.count(listed), 1) << run.err.toStdString();
  EXPECT_FALSE(run.err.contains("checking.qif")) << run.err.toStdString();

  // A batch explains each statement before the next input replaces it.
  Copy(statement, "in/a.pdf");
  Copy(statement, "in/b.pdf");
  run = Run({Home() + "/in", "--output-dir", Out("converted"), "-q", "--explain"});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(run.err.count(": 3 lines read and not taken\n"), 2) << run.err.toStdString();
  EXPECT_TRUE(run.err.contains("a.pdf: 3 lines") && run.err.contains("b.pdf: 3 lines"))
      << run.err.toStdString();
}

TEST_F(CommandLineTest, LockedPdfTakesItsPasswordFromAFileOrTheVariable) {
  const QString locked = Out("locked.pdf");
  ASSERT_TRUE(EncryptPdf(kGoodStatement, locked, "open sesame", "owner")) << "qpdf is needed";
  const QString right = Write("right.txt", "open sesame\n");
  const QString wrong = Write("wrong.txt", "open says me\r\n");
  const struct {
    const char* what;
    QStringList args;
    QStringList env;
    int exitCode;
    const char* said;  // a piece of the message, "" for none
  } cases[] = {
      {"password file", {"--password-file", right}, {}, 0, ""},
      {"variable", {}, {"FENNOLIX_PDF_PASSWORD=open sesame"}, 0, ""},
      {"file before variable", {"--password-file", right}, {"FENNOLIX_PDF_PASSWORD=x"}, 0, ""},
      {"wrong password", {"--password-file", wrong}, {}, 3, "the password given is wrong"},
      {"none", {}, {}, 3, "--password-file FILE or the FENNOLIX_PDF_PASSWORD variable"},
      {"missing password file", {"--password-file", Out("nowhere.txt")}, {}, 2, "Usage:"},
  };
  for (const char* library : {"poppler", "mupdf"}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(library) + ": " + c.what);
      QFile::remove(Out());
      QStringList env = c.env;
      if (env.isEmpty()) env << "FENNOLIX_PDF_PASSWORD=";
      const TRun run = Run(QStringList{locked, "-o", Out(), "--pdf-library", library} + c.args, env);
      EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
      EXPECT_TRUE(run.err.contains(c.said)) << run.err.toStdString();
      EXPECT_FALSE(run.err.contains("open sesame"));
      if (c.exitCode == 0) {
        EXPECT_EQ(Lines(Out()).size(), 1 + kGoodStatementTransactions);
      } else if (c.exitCode == 3) {
        // The message names the file and says it is locked, not that it holds no text.
        EXPECT_TRUE(run.err.startsWith("fennolix: " + locked + ": ")) << run.err.toStdString();
        EXPECT_FALSE(run.err.contains("No transactions were taken")) << run.err.toStdString();
        EXPECT_EQ(Lines(Out()).size(), 1);
      }
    }
  }
}

TEST_F(CommandLineTest, ScannedStatementIsReadUnlessTextRecognitionIsOff) {
  const QString scanned =
      Write("scanned.pdf", ScannedPdf(kExamples + "checking-statement.pdf", 200));
  // The loader names on standard error each library it opens: Tesseract is opened only when a
  // page is to be recognized, not for a statement whose text layer reads.
  const QStringList loads{"LD_DEBUG=files"};
  TRun run = Run({kExamples + "checking-statement.pdf", "-o", Out("text.json")}, loads);
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_TRUE(run.err.contains("file=libQt6Core")) << run.err.toStdString();
  EXPECT_FALSE(run.err.contains("libtesseract")) << run.err.toStdString();

  run = Run({scanned, "-o", Out("never.json"), "--ocr", "never"}, loads);
  EXPECT_EQ(run.exitCode, 3) << run.err.toStdString();
  EXPECT_TRUE(run.err.contains("it holds no text, only pictures of its pages, and text "
                               "recognition is off."))
      << run.err.toStdString();
  EXPECT_FALSE(run.err.contains("libtesseract"));

  // Automatic unless the settings say otherwise.
  StoreSettings("textrecognition=Never\n");
  run = Run({scanned, "-o", Out("auto.json"), "--ocr", "auto"}, loads);
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_TRUE(run.err.contains("file=libtesseract")) << run.err.toStdString();
  const QJsonArray transactions =
      Json(Out("auto.json"))["files"].toArray()[0].toObject()["transactions"].toArray();
  const TInputCase& pdf = kInputs[0];
  ASSERT_EQ(transactions.size(), pdf.rows);
  EXPECT_EQ(transactions[0]["date"], QJsonValue(pdf.date));
  EXPECT_EQ(transactions[0]["amount"], QJsonValue(pdf.amount));
}

TEST_F(CommandLineTest, HelpVersionAndUsageErrors) {
  const QString qif = kExamples + "checking.qif";
  const struct {
    QStringList args;
    int exitCode;
    const char* out;  // a piece of standard output
    const char* err;  // a piece of standard error
  } cases[] = {
      {{"--help"}, 0, "  3  outputs written, but an input could not be read", ""},
      {{"-h"}, 0, "--password-file <FILE>", ""},
      {{"--help"}, 0, "posh, json,\nofx, qfx, qbo.", ""},
      {{"--version"}, 0, "Fennolix ", ""},
      {{"--bogus", qif, "-o", Out()}, 2, "", "Usage: fennolix [options] INPUT... -o OUTPUT"},
      {{"--password", "secret", qif, "-o", Out()}, 2, "", "Usage:"},
      {{"-o", Out()}, 2, "", "no input"},
      {{qif, "--quiet"}, 2, "", "no output"},
      {{qif, "-o", Out(), "--output-dir", Home()}, 2, "", "not both"},
      {{qif, "-o", Out("out.txt")}, 2, "", "name it .csv, .xlsx, .xls, .json, .ofx, .qfx or .qbo"},
      {{qif, "-o", Out("out.qfx"), "--target", "ofx"}, 2, "", "the ofx target writes .ofx files"},
      {{qif, "-o", Out("a.ofx"), "--ofx-version", "200"}, 2, "", "unknown OFX version 200"},
      {{qif, "-o", Out("a.ofx"), "--account-type", "loan"}, 2, "", "unknown account type loan"},
      {{qif, "-o", Out("a.qbo"), "--intu-bid", "abc"}, 2, "", "INTU.BID abc is not a number"},
      {{qif, "-o", Out(), "--target", "lotus"}, 2, "", "unknown target lotus"},
      {{qif, "-o", Out(), "--target", "xlsx"}, 2, "", "the xlsx target writes .xlsx files"},
      {{qif, "-o", Out("a.xls"), "--target", "xero"}, 2, "", "the xero target writes .csv"},
      {{qif, "-o", Out(), "--date-order", "D.M.Y"}, 2, "", "unknown date order"},
      {{qif, "-o", Out(), "--year", "19x5"}, 2, "", "year"},
      {{qif, "-o", Out(), "--pdf-library", "foxit"}, 2, "", "unknown PDF library"},
      {{qif, "-o", Out(), "--ocr", "maybe"}, 2, "", "unknown text recognition maybe"},
      {{qif, "-o", Out(), "--mapping-folder", Out("none")}, 2, "", "does not exist"},
      // A missing input: the output is written all the same.
      {{Out("missing.qif"), "-o", Out()}, 3, "", "missing.qif: there is no such file"},
      {{Out("missing.qif"), qif, "-o", Out()}, 3, "", "there is no such file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    const TRun run = Run(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(c.out)) << run.out.toStdString();
    EXPECT_TRUE(run.err.contains(c.err)) << run.err.toStdString();
    if (c.exitCode == 2) {
      EXPECT_FALSE(QFile::exists(Out("out.txt")));
    }
  }
  EXPECT_EQ(Lines(Out()).size(), 7);  // the last case wrote the statement that was there
}

TEST_F(CommandLineTest, OptionsApplyToThisRunAndNothingIsStored) {
  // Day-first dates, a payee mapping from a folder, a date pattern; the stored target stays.
  Write("in.qif", "!Type:Bank\nD05/03/2024\nT-12.5\nPMaple Street Rentals\n^\n");
  Write("maps/payeemapping.txt", "Maple*=Landlord\n");
  const QByteArray stored = "[main]\ncsvtarget=CSV Xero\ninputdateformat=M/D/Y\n";
  StoreSettings(stored.mid(7));
  const TRun run = Run({Out("in.qif"), "-o", Out(), "--date-order", "D/M/Y", "--mapping-folder",
                        Out("maps"), "--output-date-format", "YYYY.MM.DD", "--year", "2020"});
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  // The row has no memo: "Duplicate Name as Memo", on by default, gives it the payee as read.
  EXPECT_EQ(Lines(Out()), (QStringList{"Date,Amount,Payee,Description,Reference,Check Number",
                                       "2024.03.05,-12.50,Landlord,Maple Street Rentals,,"}));
  QFile ini(Ini());
  ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
  EXPECT_EQ(ini.readAll(), stored);

  // Without any settings file none is made (not even the first-run mark).
  QDir(Home() + "/.config").removeRecursively();
  EXPECT_EQ(Run({kExamples + "checking.qif", "-o", Out("b.json")}).exitCode, 0);
  EXPECT_FALSE(QFile::exists(Ini()));
}

TEST_F(CommandLineTest, WithoutARealLocaleDatesAreMonthFirst) {
  Write("us.qif", "!Type:Bank\nD6/ 1/94\nT-5\nPShop\n^\n");
  for (const char* locale : {"C", "POSIX", "C.UTF-8"}) {
    SCOPED_TRACE(locale);
    const TRun run = Run({Out("us.qif"), "-o", Out("us.json")},
                         {QStringLiteral("LC_ALL=") + locale, QStringLiteral("LANG=") + locale});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(Json(Out("us.json"))["files"][0]["transactions"][0]["date"],
              QJsonValue("1994-06-01"));
  }
}

// An output that would replace one of the inputs refuses the whole run before anything is read
// or written: named as the input, through a link, or made by --output-dir in the inputs' folder.
TEST_F(CommandLineTest, AnOutputThatIsAnInputIsRefused) {
  const QString statement = Copy(kExamples + "checking.qif", "in/stmt.csv");
  const QString other = Copy(kExamples + "credit-card.ofx", "in/card.ofx");
  const QByteArray bytes = ReadBytes(statement);
  ASSERT_TRUE(QFile::link(statement, Out("link.csv")));
  const QList<QStringList> runs{
      {statement, "-o", statement},
      {other, statement, "-o", Out("link.csv")},
      {statement, "-o", Home() + "/in/../in/stmt.csv", "--target", "xero"},
      {Home() + "/in", "--output-dir", Home() + "/in"},
      {other, statement, "--output-dir", Home() + "/in", "--target", "regular-csv"},
  };
  for (const QStringList& args : runs) {
    SCOPED_TRACE(args.join(' ').toStdString());
    const TRun run = Run(args);
    EXPECT_EQ(run.exitCode, 2) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("would replace")) << run.err.toStdString();
    EXPECT_EQ(ReadBytes(statement), bytes);
    EXPECT_EQ(QDir(Home() + "/in").entryList(QDir::Files),
              (QStringList{"card.ofx", "stmt.csv"}));
  }
  // Another folder is fine.
  EXPECT_EQ(Run({Home() + "/in", "--output-dir", Out("converted")}).exitCode, 0);
}

// --year gives dates printed without a year their year; a statement that prints its own year
// keeps it, however the option is set.
TEST_F(CommandLineTest, YearOptionSetsTheYearOfDatesPrintedWithoutOne) {
  Write("short.qif", "!Type:Bank\nD03/04\nT-5\nPShop\n^\n");
  TPdfFixture pdf;
  pdf.Text("Date", 72, 100).Text("Description", 140, 100).Text("Amount", 400, 100);
  pdf.Text("03/02", 72, 118).Text("Corner Coffee House", 140, 118).Text("-4.50", 400, 118);
  pdf.Text("03/09", 72, 136).Text("Payroll Deposit", 140, 136).Text("1,200.00", 400, 136);
  Write("no-year.pdf", pdf.Build());
  const struct {
    const char* file;
    const char* year;
    const char* date;  // of the first row
  } cases[] = {
      {"short.qif", "2017", "2017-03-04"},
      {"no-year.pdf", "2017", "2017-03-02"},
      {"no-year.pdf", "2031", "2031-03-02"},
      // The statement prints 2024 in its period.
      {"checking-statement.pdf", "2017", "2024-03-02"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.year);
    const QString input =
        QFile::exists(Out(c.file)) ? Out(c.file) : kExamples + QLatin1String(c.file);
    const TRun run = Run({input, "-o", Out("year.json"), "--year", c.year, "--date-order", "M/D/Y"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(Json(Out("year.json"))["files"][0]["transactions"][0]["date"], QJsonValue(c.date));
  }
}

// A name with a newline or a terminal escape is shown escaped: it can neither start a line that
// looks like the program's own nor recolour or clear the terminal.
TEST_F(CommandLineTest, ControlCharactersInNamesAreEscapedInMessages) {
  const QString name = Home() + "/evil\nfennolix: all read\x1b[2J.qif";
  const TRun run = Run({name, "-o", Out("x.json")});
  EXPECT_EQ(run.exitCode, 3) << run.err.toStdString();
  EXPECT_FALSE(run.err.contains(QChar(0x1b))) << run.err.toStdString();
  EXPECT_EQ(Said(run), 1) << run.err.toStdString();
  EXPECT_TRUE(run.err.contains("evil\\nfennolix: all read\\x1b[2J.qif: there is no such file"))
      << run.err.toStdString();
}

TEST_F(CommandLineTest, AnUnwritableOutputExitsOne) {
  Write("file.txt", "x");  // a file where a folder should be: even root cannot write there
  for (const char* name : {"out.csv", "out.xlsx", "out.json"}) {
    SCOPED_TRACE(name);
    const TRun run = Run({kExamples + "checking.qif", "-o", Home() + "/file.txt/" + name});
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(Home() + "/file.txt/" + name + ": ")) << run.err.toStdString();
  }
  EXPECT_EQ(Run({kExamples + "checking.qif", "--output-dir", Home() + "/file.txt/x"}).exitCode, 1);
}

// Past a file size limit the write fails with "File too large" (the errno a full disk gives as
// "No space left on device" takes the same path, and a full disk cannot be made portably in a
// test): every output says why, leaves no temporary file and keeps the earlier output as it was.
TEST_F(CommandLineTest, AWriteBeyondTheFileSizeLimitSaysWhyAndKeepsTheEarlierOutput) {
  const auto limited = [] {
    const rlimit limit{300, 300};
    setrlimit(RLIMIT_FSIZE, &limit);
  };
  const struct {
    const char* name;
    bool optionsForm;
  } cases[] = {
      {"out.csv", true}, {"out.xlsx", true}, {"out.xls", true},
      {"out.json", true}, {"quiet.csv", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString folder = Home() + "/limited";
    QDir(folder).removeRecursively();
    const QString out = Write(QStringLiteral("limited/") + c.name, "earlier output\n");
    const QStringList args = c.optionsForm ? QStringList{kExamples + "checking.qif", "-o", out}
                                           : QStringList{kExamples + "checking.qif", out};
    const TRun run = Run(args, {}, limited);
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QRegularExpression(
        "^[Ff]ennolix: .*" + QRegularExpression::escape(out) + ".*File too large",
        QRegularExpression::MultilineOption)))
        << run.err.toStdString();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System),
              QStringList{c.name});
    QFile earlier(out);
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), "earlier output\n");
  }
}

// A run killed while writing left its hidden temporary file; the next run writing the same output
// removes it, and leaves those of other outputs and one written since it began (another run's).
TEST_F(CommandLineTest, TemporaryFilesOfAnEarlierRunAreRemoved) {
  const QDateTime past = QDateTime::currentDateTime().addDays(-1);
  const QDateTime later = QDateTime::currentDateTime().addSecs(3600);
  const struct {
    const char* name;
    QDateTime changed;
    bool kept;
  } cases[] = {
      {".out.csv.QwErTy", past, false},
      {".out.csv.AsDfGh", later, true},
      {".other.csv.ZxCvBn", past, true},
  };
  for (const auto& c : cases) {
    QFile f(Write(c.name, "partial"));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(c.changed, QFileDevice::FileModificationTime));
  }
  const TRun run = Run({kExamples + "checking.qif", "-o", Out()});
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  for (const auto& c : cases) {
    EXPECT_EQ(QFile::exists(Out(c.name)), c.kept) << c.name;
  }
  EXPECT_EQ(Lines(Out()).size(), 7);
}

// A date format without a day, month or year would write the same text in every row.
TEST_F(CommandLineTest, AnOutputDateFormatThatShowsNoDateIsAUsageError) {
  const QString qif = kExamples + "checking.qif";
  const struct {
    QStringList args;
    const char* stored;  // csvoutpudateformat in the settings, "" for none
    int exitCode;
  } cases[] = {
      {{qif, "-o", Out(), "--output-date-format", "%Y-%m-%d"}, "", 2},
      {{qif, "-o", Out(), "--output-date-format", "Q"}, "", 2},
      {{qif, "-o", Out(), "--output-date-format", ""}, "", 2},
      {{qif, "-o", Out("out.xlsx"), "--output-date-format", "Q"}, "", 2},
      {{qif, "-o", Out("out.json"), "--output-date-format", "Q"}, "", 2},
      {{qif, "-o", Out()}, "Q", 2},  // a stored one as well
      {{qif, Out()}, "Q", 1},        // the quiet form's "not written"
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString() + " stored " + c.stored);
    StoreSettings(*c.stored ? QByteArray("csvoutpudateformat=") + c.stored + "\n" : QByteArray());
    const TRun run = Run(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("shows no date")) << run.err.toStdString();
    EXPECT_TRUE(QDir(Home()).entryList({"out.*"}, QDir::Files).isEmpty());
  }
  // The JSON output takes no date format: a stored one does not matter to it.
  StoreSettings("csvoutpudateformat=Q\n");
  EXPECT_EQ(Run({qif, "-o", Out("out.json")}).exitCode, 0);
}

}  // namespace

namespace {

TEST_F(CommandLineTest, JsonCarriesOriginsLinesNotTakenAndTheBalanceCheck) {
  const QString good = Home() + "/balanced.pdf";
  const QString missing = Home() + "/missing.pdf";
  ASSERT_TRUE(BalanceBankStatement({.balanceRows = true, .balanceColumn = true}).Write(good));
  ASSERT_TRUE(BalanceBankStatement({.balanceRows = true, .balanceColumn = true, .dropRow = 0})
                  .Write(missing));
  // The two statements share their rows: kept here, so the second is checked on its own rows.
  const TRun run = Run({good, missing, kExamples + "credit-card.ofx", "-o", Out("out.json"),
                        "--date-order", "M/D/Y", "-q", "--keep-duplicates"});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  // Standard error names the statement that does not balance, and only it.
  EXPECT_EQ(Said(run), 1) << run.err.toStdString();
  EXPECT_TRUE(run.err.contains("missing.pdf: does not balance: differs by -79.50 (first at row 1"))
      << run.err.toStdString();

  const QJsonArray files = Json(Out("out.json"))["files"].toArray();
  ASSERT_EQ(files.size(), 3);
  const QJsonObject balanced = files[0].toObject();
  EXPECT_EQ(balanced["balance"]["result"], QJsonValue("balanced"));
  EXPECT_TRUE(balanced["balance"]["difference"].isNull());
  // The two balance rows were read and not taken, each with its reason and place.
  QStringList balanceLines;
  for (const QJsonValue s : balanced["skipped"].toArray()) {
    EXPECT_EQ(s["origin"]["page"], QJsonValue(1));
    if (s["reason"] == QJsonValue("balance line")) balanceLines << s["origin"]["text"].toString();
  }
  ASSERT_EQ(balanceLines.size(), 2) << balanceLines.join(" / ").toStdString();
  EXPECT_TRUE(balanceLines[0].contains("Beginning Balance")) << balanceLines[0].toStdString();
  EXPECT_TRUE(balanceLines[1].contains("Ending Balance")) << balanceLines[1].toStdString();
  const QJsonObject grocery = balanced["transactions"][0]["origin"].toObject();
  EXPECT_EQ(grocery["page"], QJsonValue(1));
  EXPECT_TRUE(grocery["text"].toString().contains("Grocery Outlet"));
  EXPECT_LT(grocery["left"].toInt(), grocery["right"].toInt());
  EXPECT_LT(grocery["top"].toInt(), grocery["bottom"].toInt());

  // The row named is the document's own row number (counted over every input).
  const QJsonObject broken = files[1].toObject();
  EXPECT_EQ(broken["balance"]["result"], QJsonValue("differs"));
  EXPECT_EQ(broken["balance"]["difference"], QJsonValue("-79.50"));
  EXPECT_EQ(broken["balance"]["firstRow"], broken["transactions"][0]["row"]);
  EXPECT_EQ(broken["balance"]["firstRow"], QJsonValue(4));

  // An interchange file has no lines not taken; its ledger balance alone compares with nothing.
  const QJsonObject ofx = files[2].toObject();
  EXPECT_TRUE(ofx["skipped"].toArray().isEmpty());
  EXPECT_EQ(ofx["balance"]["result"], QJsonValue("none"));
  EXPECT_EQ(ofx["balance"]["text"], QJsonValue("no opening balance stated"));
}

// The closing balance of an interchange statement is checked when the month before it, read in
// the same run, gives it an opening balance; otherwise the result says what is missing.
TEST_F(CommandLineTest, InterchangeFilesAreCheckedAgainstTheMonthBefore) {
  const QString fixtures = QStringLiteral(FX_SOURCE_DIR "/tests/readers/fixtures/");
  const QString jan = Copy(fixtures + "checking_2024_01.ofx", "jan.ofx");
  const QString feb = Copy(fixtures + "checking_2024_02.ofx", "feb.ofx");
  QFile original(feb);
  ASSERT_TRUE(original.open(QIODevice::ReadOnly));
  // One amount read wrong: 5.00 instead of 50.00 out.
  const QString misread =
      Write("misread/feb.ofx", original.readAll().replace("<TRNAMT>-50.00", "<TRNAMT>-5.00"));
  const QString qif = Copy(fixtures + "opening_balance.qif", "opened.qif");
  auto balanceOf = [](const QJsonValue& file) {
    const QJsonValue b = file["balance"];
    return (b["result"].toString() + " / " + b["text"].toString() + " / " +
            (b["difference"].isNull() ? QString("-") : b["difference"].toString()) + " / " +
            (b["firstRow"].isNull() ? QString("-") : QString::number(b["firstRow"].toInt())))
        .toStdString();
  };

  TRun run = Run({jan, feb, qif, "-o", Out("out.json"), "--date-order", "M/D/Y", "-q"});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(Said(run), 0) << run.err.toStdString();
  QJsonArray files = Json(Out("out.json"))["files"].toArray();
  ASSERT_EQ(files.size(), 3);
  EXPECT_EQ(balanceOf(files[0]), "none / no opening balance stated / - / -");
  EXPECT_EQ(balanceOf(files[1]), "balanced / balanced / - / -");
  EXPECT_EQ(balanceOf(files[2]), "none / no closing balance stated / - / -");

  // Read alone, or before the month it follows, February has nothing to start from.
  run = Run({feb, jan, "-o", Out("alone.json"), "-q"});
  files = Json(Out("alone.json"))["files"].toArray();
  ASSERT_EQ(files.size(), 2);
  EXPECT_EQ(balanceOf(files[0]), "none / no opening balance stated / - / -");
  EXPECT_EQ(balanceOf(files[1]), "none / no opening balance stated / - / -");

  run = Run({jan, misread, "-o", Out("misread.json"), "-q"});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(Said(run), 1) << run.err.toStdString();
  EXPECT_TRUE(run.err.contains("feb.ofx: does not balance: differs by -45.00\n"))
      << run.err.toStdString();
  files = Json(Out("misread.json"))["files"].toArray();
  ASSERT_EQ(files.size(), 2);
  EXPECT_EQ(balanceOf(files[1]), "differs / differs by -45.00 / -45.00 / -");
  EXPECT_EQ(files[1].toObject()["transactions"].toArray().size(), 3);  // all written
}

// A PDF statement, a card download and a QIF account to each OFX form: the program's own reader
// and libofx read back the same transactions as the statements hold, with the same FITIDs, on a
// second conversion too. The PDF and the QIF name no account: the options give it.
TEST_F(CommandLineTest, OfxTargetsReadBackAsTheStatementsTransactions) {
  const QStringList inputs{kExamples + "checking-statement.pdf", kExamples + "credit-card.ofx",
                           kExamples + "checking.qif"};
  const QStringList ids{"--account-id", "555-01", "--bank-id", "021000021"};
  ASSERT_EQ(Run(inputs + QStringList{"-o", Out("statements.json")}).exitCode, 0);
  // What an importer should see of each statement row: day, amount, name.
  QStringList expected;
  for (const QJsonValue file : Json(Out("statements.json"))["files"].toArray())
    for (const QJsonValue t : file["transactions"].toArray())
      expected.append(t["date"].toString() + u'|' + t["amount"].toString() + u'|' +
                      t["payee"].toString().left(32));
  expected.sort();
  ASSERT_EQ(expected.size(), 17);

  const struct {
    const char* output;
    QStringList options;
    const char* start;  // of the file
    bool intuBid;
  } forms[] = {
      {"out.ofx", {}, "OFXHEADER:100", false},
      {"out.ofx", {"--ofx-version", "211"}, "<?xml", false},
      {"out.qfx", {}, "OFXHEADER:100", true},
      {"out.qbo", {"--intu-bid", "12345"}, "OFXHEADER:100", true},
  };
  for (const auto& form : forms) {
    SCOPED_TRACE(form.output + (" " + form.options.join(' ')).toStdString());
    const QString out = Out(form.output);
    const TRun run = Run(inputs + ids + form.options + QStringList{"-o", out});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(Said(run), 0) << run.err.toStdString();
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith(form.start));
    EXPECT_EQ(bytes.contains("<INTU.BID>"), form.intuBid);
    if (form.options.contains("12345")) {
      EXPECT_TRUE(bytes.contains("<INTU.BID>12345"));
    }

    bool found = false;
    const QList<TOfxdumpRow> libofx = ReadWithOfxdump(out, found);
    ASSERT_TRUE(found) << "ofxdump is missing: scripts/bootstrap installs it";
    ASSERT_EQ(Run({out, "-o", Out("back.json")}).exitCode, 0);
    const QJsonArray files = Json(Out("back.json"))["files"].toArray();
    ASSERT_EQ(files.size(), 1);
    const QJsonArray own = files[0]["transactions"].toArray();
    ASSERT_EQ(own.size(), libofx.size());
    QStringList read, fitIds;
    for (qsizetype i = 0; i < libofx.size(); ++i) {
      const TOfxdumpRow& r = libofx[i];
      const QJsonValue t = own[i];
      EXPECT_EQ(t["date"].toString(), r.date);
      EXPECT_EQ(t["amount"].toString(), r.amount);
      EXPECT_EQ(t["rawPayee"].toString(), r.name);
      EXPECT_EQ(t["uniqueId"].toString(), r.fitId);
      EXPECT_EQ(t["checkNumber"].toString(), r.check);
      // The PDF prints its number; the card's statement comes last, in its own message set.
      EXPECT_EQ(r.account, i < 7 ? "0012345678" : i < 13 ? "555-01" : "4417000011112222");
      read.append(r.date + u'|' + r.amount + u'|' + r.name);
      fitIds.append(r.fitId);
    }
    read.sort();
    EXPECT_EQ(read, expected);
    EXPECT_EQ(QSet<QString>(fitIds.begin(), fitIds.end()).size(), fitIds.size());

    // A second conversion gives the same FITIDs.
    ASSERT_EQ(Run(inputs + ids + form.options + QStringList{"-o", out}).exitCode, 0);
    const QList<TOfxdumpRow> again = ReadWithOfxdump(out, found);
    QStringList fitIdsAgain;
    for (const TOfxdumpRow& r : again) fitIdsAgain.append(r.fitId);
    EXPECT_EQ(fitIdsAgain, fitIds);
  }
}

// A statement that prints no account number is not written without one; a card needs no bank.
TEST_F(CommandLineTest, OfxOutputOfAStatementWithoutAccountNeedsItsNumber) {
  QDir().mkpath(Home() + "/in");
  const QString pdf = Home() + "/in/unnamed.pdf";
  ASSERT_TRUE(BalanceBankStatement({.summary = true}).Write(pdf));
  TRun run = Run({pdf, "-o", Out("out.ofx"), "--date-order", "M/D/Y"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.err.contains("unnamed.pdf names no account number and no bank id"))
      << run.err.toStdString();
  EXPECT_TRUE(run.err.contains("--account-id")) << run.err.toStdString();
  EXPECT_FALSE(QFile::exists(Out("out.ofx")));

  run = Run({pdf, "-o", Out("out.qfx"), "--date-order", "M/D/Y", "--account-id", "4111",
             "--account-type", "creditcard"});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  QFile file(Out("out.qfx"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.readAll().contains("<CCACCTFROM>\r\n<ACCTID>4111\r\n</CCACCTFROM>"));
}

TPdfFixture WithLabels(TPdfFixture pdf, const QStringList& labels) {
  double top = 40;
  for (const QString& label : labels) pdf.Text(label, 330, top += 12, 9);
  return pdf;
}

// A PDF statement that prints its account number, bank id, period and balances is written with
// them and needs no option: the account and period as printed, the ledger balance only when the
// rows add up to the closing balance. libofx and the program's own reader read them back.
TEST_F(CommandLineTest, OfxOfAPdfStatementTakesTheAccountPeriodAndBalanceItPrints) {
  const QStringList ids{"Account number 0012-345678", "Routing number 021000021"};
  const struct {
    const char* name;
    TPdfFixture pdf;
    const char* from;     // the account's element, as written
    const char* account;  // as libofx reads it
    const char* period;
    const char* ledger;  // BALAMT and DTASOF; none when empty
    int rows;
    QStringList given{};  // the account given on the command line
  } cases[] = {
      {"balanced", WithLabels(BalanceBankStatement({.summary = true}), ids),
       "<BANKACCTFROM>\r\n<BANKID>021000021\r\n<ACCTID>0012-345678\r\n<ACCTTYPE>CHECKING",
       "0012-345678", "<DTSTART>20240301\r\n<DTEND>20240331", "1120.50|20240331", 3},
      {"running_balance", WithLabels(BalanceBankStatement({.balanceColumn = true}), ids),
       "<ACCTID>0012-345678", "0012-345678", "<DTSTART>20240301\r\n<DTEND>20240331",
       "1120.50|20240331", 3},
      // A row the reader missed: the closing balance printed is not what the rows reach.
      {"differs", WithLabels(BalanceBankStatement({.summary = true, .dropRow = 1}), ids),
       "<ACCTID>0012-345678", "0012-345678", "<DTSTART>20240301\r\n<DTEND>20240331", "", 2},
      {"card",
       WithLabels(BalanceCardStatement(false), {"Card number XXXX XXXX XXXX 4821"}),
       "<CCACCTFROM>\r\n<ACCTID>XXXXXXXXXXXX4821\r\n</CCACCTFROM>", "XXXXXXXXXXXX4821",
       "<DTSTART>20250106\r\n<DTEND>20250205", "-620.00|20250205", 3},
      // No number printed: the account is given, the period and balance are still the statement's.
      {"unnumbered", BalanceBankStatement({.summary = true}), "<ACCTID>777", "777",
       "<DTSTART>20240301\r\n<DTEND>20240331", "1120.50|20240331", 3,
       {"--account-id", "777", "--bank-id", "021000021"}},
  };
  QDir().mkpath(Home() + "/in");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString pdf = Home() + "/in/" + c.name + ".pdf";
    ASSERT_TRUE(c.pdf.Write(pdf));
    const QString out = Out(QString::fromLatin1(c.name) + ".qfx");
    const TRun run = Run(QStringList{pdf, "-o", out, "--date-order", "M/D/Y"} + c.given);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.contains(c.from)) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains(c.period)) << bytes.toStdString();
    const QStringList ledger = QString::fromLatin1(c.ledger).split(u'|', Qt::SkipEmptyParts);
    if (ledger.isEmpty()) {
      EXPECT_FALSE(bytes.contains("<LEDGERBAL>")) << bytes.toStdString();
    } else {
      EXPECT_TRUE(bytes.contains(("<LEDGERBAL>\r\n<BALAMT>" + ledger[0] + "\r\n<DTASOF>" +
                                  ledger[1] + "\r\n</LEDGERBAL>")
                                     .toLatin1()))
          << bytes.toStdString();
    }

    bool found = false;
    const QList<TOfxdumpRow> libofx = ReadWithOfxdump(out, found);
    ASSERT_TRUE(found) << "ofxdump is missing: scripts/bootstrap installs it";
    ASSERT_EQ(libofx.size(), c.rows);
    for (const TOfxdumpRow& r : libofx) EXPECT_EQ(r.account, c.account);
    ASSERT_EQ(Run({out, "-o", Out("back.json")}).exitCode, 0);
    const QJsonArray accounts = Json(Out("back.json"))["files"][0]["accounts"].toArray();
    ASSERT_EQ(accounts.size(), 1);
    EXPECT_EQ(accounts[0]["number"].toString(), c.account);
    EXPECT_EQ(accounts[0]["balance"].toString(), ledger.isEmpty() ? "0.00" : ledger[0]);
  }
}

// What Windows-1252 cannot hold is written as '?' and counted on standard error; the XML form
// writes it in UTF-8.
TEST_F(CommandLineTest, OfxCharactersOutsideTheCharacterSetAreCounted) {
  const QString qif = Write("shop.qif", "!Type:Bank\nD03/01/2024\nT-30.00\nP\xC5\x81\xC3\xB3"
                                        "d\xC5\xBA Sklep\n^\n");
  const QStringList ids{"--account-id", "1", "--bank-id", "2"};
  TRun run = Run(QStringList{qif, "-o", Out("out.ofx")} + ids);
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_TRUE(run.err.contains("out.ofx: 2 characters that the OFX 1.02 character set "
                               "(Windows-1252) does not hold were written as '?'"))
      << run.err.toStdString();
  QFile file(Out("out.ofx"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.readAll().contains("<NAME>?\xF3" "d? Sklep\r\n"));

  run = Run(QStringList{qif, "-o", Out("out.ofx"), "--ofx-version", "211"} + ids);
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(Said(run), 0) << run.err.toStdString();
  EXPECT_TRUE(Lines(Out("out.ofx")).contains("<NAME>Łódź Sklep</NAME>"));
}

}  // namespace
