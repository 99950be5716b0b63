#include "pdf/statement/statement_words.h"

const TWordList& AllHeaderWords() {
  static const TWordList list = DateHeaderWords() + DebitHeaderWords() + CreditHeaderWords() +
                                AmountHeaderWords() + CheckHeaderWords() + MemoHeaderWordsA() +
                                MemoHeaderWordsB() + TypeHeaderWords() + BalanceHeaderWords() +
                                ReferenceHeaderWords() + TWordList{u"APACCOUNT", u"ACCOUNT"} +
                                CurrencyHeaderWords() + OtherHeaderWords();
  return list;
}

const TWordList& HeaderStartWords() {
  static const TWordList list = DateHeaderWords() + DateHeaderFragments() + AmountHeaderWords() +
                                DebitHeaderWords() + CreditHeaderWords() + MemoHeaderWordsB() +
                                TypeHeaderWords();
  return list;
}

const TWordList& SectionStopWords() {
  static const TWordList list = TotalWords() + SummarySectionWords() + ActivitySectionWords() +
                                TWordList{u"TRANSFERS"} + CheckSectionWords() +
                                DepositSectionWords() + WithdrawalSectionWords() + PageBreakWords();
  return list;
}

const TWordList& HeaderExclusionWords() {
  static const TWordList list{u"AMOUNTS", u"MINIMUM PAYMENT", u"TRANSFER", u"TRANSIT"};
  return list;
}
