#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "model/balance_check.h"
#include "model/parsed_transaction.h"
#include "model/row_origin.h"

// One input file of a JSON output: what was read from it and what the reading said.
struct TJsonInput {
  QString file;                               // as named by the user
  bool read = false;                          // transactions were found in it
  QStringList messages{};                     // one line each, in the order they came
  QList<TParsedTransaction*> transactions{};  // not owned, in output order
  QList<TSkippedRow> skipped{};               // the rows read and not taken (PDF statements)
  std::optional<TBalanceCheck> balance{};     // a PDF statement's balance check
};

// The statements of a run as one JSON document for scripts: per input file its accounts, its
// transactions with every field of the column view and where each was read, the rows read and not
// taken with their reasons, the balance check, and the messages of the reading. Amounts are
// decimal strings (a binary float would lose cents in many readers), dates ISO 8601 (YYYY-MM-DD,
// null when there is none). docs/json-output.md describes the fields.
class TJsonOutput {
 public:
  static QByteArray Document(const QList<TJsonInput>& inputs);
  // Exactly the digits the amount holds: at least two decimals, more when the value has them.
  static QString DecimalText(double value, int minDecimals = 2);
  // "YYYY-MM-DD" of a day count; empty for 0 (no date).
  static QString IsoDate(TDateTime date);
};
