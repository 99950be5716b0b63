#include "pdf/statement/statement_words.h"

#include "model/match_helper.h"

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

namespace {

// The phrases a balance row starts with; balance-line words elsewhere include totals and any
// text naming a balance, which would also take "Balance transfer" bookings.
const TWordList& BalanceRowWords() {
  static const TWordList list{
      u"START BALANCE", u"END BALANCE", u"OPENING BALANCE", u"CLOSING BALANCE",
      u"BEGINNING BALANCE", u"ENDING BALANCE", u"PREVIOUS BALANCE", u"NEW BALANCE",
      u"OPEN BALANCE", u"CLOSE BALANCE", u"DAILY BALANCE", u"BALANCE BROUGHT FORWARD",
      u"BALANCE CARRIED FORWARD", u"BALANCE FORWARD", u"BROUGHT FORWARD", u"CARRIED FORWARD",
      u"LAST MONTH'S BALANCE", u"LAST MONTHS BALANCE", u"LAST STATEMENT BALANCE",
      // German
      u"ALTER SALDO", u"NEUER SALDO", u"ALTER KONTOSTAND", u"NEUER KONTOSTAND",
      u"ANFANGSSALDO", u"ENDSALDO", u"SALDOVORTRAG", u"KONTOSTAND AM",
      // French
      u"SOLDE CREDITEUR", u"SOLDE CRÉDITEUR", u"SOLDE DEBITEUR", u"SOLDE DÉBITEUR",
      u"ANCIEN SOLDE", u"NOUVEAU SOLDE", u"SOLDE PRECEDENT", u"SOLDE PRÉCÉDENT", u"SOLDE AU",
      u"SOLDE INITIAL", u"SOLDE FINAL", u"VOTRE ANCIEN SOLDE", u"VOTRE NOUVEAU SOLDE",
      // Portuguese and Spanish
      u"SALDO DO DIA", u"SALDO ANTERIOR", u"SALDO INICIAL", u"SALDO FINAL", u"SALDO DEL DIA",
      u"SALDO AL",
      // Italian
      u"SALDO INIZIALE", u"SALDO FINALE", u"SALDO PRECEDENTE",
      // Dutch
      u"BEGINSALDO", u"EINDSALDO", u"OPENINGSALDO", u"AFSLUITINGSALDO", u"VORIG SALDO",
      u"NIEUW SALDO"};
  return list;
}

}  // namespace

const TKeywordList& BalanceTransactionWords() {
  static const TKeywordList list(
      QStringLiteral("\"CREDIT BALANCE\",\"DEBIT BALANCE\",\"SERVICE\""));
  return list;
}

bool IsTotalOfOtherLanguage(const QString& text) {
  static const TWordList words{
      u"SUMME",           u"ZWISCHENSUMME",     u"UMSATZSUMME",   u"TOTALE",
      u"TOTALI",          u"SUBTOTALE",         u"TOTAAL",        u"SUBTOTAAL",
      u"TOTALEN",         u"TOTAL DES",         u"TOTAUX",        u"SOUS TOTAL",
      u"TOTAL MOVIMIENTOS", u"TOTAL CARGOS",    u"TOTAL ABONOS",  u"TOTAL DE",
      u"TOTAL DEBITOS",   u"TOTAL CREDITOS",    u"TOTAL DÉBITOS", u"TOTAL CRÉDITOS",
      u"SUMA",            u"SOMA"};
  return MatchesWholeWords(text, words);
}

bool IsBalanceRow(const QString& text) {
  return TMatchHelper::Match(text, BalanceRowWords(), false, true) &&
         !TMatchHelper::Match(text, BalanceTransactionWords(), false, false) &&
         !text.contains(u"TOTAL", Qt::CaseInsensitive);
}
