#include "pdf/statement/element_walk.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>

#include "model/date_helper.h"
#include "model/log_line.h"
#include "model/match_helper.h"
#include "model/payee_text.h"
#include "pdf/statement/bank_recognition.h"
#include "pdf/statement/element_mending.h"
#include "pdf/statement/header_detection.h"
#include "pdf/statement/statement_words.h"

namespace {

// Runs of this many digits or more are account numbers, not counts, amounts or dates.
constexpr qsizetype kAccountNumberDigits = 6;
// Section titles are shorter; longer texts starting with a section word are sentences.
constexpr qsizetype kLongestSectionTitle = 40;
// The elements of one printed line lie this close together in page order.
constexpr int kLineLookAhead = 12;
// A balance title stands this close before its amount in page order.
constexpr int kTitleLookBack = 40;
// Rows of a table are never further apart than this many line heights.
constexpr int kRowGapInLines = 2;
// A title's whole line, numbers aside, is shorter ("Fee recap and banking services"); a longer
// one is a sentence that starts with a title's words.
constexpr qsizetype kLongestTitleLine = 50;
// Pieces of one printed line (its words, its dates) lie closer together than this many line
// heights; an extractor may set them wider apart than the blanks between them.
constexpr double kPhraseGapInHeights = 3.5;
// A title set this many times as tall as the rows above it ends their table.
constexpr int kLargeTitleTimesRow = 2;
// A table's header stands at most this many of its title's heights below the title.
constexpr int kTitleToHeaderHeights = 3;
// Two dates further apart than this many days are a period, not a row's dates.
constexpr int kLongestRowDays = 20;

bool HasDigit(const QString& s) {
  for (QChar c : s)
    if (c.isDigit()) return true;
  return false;
}

// A count, amount or date in a text ("Deposits 3", "Checks Paid 01/05"): a run of digits that is
// no account number printed beside a section title ("Account # 000009752": a long run, or one
// after a '#').
bool HasFigure(const QString& s) {
  qsizetype run = 0;
  bool numbered = false;
  for (qsizetype k = 0; k <= s.size(); ++k) {
    const QChar c = k < s.size() ? s[k] : QChar();
    if (c.isDigit()) {
      ++run;
      continue;
    }
    if (run > 0 && run < kAccountNumberDigits && !numbered) return true;
    if (run > 0 || c != u' ') numbered = c == u'#';
    run = 0;
  }
  return false;
}

TTextElement* At(const TPage& page, int i) {
  return i >= 0 && i < page.Texts.Count() ? page.Texts[i] : nullptr;
}

// The line of element i stands over the printed line below it as a header over its columns:
// three texts of that line or more each stand under a title of it (a sentence running under
// all the titles is one text). Looks a few lines' texts around i only.
bool TitlesOverLineBelow(const TPage& page, int i) {
  constexpr int kAround = 60;
  constexpr int kAligned = 3;
  const TTextElement* f = page.Texts[i];
  const int from = std::max(0, i - kAround);
  const int to = std::min(static_cast<int>(page.Texts.Count()), i + kAround);
  const TTextElement* below = nullptr;
  for (int k = from; k < to; ++k) {
    const TTextElement* e = page.Texts[k];
    if (e->Top > f->Bottom() && !e->OnLineOf(*f) && (!below || e->Top < below->Top)) below = e;
  }
  if (!below) return false;
  int aligned = 0;
  for (int c = from; c < to; ++c) {
    const TTextElement* cell = page.Texts[c];
    if (!cell->OnLineOf(*below)) continue;
    for (int k = from; k < to; ++k) {
      const TTextElement* title = page.Texts[k];
      if (title->OnLineOf(*f) && cell->Left <= title->Right() && cell->Right() >= title->Left) {
        ++aligned;
        break;
      }
    }
  }
  return aligned >= kAligned;
}

// The printed line that element i starts: i and the elements right of it on its line, each
// within a few letters of the one before (an extractor may give a line's words and dates as
// pieces of their own). apart: nothing but a number ("Account # 000054321") stands that close
// left of it, and the line, numbers aside, is as short as a title and ends without a full stop.
// A title's words inside a sentence ("do not send post-dated checks as they", "... which
// accounts for pending transactions.") have the sentence's words beside them, however the
// extractor cut the line; a title beside another column of the page stands apart.
struct TLinePhrase {
  QString text;
  QList<int> rest;  // the further pieces, in reading order
  bool apart = true;
};

TLinePhrase PhraseAt(const TPage& page, int i) {
  const TTextElement* f = page.Texts[i];
  TLinePhrase phrase;
  phrase.text = f->Value();
  const double gap = kPhraseGapInHeights * f->Height;
  QList<int> right;
  const int from = std::max(i - kLineLookAhead, 0);
  const int to = std::min(i + kLineLookAhead, page.Texts.Count() - 1);
  for (int j = from; j <= to; ++j) {
    const TTextElement* e = page.Texts[j];
    if (j == i || std::abs(e->Top - f->Top) >= f->Height / 2) continue;
    if (e->Left > f->Left)
      right.append(j);
    else if (f->Left - e->Right() < gap && !HasDigit(e->Value()))
      phrase.apart = false;
  }
  std::sort(right.begin(), right.end(),
            [&page](int x, int y) { return page.Texts[x]->Left < page.Texts[y]->Left; });
  int end = f->Right();
  for (const int j : right) {
    const TTextElement* e = page.Texts[j];
    if (e->Left - end >= gap) break;
    phrase.text += u' ' + e->Value();
    phrase.rest.append(j);
    end = std::max(end, e->Right());
  }
  // A title ends without a full stop; a sentence, however short, with one.
  if (StripNumbers(phrase.text).size() >= kLongestTitleLine || phrase.text.trimmed().endsWith(u'.'))
    phrase.apart = false;
  return phrase;
}

// A period line ("01.10.2021 bis 31.12.2021", "01/10/2021 - 31/12/2021") that date f (element i)
// starts: its line reads as a date range, or holds a second date, weeks after the first, and it
// holds no amount. The index of its last element, or -1. Such a line heads a box of the
// statement's figures; it starts no row.
int PeriodLineEnd(const TPage& page, int i) {
  const TTextElement* f = page.Texts[i];
  if (!f->isDate() && !f->StartsWithDate()) return -1;
  QString line = f->Value();
  int end = i;
  bool period = false;
  for (int j = i + 1; j < page.Texts.Count() && j <= i + kLineLookAhead; ++j) {
    const TTextElement* e = page.Texts[j];
    if (std::abs(e->Top - f->Top) >= f->Height / 2) break;
    if (e->isAmount()) return -1;
    if (f->isDate() && e->isDate() && e->DateValue() - f->DateValue() > kLongestRowDays)
      period = true;
    line += u' ' + e->Value();
    end = j;
  }
  TDateTime first = 0, second = 0;
  if (TDateHelper::FindDateRange(line, first, second, f->Context()) &&
      second - first > kLongestRowDays)
    period = true;
  return period ? end : -1;
}

bool OnlyDots(const QString& s) {
  for (QChar c : s)
    if (c != u'.') return false;
  return true;
}

// f (element i) takes the text and extent of the element after it, which leaves the page.
void Join(TPage& page, int i) {
  TTextElement* f = page.Texts[i];
  const TTextElement* next = page.Texts[i + 1];
  f->SetValue(f->Value() + u' ' + next->Value());
  f->Width = next->Right() - f->Left;
  page.Texts.Delete(i + 1);
}

struct TWalkWords {
  TWordList rates{u"RATES", u"TRANSIT"};
  TWordList tableStops =
      PageBreakWords() + TWordList{u"NEW BALANCE", u"MINIMUM PAYMENT", u"PAYMENT DUE DATE",
                                   u"AMOUNT PAID", u"TOTAL DUES"};
  TWordList statementFacts{u"STATEMENT DATE",        u"AVERAGE COLLECTED",
                           u"AVERAGE LENDER",        u"ACCOUNT NUMBER",
                           u"CHEQUE ACCOUNT NUMBER", u"CLASSIC BUSINESS ACC",
                           u"STATEMENT OF ACCOUNT",  u"DETAILED STATEMENT"};
  TWordList statement{u"STATEMENT"};
  TWordList transfers{u"TRANSFERS"};
  TWordList payments{u"PAYMENTS"};
  TWordList hardBreaks{u"CARDHOLDER SUMMARY", u"SUMMARY THIS PERIOD", u"STATEMENT OF ACCOUNT"};
  TWordList continued{u"CONTINUED"};
  TWordList ending{u"ENDING"};
  TWordList balance{u"BALANCE"};
  TWordList checkImages{u"IMAGES FOR YOUR PLATINUM BUSINESS CHECKING ACCOUNT"};
  TWordList serialSequence{u"SERIAL SEQUENCE"};
  // Rows not booked (yet): "Pending", "Reverted from 1 March to 31 March".
  TWordList notBooked{u"PENDING", u"REVERTED", u"DECLINED"};
};

const TWalkWords& Words() {
  static const TWalkWords words;
  return words;
}

void SetFlags(TCompleteTable* t, bool debits, bool credits, bool skip, bool checks,
              bool alltransactions) {
  t->debits = debits;
  t->credits = credits;
  t->skip = skip;
  t->checks = checks;
  t->alltransactions = alltransactions;
}

}  // namespace

