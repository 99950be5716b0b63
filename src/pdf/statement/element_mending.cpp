#include "pdf/statement/element_mending.h"

#include <cstdlib>
#include <vector>

#include "model/date_helper.h"
#include "model/log_line.h"
#include "model/match_helper.h"
#include "model/vocabulary.h"
#include "pdf/statement/bank_recognition.h"
#include "pdf/statement/statement_words.h"

namespace {

// A value printed twice over: two values of six characters.
constexpr qsizetype kTwiceValueSize = 12;
// A day of the month has at most two digits.
constexpr qsizetype kLongestDayDigits = 2;
// A number after a day and month is their year only between these.
constexpr int kFirstYear = 2000;
constexpr int kLastYear = 2100;
// Elements whose tops lie closer than this stand on one line.
constexpr int kSameLine = 2;

bool HasDigit(const QString& s) {
  for (QChar c : s)
    if (c.isDigit()) return true;
  return false;
}

// A day of the month written in one or two digits.
bool IsDayNumber(const QString& s) {
  if (s.size() > kLongestDayDigits) return false;
  bool ok = false;
  const int day = s.toInt(&ok);
  return ok && day >= 1 && day <= 31;
}

TTextElement* At(const TPage& page, int i) {
  return i < page.Texts.Count() ? page.Texts[i] : nullptr;
}

// f (element i) takes the text of the element after it, which leaves the page; keepWidth
// leaves f's extent alone.
void Join(TPage& page, int i, bool keepWidth = false) {
  TTextElement* f = page.Texts[i];
  const TTextElement* next = page.Texts[i + 1];
  f->SetValue(f->Value() + u' ' + next->Value());
  if (!keepWidth) f->Width = next->Right() - f->Left;
  page.Texts.Delete(i + 1);
}

// "dd.mm" as "dd/mm".
bool IsDottedDayMonth(const QString& s) {
  return s.size() == 5 && s[2] == u'.';
}

struct TMendingWords {
  TWordList throughOrTo{u"THROUGH", u"TO"};
  TWordList months =
      MonthAbbreviations() + TWordList(TVocabulary::Carried().Words(QStringLiteral("english"),
                                                                    QStringLiteral("month names")));
  TWordList sectionTitles =
      WithdrawalSectionWords() + DepositSectionWords() + ActivitySectionWords();
  TWordList transaction{u"Transaction"};
  TWordList details{u"details"};
  TWordList balance{u"Balance"};
  TWordList forward{u"forward"};
  TWordList transactionsBy{u"Transactions by"};
  TWordList date{u"date"};
  TWordList yourTransaction{u"Your Transaction"};
};

const TMendingWords& Words() {
  static const TMendingWords words;
  return words;
}

// Titles the extractor delivers as two words: the first word, the words that may follow it.
struct TWordPair {
  TWordList first;
  TWordList second;
  bool secondExact;  // "#" is compared as it stands (the matcher would drop it)
};

const std::vector<TWordPair>& WordPairs() {
  static const std::vector<TWordPair> pairs = {
      {{u"Serial", u"Check"}, {u"#"}, true},
      {{u"Daily"}, {u"Balance"}, false},
      {{u"Statement"}, {u"Date"}, false},
      {{u"Summary of"}, {u"Checks"}, false},
      {{u"Other"}, {u"Debits"}, false},
      {{u"Cardholder"}, {u"Summary"}, false},
      {{u"YOUR TRANSACTION"}, {u"DETAILS"}, false},
      {{u"DAILY"}, {u"ENDING", u"ACCOUNT"}, false},
      {{u"DAILYACCOUNT"}, {u"ACTIVITY"}, false},
      {{u"HERES"}, {u"WHAT"}, false},
      {{u"HERESWHAT"}, {u"HAPPENED"}, false},
  };
  return pairs;
}

bool IsWordPair(const QString& f, const QString& l) {
  for (const TWordPair& pair : WordPairs()) {
    if (!MatchesWhole(f, pair.first)) continue;
    if (pair.secondExact ? l == pair.second.Words().first() : MatchesWhole(l, pair.second)) return true;
  }
  return false;
}

// ---- The mending steps, in the order Mend runs them; f is page.Texts[i] as the walk met it ----

// Column titles glued into one text ("DateDescription") and a check title inside a deposits or
// checks section are cut into words, so that each reads as a title of its own.
void CutsTitleIntoWords(TPage& page, int i, TTextElement* f, const TCompleteTable& table) {
  const bool checkTitleInSection = MatchesStart(f->Value(), CheckHeaderWords()) &&
                                   (MatchesStart(table.HeaderText, DepositSectionWords()) ||
                                    MatchesStart(table.HeaderText, CheckSectionWords()));
  if ((MatchesStart(f->Value(), HeaderStartWords()) || checkTitleInSection) &&
      !MatchesStart(f->Value(), SectionStopWords()))
    TTextElement::BreakIt(f, i, page);
}

// A text that starts with a date is cut into words, so that the date stands alone.
void CutsDateOffText(TPage& page, int i, TTextElement* f) {
  if (f->isText() && f->StartsWithDate()) TTextElement::BreakIt(f, i, page);
}

// Titles written with dots ("TRANS.DATE") read as the titles they abbreviate.
void ReadsDottedTitle(TPage& page, int i, TTextElement* f) {
  if (!f->isText() || !f->Value().contains(u'.') || HasDigit(f->Value()) ||
      !(MatchesAnywhere(f->Value(), HeaderStartWords()) ||
        MatchesAnywhere(f->Value(), CheckHeaderWords())))
    return;
  f->SetValue(QString(f->Value()).replace(u'.', u' '));
  if (MatchesStart(f->Value(), LooseDateHeaderWords()) ||
      MatchesStart(f->Value(), CheckHeaderWords()))
    TTextElement::BreakHeader(f, i, page);
}

// A period printed as date, date, "TO" reads date, "TO", date, and is no row: before the
// table's first row it starts a new table.
void ReordersPeriodBeforeTo(TPage& page, int i, TTextElement* f, TTableSegmentation& tables) {
  TTextElement* L = At(page, i + 1);
  TTextElement* N = At(page, i + 2);
  if (!L || !N || !f->isDate() || !L->isDate() || !MatchesWhole(N->Value(), Words().throughOrTo))
    return;
  const QString value = L->Value();
  L->SetValue(N->Value());
  N->SetValue(value);
  N->Top = L->Top;
  if (tables.CurrentTable->Lines.IsEmpty()) tables.FlushTable(false, QString(), false);
}

// An equals sign printed against a value or title is no part of it: without it the text reads
// as the amount, date or title it marks.
void DropsEqualsSigns(TTextElement* f) {
  if (f->Value().contains(u'=')) f->SetValue(QString(f->Value()).remove(u'='));
}

// A value the layout prints twice over in one text keeps its first half.
void KeepsOnceOfValuePrintedTwice(TTextElement* f, const TBankLayout& layout) {
  if (layout.valuesPrintedTwice && f->Value().size() == kTwiceValueSize &&
      f->Value().left(2) == f->Value().right(2))
    f->SetValue(f->Value().left(kTwiceValueSize / 2));
}

// Day and month written with a dot read with a slash, the separator dates are read with; the
// next element's too (a row's second date).
void SlashesDottedDayAndMonth(TPage& page, int i, TTextElement* f, const TBankLayout& layout) {
  if (!layout.dotJoinsDayAndMonth || !IsDottedDayMonth(f->Value())) return;
  f->SetValue(QString(f->Value()).replace(u'.', u'/'));
  FX_LOG(f->Value());
  if (TTextElement* L = At(page, i + 1); L && IsDottedDayMonth(L->Value()))
    L->SetValue(QString(L->Value()).replace(u'.', u'/'));
}

// Day, month word and perhaps the year, printed apart, are one date.
void JoinsDayMonthAndYear(TPage& page, int i, TTextElement* f) {
  TTextElement* L = At(page, i + 1);
  if (!L || f->ElementType() != tenumber || !IsDayNumber(f->Value()) || L->Top != f->Top ||
      !MatchesWhole(L->Value(), Words().months))
    return;
  Join(page, i, true);
  if (TTextElement* year = At(page, i + 1); year && year->isWholeNumber() &&
                                            year->AmountValue() > kFirstYear &&
                                            year->AmountValue() < kLastYear)
    Join(page, i, true);
}

// A month abbreviation and the day after it are one date.
void JoinsMonthAndDay(TPage& page, int i, TTextElement* f) {
  if (TTextElement* L = At(page, i + 1); L && f->isText() && L->Top == f->Top &&
                                         IsDayNumber(L->Value()) &&
                                         MatchesWhole(f->Value(), MonthAbbreviations()))
    Join(page, i, true);
}

// A trailing minus printed a blank after its amount is the amount's sign; one further off marks
// an empty cell of the next column.
void JoinsTrailingMinus(TPage& page, int i, TTextElement* f) {
  TTextElement* L = At(page, i + 1);
  if (!L || f->ElementType() != tenumber || L->Value() != QStringLiteral("-") || !f->Touches(*L))
    return;
  f->SetValue(u'-' + f->Value());
  f->Width = L->Right() - f->Left;
  page.Texts.Delete(i + 1);
}

// Titles the extractor delivers as two words read only whole ("Daily" "Balance").
void JoinsTitlePair(TPage& page, int i, TTextElement* f) {
  if (TTextElement* L = At(page, i + 1); L && IsWordPair(f->Value(), L->Value())) Join(page, i);
}

// Words on one line that together start a section title are that title. Only words make a
// title: a section word and the amount beside it (the end of a total line) stay apart, or the
// pair would pass for a section word in front of the next title.
void JoinsSectionTitleWords(TPage& page, int i, TTextElement* f) {
  if (TTextElement* L = At(page, i + 1);
      L && L->isText() && std::abs(f->Top - L->Top) < kSameLine &&
      MatchesStart(TBankRecognition::SectionCleanUp(f->Value() + u' ' + L->Value()),
                   Words().sectionTitles))
    Join(page, i);
}

// Two pieces on one line that together make a column title are that title.
void JoinsColumnTitlePieces(TPage& page, int i, TTextElement* f) {
  if (TTextElement* L = At(page, i + 1); L && std::abs(f->Top - L->Top) < kSameLine &&
                                         MatchesWhole(f->Value() + L->Value(), HeaderStartWords()))
    Join(page, i);
}

// A "Transaction details" title opens the table of its own section, of no money direction
// given; true when it did (the walk looks at the joined title again).
bool OpensTransactionDetailsTable(TPage& page, int i, TTextElement* f, TTableSegmentation& tables) {
  const TMendingWords& w = Words();
  TTextElement* L = At(page, i + 1);
  if (!L || !MatchesWhole(f->Value(), w.transaction) || !MatchesWhole(L->Value(), w.details))
    return false;
  Join(page, i);
  tables.FlushTable(false, f->Value(), false);
  TCompleteTable* t = tables.CurrentTable;
  t->HeaderText = f->Value();
  t->skip = false;
  t->credits = false;
  t->checks = false;
  FX_LOG(QStringLiteral("special Transaction details flush"));
  return true;
}

// "Balance" "forward", "Transactions by" "date" and "Your Transaction" "details" read only
// whole: the carried balance's label and two table titles.
void JoinsBalanceForwardAndTitles(TPage& page, int i, TTextElement* f) {
  const TMendingWords& w = Words();
  if (TTextElement* L = At(page, i + 1);
      L && ((MatchesWhole(f->Value(), w.balance) && MatchesWhole(L->Value(), w.forward)) ||
            (MatchesWhole(f->Value(), w.transactionsBy) && MatchesWhole(L->Value(), w.date)) ||
            (MatchesWhole(f->Value(), w.yourTransaction) && MatchesWhole(L->Value(), w.details))))
    Join(page, i);
}

// Date, "through", date is one period text, no row: before the table's first row it starts a
// new table.
void JoinsPeriod(TPage& page, int i, TTextElement* f, TTableSegmentation& tables) {
  if (TTextElement* L = At(page, i + 1); !L || !f->isDate() ||
                                         !MatchesWhole(L->Value(), Words().throughOrTo) ||
                                         !At(page, i + 2) || !page.Texts[i + 2]->isDate())
    return;
  Join(page, i);
  Join(page, i);
  FX_LOG(f->Value());
  if (tables.CurrentTable->Lines.IsEmpty()) tables.FlushTable(false, QString(), false);
}

// A month name with the number after it ("June" "2024") is one date. A month abbreviation
// before a short number is JoinsMonthAndDay's case: a number that is no day there stays apart,
// or "JAN" "32" would read as a date in 2032.
void JoinsMonthAndYear(TPage& page, int i, TTextElement* f) {
  TTextElement* L = At(page, i + 1);
  if (!L || !f->isText() || !TDateHelper::HasMonth(f->Value()) || !L->isWholeNumber() ||
      (MatchesWhole(f->Value(), MonthAbbreviations()) && L->Value().size() <= kLongestDayDigits))
    return;
  f->SetValue(f->Value().trimmed() + u' ' + L->Value().trimmed());
  f->Width = L->Right() - f->Left;
  page.Texts.Delete(i + 1);
}

}  // namespace

TElementMending::TResult TElementMending::Mend(TPage& page, int i, TTableSegmentation& tables,
                                               const TStatementRunState& run) {
  TTextElement* f = page.Texts[i];
  // Pieces are cut apart first, then values rewritten, then pieces joined.
  CutsTitleIntoWords(page, i, f, *tables.CurrentTable);
  CutsDateOffText(page, i, f);
  ReadsDottedTitle(page, i, f);
  ReordersPeriodBeforeTo(page, i, f, tables);
  DropsEqualsSigns(f);
  KeepsOnceOfValuePrintedTwice(f, run.Layout);
  SlashesDottedDayAndMonth(page, i, f, run.Layout);
  JoinsDayMonthAndYear(page, i, f);
  JoinsMonthAndDay(page, i, f);
  JoinsTrailingMinus(page, i, f);
  JoinsTitlePair(page, i, f);
  JoinsSectionTitleWords(page, i, f);
  JoinsColumnTitlePieces(page, i, f);
  if (OpensTransactionDetailsTable(page, i, f, tables)) return TResult::Again;
  JoinsBalanceForwardAndTitles(page, i, f);
  JoinsPeriod(page, i, f, tables);
  JoinsMonthAndYear(page, i, f);
  return TResult::Next;
}
