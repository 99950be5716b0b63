#include "support/sample_statements.h"

TRowWriter& TRowWriter::Row(std::initializer_list<const char*> cells) {
  qsizetype column = 0;
  for (const char* cell : cells) {
    if (column >= FLefts.size()) break;
    if (*cell) FPdf.Text(QString::fromUtf8(cell), FLefts[column], FTop, FFontSize);
    ++column;
  }
  FTop += FStep;
  return *this;
}

TRowWriter& TRowWriter::Skip(double lines) {
  FTop += FStep * lines;
  return *this;
}

QList<TSampleStatement> SampleStatements() {
  QList<TSampleStatement> all;
  all << AccountSampleStatements() << CardSampleStatements() << SectionSampleStatements();
  return all;
}