void TElementWalk::Walk(TPage& page) {
  FRun.SkipRestOfPage = false;
  int i = 0;
  while (i < page.Texts.Count() - 1 && !FRun.SkipRestOfPage) {
    TTextElement* f = page.Texts[i];
    if (OnlyDots(f->Value())) {
      ++i;
      continue;
    }
    if (f->Value() == QStringLiteral("-") && page.Texts[i + 1]->Top >= f->Top) {
      ++i;
      continue;
    }
    if (TElementMending::Mend(page, i, FTables, FRun) == TElementMending::TResult::Again) continue;

    TCompleteTable* table = FTables.CurrentTable;
    // The year a clue gives is the run's default year from then on.
    if (table->HeaderFound()) {
      ContinuationAtPageTop(page, i);
      if (const TYearFound found = FYear.YearLeftOfHeader(*f, FTables.CurrentTable->Header))
        FRun.Context.DefaultYear = found.Year;
    } else {
      const TStatementYear::TClues clues =
          FYear.CluesBeforeHeader(page, i, table->Header, {table->fromdate, table->todate});
      if (clues.Found) FRun.Context.DefaultYear = clues.Found.Year;
      if (clues.MoveOn) {
        ++i;
        continue;
      }
    }

    SplitTotalsTitle(page, i);
    NewHeaderInsideTable(page, i);
    TStep step = SectionTitle(page, i);
    if (step == TStep::NextPosition) {
      ++i;
      continue;
    }
    if (step == TStep::Done) break;
    step = FTables.CurrentTable->HeaderFound() ? LinesUnderHeader(page, i) : HeaderSearch(page, i);
    // Every way on moves forward, so that a table opened for a line cannot meet it again.
    if (step == TStep::Position && FPosition > i)
      i = FPosition;
    else
      ++i;
  }
}

