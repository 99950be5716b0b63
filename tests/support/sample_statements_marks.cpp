/*
 * Builds sample bank statements. Each one is a TSampleStatement holding a drawn PDF, a name, a
 * layout text, the date order its cells use and the transactions expected from it. Each builder
 * draws its pages through TPdfFixture, mostly by handing rows of cell strings to a TRowWriter. It
 * then lists the expected transactions as "yyyy-mm-dd|amount|memo|" strings, with debits negative
 * and amounts plain, whatever marks, signs or currency the cells carry. CurrentAccountHead draws
 * the heading most of them share, and LetterSpaced with LetterSpacedWidth draws and measures text
 * spread out character by character.
 */
#include "support/sample_statements.h"

// Statements whose cells are written the many ways banks print one amount or one date: marks
// after the number, signs apart from it, currency signs, dates with times or without a year,
// letter-spaced text and watermark letters over the table.

namespace {

// Draws the same heading lines for every current-account sample at fixed positions; only the
// period line, at top 118, differs between callers.
void CurrentAccountHead(TPdfFixture& pdf, const char* period) {
  pdf.Text("Harbor Point Savings Bank", 72, 60, 14)
      .Text("Current Account Statement", 72, 80, 11)
      .Text("Account 30012291", 72, 104, 9)
      .Text(period, 72, 118, 9);
}

// Text set with extra room after every character, as letter-spaced type is printed: each
// character a piece of its own.
void LetterSpaced(TPdfFixture& pdf, const QString& text, double x, double baseline, double tracking,
                  double fontSize = 9) {
  // Walks the text one QChar at a time, with x holding the left edge of the next character.
  for (QChar c : text) {
    // Blanks are never drawn, so no space character reaches the PDF. A word gap exists only as the
    // room x moved on: the blank's width plus one tracking, added to the tracking after the
    // character before it, so it comes out wider than the gap inside a word.
    if (c != u' ') pdf.Text(QString(c), x, baseline, fontSize);
    // Every character, drawn or not, moves x by its own width plus the tracking, so the last
    // character also leaves a trailing tracking that LetterSpacedWidth does not count.
    x += TPdfFixture::TextWidth(QString(c), fontSize) + tracking;
  }
}

// Gives the span LetterSpaced covers from the first character's left edge to the last one's right
// edge: the text's width plus one tracking between each pair of characters, n − 1 in all. For
// "245.78 Dr", 9 characters at tracking 1.6, that is the width plus 12.8. It matches the drawn
// span as long as TextWidth of the whole string equals the sum of its characters' widths.
double LetterSpacedWidth(const QString& text, double tracking, double fontSize = 9) {
  return TPdfFixture::TextWidth(text, fontSize) + tracking * text.size() - tracking;
}

// Debits and credits are told apart only by the mark behind the number, written with or without a
// blank and as Cr, CR, Dr or DR. Each Dr becomes a minus in the expected amounts and each Cr none;
// the balances carry marks too but give no transaction.
TSampleStatement DebitCreditMarks() {
  TSampleStatement s;
  s.name = QStringLiteral("amount_dr_cr_marks");
  s.layout = QStringLiteral(
      "current account, one page, input order D/M/Y; Date, Description, Amount, Balance; amounts "
      "marked Cr/Dr after the number, with and without a blank, in either case; Indian digit "
      "grouping (8,65,352.79); dates '07 Jan, 2025' and '09 Jan 25'");
  s.inputDateOrder = QStringLiteral("D/M/Y");
  CurrentAccountHead(s.pdf, "Statement Period 01/01/2025 - 31/01/2025");
  // "09 Jan 25" must read as 2025 just like "07 Jan, 2025", as the expected dates show. In the
  // Indian grouping the commas of 8,65,352.79 stand every two digits above the thousands, and
  // 8,65,352.79 − 10,000.00 = 8,55,352.79 is the next balance.
  TRowWriter(s.pdf, {72, 150, {420, true}, {520, true}}, 160)
      .Row({"Date", "Description", "Amount", "Balance"})
      .Row({"07 Jan, 2025", "NEFT Salary Acme Ltd", "85,000.00 Cr", "8,65,352.79 Cr"})
      .Row({"09 Jan 25", "ATM Cash Withdrawal", "10,000.00 Dr", "8,55,352.79 Cr"})
      .Row({"12 Jan, 2025", "Star Bazaar Groceries", "2,456.78Dr", "8,52,896.01Cr"})
      .Row({"15 Jan, 2025", "Refund Online Store", "1,250.00CR", "8,54,146.01CR"})
      .Row({"20 Jan 25", "Electricity Bill", "3,210.50 DR", "8,50,935.51 CR"});
  // Expected rows come in printed order; the memo is the description as printed and the field
  // after the last bar stays empty.
  s.transactions = QStringList{
      "2025-01-07|85000.00|NEFT Salary Acme Ltd|", "2025-01-09|-10000.00|ATM Cash Withdrawal|",
      "2025-01-12|-2456.78|Star Bazaar Groceries|", "2025-01-15|1250.00|Refund Online Store|",
      "2025-01-20|-3210.50|Electricity Bill|"};
  return s;
}

// Cells carry the sign apart from the number, after it or as parentheses, with a decimal comma and
// dotted thousands; each form must come out as one signed number in the expected list.
TSampleStatement SignsApart() {
  TSampleStatement s;
  s.name = QStringLiteral("amount_signs_apart");
  s.layout = QStringLiteral(
      "current account, one page, input order D/M/Y, decimal commas and dotted thousands; period "
      "line with dotted full dates; Date, Description, Amount; rows dated '19.01.' without a year; "
      "signs apart from the number ('+ 154,00', '- 580,06'), a trailing minus, parentheses, euro "
      "signs before and after");
  s.inputDateOrder = QStringLiteral("D/M/Y");
  // The row dates "19.01." stop at the month, so the 2024 of every expected date can only come
  // from this period line.
  CurrentAccountHead(s.pdf, "Statement period 01.01.2024 - 31.01.2024");
  TRowWriter(s.pdf, {72, 150, {420, true}}, 160)
      .Row({"Date", "Description", "Amount"})
      .Row({"19.01.", "Credit transfer child benefit", "+ 154,00"})
      .Row({"19.01.", "Direct debit electricity", "- 580,06"})
      .Row({"23.01.", "Card payment bakery", "12,40-"})
      .Row({"25.01.", "Standing order rent", "- 1.250,00"})
      .Row({"28.01.", "Overdraft interest", "(3,15)"})
      .Row({"30.01.", "Refund insurance", "+ 1.020,00 \u20AC"})
      .Row({"31.01.", "Account fee", "\u20AC -4,90"});
  s.transactions = QStringList{"2024-01-19|154.00|Credit transfer child benefit|",
                               "2024-01-19|-580.06|Direct debit electricity|",
                               "2024-01-23|-12.40|Card payment bakery|",
                               "2024-01-25|-1250.00|Standing order rent|",
                               "2024-01-28|-3.15|Overdraft interest|",
                               "2024-01-30|1020.00|Refund insurance|",
                               "2024-01-31|-4.90|Account fee|"};
  return s;
}

TSampleStatement CurrencyCodes() {
  TSampleStatement s;
  s.name = QStringLiteral("amount_currency_signs");
  s.layout = QStringLiteral(
      "current account, one page, input order D/M/Y; Date, Description, Money out, Money in, "
      "Balance; amounts with pound signs, currency codes and 'Rs.' before or after the number; "
      "dates dd-mm-yy");
  s.inputDateOrder = QStringLiteral("D/M/Y");
  CurrentAccountHead(s.pdf, "Statement Period 01/02/2024 - 29/02/2024");
  // The dd-mm-yy date "02-02-24" reads day first, giving 2024-02-02. The balances follow the
  // amounts as printed: 1,191.60 + 2,350.00 = 3,541.60, − 120.00 = 3,421.60, + 1,500.00 =
  // 4,921.60, + 45.00 = 4,966.60.
  TRowWriter(s.pdf, {72, 140, {370, true}, {450, true}, {530, true}}, 160)
      .Row({"Date", "Description", "Money out", "Money in", "Balance"})
      .Row({"02-02-24", "Card Payment Village Bakery", "\u00A38.40", "", "\u00A31,191.60"})
      .Row({"05-02-24", "Salary Northwind Ltd", "", "\u00A3 2,350.00", "\u00A33,541.60"})
      .Row({"15-02-24", "Transfer to Travel Wallet", "CHF 120.00", "", "3,421.60 GBP"})
      .Row({"21-02-24", "Remittance from Family", "", "Rs. 1,500.00", "4,921.60 GBP"})
      .Row({"28-02-24", "Refund Hotel Booking", "", "45.00 USD", "4,966.60 GBP"});
  s.transactions = QStringList{
      "2024-02-02|-8.40|Card Payment Village Bakery|", "2024-02-05|2350.00|Salary Northwind Ltd|",
      "2024-02-15|-120.00|Transfer to Travel Wallet|", "2024-02-21|1500.00|Remittance from Family|",
      "2024-02-28|45.00|Refund Hotel Booking|"};
  return s;
}

// Each date cell holds a time of day after the date, in Y/M/D order; the expected dates keep only
// the date, so "2024-03-19 00:15:09" stays on the 19th.
TSampleStatement DatesWithTimes() {
  TSampleStatement s;
  s.name = QStringLiteral("dates_with_times");
  s.layout = QStringLiteral(
      "account activity, one page, input order Y/M/D; Date, Description, Amount, Balance; every "
      "date cell holds a date and a time ('2024-03-05 09:41:12')");
  s.inputDateOrder = QStringLiteral("Y/M/D");
  CurrentAccountHead(s.pdf, "Statement Period 2024-03-01 - 2024-03-31");
  // Balances check against the amounts: 976.50 + 300.00 = 1,276.50, then − 9.99 = 1,266.51.
  TRowWriter(s.pdf, {72, 180, {440, true}, {530, true}}, 160)
      .Row({"Date", "Description", "Amount", "Balance"})
      .Row({"2024-03-05 09:41:12", "Card purchase bookshop", "-23.50", "976.50"})
      .Row({"2024-03-07 18:02:45", "Transfer from savings", "300.00", "1,276.50"})
      .Row({"2024-03-19 00:15:09", "Online subscription", "-9.99", "1,266.51"});
  s.transactions = QStringList{"2024-03-05|-23.50|Card purchase bookshop|",
                               "2024-03-07|300.00|Transfer from savings|",
                               "2024-03-19|-9.99|Online subscription|"};
  return s;
}

// Each date cell spans two lines: the booking date on a line with the description and amount, and
// the value date alone on the line below with the other cells empty.
TSampleStatement StackedDates() {
  TSampleStatement s;
  s.name = QStringLiteral("dates_stacked_in_cell");
  s.layout = QStringLiteral(
      "current account, one page, input order D/M/Y; Date (booking over value date), "
      "Description, Debit, Credit; each row's date cell holds the booking date with the value "
      "date under it, dd-mm-yy; the value date differs from the booking date on two rows");
  s.inputDateOrder = QStringLiteral("D/M/Y");
  CurrentAccountHead(s.pdf, "Statement Period 01/04/2024 - 30/04/2024");
  TRowWriter rows(s.pdf, {72, 150, {420, true}, {500, true}}, 160, 11);
  // The blank row after the titles and the Skip(0.5) between pairs keep one booking/value pair
  // apart from the next. Only each pair's upper date is expected: 03-04-24 gives 2024-04-03, while
  // the 04-04-24 under it gives no transaction. On the 10-04-24 pair both lines read alike, yet
  // only one transaction is expected.
  rows.Row({"Date", "Description", "Debit", "Credit"})
      .Row({"", "", "", ""})
      .Row({"03-04-24", "Grocery Market", "54.20", ""})
      .Row({"04-04-24", "", "", ""})
      .Skip(0.5)
      .Row({"10-04-24", "Salary Northwind Ltd", "", "2,350.00"})
      .Row({"10-04-24", "", "", ""})
      .Skip(0.5)
      .Row({"17-04-24", "Electricity Direct Debit", "96.40", ""})
      .Row({"18-04-24", "", "", ""});
  s.transactions =
      QStringList{"2024-04-03|-54.20|Grocery Market|", "2024-04-10|2350.00|Salary Northwind Ltd|",
                  "2024-04-17|-96.40|Electricity Direct Debit|"};
  return s;
}

// Draws its table without TRowWriter, because the descriptions and amounts go down one character
// at a time through LetterSpaced; the dates and titles are plain text.
TSampleStatement LetterSpacedCells() {
  TSampleStatement s;
  s.name = QStringLiteral("letter_spaced_text");
  s.layout = QStringLiteral(
      "credit card, one page, input order D/M/Y; Date, Transaction Details, Amount; descriptions "
      "and amounts set letter-spaced (each character apart, a wider gap between words), amounts "
      "marked Dr and Cr");
  s.inputDateOrder = QStringLiteral("D/M/Y");
  TPdfFixture& pdf = s.pdf;
  pdf.Text("Harbor Point Card Services", 72, 60, 14)
      .Text("Credit Card Statement", 72, 80, 11)
      .Text("Card Number 4375 XXXX XXXX 9007", 72, 104, 9)
      .Text("Statement Period 01/03/2025 - 31/03/2025", 72, 118, 9);
  pdf.Text("Date", 72, 160, 9).Text("Transaction Details", 150, 160, 9);
  // Titles stand at top 160 and the rows start at 178, 16 apart.
  RightAligned(pdf, QStringLiteral("Amount"), 520, 160);
  // Extra room after each character, used both to draw the text and to measure it, so the two stay
  // in step.
  const double tracking = 1.6;
  const char* rows[][3] = {{"04/03/2025", "STAR COFFEE", "245.78 Dr"},
                           {"09/03/2025", "CITY BOOK STORE", "2,456.78 Dr"},
                           {"15/03/2025", "PAYMENT RECEIVED", "3,000.00 Cr"}};
  double top = 178;
  for (const auto& row : rows) {
    pdf.Text(row[0], 72, top, 9);
    LetterSpaced(pdf, QString::fromUtf8(row[1]), 150, top, tracking);
    const QString amount = QString::fromUtf8(row[2]);
    // Starting at 520 minus the spaced width puts the last character's right edge at 520, the x
    // the Amount title is right-aligned to. For "3,000.00 Cr", 11 characters, the start is 520 −
    // (width + 16).
    LetterSpaced(pdf, amount, 520 - LetterSpacedWidth(amount, tracking), top, tracking);
    top += 16;
  }
  // The expected memos are the words as they read, with single blanks, not the spaced characters.
  s.transactions =
      QStringList{"2025-03-04|-245.78|STAR COFFEE|", "2025-03-09|-2456.78|CITY BOOK STORE|",
                  "2025-03-15|3000.00|PAYMENT RECEIVED|"};
  return s;
}

// Unlike LetterSpacedCells, the blanks here are real characters in the cell strings: one between
// letters, two between words. The expected memos join each word's letters and keep one blank per
// word gap, and "2 , 4 5 6 . 7 8 Dr" must read as -2456.78.
TSampleStatement BlankSpacedCells() {
  TSampleStatement s;
  s.name = QStringLiteral("letter_spaced_blanks");
  s.layout = QStringLiteral(
      "credit card, one page, input order D/M/Y; Date, Transaction Details, Amount; the text "
      "itself spaced out with blanks: one blank between the characters of a word, two between "
      "words ('S T A R  C O F F E E'), amounts as '2 , 4 5 6 . 7 8 Dr'");
  s.inputDateOrder = QStringLiteral("D/M/Y");
  TPdfFixture& pdf = s.pdf;
  pdf.Text("Harbor Point Card Services", 72, 60, 14)
      .Text("Credit Card Statement", 72, 80, 11)
      .Text("Card Number 4375 XXXX XXXX 9007", 72, 104, 9)
      .Text("Statement Period 01/03/2025 - 31/03/2025", 72, 118, 9);
  TRowWriter(pdf, {72, 150, {520, true}}, 160, 16)
      .Row({"Date", "Transaction Details", "Amount"})
      .Row({"04/03/2025", "S T A R  C O F F E E", "2 4 5 . 7 8 Dr"})
      .Row({"09/03/2025", "C I T Y  B O O K  S T O R E", "2 , 4 5 6 . 7 8 Dr"})
      .Row({"15/03/2025", "P A Y M E N T  R E C E I V E D", "3 , 0 0 0 . 0 0 Cr"});
  s.transactions =
      QStringList{"2025-03-04|-245.78|STAR COFFEE|", "2025-03-09|-2456.78|CITY BOOK STORE|",
                  "2025-03-15|3000.00|PAYMENT RECEIVED|"};
  return s;
}

TSampleStatement WatermarkLetters() {
  TSampleStatement s;
  s.name = QStringLiteral("watermark_letters");
  s.layout = QStringLiteral(
      "current account, one page, input order D/M/Y; Date, Description, Money out, Money in, "
      "Balance; a large 'SAMPLE' printed down the page over the table, one upright letter under "
      "the other, the letters falling between and beside the rows' words");
  s.inputDateOrder = QStringLiteral("D/M/Y");
  CurrentAccountHead(s.pdf, "Statement Period 01/05/2024 - 31/05/2024");
  TRowWriter(s.pdf, {72, 150, {380, true}, {450, true}, {530, true}}, 170, 13)
      .Row({"Date", "Description", "Money out", "Money in", "Balance"})
      .Row({"02/05/2024", "Card Payment Village Bakery", "8.40", "", "1,191.60"})
      .Row({"05/05/2024", "Salary Northwind Ltd", "", "2,350.00", "3,541.60"})
      .Row({"09/05/2024", "Direct Debit Council Tax", "142.00", "", "3,399.60"})
      .Row({"14/05/2024", "Standing Order Rent", "900.00", "", "2,499.60"})
      .Row({"20/05/2024", "Card Payment Garden Centre", "36.15", "", "2,463.45"})
      .Row({"27/05/2024", "Transfer from Savings", "", "150.00", "2,613.45"});
  // Draws the six letters of SAMPLE at x 236 in size 16, at tops 168 to 238 in steps of 14. With
  // the rows starting at 170, they land inside the Description column, which begins at 150, among
  // the rows' words.
  double top = 168;
  for (QChar c : QStringLiteral("SAMPLE")) {
    s.pdf.Text(QString(c), 236, top, 16);
    top += 14;
  }
  // No watermark letter may reach a memo: the expected descriptions are exactly the cells as
  // written.
  s.transactions = QStringList{
      "2024-05-02|-8.40|Card Payment Village Bakery|", "2024-05-05|2350.00|Salary Northwind Ltd|",
      "2024-05-09|-142.00|Direct Debit Council Tax|",  "2024-05-14|-900.00|Standing Order Rent|",
      "2024-05-20|-36.15|Card Payment Garden Centre|", "2024-05-27|150.00|Transfer from Savings|"};
  return s;
}

TSampleStatement DottedDatesAfterPageCount() {
  TSampleStatement s;
  s.name = QStringLiteral("dates_dotted_after_page_count");
  s.layout = QStringLiteral(
      "German current account, two pages, input order D/M/Y; a box over each table with the page "
      "count '1/2' (read as a day and month) before rows dated '19.01.' without a year; Buchung, "
      "Wert, Vorgang/Buchungsinformation, Soll, Haben with signed amounts in both money columns; "
      "descriptions over several lines; a row whose amount's box is half as high as its dates' and starts above them, its check number on the line below; the title line repeated on the second page");
  s.inputDateOrder = QStringLiteral("D/M/Y");
  TPdfFixture& pdf = s.pdf;
  // The box above the table has columns of its own. Its Seite cell "1/2" looks like a day and
  // month, yet must give no transaction.
  const QList<TColumn> box{40, 100, 160, {450, true}};
  const QList<TColumn> table{40, 90, 140, {450, true}, {540, true}};
  pdf.Text("Musterbank Girokonto", 40, 60, 14)
      .Text("Kontoauszug vom 01.01.2020 bis 31.01.2020", 40, 84, 9);
  TRowWriter(pdf, box, 120)
      .Row({"Auszug", "Seite", "IBAN", "Alter Kontostand"})
      .Row({"001", "1/2", "DE31 2001 0020 9999 9999 99", "EUR + 2.853,82"});
  // The writer is named because the lone amount below is placed against its current position
  // before the next row is written.
  TRowWriter rows(pdf, table, 170, 11);
  rows.Row({"Buchung", "Wert", "Vorgang/Buchungsinformation", "Soll", "Haben"})
      .Skip()
      .Row({"19.01.", "19.01.", "Gutschr. SEPA", "", "+ 154,00"})
      .Row({"", "", "KINDERGELD ARBEITSAMT BONN"})
      .Skip()
      .Row({"19.01.", "19.01.", "SDD Lastschr", "- 580,06"})
      .Row({"", "", "STROMKOSTEN JAHRESABRECHNUNG"})
      .Row({"", "", "STADTWERKE MUSTERSTADT"})
      .Skip()
      .Row({"23.01.", "23.01.", "SDD Lastschr", "- 84,75"})
      .Row({"", "", "RUNDFUNKBEITRAG"})
      .Skip();
  // The amount's box, half as high as the dates' and starting above them, makes a line of its
  // own before the dates; the check number goes on below.
  RightAligned(pdf, QStringLiteral("- 75,00"), 450, rows.Top() - 3.5, 5);
  // The RightAligned call above must come before this row, while rows.Top() is still this row's
  // top; 3.5 above it is where the small amount box starts. The check number on the next line
  // joins the memo and also stands alone as the expected row's last field.
  rows.Row({"25.01.", "25.01.", "Inh. Scheck"}).Row({"", "", "2000123456789"});
  // Page 2 starts fresh writers at tops 60 and 110. Its box drops the balance column, and "2/2"
  // must again give no transaction.
  pdf.NewPage();
  TRowWriter(pdf, box, 60)
      .Row({"Auszug", "Seite", "IBAN"})
      .Row({"001", "2/2", "DE31 2001 0020 9999 9999 99"});
  // "+1.830,00" has no blank after the sign and gives 1830.00. The closing "Neuer Kontostand" line
  // puts a signed sum in the Soll column, yet gives no transaction.
  TRowWriter(pdf, table, 110, 11)
      .Row({"Buchung", "Wert", "Vorgang/Buchungsinformation", "Soll", "Haben"})
      .Skip()
      .Row({"25.01.", "25.01.", "Scheckeinreichung", "", "+1.830,00"})
      .Row({"", "", "EINGANG VORBEHALTEN"})
      .Skip()
      .Row({"29.01.", "29.01.", "SEPA Uberw. Einzel", "- 328,75"})
      .Row({"", "", "FINANZKASSE MUSTERSTADT"})
      .Skip(3)
      .Row({"", "", "Neuer Kontostand", "EUR + 3.769,26"});
  // Each memo joins a row's first description line with its continuation lines in printed order.
  // The -75.00 belongs to the 25.01. Inh. Scheck row, though it is printed above that row's dates.
  s.transactions = QStringList{
      "2020-01-19|154.00|Gutschr. SEPA KINDERGELD ARBEITSAMT BONN|",
      "2020-01-19|-580.06|SDD Lastschr STROMKOSTEN JAHRESABRECHNUNG STADTWERKE MUSTERSTADT|",
      "2020-01-23|-84.75|SDD Lastschr RUNDFUNKBEITRAG|",
      "2020-01-25|-75.00|Inh. Scheck 2000123456789|2000123456789",
      "2020-01-25|1830.00|Scheckeinreichung EINGANG VORBEHALTEN|",
      "2020-01-29|-328.75|SEPA Uberw. Einzel FINANZKASSE MUSTERSTADT|"};
  return s;
}

}  // namespace

// Returns the nine samples in a fixed order, each built anew by its function on every call.
QList<TSampleStatement> MarkSampleStatements() {
  return {DebitCreditMarks(), SignsApart(),        CurrencyCodes(),    DatesWithTimes(),
          StackedDates(),     LetterSpacedCells(), BlankSpacedCells(), WatermarkLetters(),
          DottedDatesAfterPageCount()};
}
