#pragma once

#include "support/pdf_fixture.h"

// Statements whose printed balances the balance check compares with the rows read: a March bank
// statement that opens at 1,000.00 and closes at 1,120.50 over three rows (Grocery Outlet
// -79.50, Payroll Deposit +250.00, Electric Company -50.00), and a card statement whose previous
// balance of 500.00 grows by purchases of 220.00 and shrinks by a payment of 100.00 to 620.00.

struct TBalanceLayout {
  bool summary = false;        // both balances beside the letterhead, above the table
  bool balanceRows = false;    // beginning and ending balance rows inside the table
  bool balanceColumn = false;  // a running balance column
  int dropRow = -1;            // a row (0-2) left out, as a reader that missed it would
  bool creditMarks = false;    // every balance printed with " CR" after it (in credit)
};

// Date, Description, Withdrawals, Deposits (and Balance), rows dated MM/DD.
TPdfFixture BalanceBankStatement(const TBalanceLayout& layout);

// Date, Description, Amount; purchases printed positive, the payment with a minus. Previous and
// New Balance in a summary box.
TPdfFixture BalanceCardStatement(bool dropPayment);
