#pragma once

#include <QString>

class TAtomicFile;

// A workbook being written: sheets are added in order and each sheet's cells are written row by
// row, left to right. Row and column numbers are 0-based.
class TWorkbookWriter {
 public:
  // The most characters a spreadsheet cell holds.
  static constexpr int MaxCellText = 32767;

  virtual ~TWorkbookWriter() = default;

  // The text a cell can hold: at most MaxCellText characters, with broken surrogate pairs and
  // the non-characters U+FFFE and U+FFFF (which readers reject) replaced by U+FFFD.
  static QString CellText(const QString& text);

  virtual int MaxRows() const = 0;
  virtual bool AddSheet(const QString& name) = 0;
  virtual void WriteText(int row, int col, const QString& text) = 0;
  // numberFormat: a spreadsheet number format ("0.00", "yyyy\"-\"mm\"-\"dd"); empty for General.
  virtual void WriteNumber(int row, int col, double value, const QString& numberFormat) = 0;
  // Writes the workbook into file's temporary file (opened with keepOpen when the workbook is
  // written as bytes, without it when a library writes the file by its name); the caller
  // commits it. False when anything failed on the way; file's ErrorString() then says why.
  virtual bool Save(TAtomicFile& file) = 0;
};