TElementWalk::TStep TElementWalk::ContinuationAtPageTop(TPage& page, int i) {
  TCompleteTable* table = FTables.CurrentTable;
  if (page.Number <= 1 || i != 0 || table->skip) return TStep::Position;
  bool anyDate = false;
  for (int j = 0; j + 1 < page.Texts.Count() && !anyDate; ++j) anyDate = page.Texts[j]->isDate();
  if (anyDate)
    FTables.FlushTable(true, table->HeaderText, false);
  else
    FTables.FlushTable(false, QString(), false);
  return TStep::Position;
}

void TElementWalk::SplitTotalsTitle(TPage& page, int i) {
  TTextElement* f = page.Texts[i];
  TTextElement* L = At(page, i + 1);
  TTextElement* N = At(page, i + 2);
  const QString& lastheader = FTables.CurrentTable->HeaderText;
  const TBankLayout& layout = FRun.Layout;
  if (!f->isText() || !L || !L->isText() || L->Top != f->Top ||
      THeaderDetection::HeaderMatchSure(*f, L, layout, lastheader))
    return;
  // A word after "TOTAL" belongs to the total's title even when alone it reads as a column
  // title ("TOTAL" "DEPOSIT").
  if ((THeaderDetection::HeaderMatchSure(*L, nullptr, layout, lastheader) &&
       !MatchesStart(f->Value() + u' ' + L->Value(), TotalWords())) ||
      (f->Value() + L->Value()).size() >= kLongestSectionTitle)
    return;
  QString title = f->Value() + L->Value();
  if (N && N->isText() && N->Top == f->Top &&
      !THeaderDetection::HeaderMatchSure(*N, nullptr, layout, lastheader) &&
      (title + N->Value()).size() < kLongestSectionTitle)
    title += N->Value();
  if (!MatchesAnywhere(title, SectionStopWords()) ||
      (MatchesAnywhere(title, DepositSectionWords()) &&
       MatchesAnywhere(title, WithdrawalSectionWords())))
    return;
  Join(page, i);
  if (TTextElement* next = At(page, i + 1); next && next->isText() && next->Top == f->Top)
    Join(page, i);
}

namespace {

// The next element on f's line (page order may put a piece of the line above between them), or
// nullptr; amount is set when the line holds an amount. Looks a few elements ahead only.
const TTextElement* NextOnLine(const TPage& page, int i, bool& amount) {
  const TTextElement* f = page.Texts[i];
  const TTextElement* next = nullptr;
  amount = false;
  for (int j = i + 1; j < page.Texts.Count() && j <= i + kLineLookAhead; ++j) {
    const TTextElement* e = page.Texts[j];
    if (e->Top > f->Bottom()) break;
    if (std::abs(e->Top - f->Top) >= f->Height / 2 || e->Left < f->Left) continue;
    if (e->isAmount()) amount = true;
    if (!next) next = e;
  }
  return next;
}

// The amount of a line without a header printed under a title naming a balance ("Alter
// Kontostand" over "EUR + 2.853,82"): a box of the statement's figures, not a row. The title is
// the rightmost text of the line just above that starts left of the amount's end; the elements
// of both lines lie near the line's own in page order.
bool AmountUnderBalanceTitle(const TPage& page, int first, int last, const TTableRow& line) {
  const TTextElement* amount = line.AmountText;
  if (!amount) return false;
  const TTextElement* title = nullptr;
  const int from = std::max(first - kTitleLookBack, 0);
  const int to = std::min(last + 1, page.Texts.Count() - 1);
  for (int j = from; j <= to; ++j) {
    const TTextElement* e = page.Texts[j];
    const int gap = amount->Top - e->Bottom();
    if (gap < 0 || gap > amount->Height || e->Left > amount->Right()) continue;
    if (!title || e->Left > title->Left) title = e;
  }
  return title && IsBalanceRow(title->Value());
}

// A line without a header alone under a line of titles, each title over one of its cells and
// each cell under a title ("Statement Date", "Minimum Amount Due", "Total Amount Due" over a date and two sums): a box of
// the statement's figures, not a row, whatever text it holds. A table under titles no list knows
// goes on with a dated line right under its first.
bool LoneLineUnderItsTitles(const TPage& page, int first, int last, const TTableRow& line) {
  const int height = line.Height();
  QList<const TTextElement*> titles;
  for (int j = std::max(first - kTitleLookBack, 0); j < first; ++j) {
    const TTextElement* e = page.Texts[j];
    const int gap = line.Top - e->Bottom();
    if (gap < 0 || gap > height) continue;
    if (!e->isText() || HasDigit(e->Value()) || (!titles.isEmpty() && !e->OnLineOf(*titles[0])))
      return false;
    titles.append(e);
  }
  if (titles.size() < 2) return false;
  const auto under = [](const TTextElement* c, const TTextElement* t) {
    return !c->IsArtificial && c->Left < t->Right() && t->Left < c->Right();
  };
  for (const TTextElement* t : titles)
    if (std::none_of(line.Texts.begin(), line.Texts.end(),
                     [&](const TTextElement* c) { return under(c, t); }))
      return false;
  for (const TTextElement* c : line.Texts)
    if (!c->IsArtificial && std::none_of(titles.begin(), titles.end(),
                                         [&](const TTextElement* t) { return under(c, t); }))
      return false;
  // last is the element that ended the line: the next line may start with it.
  for (int j = last; j < page.Texts.Count() && j <= last + kLineLookAhead; ++j) {
    const TTextElement* e = page.Texts[j];
    if (e->Top <= line.Bottom) continue;
    if (e->Top - line.Bottom <= height && e->isDate()) return false;
  }
  return true;
}

// f's line lies under the description column alone, between the titles beside it: a
// description's line ("Direct Debit to" over its row's amount), however its words read.
bool UnderDescriptionOnly(const TPage& page, int i, const TCompleteTable& table) {
  const TTextElement* memo = table.MemoColumn();
  if (!memo) return false;
  int start = 0, end = std::numeric_limits<int>::max();
  for (const TTextElement* h : table.Header.Texts) {
    if (h->Left < memo->Left) start = std::max(start, h->Right() + 1);
    if (h->Left > memo->Left) end = std::min(end, h->Left);
  }
  const TTextElement* f = page.Texts[i];
  if (f->Left < start) return false;
  for (int j = i; j < page.Texts.Count() && j <= i + kLineLookAhead; ++j) {
    const TTextElement* e = page.Texts[j];
    if (e->Top > f->Bottom()) break;
    if (std::abs(e->Top - f->Top) < f->Height / 2 && e->Right() >= end) return false;
  }
  return true;
}

}  // namespace

