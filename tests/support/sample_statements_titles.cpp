/*
 * Builds one-page sample statements where section titles, summary boxes, notes and sub-lines sit
 * near a transaction table. Each builder pairs the drawn pages with the transactions a reader
 * should take from them. Each fills a TSampleStatement with a name, a layout sentence and pages
 * drawn through TPdfFixture text calls and TRowWriter rows, and some set the input date order.
 * Expected transactions are "date|signed amount|description|" strings with ISO dates, money in
 * positive and money out negative. TitleSampleStatements gathers eight samples, three of them from
 * one builder that varies only the note above the table.
 */
#include "support/sample_statements.h"

namespace {

// The top of a bank-account statement: bank, account, the period.
void AccountTop(TPdfFixture& pdf, const char* period) {
  // Text takes the string, x, baseline and font size, and returns the fixture, so calls chain; the
  // account number shares the period's baseline at the right.
  pdf.Text("Harbour Lane Savings", 72, 50, 14).Text("Current Account", 72, 70, 11);
  pdf.Text(QString::fromUtf8(period), 72, 90, 9);
  pdf.Text("Account no. 20417733", 380, 90, 9);
}

// Date, description, money out, money in, balance.
const QList<TColumn> kLedgerColumns{72, 150, {390, true}, {460, true}, {540, true}};

// On this card statement a payment prints negative and charges positive, so each sign is flipped
// in the expected list: "-$1,200.00" becomes 1200.00 and "$84.20" becomes -84.20. The box adds up:
// 1,200.00 - 1,200.00 + 310.45 + 0.00 = 310.45, and the charges 84.20 + 16.00 + 210.25 make the
// 310.45 of new charges.
TSampleStatement SummaryBoxAboveFirstTable() {
  TSampleStatement s;
  s.name = QStringLiteral("summary_box_above_first_table");
  s.layout = QStringLiteral(
      "card statement, one page; a box titled Account Summary (previous balance, payments, new "
      "charges, new balance) beside a payment warning whose three columns of sentences hold "
      "'You will pay off the balance'; below them Date, Description, Amount (no balance "
      "column) with a payment and charges, signed");
  TPdfFixture& pdf = s.pdf;
  pdf.Text("Travel Rewards Card", 72, 50, 14);
  pdf.Text("Closing Date 02/21/25", 72, 70, 9);
  pdf.Text("Account Ending 9-31187", 72, 82, 9);
  // The warning on the left comes first in the page's text; the box on the right after it.
  pdf.Text("Minimum Payment Warning:", 72, 120, 9);
  // The warning's rows start at baseline 136 like the box on the right, so both blocks share
  // lines; its "11 years" and "$1,136" must not be read as a transaction.
  TRowWriter(pdf, {{72}, {180}, {290}}, 136, 12)
      .Row({"If you make no additional", "You will pay off the balance", "And you will pay an"})
      .Row({"charges and each month", "shown on this statement in", "estimated total of..."})
      .Row({"you pay...", "about...", ""})
      .Skip(0.5)
      .Row({"Only the Minimum Payment Due", "11 years", "$1,136"});
  pdf.Text("Account Summary", 400, 120, 11);
  TRowWriter(pdf, {{400}, {560, true}}, 136, 12)
      .Row({"Previous Balance", "$1,200.00"})
      .Row({"Payments/Credits", "-$1,200.00"})
      .Row({"New Charges", "+$310.45"})
      .Row({"Fees", "+$0.00"})
      .Row({"New Balance", "$310.45"});
  // No inputDateOrder is set; 02/21/25 can only read month-first, since 21 is no month.
  TRowWriter(pdf, {{72}, {140}, {540, true}}, 250)
      .Row({"Date", "Description", "Amount"})
      .Row({"02/03/25", "AUTOPAY PAYMENT RECEIVED - THANK YOU", "-$1,200.00"})
      .Row({"02/05/25", "CORNER MARKET SEATTLE WA", "$84.20"})
      .Row({"02/09/25", "CITY PARKING GARAGE", "$16.00"})
      .Row({"02/14/25", "RIVERSIDE BOOKS PORTLAND OR", "$210.25"});
  // Only the four dated table rows are expected; the box's lines have no date.
  s.transactions = QStringList{
      "2025-02-03|1200.00|AUTOPAY PAYMENT RECEIVED - THANK YOU|",
      "2025-02-05|-84.20|CORNER MARKET SEATTLE WA|",
      "2025-02-09|-16.00|CITY PARKING GARAGE|",
      "2025-02-14|-210.25|RIVERSIDE BOOKS PORTLAND OR|",
  };
  return s;
}

// The same account statement under a note whose sentence holds a section title's words.
TSampleStatement TitleWordsInsideSentence(const char* name, const char* note) {
  TSampleStatement s;
  s.name = QString::fromUtf8(name);
  s.layout = QStringLiteral(
                 "bank account, one page; a note of one sentence in small type above the table "
                 "(its words may start like a section title): "
                 "'%1'; then Date, Description, Money out, Money in, Balance with money in and "
                 "out")
                 .arg(QString::fromUtf8(note));
  AccountTop(s.pdf, "01/03/2025 - 31/03/2025");
  s.pdf.Text(QString::fromUtf8(note), 72, 140, 6);
  // The balances give an opening of 160.40: plus 1,850.00 is 2,010.40, less 6.80 is 2,003.60, plus
  // 200.00 is 2,203.60, less 74.15 is 2,129.45.
  TRowWriter(s.pdf, kLedgerColumns, 180)
      .Row({"Date", "Description", "Money out", "Money in", "Balance"})
      .Row({"03/03/2025", "Salary Northwind Traders", "", "1,850.00", "2,010.40"})
      .Row({"07/03/2025", "Corner Bakery", "6.80", "", "2,003.60"})
      .Row({"12/03/2025", "Transfer from Savings", "", "200.00", "2,203.60"})
      .Row({"20/03/2025", "Electric Company", "74.15", "", "2,129.45"});
  // D/M/Y makes 07/03/2025 the seventh of March, hence 2025-03-07; read month-first it would fall
  // in July.
  s.inputDateOrder = QStringLiteral("D/M/Y");
  s.transactions = QStringList{
      "2025-03-03|1850.00|Salary Northwind Traders|",
      "2025-03-07|-6.80|Corner Bakery|",
      "2025-03-12|200.00|Transfer from Savings|",
      "2025-03-20|-74.15|Electric Company|",
  };
  return s;
}

// Each of the three sections is titled with the same period wording, so only a title's first words
// set the booked section apart; the expected list holds its three rows and nothing from the
// pending or reverted rows.
TSampleStatement NotBookedSections() {
  TSampleStatement s;
  s.name = QStringLiteral("pending_and_reverted_sections");
  s.layout = QStringLiteral(
      "bank account, one page; three sections each titled on a line of its own with the "
      "period: 'Pending from ... to ...' (Start date, Description, Money out, Money in: one "
      "row), 'Account transactions from ... to ...' (Date, Description, Money out, Money in, "
      "Balance), 'Reverted from ... to ...' (two rows); only the account transactions are "
      "booked");
  AccountTop(s.pdf, "1 March 2025 - 31 March 2025");
  const QList<TColumn> pendingColumns{72, 150, {390, true}, {460, true}};
  s.pdf.Text("Pending from 1 March 2025 to 31 March 2025", 72, 120, 12);
  TRowWriter(s.pdf, pendingColumns, 140)
      .Row({"Start date", "Description", "Money out", "Money in"})
      .Row({"31 Mar 2025", "City Transit", "5.65", ""});
  s.pdf.Text("Account transactions from 1 March 2025 to 31 March 2025", 72, 190, 12);
  TRowWriter(s.pdf, kLedgerColumns, 210)
      .Row({"Date", "Description", "Money out", "Money in", "Balance"})
      .Row({"03 Mar 2025", "Top-up from Card", "", "100.00", "100.00"})
      .Row({"10 Mar 2025", "Corner Bakery", "6.80", "", "93.20"})
      .Row({"18 Mar 2025", "Book Shop", "12.50", "", "80.70"});
  s.pdf.Text("Reverted from 1 March 2025 to 31 March 2025", 72, 290, 12);
  TRowWriter(s.pdf, pendingColumns, 310)
      .Row({"Start date", "Description", "Money out", "Money in"})
      .Row({"11 Mar 2025", "Money Transfer Service", "200.00", ""})
      .Row({"21 Mar 2025", "Ride Hailing", "13.27", ""});
  s.inputDateOrder = QStringLiteral("D/M/Y");
  s.transactions = QStringList{
      "2025-03-03|100.00|Top-up from Card|",
      "2025-03-10|-6.80|Corner Bakery|",
      "2025-03-18|-12.50|Book Shop|",
  };
  return s;
}

TSampleStatement SummaryBlockUnderTable() {
  TSampleStatement s;
  s.name = QStringLiteral("summary_block_under_table");
  s.layout = QStringLiteral(
      "bank account, one page; Date, Description, Money out, Money in, Balance, dates printed "
      "on every row; right under the last row a large title SUMMARY over a block without "
      "dates: opening balance, 'Total debited 3 Transactions', 'Total credited 1 "
      "Transactions', closing and average monthly balance, each figure under the money and "
      "balance columns");
  AccountTop(s.pdf, "01/01/2025 - 31/01/2025");
  // The Opening Balance row has a date but only a balance, so it is not expected as a transaction.
  TRowWriter(s.pdf, kLedgerColumns, 130)
      .Row({"Date", "Description", "Money out", "Money in", "Balance"})
      .Row({"01/01/2025", "Opening Balance", "", "", "5,352.79"})
      .Row({"06/01/2025", "Salary Northwind Traders", "", "1,000.00", "6,352.79"})
      .Row({"07/01/2025", "Card Payment Daily Needs", "966.00", "", "5,386.79"})
      .Row({"07/01/2025", "Rent Transfer", "1,100.00", "", "4,286.79"})
      .Row({"07/01/2025", "Electric Company", "66.00", "", "4,220.79"});
  // The 24-point title stands right under the last row, and the block's figures at 460 and 540
  // fall under the money-in and balance columns.
  s.pdf.Text("SUMMARY", 72, 232, 24);
  TRowWriter(s.pdf, {150, 300, {460, true}, {540, true}}, 256)
      .Row({"Opening balance", "", "", "5,352.79"})
      .Row({"Total debited", "3 Transactions", "-2,132.00", ""})
      .Row({"Total credited", "1 Transactions", "+1,000.00", ""})
      .Row({"Closing balance", "", "", "4,220.79"})
      .Row({"Average monthly balance", "", "", "4,855.89"});
  s.inputDateOrder = QStringLiteral("D/M/Y");
  s.transactions = QStringList{
      "2025-01-06|1000.00|Salary Northwind Traders|",
      "2025-01-07|-966.00|Card Payment Daily Needs|",
      "2025-01-07|-1100.00|Rent Transfer|",
      "2025-01-07|-66.00|Electric Company|",
  };
  return s;
}

// A balance of 2,000.54 after the 2,000.00 salary puts the opening at 0.54; the 10.00 top-up then
// gives 2,010.54, and 4.48 and 6.06 out leave 2,006.06 and 2,000.00.
TSampleStatement SubLinesWithFigures() {
  TSampleStatement s;
  s.name = QStringLiteral("sub_lines_with_figures");
  s.layout = QStringLiteral(
      "bank account, one page; Date, Description, Money out, Money in, Balance, each row with "
      "its date; under a top-up a sub-line in small type with the fee and the gross sum in the "
      "money-in column ('Fee: 0.17' ... '10.17'), under a card payment in a foreign currency "
      "the exchange rate with the foreign amount in the money-out column ('6.00')");
  AccountTop(s.pdf, "01/04/2025 - 30/04/2025");
  TPdfFixture& pdf = s.pdf;
  TRowWriter(pdf, kLedgerColumns, 130)
      .Row({"Date", "Description", "Money out", "Money in", "Balance"})
      .Row({"01/04/2025", "Salary Northwind Traders", "", "2,000.00", "2,000.54"})
      .Row({"07/04/2025", "Top-up by card", "", "10.00", "2,010.54"});
  // The undated 6-point sub-lines lie between rows; "10.17" is right-anchored under money in, yet
  // the top-up stays 10.00 in the expected list.
  pdf.Text("Fee: 0.17", 150, 167, 6);
  RightAligned(pdf, "10.17", 460, 167, 6);
  pdf.Text("From: card ending 0642", 150, 174, 6);
  TRowWriter(pdf, kLedgerColumns, 190)
      .Row({"30/04/2025", "Online Service Subscription", "4.48", "", "2,006.06"});
  pdf.Text("Rate 1.00 GBP = 1.34 USD", 150, 197, 6);
  // "6.00" stands under money out, but the row's expected amount is the 4.48 on its dated line.
  RightAligned(pdf, "6.00", 390, 197, 6);
  pdf.Text("To: Online Service, CA", 150, 204, 6);
  TRowWriter(pdf, kLedgerColumns, 220).Row({"30/04/2025", "Corner Bakery", "6.06", "", "2,000.00"});
  s.inputDateOrder = QStringLiteral("D/M/Y");
  s.transactions = QStringList{
      "2025-04-01|2000.00|Salary Northwind Traders|",
      "2025-04-07|10.00|Top-up by card|",
      "2025-04-30|-4.48|Online Service Subscription|",
      "2025-04-30|-6.06|Corner Bakery|",
  };
  return s;
}

// The box repeats the settlement's -11.46 as the total of -8.45 and -3.01, with no date on any
// amount line, so the settlement is expected once, from the table.
TSampleStatement SettlementBoxUnderTable() {
  TSampleStatement s;
  s.name = QStringLiteral("settlement_box_under_table");
  s.layout = QStringLiteral(
      "bank account, one page; Date, Description, Amount (signed), a settlement row booked "
      "last; well below it a box titled with the account number, its period line "
      "'01/10/2021 - 31/12/2021' and the itemised interest lines and their total, without "
      "dates, under the amount column");
  AccountTop(s.pdf, "01/12/2021 - 31/12/2021");
  const QList<TColumn> columns{72, 150, {540, true}};
  TRowWriter(s.pdf, columns, 130)
      .Row({"Date", "Description", "Amount"})
      .Row({"07/12/2021", "Transfer from J Doe", "183.68"})
      .Row({"09/12/2021", "Direct debit Power Co", "-200.00"})
      .Row({"30/12/2021", "Settlement", "-11.46"});
  s.pdf.Text("Settlement for account 5434805604", 72, 230, 10);
  TRowWriter(s.pdf, columns, 246)
      .Row({"01/10/2021 - 31/12/2021"})
      .Row({"", "Arranged overdraft - variable debit interest 6.99% p.a.", "-8.45"})
      .Row({"", "Unarranged overdraft - variable debit interest 6.99% p.a.", "-3.01"})
      .Row({"", "Settlement", "-11.46"});
  s.inputDateOrder = QStringLiteral("D/M/Y");
  s.transactions = QStringList{
      "2021-12-07|183.68|Transfer from J Doe|",
      "2021-12-09|-200.00|Direct debit Power Co|",
      "2021-12-30|-11.46|Settlement|",
  };
  return s;
}

}  // namespace

// The three notes open with "The balance", "Pending" and "Account summary", words a section title
// might start with.
QList<TSampleStatement> TitleSampleStatements() {
  return {SummaryBoxAboveFirstTable(),
          TitleWordsInsideSentence(
              "pending_words_inside_a_note",
              "The balance on this statement can differ from the balance shown in the app. The "
              "statement balance only reflects completed transactions, while the app shows the "
              "balance available for use, which accounts for pending transactions."),
          TitleWordsInsideSentence("pending_sentence_above_table",
                                   "Pending card payments may still change."),
          TitleWordsInsideSentence("summary_sentence_above_table",
                                   "Account summary figures are shown below."),
          NotBookedSections(),
          SummaryBlockUnderTable(),
          SubLinesWithFigures(),
          SettlementBoxUnderTable()};
}
