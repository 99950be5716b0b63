#pragma once

#include <QString>

#include "model/parsed_transaction.h"  // TDateTime
#include "pdf/page/line.h"
#include "pdf/page/page.h"

struct TReadContext;

// Where a statement's year for dates printed without one came from.
enum class TYearSource {
  None,
  Period,            // a statement period ("from ... to ...", a range in a text, two date elements)
  RangeStart,        // the first date of a range that is no period year (within a year, or
                     // printed as date elements)
  YearText,          // a text with a year and a year word ("Summary as of 2022")
  StatementDate,     // the date after a statement's or closing date's title
  YearBesideHeader,  // a year number printed left of the column titles
  DateUnderTitle,    // the first recent date under a date title
};

// A year a clue gave, and which clue; Year 0 when none did.
struct TYearFound {
  int Year = 0;
  TYearSource Source = TYearSource::None;

  explicit operator bool() const { return Year != 0; }
  bool operator==(const TYearFound&) const = default;
};

// The statement's own year, read from clues while the pages are walked, for the dates printed
// without one. Each call returns the year its clues gave, the last one when several did; the run
// makes it the default year of its context, which the next clues are weighed against. A statement
// period that runs over a year end is noted in the current table's period dates instead, so that
// each date can later take the year of the period end it belongs to.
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

  // context: the run's, for the user's year and the default year so far; the clues' dates are read
  // there.
  explicit TStatementYear(TReadContext& context) : FContext(&context) {}

  bool YearFromPeriod() const { return FYearFromPeriod; }
  // The first statement period read (dates three weeks to a year apart); 0 when none.
  TDateTime PeriodStart() const { return FPeriodStart; }
  TDateTime PeriodEnd() const { return FPeriodEnd; }
  bool YearFromNextDate() const { return FYearFromNextDate; }
  void StartPage() { FYearFromNextDate = false; }

  // Above 2000, below 2100, not later than the user's current year and not the default year
  // already (the context's, or the one a clue of the call in progress gave).
  bool IsPeriodYear(int year) const;

  // Page preparation, every element it visits: a date title makes the next date element give
  // the year, when that year lies within the last five years.
  TYearFound DateTitleClue(const TTextElement& e);

  // Element walk under a header: a year number printed left of the header's first title.
  TYearFound YearLeftOfHeader(const TTextElement& f, const TLine& header);

  // Element walk before the current table has a header, element i of page: a year left of the
  // header titles found so far, a "from ... to ..." text, a date range in a text, a range that
  // starts at a date element, a text with a year. MoveOn when the walk is to move on to the next
  // element at once (a text range gave the period year).
  struct TClues {
    TYearFound Found;
    bool MoveOn = false;
  };
  TClues CluesBeforeHeader(const TPage& page, int i, const TLine& header, TPeriod period);

 private:
  enum class TRangeSource { FromToText, Text, DateElement };

  bool YearNumberLeftOfHeader(const TTextElement& f, const TLine& header, const QString& marker);
  // True when a period year was taken from the range's start.
  bool PeriodHandling(TDateTime d1, TDateTime d2, TRangeSource source, TPeriod period,
                      const QString& marker);
  void TakePeriodYear(int year, TYearSource source, const QString& marker);
  void YearTextClue(const TTextElement& f);
  // "Statement date 18 Jan 2024", "Closing date", "Statement period" or a statement's title
  // line ("Relevé de compte au 06/03/2020") with a single date, in the title's text or in the
  // date printed after it on its line.
  void StatementDateClue(const TPage& page, int i);

  // Starts a call: no year found yet.
  void Start() { FFound = {}; }
  // The year found so far in this call, else the context's default year.
  int DefaultYear() const;
  // Notes a year found, with the log line of its clue when it has one.
  void Found(int year, TYearSource source, const QString& marker = QString());

  TReadContext* FContext;
  TYearFound FFound;
  bool FYearFromPeriod = false;
  bool FYearFromNextDate = false;
  TDateTime FPeriodStart = 0;
  TDateTime FPeriodEnd = 0;
};
