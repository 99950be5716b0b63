#pragma once

#include "pdf/page/word_lists.h"

// Combined vocabularies of the statement run, each prepared once.

// Any column title.
const TWordList& AllHeaderWords();
// Titles a header line may start with.
const TWordList& HeaderStartWords();
// Texts that contain column words without being column titles.
const TWordList& HeaderExclusionWords();

// A row that states a balance instead of booking money: an opening, previous, closing or daily
// balance ("Start balance", "Balance brought forward", "Alter Saldo", "Solde créditeur au",
// "Saldo do dia"), in the languages of the column titles. Totals are not balance rows, nor
// balances booked as transactions ("Credit balance refund").
bool IsBalanceRow(const QString& text);

// A line summing up the rows above it in the words of another language ("Summe Soll",
// "Totale movimenti", "Totaal af", "Total des opérations", "Total movimientos", "Soma"), whole
// words: "Summer Sale" or "Totalenergies" name none.
bool IsTotalOfOtherLanguage(const QString& text);

// Balances that statements book as transactions of their own ("CREDIT BALANCE").
const TKeywordList& BalanceTransactionWords();
