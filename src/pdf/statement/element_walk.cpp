#include "pdf/statement/element_walk.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>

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
    if (table->HeaderFound()) {
      ContinuationAtPageTop(page, i);
      FYear.YearLeftOfHeader(*f, FTables.CurrentTable->Header);
    } else if (FYear.CluesBeforeHeader(page, i, table->Header, {table->fromdate, table->todate})) {
      ++i;
      continue;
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
bool AmountUnderBalanceTitle(const TPage& page, int first, int last, const TLine& line) {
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
  TCompleteTable* table = FTables.CurrentTable;
  const TTextElement* f = page.Texts[i];
  // A title line repeated for the next section or card; a line holding an amount is a row, even
  // when its words read as titles ("Card" "Payment to ...").
  bool amount = false;
  const TTextElement* L = NextOnLine(page, i, amount);
  if (!L) L = At(page, i + 1);
  const TBankLayout& layout = FRun.Layout;
  if (amount || !table->HeaderFound() || layout.titlesInsideTableContinueIt || !L ||
      !THeaderDetection::HeaderMatchSure(*f, L, layout, table->HeaderText) ||
      !THeaderDetection::HeaderMatchSure(*L, nullptr, layout, table->HeaderText) ||
      UnderDescriptionOnly(page, i, *table))
    return;
  FTables.FlushTable(false, table->HeaderText, false);
  FX_LOG(QStringLiteral("non td new header found flush"));
}

TElementWalk::TStep TElementWalk::SectionTitle(TPage& page, int i) {
  const TWalkWords& w = Words();
  TTextElement* f = page.Texts[i];
  TTextElement* L = At(page, i + 1);
  TTextElement* N = At(page, i + 2);
  TCompleteTable* table = FTables.CurrentTable;
  const TBankLayout& layout = FRun.Layout;
  const QString& v = f->Value();

  if (!f->isText() || (table->Header.Right != 0 && f->Left > table->Header.Right) ||
      layout.noSectionTitles || !TTextElement::TextOnlyOnLine(f, i, page))
    return TStep::Position;
  if (const TTextElement* before = At(page, i - 1)) {
    // "Deposits" beside a withdrawals or checks title (or after it) is a summary line.
    if (L &&
        (MatchesStart(L->Value(), WithdrawalSectionWords()) ||
         MatchesStart(L->Value(), CheckSectionWords())) &&
        MatchesStart(v, DepositSectionWords()))
      return TStep::Position;
    if ((MatchesStart(v, WithdrawalSectionWords()) || MatchesStart(v, CheckSectionWords())) &&
        MatchesStart(before->Value(), DepositSectionWords()))
      return TStep::Position;
  }

  const bool alone = !L || L->isText() || f->Top < L->Top;
  const bool notRates = !MatchesAnywhere(v, w.rates);
  const bool digit = HasFigure(v);
  const QString cleaned = TBankRecognition::SectionCleanUp(v);

  if (MatchesAnywhere(v, TotalWords()) && !layout.totalsStayInTable && alone) {  // T1
    FTables.FlushTable(false, v, false);
    FX_LOG(QStringLiteral("totals"));
    FX_LOG(v);
    return TStep::NextPosition;
  }
  if (MatchesAnywhere(v, w.tableStops) && notRates && !table->Lines.IsEmpty()) {  // T2
    FTables.FlushTable(false, v, false);
    FX_LOG(QStringLiteral("tablestop"));
    FX_LOG(v);
    return TStep::NextPosition;
  }
  if (!table->Lines.IsEmpty() && !table->Lines.Last()->Texts.isEmpty()) {  // T3
    const TLine* last = table->Lines.Last();
    const int height = last->Texts.last()->Height;
    if (kRowGapInLines * height < f->Top - last->Bottom) {
      FX_LOG(QStringLiteral("flush:") + v + u':' + QString::number(f->Top) + u';' +
             QString::number(last->Bottom) + u';' + QString::number(height));
      FTables.FlushTable(true, QString(), false);
    }
  }
  if (MatchesStart(v, SummarySectionWords()) && notRates) {  // T4
    FTables.FlushTable(false, v, false);
    SetFlags(FTables.CurrentTable, true, true, true, FTables.CurrentTable->checks,
             FTables.CurrentTable->alltransactions);
    FTables.LastGoodTable = nullptr;
    FX_LOG(QStringLiteral("non transactions"));
    FX_LOG(v);
    return TStep::NextPosition;
  }
  if (MatchesStart(v, w.statementFacts) && !layout.factsStayInTable && notRates) {  // T5
    FTables.FlushTable(false, FTables.CurrentTable->HeaderText, false);
    TCompleteTable* t = FTables.CurrentTable;
    t->debits = t->credits = t->checks = false;
    return TStep::NextPosition;
  }
  if (MatchesStart(v, ActivitySectionWords()) && StripNumbers(v).size() < kLongestSectionTitle &&
      alone &&
      notRates) {  // T6
    FTables.FlushTable(MatchesStart(v, w.statement), v, false);
    SetFlags(FTables.CurrentTable, false, false, false, false, false);
    FX_LOG(QStringLiteral("transactions"));
    FX_LOG(v);
    return TStep::NextPosition;
  }
  if (MatchesWhole(cleaned, w.transfers) && alone && notRates) {  // T7
    const bool oldDebits = FTables.CurrentTable->debits;
    FTables.FlushTable(FRun.KeepHeaderOnSection, v, false);
    TCompleteTable* t = FTables.CurrentTable;
    SetFlags(t, false, false, false, false, false);
    if (layout.transfersReverseDirection) {
      t->debits = oldDebits;
      t->credits = !oldDebits;
    }
    FX_LOG(QStringLiteral("transfers"));
    FX_LOG(v);
    return TStep::NextPosition;
  }
  if ((MatchesStart(cleaned, WithdrawalSectionWords()) ||
       (MatchesStart(v, w.payments) && FRun.StatementType != TReadContext::kCreditCardStatement)) &&
      !layout.noWithdrawalSections && !digit && alone && notRates) {  // T8
    const bool headerFollows =
        L && N && THeaderDetection::HeaderMatchSure(*L, N, layout, QString());
    if (headerFollows || layout.withdrawalsBringHeader)
      FTables.FlushTable(false, v, false);
    else
      FTables.FlushTable(FRun.KeepHeaderOnSection, v, false);
    SetFlags(FTables.CurrentTable, true, false, false, false, false);
    FTables.AllTransactionsCheck();
    FX_LOG(QStringLiteral("withdrawals"));
    FX_LOG(v);
    return TStep::NextPosition;
  }
  if (MatchesStart(v, w.hardBreaks)) {  // T9
    FTables.FlushTable(false, v, false);
    SetFlags(FTables.CurrentTable, false, false, false, false, false);
    FX_LOG(QStringLiteral("hard brake"));
    FX_LOG(v);
    return TStep::NextPosition;
  }
  if (MatchesStart(cleaned, CheckSectionWords()) &&
      (StripNumbers(v).size() < kLongestSectionTitle || MatchesStart(v, w.continued)) &&
      !MatchesAnywhere(v, w.ending) && !MatchesAnywhere(v, w.balance) &&
      (digit ? FRun.WebPrinted : (alone || FRun.WebPrinted))) {  // T10
    if (layout.checksBringHeader) {
      FTables.FlushTable(false, v, false);
    } else {
      // A checks title with its own header right under it starts fresh headers from now on.
      if (L && N && THeaderDetection::HeaderMatchSure(*L, N, layout, v))
        FRun.KeepHeaderOnSection = false;
      FTables.FlushTable(FRun.KeepHeaderOnSection, v, false);
    }
    SetFlags(FTables.CurrentTable, true, false, false, true, false);
    FTables.AllTransactionsCheck();
    FX_LOG(QStringLiteral("checks"));
    FX_LOG(v);
    // The rest of the title line belongs to the title.
    for (int j = i + 1; j < page.Texts.Count() - 1;) {
      TTextElement* e = page.Texts[j];
      if (e->Top == f->Top) {
        f->SetValue(f->Value() + u' ' + e->Value());
        f->Width = e->Right() - f->Left;
        page.Texts.Delete(j);
        continue;
      }
      if (e->Top > f->Bottom() ||
          (e->Top > f->Top &&
           THeaderDetection::HeaderMatchSure(*e, nullptr, layout, QString()))) {
        FPosition = j;
        return TStep::Position;
      }
      ++j;
    }
    return TStep::NextPosition;
  }
  if ((MatchesStart(cleaned, DepositSectionWords()) ||
       (MatchesStart(v, w.payments) && FRun.StatementType == TReadContext::kCreditCardStatement)) &&
      !MatchesAnywhere(v, WithdrawalSectionWords()) && notRates && !layout.noDepositSections &&
      !digit && alone) {  // T11
    if (layout.depositsBringHeader)
      FTables.FlushTable(false, v, false);
    else
      FTables.FlushTable(FRun.KeepHeaderOnSection, v, false);
    SetFlags(FTables.CurrentTable, false, true, false, false, false);
    FX_LOG(QStringLiteral("deposits"));
    FX_LOG(v);
    return TStep::NextPosition;
  }
  if (MatchesStart(v, w.checkImages)) {  // T12
    FRun.SkipRestOfPage = true;
    FX_LOG(QStringLiteral("IMAGES FOR CHECKS - SKIPPING PAGE"));
    return TStep::Done;
  }
  return TStep::Position;
}

void TElementWalk::AddLine(std::unique_ptr<TLine> line, bool unlessSkipped) {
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
  if (f->isDate()) table->LastDate = f->Value();
  if (FRun.Layout.rowsStartWithDate && !f->isDate()) return TStep::NextPosition;
  int pos = i;
  std::unique_ptr<TLine> line = table->FindLine(page, f, pos);
  if (!line) return TStep::NextPosition;
  AddLine(std::move(line), true);
  FPosition = pos;
  return TStep::Position;
}

TElementWalk::TStep TElementWalk::HeaderSearch(TPage& page, int i) {
  const TWalkWords& w = Words();
  TCompleteTable* table = FTables.CurrentTable;
  TTextElement* f = page.Texts[i];
  TTextElement* L = At(page, i + 1);
  const TBankLayout& layout = FRun.Layout;

  if (!MatchesAnywhere(f->Value(), w.serialSequence) &&
      (!L || !L->isAmount() || L->Top != f->Top)) {
    if (f->Value().contains(u'.') && !HasDigit(f->Value()) &&
        MatchesAnywhere(f->Value(), HeaderStartWords()))
      f->SetValue(QString(f->Value()).replace(u'.', u' '));
    if (!L || !L->isAmount()) TTextElement::BreakHeader(f, i, page);
    L = At(page, i + 1);
  }

  if ((!FRun.HeadersOnlyInCheckTables || table->checks) && L &&
      THeaderDetection::HeaderMatchSure(*f, L, layout, table->HeaderText) && !layout.noHeaders) {
    int pos = i;
    if (!THeaderDetection::FindHeader(page, *table, f, pos, layout)) return TStep::NextPosition;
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
  std::unique_ptr<TLine> line;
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
  if (box) table->skip = true;
  TLine* row = line.get();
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
