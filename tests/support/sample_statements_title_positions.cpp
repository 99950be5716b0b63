/*
 * Builds sample statements whose column titles must be found by where they stand on the page, and
 * collects them in TitlePositionSampleStatements. Most cases go through Titled, which prints the
 * shared AccountHead, one title row with its body rows through TRowWriter, and a footer. Cases
 * whose titles stand off their columns print the titles by hand with Text or RightAligned and
 * write only the body rows through TRowWriter. Each case pairs its fixture with a layout note, the
 * order of its printed dates and the expected transactions as date|amount|description|reference
 * lines.
 */
#include "support/sample_statements.h"

// Column titles read by where they stand: unknown titles between known ones, a title wrapped
// onto the next line, a table title right over the column titles, columns named by their cells,
// and empty cells printed as a dash.

namespace {

// Prints bank name, statement title, account number and the given period at x 40 between y 60 and
// 112, above every table that the cases using it start at y 150 or lower.
void AccountHead(TPdfFixture& pdf, const char* period) {
  pdf.Text("Riverside Mutual Savings", 40, 60, 14)
      .Text("Statement of Account", 40, 80, 11)
      .Text("Account 5512 0098 7731", 40, 98, 9)
      .Text(period, 40, 112, 9);
}

// One table under titles in the given columns; rows are written under the titles.
TSampleStatement Titled(const char* name, const char* layout, QList<TColumn> columns,
                        std::initializer_list<const char*> titles,
                        QList<std::initializer_list<const char*>> rows, QStringList transactions) {
  TSampleStatement s;
  s.name = QString::fromUtf8(name);
  s.layout = QString::fromUtf8(layout);
  s.inputDateOrder = QStringLiteral("D/M/Y");
  AccountHead(s.pdf, "Statement period 01/03/2025 to 31/03/2025");
  // The title row goes at y 160 and each body row 16 points further down; empty titles and rows
  // leave only the head and footer, which the credit card case in UnknownTitles uses to print its
  // titles by hand.
  TRowWriter writer(s.pdf, std::move(columns), 160, 16);
  writer.Row(titles);
  for (const auto& row : rows) writer.Row(row);
  // The footer is written after the body at y 760, far below the rows these cases pass.
  s.pdf.Text(QStringLiteral("Page 1 of 1"), 520, 760, 8);
  s.transactions = std::move(transactions);
  return s;
}

QList<TSampleStatement> UnknownTitles() {
  QList<TSampleStatement> list;
  // Category at x 260 stands between the text columns and Amount; its cells must stay out of the
  // expected descriptions, and the balances confirm the signs: 975.10 + 2,150.00 = 3,125.10, less
  // 61.35 gives 3,063.75.
  list << Titled("titles_unknown_between_text_and_money",
                 "current account; Date, Details, Category (a title no list knows, its own "
                 "column of text), Amount, Balance: the category is no part of the description "
                 "and does not hide the money titles right of it",
                 {40, 100, 260, {470, true}, {560, true}},
                 {"Date", "Details", "Category", "Amount", "Balance"},
                 {{"03/03/2025", "Corner Bookshop", "Books and stationery", "-24.90", "975.10"},
                  {"07/03/2025", "Salary March", "Income", "2,150.00", "3,125.10"},
                  {"12/03/2025", "Fuel Station North", "Motoring", "-61.35", "3,063.75"}},
                 {"2025-03-03|-24.90|Corner Bookshop|", "2025-03-07|2150.00|Salary March|",
                  "2025-03-12|-61.35|Fuel Station North|"});
  // Channel at x 350 stands just right of Withdrawals at 330; amounts under Withdrawals are
  // expected negative and those under Deposits positive, as 1,461.80 + 15.00 = 1,476.80 and less
  // 100.00 gives 1,376.80.
  list << Titled("titles_unknown_between_money",
                 "current account; Date, Description, Withdrawals, Channel (unknown title), "
                 "Deposits, Balance: the channel column stands between the two money columns",
                 {40, 100, {330, true}, 350, {480, true}, {560, true}},
                 {"Date", "Description", "Withdrawals", "Channel", "Deposits", "Balance"},
                 {{"04/03/2025", "Water utility", "38.20", "Online", "", "1,461.80"},
                  {"09/03/2025", "Refund garden centre", "", "Branch", "15.00", "1,476.80"},
                  {"18/03/2025", "Cash machine High St", "100.00", "Card", "", "1,376.80"}},
                 {"2025-03-04|-38.20|Water utility|", "2025-03-09|15.00|Refund garden centre|",
                  "2025-03-18|-100.00|Cash machine High St|"});
  // The descriptions start well left of their title, which the word lists also read as a date.
  TSampleStatement card = Titled(
      "titles_unknown_after_transaction_details",
      "credit card; DATE, TRANSACTION DETAILS (descriptions start left of it), MERCHANT "
      "CATEGORY (unknown), AMOUNT with Cr/Dr marks",
      {40, 90, 300, {520, true}}, {}, {},
      {"2021-04-17|2334.00|NEFT PAYMENT RECEIVED|", "2021-04-23|-461.00|ONLINE BOOKSHOP|",
       "2021-05-11|116.00|CASHBACK CREDIT APR|"});
  // Titled was given no titles or rows, so its writer printed nothing here; DATE stands 4 points
  // right of the dates at 40, and TRANSACTION DETAILS at 140, 50 points right of the descriptions
  // at 90.
  card.pdf.Text("DATE", 44, 190, 9).Text("TRANSACTION DETAILS", 140, 190, 9);
  card.pdf.Text("MERCHANT CATEGORY", 320, 190, 9);
  RightAligned(card.pdf, "AMOUNT", 520, 190);
  // The rows start one 16-point step under the titles, with the category cells at 330 rather than
  // the 300 passed to Titled; Cr amounts are expected positive and Dr negative, so 461.00 Dr
  // becomes -461.00.
  TRowWriter(card.pdf, {40, 90, 330, {520, true}}, 206, 16)
      .Row({"17/04/2021", "NEFT PAYMENT RECEIVED", "", "2,334.00 Cr"})
      .Row({"23/04/2021", "ONLINE BOOKSHOP", "Books and stationery", "461.00 Dr"})
      .Row({"11/05/2021", "CASHBACK CREDIT APR", "", "116.00 Cr"});
  list << card;
  return list;
}

// A title that no list knows over the descriptions, in a header without a description title:
// its cells make it the description column.
TSampleStatement TextColumnNamedByCells() {
  // No Description title is printed, so only the Counterparty cells at x 100 can fill the
  // description field; 493.50 + 820.00 = 1,313.50, and less 17.45 gives 1,296.05.
  return Titled("titles_text_column_by_cells",
                "current account; Date, Counterparty (unknown title over the descriptions), "
                "Debit, Credit, Balance: the text column is the description",
                {40, 100, {400, true}, {480, true}, {560, true}},
                {"Date", "Counterparty", "Debit", "Credit", "Balance"},
                {{"02/03/2025", "City Parking Services", "6.50", "", "493.50"},
                 {"14/03/2025", "Harbour Freight Ltd", "", "820.00", "1,313.50"},
                 {"21/03/2025", "Greenleaf Pharmacy", "17.45", "", "1,296.05"}},
                {"2025-03-02|-6.50|City Parking Services|",
                 "2025-03-14|820.00|Harbour Freight Ltd|", "2025-03-21|-17.45|Greenleaf Pharmacy|"});
}

// "Withdrawn" too wide for its column: its last letter stands on the line under the title.
TSampleStatement WrappedMoneyTitle() {
  TSampleStatement s;
  s.name = QStringLiteral("titles_money_title_wrapped");
  s.layout = QStringLiteral(
      "mobile money statement; Date, Details, Paid in, Withdrawn, Balance; the last letter of "
      "'Withdrawn' wraps onto the line under the titles; every row prints 0.00 in the money "
      "column it does not use");
  s.inputDateOrder = QStringLiteral("D/M/Y");
  AccountHead(s.pdf, "Statement period 01/03/2025 to 31/03/2025");
  // No column is paired with true here, unlike the money columns of the other cases.
  const QList<TColumn> columns{40, 120, 380, 450, 520};
  // The 'n' shares x 450 with 'Withdraw' but stands 10 points lower at y 170, and the body starts
  // at 188, below that lone letter.
  s.pdf.Text("Date", 40, 160, 9)
      .Text("Details", 120, 160, 9)
      .Text("Paid in", 380, 160, 9)
      .Text("Withdraw", 450, 160, 9)
      .Text("Balance", 520, 160, 9)
      .Text("n", 450, 170, 9);
  // Each row fills both money columns, the unused one with 0.00, so the sign follows the column of
  // the non-zero amount: 1,000.00 Withdrawn is -1000.00, while 4,243.00 less 13.00 gives 4,230.00.
  TRowWriter(s.pdf, columns, 188, 16)
      .Row({"02/03/2025", "Customer transfer to J Mwangi", "0.00", "1,000.00", "4,243.00"})
      .Row({"02/03/2025", "Transfer charge", "0.00", "13.00", "4,230.00"})
      .Row({"06/03/2025", "Deposit at agent", "2,500.00", "0.00", "6,730.00"});
  s.transactions =
      QStringList{"2025-03-02|-1000.00|Customer transfer to J Mwangi|",
                  "2025-03-02|-13.00|Transfer charge|", "2025-03-06|2500.00|Deposit at agent|"};
  return s;
}

// Dates with times printed so close before the details that a text layer gives both as one
// piece, which reads as a date.
TSampleStatement DateTimeTouchingDetails() {
  TSampleStatement s;
  s.name = QStringLiteral("titles_date_time_touching_details");
  s.layout = QStringLiteral(
      "mobile money statement; Date, Details, Paid in, Withdrawn, Balance; the dates with times "
      "end a few points before the details start");
  s.inputDateOrder = QStringLiteral("D/M/Y");
  AccountHead(s.pdf, "Statement period 01/03/2025 to 31/03/2025");
  // The details column begins 6 points past the right end of a 9-point date-time printed at x 40,
  // close enough for a text layer to join both into one piece.
  const double details = 40 + TPdfFixture::TextWidth(QStringLiteral("2025-03-02 10:48:41"), 9) + 6;
  // The titles share the writer with the rows, so 'Details' stands at the same x as its cells; the
  // expected dates keep only the day, and the balances run 4,243.00 less 57.00 to 4,186.00, then
  // plus 10,000.00 to 14,186.00.
  TRowWriter(s.pdf, {40, details, {440, true}, {500, true}, {560, true}}, 160, 16)
      .Row({"Date", "Details", "Paid in", "Withdrawn", "Balance"})
      .Row({"2025-03-02 10:48:41", "Pay Bill Online to City Water", "0.00", "1,000.00",
            "4,243.00"})
      .Row({"2025-03-05 16:27:05", "Customer Transfer Charge", "0.00", "57.00", "4,186.00"})
      .Row({"2025-03-09 09:15:50", "Business Payment from Employer", "10,000.00", "0.00",
            "14,186.00"});
  s.transactions = QStringList{"2025-03-02|-1000.00|Pay Bill Online to City Water|",
                               "2025-03-05|-57.00|Customer Transfer Charge|",
                               "2025-03-09|10000.00|Business Payment from Employer|"};
  return s;
}

// A table's title printed right over its column titles, reaching over the first two of them;
// the descriptions start left of their title.
TSampleStatement TableTitleOverTitles() {
  TSampleStatement s;
  s.name = QStringLiteral("titles_table_title_right_above");
  s.layout = QStringLiteral(
      "savings account; the table title 'TRANSACTION OVERVIEW' stands right over 'Date' and the "
      "start of 'Transaction Details', one line above them; Date, Transaction Details, Debit, "
      "Credit, Balance; the descriptions start well left of their title");
  s.inputDateOrder = QStringLiteral("D/M/Y");
  AccountHead(s.pdf, "Statement period 01/03/2025 to 31/03/2025");
  // The table title starts at x 36, left of 'Date' at 44, and stands 16 points above the column
  // titles with nothing between them.
  s.pdf.Text("TRANSACTION OVERVIEW", 36, 150, 11)
      .Text("Date", 44, 166, 9)
      .Text("Transaction Details", 150, 166, 9);
  RightAligned(s.pdf, "Debit", 420, 166);
  RightAligned(s.pdf, "Credit", 490, 166);
  RightAligned(s.pdf, "Balance", 560, 166);
  // Descriptions begin at x 100 while their title starts at 150; balances run 1,380,735.80 less
  // 5,000.00 to 1,375,735.80, then plus 12,000.00 to 1,387,735.80.
  TRowWriter(s.pdf, {40, 100, {420, true}, {490, true}, {560, true}}, 182, 16)
      .Row({"02/03/2025", "UPI/DR/5002842/Mobile recharge", "695.00", "", "1,380,735.80"})
      .Row({"06/03/2025", "ATM CASH 50061 HARBOUR BRANCH", "5,000.00", "", "1,375,735.80"})
      .Row({"15/03/2025", "NEFT/CR/Pension credit", "", "12,000.00", "1,387,735.80"});
  s.transactions = QStringList{"2025-03-02|-695.00|UPI/DR/5002842/Mobile recharge|",
                               "2025-03-06|-5000.00|ATM CASH 50061 HARBOUR BRANCH|",
                               "2025-03-15|12000.00|NEFT/CR/Pension credit|"};
  return s;
}

// "Transaction Reference" printed as one title over descriptions that start left of it and
// reach under its second word.
TSampleStatement TwoWordTitleOverLongCells() {
  TSampleStatement s;
  s.name = QStringLiteral("titles_two_words_over_long_cells");
  s.layout = QStringLiteral(
      "savings account; Date, Transaction Reference, Ref No, Debit, Credit, Balance; the "
      "descriptions start left of their title and reach under both of its words; an opening "
      "balance line puts its amount under the title's second word");
  s.inputDateOrder = QStringLiteral("D/M/Y");
  AccountHead(s.pdf, "Statement period 01/03/2025 to 31/03/2025");
  // 'Transaction Reference' is printed as a single piece at x 150, while 'Ref No' at 310 is a
  // column whose cells stay empty in every row.
  s.pdf.Text("Date", 44, 160, 9).Text("Transaction Reference", 150, 160, 9);
  s.pdf.Text("Ref No", 310, 160, 9);
  RightAligned(s.pdf, "Debit", 430, 160);
  RightAligned(s.pdf, "Credit", 490, 160);
  RightAligned(s.pdf, "Balance", 560, 160);
  // This line's date is written 01-03-25 inside the text and its amount is right-aligned at 300,
  // under the title and not in a money column; it has no expected transaction.
  s.pdf.Text("Opening Balance on 01-03-25:", 40, 176, 9);
  RightAligned(s.pdf, "1,381,430.80", 300, 176);
  // The balances link the rows: 1,381,430.80 less 324.00 is 1,381,106.80, less 5,000.00 is
  // 1,376,106.80, plus 12,000.00 is 1,388,106.80.
  TRowWriter(s.pdf, {40, 100, 310, {430, true}, {490, true}, {560, true}}, 192, 16)
      .Row({"02/03/2025", "UPI/DR/500217358065/WWW ADAN/HDFC/adanione1./UPI", "", "324.00", "",
            "1,381,106.80"})
      .Row({"06/03/2025", "ATM CASH 50061 SEAWOODS BRANCH NAVI MUMBAI", "", "5,000.00", "",
            "1,376,106.80"})
      .Row({"15/03/2025", "NEFT/CR/7731/Pension credit March", "", "", "12,000.00",
            "1,388,106.80"});
  s.transactions =
      QStringList{"2025-03-02|-324.00|UPI/DR/500217358065/WWW ADAN/HDFC/adanione1./UPI|",
                  "2025-03-06|-5000.00|ATM CASH 50061 SEAWOODS BRANCH NAVI MUMBAI|",
                  "2025-03-15|12000.00|NEFT/CR/7731/Pension credit March|"};
  return s;
}

// The statement's only table sits under an "Account Summary" title; a pending list under its
// own title follows and stays out.
TSampleStatement SummaryTitleOverTable() {
  TSampleStatement s;
  s.name = QStringLiteral("titles_summary_title_heads_table");
  s.layout = QStringLiteral(
      "credit card; 'Account Summary' centred right over DATE, DESCRIPTION, AMOUNT with Cr/Dr "
      "marks; then 'Pending Transactions' over a table of the same titles, whose row is no "
      "transaction");
  s.inputDateOrder = QStringLiteral("D/M/Y");
  // The head is printed here without AccountHead, with 'Account Summary' at x 250, 14 points above
  // the title row at y 164.
  s.pdf.Text("Riverside Card Services", 40, 60, 14)
      .Text("Credit Card Statement", 40, 80, 11)
      .Text("Statement period 16/04/2021 - 15/05/2021", 40, 98, 9)
      .Text("Account Summary", 250, 150, 11);
  // Both tables share these columns and the same three titles, so only the section titles above
  // them tell them apart.
  const QList<TColumn> columns{40, 120, {520, true}};
  TRowWriter(s.pdf, columns, 164, 16)
      .Row({"DATE", "DESCRIPTION", "AMOUNT"})
      .Row({"17/04/2021", "NEFT PAYMENT RECEIVED", "2,334.00 Cr"})
      .Row({"23/04/2021", "ONLINE BOOKSHOP BANGALORE IN", "461.00 Dr"})
      .Row({"11/05/2021", "CASHBACK CREDIT APR", "116.00 Cr"});
  // The pending table starts at y 276 under its own title; its 3,000.00 Dr hold has no expected
  // transaction.
  s.pdf.Text("Pending Transactions", 40, 260, 11);
  TRowWriter(s.pdf, columns, 276, 16)
      .Row({"DATE", "DESCRIPTION", "AMOUNT"})
      .Row({"14/05/2021", "HOTEL RESERVATION HOLD", "3,000.00 Dr"});
  s.transactions = QStringList{"2021-04-17|2334.00|NEFT PAYMENT RECEIVED|",
                               "2021-04-23|-461.00|ONLINE BOOKSHOP BANGALORE IN|",
                               "2021-05-11|116.00|CASHBACK CREDIT APR|"};
  return s;
}

// The same titles under "Account Summary" over a box of totals, whose only dated lines are the
// opening and closing balances: the box stays out, the activity under it is read.
TSampleStatement SummaryTitleOverTotals() {
  TSampleStatement s;
  s.name = QStringLiteral("titles_summary_title_over_totals");
  s.layout = QStringLiteral(
      "checking account; 'Account Summary' right over Date, Description, Amount holding the "
      "beginning balance, counts of credits and debits and the ending balance; then 'Account "
      "Activity' over Post Date, Description, Debits, Credits, Balance");
  // The dates here are month first, as 09/21/2018 shows.
  s.inputDateOrder = QStringLiteral("M/D/Y");
  s.pdf.Text("Riverside Community Bank", 40, 60, 14)
      .Text("Statement period 09/01/2018 - 09/21/2018", 40, 80, 9)
      .Text("Account Summary", 40, 120, 11);
  // The box holds two dated balance lines and two undated count lines; none of them is expected as
  // a transaction.
  TRowWriter(s.pdf, {40, 110, {330, true}}, 134, 12)
      .Row({"Date", "Description", "Amount"})
      .Row({"09/01/2018", "Beginning Balance", "$1,805.47"})
      .Row({"", "2 Credit(s) This Period", "$1,293.20"})
      .Row({"", "2 Debit(s) This Period", "$414.45"})
      .Row({"09/21/2018", "Ending Balance", "$2,684.22"});
  s.pdf.Text("Account Activity", 40, 210, 11);
  // The totals agree with the activity: credits 1,000.00 + 293.20 = 1,293.20, debits 114.45 +
  // 300.00 = 414.45, and 1,805.47 less 114.45 gives the first balance, 1,691.02.
  TRowWriter(s.pdf, {40, 110, {400, true}, {480, true}, {560, true}}, 226, 12)
      .Row({"Post Date", "Description", "Debits", "Credits", "Balance"})
      .Row({"09/04/2018", "POS Debit Grocery Store", "114.45", "", "1,691.02"})
      .Row({"09/07/2018", "Payroll Deposit", "", "1,000.00", "2,691.02"})
      .Row({"09/12/2018", "Online Transfer Savings", "300.00", "", "2,391.02"})
      .Row({"09/18/2018", "Mobile Deposit", "", "293.20", "2,684.22"});
  s.transactions = QStringList{
      "2018-09-04|-114.45|POS Debit Grocery Store|", "2018-09-07|1000.00|Payroll Deposit|",
      "2018-09-12|-300.00|Online Transfer Savings|", "2018-09-18|293.20|Mobile Deposit|"};
  return s;
}

// Every empty cell of the reference and money columns holds a dash, far from the amounts.
TSampleStatement DashEmptyCells() {
  TSampleStatement s;
  s.name = QStringLiteral("amount_dash_marks_empty_cells");
  s.layout = QStringLiteral(
      "savings account; Date, Description, Ref No, Credit, Debit, Balance; empty reference, "
      "credit and debit cells print '-': a dash beside an amount column is no sign of its amount");
  s.inputDateOrder = QStringLiteral("D/M/Y");
  AccountHead(s.pdf, "Statement period 01/03/2025 to 31/03/2025");
  // Each amount shares its row with dashes, but its sign comes from its column alone: 695.00 under
  // Debit is expected as -695.00, and 1,380,735.80 + 12,000.00 gives 1,392,735.80.
  TRowWriter(s.pdf, {40, 100, {330, true}, {410, true}, {480, true}, {560, true}}, 160, 16)
      .Row({"Date", "Description", "Ref No", "Credit", "Debit", "Balance"})
      .Row({"02/03/2025", "Mobile bill payment", "-", "-", "695.00", "1,380,735.80"})
      .Row({"05/03/2025", "Pension credit", "-", "12,000.00", "-", "1,392,735.80"})
      .Row({"09/03/2025", "Cash withdrawal", "-", "-", "5,000.00", "1,387,735.80"});
  s.transactions = QStringList{"2025-03-02|-695.00|Mobile bill payment|",
                               "2025-03-05|12000.00|Pension credit|",
                               "2025-03-09|-5000.00|Cash withdrawal|"};
  return s;
}

}  // namespace

QList<TSampleStatement> TitlePositionSampleStatements() {
  QList<TSampleStatement> list;
  // UnknownTitles adds three statements and each other function one, eleven in all, in this order.
  list << UnknownTitles() << TextColumnNamedByCells() << WrappedMoneyTitle() << DateTimeTouchingDetails()
       << TableTitleOverTitles() << TwoWordTitleOverLongCells() << SummaryTitleOverTable() << SummaryTitleOverTotals()
       << DashEmptyCells();
  return list;
}