void TElementWalk::NewHeaderInsideTable(TPage& page, int i) {
  constexpr int kUpperTitlesLookedAt = 4;
  TCompleteTable* table = FTables.CurrentTable;
  const TBankLayout& layout = FRun.Layout;
  // A title line repeated for the next section or card: a sure first title, and a title after it
  // ("Date" "Ref. Number"); a line holding an amount is a row, even when its words read as titles
  // ("Card" "Payment to ...").
  const auto opens = [&](int k) {
    bool amount = false;
    const TTextElement* f = page.Texts[k];
    const TTextElement* L = NextOnLine(page, k, amount);
    if (!L) L = At(page, k + 1);
    return !amount && L && THeaderDetection::HeaderMatchSure(*f, L, layout, table->HeaderText) &&
           THeaderDetection::HeaderMatch(L->Value());
  };
  if (!table->HeaderFound() || layout.titlesInsideTableContinueIt ||
      UnderDescriptionOnly(page, i, *table))
    return;
  // Titles printed over the others ("Reward" over "Points") may come first in page order: words
  // without digits, the opening title starting no lower than their line's foot.
  bool found = opens(i);
  const TTextElement* f = page.Texts[i];
  for (int k = i + 1; !found && k < std::min(page.Texts.Count(), i + kUpperTitlesLookedAt); ++k) {
    const TTextElement* passed = page.Texts[k - 1];
    if (!passed->isText() || HasDigit(passed->Value()) || page.Texts[k]->Top > f->Bottom()) break;
    found = opens(k);
  }
  if (!found) return;
  FTables.FlushTable(false, table->HeaderText, false);
  FX_LOG(QStringLiteral("non td new header found flush"));
}

// The title at the walk's position and what the section rules read from it.
struct TElementWalk::TTitle {
  TPage& page;
  int i;
  TTextElement* f;
  TTextElement* L;  // the elements after f, or nullptr
  TTextElement* N;
  TCompleteTable* table;  // the current table when the title was met
  const QString& v;       // f's text
  QString cleaned;        // v without a leading section number
  bool alone;             // nothing but text beside it on its line
  bool notRates;          // no table of rates
  bool digit;             // it holds a count, amount or date
  // It stands apart on its line: words inside a sentence open no section.
  bool apart;
};

bool TElementWalk::MayBeSectionTitle(const TPage& page, int i) const {
  const TTextElement* f = page.Texts[i];
  const TTextElement* L = At(page, i + 1);
  const TCompleteTable* table = FTables.CurrentTable;
  if (!f->isText() || (table->Header.Right != 0 && f->Left > table->Header.Right) ||
      FRun.Layout.noSectionTitles || !TTextElement::TextOnlyOnLine(f, i, page))
    return false;
  const TTextElement* before = At(page, i - 1);
  if (!before) return true;
  // "Deposits" beside a withdrawals or checks title (or after it) is a summary line.
  const QString& v = f->Value();
  if (L &&
      (MatchesStart(L->Value(), WithdrawalSectionWords()) ||
       MatchesStart(L->Value(), CheckSectionWords())) &&
      MatchesStart(v, DepositSectionWords()))
    return false;
  return !((MatchesStart(v, WithdrawalSectionWords()) || MatchesStart(v, CheckSectionWords())) &&
           MatchesStart(before->Value(), DepositSectionWords()));
}

// Rows not booked (yet) under a title on a line of its own, which may name their period
// ("Reverted from 1 March 2025 to 31 March 2025"): the table under it is read but skipped. The
// title's line becomes one element, so that its dates start no row.
std::optional<TElementWalk::TStep> TElementWalk::OpensNotBookedSection(TPage& page, int i) {
  TTextElement* f = page.Texts[i];
  const TCompleteTable* table = FTables.CurrentTable;
  if (!f->isText() || !MatchesStart(f->Value(), Words().notBooked) || FRun.Layout.noSectionTitles ||
      (table->Header.Right != 0 && f->Left > table->Header.Right))
    return std::nullopt;
  if (const TTextElement* memo = table->MemoColumn(); memo && f->Left >= memo->Left)
    return std::nullopt;  // a line of a row's description
  const TLinePhrase phrase = PhraseAt(page, i);
  if (!phrase.apart) return std::nullopt;
  for (const int j : phrase.rest)
    if (page.Texts[j]->isAmount()) return std::nullopt;
  QList<int> joined;
  for (const int j : phrase.rest)
    if (j > i) joined.append(j);
  std::sort(joined.begin(), joined.end());
  for (qsizetype k = joined.size() - 1; k >= 0; --k) {
    const TTextElement* e = page.Texts[joined[k]];
    f->Width = std::max(f->Right(), e->Right()) - f->Left;
    page.Texts.Delete(joined[k]);
  }
  f->SetValue(phrase.text);
  FTables.FlushTable(false, f->Value(), false);
  SetFlags(FTables.CurrentTable, false, false, true, false, false);
  FTables.LastGoodTable = nullptr;
  RememberSkipTitle(*f);
  FX_LOG(QStringLiteral("not booked"));
  FX_LOG(f->Value());
  return TStep::NextPosition;
}

