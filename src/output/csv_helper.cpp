#include "output/csv_helper.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QStringEncoder>
#include <QVarLengthArray>

#include <algorithm>
#include <cstring>
#include <memory>

#include "model/locale_info.h"
#include "model/read_context.h"
#include "output/atomic_file.h"
#include "output/biff8_workbook.h"
#include "output/parsed_transaction_view.h"
#include "output/spreadsheet_cell.h"
#include "output/xlsx_workbook.h"

namespace {

// Numbers written to files use "." whatever the regional settings; the rest of the locale stays.
class TForcedDecimalPoint {
 public:
  TForcedDecimalPoint() : FLocale(Copy(CurrentLocaleInfo())), FScope(&FLocale) {}

 private:
  static TFixedLocaleInfo Copy(const ILocaleInfo& from) {
    TFixedLocaleInfo l;
    l.dateSeparator = from.DateSeparator();
    l.shortDateFormat = from.ShortDateFormat();
    l.plainC = from.IsPlainC();
    l.decimalSeparator = u'.';
    // A "." for thousands as well would make numbers unreadable.
    l.thousandSeparator = from.ThousandSeparator() == u'.' ? QChar(u',') : from.ThousandSeparator();
    for (int m = 1; m <= 12; ++m) {
      l.shortMonths[m - 1] = from.ShortMonthName(m);
      l.longMonths[m - 1] = from.LongMonthName(m);
    }
    return l;
  }

  TFixedLocaleInfo FLocale;
  TScopedLocaleInfo FScope;
};

const QString kLineEnd = QStringLiteral("\r\n");

QStringList TargetHeader(int target) {
  switch (target) {
    case TCSVHelper::QuickbooksOnline:
      return TParsedTransactionView::QBHeader();
    case TCSVHelper::Xero:
      return TParsedTransactionView::XeroHeader();
    case TCSVHelper::Mint:
      return TParsedTransactionView::MintHeader();
    case TCSVHelper::POSH:
      return TParsedTransactionView::POSHHeader();
    default:
      return TParsedTransactionView::Header();
  }
}

bool IsTextTarget(int target) {
  return target == TCSVHelper::RegularCSV || target == TCSVHelper::QuickbooksOnline ||
         target == TCSVHelper::Xero || target == TCSVHelper::Mint || target == TCSVHelper::POSH ||
         target == TCSVHelper::Clipboard;
}

// Receives the lines of a text output.
class TTextSink {
 public:
  virtual ~TTextSink() = default;
  virtual void Add(const QString& line) = 0;
};

void WriteLines(int target, const QList<TParsedTransaction*>& tlist, QChar separator,
                TTextSink& sink) {
  sink.Add(TCSVHelper::JoinFields(TargetHeader(target), separator));
  QStringList lines;
  for (const TParsedTransaction* t : tlist) {
    if (!t) continue;
    lines.clear();
    TCSVHelper::TransactionToCSV(target, *t, lines, separator);
    sink.Add(lines.first());
  }
}

class TStringSink : public TTextSink {
 public:
  void Add(const QString& line) override { Text += line + kLineEnd; }
  QString Text;
};

// Encodes the lines, each ended by CR LF, and writes them in large pieces.
class TFileSink : public TTextSink {
 public:
  TFileSink(TAtomicFile& file, QStringConverter::Encoding encoding)
      : FFile(file), FEncoder(encoding) {}
  void Add(const QString& line) override {
    FBuffer += line;
    FBuffer += kLineEnd;
    if (FBuffer.size() >= 1 << 16) Flush();
  }
  bool Flush() {
    const QByteArray bytes = FEncoder.encode(FBuffer);
    FBuffer.clear();
    if (!FOk) return false;
    FOk = FFile.Write(bytes);
    return FOk;
  }
  bool Ok() const { return FOk; }

 private:
  TAtomicFile& FFile;
  QStringEncoder FEncoder;
  QString FBuffer;
  bool FOk = true;
};

// Writes the whole text file or raises the system's reason.
void WriteTextFile(int target, const QList<TParsedTransaction*>& tlist, QChar separator,
                   const QString& filename, QStringConverter::Encoding encoding) {
  TAtomicFile file(filename);
  if (!file.Open(true)) throw EFileWriteError(file.ErrorString().toStdString());
  TFileSink sink(file, encoding);
  WriteLines(target, tlist, separator, sink);
  if (!sink.Flush() || !file.Commit()) throw EFileWriteError(file.ErrorString().toStdString());
}

// The workbook type follows the file name's extension, as the target's own type when the
// extension names no workbook or text type.
enum class TWorkbookType { Xlsx, Xls, Text };

TWorkbookType WorkbookType(int target, const QString& filename) {
  const QString ext = QFileInfo(filename).suffix().toLower();
  if (ext == u"xlsx") return TWorkbookType::Xlsx;
  if (ext == u"xls") return TWorkbookType::Xls;
  if (ext == u"csv" || ext == u"txt") return TWorkbookType::Text;
  return target == TCSVHelper::XLSExcel ? TWorkbookType::Xls : TWorkbookType::Xlsx;
}

}  // namespace

