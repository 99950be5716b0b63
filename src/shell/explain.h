#pragma once

#include <QList>
#include <QString>
#include <QTextStream>

#include "model/row_origin.h"

class TSession;

class TParsedTransaction;

// The rows one PDF statement's run read and did not take, and the transactions it gave (owned by
// the session, in the order read).
struct TStatementExplanation {
  QString FileName;
  QList<TSkippedRow> Skipped;
  QList<const TParsedTransaction*> Taken;
};

// Writes, for every PDF statement the session loaded, the lines read and not taken, one a line
// with its page, reason and text ("  page 2, total line: Total deposits 1,250.00").
void WriteExplanation(const TSession& session, QTextStream& out);

// True when the environment asks the quiet conversion for the explanation (FENNOLIX_EXPLAIN=1).
bool ExplanationRequested();
