/*
 * Combines the run's word lists, each built once into a function-local static on first call from
 * the shared header lists and named vocabulary lists, and decides whether a text states a balance.
 */
#include "pdf/statement/statement_words.h"

#include "model/match_helper.h"
#include "model/vocabulary.h"

const TWordList& AllHeaderWords() {
  // Besides the header lists, the literal words APACCOUNT and ACCOUNT also count as column titles.
  static const TWordList list = DateHeaderWords() + DebitHeaderWords() + CreditHeaderWords() +
                                AmountHeaderWords() + CheckHeaderWords() + MemoHeaderWordsA() +
                                MemoHeaderWordsB() + TypeHeaderWords() + BalanceHeaderWords() +
                                ReferenceHeaderWords() + TWordList{u"APACCOUNT", u"ACCOUNT"} +
                                CurrencyHeaderWords() + OtherHeaderWords();
  return list;
}

const TWordList& HeaderStartWords() {
  // Narrower than AllHeaderWords: it adds date fragments but leaves out balance, reference,
  // currency, check and the other titles.
  static const TWordList list = DateHeaderWords() + DateHeaderFragments() + AmountHeaderWords() +
                                DebitHeaderWords() + CreditHeaderWords() + MemoHeaderWordsB() +
                                TypeHeaderWords();
  return list;
}

const TWordList& HeaderExclusionWords() {
  static const TWordList list{u"AMOUNTS", u"MINIMUM PAYMENT", u"TRANSFER", u"TRANSIT"};
  return list;
}

namespace {

// The phrases a balance row starts with; balance-line words elsewhere include totals and any
// text naming a balance, which would also take "Balance transfer" bookings.
const TWordList& BalanceRowWords() {
  static const TWordList list(
      TVocabulary::Carried().Words(QStringLiteral("balance row phrases")));
  return list;
}

}  // namespace

const TKeywordList& BalanceTransactionWords() {
  static const TKeywordList list =
      TKeywordList::OfWords(TVocabulary::Carried().Words(QStringLiteral("balance bookings")));
  return list;
}

bool IsTotalOfOtherLanguage(const QString& text) {
  static const TWordList words(TVocabulary::Carried().Words(QStringLiteral("totals")));
  return MatchesWholeWords(text, words);
}

bool IsBalanceRow(const QString& text) {
  // All three tests must hold. "Balance brought forward" passes if its phrase is listed, but any
  // text containing "total" in any case fails, and so does any text matching a balance-booking
  // word.
  return TMatchHelper::Match(text, BalanceRowWords(), false, true) &&
         !TMatchHelper::Match(text, BalanceTransactionWords(), false, false) &&
         !text.contains(u"TOTAL", Qt::CaseInsensitive);
}
