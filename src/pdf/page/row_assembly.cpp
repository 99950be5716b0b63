// Row assembly: the walk that gathers one table row from the page elements after its first
// element, repairing split values on the way. The rules run in a fixed order, and that order is
// what makes rows come out right; each rule is one named step below.
#include <algorithm>
#include <cstdlib>

#include "model/date_helper.h"
#include "model/log_line.h"
#include "model/match_helper.h"
#include "model/read_context.h"
#include "pdf/page/complete_table.h"
#include "pdf/page/page.h"
#include "pdf/page/word_lists.h"

namespace {

// Elements whose left edges lie closer than this start at the same edge (rounding of positions).
constexpr int kSameEdge = 2;

bool Overlaps(const TTextElement& a, const TTextElement& b) {
  return a.Right() >= b.Left && b.Right() >= a.Left;
}

// b starts inside a: printed into a's box.
bool StartsInside(const TTextElement& a, const TTextElement& b) {
  return a.Left < b.Left && b.Left < a.Right();
}

bool IsPositiveInteger(const QString& s) {
  bool ok = false;
  return s.toInt(&ok) > 0 && ok;
}

// Width of a leading part cut off a text, in proportion to its length; 1 when a length is 0.
int PartWidth(int width, qsizetype partLength, qsizetype textLength) {
  if (partLength == 0 || textLength == 0) return 1;
  return static_cast<int>(width * partLength / textLength);
}

const TWordList& BalanceAndTotalWords() {
  static const TWordList list = BalanceLineWords() + TotalWords();
  return list;
}

class TRowWalk {
 public:
  TRowWalk(TCompleteTable& table, TPage& page)
      : T(table), E(page.Texts), Page(page), H(table.Header), R(std::make_unique<TTableRow>()) {}

  std::unique_ptr<TTableRow> Run(TTextElement* first, int& ifirst);

 private:
  enum class TStep { Next, PassOver, EndRow };

  TCompleteTable& T;
  TObjectList<TTextElement>& E;
  TPage& Page;
  TTableHeader& H;
  std::unique_ptr<TTableRow> R;
  TTextElement* First = nullptr;
  int p = 0;
  int MemoEdge = 0;
  bool AmountFirst = false;
  bool DateSeen = false, SecondDateSeen = false, AmountSeen = false, SecondAmountSeen = false;
  bool Busy = false;
  bool Head = false;  // the row starts with its description's lines above its date and amount

  TTextElement* HeaderFirst() const { return H.Texts.first(); }
  bool InTextColumn(const TTextElement* q) const;
  bool MoneyOnLine(const TTextElement* q, int index);
  bool DateOrMoneyOnLine(int k) const;
  bool OpensRowBelow(const TTextElement* q, int index, int gapAbove) const;
  bool IsHeadOfRow(int ifirst);
  TTextElement* HeaderLast() const { return H.Texts.last(); }
  TTextElement* Next() const { return p + 1 < E.Count() ? E[p + 1] : nullptr; }

  // The first element, and what the header says about the layout.
  void StartRow(int ifirst);
  bool StartWithNumberAndDate(int ifirst);
  bool StartWithDateInText(int ifirst);
  void StartPlain(int ifirst);
  void JoinMonthAndDay(TTextElement* month, int index);
  void ComputeAmountFirstLayout();

  // One element of the walk; the steps in the order Examine calls them.
  TStep Examine();
  bool EndsAtLowerTotalLine(const TTextElement* q) const;
  void PrepareText(TTextElement* q);
  TStep CheckAgainstRow(const TTextElement* q) const;
  void CountDatesAndAmounts(const TTextElement* q);
  bool RightOfTable(const TTextElement* q) const;
  void JoinTrailingSign(TTextElement* q);
  void JoinMarkWord(TTextElement* q);
  void JoinDecimalTail(TTextElement* q);
  TTextElement* DropZeroOverNumber(TTextElement* q);
  void JoinLoneMinus(TTextElement* q);
  TTextElement* SplitLeadingDate(TTextElement* q);
  TTextElement* SplitLeadingAmount(TTextElement* q);
  bool RowEnds(TTextElement* q);
  bool EndsBelowTheAmount(TTextElement* q);
  bool LeftOfEverything(const TTextElement* q) const;
  void Take(TTextElement* q);

