#pragma once

#include <QString>
#include <QStringList>

#include "model/parsed_transaction.h"

// A column title: its English default and its key in the main window's language section
// (0: not translatable).
struct TColumnTitle {
  int Key;
  QString Text;
};

// One set of the column view's number and date patterns.
struct TColumnFormats {
  QString Date, Amount, Price, Quantity;
};

// Turns a transaction into a row of texts: the 50-column standard layout shared by the grid and
// the standard outputs, and the four fixed import layouts. No instances; the formats are
// class-wide and the current set follows the last Row call.
class TParsedTransactionView {
 public:
  static constexpr int ColumnCount = 50;
  static constexpr int SplitColumnCount = 8;
  // Positions of the money columns in the 50.
  static constexpr int AmountColumn = 2;
  static constexpr int DepositColumn = 3;
  static constexpr int WithdrawalColumn = 4;

  // The titles in column order as they stand now (before the header is built the translator may
  // still change them).
  static const QList<TColumnTitle>& Titles();
  // Replaces the text of every title with this key; no effect once the header was built.
  static bool TranslateTitle(int key, const QString& text);

  // The 50 titles; built on first use and fixed from then on.
  static const QStringList& Header();
  static const QStringList& RightColumns();
  static const QStringList& DateAmountColumns();

  // Selects the output or the view formats and returns the 50 values of t.
  static QStringList Row(const TParsedTransaction& t, bool output);
  static void Row(const TParsedTransaction& t, bool output, QStringList& existingRow);
  // Column n of t with the current formats; empty outside the table.
  static QString ColumnValue(const TParsedTransaction& t, int n);
  // The same with the formats given; the current set is left alone, so a caller holding its own
  // set (the grid) is not moved by the last write.
  static QString ColumnValue(const TParsedTransaction& t, int n, const TColumnFormats& formats);
  static QStringList Row(const TParsedTransaction& t, const TColumnFormats& formats);

  static void SetViewDateFormat(const QString& format);
  static void SetViewAmountFormat(const QString& format);
  static void SetViewPriceFormat(const QString& format);
  static void SetViewQuantityFormat(const QString& format);
  static void SetOutputDateFormat(const QString& format);
  static void SetOutputAmountFormat(const QString& format);
  static void SetOutputPriceFormat(const QString& format);
  static void SetOutputQuantityFormat(const QString& format);
  static void SetFormats(bool output);
  static const TColumnFormats& ViewFormats();
  static const TColumnFormats& OutputFormats();

  static QString ViewDateFormat();
  static QString OutputDateFormat();
  static QString OutputAmountFormat();
  static QString CurrentDateFormat();
  static QString CurrentAmountFormat();

  static QStringList QBHeader();
  static QStringList QBRow(const TParsedTransaction& t);
  static QStringList XeroHeader();
  static QStringList XeroRow(const TParsedTransaction& t);
  static QStringList MintHeader();
  static QStringList MintRow(const TParsedTransaction& t);
  static QStringList POSHHeader();
  static QStringList POSHRow(const TParsedTransaction& t);

  static QString MintCleanup(const QString& s);
};
