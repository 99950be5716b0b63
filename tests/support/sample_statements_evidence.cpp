#include "support/sample_statements.h"

// Statements whose own evidence decides what the titles and words would get wrong: signs proved
// by the printed balances, signs printed as marks of their own, the year in the title line, and
// a bank-like name inside a word of the body text.

namespace {

void AccountHead(TPdfFixture& pdf, const char* title, const char* period) {
  pdf.Text("Harbor Point Savings Bank", 72, 60, 14).Text(title, 72, 80, 11);
  pdf.Text("Account 30012291", 72, 104, 9);
  if (*period) pdf.Text(period, 72, 118, 9);
}

// One amount column under a title naming both directions: the titles give every row one sign,
// the running balance rises with the money in.
TSampleStatement OneColumnBothWays(const char* name, const char* amountTitle) {
  TSampleStatement s;
  s.name = QString::fromLatin1(name);
  s.layout = QStringLiteral(
                 "current account, one page, input order D/M/Y; Date, Description, '%1' (one "
                 "unsigned amount column for both directions), Balance; the running balance "
                 "alone tells money in from money out")
                 .arg(QString::fromUtf8(amountTitle));
  s.inputDateOrder = QStringLiteral("D/M/Y");
  AccountHead(s.pdf, "Current Account Statement", "Statement Period 01/03/2024 - 31/03/2024");
  TRowWriter(s.pdf, {72, 150, {420, true}, {520, true}}, 160)
      .Row({"Date", "Description", amountTitle, "Balance"})
      .Row({"01/03/2024", "Opening balance", "", "1,000.00"})
      .Row({"04/03/2024", "Grocery Market", "54.20", "945.80"})
      .Row({"08/03/2024", "Salary Northwind Ltd", "2,350.00", "3,295.80"})
      .Row({"15/03/2024", "Electricity bill", "96.40", "3,199.40"})
      .Row({"22/03/2024", "Refund Online Store", "19.99", "3,219.39"});
  s.transactions = QStringList{
      "2024-03-04|-54.20|Grocery Market|", "2024-03-08|2350.00|Salary Northwind Ltd|",
      "2024-03-15|-96.40|Electricity bill|", "2024-03-22|19.99|Refund Online Store|"};
  s.balance = QStringLiteral("balanced");
  return s;
}

// A debit and a credit column whose titles say the opposite of what the money did, in the
// bank's book-keeping view (money paid in is the bank's debt: "Debit"), the running balance
// proving which is which.
TSampleStatement SwappedColumnPair() {
  TSampleStatement s;
  s.name = QStringLiteral("debit_credit_titles_bank_view");
  s.layout = QStringLiteral(
      "current account, one page, input order D/M/Y; Date, Description, Credit, Debit, Balance, "
      "the titles in the bank's view: money out printed under Credit, money in under Debit; the "
      "running balance falls with the first column and rises with the second");
  s.inputDateOrder = QStringLiteral("D/M/Y");
  AccountHead(s.pdf, "Current Account Statement", "Statement Period 01/05/2024 - 31/05/2024");
  TRowWriter(s.pdf, {72, 150, {370, true}, {450, true}, {530, true}}, 160)
      .Row({"Date", "Description", "Credit", "Debit", "Balance"})
      .Row({"02/05/2024", "Card payment bakery", "12.40", "", "487.60"})
      .Row({"06/05/2024", "Salary Northwind Ltd", "", "2,350.00", "2,837.60"})
      .Row({"13/05/2024", "Standing order rent", "1,250.00", "", "1,587.60"})
      .Row({"20/05/2024", "Transfer from savings", "", "300.00", "1,887.60"})
      .Row({"28/05/2024", "Account fee", "4.90", "", "1,882.70"});
  s.transactions =
      QStringList{"2024-05-02|-12.40|Card payment bakery|", "2024-05-06|2350.00|Salary Northwind Ltd|",
                  "2024-05-13|-1250.00|Standing order rent|",
                  "2024-05-20|300.00|Transfer from savings|", "2024-05-28|-4.90|Account fee|"};
  return s;
}

// A C or D printed as a word of its own after each amount, the legend below the table.
TSampleStatement SeparateMarks(bool card) {
  TSampleStatement s;
  s.name = card ? QStringLiteral("card_c_d_marks_apart") : QStringLiteral("account_c_d_marks_apart");
  s.layout = QStringLiteral(
                 "%1, one page, input order D/M/Y; Date, Transaction Details, Amount; each "
                 "amount followed by a one-letter C or D of its own a few points right of it; "
                 "legend 'C=Credit; D=Debit' under the table")
                 .arg(card ? QStringLiteral("credit card") : QStringLiteral("current account"));
  s.inputDateOrder = QStringLiteral("D/M/Y");
  TPdfFixture& pdf = s.pdf;
  if (card) {
    pdf.Text("Harbor Point Card Services", 72, 60, 14)
        .Text("Credit Card Statement", 72, 80, 11)
        .Text("Card Number 4375 XXXX XXXX 9007", 72, 104, 9)
        .Text("Statement Period 10/09/2023 - 09/10/2023", 72, 118, 9);
  } else {
    AccountHead(pdf, "Savings Account Statement", "Statement Period 10/09/2023 - 09/10/2023");
  }
  pdf.Text("Date", 72, 160, 9).Text("Transaction Details", 150, 160, 9);
  RightAligned(pdf, QStringLiteral("Amount"), 480, 160);
  const char* rows[][4] = {{"09 Sep 23", "CASHBACK CREDIT", "46.00", "C"},
                           {"12 Sep 23", "PAYMENT RECEIVED 0000412", "774.00", "C"},
                           {"14 Sep 23", "CITY CABS BANGALORE", "306.00", "D"},
                           {"18 Sep 23", "FOOD DELIVERY BANGALORE", "2,395.00", "D"}};
  double top = 178;
  for (const auto& row : rows) {
    pdf.Text(row[0], 72, top, 9).Text(row[1], 150, top, 9);
    RightAligned(pdf, QString::fromLatin1(row[2]), 480, top);
    pdf.Text(row[3], 492, top, 9);
    top += 14;
  }
  pdf.Text("C=Credit; D=Debit; EMI=Monthly Installments", 72, top + 20, 7);
  s.transactions = QStringList{
      "2023-09-09|46.00|CASHBACK CREDIT|", "2023-09-12|774.00|PAYMENT RECEIVED 0000412|",
      "2023-09-14|-306.00|CITY CABS BANGALORE|", "2023-09-18|-2395.00|FOOD DELIVERY BANGALORE|"};
  return s;
}

// The branch address of the letterhead starts with a word that begins like a bank's name, and
// a notice in the upper half holds another inside a longer word: neither names a bank.
TSampleStatement NameInsideWords() {
  TSampleStatement s;
  s.name = QStringLiteral("bank_like_words_in_letterhead");
  s.layout = QStringLiteral(
      "current account, one page, input order D/M/Y; letterhead with a branch address line "
      "'Chaseside House, Harbor Road' and a notice holding 'Absatz' and 'Discovery'; Date, "
      "Description, Withdrawals, Deposits; no balances");
  s.inputDateOrder = QStringLiteral("D/M/Y");
  TPdfFixture& pdf = s.pdf;
  pdf.Text("Harbor Point Savings Bank", 72, 60, 14)
      .Text("Chaseside House, Harbor Road", 72, 76, 9)
      .Text("Current Account Statement", 72, 96, 11)
      .Text("Account 30012291", 72, 112, 9)
      .Text("Statement Period 01/06/2024 - 30/06/2024", 72, 126, 9)
      .Text("Discovery Absatz notice", 360, 112, 8);
  TRowWriter(pdf, {72, 150, {400, true}, {500, true}}, 160)
      .Row({"Date", "Description", "Withdrawals", "Deposits"})
      .Row({"03/06/2024", "Grocery Market", "54.20", ""})
      .Row({"10/06/2024", "Salary Northwind Ltd", "", "2,350.00"})
      .Row({"17/06/2024", "Electricity bill", "96.40", ""});
  s.transactions = QStringList{"2024-06-03|-54.20|Grocery Market|",
                               "2024-06-10|2350.00|Salary Northwind Ltd|",
                               "2024-06-17|-96.40|Electricity bill|"};
  return s;
}

// The statement's only year is in its title line, after the title's words; the rows print day
// and month alone.
TSampleStatement YearInTitleLine(const char* name, const char* title, const char* dateTitle,
                                 const char* textTitle, const char* amountTitle,
                                 const char* titleEnd = "") {
  TSampleStatement s;
  s.name = QString::fromLatin1(name);
  s.layout = QStringLiteral(
                 "current account, one page, input order D/M/Y; the title line '%1' holds the "
                 "only year; rows dated dd/mm; Date, Description, Amount")
                 .arg(QString::fromUtf8(title));
  s.inputDateOrder = QStringLiteral("D/M/Y");
  TPdfFixture& pdf = s.pdf;
  pdf.Text("Harbor Point Savings Bank", 72, 60, 14)
      .Text(QString::fromUtf8(title), 72, 84, 11)
      .Text("Account 30012291", 72, 104, 9);
  // The title's date printed apart, at the right end of its line.
  if (*titleEnd) RightAligned(pdf, QString::fromUtf8(titleEnd), 540, 84, 11);
  TRowWriter(pdf, {72, 150, {480, true}}, 150)
      .Row({dateTitle, textTitle, amountTitle})
      .Row({"12/02", "Grocery Market", "-54,20"})
      .Row({"19/02", "Salary Northwind Ltd", "2 350,00"})
      .Row({"28/02", "Electricity bill", "-96,40"});
  s.transactions = QStringList{"2020-02-12|-54.20|Grocery Market|",
                               "2020-02-19|2350.00|Salary Northwind Ltd|",
                               "2020-02-28|-96.40|Electricity bill|"};
  return s;
}

// A top-up row with a sub-line under it giving the fee and the gross amount in the money-in
// column: the running balance steps by the net amount alone.
TSampleStatement GrossSubLine() {
  TSampleStatement s;
  s.name = QStringLiteral("fee_sub_line_outside_balance");
  s.layout = QStringLiteral(
      "current account, one page, input order D/M/Y; Date, Description, Money out, Money in, "
      "Balance; under a top-up row a sub-line without a date 'Fee: 0.17' with the gross 10.17 "
      "in the money-in column and no balance; every other row prints its balance");
  s.inputDateOrder = QStringLiteral("D/M/Y");
  AccountHead(s.pdf, "Current Account Statement", "Statement Period 01/04/2024 - 30/04/2024");
  TRowWriter(s.pdf, {72, 150, {370, true}, {450, true}, {530, true}}, 160)
      .Row({"Date", "Description", "Money out", "Money in", "Balance"})
      .Row({"02/04/2024", "Card payment bakery", "4.99", "", "95.01"})
      .Row({"07/04/2024", "Top-up by card", "", "10.00", "105.01"})
      .Row({"", "Fee: 0.17", "", "10.17", ""})
      .Row({"09/04/2024", "Sushi bar", "7.95", "", "97.06"})
      .Row({"15/04/2024", "Salary Northwind Ltd", "", "800.00", "897.06"});
  s.transactions = QStringList{
      "2024-04-02|-4.99|Card payment bakery|", "2024-04-07|10.00|Top-up by card|",
      "2024-04-09|-7.95|Sushi bar|", "2024-04-15|800.00|Salary Northwind Ltd|"};
  return s;
}

}  // namespace