  // Sorting, header completion, alignment and the table's debit/credit marks.
  void FinishRow();
};

std::unique_ptr<TTableRow> TRowWalk::Run(TTextElement* first, int& ifirst) {
  First = first;
  MemoEdge = first->Left;
  StartRow(ifirst);
  p = ifirst;
  while (p < E.Count() - 1) {
    ++p;
    if (Examine() == TStep::EndRow) break;
  }
  // Before alignment joins and drops elements: the row as it was printed.
  R->Origin = R->OriginOn(Page.Number);
  FinishRow();
  ifirst = p;
  return std::move(R);
}

// ---- The first element ----

void TRowWalk::StartRow(int ifirst) {
  Head = IsHeadOfRow(ifirst);
  if (!StartWithNumberAndDate(ifirst) && !StartWithDateInText(ifirst)) StartPlain(ifirst);
  First->Year = T.Context().DefaultYear;
  FX_LOG(QStringLiteral("first to line: ") + First->Value());
  JoinMonthAndDay(First, ifirst);
  ComputeAmountFirstLayout();
}

// A layout that prints a reference number before "date description" in one text.
bool TRowWalk::StartWithNumberAndDate(int ifirst) {
  if (First->ElementType() != tenumber || !T.Layout.referenceBeforeDateInText) return false;
  R->AddText(First);
  if (ifirst >= E.Count() - 2) return true;
  TTextElement* x = E[ifirst + 1];
  QString sdate, smemo;
  if (!x->isText() || !x->ExtractDate(sdate, smemo)) return true;
  R->AddText(T.NewElement(sdate, x->Top, x->Left, x->Height, 1));
  const int w = smemo.isEmpty()
                    ? x->Width - 1
                    : static_cast<int>(x->Width * (sdate.size() + 1) / x->Value().size());
  x->SetValue(smemo);
  if (H.Texts.size() > 2 && MatchesAnywhere(H.Texts[1]->Value(), StrictDateHeaderWords())) {
    x->Left = H.Texts[2]->Left;
    x->Width = H.Texts[2]->Width;
  } else {
    x->Left += w;
    x->Width -= w;
  }
  x->Year = T.Context().DefaultYear;
  return true;
}

// A text that starts with a date ("01/15 COFFEE"), or a date the extractor gave together with
// the description printed close beside it, which reads as a date as a whole ("2025-06-17
// 10:48:41 Pay Bill"): sdate and smemo receive the two parts.
bool DateBeforeText(const TTextElement& q, QString& sdate, QString& smemo) {
  if (!(q.isText() || q.isDate()) || !q.ExtractDate(sdate, smemo)) return false;
  return q.isText() ||
         std::count_if(smemo.begin(), smemo.end(), [](QChar c) { return c.isLetter(); }) >= 2;
}

// "01/15 COFFEE" starting a row becomes the date and, after it, the description.
bool TRowWalk::StartWithDateInText(int ifirst) {
  QString sdate, smemo;
  if (!DateBeforeText(*First, sdate, smemo)) return false;
  const int w = PartWidth(First->Width, sdate.size(), First->Value().size());
  const int wm = std::max(First->Width - w - 1, 1);
  E.Insert(ifirst + 1,
           new TTextElement(smemo, First->Top, First->Left + w, First->Height, wm, T.Context()));
  First->SetValue(sdate);
  First->Width = w;
  R->AddText(First);
  return true;
}

// A row without its own date gets the table's last date; a date printed under a heading
// that covers date and description splits that heading in two.
void TRowWalk::StartPlain(int ifirst) {
  const bool twoTitles = H.Texts.size() >= 2;
  // A row's head takes the date printed on the row's later line.
  if (!Head && !First->isDate() && twoTitles && HeaderFirst()->Right() < First->Left &&
      MatchesStart(HeaderFirst()->Value(), LooseDateHeaderWords()) &&
      !TTextElement::DateOnLine(First, ifirst, Page)) {
    TTextElement* carried =
        T.NewElement(T.LastDate, First->Top, H.Left, First->Height, HeaderFirst()->Width);
    carried->Year = T.Context().DefaultYear;
    carried->IsArtificial = true;
    R->AddText(carried);
  } else if (First->isDate() && twoTitles && MatchesWhole(HeaderFirst()->Value(), DetailsHeaderWords())) {
    TTextElement* details = HeaderFirst();
    H.Texts.prepend(T.NewElement(QStringLiteral("DATE"), details->Top, details->Left, First->Height,
                                 First->Width));
    details->Left += First->Width + 1;
    details->SetValue(QStringLiteral("MEMO"));
  }
  R->AddText(First);
}

// "JAN" followed on the same line by "15" becomes "JAN 15".
void TRowWalk::JoinMonthAndDay(TTextElement* month, int index) {
  if (!month->isText() || index + 1 >= E.Count()) return;
  const TTextElement* day = E[index + 1];
  if (!IsPositiveInteger(day->Value()) || day->Top != month->Top) return;
  if (!MatchesWhole(month->Value(), MonthAbbreviations())) return;
  month->SetValue(month->Value() + u' ' + day->Value());
  E.Delete(index + 1);
}

// The amount column printed left of the description column.
void TRowWalk::ComputeAmountFirstLayout() {
  static const TWordList memoWords = MemoHeaderWordsA() + MemoHeaderWordsB();
  bool amountTitleSeen = false;
  for (const TTextElement* h : H.Texts) {
    if (MatchesWhole(h->Value(), AmountHeaderWords())) amountTitleSeen = true;
    if (amountTitleSeen && MatchesWhole(h->Value(), memoWords)) {
      AmountFirst = true;
      return;
    }
  }
}

// ---- The walk ----

TRowWalk::TStep TRowWalk::Examine() {
  TTextElement* q = E[p];
  // A column title the page lists after the first row's words (the rows start under it).
  if (H.Texts.contains(q)) return TStep::PassOver;
  if (EndsAtLowerTotalLine(q)) return TStep::EndRow;
  if (q->isText()) PrepareText(q);
  switch (CheckAgainstRow(q)) {
    case TStep::EndRow:
      return TStep::EndRow;
    case TStep::PassOver:
      return TStep::PassOver;
    case TStep::Next:
      break;
  }
  CountDatesAndAmounts(q);
  q->Year = T.Context().DefaultYear;
  if (RightOfTable(q)) return TStep::PassOver;
  if (q->isText() && R->Texts.size() == 1 && First->isDate()) MemoEdge = q->Left;

  // Repairs of values the PDF printed in pieces, or together with their neighbour.
  JoinTrailingSign(q);
  JoinMarkWord(q);
  JoinDecimalTail(q);
  q = DropZeroOverNumber(q);
  JoinLoneMinus(q);
  q = SplitLeadingDate(q);
  q = SplitLeadingAmount(q);
  JoinMonthAndDay(q, p);

  if (RowEnds(q)) return TStep::EndRow;
  if (LeftOfEverything(q)) return TStep::PassOver;
  Take(q);
  return TStep::Next;
}

// A total or balance line some way under a row that already has its amount.
bool TRowWalk::EndsAtLowerTotalLine(const TTextElement* q) const {
  if (q->Top < R->Bottom || !R->AmountText) return false;
  if (MatchesStart(R->Texts.first()->Value(), BalanceAndTotalWords())) return true;
  return q->Height >= 1 && (q->Top - R->Bottom) / q->Height >= 3 &&
         (IsBalanceLineText(q->Value()) ||
          MatchesAnywhere(q->Value(), TotalWords()));
}

// Dotted header words lose their dots; text pieces holding several values are cut into
// words; "CASHBACK" takes the first of the two amounts after it.
void TRowWalk::PrepareText(TTextElement* q) {
  static const TWordList headerWords = DateHeaderWords() + DateHeaderFragments() +
                                       AmountHeaderWords() + DebitHeaderWords() +
                                       CreditHeaderWords() + MemoHeaderWordsB() + TypeHeaderWords();
  if (!q->Value().contains(u' ') && MatchesAnywhere(q->Value(), headerWords)) {
    QString v = q->Value();
    v.replace(u'.', u' ');
    q->SetValue(v);
  }
  TTextElement::BreakIt(q, p, Page);
  static const TKeywordList cashback(QStringLiteral("\"CASHBACK\""));
  if (p < E.Count() - 2 && MatchesStart(q->Value(), cashback) && E[p + 1]->isAmount() &&
      E[p + 2]->isAmount()) {
    q->SetValue(q->Value() + E[p + 1]->Value());
    E.Delete(p + 1);
  }
}

// What ends the row or passes q over given the row so far and the header.
TRowWalk::TStep TRowWalk::CheckAgainstRow(const TTextElement* q) const {
  if (R->Texts.isEmpty() || H.Texts.isEmpty()) return TStep::Next;
  const TTextElement* L = R->Texts.last();
  const TTextElement* headerLast = HeaderLast();
  // A date below a row that reaches into the balance column starts the next row, unless it is
  // part of a wrapped description ("Card payment ... On" over "18 Dec").
  if (q->isDate() && L->Top < q->Top && L->ElementType() == tenumber && !InTextColumn(q) &&
      MatchesWhole(headerLast->Value(), BalanceHeaderWords()) && headerLast->Left < L->Right())
    return TStep::EndRow;
  static const TWordList closingLines = BalanceLineWords() + TotalWords() + PageBreakWords();
  if (MatchesStart(q->Value(), closingLines) && L->Top < q->Top) return TStep::EndRow;
  const TTextElement* rowFirst = R->Texts.first();
  if (MatchesStart(q->Value(), SectionStopWords()) && rowFirst->Left >= q->Left &&
      rowFirst->Top < q->Top)
    return TStep::EndRow;
  static const TWordList moneyTitles = AmountHeaderWords() + BalanceHeaderWords();
  if (headerLast->Right() < q->Left && MatchesAnywhere(headerLast->Value(), moneyTitles) && R->AmountText)
    return TStep::PassOver;
  return TStep::Next;
}

// A row that already met two dates or two amounts is busy; it no longer takes text from
// the line below as its own.
void TRowWalk::CountDatesAndAmounts(const TTextElement* q) {
  if (q->isDate()) {
    if (DateSeen)
      SecondDateSeen = true;
    else
      DateSeen = true;
  }
  if (q->isAmount()) {
    if (SecondDateSeen || AmountSeen) {
      if (AmountSeen && DateSeen) SecondAmountSeen = true;
    } else {
      AmountSeen = true;
    }
  }
  if (SecondDateSeen || SecondAmountSeen) Busy = true;
}

// Something printed right of the last column once the row has its amount.
bool TRowWalk::RightOfTable(const TTextElement* q) const {
  if (H.Texts.isEmpty() || !R->AmountText || AmountFirst) return false;
  static const TWordList columnTitles = DateHeaderWords() + DebitHeaderWords() +
                                        CreditHeaderWords() + AmountHeaderWords() +
                                        ReferenceHeaderWords() + BalanceHeaderWords();
  const TTextElement* headerLast = HeaderLast();
  if (!MatchesAnywhere(headerLast->Value(), columnTitles)) return false;
  return H.Right + headerLast->Width < q->Left ||
         (H.Right < q->Left && T.Layout.nothingRightOfLastTitle);
}

// "12.50" followed by "-", "CR" or "DB" becomes "-12.50"; a dash of the next column's empty
// cell stays apart.
void TRowWalk::JoinTrailingSign(TTextElement* q) {
  static const TKeywordList signs(QStringLiteral("\"CR\",\"DB\""));
  const TTextElement* n = Next();
  if (q->ElementType() != tenumber || !n) return;
  if (n->Value() != u"-" && !MatchesWhole(n->Value(), signs)) return;
  if (n->Top != q->Top && !StartsInside(*q, *n)) return;
  if (n->Value() == u"-" && !q->Touches(*n)) return;
  q->SetValue(u'-' + q->Value());
  E.Delete(p + 1);
}

// An amount followed closely on its line by a one-letter C or D of its own ("46.00  C") keeps
// the mark with it: the mark tells the money's direction, and standing apart right of the
// amount column's title it would be passed over.
void TRowWalk::JoinMarkWord(TTextElement* q) {
  const TTextElement* n = Next();
  if (!q->isAmount() || !n || n->ElementType() != tetext) return;
  const QString mark = n->Value().trimmed();
  if (mark != u"C" && mark != u"D") return;
  if (std::abs(n->Top - q->Top) >= 3 || n->Left < q->Right()) return;
  if (n->Left - q->Right() > 2 * std::max(q->Height, n->Height)) return;
  // The amount keeps its own width: the column it falls in is the number's.
  q->SetValue(q->Value() + u' ' + mark);
  E.Delete(p + 1);
}

// "1,234" followed by ".56" becomes "1,234.56".
void TRowWalk::JoinDecimalTail(TTextElement* q) {
  const TTextElement* n = Next();
  if (!n || q->ElementType() != tenumber || n->ElementType() != tenumber) return;
  if (!n->Value().startsWith(u'.') || q->Value().contains(u'.')) return;
  if (n->Top != q->Top && !StartsInside(*q, *n)) return;
  q->SetValue(q->Value() + n->Value());
  q->Width = n->Right() - q->Left;
  E.Delete(p + 1);
}

// A "0" with a number printed into it on the same line gives way to that number.
TTextElement* TRowWalk::DropZeroOverNumber(TTextElement* q) {
  const TTextElement* n = Next();
  if (q->Value() != u"0" || !n || n->ElementType() != tenumber) return q;
  if (std::abs(n->Top - q->Top) >= 3 || !StartsInside(*q, *n)) return q;
  E.Delete(p);
  return E[p];
}

// A lone "-" right before an amount on the same line becomes the amount's sign; one further
// left is the empty-cell mark of another column.
void TRowWalk::JoinLoneMinus(TTextElement* q) {
  const TTextElement* n = Next();
  if (q->Value() != u"-" || !n || !n->isAmount() || n->Top != q->Top || !q->Touches(*n)) return;
  q->SetValue(u'-' + n->Value());
  q->Width += n->Width;
  E.Delete(p + 1);
}

// A row without a date takes the date at the start of a text. The date takes the text's
// place in the walk; the rest of the text stays after it and is examined next.
TTextElement* TRowWalk::SplitLeadingDate(TTextElement* q) {
  QString sdate, smemo;
  if (R->DateText || !DateBeforeText(*q, sdate, smemo)) return q;
  const int w = PartWidth(q->Width, sdate.size(), q->Value().size());
  TTextElement* date =
      E.Insert(p, new TTextElement(sdate, q->Top, q->Left, q->Height, w, T.Context()));
  q->SetValue(smemo);
  q->Left += w;
  return date;
}

// The same for an amount at the start of a text.
TTextElement* TRowWalk::SplitLeadingAmount(TTextElement* q) {
  QString samount, smemo;
  if (!q->isText() || !q->ExtractAmount(samount, smemo)) return q;
  const int w = PartWidth(q->Width, samount.size(), q->Value().size());
  TTextElement* amount =
      E.Insert(p, new TTextElement(samount, q->Top, q->Left, q->Height, w, T.Context()));
  q->SetValue(smemo);
  q->Left += w;
  return amount;
}

// The row-ending rules, in order; q is not taken when one fires.
bool TRowWalk::RowEnds(TTextElement* q) {
  const TTextElement* amount = R->AmountText;

  // 1. The next row's date under the first column, or a value below this row's amount.
  if (q->Top >= R->Bottom) {
    const bool headAlone = Head && !R->DateText && !R->AmountText;
    if (q->isDate() && H.Texts.size() >= 2 && q->Left < HeaderFirst()->Right() && !headAlone)
      return true;
    if (amount && !AmountFirst && Overlaps(*q, *amount) && !q->FitsMemoColumn(T.MemoColumn()))
      return true;
  }
  // 2. More than a line's height below the row.
  if (R->Bottom + R->LastLineHeight < q->Top && !(AmountFirst && q->Left >= HeaderLast()->Left)) {
    FX_LOG(QStringLiteral("break because lower"));
    return true;
  }
  // 3. One row per line in that layout once the amount is known.
  if (T.Layout.oneLinePerRow && amount && !AmountFirst) {
    FX_LOG(QStringLiteral("capital one break"));
    return true;
  }
  // 4. On a lower line: a section title or total, or something left of the row's start.
  if (q->Top > R->Middle) {
    if (MatchesStart(q->Value(), SectionStopWords()) || MatchesStart(q->Value(), BalanceAndTotalWords())) {
      FX_LOG(QStringLiteral("break - lower balance line"));
      return true;
    }
    // The row's leftmost element, not the first taken: page order may give a row's amount
    // before its date, and a description's next line is no new row for being left of the amount.
    const TTextElement* rowFirst = R->Texts.first();
    for (const TTextElement* e : R->Texts)
      if (e->Left < rowFirst->Left) rowFirst = e;
    if (q->Left < rowFirst->Left && !rowFirst->isText()) {
      FX_LOG(QStringLiteral("break - new line because it is lefter than the first in line"));
      return true;
    }
  }
  // 5. Below a row that has its amount.
  if ((q->Top > R->Middle && amount && !Busy) || (amount && amount->Middle() < q->Top))
    return EndsBelowTheAmount(q);
  return false;
}

// The first rule that applies decides.
bool TRowWalk::EndsBelowTheAmount(TTextElement* q) {
  const TBankLayout& layout = T.Layout;
  if ((q->isDate() || q->StartsWithDate()) && q->Left == R->Left && !InTextColumn(q)) {
    FX_LOG(QStringLiteral("break - date on new line"));
    return true;
  }
  static const TKeywordList total(QStringLiteral("\"TOTAL\""));
  if (MatchesStart(q->Value(), total)) {
    FX_LOG(QStringLiteral("break total line"));
    return true;
  }
  if (std::abs(q->Left - MemoEdge) < kSameEdge && layout.rowStartsAtFirstEdge) {
    FX_LOG(QStringLiteral("break rbc shifter column"));
    return true;
  }
  if (MoneyOnLine(q, p)) {
    // In amount-first layouts a description continues under its own column.
    if (AmountFirst && (q->Left >= R->Texts.last()->Left || q->Left >= HeaderLast()->Left)) {
      FX_LOG(QStringLiteral("text continues on next line"));
      return false;
    }
    FX_LOG(
        QStringLiteral("text on new line, but this line has amount, and amount is already found"));
    return true;
  }
  if (q->isText() && !H.Texts.isEmpty() && OpensRowBelow(q, p, q->Top - R->Bottom)) {
    FX_LOG(QStringLiteral("break - the next row's text above its amount"));
    return true;
  }
  if (layout.typeCodeStartsRow && R->AmountText &&
      (MatchesWhole(q->Value(), TransactionCodeWords()) || q->Value() == u")))")) {
    FX_LOG(QStringLiteral("break for HSBC"));
    return true;
  }
  if (layout.lowerLineStartsRow && R->AmountText && q->Top > R->Middle) {
    FX_LOG(QStringLiteral("break for td or capitalone"));
    return true;
  }
  if (q->isText() && q->Left > R->Left) {
    // An amount further along q's own line: q starts the next row.
    for (int j = p + 1; j < E.Count() && E[j]->Top <= q->Middle(); ++j) {
      if (E[j]->isAmount() && (H.Texts.isEmpty() || H.Left < H.Right)) {
        FX_LOG(QStringLiteral("break do break"));
        return true;
      }
    }
  }
  return false;
}

// q stands in the description column: from the column's title to the next title on the right.
// Numbers there ("Timed at 15.29", "TRY 16.80") and dates are part of the text.
bool TRowWalk::InTextColumn(const TTextElement* q) const {
  const TTextElement* memo = T.MemoColumn();
  if (!memo || q->Left < memo->Left) return false;
  for (const TTextElement* h : H.Texts)
    if (h->Left > memo->Left && h != memo) return q->Right() <= h->Left;
  return false;
}

// An amount outside the description column beside q or starting within q's height (a row set
// tight under q counts): q starts a row of its own.
bool TRowWalk::MoneyOnLine(const TTextElement* q, int index) {
  for (int j = index + 1; j <= index + 21 && j < E.Count(); ++j) {
    TTextElement* e = E[j];
    if (e->isText()) {
      TTextElement::BreakIt(e, j, Page);
      e = E[j];
    }
    if (e->Top >= q->Bottom()) return false;
    if (e->isAmount() && !InTextColumn(e)) return true;
  }
  return false;
}

// The printed line from E[k] holds a date or money outside the description column. Its texts
// are looked at as extracted, not cut into words: a line looked at need not be taken.
bool TRowWalk::DateOrMoneyOnLine(int k) const {
  const TTextElement* first = E[k];
  for (int j = k; j < E.Count() && E[j]->Top <= first->Bottom(); ++j) {
    const TTextElement* e = E[j];
    if ((e->isDate() || e->isAmount()) && !InTextColumn(e)) return true;
  }
  return false;
}

// q, on a line of text only, belongs to the row below: it stands clearly nearer the line under
// it than the line above it (gapAbove away), and the lines under it, each as near and set as
// lines of one cell are (less than half a line apart), lead to one with a date or money. Rows
// set in the middle of their cells print a description's first lines above the date and
// amount; evenly spaced lines tell nothing and stay with the row above.
bool TRowWalk::OpensRowBelow(const TTextElement* q, int index, int gapAbove) const {
  const int clearly = std::max(2, q->Height / 3);
  const TTextElement* line = q;
  for (int lines = 0; lines < 3; ++lines) {
    int k = index + 1;
    while (k < E.Count() && E[k]->Top <= line->Bottom()) ++k;  // the rest of line's line
    if (k >= E.Count()) return false;
    const TTextElement* next = E[k];
    const int gap = next->Top - line->Bottom();
    if (gap > line->Height / 2 || gapAbove < gap + clearly) return false;
    if (DateOrMoneyOnLine(k)) return true;
    line = next;
    index = k;
  }
  return false;
}

// The row's first element starts a line of text only under another row of the table, and that
// line opens the row below it (a page's first row, under the titles, has no row above to weigh).
bool TRowWalk::IsHeadOfRow(int ifirst) {
  if (T.Lines.IsEmpty() || H.Texts.isEmpty() || !First->isText()) return false;
  if (DateOrMoneyOnLine(ifirst)) return false;
  for (int j = ifirst - 1; j >= 0; --j) {
    const TTextElement* above = E[j];
    if (above->Bottom() >= First->Top) continue;  // on First's own line
    if (H.Texts.contains(above)) return false;
    return OpensRowBelow(First, ifirst, First->Top - above->Bottom());
  }
  return false;
}

// Left of the first column and of the row.
bool TRowWalk::LeftOfEverything(const TTextElement* q) const {
  if (H.Texts.isEmpty() || q->Right() >= HeaderFirst()->Left) return false;
  if (!R->Texts.isEmpty() && q->Right() >= R->Texts.first()->Left) return false;
  FX_LOG(q->Value() +
         QStringLiteral(" - skipping this because outside header and line boundaries"));
  return true;
}

// Within the header's span, right of it, or anywhere when there is no header.
void TRowWalk::Take(TTextElement* q) {
  if (!T.HeaderFound() || AmountFirst || q->FitsLineVertically(H) || q->Left > H.Right) {
    FX_LOG(QStringLiteral("added to line: ") + q->Value());
    R->AddText(q);
  }
}

// ---- Finishing ----

void TRowWalk::FinishRow() {
  FX_LOG(QStringLiteral("line complete"));
  SortTextElements(R->Texts, TextElementColumnComparer);
  if (H.Texts.size() > 1 && !(T.HeaderMap() & hkDate)) T.AddDateToHeader(*R);
  if (H.Texts.size() > 1 && !(T.HeaderMap() & hkAmount)) T.AddAmountToHeader(*R);
  if (H.Texts.size() > 2) T.AdjustLineToHeader(*R);
  if (R->AmountText) {
    const QString v = R->AmountText->Value().toUpper();
    if (v.contains(QStringLiteral("CR")))
      T.credits = true;
    else if (v.contains(QStringLiteral("DR")))
      T.debits = true;
  }
}

}  // namespace

