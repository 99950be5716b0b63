#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include "output/workbook_writer.h"

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

// An Office Open XML workbook written with libxlsxwriter. The workbook is created at Save, into
// the given file, which libxlsxwriter opens by its name (a TAtomicFile's temporary file, opened
// without keepOpen); until then the rows go to libxlsxwriter's own temporary files
// (constant-memory mode), so large lists do not grow the memory.
class TXlsxWorkbook : public TWorkbookWriter {
 public:
  static constexpr int MaxSheetRows = 1048576;

  // fileName: where Save writes; libxlsxwriter needs it up front.
  explicit TXlsxWorkbook(const QString& fileName);
  ~TXlsxWorkbook() override;
  TXlsxWorkbook(const TXlsxWorkbook&) = delete;
  TXlsxWorkbook& operator=(const TXlsxWorkbook&) = delete;

  int MaxRows() const override { return MaxSheetRows; }
  bool AddSheet(const QString& name) override;
  void WriteText(int row, int col, const QString& text) override;
  void WriteNumber(int row, int col, double value, const QString& numberFormat) override;
  // Only the file name given at construction can be written: file's TempName().
  bool Save(TAtomicFile& file) override;

 private:
  lxw_format* Format(const QString& numberFormat);

  QByteArray FFileName;
  lxw_workbook* FWorkbook = nullptr;
  lxw_worksheet* FSheet = nullptr;
  QHash<QString, lxw_format*> FFormats;
  bool FFailed = false;
};