TElementWalk::TStep TElementWalk::SectionTitle(TPage& page, int i) {
  if (const auto step = OpensNotBookedSection(page, i)) return *step;
  if (!MayBeSectionTitle(page, i)) {
    // A title line with its dates or number ("Transactions from 1 March to 31 March",
    // "Settlement for account 5434805604") ends a table all the same; under it a box of
    // figures follows, not the day's further rows.
    if (page.Texts[i]->isText() && PhraseAt(page, i).apart) {
      const TCompleteTable* before = FTables.CurrentTable;
      ClosesAfterWideGap(*page.Texts[i]);
      if (FTables.CurrentTable != before) FTables.CurrentTable->startsAfterTitle = !before->skip;
    }
    return TStep::Position;
  }
  TTextElement* f = page.Texts[i];
  TTextElement* L = At(page, i + 1);
  const TTitle t{page,
                 i,
                 f,
                 L,
                 At(page, i + 2),
                 FTables.CurrentTable,
                 f->Value(),
                 TBankRecognition::SectionCleanUp(f->Value()),
                 !L || L->isText() || f->Top < L->Top,
                 !MatchesAnywhere(f->Value(), Words().rates),
                 HasFigure(f->Value()),
                 PhraseAt(page, i).apart};

  if (const auto step = ClosesOnTotalsTitle(t)) return *step;
  if (const auto step = ClosesOnTableStop(t)) return *step;
  if (const auto step = ClosesOnLargeTitle(t)) return *step;
  ClosesAfterWideGap(t);
  using TRule = std::optional<TStep> (TElementWalk::*)(const TTitle&);
  for (const TRule rule : {&TElementWalk::OpensSummarySection, &TElementWalk::OpensFactsTable,
                           &TElementWalk::OpensActivitySection, &TElementWalk::OpensTransfersSection,
                           &TElementWalk::OpensWithdrawalsSection, &TElementWalk::ClosesOnHardBreak,
                           &TElementWalk::OpensChecksSection, &TElementWalk::OpensDepositsSection,
                           &TElementWalk::SkipsCheckImages})
    if (const auto step = (this->*rule)(t)) return *step;
  return TStep::Position;
}

// A totals line ends its section: what follows belongs to another table.
std::optional<TElementWalk::TStep> TElementWalk::ClosesOnTotalsTitle(const TTitle& t) {
  if (!MatchesAnywhere(t.v, TotalWords()) || FRun.Layout.totalsStayInTable || !t.alone)
    return std::nullopt;
  FTables.FlushTable(false, t.v, false);
  FX_LOG(QStringLiteral("totals"));
  FX_LOG(t.v);
  return TStep::NextPosition;
}

// Page-break and payment-box words end a table that holds rows: the box is no part of it.
std::optional<TElementWalk::TStep> TElementWalk::ClosesOnTableStop(const TTitle& t) {
  if (!MatchesAnywhere(t.v, Words().tableStops) || !t.notRates || t.table->Lines.IsEmpty())
    return std::nullopt;
  FTables.FlushTable(false, t.v, false);
  FX_LOG(QStringLiteral("tablestop"));
  FX_LOG(t.v);
  return TStep::NextPosition;
}

// A title on a line of its own in type much larger than the rows' ends their table, whatever
// its words ("SUMMARY" over a box of totals and balances): the lines under it are no rows of
// the table above and take none of its dates; a table after it finds its own header.
std::optional<TElementWalk::TStep> TElementWalk::ClosesOnLargeTitle(const TTitle& t) {
  if (!t.alone || !t.apart || t.table->Lines.IsEmpty() || t.table->Lines.Last()->Texts.isEmpty())
    return std::nullopt;
  int rowHeight = 0;
  for (const TTextElement* e : t.table->Lines.Last()->Texts)
    if (!e->IsArtificial) rowHeight = std::max(rowHeight, e->Height);
  if (rowHeight == 0 || t.f->Height < kLargeTitleTimesRow * rowHeight) return std::nullopt;
  FTables.FlushTable(false, t.v, false);
  SetFlags(FTables.CurrentTable, false, false, false, false, false);
  FX_LOG(QStringLiteral("large title"));
  FX_LOG(t.v);
  return TStep::NextPosition;
}

// A title standing well below the last row starts a new table under the same header: rows are
// never that far apart.
// A skipped section's title rules only the table right under it: the next table, whatever its
// title, finds its own header.
void TElementWalk::ClosesAfterWideGap(const TTitle& t) { ClosesAfterWideGap(*t.f); }

void TElementWalk::ClosesAfterWideGap(const TTextElement& f) {
  const TCompleteTable* table = FTables.CurrentTable;
  if (table->Lines.IsEmpty() || table->Lines.Last()->Texts.isEmpty()) return;
  const TLine* last = table->Lines.Last();
  const int height = last->Texts.last()->Height;
  if (kRowGapInLines * height >= f.Top - last->Bottom) return;
  FX_LOG(QStringLiteral("flush:") + f.Value() + u':' + QString::number(f.Top) + u';' +
         QString::number(last->Bottom) + u';' + QString::number(height));
  FTables.FlushTable(!table->skip, QString(), false);
}

