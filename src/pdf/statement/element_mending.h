#pragma once

#include "pdf/page/page.h"
#include "pdf/statement/run_state.h"
#include "pdf/statement/table_segmentation.h"

// Repairs of the element walk at the current element: titles and dates the extractor split or
// glued are split and joined again ("Daily" "Balance", "15" "JAN" "2024", "12.50" "-"), a
// period printed as date, date, "TO" is reordered, and a few forms of some layouts rewritten.
class TElementMending {
 public:
  enum class TResult {
    Next,   // the walk goes on with the element at i
    Again,  // the walk looks at position i again from the start
  };

  // The mending steps at element i of page (which must have an element after it). A period
  // found before the current table's first line, and a "Transaction details" title, start a
  // new table.
  static TResult Mend(TPage& page, int i, TTableSegmentation& tables,
                      const TStatementRunState& run);
};
