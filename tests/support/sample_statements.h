#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>

#include "support/pdf_fixture.h"

// Statements built with the fixture builder, each with the transactions it must give. The same
// list is run through the statement parser and through the quiet command line, with both PDF
// libraries, so a layout is written once.
struct TSampleStatement {
  QString name;    // file base name: lower-case letters, digits and '_', no bank names
  QString layout;  // what the pages show, in a few words (printed when a case fails)
  TPdfFixture pdf;
  // The input date order as the settings spell it. Dates the statement leaves without a year
  // take the current year, as in the program: state years through a period line instead.
  QString inputDateOrder = QStringLiteral("M/D/Y");
  // One line per transaction, in order: "YYYY-MM-DD|amount|memo|check number", the amount with
  // two decimals and a minus for money out. Empty: the statement gives no transactions.
  QStringList transactions;
  // The payee of each transaction, in the same order, as the program derives it from the row's
  // text; empty: not checked.
  QStringList payees;
  // What the balance check of the parser says ("balanced"); empty: not checked.
  QString balance;
};

// Writes text that ends at right, as amounts are printed.
void RightAligned(TPdfFixture& pdf, const QString& text, double right, double baseline,
                  double fontSize = 9);

// A column of a printed table: text columns start at x, amount columns (right) end at it.
struct TColumn {
  TColumn(double x, bool right = false) : x(x), right(right) {}  // NOLINT: plain lefts convert
  double x;
  bool right;
};

// Writes rows of a table: each row's cells in the given columns, one line further down.
// An empty cell writes nothing.
class TRowWriter {
 public:
  TRowWriter(TPdfFixture& pdf, QList<TColumn> columns, double top, double step = 14,
             double fontSize = 9)
      : FPdf(pdf), FColumns(std::move(columns)), FTop(top), FStep(step), FFontSize(fontSize) {}

  TRowWriter& Row(std::initializer_list<const char*> cells);
  TRowWriter& Skip(double lines = 1);
  double Top() const { return FTop; }
  void MoveTo(double top) { FTop = top; }

 private:
  TPdfFixture& FPdf;
  QList<TColumn> FColumns;
  double FTop;
  double FStep;
  double FFontSize;
};

// Every sample statement; the parts below each cover one kind of statement.
QList<TSampleStatement> SampleStatements();

QList<TSampleStatement> AccountSampleStatements();
QList<TSampleStatement> CardSampleStatements();
QList<TSampleStatement> SectionSampleStatements();
// Column titles: languages, stacked titles, repeated title lines.
QList<TSampleStatement> HeaderSampleStatements();
// Cell marks: amount and date forms, letter-spaced type, watermark letters.
QList<TSampleStatement> MarkSampleStatements();
// Rows: dates printed once per day, wrapped descriptions, rows that are no transactions.
QList<TSampleStatement> RowSampleStatements();
// The statement year from period and closing-date lines of other languages; titles over three
// lines, balance rows and a detail section repeating rows already read.
QList<TSampleStatement> PeriodSampleStatements();
// Column titles read by where they stand: unknown and wrapped titles, a table title right over
// the titles, columns named by their cells, dashes in empty cells.
QList<TSampleStatement> TitlePositionSampleStatements();
// Section titles and boxes: a title rules only the table right under it, and only when it
// stands on a line of its own; rows not booked yet; blocks printed under a table.
QList<TSampleStatement> TitleSampleStatements();
// Evidence over words: signs proved by the printed balances or printed as marks of their own,
// the statement year in its title line, a bank-like name inside a body word.
QList<TSampleStatement> EvidenceSampleStatements();
// Boxes of figures above a table: their titles rule no table further down.
QList<TSampleStatement> BoxSampleStatements();
// Column titles of several words printed over two lines.
QList<TSampleStatement> StackedTitleSampleStatements();
// Balances printed as summaries: figures under their titles, a row of titles over a row of
// figures, a card's amount owed closing the statement.
QList<TSampleStatement> BalanceSampleStatements2();