// A summary (daily balances, totals by category) repeats transactions or gives none: its
// table is read but skipped, and no later untitled table continues it.
std::optional<TElementWalk::TStep> TElementWalk::OpensSummarySection(const TTitle& t) {
  if (!MatchesStart(t.v, SummarySectionWords()) || !t.notRates || !t.apart) return std::nullopt;
  FTables.FlushTable(false, t.v, false);
  SetFlags(FTables.CurrentTable, true, true, true, FTables.CurrentTable->checks,
           FTables.CurrentTable->alltransactions);
  FTables.LastGoodTable = nullptr;
  RememberSkipTitle(*t.f);
  FX_LOG(QStringLiteral("non transactions"));
  FX_LOG(t.v);
  return TStep::NextPosition;
}

// Statement facts (statement date, account number) end the section before them; the rows
// after them, under the same header, have no money direction of their own.
std::optional<TElementWalk::TStep> TElementWalk::OpensFactsTable(const TTitle& t) {
  if (!MatchesStart(t.v, Words().statementFacts) || FRun.Layout.factsStayInTable || !t.notRates)
    return std::nullopt;
  FTables.FlushTable(false, FTables.CurrentTable->HeaderText, false);
  TCompleteTable* table = FTables.CurrentTable;
  table->debits = table->credits = table->checks = false;
  return TStep::NextPosition;
}

// An activity list holds money in and out alike: its amounts carry their own signs.
std::optional<TElementWalk::TStep> TElementWalk::OpensActivitySection(const TTitle& t) {
  if (!MatchesStart(t.v, ActivitySectionWords()) ||
      StripNumbers(t.v).size() >= kLongestSectionTitle || !t.alone || !t.notRates || !t.apart)
    return std::nullopt;
  FTables.FlushTable(MatchesStart(t.v, Words().statement), t.v, false);
  SetFlags(FTables.CurrentTable, false, false, false, false, false);
  FX_LOG(QStringLiteral("transactions"));
  FX_LOG(t.v);
  return TStep::NextPosition;
}

// Transfers go either way: no direction, unless the layout lists them after one section as
// the other direction.
std::optional<TElementWalk::TStep> TElementWalk::OpensTransfersSection(const TTitle& t) {
  if (!MatchesWhole(t.cleaned, Words().transfers) || !t.alone || !t.notRates || !t.apart)
    return std::nullopt;
  const bool oldDebits = FTables.CurrentTable->debits;
  FTables.FlushTable(FRun.KeepHeaderOnSection, t.v, false);
  TCompleteTable* table = FTables.CurrentTable;
  SetFlags(table, false, false, false, false, false);
  if (FRun.Layout.transfersReverseDirection) {
    table->debits = oldDebits;
    table->credits = !oldDebits;
  }
  FX_LOG(QStringLiteral("transfers"));
  FX_LOG(t.v);
  return TStep::NextPosition;
}

// Withdrawals (and an account's payments) are money out.
std::optional<TElementWalk::TStep> TElementWalk::OpensWithdrawalsSection(const TTitle& t) {
  const bool outTitle =
      MatchesStart(t.cleaned, WithdrawalSectionWords()) ||
      (MatchesStart(t.v, Words().payments) &&
       FRun.StatementType != TReadContext::kCreditCardStatement);
  if (!outTitle || FRun.Layout.noWithdrawalSections || t.digit || !t.alone || !t.notRates ||
      !t.apart)
    return std::nullopt;
  const bool headerFollows =
      t.L && t.N && THeaderDetection::HeaderMatchSure(*t.L, t.N, FRun.Layout, QString());
  if (headerFollows || FRun.Layout.withdrawalsBringHeader)
    FTables.FlushTable(false, t.v, false);
  else
    FTables.FlushTable(FRun.KeepHeaderOnSection, t.v, false);
  SetFlags(FTables.CurrentTable, true, false, false, false, false);
  FTables.AllTransactionsCheck();
  FX_LOG(QStringLiteral("withdrawals"));
  FX_LOG(t.v);
  return TStep::NextPosition;
}

// A cardholder summary or a new statement of account ends every table before it.
std::optional<TElementWalk::TStep> TElementWalk::ClosesOnHardBreak(const TTitle& t) {
  if (!MatchesStart(t.v, Words().hardBreaks)) return std::nullopt;
  FTables.FlushTable(false, t.v, false);
  SetFlags(FTables.CurrentTable, false, false, false, false, false);
  FX_LOG(QStringLiteral("hard brake"));
  FX_LOG(t.v);
  return TStep::NextPosition;
}

// Checks are money out, listed by number; the rest of the title's line is part of the title.
std::optional<TElementWalk::TStep> TElementWalk::OpensChecksSection(const TTitle& t) {
  const TWalkWords& w = Words();
  if (!MatchesStart(t.cleaned, CheckSectionWords()) ||
      !(StripNumbers(t.v).size() < kLongestSectionTitle || MatchesStart(t.v, w.continued)) ||
      MatchesAnywhere(t.v, w.ending) || MatchesAnywhere(t.v, w.balance) || !t.apart ||
      !(t.digit ? FRun.WebPrinted : (t.alone || FRun.WebPrinted)))
    return std::nullopt;
  if (FRun.Layout.checksBringHeader) {
    FTables.FlushTable(false, t.v, false);
  } else {
    // A checks title with its own header right under it starts fresh headers from now on.
    if (t.L && t.N && THeaderDetection::HeaderMatchSure(*t.L, t.N, FRun.Layout, t.v))
      FRun.KeepHeaderOnSection = false;
    FTables.FlushTable(FRun.KeepHeaderOnSection, t.v, false);
  }
  SetFlags(FTables.CurrentTable, true, false, false, true, false);
  FTables.AllTransactionsCheck();
  FX_LOG(QStringLiteral("checks"));
  FX_LOG(t.v);
  return TakeRestOfTitleLine(t);
}