bool TCSVHelper::FillWorkbook(TWorkbookWriter& book, const QList<TParsedTransaction*>& tlist) {
  const QStringList& header = TParsedTransactionView::Header();
  const QStringList& right = TParsedTransactionView::RightColumns();
  const QStringList& dateAmount = TParsedTransactionView::DateAmountColumns();
  QList<bool> typed, dateColumn;
  for (const QString& title : header) {
    typed.append(dateAmount.contains(title));
    dateColumn.append(dateAmount.contains(title) && !right.contains(title));
  }
  const QString datePattern = TParsedTransactionView::OutputDateFormat();
  // Dates repeat a lot: read each distinct date text once. A written date belongs to no read:
  // it is read with today's years.
  QHash<QString, TSpreadsheetCell> dateCells;
  const TReadContext written = TReadContext::FromLocale();

  int sheetRow = book.MaxRows();
  int sheetCount = 0;
  auto startSheet = [&]() {
    // A sheet holds a limited number of rows; the rest continue on further sheets.
    if (!book.AddSheet(QStringLiteral("Sheet%1").arg(++sheetCount))) return false;
    for (int c = 0; c < header.size(); ++c) book.WriteText(0, c, header[c]);
    sheetRow = 1;
    return true;
  };
  if (!startSheet()) return false;
  QStringList row;
  for (const TParsedTransaction* t : tlist) {
    if (!t) continue;
    if (sheetRow >= book.MaxRows() && !startSheet()) return false;
    TParsedTransactionView::Row(*t, true, row);
    for (int c = 0; c < row.size(); ++c) {
      const QString& text = row[c];
      if (text.isEmpty()) continue;
      if (!typed[c]) {
        book.WriteText(sheetRow, c, text);
        continue;
      }
      TSpreadsheetCell cell;
      if (dateColumn[c]) {
        auto it = dateCells.constFind(text);
        if (it == dateCells.constEnd())
          it = dateCells.insert(text, TSpreadsheetCell::FromText(text, datePattern, true, written));
        cell = *it;
      } else {
        cell = TSpreadsheetCell::FromText(text, datePattern, false, written);
      }
      if (cell.Kind == TSpreadsheetCell::Text)
        book.WriteText(sheetRow, c, text);
      else
        book.WriteNumber(sheetRow, c, cell.Value, cell.NumberFormat);
    }
    ++sheetRow;
  }
  return true;
}

const QStringList& TCSVHelper::CSVTargets() {
  static const QStringList targets = {"Regular CSV", "XLSX Excel",
                                      "XLS Excel",   "CSV Quickbooks Online",
                                      "CSV Xero",    "Quicken Mac (CSV Mint)",
                                      "POSH",        "Clipboard",
                                      "OFX",         "QFX Quicken",
                                      "QBO QuickBooks"};
  return targets;
}

void TCSVHelper::FillCSVTargets(QStringList* list) {
  const QStringList& targets = CSVTargets();
  if (list) *list = targets;
}

namespace {

// A field a spreadsheet would run as a formula: one starting with "=", "+", "-" or "@", or with a
// tab or carriage return (which spreadsheets skip before a formula). Decided by the text, not by
// the column: a number ("-12.50", "+3", "-1,234.50") is a value to a spreadsheet, never a
// formula, in whichever column or layout it stands, while a sign before anything else ("-2+3",
// "-A1") runs as in any other column.
bool RunsAsFormula(QStringView field) {
  if (field.isEmpty()) return false;
  const char16_t first = field.front().unicode();
  if (first == u'=' || first == u'@' || first == u'\t' || first == u'\r') return true;
  if (first != u'-' && first != u'+') return false;
  bool digit = false;
  for (QChar ch : field.mid(1)) {
    const char16_t c = ch.unicode();
    if (c >= u'0' && c <= u'9')
      digit = true;
    else if (c != u'.' && c != u',')
      return true;
  }
  return !digit;
}

// How a field is written.
struct TFieldForm {
  bool quoted = false;
  bool apostrophe = false;  // a leading "'", as spreadsheet programs write a formula-like text
  qsizetype marks = 0;      // quote marks inside, doubled when quoted
  qsizetype Size(qsizetype length) const {
    return length + (apostrophe ? 1 : 0) + (quoted ? marks + 2 : 0);
  }
};

TFieldForm FieldForm(QStringView field, char16_t separator) {
  TFieldForm form;
  for (QChar ch : field) {
    const char16_t c = ch.unicode();
    if (c > u'"' && c != separator) continue;  // most characters
    if (c == u'"')
      ++form.marks;
    else if (c == u'\n' || c == u'\r' || c == separator)
      form.quoted = true;
  }
  if (form.marks > 0) form.quoted = true;
  // Spreadsheet programs would turn long digit strings (account numbers) into rounded numbers.
  if (!form.quoted && field.size() > 11)
    form.quoted = std::all_of(field.begin(), field.end(),
                              [](QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; });
  form.apostrophe = RunsAsFormula(field);
  return form;
}

// Writes field in its form; returns the end of what was written.
char16_t* WriteField(QStringView field, const TFieldForm& form, char16_t* out) {
  if (form.quoted) *out++ = u'"';
  if (form.apostrophe) *out++ = u'\'';
  if (form.quoted && form.marks > 0) {
    for (QChar ch : field) {
      if (ch == u'"') *out++ = u'"';
      *out++ = ch.unicode();
    }
  } else if (!field.isEmpty()) {
    std::memcpy(out, field.data(), size_t(field.size()) * sizeof(char16_t));
    out += field.size();
  }
  if (form.quoted) *out++ = u'"';
  return out;
}

}  // namespace