std::unique_ptr<TTableRow> TCompleteTable::FindLine(TPage& page, TTextElement* first, int& ifirst) {
  // The walk indexes the page from ifirst; a stale index is looked up again rather than trusted.
  if (ifirst < 0 || ifirst >= page.Texts.Count() || page.Texts[ifirst] != first) {
    const int found = page.Texts.IndexOf(first);
    if (found < 0) {
      auto row = std::make_unique<TTableRow>();
      row->AddText(first);
      row->Origin = row->OriginOn(page.Number);
      return row;
    }
    ifirst = found;
  }
  return TRowWalk(*this, page).Run(first, ifirst);
}

bool TCompleteTable::FirstInLine(const TPage& page, TTextElement* first, int ifirst) const {
  const TObjectList<TTextElement>& E = page.Texts;
  TLine line;
  line.AddText(first);
  bool gather = ifirst == 0;
  if (ifirst > 0) {
    // A number directly before first (a row or reference number) does not count as left of it.
    const TTextElement* prev = E[ifirst - 1];
    if (prev->ElementType() == tenumber && ifirst > 1) prev = E[ifirst - 2];
    gather = prev->Middle() < first->Top || first->Right() < prev->Left;
  }
  if (gather)
    for (int j = ifirst + 1; j < E.Count() && E[j]->Middle() <= line.Bottom; ++j)
      line.AddText(E[j]);
  SortTextElements(line.Texts, TextElementColumnComparer);
  const qsizetype n = line.Texts.size();
  if (n < 2 || (n == 2 && !first->isDate())) return false;
  return line.Texts.first() == first;
}
