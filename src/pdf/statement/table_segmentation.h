#pragma once

#include <QString>

#include "pdf/page/complete_table.h"
#include "pdf/page/object_list.h"
#include "pdf/page/page.h"
#include "pdf/statement/run_state.h"

// The tables of one statement run: where they start and end as the pages are walked, and what
// each one's amounts are (debits, credits, checks) by the section it belongs to.
class TTableSegmentation {
 public:
  explicit TTableSegmentation(TStatementRunState& run) : FRun(run) {}

  // Every table opened, in order, including those that stay empty or are skipped.
  TObjectList<TCompleteTable> CompleteTables;
  // The table being filled: the last of CompleteTables; nullptr before the first page.
  TCompleteTable* CurrentTable = nullptr;
  // The latest table that received lines and is not skipped (a reference into CompleteTables).
  TCompleteTable* LastGoodTable = nullptr;
  // Handed to every new table; nothing sets it, so tables start without a last date.
  QString LastDate;

  // Closes the current table and opens the next. keepheader: continue under the old header
  // (not for every bank, nor after a skipped table); NewHeaderText: the section title of the new
  // table; keepskip: keep the old skip mark along with the header.
  void FlushTable(bool keepheader, const QString& NewHeaderText, bool keepskip);

  // When a ledger with a balance column already holds lines, a later section table repeats its
  // transactions: the current table is skipped.
  void AllTransactionsCheck();

  // After page preparation: the first page opens the first table; a later page whose top line
  // repeats a header starts a new table, under the old header when the statement was printed
  // from a browser (or the bank prints it so).
  void PageStart(TPage& page);

 private:
  TStatementRunState& FRun;
};
