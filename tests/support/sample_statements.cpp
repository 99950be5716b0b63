/*
 * Draws table rows onto a fixture one line at a time and gathers every group of sample statements
 * into one list.
 */
#include "support/sample_statements.h"

void RightAligned(TPdfFixture& pdf, const QString& text, double right, double baseline,
                  double fontSize) {
  // Starts the text its own width to the left of right: text 22.5 points wide that ends at 400
  // starts at 377.5.
  pdf.Text(text, right - TPdfFixture::TextWidth(text, fontSize), baseline, fontSize);
}

TRowWriter& TRowWriter::Row(std::initializer_list<const char*> cells) {
  qsizetype index = 0;
  for (const char* cell : cells) {
    // Cells beyond the last column are dropped. An empty cell still uses up its column, so later
    // cells keep their places.
    if (index >= FColumns.size()) break;
    const TColumn& column = FColumns[index++];
    if (!*cell) continue;
    const QString text = QString::fromUtf8(cell);
    if (column.right)
      RightAligned(FPdf, text, column.x, FTop, FFontSize);
    else
      FPdf.Text(text, column.x, FTop, FFontSize);
  }
  // The line advances even when every cell was empty.
  FTop += FStep;
  return *this;
}

TRowWriter& TRowWriter::Skip(double lines) {
  FTop += FStep * lines;
  return *this;
}

QList<TSampleStatement> SampleStatements() {
  QList<TSampleStatement> all;
  all << AccountSampleStatements() << CardSampleStatements() << SectionSampleStatements()
      << HeaderSampleStatements()
      << MarkSampleStatements()
      << RowSampleStatements() << PeriodSampleStatements()
      << TitlePositionSampleStatements() << TitleSampleStatements() << EvidenceSampleStatements()
      << BoxSampleStatements() << StackedTitleSampleStatements() << BalanceSampleStatements2();
  return all;
}
