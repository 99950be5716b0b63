/*
 * Writes parsed transactions to .xlsx and .xls workbooks through TCSVHelper and reads each one
 * back with a Python script, comparing each checked cell's kind, value and number format. The
 * parameterized suite runs every case for both formats in a fresh temporary directory. SetUp
 * applies a comma-decimal locale and an ISO output date pattern, and TearDown resets the pattern.
 * A recording writer checks how rows are split across sheets without writing any file, and a last
 * test checks that a .csv or .TXT name gets delimited text instead of a workbook.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "model/date_helper.h"
#include "model/locale_info.h"
#include "model/parsed_account.h"
#include "output/csv_helper.h"
#include "output/parsed_transaction_view.h"
#include "output/workbook_writer.h"
#include "qt_printers.h"
#include "support/test_context.h"

namespace {

// The 13 hours past midnight give the date a time part, yet the cells expected from it read back
// as the bare day.
constexpr TDateTime kJan5 = 43835 + 13.0 / 24;  // 5 January 2020

// The sheets of a workbook as Debian's openpyxl (.xlsx) or xlrd (.xls) reads them: the rows asked
// for (all when none are), and the row count.
QJsonArray ReadBack(const QString& path, const QList<int>& rows = {}) {
  // The script gets the file and, when rows are given, one comma-joined list such as
  // "1,2,5000,10000".
  QStringList args = {FX_SOURCE_DIR "/tests/output/read_workbook.py", path};
  if (!rows.isEmpty()) {
    QStringList numbers;
    for (int r : rows) numbers.append(QString::number(r));
    args.append(numbers.join(u','));
  }
  QProcess python;
  python.start("/usr/bin/python3", args);
  // Waits up to five minutes. On a timeout or a non-zero exit it returns an empty array, which
  // makes the callers' size checks fail.
  if (!python.waitForFinished(300000) || python.exitCode() != 0) {
    ADD_FAILURE() << "reader failed: " << python.readAllStandardError().toStdString();
    return {};
  }
  return QJsonDocument::fromJson(python.readAllStandardOutput()).array();
}

struct TCell {
  QString kind;
  QJsonValue value;
  QString format;
};

// The JSON keys rows by their number as text, so row 1 is looked up as "1".
QJsonArray Row(const QJsonArray& sheets, int sheet, int row) {
  const QJsonObject rows = sheets.at(sheet).toObject().value("rows").toObject();
  return rows.value(QString::number(row)).toArray();
}

// Each cell comes as [kind, value, format].
TCell Cell(const QJsonArray& sheets, int sheet, int row, int col) {
  const QJsonArray cell = Row(sheets, sheet, row).at(col).toArray();
  return {cell.at(0).toString(), cell.at(1), cell.at(2).toString()};
}

int RowCount(const QJsonArray& sheets, int sheet) {
  return sheets.at(sheet).toObject().value("rowCount").toInt();
}

class WorkbookTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // A "," locale: the workbooks must still read "." numbers.
    locale.decimalSeparator = u',';
    locale.thousandSeparator = u'.';
    // Rebuilt only after the separators are set, so the context reads the comma-decimal locale.
    TestContext() = TReadContext::FromLocale();
    account.AccountName = "Main";
    // The output date pattern is set on the class rather than on one object, hence the reset in
    // TearDown.
    TParsedTransactionView::SetOutputDateFormat(R"(YYYY"-"MM"-"DD)");
  }
  void TearDown() override { TParsedTransactionView::SetOutputDateFormat(R"(MM"/"DD"/"YYYY)"); }
  // Appends a transaction of the test's account to the list the writers take; its row number
  // becomes column 0.
  TParsedTransaction* Make(int row, TDateTime date, double amount, const QString& memo) {
    auto* t = new TParsedTransaction(&account);
    t->SetRow(row);
    t->SetDate(date);
    t->SetAmount(amount);
    t->SetMemo(memo);
    list.append(t);
    return t;
  }
  QString Path() const {
    return dir.filePath(GetParam() == TCSVHelper::XLSExcel ? "book.xls" : "book.xlsx");
  }

  TFixedLocaleInfo locale;
  TScopedLocaleInfo scope{&locale};
  QTemporaryDir dir;
  TParsedAccount account;
  QList<TParsedTransaction*> list;
};

TEST_P(WorkbookTest, HeaderTextNumberAndDateCells) {
  // The payee looks like a formula, the check number has more digits than a cell shows and the
  // reference has leading zeros; all three must stay text.
  TParsedTransaction* t = Make(1, kJan5, -12.5, "Smith, John");
  t->SetMappedPayee("=SUM(A1:A9)");
  t->SetCheckNum("1234567890123456");
  t->SetReference2("0012");
  // A long text crosses the record size of the shared strings in the .xls file.
  const QString longMemo = QString("Café €5 ").repeated(1500);
  TParsedTransaction* settled = Make(2, 43890, 1234.56, longMemo);  // 29 February 2020
  settled->SetSettleDate(43891);
  settled->SetTradeDate(43889);
  // With a workbook target and an .xls or .xlsx name, CreateCSV writes a workbook, as ReadBack
  // then shows.
  ASSERT_TRUE(TCSVHelper::CreateCSV(GetParam(), list, Path(), QStringConverter::Utf8));

  const QJsonArray sheets = ReadBack(Path());
  ASSERT_EQ(sheets.size(), 1);
  EXPECT_EQ(sheets.at(0).toObject().value("name").toString(), "Sheet1");
  // A header row plus the two transactions.
  ASSERT_EQ(RowCount(sheets, 0), 3);
  const QStringList& header = TParsedTransactionView::Header();
  // Checks the first 50 header cells against the view's header, all as text.
  for (int c = 0; c < 50; ++c) {
    const TCell cell = Cell(sheets, 0, 0, c);
    EXPECT_EQ(cell.kind, "text") << c;
    EXPECT_EQ(cell.value.toString(), header[c]) << c;
  }

  // Columns 3, 7, 32 and 33 of row 1 are left out here because they must come back as empty cells.
  const struct {
    int row, col;
    const char* kind;
    QJsonValue value;
    const char* format;
  } cells[] = {
      {1, 0, "number", 1, "0"},
      {1, 1, "date", "2020-01-05", R"(yyyy"-"mm"-"dd)"},
      {1, 2, "number", -12.5, "0.00"},
      {1, 4, "number", 12.5, "0.00"},
      {1, 5, "text", "=SUM(A1:A9)", "General"},
      {1, 6, "text", "Smith, John", "General"},
      {1, 9, "text", "1234567890123456", "General"},
      {1, 11, "number", 1, "0.000000"},
      {1, 12, "text", "0012", "General"},
      {1, 31, "date", "2020-01-05", R"(yyyy"-"mm"-"dd)"},
      {1, 34, "number", 0, "0.00"},
      {2, 1, "date", "2020-02-29", R"(yyyy"-"mm"-"dd)"},
      {2, 2, "number", 1234.56, "0.00"},
      {2, 3, "number", 1234.56, "0.00"},
      {2, 6, "text", longMemo, "General"},
      {2, 32, "date", "2020-03-01", R"(yyyy"-"mm"-"dd)"},
      {2, 33, "date", "2020-02-28", R"(yyyy"-"mm"-"dd)"},
  };
  for (const auto& c : cells) {
    const TCell cell = Cell(sheets, 0, c.row, c.col);
    EXPECT_EQ(cell.kind, c.kind) << c.row << "," << c.col;
    EXPECT_EQ(cell.value, c.value) << c.row << "," << c.col;
    EXPECT_EQ(cell.format, c.format) << c.row << "," << c.col;
  }
  // Empty values leave empty cells; so do a settle and a trade date not given.
  const QJsonArray row1 = Row(sheets, 0, 1);
  EXPECT_TRUE(row1[3].isNull());
  EXPECT_TRUE(row1[7].isNull());
  EXPECT_TRUE(row1[32].isNull()) << row1[32].toString().toStdString();
  EXPECT_TRUE(row1[33].isNull()) << row1[33].toString().toStdString();
}

TEST_P(WorkbookTest, HeaderOnlyThenOneRowReplacingTheOldFile) {
  // An empty list still gives a one-row workbook that holds only the header.
  ASSERT_TRUE(TCSVHelper::CreateExcel(GetParam(), list, Path()));
  QJsonArray sheets = ReadBack(Path());
  ASSERT_EQ(sheets.size(), 1);
  EXPECT_EQ(RowCount(sheets, 0), 1);

  Make(1, kJan5, 3, "one");
  // Writing to the same path again replaces the file rather than adding to it: two rows, not
  // three.
  ASSERT_TRUE(TCSVHelper::CreateExcel(GetParam(), list, Path()));
  sheets = ReadBack(Path());
  ASSERT_EQ(RowCount(sheets, 0), 2);
  EXPECT_EQ(Cell(sheets, 0, 1, 6).value.toString(), "one");
}

TEST_P(WorkbookTest, CharactersReadersRejectAreReplaced) {
  // A lone high surrogate and U+FFFE both come back as U+FFFD. The four-byte character, a
  // surrogate pair in QString, survives.
  const QString memo = QString("bell") + QChar(7) + "|" + QChar(0xD800) + "|" + QChar(0xFFFE) +
                       "|" + QString::fromUtf8("\xF0\x9F\x92\xB6");  // a pair stays
  Make(1, kJan5, 1, memo);
  ASSERT_TRUE(TCSVHelper::CreateExcel(GetParam(), list, Path()));
  const QJsonArray sheets = ReadBack(Path());
  // The open format spells control characters as _xHHHH_, which this reader leaves as they are.
  const QString bell = GetParam() == TCSVHelper::XLSExcel ? QString(QChar(7)) : "_x0007_";
  // The .xls reader returns the raw control character instead.
  EXPECT_EQ(Cell(sheets, 0, 1, 6).value.toString(),
            "bell" + bell + QString::fromUtf8("|\uFFFD|\uFFFD|\xF0\x9F\x92\xB6"));
}

TEST_P(WorkbookTest, TextThatReadsLikeAnEscapeStaysLiteral) {
  Make(1, kJan5, 1, "ref _x0041_ and _X00e9_ and _x12_");
  ASSERT_TRUE(TCSVHelper::CreateExcel(GetParam(), list, Path()));
  // A spreadsheet program would read an unprotected _x0041_ as "A"; this reader shows the
  // protection itself.
  const QString expected = GetParam() == TCSVHelper::XLSExcel
                               ? "ref _x0041_ and _X00e9_ and _x12_"
                               : "ref _x005F_x0041_ and _x005F_X00e9_ and _x12_";
  // Only _x followed by four hex digits gets protected, with either case of x and of the digits;
  // _x12_ has two digits and is written as it stands.
  EXPECT_EQ(Cell(ReadBack(Path()), 0, 1, 6).value.toString(), expected);
}

TEST_P(WorkbookTest, TenThousandRows) {
  // Odd rows get negative amounts and even rows positive ones: row 1 is -0.01 and row 2 is 0.02.
  // Each date is one day after the last.
  for (int i = 1; i <= 10000; ++i)
    Make(i, kJan5 + i, i % 2 ? -i / 100.0 : i / 100.0, QStringLiteral("Memo %1").arg(i));
  ASSERT_TRUE(TCSVHelper::CreateExcel(GetParam(), list, Path()));
  // Keeps the JSON down to four rows.
  const QJsonArray sheets = ReadBack(Path(), {1, 2, 5000, 10000});
  ASSERT_EQ(sheets.size(), 1);
  // The header plus 10000 rows, all on one sheet.
  ASSERT_EQ(RowCount(sheets, 0), 10001);
  for (int row : {1, 2, 5000, 10000}) {
    EXPECT_EQ(Cell(sheets, 0, row, 0).value.toDouble(), row);
    EXPECT_EQ(Cell(sheets, 0, row, 2).value.toDouble(), row % 2 ? -row / 100.0 : row / 100.0);
    EXPECT_EQ(Cell(sheets, 0, row, 6).value.toString(), QStringLiteral("Memo %1").arg(row));
  }
  // kJan5 plus 10000 days, still a date cell in the last row.
  EXPECT_EQ(Cell(sheets, 0, 10000, 1).value.toString(), "2047-05-23");
  EXPECT_EQ(Cell(sheets, 0, 10000, 1).kind, "date");
}

INSTANTIATE_TEST_SUITE_P(Targets, WorkbookTest,
                         ::testing::Values(int(TCSVHelper::XLSXExcel), int(TCSVHelper::XLSExcel)),
                         [](const auto& info) {
                           // Names the instances Xls and Xlsx in test output.
                           return info.param == TCSVHelper::XLSExcel ? "Xls" : "Xlsx";
                         });

// Records what a workbook receives.
class TRecordingWorkbook : public TWorkbookWriter {
 public:
  // Lets a test make MaxRows small, so FillWorkbook has to start new sheets.
  explicit TRecordingWorkbook(int maxRows) : FMaxRows(maxRows) {}
  int MaxRows() const override { return FMaxRows; }
  bool AddSheet(const QString& name) override {
    sheets.append(name);
    rows.append(0);
    return true;
  }
  void WriteText(int row, int col, const QString& text) override {
    // Keeps each sheet's row count as the highest zero-based row written plus one.
    rows.last() = std::max(rows.last(), row + 1);
    // Column 6 holds the memo, so the memos list shows which memo lands on which sheet, header
    // included.
    if (col == 6) memos.append(text);
  }
  void WriteNumber(int row, int, double, const QString&) override {
    rows.last() = std::max(rows.last(), row + 1);
  }
  // Nothing is written to disk.
  bool Save(TAtomicFile&) override { return true; }

  QStringList sheets;
  QList<int> rows;
  QStringList memos;

 private:
  int FMaxRows;
};

TEST(WorkbookSheetsTest, RowsBeyondASheetContinueOnTheNext) {
  TFixedLocaleInfo locale;
  TScopedLocaleInfo scope(&locale);
  TParsedAccount account;
  QList<TParsedTransaction*> list;
  for (int i = 1; i <= 5; ++i) {
    auto* t = new TParsedTransaction(&account);
    t->SetMemo(QStringLiteral("m%1").arg(i));
    list.append(t);
  }
  // With three rows a sheet, each sheet takes the header and two transactions, so five
  // transactions fill sheets of 3, 3 and 2 rows.
  TRecordingWorkbook book(3);
  ASSERT_TRUE(TCSVHelper::FillWorkbook(book, list));
  EXPECT_EQ(book.sheets, QStringList({"Sheet1", "Sheet2", "Sheet3"}));
  EXPECT_EQ(book.rows, QList<int>({3, 3, 2}));
  // Every sheet repeats the header, whose memo column reads "Memo".
  EXPECT_EQ(book.memos, QStringList({"Memo", "m1", "m2", "Memo", "m3", "m4", "Memo", "m5"}));
}

TEST(WorkbookTextTest, ATextFileNameGetsDelimitedText) {
  TFixedLocaleInfo locale;
  TScopedLocaleInfo scope(&locale);
  QTemporaryDir dir;
  TParsedAccount account;
  auto* t = new TParsedTransaction(&account);
  t->SetMemo("a,b");
  // The extension decides the delimiter. A .csv name joins with commas and quotes "a,b"; the
  // upper-case .TXT joins with tabs and leaves "a,b" bare.
  const struct {
    const char* name;
    const char* headerStart;
    const char* memoCell;
  } cases[] = {
      {"quiet.csv", "Row #,Date,Amount,", ",\"a,b\","},
      {"quiet.TXT", "Row #\tDate\tAmount\t", "\ta,b\t"},
  };
  for (const auto& c : cases) {
    const QString path = dir.filePath(c.name);
    ASSERT_TRUE(TCSVHelper::CreateCSV(TCSVHelper::XLSXExcel, {t}, path, QStringConverter::Latin1));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Lines end in "\r\n", so splitting on '\n' gives the header, the row and an empty remainder.
    const QList<QByteArray> lines = f.readAll().split('\n');
    ASSERT_EQ(lines.size(), 3) << c.name;
    EXPECT_TRUE(lines[0].startsWith(c.headerStart)) << c.name;
    EXPECT_TRUE(lines[1].contains(c.memoCell)) << c.name;
    EXPECT_TRUE(lines[1].endsWith('\r')) << c.name;
  }
}

}  // namespace
