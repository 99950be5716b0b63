#pragma once

#include <QString>

#include "model/parsed_transaction.h"  // TDateTime
#include "pdf/page/line.h"
#include "pdf/page/page.h"

struct TReadContext;

// The statement's own year, read from clues while the pages are walked, for the dates printed
// without one: each clue replaces the run context's default year. A statement period that runs over
// a year end is noted in the current table's period dates instead, so that each date can later
// take the year of the period end it belongs to.
//
// Once a year came from a period (or a year text), the weaker clues - the first date under a
// date title, a range starting at a date element, a year text - are ignored for the rest of the
// run. One object serves one run.
class TStatementYear {
 public:
  // Period dates of the current table (0 when not set).
  struct TPeriod {
    TDateTime& fromdate;
    TDateTime& todate;
  };

  explicit TStatementYear(TReadContext& context) : FContext(&context) {}

  bool YearFromPeriod() const { return FYearFromPeriod; }
  bool YearFromNextDate() const { return FYearFromNextDate; }
  void StartPage() { FYearFromNextDate = false; }

  // Above 2000, below 2100, not later than the user's current year and not the default year
  // already.
  bool IsPeriodYear(int year) const;

  // Page preparation, every element it visits: a date title makes the next date element give
  // the year, when that year lies within the last five years.
  void DateTitleClue(const TTextElement& e);

  // Element walk under a header: a year number printed left of the header's first title.
  bool YearLeftOfHeader(const TTextElement& f, const TLine& header);

  // Element walk before the current table has a header, element i of page: a year left of the
  // header titles found so far, a "from ... to ..." text, a date range in a text, a range that
  // starts at a date element, a text with a year. True when the walk is to move on to the next
  // element at once (a text range gave the period year).
  bool CluesBeforeHeader(const TPage& page, int i, const TLine& header, TPeriod period);

 private:
  enum class TRangeSource { FromToText, Text, DateElement };

  bool YearNumberLeftOfHeader(const TTextElement& f, const TLine& header, const QString& marker);
  // True when a period year was taken from the range's start.
  bool PeriodHandling(TDateTime d1, TDateTime d2, TRangeSource source, TPeriod period,
                      const QString& marker);
  void TakePeriodYear(int year, const QString& marker);
  void YearTextClue(const TTextElement& f);
  // "Statement date 18 Jan 2024", "Closing date" or "Statement period" with a single date, in
  // the title's text or in the date printed after it on its line.
  void StatementDateClue(const TPage& page, int i);

  void SetDefaultYear(int year, const QString& marker);

  TReadContext* FContext;
  bool FYearFromPeriod = false;
  bool FYearFromNextDate = false;
};