// The balances printed under the table in lakh grouping, then a box of another account part with
// a closing balance of its own, and a sentence naming the new balance beside a fee table's figure:
// the statement's own opening and closing are those around its rows.
TSampleStatement BalancesUnderTheTable() {
  TSampleStatement s;
  s.name = QStringLiteral("balances_under_the_table");
  s.layout = QStringLiteral(
      "savings account, one page, input order D/M/Y; Date, Description, Debit, Credit, Balance "
      "with lakh grouping (1,00,000.00); under the table an opening and a closing balance, then "
      "a hold-balance box with its own closing balance 0.00, then a sentence holding 'new "
      "balance' beside a charge of 0.00");
  s.inputDateOrder = QStringLiteral("D/M/Y");
  AccountHead(s.pdf, "Savings Account Statement", "Statement Period 01/01/2025 - 31/01/2025");
  const QList<TColumn> columns{72, 150, {380, true}, {450, true}, {530, true}};
  TRowWriter rows(s.pdf, columns, 160);
  rows.Row({"Date", "Description", "Debit", "Credit", "Balance"})
      .Row({"05/01/2025", "Salary credit Northwind", "", "25,000.00", "1,25,000.00"})
      .Row({"09/01/2025", "Rent transfer", "12,655.00", "", "1,12,345.00"});
  const double y = rows.Top() + 30;
  s.pdf.Text("Opening balance", 250, y, 9);
  RightAligned(s.pdf, "1,00,000.00", 530, y);
  s.pdf.Text("Closing balance", 250, y + 14, 9);
  RightAligned(s.pdf, "1,12,345.00", 530, y + 14);
  s.pdf.Text("Hold balance", 72, y + 50, 10);
  s.pdf.Text("Opening balance", 250, y + 64, 9);
  s.pdf.Text("Closing balance", 250, y + 78, 9);
  RightAligned(s.pdf, "0.00", 530, y + 78);
  s.pdf.Text("Interest is charged on the new balance and on all new purchases from the day", 72,
             y + 110, 7);
  RightAligned(s.pdf, "0.00", 530, y + 110, 7);
  s.transactions = QStringList{"2025-01-05|25000.00|Salary credit Northwind|",
                               "2025-01-09|-12655.00|Rent transfer|"};
  s.balance = QStringLiteral("balanced");
  return s;
}

QList<TSampleStatement> EvidenceSampleStatements() {
  return {OneColumnBothWays("one_column_debito_credito", "Débito/Crédito"),
          OneColumnBothWays("one_column_debit_credit", "Debit/Credit"), SwappedColumnPair(),
          SeparateMarks(true), SeparateMarks(false), NameInsideWords(),
          YearInTitleLine("year_in_title_line_en", "Account statement as at 06/03/2020", "Date",
                          "Description", "Amount"),
          YearInTitleLine("year_in_title_apart_fr", "Compte courant - relevé de compte",
                          "Date", "Libellé", "Montant", "06/03/2020"),
          GrossSubLine(), BalancesUnderTheTable()};
}
