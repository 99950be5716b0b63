#pragma once

#include "pdf/page/layout_state.h"

// What one statement run keeps beside its tables: the recognised bank layout and statement
// kind, and the flags its pieces hand to each other.
//
// The bank option and the statement type are read by the table model while the run is in
// progress, so they live module-wide (TLayoutState); the run reaches them through these two
// references, which the driver binds to that shared state and tests to their own.
struct TStatementRunState {
  TStatementRunState(int& bankOption, int& statementType)
      : BankOption(bankOption), StatementType(statementType) {}

  int& BankOption;     // 0 none, else the layout number of the bank recognition
  int& StatementType;  // a statement kind of TLayoutState

  bool WebPrinted = false;  // printed from a browser: a page starts with "https://"
  // A section title that closes a table hands its header to the next table.
  bool KeepHeaderOnSection = true;
  // Headers are searched only while the current table lists checks.
  bool HeadersOnlyInCheckTables = false;
  bool SkipRestOfPage = false;  // reset at the start of each page's element walk
};