TElementWalk::TStep TElementWalk::TakeRestOfTitleLine(const TTitle& t) {
  TPage& page = t.page;
  TTextElement* f = t.f;
  for (int j = t.i + 1; j < page.Texts.Count() - 1;) {
    TTextElement* e = page.Texts[j];
    if (e->Top == f->Top) {
      f->SetValue(f->Value() + u' ' + e->Value());
      f->Width = e->Right() - f->Left;
      page.Texts.Delete(j);
      continue;
    }
    if (e->Top > f->Bottom() ||
        (e->Top > f->Top &&
         THeaderDetection::HeaderMatchSure(*e, nullptr, FRun.Layout, QString()))) {
      FPosition = j;
      return TStep::Position;
    }
    ++j;
  }
  return TStep::NextPosition;
}

// Deposits (and a card's payments) are money in.
std::optional<TElementWalk::TStep> TElementWalk::OpensDepositsSection(const TTitle& t) {
  const bool inTitle =
      MatchesStart(t.cleaned, DepositSectionWords()) ||
      (MatchesStart(t.v, Words().payments) &&
       FRun.StatementType == TReadContext::kCreditCardStatement);
  if (!inTitle || MatchesAnywhere(t.v, WithdrawalSectionWords()) || !t.notRates ||
      FRun.Layout.noDepositSections || t.digit || !t.alone || !t.apart)
    return std::nullopt;
  if (FRun.Layout.depositsBringHeader)
    FTables.FlushTable(false, t.v, false);
  else
    FTables.FlushTable(FRun.KeepHeaderOnSection, t.v, false);
  SetFlags(FTables.CurrentTable, false, true, false, false, false);
  FX_LOG(QStringLiteral("deposits"));
  FX_LOG(t.v);
  return TStep::NextPosition;
}

// Pictures of paid checks hold no rows: the rest of the page is passed over.
std::optional<TElementWalk::TStep> TElementWalk::SkipsCheckImages(const TTitle& t) {
  if (!MatchesStart(t.v, Words().checkImages)) return std::nullopt;
  FRun.SkipRestOfPage = true;
  FX_LOG(QStringLiteral("IMAGES FOR CHECKS - SKIPPING PAGE"));
  return TStep::Done;
}

void TElementWalk::RememberSkipTitle(const TTextElement& title) {
  FSkipTitle = {FTables.CurrentTable, title.Top, title.Bottom(), title.Left, title.Right()};
}

bool TElementWalk::SkipTitleRulesFirstTitle(const TCompleteTable& table,
                                            const TTextElement& first) const {
  if (FSkipTitle.table != &table) return true;
  const int height = FSkipTitle.bottom - FSkipTitle.top;
  return first.Top >= FSkipTitle.top &&
         first.Top - FSkipTitle.bottom <= kTitleToHeaderHeights * height &&
         first.Left <= FSkipTitle.right;
}

// A sentence printed under a skipped section's title, before its header, goes with the title:
// the header is then measured from the sentence's line, as the reader sees the table under both.
void TElementWalk::ExtendSkipTitleBySentence(const TPage& page, int i) {
  const TTextElement* f = page.Texts[i];
  if (FSkipTitle.table != FTables.CurrentTable || !f->isText() || f->Top <= FSkipTitle.bottom ||
      f->Left > FSkipTitle.right)
    return;
  const int height = FSkipTitle.bottom - FSkipTitle.top;
  if (f->Top - FSkipTitle.bottom > kTitleToHeaderHeights * height) return;
  const TLinePhrase phrase = PhraseAt(page, i);
  if (!phrase.text.trimmed().endsWith(u'.') || HasDigit(phrase.text)) return;
  int bottom = f->Bottom();
  for (const int j : phrase.rest) bottom = std::max(bottom, page.Texts[j]->Bottom());
  FSkipTitle.bottom = bottom;
  FSkipTitle.top = bottom - height;  // the title's own height still sets the distance
}

bool TElementWalk::SkipTitleRulesHeader(const TCompleteTable& table) const {
  if (FSkipTitle.table != &table || table.Header.Texts.isEmpty()) return true;
  const TTableHeader& header = table.Header;
  int top = header.Texts.first()->Top;
  for (const TTextElement* e : header.Texts) top = std::min(top, e->Top);
  const int height = FSkipTitle.bottom - FSkipTitle.top;
  return top >= FSkipTitle.top && top - FSkipTitle.bottom <= kTitleToHeaderHeights * height &&
         header.Left <= FSkipTitle.right && header.Right >= FSkipTitle.left;
}

void TElementWalk::AddLine(std::unique_ptr<TTableRow> line, bool unlessSkipped) {
  TCompleteTable* table = FTables.CurrentTable;
  table->Lines.Add(line.release());
  if (unlessSkipped && table->skip) return;
  if (!table->HeaderText.isEmpty()) {
    FTables.LastGoodTable = table;
  } else if (const TCompleteTable* good = FTables.LastGoodTable; good && !good->skip) {
    // An untitled table continues the section of the last good one.
    table->HeaderText = good->HeaderText;
    table->debits = good->debits;
    table->credits = good->credits;
    table->checks = good->checks;
  }
}

