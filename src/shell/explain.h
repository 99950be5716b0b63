#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <optional>

#include "model/balance_check.h"
#include "model/read_outcome.h"
#include "model/row_origin.h"

class TParsedTransaction;
class TSession;

// What one PDF statement's run says about itself: the rows it read and did not take, the
// transactions it gave (owned by the session, in the order read), and whether they add up to the
// balances it prints. An interchange file has the transactions and the check of the balances it
// states; it has no pages and no lines not taken.
struct TStatementExplanation {
  QString FileName;
  QList<TSkippedRow> Skipped;
  QList<const TParsedTransaction*> Taken;
  TBalanceCheck Balance{};
  bool Interchange = false;
  // Where the statement's balances turned the signs its column titles gave: a line per column,
  // and the reason beside each row turned.
  QStringList SignNotes{};
  QHash<const TParsedTransaction*, QString> SignReasons{};
  // A PDF statement's: why it gave no rows, or which rows that look like transactions it left out.
  TReadOutcome Outcome{};
  // A PDF statement's balances as printed, for checking the rows again after the user changed
  // amounts; each row's amount enters the check times its sign here (the check counts in the
  // holder's view).
  std::optional<TBalanceInput> Printed{};
  QList<int> PrintedSigns{};

  // The transaction of a 1-based row of Balance; nullptr when out of range.
  const TParsedTransaction* Row(int row) const { return Taken.value(row - 1); }
};

// Writes, for every PDF statement the session loaded, the lines read and not taken, one a line
// with its page, reason and text ("  page 2, total line: Total deposits 1,250.00"), and the
// balance check's result ("  balance: balanced"). Interchange files are not listed.
void WriteExplanation(const TSession& session, QTextStream& out);

// What to say of a statement that does not balance: the difference and the first row where the
// running balance breaks ("does not balance: differs by -20.00 (first at row 3: 2024-03-08 Check
// -120.00)"); empty when it balances or prints no balances. The caller names the file.
QString BalanceWarning(const TStatementExplanation& statement);

// True when the environment asks the quiet conversion for the explanation (FENNOLIX_EXPLAIN=1).
bool ExplanationRequested();
