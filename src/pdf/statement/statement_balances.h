#pragma once

#include <QList>

#include "model/balance_check.h"
#include "model/parsed_transaction.h"
#include "pdf/page/page.h"

class TCompleteTable;

// The balances a statement prints, read after the statement run, and the check whether the rows
// read add up to them.
//
// A printed balance is a line the run takes for a balance line (TotalKindOf) with an amount after
// its words: a row of a transaction table ("Balance brought forward ... 1,250.00", "SOLDE
// CREDITEUR AU 29/02 ... 92,00") or a line beside the tables ("Start balance  £8,009.60"). Its
// words tell whether it opens or closes the statement ("Previous", "New", "Alter", "Neuer"); a
// table row whose words say neither opens the statement above the first row read and closes it
// below the last. A summary prints them in cells too, read from the page's texts as extracted:
// the figure under its title ("Alter Kontostand" over "EUR + 2.853,82"), and a row of titles
// printed as one sum ("Previous Balance - Payments + Purchases = Total Due") over a row of
// figures, the first figure opening and the last closing. A card's amount owed ("Total Amount
// Due") closes the statement. The first opening and the last closing balance count. Running
// balances are those the rows read carry (TParsedTransaction::Balance), a 0 counting as not
// printed.
//
// Amounts are in the account holder's view: a card statement's balance owed is negative, so
// previous balance + purchases - payments = new balance holds as opening + rows = closing.
class TStatementBalances {
 public:
  // rows: the transactions of this statement, in the order read.
  static TBalanceInput Find(const TPageList& pages, const QList<TCompleteTable*>& tables,
                            const QList<TParsedTransaction*>& rows, int statementType);
  static TBalanceCheck Check(const TPageList& pages, const QList<TCompleteTable*>& tables,
                             const QList<TParsedTransaction*>& rows, int statementType) {
    return TBalanceCheck::Of(Find(pages, tables, rows, statementType));
  }
};
