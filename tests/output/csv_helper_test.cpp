/*
 * Tests TCSVHelper: field quoting and row joining, the list of target names, and writing
 * transactions to each CSV layout, both workbook formats and the clipboard. CSVFileTest holds a
 * fixed locale, a temporary folder, one account and the transaction list. Make appends
 * transactions dated kJan5, and Write runs CreateCSV and returns the file's bytes. SetUp sets an
 * ISO output date format, which the regular and Xero layouts show as 2020-01-05, while the other
 * layouts use their own date orders. Failures must throw an EFileWriteError that names the reason
 * and the file, and must leave any old file as it was.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "model/locale_info.h"
#include "model/parsed_account.h"
#include "output/atomic_file.h"
#include "output/csv_helper.h"
#include "output/parsed_transaction_view.h"
#include "qt_printers.h"

namespace {

constexpr TDateTime kJan5 = 43835 + 13.0 / 24;  // 5 January 2020
// The dashes are quoted as literal text in the format, giving dates such as 2020-01-05.
const QString kIsoDate = QStringLiteral(R"(YYYY"-"MM"-"DD)");

// Gives an empty array when the file cannot be opened, so a missing file compares as empty.
QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& data) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(data);
}

// The lines of a CR LF text; fails when a line ends otherwise.
QStringList Lines(const QByteArray& bytes) {
  // The final CR LF is dropped before splitting so there is no empty last element. A line break
  // inside a quoted field still splits into an extra element.
  QString text = QString::fromUtf8(bytes);
  EXPECT_TRUE(text.endsWith("\r\n"));
  text.chop(2);
  return text.split("\r\n");
}

// A field is quoted when it holds the separator, a quote or a line break, and inner quotes are
// doubled. A run of 12 or more digits is quoted too, so 123456789012 is quoted but the 11-digit
// 12345678901 is not. A dash or a leading minus sign keeps a long number unquoted.
TEST(CSVQuotingTest, Rules) {
  const struct {
    const char* field;
    char16_t separator;
    const char* written;
  } cases[] = {
      {"Smith, John", u',', "\"Smith, John\""},
      {"Smith, John", u'\t', "Smith, John"},
      {"a\tb", u'\t', "\"a\tb\""},
      {"5\" pipe", u',', "\"5\"\" pipe\""},
      {"1234567890123456", u',', "\"1234567890123456\""},
      {"123456789012", u',', "\"123456789012\""},
      {"12345678901", u',', "12345678901"},
      {"12345-678901", u',', "12345-678901"},
      {"-123456789012", u',', "-123456789012"},
      {"line one\nline two", u',', "\"line one\nline two\""},
      {"carriage\rreturn", u'\t', "\"carriage\rreturn\""},
      {"", u',', ""},
      {"plain", u',', "plain"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TCSVHelper::QuoteField(QString::fromUtf8(c.field), QChar(c.separator)),
              QString::fromUtf8(c.written))
        << c.field;
  EXPECT_EQ(TCSVHelper::JoinFields({"a", "", "b,c"}, u','), "a,,\"b,c\"");
  // An empty list and a list of one empty field both join to an empty line.
  EXPECT_EQ(TCSVHelper::JoinFields({}, u','), "");
  EXPECT_EQ(TCSVHelper::JoinFields({""}, u','), "");
  // A row is written in one piece, not field by field: it must quote as the fields alone do.
  for (char16_t separator : {u',', u'\t'}) {
    QStringList fields;
    QStringList quoted;
    for (const auto& c : cases) {
      fields.append(QString::fromUtf8(c.field));
      quoted.append(TCSVHelper::QuoteField(fields.last(), QChar(separator)));
    }
    // Two quote characters become four when doubled, plus the enclosing pair, making six.
    fields.append("\"\"");
    quoted.append("\"\"\"\"\"\"");
    EXPECT_EQ(TCSVHelper::JoinFields(fields, QChar(separator)), quoted.join(QChar(separator)));
  }
}

// Text a spreadsheet would run as a formula gets a leading apostrophe, inside the quotes when it
// is quoted; numbers, signed ones too, stay as they are.
TEST(CSVQuotingTest, FormulaLikeTextIsWrittenAsText) {
  // A leading =, +, -, @, tab or CR gets an apostrophe. Quoting is then decided as for any field,
  // so "\t=1+1" is quoted only when tab is the separator.
  const struct {
    const char* field;
    char16_t separator;
    const char* written;
  } cases[] = {
      {"=HYPERLINK(\"http://x\",\"click\")", u',', "\"'=HYPERLINK(\"\"http://x\"\",\"\"click\"\")\""},
      {"+1+2", u',', "'+1+2"},
      {"-2+3", u',', "'-2+3"},
      {"@SUM(1,2)", u',', "\"'@SUM(1,2)\""},
      {"@SUM(1,2)", u'\t', "'@SUM(1,2)"},
      {"\t=1+1", u',', "'\t=1+1"},
      {"\t=1+1", u'\t', "\"'\t=1+1\""},
      {"\r=1+1", u',', "\"'\r=1+1\""},
      {"-A1", u',', "'-A1"},
      {"-", u',', "'-"},
      // Numbers are values, not formulas.
      {"-12.50", u',', "-12.50"},
      {"+3", u',', "+3"},
      {"-1,234.50", u',', "\"-1,234.50\""},
      {"-123456789012", u',', "-123456789012"},
      // Only the start counts.
      {"a=b", u',', "a=b"},
      {"Pay -2+3", u',', "Pay -2+3"},
      {" =1+1", u',', " =1+1"},
  };
  for (const auto& c : cases) {
    const QString field = QString::fromUtf8(c.field);
    EXPECT_EQ(TCSVHelper::QuoteField(field, QChar(c.separator)), QString::fromUtf8(c.written))
        << c.field;
    // A whole row writes each field as QuoteField does.
    EXPECT_EQ(TCSVHelper::JoinFields({"x", field, "-1.5"}, QChar(c.separator)),
              QStringList({"x", QString::fromUtf8(c.written), "-1.5"}).join(QChar(c.separator)))
        << c.field;
  }
}

TEST(CSVTargetsTest, NamesInIdentifierOrder) {
  QStringList names;
  TCSVHelper::FillCSVTargets(&names);
  // The names follow the target identifiers' values, so names[id] is that target's name, as the
  // Mint and QBO lookups confirm.
  EXPECT_EQ(names, QStringList({"Regular CSV", "XLSX Excel", "XLS Excel", "CSV Quickbooks Online",
                                "CSV Xero", "Quicken Mac (CSV Mint)", "POSH", "Clipboard", "OFX",
                                "QFX Quicken", "QBO QuickBooks"}));
  EXPECT_EQ(names[TCSVHelper::Mint], "Quicken Mac (CSV Mint)");
  EXPECT_EQ(names[TCSVHelper::QBO], "QBO QuickBooks");
  TCSVHelper::FillCSVTargets(nullptr);  // allowed
}

class CSVFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    account.AccountName = "Main";
    // The output date format is process-wide state, so it is set again before each test.
    TParsedTransactionView::SetOutputDateFormat(kIsoDate);
  }
  TParsedTransaction* Make(double amount, const QString& memo) {
    auto* t = new TParsedTransaction(&account);
    t->SetDate(kJan5);
    t->SetAmount(amount);
    t->SetMemo(memo);
    list.append(t);
    return t;
  }
  QString Path(const QString& name) const { return dir.filePath(name); }
  // A failed CreateCSV is recorded, but the bytes are still returned so the comparison that
  // follows also reports.
  QByteArray Write(int target, const QString& name,
                   QStringConverter::Encoding encoding = QStringConverter::Utf8) {
    EXPECT_TRUE(TCSVHelper::CreateCSV(target, list, Path(name), encoding));
    return ReadAll(Path(name));
  }

  // locale comes before scope, so the locale outlives the scope that points at it.
  TFixedLocaleInfo locale;
  TScopedLocaleInfo scope{&locale};
  QTemporaryDir dir;
  TParsedAccount account;
  QList<TParsedTransaction*> list;
};

TEST_F(CSVFileTest, RegularCsvLinesQuotingAndDecimalPoint) {
  // Even under a comma decimal locale, the regular layout writes '.' and no thousands separators.
  locale.decimalSeparator = u',';
  locale.thousandSeparator = u'.';
  Make(-1234.5, "Smith, John");
  Make(10, "two\r\nlines")->SetCheckNum("1234567890123456");
  const QByteArray bytes = Write(TCSVHelper::RegularCSV, "out.csv");
  // The regular CSV starts with no UTF-8 byte order mark.
  EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
  const QStringList lines = Lines(bytes);
  ASSERT_EQ(lines.size(), 4);  // header, row, row split by the quoted line break
  EXPECT_TRUE(lines[0].startsWith("Row #,Date,Amount,Deposit,Withdrawal,Name (Payee/r),Memo,"));
  EXPECT_TRUE(lines[0].endsWith(",Split 8,Split Category 8"));
  // 49 commas give 50 columns.
  EXPECT_EQ(lines[0].count(u','), 49);
  // Amount -1234.50 has an empty deposit and a positive withdrawal of 1234.50, and the memo is
  // quoted for its comma.
  EXPECT_TRUE(lines[1].startsWith("0,2020-01-05,-1234.50,,1234.50,,\"Smith, John\",")) << lines[1];
  EXPECT_TRUE(lines[1].contains(",1.000000,")) << lines[1];  // rate: "." and no thousands
  EXPECT_TRUE(lines[2].startsWith("0,2020-01-05,10.00,10.00,,,\"two")) << lines[2];
  // The quoted line break in the memo carries that field onto this line, followed by the 16-digit
  // check number, quoted as a long digit run.
  EXPECT_TRUE(lines[3].startsWith("lines\",,,\"1234567890123456\",")) << lines[3];
  // The regional separator is back after the write.
  EXPECT_EQ(CurrentLocaleInfo().DecimalSeparator(), u',');
}

// A settle or trade date that was not given is an empty field, not day 0 (30 December 1899).
TEST_F(CSVFileTest, DatesNotGivenAreEmptyFields) {
  Make(-1, "plain");
  TParsedTransaction* traded = Make(2, "traded");
  traded->SetSettleDate(kJan5 + 2);
  traded->SetTradeDate(kJan5 - 1);
  const QStringList lines = Lines(Write(TCSVHelper::RegularCSV, "dates.csv"));
  ASSERT_EQ(lines.size(), 3);
  const QStringList plain = lines[1].split(u',');
  const QStringList dated = lines[2].split(u',');
  // Neither memo has a comma, so a plain split gives the 50 columns. Columns 31 to 33 are the
  // date, settle date and trade date.
  ASSERT_EQ(plain.size(), 50);
  ASSERT_EQ(dated.size(), 50);
  EXPECT_EQ(plain.mid(31, 3), QStringList({"2020-01-05", "", ""}));
  EXPECT_EQ(dated.mid(31, 3), QStringList({"2020-01-05", "2020-01-07", "2020-01-04"}));
}

TEST_F(CSVFileTest, EmptyListWritesTheHeaderOnly) {
  const struct {
    int target;
    const char* header;
  } cases[] = {
      {TCSVHelper::QuickbooksOnline, "Date,Description,Amount\r\n"},
      {TCSVHelper::Xero, "Date,Amount,Payee,Description,Reference,Check Number\r\n"},
      {TCSVHelper::Mint,
       "Date,Description,Original Description,Amount,Transaction Type,Category,Account Name,"
       "Labels,Notes\r\n"},
      {TCSVHelper::POSH, "tran_date,tran_amount,description\r\n"},
  };
  // An empty list writes only the layout's header line.
  for (const auto& c : cases) EXPECT_EQ(Write(c.target, "empty.csv"), c.header) << c.target;
  const QByteArray regular = Write(TCSVHelper::RegularCSV, "empty.csv");
  EXPECT_EQ(regular,
            TCSVHelper::JoinFields(TParsedTransactionView::Header(), u',').toUtf8() + "\r\n");
}

// QuickBooks Online writes 01/05/2020 and POSH writes 05/01/2020. Mint writes the month without a
// leading zero, drops accents, writes the amount unsigned with "debit", and puts the memo and
// Reference2 together in Notes.
TEST_F(CSVFileTest, ImportLayouts) {
  locale.decimalSeparator = u',';
  TParsedTransaction* t = Make(-5, "Café \"Señor\"");
  t->SetMappedPayee("Café Señor");
  t->SetReference2("R7");
  EXPECT_EQ(Lines(Write(TCSVHelper::QuickbooksOnline, "qb.csv"))[1],
            "01/05/2020,Café Señor,-5.00");
  EXPECT_EQ(Lines(Write(TCSVHelper::Xero, "xero.csv"))[1],
            "2020-01-05,-5.00,Café Señor,\"Café \"\"Señor\"\"\",R7,");
  EXPECT_EQ(Lines(Write(TCSVHelper::Mint, "mint.csv"))[1],
            "1/05/2020,Cafe Senor,Cafe Senor,5.00,debit,,Main,,\"Cafe \"\"Senor\"\" R7\"");
  EXPECT_EQ(Lines(Write(TCSVHelper::POSH, "posh.csv"))[1],
            "05/01/2020,-5.00,Café Señor");
}

// Every layout and the clipboard write a statement's formula-like payee and memo as text; the
// amounts and dates beside them stay as they were.
TEST_F(CSVFileTest, FormulaLikePayeeAndMemoInEveryLayout) {
  // The memo -2+3 gets an apostrophe in every layout, while the amount -12.50 is written as it
  // was.
  TParsedTransaction* t = Make(-12.5, "-2+3");
  t->SetMappedPayee("=HYPERLINK(\"http://x\",\"click\")");
  const QString payee = "\"'=HYPERLINK(\"\"http://x\"\",\"\"click\"\")\"";
  EXPECT_EQ(Lines(Write(TCSVHelper::Xero, "xero.csv"))[1],
            "2020-01-05,-12.50," + payee + ",'-2+3,,");
  EXPECT_EQ(Lines(Write(TCSVHelper::QuickbooksOnline, "qb.csv"))[1],
            "01/05/2020," + payee + ",-12.50");
  EXPECT_EQ(Lines(Write(TCSVHelper::Mint, "mint.csv"))[1],
            "1/05/2020," + payee + "," + payee + ",12.50,debit,,Main,,'-2+3");
  EXPECT_EQ(Lines(Write(TCSVHelper::POSH, "posh.csv"))[1], "05/01/2020,-12.50," + payee);
  EXPECT_TRUE(Lines(Write(TCSVHelper::RegularCSV, "regular.csv"))[1].startsWith(
      "0,2020-01-05,-12.50,,12.50," + payee + ",'-2+3,"));
}

TEST_F(CSVFileTest, TextIsEncodedInTheGivenEncoding) {
  Make(1, "Café €5");
  // Latin-1 has no euro sign, so it is written as '?' while é becomes a single byte.
  const QByteArray latin1 = Write(TCSVHelper::Xero, "latin1.csv", QStringConverter::Latin1);
  EXPECT_TRUE(latin1.contains("Caf\xE9 ?5")) << latin1.toStdString();
  const QByteArray utf8 = Write(TCSVHelper::Xero, "utf8.csv", QStringConverter::Utf8);
  EXPECT_TRUE(
      utf8.contains("Caf\xC3\xA9 \xE2\x82\xAC"
                    "5"));
  // What the system encoding produces depends on the machine, so only a non-empty result is
  // checked.
  const QByteArray system = Write(TCSVHelper::Xero, "system.csv", QStringConverter::System);
  EXPECT_FALSE(system.isEmpty());
}

TEST_F(CSVFileTest, ReplacesAnExistingFileKeepingItsPermissions) {
  const QString path = Path("out.csv");
  // The old file is far longer than the new output, so an exact byte comparison shows it was
  // replaced as a whole rather than partly overwritten.
  WriteFile(path, QByteArray(100000, 'x'));
  QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  Make(1, "new");
  const QByteArray bytes = Write(TCSVHelper::POSH, "out.csv");
  EXPECT_EQ(bytes, "tran_date,tran_amount,description\r\n05/01/2020,1.00,new\r\n");
  // Owner, group and others as before (the "user" bits only mirror the current user's access).
  const QFileDevice::Permissions userBits =
      QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
  EXPECT_EQ(QFile::permissions(path) & ~userBits, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  // Nothing but the written file is left in the folder.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"out.csv"}));
}

TEST_F(CSVFileTest, FailuresReportTheReasonAndKeepTheOldFile) {
  Make(1, "x");
  const QString missing = Path("no/such/folder/out.csv");
  // CreateCSV reports a write failure by throwing, not by returning false, and the message holds
  // both the system's reason and the file name.
  try {
    TCSVHelper::CreateCSV(TCSVHelper::RegularCSV, list, missing, QStringConverter::Utf8);
    ADD_FAILURE() << "no error for a missing folder";
  } catch (const EFileWriteError& e) {
    EXPECT_TRUE(QString(e.what()).contains("No such file or directory")) << e.what();
    EXPECT_TRUE(QString(e.what()).contains("out.csv")) << e.what();
  }

  const QString locked = Path("locked.csv");
  WriteFile(locked, "old contents");
  // The file is read-only, so the write must fail and leave its old contents.
  QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
  EXPECT_THROW(TCSVHelper::CreateCSV(TCSVHelper::Mint, list, locked, QStringConverter::Utf8),
               EFileWriteError);
  EXPECT_EQ(ReadAll(locked), "old contents");

  // Workbooks say why as well.
  const auto reason = [this](int target, const QString& path) {
    try {
      TCSVHelper::CreateCSV(target, list, path, QStringConverter::Utf8);
    } catch (const EFileWriteError& e) {
      return QString(e.what());
    }
    return QString();
  };
  for (int target : {TCSVHelper::XLSXExcel, TCSVHelper::XLSExcel}) {
    const QString name = target == TCSVHelper::XLSExcel ? "locked.xls" : "locked.xlsx";
    const QString book = Path(name);
    WriteFile(book, "old workbook");
    QFile::setPermissions(book, QFileDevice::ReadOwner);
    EXPECT_TRUE(reason(target, book).contains("Permission denied")) << reason(target, book);
    EXPECT_EQ(ReadAll(book), "old workbook");
    const QString inMissing = reason(target, Path("no/folder/") + name);
    EXPECT_TRUE(inMissing.contains("No such file or directory")) << inMissing;
  }
  // A missing folder is not created. The only files left are locked.csv, locked.xls and
  // locked.xlsx.
  EXPECT_FALSE(QDir(Path("no")).exists());
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

TEST_F(CSVFileTest, UnknownTargetWritesNothing) {
  // Target 8 and -1 both return false without creating a file, and CreateExcel rejects a CSV
  // target.
  EXPECT_FALSE(TCSVHelper::CreateCSV(8, list, Path("x.csv"), QStringConverter::Utf8));
  EXPECT_FALSE(TCSVHelper::CreateCSV(-1, list, Path("x.csv"), QStringConverter::Utf8));
  EXPECT_FALSE(TCSVHelper::CreateExcel(TCSVHelper::RegularCSV, list, Path("x.xlsx")));
  EXPECT_FALSE(QFile::exists(Path("x.csv")));
  EXPECT_FALSE(QFile::exists(Path("x.xlsx")));
}

TEST_F(CSVFileTest, TransactionToCsvAppendsOneJoinedLine) {
  TParsedTransaction* t = Make(2, "a,b");
  QStringList lines = {"first"};
  // The given separator ';' means "a,b" needs no quotes, and the line is appended after the
  // existing ones.
  TCSVHelper::TransactionToCSV(TCSVHelper::POSH, *t, lines, u';');
  EXPECT_EQ(lines, QStringList({"first", "05/01/2020;2.00;a,b"}));
}

// The clipboard needs a QGuiApplication, so one is made on first use and kept for the whole
// process. The offscreen platform is chosen unless QT_QPA_PLATFORM is already set, so the test
// runs without a display. argc and argv are static because the application keeps referring to
// them.
QGuiApplication* GuiApp() {
  if (!qGuiApp) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "test_output";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
  }
  return qGuiApp;
}

// With tabs as separators, a comma needs no quotes, but a tab inside a field does. A leading tab
// also makes a field formula-like, so it gets both the apostrophe and quotes.
TEST_F(CSVFileTest, ClipboardGetsTabSeparatedLines) {
  ASSERT_TRUE(GuiApp());
  Make(-3.5, "Smith, John");
  Make(4, "tab\there");
  Make(5, "\t@SUM(1,2)");
  ASSERT_TRUE(
      TCSVHelper::CreateCSV(TCSVHelper::Clipboard, list, QString(), QStringConverter::Utf8));
  const QString text = QGuiApplication::clipboard()->text();
  ASSERT_TRUE(text.endsWith("\r\n"));
  const QStringList lines = text.left(text.size() - 2).split("\r\n");
  ASSERT_EQ(lines.size(), 4);
  EXPECT_EQ(lines[0].split(u'\t').size(), 50);
  EXPECT_TRUE(lines[1].startsWith("0\t2020-01-05\t-3.50\t\t3.50\t\tSmith, John\t")) << lines[1];
  // Columns 32 and 33 are the settle and trade dates, which were never set, so they are empty.
  EXPECT_EQ(lines[1].split(u'\t').mid(32, 2), QStringList({"", ""})) << lines[1];  // no dates
  EXPECT_TRUE(lines[2].contains("\t\"tab\there\"\t")) << lines[2];
  EXPECT_TRUE(lines[3].startsWith("0\t2020-01-05\t5.00\t5.00\t\t\t\"'\t@SUM(1,2)\"\t"))
      << lines[3];
}

}  // namespace
