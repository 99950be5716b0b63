#include "support/sample_statements.h"

QList<TSampleStatement> CardSampleStatements() {
  QList<TSampleStatement> samples;
  return samples;
}
