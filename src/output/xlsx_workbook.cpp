/*
 * Writes a worksheet through libxlsxwriter in constant-memory mode into the file name fixed at
 * construction, and creates the file only at Save. AddSheet sets the current sheet that WriteText
 * and WriteNumber fill. A write before any sheet, or any failing library call, sets FFailed, which
 * Save reports once the workbook is closed. Number formats are made once per format string and
 * cached. Save hands the workbook to workbook_close and clears FWorkbook, so the destructor frees
 * only a workbook that was never saved.
 */
#include "output/xlsx_workbook.h"

#include <QFile>
#include <QRegularExpression>

#include <xlsxwriter.h>

#include <cerrno>
#include <cstring>

#include "output/atomic_file.h"

TXlsxWorkbook::TXlsxWorkbook(const QString& fileName) : FFileName(QFile::encodeName(fileName)) {
  lxw_workbook_options options = {};
  options.constant_memory = LXW_TRUE;
  FWorkbook = workbook_new_opt(FFileName.constData(), &options);
  if (!FWorkbook) FFailed = true;
}

TXlsxWorkbook::~TXlsxWorkbook() {
  // Released without writing anything when it was never saved.
  if (FWorkbook) lxw_workbook_free(FWorkbook);
}

bool TXlsxWorkbook::AddSheet(const QString& name) {
  if (!FWorkbook) return false;
  // Excel allows at most 31 characters in a sheet name, so a 40-character name keeps its first 31.
  FSheet = workbook_add_worksheet(FWorkbook, name.left(31).toUtf8().constData());
  if (!FSheet) FFailed = true;
  return FSheet != nullptr;
}

lxw_format* TXlsxWorkbook::Format(const QString& numberFormat) {
  // Null leaves the cell in the library's default format.
  if (numberFormat.isEmpty()) return nullptr;
  auto it = FFormats.constFind(numberFormat);
  if (it != FFormats.constEnd()) return *it;
  lxw_format* format = workbook_add_format(FWorkbook);
  if (format) format_set_num_format(format, numberFormat.toUtf8().constData());
  // A format the library could not add is cached as null too, so it is not tried again.
  FFormats.insert(numberFormat, format);
  return format;
}

void TXlsxWorkbook::WriteText(int row, int col, const QString& text) {
  if (!FSheet) {
    FFailed = true;
    return;
  }
  // Empty text writes no cell at all, so the cell stays blank.
  if (text.isEmpty()) return;
  QString value = CellText(text);
  // The format spells characters as _xHHHH_; a text that reads like that keeps its underscore
  // only when the underscore itself is spelled _x005F_.
  if (value.contains(QLatin1String("_x"), Qt::CaseInsensitive)) {
    static const QRegularExpression escapeLike(QStringLiteral("_(?=[xX][0-9A-Fa-f]{4}_)"));
    // For example "a_x0041_b" becomes "a_x005F_x0041_b", which Excel shows as typed rather than as
    // "aAb".
    value.replace(escapeLike, QStringLiteral("_x005F_"));
  }
  const QByteArray utf8 = value.toUtf8();
  if (worksheet_write_string(FSheet, lxw_row_t(row), lxw_col_t(col), utf8.constData(), nullptr) !=
      LXW_NO_ERROR)
    FFailed = true;
}

void TXlsxWorkbook::WriteNumber(int row, int col, double value, const QString& numberFormat) {
  if (!FSheet) {
    FFailed = true;
    return;
  }
  if (worksheet_write_number(FSheet, lxw_row_t(row), lxw_col_t(col), value, Format(numberFormat)) !=
      LXW_NO_ERROR)
    FFailed = true;
}

bool TXlsxWorkbook::Save(TAtomicFile& file) {
  if (!FWorkbook || QFile::encodeName(file.TempName()) != FFileName)
    return file.Fail(QStringLiteral("The workbook was made for another file."));
  lxw_workbook* workbook = FWorkbook;
  // workbook_close frees the workbook whether or not it succeeds, so the destructor must not free
  // it again.
  FWorkbook = nullptr;
  // The library says what failed, the errno of its last call why ("File too large").
  errno = 0;
  const lxw_error result = workbook_close(workbook);
  const int error = errno;
  if (result != LXW_NO_ERROR) {
    QString what = QString::fromUtf8(lxw_strerror(result));
    if (error == 0) return file.Fail(what);
    // The library's message is chopped of its final period and bracketed after the errno text,
    // giving "reason (message)." with one closing period.
    if (what.endsWith(u'.')) what.chop(1);
    return file.Fail(QStringLiteral("%1 (%2).")
                         .arg(QString::fromLocal8Bit(std::strerror(error)), what));
  }
  // Failed cells are reported only after the file has been written in full.
  if (FFailed) return file.Fail(QStringLiteral("A cell could not be written."));
  return true;
}