QString TCSVHelper::QuoteField(const QString& field, QChar separator) {
  const TFieldForm form = FieldForm(field, separator.unicode());
  if (!form.quoted && !form.apostrophe) return field;
  QString out(form.Size(field.size()), Qt::Uninitialized);
  WriteField(field, form, reinterpret_cast<char16_t*>(out.data()));
  return out;
}

// The fields are measured first and then written into one string of the final size: a row has
// about fifty fields, and appending them one by one was most of the cost of writing it.
QString TCSVHelper::JoinFields(const QStringList& fields, QChar separator) {
  if (fields.isEmpty()) return QString();
  const char16_t sep = separator.unicode();
  QVarLengthArray<TFieldForm, 64> forms(fields.size());
  qsizetype size = fields.size() - 1;
  for (qsizetype i = 0; i < fields.size(); ++i) {
    forms[i] = FieldForm(fields[i], sep);
    size += forms[i].Size(fields[i].size());
  }
  QString line(size, Qt::Uninitialized);
  char16_t* out = reinterpret_cast<char16_t*>(line.data());
  for (qsizetype i = 0; i < fields.size(); ++i) {
    if (i > 0) *out++ = sep;
    out = WriteField(fields[i], forms[i], out);
  }
  return line;
}

void TCSVHelper::TransactionToCSV(int CSVTarget, const TParsedTransaction& t, QStringList& lines,
                                  QChar c) {
  switch (CSVTarget) {
    case Mint:
      lines.append(JoinFields(TParsedTransactionView::MintRow(t), c));
      break;
    case QuickbooksOnline:
      lines.append(JoinFields(TParsedTransactionView::QBRow(t), c));
      break;
    case Xero:
      lines.append(JoinFields(TParsedTransactionView::XeroRow(t), c));
      break;
    case POSH:
      lines.append(JoinFields(TParsedTransactionView::POSHRow(t), c));
      break;
    default:
      lines.append(JoinFields(TParsedTransactionView::Row(t, true), c));
      break;
  }
}

bool TCSVHelper::CreateCSV(int CSVTarget, const QList<TParsedTransaction*>& tlist,
                           const QString& filename, QStringConverter::Encoding encoding) {
  if (CSVTarget == XLSXExcel || CSVTarget == XLSExcel)
    return CreateExcel(CSVTarget, tlist, filename);
  if (!IsTextTarget(CSVTarget)) return false;

  TForcedDecimalPoint decimalPoint;
  if (CSVTarget == Clipboard) {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app) return false;
    TStringSink sink;
    WriteLines(CSVTarget, tlist, u'\t', sink);
    QGuiApplication::clipboard()->setText(sink.Text);
    return true;
  }
  WriteTextFile(CSVTarget, tlist, u',', filename, encoding);
  return true;
}

bool TCSVHelper::CreateExcel(int CSVTarget, const QList<TParsedTransaction*>& tlist,
                             const QString& filename) {
  if (CSVTarget != XLSXExcel && CSVTarget != XLSExcel) return false;
  TForcedDecimalPoint decimalPoint;
  const TWorkbookType type = WorkbookType(CSVTarget, filename);
  if (type == TWorkbookType::Text) {
    // A text name gets the sheet as UTF-8 text: comma-separated for ".csv" (what the quiet
    // conversion asks for), tab-separated for ".txt".
    const QChar separator =
        QFileInfo(filename).suffix().compare(u"csv", Qt::CaseInsensitive) == 0 ? u',' : u'\t';
    WriteTextFile(RegularCSV, tlist, separator, filename, QStringConverter::Utf8);
    return true;
  }

  TAtomicFile file(filename);
  // The XLS bytes go through the file; libxlsxwriter opens the temporary file by its name.
  if (!file.Open(type == TWorkbookType::Xls))
    throw EFileWriteError(file.ErrorString().toStdString());
  std::unique_ptr<TWorkbookWriter> book;
  if (type == TWorkbookType::Xlsx)
    book = std::make_unique<TXlsxWorkbook>(file.TempName());
  else
    book = std::make_unique<TBiff8Workbook>();
  if (!FillWorkbook(*book, tlist)) {
    file.Fail(QStringLiteral("The workbook could not be filled."));
    throw EFileWriteError(file.ErrorString().toStdString());
  }
  if (!book->Save(file) || !file.Commit()) throw EFileWriteError(file.ErrorString().toStdString());
  return true;
}
