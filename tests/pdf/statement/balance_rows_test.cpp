#include <gtest/gtest.h>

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

TEST(BalanceRowTest, BookingsTotalsAndBookedBalancesAreNot) {
  for (const char* text :
       {"Balance transfer to card 4401", "Card payment to Saldo Shop", "Interest on balance",
        "Total balance", "Credit balance refund", "SEPA Überw. Einzel", "Grocery Outlet"})
    EXPECT_FALSE(IsBalanceRow(QString::fromUtf8(text))) << text;
}

}  // namespace
