#pragma once

#include <QList>
#include <QString>
#include <QStringConverter>
#include <QStringList>

#include "model/parsed_transaction.h"

class TWorkbookWriter;

// Writes transaction lists to the targets but the three OFX ones: CSV files in the standard and the
// four import layouts, XLSX and XLS workbooks, and tab-separated text on the clipboard. No
// instances.
class TCSVHelper {
 public:
  // Target identifiers: their positions in the target list.
  enum : int {
    RegularCSV = 0,
    XLSXExcel = 1,
    XLSExcel = 2,
    QuickbooksOnline = 3,
    Xero = 4,
    Mint = 5,
    POSH = 6,
    Clipboard = 7,
    // Written by TOfxOutput; CreateCSV takes none of them.
    OFX = 8,
    QFX = 9,
    QBO = 10,
  };

  // Copies the target names, in identifier order, into list when one is given.
  static void FillCSVTargets(QStringList* list);
  static const QStringList& CSVTargets();

  // Writes tlist in list order. Workbooks go to CreateExcel; the clipboard ignores filename and
  // encoding. False for an unknown target or a clipboard that is not there; a file that cannot be
  // written raises EFileWriteError with the reason, and an existing file is left as it was.
  static bool CreateCSV(int CSVTarget, const QList<TParsedTransaction*>& tlist,
                        const QString& filename, QStringConverter::Encoding encoding);
  // The same for the two workbook targets; false for any other target.
  static bool CreateExcel(int CSVTarget, const QList<TParsedTransaction*>& tlist,
                          const QString& filename);
  // Appends t's row for the target, its fields quoted and joined with c.
  static void TransactionToCSV(int CSVTarget, const TParsedTransaction& t, QStringList& lines,
                               QChar c);

  // Fills book with the header and the standard rows of tlist, typed where the columns allow;
  // rows beyond a sheet's capacity continue on further sheets, each with the header.
  static bool FillWorkbook(TWorkbookWriter& book, const QList<TParsedTransaction*>& tlist);

  static QString QuoteField(const QString& field, QChar separator);
  static QString JoinFields(const QStringList& fields, QChar separator);
};
