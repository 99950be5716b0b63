#pragma once

#include <QString>
#include <QStringList>

#include <initializer_list>

#include "model/match_helper.h"

// A fixed word list of the recogniser's vocabulary, prepared once for the matcher. The words
// stand exactly as collected from statements, repeats and spelling variants included (accented
// letters also appear replaced by "Ž", "_" or nothing, as some producers encode them).
class TWordList {
 public:
  TWordList(std::initializer_list<const char16_t*> words);
  explicit TWordList(const QStringList& words);

  const QStringList& Words() const { return FWords; }
  // The list as one comma-separated text of double-quoted words.
  const QString& Text() const { return FText; }
  const TKeywordList& Keywords() const { return FKeywords; }
  operator const TKeywordList&() const { return FKeywords; }

  // A combined list: this list's words, then other's. Keep the result (a static at the place of
  // use) so that it too is prepared once. The words already prepared are not prepared again, so
  // a long chain of sums costs what its words do.
  TWordList operator+(const TWordList& other) const;

 private:
  QStringList FWords;
  QString FText;
  TKeywordList FKeywords;
  bool FQuotes = false;  // a word holds a double quote: the list was read as text
};

// text holds a word or phrase of words whole, not inside a longer word ("ALANCE" is found in
// "ALANCE 12.00", not in "Rebalance"). Case and punctuation are ignored; a blank of a phrase
// stands for any run of blanks and punctuation, or for none where the phrase is printed as one
// word ("NEWBALANCE").
bool MatchesWholeWords(const QString& text, const TWordList& words);

// A text naming a balance or a total in its words: a phrase of BalanceLineWords or the word
// "Balance", whole ("Rebalance fee" names none).
bool IsBalanceLineText(const QString& text);

// Titles of a date column.
const TWordList& DateHeaderWords();
// Short date titles and fragments.
const TWordList& LooseDateHeaderWords();
// Date titles that may be looked for anywhere inside a text.
const TWordList& StrictDateHeaderWords();
// Pieces of date titles printed over two lines or glued to other words.
const TWordList& DateHeaderFragments();
// Description titles under which a date may be printed in the same column.
const TWordList& DetailsHeaderWords();
// Titles of a money-out column.
const TWordList& DebitHeaderWords();
// Titles of a money-in column.
const TWordList& CreditHeaderWords();
// Titles of a single amount column.
const TWordList& AmountHeaderWords();
// Titles of a running-balance column.
const TWordList& BalanceHeaderWords();
// Titles of a description column, first list.
const TWordList& MemoHeaderWordsA();
// Titles of a description column, second list.
const TWordList& MemoHeaderWordsB();
// Titles of a check or serial-number column.
const TWordList& CheckHeaderWords();
// Titles of reference, account or identifier columns, whose numbers are neither amounts nor dates.
const TWordList& ReferenceHeaderWords();
// Titles of a transaction-type column.
const TWordList& TypeHeaderWords();
// Titles of a currency column.
const TWordList& CurrencyHeaderWords();
// Further column titles.
const TWordList& OtherHeaderWords();
// Starts of total lines.
const TWordList& TotalWords();
// Opening, closing and running-balance lines and other totals.
const TWordList& BalanceLineWords();
// Texts at a page break or beside check images.
const TWordList& PageBreakWords();
// Titles of summary sections.
const TWordList& SummarySectionWords();
// Titles of transaction sections.
const TWordList& ActivitySectionWords();
// Titles of check sections.
const TWordList& CheckSectionWords();
// Titles of deposit sections.
const TWordList& DepositSectionWords();
// Titles of withdrawal sections.
const TWordList& WithdrawalSectionWords();
// Titles of transfer sections.
const TWordList& TransferSectionWords();
// Titles of sections and texts that end a table: totals, section titles, page-break texts.
const TWordList& SectionStopWords();
// Labels that look like header words but are not headers.
const TWordList& NotHeaderWords();
// English month abbreviations.
const TWordList& MonthAbbreviations();
// Transaction type codes that one bank prints at the start of a line.
const TWordList& TransactionCodeWords();
