#include "pdf/statement/element_mending.h"

#include <cstdlib>
#include <vector>

#include "model/date_helper.h"
#include "model/log_line.h"
#include "model/match_helper.h"
#include "pdf/statement/bank_recognition.h"
#include "pdf/statement/statement_words.h"

namespace {

bool HasDigit(const QString& s) {
  for (QChar c : s)
    if (c.isDigit()) return true;
  return false;
}

// A day of the month written in one or two digits.
bool IsDayNumber(const QString& s) {
  if (s.size() >= 3) return false;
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
      MonthAbbreviations() + TWordList{u"JANUARY",   u"FEBRUARY", u"MARCH",    u"APRIL",
                                       u"MAY",       u"JUNE",     u"JULY",     u"AUGUST",
                                       u"SEPTEMBER", u"OCTOBER",  u"NOVEMBER", u"DECEMBER"};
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

}  // namespace

TElementMending::TResult TElementMending::Mend(TPage& page, int i, TTableSegmentation& tables,
                                               const TStatementRunState& run) {
  const TMendingWords& w = Words();
  TCompleteTable* table = tables.CurrentTable;
  TTextElement* f = page.Texts[i];

  // M1, M2: titles and texts that start with a date are cut into words.
  const bool checkTitleInSection = MatchesStart(f->Value(), CheckHeaderWords()) &&
                                   (MatchesStart(table->HeaderText, DepositSectionWords()) ||
                                    MatchesStart(table->HeaderText, CheckSectionWords()));
  if ((MatchesStart(f->Value(), HeaderStartWords()) || checkTitleInSection) &&
      !MatchesStart(f->Value(), SectionStopWords()))
    TTextElement::BreakIt(f, i, page);
  if (f->isText() && f->StartsWithDate()) TTextElement::BreakIt(f, i, page);

  // M3: titles written with dots ("TRANS.DATE").
  if (f->isText() && f->Value().contains(u'.') && !HasDigit(f->Value()) &&
      (MatchesAnywhere(f->Value(), HeaderStartWords()) || MatchesAnywhere(f->Value(), CheckHeaderWords()))) {
    f->SetValue(QString(f->Value()).replace(u'.', u' '));
    if (MatchesStart(f->Value(), LooseDateHeaderWords()) ||
        MatchesStart(f->Value(), CheckHeaderWords()))
      TTextElement::BreakHeader(f, i, page);
  }

  // M4: a period printed as date, date, "TO" reads date, "TO", date.
  {
    TTextElement* L = At(page, i + 1);
    TTextElement* N = At(page, i + 2);
    if (L && N && f->isDate() && L->isDate() && MatchesWhole(N->Value(), w.throughOrTo)) {
      const QString value = L->Value();
      L->SetValue(N->Value());
      N->SetValue(value);
      N->Top = L->Top;
      if (table->Lines.IsEmpty()) tables.FlushTable(false, QString(), false);
      table = tables.CurrentTable;
    }
  }

  // M5
  if (f->Value().contains(u'=')) f->SetValue(QString(f->Value()).remove(u'='));

  // M6: one bank prints some values twice over.
  if (run.Layout.valuesPrintedTwice && f->Value().size() == 12 && f->Value().left(2) == f->Value().right(2))
    f->SetValue(f->Value().left(6));

  // M7: day and month with a dot.
  if (run.Layout.dotJoinsDayAndMonth && IsDottedDayMonth(f->Value())) {
    f->SetValue(QString(f->Value()).replace(u'.', u'/'));
    FX_LOG(f->Value());
    if (TTextElement* L = At(page, i + 1); L && IsDottedDayMonth(L->Value()))
      L->SetValue(QString(L->Value()).replace(u'.', u'/'));
  }

  // M8: day, month word and perhaps the year as one date.
  if (TTextElement* L = At(page, i + 1); L && f->ElementType() == tenumber &&
                                         IsDayNumber(f->Value()) && L->Top == f->Top &&
                                         MatchesWhole(L->Value(), w.months)) {
    Join(page, i, true);
    if (TTextElement* year = At(page, i + 1);
        year && year->isWholeNumber() && year->AmountValue() > 2000 && year->AmountValue() < 2100)
      Join(page, i, true);
  }

  // M9: month abbreviation and day.
  if (TTextElement* L = At(page, i + 1); L && f->isText() && L->Top == f->Top &&
                                         IsDayNumber(L->Value()) &&
                                         MatchesWhole(f->Value(), MonthAbbreviations()))
    Join(page, i, true);

  // M10: a trailing minus printed apart from its amount.
  if (TTextElement* L = At(page, i + 1);
      L && f->ElementType() == tenumber && L->Value() == QStringLiteral("-")) {
    f->SetValue(u'-' + f->Value());
    f->Width = L->Right() - f->Left;
    page.Texts.Delete(i + 1);
  }

  // M11 to M13: titles in two pieces.
  if (TTextElement* L = At(page, i + 1); L && IsWordPair(f->Value(), L->Value())) Join(page, i);
  // Only words make a title: a section word and the amount beside it (the end of a total line)
  // stay apart, or the pair would pass for a section word in front of the next title.
  if (TTextElement* L = At(page, i + 1);
      L && L->isText() && std::abs(f->Top - L->Top) < 2 &&
      MatchesStart(TBankRecognition::SectionCleanUp(f->Value() + u' ' + L->Value()),
                   w.sectionTitles))
    Join(page, i);
  if (TTextElement* L = At(page, i + 1);
      L && std::abs(f->Top - L->Top) < 2 && MatchesWhole(f->Value() + L->Value(), HeaderStartWords()))
    Join(page, i);

  // M14: a "Transaction details" title opens the table of its own section.
  if (TTextElement* L = At(page, i + 1);
      L && MatchesWhole(f->Value(), w.transaction) && MatchesWhole(L->Value(), w.details)) {
    Join(page, i);
    tables.FlushTable(false, f->Value(), false);
    TCompleteTable* t = tables.CurrentTable;
    t->HeaderText = f->Value();
    t->skip = false;
    t->credits = false;
    t->checks = false;
    FX_LOG(QStringLiteral("special Transaction details flush"));
    return TResult::Again;
  }

  // M15
  if (TTextElement* L = At(page, i + 1);
      L && ((MatchesWhole(f->Value(), w.balance) && MatchesWhole(L->Value(), w.forward)) ||
            (MatchesWhole(f->Value(), w.transactionsBy) && MatchesWhole(L->Value(), w.date)) ||
            (MatchesWhole(f->Value(), w.yourTransaction) && MatchesWhole(L->Value(), w.details))))
    Join(page, i);

  // M16: date, "through", date as one period text.
  if (TTextElement* L = At(page, i + 1); L && f->isDate() && MatchesWhole(L->Value(), w.throughOrTo) &&
                                         At(page, i + 2) && page.Texts[i + 2]->isDate()) {
    Join(page, i);
    Join(page, i);
    FX_LOG(f->Value());
    if (tables.CurrentTable->Lines.IsEmpty()) tables.FlushTable(false, QString(), false);
  }

  // M17: a month name with the number after it ("June" "2024"). A month abbreviation before a
  // short number is M9's case: a number that is no day there stays apart, or "JAN" "32" would
  // read as a date in 2032.
  if (TTextElement* L = At(page, i + 1);
      L && f->isText() && TDateHelper::HasMonth(f->Value()) && L->isWholeNumber() &&
      !(MatchesWhole(f->Value(), MonthAbbreviations()) && L->Value().size() < 3)) {
    f->SetValue(f->Value().trimmed() + u' ' + L->Value().trimmed());
    f->Width = L->Right() - f->Left;
    page.Texts.Delete(i + 1);
  }
  return TResult::Next;
}
