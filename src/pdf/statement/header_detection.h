#pragma once

#include <QString>

#include "pdf/page/bank_layout.h"
#include "pdf/page/page.h"
#include "pdf/page/text_element.h"

class TCompleteTable;

// Recognition of table headers: column titles ("Date", "Description", "Withdrawals", ...) in
// many languages and forms, and the element that starts a header line.
class THeaderDetection {
 public:
  // s is a column title at all (texts longer than 45 characters never are).
  static bool HeaderMatch(const QString& s);
  // t (with tnext, which may be nullptr) starts a table header. layout: the recognised bank's;
  // lastheader the title of the section the current table belongs to, or empty. A title that is
  // also a section word counts only in a recognised pair ("Debits" "Credits"); a title followed
  // by a date is a label with its value, not a header.
  static bool HeaderMatchSure(const TTextElement& t, const TTextElement* tnext,
                              const TBankLayout& layout, const QString& lastheader);

  // Column titles printed over two lines ("Money" over "out", "Check" over "No."): a line of
  // words without digits stacked right above a line of titles, each word over one title and
  // reaching no other, joins the titles under it and leaves the page. The titles keep their
  // place, so the header stays one line.
  static void JoinStackedTitleWords(TPage& page);

  // A title whose last letters did not fit its column and stand on the line below, under its
  // start ("Descriptio" over "n"), takes them back: the piece leaves the page. Nothing happens to
  // page.Texts[i] when it is a whole title already or no piece completes it.
  static void JoinWrappedTitleEnd(TPage& page, int i);

  // Collects the header line that starts at first (page.Texts[ifirst]) into table's Header:
  // titles split over elements or lines are merged, common forms normalised ("MONEY OUT",
  // "MONEY IN", "AMOUNT", "DESCRIPTION") and made unique. On success ifirst moves past the last
  // title; a header too incomplete to read transactions from is cleared again and ifirst stays.
  // Changes the page: merged elements are deleted, values rewritten. A header with a due date
  // marks the table skip.
  static bool FindHeader(TPage& page, TCompleteTable& table, TTextElement* first, int& ifirst,
                         const TBankLayout& layout);
};
