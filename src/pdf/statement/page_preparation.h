#pragma once

#include "pdf/page/page.h"
#include "pdf/statement/run_state.h"
#include "pdf/statement/statement_year.h"

// The two passes over a page's elements before its element walk: they clear away marks that are
// no text, split titles and dates the extractor delivered glued together, and even out tops of
// elements printed on one line.
class TPagePreparation {
 public:
  // Pages after the first (the first page gets its clean-up during bank recognition): long
  // barcode marks and dot leaders go; a page whose first element is a web address was printed
  // from a browser.
  static void PassOne(TPage& page, TStatementRunState& run);

  // Every page: underscores and bars become blanks, header titles and texts starting with a
  // date are split into words, two dates in one element become two elements, tops that differ
  // by one or two units from both neighbours are aligned, and an amount printed across a date
  // moves right of it. Also feeds the first-date-under-a-date-title year clue. The last two
  // elements of the page are not visited.
  static void PassTwo(TPage& page, TStatementYear& year);
};
