#pragma once

#include <QString>

// Where a row was read. A PDF row: its page, the box around its text in page units and that text,
// one line per printed line. An interchange transaction: the lines of its file (the file is its
// account's). Copied out of the pages, so it outlives them.
struct TRowOrigin {
  int Page = 0;  // 1-based; 0 when the row came from no page
  int Left = 0;
  int Top = 0;
  int Right = 0;  // inclusive, as the page elements' edges
  int Bottom = 0;
  int FirstLine = 0;  // 1-based lines of an interchange file; 0 when none
  int LastLine = 0;
  QString Text;
  // Some of the row's text was read from the page's picture with little confidence, or mended.
  bool Doubtful = false;

  bool OnPage() const { return Page > 0; }
  // Takes in a row printed below this one (a description carried on): the box grows to hold it
  // when it is on the same page, and its text follows on a line of its own.
  void Extend(const TRowOrigin& more);
};

// Why a row the statement run read gave no transaction. A small closed list: the explanation
// of a conversion names these.
enum class TSkipReason : unsigned char {
  TotalLine,        // sums up rows above it
  BalanceLine,      // an opening, closing or running balance
  NoAmount,         // nothing in the money columns
  NoDate,           // no date, and none to carry over from the rows above
  NoDescription,    // a date carried over and nothing else to tell what it is
  NothingBooked,    // says there is nothing to book ("NIL", "less than")
  RepeatedSummary,  // a summary section repeating a transaction already read
  SkippedSection,   // a section that lists no transactions of its own (ledgers, summaries)
  OutsideBalances,  // the running balances printed around it step without it
  BoxFigures,       // a box's line of figures under titles of its own, whatever text it holds
};

// The text for a reason, as the explanation prints it ("total line").
QString SkipReasonText(TSkipReason reason);

// A row read and not taken.
struct TSkippedRow {
  TRowOrigin Origin;
  TSkipReason Reason = TSkipReason::NoAmount;
  // It holds a date and an amount, as a transaction's row does: left out by what stands around
  // it, not by what it says.
  bool LooksLikeTransaction = false;
  // The section title that decided it was left out, and the page of the section; empty and 0 when
  // no title did.
  QString Trigger;
  int TriggerPage = 0;
};
