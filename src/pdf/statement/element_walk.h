#pragma once

#include "pdf/page/page.h"
#include "pdf/statement/run_state.h"
#include "pdf/statement/statement_year.h"
#include "pdf/statement/table_segmentation.h"

// The walk over a prepared page's elements that drives the rest of the run: at each element it
// mends what the extractor split or glued, reads the statement year, reacts to section titles
// and table ends, finds headers and collects the lines under them (or lines without a header).
// The page's last element is never the current one; it is reached as part of a line.
class TElementWalk {
 public:
  TElementWalk(TTableSegmentation& tables, TStatementRunState& run, TStatementYear& year)
      : FTables(tables), FRun(run), FYear(year) {}

  void Walk(TPage& page);

 private:
  enum class TStep { Done, NextPosition, Position };  // Position: go on at FPosition

  TStep ContinuationAtPageTop(TPage& page, int i);
  void SplitTotalsTitle(TPage& page, int i);
  void NewHeaderInsideTable(TPage& page, int i);
  TStep SectionTitle(TPage& page, int i);
  TStep LinesUnderHeader(TPage& page, int i);
  TStep HeaderSearch(TPage& page, int i);

  // Takes a collected line into the current table.
  void AddLine(std::unique_ptr<TLine> line, bool unlessSkipped);

  TTableSegmentation& FTables;
  TStatementRunState& FRun;
  TStatementYear& FYear;
  int FPosition = 0;
};
