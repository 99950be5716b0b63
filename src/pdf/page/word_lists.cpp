/*
 * Builds TWordList, which keeps one phrase list in three forms: the words, a comma-separated text
 * of quoted words, and a TKeywordList made from the words. It also supplies the named vocabulary
 * sections used to recognise headers, sections and balance lines. Each accessor loads its section
 * from the carried vocabulary into a function-local static on its first call and returns that
 * static by reference after that. Combined lists such as SectionStopWords are built in the same
 * way from the lists of other accessors. MatchesWholeWords narrows a MatchesAnywhere hit to
 * phrases that begin and end at word boundaries, or phrases printed with their blanks dropped.
 */
#include "pdf/page/word_lists.h"

#include "model/vocabulary.h"

namespace {
QStringList ToStringList(std::initializer_list<const char16_t*> words) {
  QStringList list;
  // QString::fromUtf16 with no length reads up to a terminating zero, which u"..." literals carry.
  for (const char16_t* w : words) list.append(QString::fromUtf16(w));
  return list;
}
}  // namespace

TWordList::TWordList(std::initializer_list<const char16_t*> words)
    : TWordList(ToStringList(words)) {}

// {"DATE", "POSTED"} gives the text "DATE","POSTED". The reserve counts each word plus two quotes
// and a comma, which is one unit more than needed. FQuotes notes whether any word holds a quote of
// its own.
TWordList::TWordList(const QStringList& words) : FWords(words) {
  qsizetype size = 0;
  for (const QString& w : FWords) size += w.size() + 3;
  FText.reserve(size);
  for (qsizetype i = 0; i < FWords.size(); ++i) {
    if (i > 0) FText += u',';
    FText += u'"';
    FText += FWords[i];
    FText += u'"';
  }
  FKeywords = TKeywordList::OfWords(FWords);
  for (const QString& w : FWords) FQuotes = FQuotes || w.contains(u'"');
}

TWordList TWordList::operator+(const TWordList& other) const {
  // Read as text, the joined quoted words may split otherwise than each list did.
  if (FQuotes || other.FQuotes) return TWordList(FWords + other.FWords);
  TWordList sum(*this);
  sum.FWords += other.FWords;
  // The comma is left out when either side's text is empty, so no empty entry appears.
  if (!FText.isEmpty() && !other.FText.isEmpty()) sum.FText += u',';
  sum.FText += other.FText;
  sum.FKeywords = FKeywords + other.FKeywords;
  return sum;
}

namespace {

// Upper case, each run of characters other than letters and digits one blank, a blank at either
// end: a phrase found in it begins and ends at word boundaries.
QString BlankSeparatedWords(const QString& text) {
  // "Balance, new:" becomes " BALANCE NEW ": the comma and colon each collapse into one blank, and
  // a leading blank is present from the start.
  QString words(1, u' ');
  words.reserve(text.size() + 2);
  for (QChar c : text) {
    if (c.isLetterOrNumber())
      words += c.toUpper();
    else if (!words.endsWith(u' '))
      words += u' ';
  }
  if (!words.endsWith(u' ')) words += u' ';
  return words;
}

// A section of the carried vocabulary, all languages in one list.
TWordList Vocabulary(const char16_t* section) {
  return TWordList(TVocabulary::Carried().Words(QString::fromUtf16(section)));
}

}  // namespace

bool MatchesWholeWords(const QString& text, const TWordList& words) {
  // The matcher rules out most texts cheaply; only a text it finds a word in is split into words.
  if (!MatchesAnywhere(text, words)) return false;
  const QString separated = BlankSeparatedWords(text);
  for (const QString& w : words.Words()) {
    // Each word is normalised the same way, so its blanks at either end force a whole-word hit.
    const QString phrase = BlankSeparatedWords(w);
    if (separated.contains(phrase)) return true;
    // A phrase printed as one word ("NEWBALANCE"), as text layers without blanks give it.
    QString joined = phrase.trimmed();
    joined.remove(u' ');
    // " NEW BALANCE " joins to "NEWBALANCE", and 12 < 13 lets the text be tested for " NEWBALANCE
    // ". A single word such as " DATE " joins to "DATE", and 6 < 6 fails, so the test above is not
    // repeated.
    if (joined.size() + 2 < phrase.size() && separated.contains(u' ' + joined + u' ')) return true;
  }
  return false;
}

