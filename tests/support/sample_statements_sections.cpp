#include "support/sample_statements.h"

QList<TSampleStatement> SectionSampleStatements() {
  QList<TSampleStatement> samples;
  return samples;
}
