#pragma once

#include <optional>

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
  // Section titles: a title alone on its line, read by the rules below in this order; the first
  // that applies acts and decides how the walk goes on (std::nullopt: the next rule is tried).
  struct TTitle;
  TStep SectionTitle(TPage& page, int i);
  bool MayBeSectionTitle(const TPage& page, int i) const;
  std::optional<TStep> OpensNotBookedSection(TPage& page, int i);
  std::optional<TStep> ClosesOnTotalsTitle(const TTitle& t);
  std::optional<TStep> ClosesOnTableStop(const TTitle& t);
  std::optional<TStep> ClosesOnLargeTitle(const TTitle& t);
  void ClosesAfterWideGap(const TTitle& t);  // and the rules go on
  void ClosesAfterWideGap(const TTextElement& f);
  std::optional<TStep> OpensSummarySection(const TTitle& t);
  std::optional<TStep> OpensFactsTable(const TTitle& t);
  std::optional<TStep> OpensActivitySection(const TTitle& t);
  std::optional<TStep> OpensTransfersSection(const TTitle& t);
  std::optional<TStep> OpensWithdrawalsSection(const TTitle& t);
  std::optional<TStep> ClosesOnHardBreak(const TTitle& t);
  std::optional<TStep> OpensChecksSection(const TTitle& t);
  std::optional<TStep> OpensDepositsSection(const TTitle& t);
  std::optional<TStep> SkipsCheckImages(const TTitle& t);
  // The elements on a checks title's line join it; the walk goes on after the line.
  TStep TakeRestOfTitleLine(const TTitle& t);
  TStep LinesUnderHeader(TPage& page, int i);
  TStep HeaderSearch(TPage& page, int i);

  // A skipped section's title rules the table right under it only: a header found further
  // down, or beside it, starts a table that is read.
  void RememberSkipTitle(const TTextElement& title);
  void ExtendSkipTitleBySentence(const TPage& page, int i);
  bool SkipTitleRulesHeader(const TCompleteTable& table) const;
  // The same told from the header's first title alone, before the header is looked for.
  bool SkipTitleRulesFirstTitle(const TCompleteTable& table, const TTextElement& first) const;

  // Takes a collected line into the current table.
  void AddLine(std::unique_ptr<TTableRow> line, bool unlessSkipped);

  TTableSegmentation& FTables;
  TStatementRunState& FRun;
  TStatementYear& FYear;
  int FPosition = 0;
  // The title that opened the current skipped table, where it stands on its page.
  struct TSkipTitle {
    const TCompleteTable* table = nullptr;
    int top = 0, bottom = 0, left = 0, right = 0;
  } FSkipTitle;
};
