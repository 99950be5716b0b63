/*
 * Checks the statement word lists. IsBalanceRow accepts opening, closing and daily balance titles
 * in several languages, but rejects bookings that only contain a balance word.
 * IsTotalOfOtherLanguage needs its total word to stand as a whole word. MatchesStart with
 * SectionStopWords looks only at how a text begins.
 */
#include <gtest/gtest.h>

#include "model/match_helper.h"
#include "pdf/statement/statement_words.h"

namespace {

TEST(BalanceRowTest, OpeningClosingAndDailyBalancesInTheStatementLanguages) {
  for (const char* text :
       {"Start balance", "Balance brought forward", "Last month's balance", "PREVIOUS BALANCE",
        "Alter Saldo", "Neuer Kontostand", "SOLDE CREDITEUR AU 29/02/2016",
        "Solde débiteur au 29/01/2016", "Saldo do dia", "Saldo anterior", "Saldo iniziale",
        "Eindsaldo"})
    EXPECT_TRUE(IsBalanceRow(QString::fromUtf8(text))) << text;
}

// Each text holds a balance word yet is a booking, a total or a plain payee, so matching on the
// word alone would fail here.
TEST(BalanceRowTest, BookingsTotalsAndBookedBalancesAreNot) {
  for (const char* text :
       {"Balance transfer to card 4401", "Card payment to Saldo Shop", "Interest on balance",
        "Total balance", "Credit balance refund", "SEPA Überw. Einzel", "Grocery Outlet"})
    EXPECT_FALSE(IsBalanceRow(QString::fromUtf8(text))) << text;
}

TEST(TotalOfOtherLanguageTest, TotalsInTheStatementLanguagesWholeWords) {
  for (const char* text : {"Summe Soll", "Totale movimenti", "Totaal af", "Total des opérations",
                           "Sous-total", "Total movimientos", "Soma", "ZWISCHENSUMME 1.250,00"})
    EXPECT_TRUE(IsTotalOfOtherLanguage(QString::fromUtf8(text))) << text;
  // The first four texts carry a total word's letters inside a longer word; "Total balance" is
  // rejected too, even though its first word stands alone.
  for (const char* text : {"Summer Sale", "Totalenergies", "Somatic Clinic", "Sumatra Coffee",
                           "Total balance"})
    EXPECT_FALSE(IsTotalOfOtherLanguage(QString::fromUtf8(text))) << text;
}

// The page layer's row walk and the statement's table walk end a table at the same titles.
TEST(SectionStopTest, TitlesOfEveryKindOfSectionEndATable) {
  for (const char* text : {"TOTAL DEPOSITS 1,200.00", "Summary of checks written", "TRANSFERS",
                           "Transaksiegeskiedenis", "CHECKS IN NUMBER ORDER", "Money Added",
                           "OTROS DÉBITOS", "continued on next page"})
    EXPECT_TRUE(MatchesStart(QString::fromUtf8(text), SectionStopWords())) << text;
  // These begin like a stop title (a transfer, a check) but are ordinary rows, so the match must
  // not fire on them.
  for (const char* text : {"Transfer to savings", "Grocery Outlet", "Check 1043"})
    EXPECT_FALSE(MatchesStart(QString::fromUtf8(text), SectionStopWords())) << text;
}

}  // namespace
