#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "output/workbook_writer.h"

// An Excel 97-2003 workbook: the BIFF8 records of the sheets, stored as the "Workbook" stream of
// an OLE2 compound file (libgsf). Text goes through the shared string table; numbers and dates are
// NUMBER cells whose cell format carries the number format. The compound file is made in memory
// and written through the TAtomicFile, opened with keepOpen.
class TBiff8Workbook : public TWorkbookWriter {
 public:
  static constexpr int MaxSheetRows = 65536;
  static constexpr int MaxSheetColumns = 256;

  int MaxRows() const override { return MaxSheetRows; }
  bool AddSheet(const QString& name) override;
  void WriteText(int row, int col, const QString& text) override;
  void WriteNumber(int row, int col, double value, const QString& numberFormat) override;
  bool Save(TAtomicFile& file) override;

  // The complete "Workbook" stream (for tests and for Save).
  QList<QByteArray> WorkbookStream() const;
  // The compound file holding the stream; empty, with the reason in error, when it cannot be made.
  QByteArray CompoundFile(QString& error) const;

 private:
  struct TSheet {
    QString name;
    QByteArray cells;
    int firstRow = -1, lastRow = -1, firstCol = -1, lastCol = -1;
  };
  TSheet* CellSheet(int row, int col);
  int FormatXF(const QString& numberFormat);

  QList<TSheet> FSheets;
  QStringList FStrings;
  QHash<QString, quint32> FStringIndex;
  quint32 FStringRefs = 0;
  QStringList FFormats;  // custom number formats, in order of first use
  QHash<QString, int> FFormatXF;
  bool FFailed = false;
};