bool IsBalanceLineText(const QString& text) {
  // "ALANCE" of the list stands for a balance whose first letter the text layer lost; the word
  // itself stands for any other balance ("Daily balance").
  static const TWordList words = BalanceLineWords() + TWordList{u"BALANCE"};
  return MatchesWholeWords(text, words);
}

const TWordList& DateHeaderWords() {
  // A function-local static is initialised once, on the first call, and every later caller shares
  // it.
  static const TWordList list = Vocabulary(u"date titles");
  return list;
}

const TWordList& LooseDateHeaderWords() {
  static const TWordList list = Vocabulary(u"short date titles");
  return list;
}

const TWordList& StrictDateHeaderWords() {
  static const TWordList list = Vocabulary(u"date titles found anywhere");
  return list;
}

const TWordList& DateHeaderFragments() {
  static const TWordList list = Vocabulary(u"date title pieces");
  return list;
}

const TWordList& DetailsHeaderWords() {
  static const TWordList list = Vocabulary(u"details titles");
  return list;
}

const TWordList& DebitHeaderWords() {
  static const TWordList list = Vocabulary(u"debit titles");
  return list;
}

const TWordList& CreditHeaderWords() {
  static const TWordList list = Vocabulary(u"credit titles");
  return list;
}

const TWordList& AmountHeaderWords() {
  static const TWordList list = Vocabulary(u"amount titles");
  return list;
}

const TWordList& BalanceHeaderWords() {
  static const TWordList list = Vocabulary(u"balance titles");
  return list;
}

const TWordList& MemoHeaderWordsA() {
  static const TWordList list = Vocabulary(u"memo titles");
  return list;
}

const TWordList& MemoHeaderWordsB() {
  static const TWordList list = Vocabulary(u"more memo titles");
  return list;
}

const TWordList& CheckHeaderWords() {
  static const TWordList list = Vocabulary(u"check titles");
  return list;
}

const TWordList& ReferenceHeaderWords() {
  static const TWordList list = Vocabulary(u"reference titles");
  return list;
}

const TWordList& TypeHeaderWords() {
  static const TWordList list = Vocabulary(u"type titles");
  return list;
}

const TWordList& CurrencyHeaderWords() {
  static const TWordList list = Vocabulary(u"currency titles");
  return list;
}

const TWordList& OtherHeaderWords() {
  static const TWordList list = Vocabulary(u"other titles");
  return list;
}

const TWordList& TotalWords() {
  static const TWordList list = Vocabulary(u"total starts");
  return list;
}

const TWordList& BalanceLineWords() {
  static const TWordList list = Vocabulary(u"balance and total phrases");
  return list;
}

const TWordList& PageBreakWords() {
  static const TWordList list = Vocabulary(u"page break phrases");
  return list;
}

const TWordList& SummarySectionWords() {
  static const TWordList list = Vocabulary(u"summary sections");
  return list;
}

const TWordList& ActivitySectionWords() {
  static const TWordList list = Vocabulary(u"activity sections");
  return list;
}

const TWordList& CheckSectionWords() {
  static const TWordList list = Vocabulary(u"check sections");
  return list;
}

const TWordList& DepositSectionWords() {
  static const TWordList list = Vocabulary(u"deposit sections");
  return list;
}

const TWordList& WithdrawalSectionWords() {
  static const TWordList list = Vocabulary(u"withdrawal sections");
  return list;
}

const TWordList& TransferSectionWords() {
  static const TWordList list = Vocabulary(u"transfer sections");
  return list;
}

const TWordList& SectionStopWords() {
  // Each accessor called here builds its own static first, so this sum is formed from fully loaded
  // lists.
  static const TWordList list = TotalWords() + SummarySectionWords() + ActivitySectionWords() +
                                TransferSectionWords() + CheckSectionWords() +
                                DepositSectionWords() + WithdrawalSectionWords() + PageBreakWords();
  return list;
}

const TWordList& NotHeaderWords() {
  static const TWordList list = Vocabulary(u"not titles");
  return list;
}

const TWordList& MonthAbbreviations() {
  // Unlike the other sections, this one is read from the English vocabulary only.
  static const TWordList list(TVocabulary::Carried().Words(QStringLiteral("english"),
                                                          QStringLiteral("month abbreviations")));
  return list;
}

const TWordList& TransactionCodeWords() {
  static const TWordList list = Vocabulary(u"transaction codes");
  return list;
}