TElementWalk::TStep TElementWalk::LinesUnderHeader(TPage& page, int i) {
  TCompleteTable* table = FTables.CurrentTable;
  TTextElement* f = page.Texts[i];
  TLine& header = table->Header;
  if (f->isDate() && f->Right() < header.Left &&
      MatchesAnywhere(header.Texts.first()->Value(), LooseDateHeaderWords())) {
    header.Texts.first()->Left = f->Left;
    header.Left = f->Left;
  }
  if (!f->UnderLine(header) || table->InLines(f)) return TStep::NextPosition;
  if (const int end = PeriodLineEnd(page, i); end > i) {
    FPosition = end + 1;
    return TStep::Position;
  }
  if (f->isDate()) table->LastDate = f->Value();
  if (FRun.Layout.rowsStartWithDate && !f->isDate()) return TStep::NextPosition;
  int pos = i;
  std::unique_ptr<TTableRow> line = table->FindLine(page, f, pos);
  if (!line) return TStep::NextPosition;
  AddLine(std::move(line), true);
  FPosition = pos;
  return TStep::Position;
}

TElementWalk::TStep TElementWalk::HeaderSearch(TPage& page, int i) {
  const TWalkWords& w = Words();
  TCompleteTable* table = FTables.CurrentTable;
  // A title wrapped at its last letters opens a header as the whole title does.
  THeaderDetection::JoinWrappedTitleEnd(page, i);
  TTextElement* f = page.Texts[i];
  TTextElement* L = At(page, i + 1);
  const TBankLayout& layout = FRun.Layout;
  ExtendSkipTitleBySentence(page, i);

  if (!MatchesAnywhere(f->Value(), w.serialSequence) &&
      (!L || !L->isAmount() || L->Top != f->Top)) {
    if (f->Value().contains(u'.') && !HasDigit(f->Value()) &&
        MatchesAnywhere(f->Value(), HeaderStartWords()))
      f->SetValue(QString(f->Value()).replace(u'.', u' '));
    if (!L || !L->isAmount()) TTextElement::BreakHeader(f, i, page);
    L = At(page, i + 1);
  }

  // A layout without headers, or with headers over check lists only, reads rows without their
  // titles; titles standing over the columns of the row below show a header all the same.
  const bool headersBarred = layout.noHeaders || (FRun.HeadersOnlyInCheckTables && !table->checks);
  if (L && headersBarred && THeaderDetection::HeaderMatchSure(*f, L, layout, table->HeaderText) &&
      TitlesOverLineBelow(page, i)) {
    const QString evidence = QStringLiteral("titles stand over the columns of the rows on page ") +
                             QString::number(page.Number);
    FRun.Overrule(&TBankLayout::noHeaders, QStringLiteral("noHeaders"), evidence);
    FRun.Overrule(&TBankLayout::headersOnlyForChecks, QStringLiteral("headersOnlyForChecks"),
                  evidence);
    FRun.HeadersOnlyInCheckTables = false;
  }
  if ((!FRun.HeadersOnlyInCheckTables || table->checks) && L &&
      THeaderDetection::HeaderMatchSure(*f, L, layout, table->HeaderText) && !layout.noHeaders) {
    int pos = i;
    if (table->skip && !SkipTitleRulesFirstTitle(*table, *f)) {
      // Found in the table that is read from the start: finding a header joins titles on the
      // page, so it is done once.
      FX_LOG(QStringLiteral("header away from the skipped section's title"));
      FTables.FlushTable(false, QString(), false);
      table = FTables.CurrentTable;
      SetFlags(table, false, false, false, false, false);
    }
    if (!THeaderDetection::FindHeader(page, *table, f, pos, layout)) return TStep::NextPosition;
    if (table->skip && !SkipTitleRulesHeader(*table)) {
      FX_LOG(QStringLiteral("header away from the skipped section's title"));
      FTables.FlushTable(false, QString(), false);
      table = FTables.CurrentTable;
      SetFlags(table, false, false, false, false, false);
      // The header opens the table that is read, found anew there: a skipped table takes any
      // header, a read one only a header whose columns place the amounts.
      pos = i;
      if (i >= page.Texts.Count() || page.Texts[i] != f || !THeaderDetection::FindHeader(page, *table, f, pos, layout))
        return TStep::NextPosition;
    }
    const bool balance = table->Header.HasText(QStringLiteral("Balance"), -1);
    if (!table->alltransactions && !table->checks && balance) table->alltransactions = true;
    if (!table->alltransactions && !balance) FTables.AllTransactionsCheck();
    FPosition = pos;
    return TStep::Position;
  }

  const bool wholeThenDate = f->isWholeNumber() && L && L->isDate();
  if (!(f->isDate() || f->StartsWithDate() || table->checks || wholeThenDate))
    return TStep::NextPosition;
  int pos = i;
  std::unique_ptr<TTableRow> line;
  const bool free = !table->InLines(f) && table->FirstInLine(page, f, i);
  // A date followed by one weeks later is a period, not a row.
  const bool period = L && L->isDate() && f->isDate() && L->DateValue() - f->DateValue() > kLongestRowDays;
  if (free && !period) line = table->FindLine(page, f, pos);
  if (!line && free && f->isWholeNumber() && L && (L->isDate() || L->StartsWithDate())) {
    pos = i;
    line = table->FindLine(page, f, pos);
  }
  if (!line) return TStep::NextPosition;
  const bool box = AmountUnderBalanceTitle(page, i, pos, *line);
  line->UnderOwnTitles = LoneLineUnderItsTitles(page, i, pos, *line);
  if (box) table->skip = true;
  TTableRow* row = line.get();
  AddLine(std::move(line), box);
  table->ArtificialHeader(*row);
  FTables.AllTransactionsCheck();
  SortTextElements(row->Texts, TextElementColumnComparer);
  table->AdjustLineToHeader(*row);
  // Every headerless line ends up in a table of its own.
  FTables.FlushTable(false, table->HeaderText, true);
  FPosition = pos;
  return TStep::Position;
}
