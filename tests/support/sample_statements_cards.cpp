/*
 * Builds the credit-card sample statements. Each block fills one TSampleStatement with a name, a
 * layout description, a page drawn into its TPdfFixture through Text, RightAligned and TRowWriter,
 * and the transactions expected from that page. CardLetterhead, SummaryBoxes and PageFooter draw
 * the parts several samples share, writing straight into the fixture passed to them, so they add
 * text to whatever page is current. Expected lines read date|amount|description| with dates as
 * year-month-day. Purchases, fees and interest are negative there, and payments, credits and
 * returns positive, whatever sign or mark the page prints. Section titles, totals, summary boxes,
 * coupons and rate tables are drawn but never listed.
 */
#include "support/sample_statements.h"

namespace {

// The letterhead and account box every card sample starts with.
void CardLetterhead(TPdfFixture& pdf, const QString& card, const QString& closingLine) {
  // Only the card name and the period line change between callers, so each sample tests a
  // different period wording through closingLine: two full dates, 'to', two-digit years or month
  // names in words.
  pdf.Text(QStringLiteral("Harbor Point Financial"), 72, 50, 14);
  pdf.Text(card, 72, 68, 11);
  pdf.Text(QStringLiteral("Account Number ending in 4417"), 72, 86, 9);
  // The period line sits under the account line; the samples' layouts take the year for rows dated
  // without one from this line.
  pdf.Text(closingLine, 72, 100, 9);
  // Printed at the account line's height but further right, so the line holds a second text block
  // that carries no transaction.
  pdf.Text(QStringLiteral("Customer Service 1-800-555-0142"), 360, 86, 9);
}

// The account summary of a card statement, left, and the payment box beside it: labels with
// right-aligned amounts, none of them a transaction.
void SummaryBoxes(TPdfFixture& pdf, double top) {
  pdf.Text(QStringLiteral("Account Summary"), 72, top, 10);
  pdf.Text(QStringLiteral("Payment Information"), 340, top, 10);
  // Each row pairs a label with its printed amount, signs and dollar marks included; New Balance
  // follows from the others: 1,236.40 - 523.99 + 1,119.29 = 1,831.70.
  const char* summary[][2] = {{"Previous Balance", "$1,236.40"}, {"Payments, Credits", "-$523.99"},
                              {"Purchases", "+$1,119.29"},       {"Fees Charged", "+$0.00"},
                              {"Interest Charged", "+$0.00"},    {"New Balance", "$1,831.70"},
                              {"Credit Limit", "$5,000.00"}};
  // The payment box repeats New Balance and adds a due date printed with a year, so a full date
  // appears outside the transaction table.
  const char* payment[][2] = {{"New Balance", "$1,831.70"},
                              {"Minimum Payment Due", "$40.00"},
                              {"Payment Due Date", "03/02/2025"}};
  // Both boxes start 14 below their titles and step 12 per line; with top 130 the summary's seven
  // lines fall at 144 through 216, and the payment box's three at 144, 156 and 168.
  double line = top + 14;
  for (const auto& row : summary) {
    pdf.Text(QString::fromUtf8(row[0]), 72, line, 9);
    // Summary amounts end at x 290, left of the payment labels at 340, which keeps the two boxes
    // apart on every line they share.
    RightAligned(pdf, QString::fromUtf8(row[1]), 290, line);
    line += 12;
  }
  // Resetting line puts the payment box beside the summary rather than under it.
  line = top + 14;
  for (const auto& row : payment) {
    pdf.Text(QString::fromUtf8(row[0]), 340, line, 9);
    RightAligned(pdf, QString::fromUtf8(row[1]), 540, line);
    line += 12;
  }
}

// Places the footer at the same height on each page that calls it; card_two_pages prints its
// second page count at the top instead.
void PageFooter(TPdfFixture& pdf, const QString& text) {
  pdf.Text(text, 72, 750, 8);
}

}  // namespace

QList<TSampleStatement> CardSampleStatements() {
  // Each sample is built in its own block, so names such as s and rows can be reused; the list
  // keeps the order of appending.
  QList<TSampleStatement> samples;
  {
    TSampleStatement s;
    s.name = QStringLiteral("card_minus_payments");
    s.layout = QStringLiteral(
        "credit card, one page; letterhead with the billing period as two full dates; account "
        "summary and payment information boxes side by side (labels, signed amounts, due date); "
        "Transactions title; Date, Description, Amount (right-aligned); rows dated MM/DD; "
        "purchases positive, payment and refund printed with a minus");
    TPdfFixture& pdf = s.pdf;
    CardLetterhead(pdf, QStringLiteral("Platinum Rewards Credit Card"),
                   QStringLiteral("Billing Period 01/06/2025 - 02/05/2025"));
    // The summary box matches this sample's rows: purchases 54.23 + 41.07 + 1,023.99 = 1,119.29
    // and credits 500.00 + 23.99 = 523.99.
    SummaryBoxes(pdf, 130);
    pdf.Text(QStringLiteral("Transactions"), 72, 250, 11);
    pdf.Text(QStringLiteral("Date"), 72, 270, 9);
    pdf.Text(QStringLiteral("Description"), 140, 270, 9);
    RightAligned(pdf, QStringLiteral("Amount"), 540, 270);
    // Plain x values are left-aligned columns, and the {540, true} column holds the amounts the
    // layout calls right-aligned; rows start at 288, 18 below the header drawn by hand above.
    TRowWriter(pdf, {72, 140, {540, true}}, 288)
        .Row({"01/08", "CORNER GROCERY SPRINGFIELD", "54.23"})
        .Row({"01/12", "PAYMENT - THANK YOU", "-500.00"})
        .Row({"01/15", "CITY FUEL STATION", "41.07"})
        .Row({"01/22", "ONLINE BOOKSTORE", "1,023.99"})
        .Row({"01/30", "ONLINE BOOKSTORE REFUND", "-23.99"});
    PageFooter(pdf, QStringLiteral("Page 1 of 1"));
    // Signs are turned around from the page: the printed 54.23 purchase is expected as -54.23 and
    // the printed -500.00 payment as 500.00.
    s.transactions = QStringList{
        "2025-01-08|-54.23|CORNER GROCERY SPRINGFIELD|", "2025-01-12|500.00|PAYMENT - THANK YOU|",
        "2025-01-15|-41.07|CITY FUEL STATION|", "2025-01-22|-1023.99|ONLINE BOOKSTORE|",
        "2025-01-30|23.99|ONLINE BOOKSTORE REFUND|"};
    samples.append(s);
  }
  {
    TSampleStatement s;
    s.name = QStringLiteral("card_cr_marks");
    s.layout = QStringLiteral(
        "credit card, one page; letterhead with the billing period as two full dates; "
        "Date, Description, Amount (right-aligned); rows dated MM/DD; payment and credit "
        "marked with a trailing CR, once after a blank and once joined to the number");
    TPdfFixture& pdf = s.pdf;
    CardLetterhead(pdf, QStringLiteral("Everyday Cash Back Mastercard"),
                   QStringLiteral("Statement Period 03/04/2025 - 04/03/2025"));
    pdf.Text(QStringLiteral("Date"), 72, 190, 9);
    pdf.Text(QStringLiteral("Description"), 140, 190, 9);
    RightAligned(pdf, QStringLiteral("Amount"), 540, 190);
    // Both CR forms, '500.00 CR' with a blank and '40.00CR' joined to the figure, mark money back
    // and are expected positive; unmarked amounts are expected negative.
    TRowWriter(pdf, {72, 140, {540, true}}, 208)
        .Row({"03/05", "HARDWARE DEPOT", "112.40"})
        .Row({"03/09", "PAYMENT RECEIVED", "500.00 CR"})
        .Row({"03/14", "RIVERSIDE PHARMACY", "18.75"})
        .Row({"03/20", "HARDWARE DEPOT RETURN", "40.00CR"})
        .Row({"03/28", "STREAMING SERVICE", "15.99"});
    PageFooter(pdf, QStringLiteral("Page 1 of 1"));
    s.transactions = QStringList{
        "2025-03-05|-112.40|HARDWARE DEPOT|", "2025-03-09|500.00|PAYMENT RECEIVED|",
        "2025-03-14|-18.75|RIVERSIDE PHARMACY|", "2025-03-20|40.00|HARDWARE DEPOT RETURN|",
        "2025-03-28|-15.99|STREAMING SERVICE|"};
    samples.append(s);
  }
  {
    TSampleStatement s;
    s.name = QStringLiteral("card_post_dates");
    s.layout = QStringLiteral(
        "credit card, one page; letterhead with the billing period as two full dates; "
        "Trans Date, Post Date, Reference Number, Description, Amount (right-aligned); "
        "the transaction date is the date, the reference is no check number; a return in "
        "parentheses");
    TPdfFixture& pdf = s.pdf;
    CardLetterhead(pdf, QStringLiteral("Signature Visa Card"),
                   QStringLiteral("Billing Period 05/10/2025 - 06/09/2025"));
    pdf.Text(QStringLiteral("Trans Date"), 72, 190, 9);
    pdf.Text(QStringLiteral("Post Date"), 122, 190, 9);
    pdf.Text(QStringLiteral("Reference Number"), 172, 190, 9);
    pdf.Text(QStringLiteral("Description"), 300, 190, 9);
    RightAligned(pdf, QStringLiteral("Amount"), 540, 190);
    // The long digit strings have their own column between the post date and the description; the
    // expected lines keep them out of both the description and the amount.
    TRowWriter(pdf, {72, 122, 172, 300, {540, true}}, 208)
        .Row({"05/11", "05/13", "24692165131100013957720", "MOUNTAIN OUTFITTERS", "86.50"})
        .Row({"05/18", "05/18", "74431065138000194422018", "PAYMENT THANK YOU", "-350.00"})
        .Row({"05/24", "05/26", "24011345145009817734451", "BLUE LAKE DINER", "32.18"})
        .Row({"05/29", "05/30", "74431065149000194431377", "MOUNTAIN OUTFITTERS RETURN", "(40.00)"})
        .Row({"06/02", "06/03", "24692165153100018833904", "TRAIN TICKETS ONLINE", "129.00"});
    PageFooter(pdf, QStringLiteral("Page 1 of 1"));
    // The first column, the transaction date, gives the expected date even where the post date is
    // later, and the return printed in parentheses as (40.00) comes out as +40.00.
    s.transactions = QStringList{
        "2025-05-11|-86.50|MOUNTAIN OUTFITTERS|", "2025-05-18|350.00|PAYMENT THANK YOU|",
        "2025-05-24|-32.18|BLUE LAKE DINER|", "2025-05-29|40.00|MOUNTAIN OUTFITTERS RETURN|",
        "2025-06-02|-129.00|TRAIN TICKETS ONLINE|"};
    samples.append(s);
  }
  {
    TSampleStatement s;
    s.name = QStringLiteral("card_post_date_first");
    s.layout = QStringLiteral(
        "credit card, one page; Post Date, Trans Date, Ref #, Transaction Description, Amount "
        "(right-aligned); the transaction date (second column) is the date; short reference "
        "numbers; the payment marked CR; year from the billing cycle line");
    TPdfFixture& pdf = s.pdf;
    CardLetterhead(pdf, QStringLiteral("Cash Plus Visa Signature Card"),
                   QStringLiteral("Billing Cycle 10/14/2025 to 11/12/2025"));
    pdf.Text(QStringLiteral("Post Date"), 72, 190, 9);
    pdf.Text(QStringLiteral("Trans Date"), 120, 190, 9);
    pdf.Text(QStringLiteral("Ref #"), 170, 190, 9);
    pdf.Text(QStringLiteral("Transaction Description"), 220, 190, 9);
    RightAligned(pdf, QStringLiteral("Amount"), 540, 190);
    // Here the post date comes first, so a row posted one day after it was made is expected on the
    // earlier day, the second column's; the short Ref # values must not be read as amounts.
    TRowWriter(pdf, {72, 120, 170, 220, {540, true}}, 208)
        .Row({"10/16", "10/15", "5544", "SUNRISE BAKERY", "8.25"})
        .Row({"10/24", "10/24", "9031", "PAYMENT THANK YOU", "400.00 CR"})
        .Row({"11/03", "11/01", "2278", "MOUNTAIN VIEW GAS", "52.60"});
    PageFooter(pdf, QStringLiteral("Page 1 of 1"));
    s.transactions =
        QStringList{"2025-10-15|-8.25|SUNRISE BAKERY|", "2025-10-24|400.00|PAYMENT THANK YOU|",
                    "2025-11-01|-52.60|MOUNTAIN VIEW GAS|"};
    samples.append(s);
  }
  {
    TSampleStatement s;
    s.name = QStringLiteral("card_month_names");
    s.layout = QStringLiteral(
        "credit card, one page; period line 'Opening/Closing Date 12/13/24 - 01/12/25' over a "
        "year end; Date, Description, Amount (right-aligned); rows dated 'Dec 15', 'Jan 03' "
        "without a year: December rows in 2024, January rows in 2025");
    TPdfFixture& pdf = s.pdf;
    CardLetterhead(pdf, QStringLiteral("Travel Rewards Visa Signature"),
                   QStringLiteral("Opening/Closing Date 12/13/24 - 01/12/25"));
    pdf.Text(QStringLiteral("Date"), 72, 190, 9);
    pdf.Text(QStringLiteral("Description"), 140, 190, 9);
    RightAligned(pdf, QStringLiteral("Amount"), 540, 190);
    // The period crosses a year end in two-digit years, so a month-name row takes the opening year
    // when its month is December and the closing year when it is January, as the expected list
    // shows.
    TRowWriter(pdf, {72, 140, {540, true}}, 208)
        .Row({"Dec 15", "AIRPORT PARKING", "48.00"})
        .Row({"Dec 28", "PAYMENT THANK YOU", "-612.35"})
        .Row({"Jan 03", "HOTEL HARBORVIEW", "389.20"})
        .Row({"Jan 09", "CAFE MERIDIAN", "12.60"});
    PageFooter(pdf, QStringLiteral("Page 1 of 1"));
    s.transactions =
        QStringList{"2024-12-15|-48.00|AIRPORT PARKING|", "2024-12-28|612.35|PAYMENT THANK YOU|",
                    "2025-01-03|-389.20|HOTEL HARBORVIEW|", "2025-01-09|-12.60|CAFE MERIDIAN|"};
    samples.append(s);
  }
  {
    TSampleStatement s;
    s.name = QStringLiteral("card_month_names_period_words");
    s.layout = QStringLiteral(
        "credit card, one page; period line 'Statement Period: Dec 13, 2024 to Jan 12, 2025' in "
        "words; Trans, Post, Description, Amount ($, right-aligned); both dates of a row as "
        "month names without a year: December rows in 2024, January rows in 2025");
    TPdfFixture& pdf = s.pdf;
    CardLetterhead(pdf, QStringLiteral("Cash Rewards Visa Card"),
                   QStringLiteral("Statement Period: Dec 13, 2024 to Jan 12, 2025"));
    pdf.Text(QStringLiteral("Trans"), 72, 190, 9);
    pdf.Text(QStringLiteral("Post"), 112, 190, 9);
    pdf.Text(QStringLiteral("Description"), 160, 190, 9);
    RightAligned(pdf, QStringLiteral("Amount"), 540, 190);
    // Both the Trans and Post columns hold month names, and the expected date comes from Trans;
    // the dollar sign before each amount, signed or not, is part of the printed figure.
    TRowWriter(pdf, {72, 112, 160, {540, true}}, 208)
        .Row({"Dec 14", "Dec 16", "GARDEN CENTER", "$76.15"})
        .Row({"Dec 30", "Dec 30", "ONLINE PAYMENT THANK YOU", "-$250.00"})
        .Row({"Jan 02", "Jan 04", "SKI RENTAL SHOP", "$140.00"})
        .Row({"Jan 11", "Jan 12", "PIZZA KITCHEN", "$23.40"});
    PageFooter(pdf, QStringLiteral("Page 1 of 1"));
    s.transactions = QStringList{
        "2024-12-14|-76.15|GARDEN CENTER|", "2024-12-30|250.00|ONLINE PAYMENT THANK YOU|",
        "2025-01-02|-140.00|SKI RENTAL SHOP|", "2025-01-11|-23.40|PIZZA KITCHEN|"};
    samples.append(s);
  }
  {
    TSampleStatement s;
    s.name = QStringLiteral("card_purchases_with_cr_return");
    s.layout = QStringLiteral(
        "credit card, one page; Payments and Credits section, then a Purchases and Adjustments "
        "section holding a return marked CR; Date, Description, Amount (right-aligned); rows "
        "dated MM/DD, period with full dates");
    TPdfFixture& pdf = s.pdf;
    CardLetterhead(pdf, QStringLiteral("Preferred Rewards Mastercard"),
                   QStringLiteral("Billing Period 09/03/2025 - 10/02/2025"));
    pdf.Text(QStringLiteral("Date"), 72, 190, 9);
    pdf.Text(QStringLiteral("Description"), 140, 190, 9);
    RightAligned(pdf, QStringLiteral("Amount"), 540, 190);
    // Kept in a named writer because the rows are chained onto it in a separate statement.
    TRowWriter rows(pdf, {72, 140, {540, true}}, 210);
    // Section titles sit in the Date column and total rows leave it empty, so neither has a date
    // or an expected line; the purchases total checks the CR return: 89.95 - 89.95 + 9.80 = 9.80.
    rows.Row({"Payments and Credits", "", ""})
        .Row({"09/15", "AUTOPAY PAYMENT", "300.00 CR"})
        .Row({"", "TOTAL PAYMENTS AND CREDITS", "300.00 CR"})
        .Skip(0.5)
        .Row({"Purchases and Adjustments", "", ""})
        .Row({"09/04", "SHOE OUTLET", "89.95"})
        .Row({"09/09", "SHOE OUTLET RETURN", "89.95 CR"})
        .Row({"09/21", "BAKERY ON MAIN", "9.80"})
        .Row({"", "TOTAL PURCHASES AND ADJUSTMENTS", "9.80"});
    PageFooter(pdf, QStringLiteral("Page 1 of 1"));
    // Expected lines follow page order, not date order: the payment section comes first though its
    // row is later than two purchases.
    s.transactions =
        QStringList{"2025-09-15|300.00|AUTOPAY PAYMENT|", "2025-09-04|-89.95|SHOE OUTLET|",
                    "2025-09-09|89.95|SHOE OUTLET RETURN|", "2025-09-21|-9.80|BAKERY ON MAIN|"};
    samples.append(s);
  }
  {
    TSampleStatement s;
    s.name = QStringLiteral("card_two_pages");
    s.layout = QStringLiteral(
        "credit card, two pages; page 1: letterhead, summary boxes, Transactions with Date, "
        "Description, Amount and rows dated MM/DD, a detachable payment coupon at the foot; "
        "page 2: account line and page count, the header repeated, more rows, fee and interest "
        "totals, year-to-date totals and the interest charge calculation table (rates and "
        "balances, no transactions)");
    TPdfFixture& pdf = s.pdf;
    CardLetterhead(pdf, QStringLiteral("Platinum Rewards Credit Card"),
                   QStringLiteral("Billing Period 02/06/2025 - 03/05/2025"));
    SummaryBoxes(pdf, 130);
    pdf.Text(QStringLiteral("Transactions"), 72, 250, 11);
    pdf.Text(QStringLiteral("Date"), 72, 270, 9);
    pdf.Text(QStringLiteral("Description"), 140, 270, 9);
    RightAligned(pdf, QStringLiteral("Amount"), 540, 270);
    TRowWriter(pdf, {72, 140, {540, true}}, 288)
        .Row({"02/07", "NEIGHBORHOOD MARKET", "67.12"})
        .Row({"02/10", "PAYMENT - THANK YOU", "-523.99"})
        .Row({"02/14", "FLOWER STUDIO", "45.00"})
        .Row({"02/18", "PARKING GARAGE 12", "18.00"});
    PageFooter(pdf, QStringLiteral("Page 1 of 2"));
    // The coupon below the last row repeats the account line, New Balance, the minimum due and a
    // due date, all above the footer at 750 and none of them a transaction.
    pdf.Text(QStringLiteral("Please detach here and return this coupon with your payment"), 72, 640,
             8);
    pdf.Text(QStringLiteral("Account Number ending in 4417"), 72, 660, 9);
    pdf.Text(QStringLiteral("New Balance"), 340, 660, 9);
    RightAligned(pdf, QStringLiteral("$1,831.70"), 540, 660);
    pdf.Text(QStringLiteral("Minimum Payment Due"), 340, 674, 9);
    RightAligned(pdf, QStringLiteral("$40.00"), 540, 674);
    pdf.Text(QStringLiteral("Payment Due Date"), 340, 688, 9);
    RightAligned(pdf, QStringLiteral("03/30/2025"), 540, 688);
    pdf.Text(QStringLiteral("Amount Enclosed $"), 340, 708, 9);

    // Page 2 carries its page count right-aligned at the top and draws the column header again
    // before more rows.
    pdf.NewPage();
    pdf.Text(QStringLiteral("Account Number ending in 4417"), 72, 50, 9);
    RightAligned(pdf, QStringLiteral("Page 2 of 2"), 540, 50);
    pdf.Text(QStringLiteral("Date"), 72, 80, 9);
    pdf.Text(QStringLiteral("Description"), 140, 80, 9);
    RightAligned(pdf, QStringLiteral("Amount"), 540, 80);
    TRowWriter rows(pdf, {72, 140, {540, true}}, 98);
    // Skip() separates the rows from the fee and interest totals, which have no date and are not
    // expected.
    rows.Row({"02/21", "HOME IMPROVEMENT STORE", "982.17"})
        .Row({"03/01", "NEIGHBORHOOD MARKET", "6.00"})
        .Skip()
        .Row({"", "Total fees for this period", "$0.00"})
        .Row({"", "Total interest for this period", "$0.00"});
    // Offsets from rows.Top() tie the year-to-date and interest blocks to the row writer instead
    // of fixed heights.
    pdf.Text(QStringLiteral("2025 Totals Year-to-Date"), 72, rows.Top() + 20, 10);
    TRowWriter(pdf, {72, {540, true}}, rows.Top() + 36)
        .Row({"Total fees charged in 2025", "$0.00"})
        .Row({"Total interest charged in 2025", "$0.00"});
    // The interest table's rates and balances look like amounts, but its rows carry no dates and
    // none of them is expected.
    const double rates = rows.Top() + 90;
    pdf.Text(QStringLiteral("Interest Charge Calculation"), 72, rates, 10);
    pdf.Text(QStringLiteral("Type of Balance"), 72, rates + 18, 8);
    pdf.Text(QStringLiteral("Annual Percentage Rate (APR)"), 200, rates + 18, 8);
    pdf.Text(QStringLiteral("Balance Subject to Interest Rate"), 340, rates + 18, 8);
    RightAligned(pdf, QStringLiteral("Interest Charge"), 540, rates + 18, 8);
    TRowWriter(pdf, {72, 200, 340, {540, true}}, rates + 34)
        .Row({"Purchases", "24.99% (v)", "$0.00", "$0.00"})
        .Row({"Cash Advances", "29.99% (v)", "$0.00", "$0.00"});
    // Four rows from page 1 and two from page 2 form one list in page order, with the payment
    // expected as +523.99.
    s.transactions = QStringList{
        "2025-02-07|-67.12|NEIGHBORHOOD MARKET|",     "2025-02-10|523.99|PAYMENT - THANK YOU|",
        "2025-02-14|-45.00|FLOWER STUDIO|",           "2025-02-18|-18.00|PARKING GARAGE 12|",
        "2025-02-21|-982.17|HOME IMPROVEMENT STORE|", "2025-03-01|-6.00|NEIGHBORHOOD MARKET|"};
    samples.append(s);
  }
  {
    TSampleStatement s;
    s.name = QStringLiteral("card_sections");
    s.layout = QStringLiteral(
        "credit card, one page; Transactions title; Trans Date, Post Date, Description, Amount "
        "(right-aligned); sections Payments and Other Credits, Purchases, Fees Charged, "
        "Interest Charged, each closed by its own total line; amounts printed as in the section "
        "(payments with a minus, charges positive)");
    TPdfFixture& pdf = s.pdf;
    CardLetterhead(pdf, QStringLiteral("Business Rewards Credit Card"),
                   QStringLiteral("Billing Period 07/02/2025 - 08/01/2025"));
    pdf.Text(QStringLiteral("Transactions"), 72, 170, 11);
    pdf.Text(QStringLiteral("Trans Date"), 72, 190, 9);
    pdf.Text(QStringLiteral("Post Date"), 122, 190, 9);
    pdf.Text(QStringLiteral("Description"), 180, 190, 9);
    RightAligned(pdf, QStringLiteral("Amount"), 540, 190);
    TRowWriter rows(pdf, {72, 122, 180, {540, true}}, 210);
    // Each section opens with a title row in the Description column and closes with a dateless
    // total; the totals check their rows, such as 750.00 + 35.10 = 785.10 and 212.44 + 64.00 +
    // 27.35 = 303.79.
    rows.Row({"", "", "Payments and Other Credits", ""})
        .Row({"07/08", "07/08", "PAYMENT THANK YOU", "-750.00"})
        .Row({"07/19", "07/21", "OFFICE SUPPLY CO CREDIT", "-35.10"})
        .Row({"", "", "TOTAL PAYMENTS AND OTHER CREDITS FOR THIS PERIOD", "-$785.10"})
        .Skip(0.5)
        .Row({"", "", "Purchases", ""})
        .Row({"07/03", "07/05", "OFFICE SUPPLY CO", "212.44"})
        .Row({"07/11", "07/12", "PRINT SHOP DOWNTOWN", "64.00"})
        .Row({"07/26", "07/28", "COURIER EXPRESS", "27.35"})
        .Row({"", "", "TOTAL PURCHASES FOR THIS PERIOD", "$303.79"})
        .Skip(0.5)
        .Row({"", "", "Fees Charged", ""})
        .Row({"07/22", "07/22", "LATE FEE", "29.00"})
        .Row({"", "", "TOTAL FEES CHARGED FOR THIS PERIOD", "$29.00"})
        .Skip(0.5)
        .Row({"", "", "Interest Charged", ""})
        .Row({"08/01", "08/01", "INTEREST CHARGE ON PURCHASES", "14.82"})
        .Row({"", "", "TOTAL INTEREST FOR THIS PERIOD", "$14.82"});
    PageFooter(pdf, QStringLiteral("Page 1 of 1"));
    // Payments and credits printed with a minus come out positive, while fee and interest rows,
    // printed positive like purchases, come out negative; the list keeps page order, not date
    // order.
    s.transactions = QStringList{"2025-07-08|750.00|PAYMENT THANK YOU|",
                                 "2025-07-19|35.10|OFFICE SUPPLY CO CREDIT|",
                                 "2025-07-03|-212.44|OFFICE SUPPLY CO|",
                                 "2025-07-11|-64.00|PRINT SHOP DOWNTOWN|",
                                 "2025-07-26|-27.35|COURIER EXPRESS|",
                                 "2025-07-22|-29.00|LATE FEE|",
                                 "2025-08-01|-14.82|INTEREST CHARGE ON PURCHASES|"};
    samples.append(s);
  }
  {
    TSampleStatement s;
    s.name = QStringLiteral("card_summary_then_section_headers");
    s.layout = QStringLiteral(
        "credit card, one page; ACCOUNT SUMMARY with the label 'Payment, Credits' beside its "
        "amount; then a PAYMENTS AND OTHER CREDITS title and a PURCHASES title, each followed by "
        "its own Trans Date, Post Date, Description, Amount header; payments with a minus");
    TPdfFixture& pdf = s.pdf;
    CardLetterhead(pdf, QStringLiteral("Everyday Rewards Mastercard"),
                   QStringLiteral("Billing Period 02/15/2025 - 03/14/2025"));
    // Lines stand close (no gap ends the summary's table) and the summary labels reach under the
    // section titles, whose text is read on the summary's columns if those stay.
    pdf.Text(QStringLiteral("ACCOUNT SUMMARY"), 50, 130, 10);
    // The summary adds up: 1,520.10 - 700.00 + 134.65 = 954.75, where 700.00 is the two web
    // payments of 450.00 and 250.00; none of these lines is expected, the comma label included.
    TRowWriter(pdf, {60, {300, true}}, 146, 12.5, 8)
        .Row({"Previous Balance", "$1,520.10"})
        .Row({"Payment, Credits", "-$700.00"})
        .Row({"Purchases", "$134.65"})
        .Row({"New Balance", "$954.75"});
    // Draws a section title, its own header 15 below it, and returns a writer whose rows start
    // 29.5 below the title, so callers chain the section's rows onto the returned writer; its
    // columns differ from the summary's 60 and 300.
    const auto section = [&pdf](const char* title, double top) {
      pdf.Text(QString::fromUtf8(title), 50, top, 10);
      TRowWriter(pdf, {50, 100, 150, {560, true}}, top + 15, 14.5, 8)
          .Row({"Trans Date", "Post Date", "Description", "Amount"});
      return TRowWriter(pdf, {50, 100, 150, {560, true}}, top + 29.5, 12.5, 8);
    };
    // With the title at 206, the header lands at 221 and the first row at 235.5, below the
    // summary's last line at 183.5.
    section("PAYMENTS AND OTHER CREDITS", 206)
        .Row({"02/20", "02/21", "PAYMENT THANK YOU - WEB", "-450.00"})
        .Row({"03/06", "03/06", "PAYMENT THANK YOU - WEB", "-250.00"});
    section("PURCHASES", 274)
        .Row({"02/16", "02/17", "CORNER COFFEE SPRINGFIELD", "6.45"})
        .Row({"02/27", "02/28", "HARDWARE DEPOT PEORIA", "128.20"});
    PageFooter(pdf, QStringLiteral("Page 1 of 1"));
    // Page order again: both payments precede the purchases, though a purchase is the earliest
    // row.
    s.transactions = QStringList{
        "2025-02-20|450.00|PAYMENT THANK YOU - WEB|", "2025-03-06|250.00|PAYMENT THANK YOU - WEB|",
        "2025-02-16|-6.45|CORNER COFFEE SPRINGFIELD|", "2025-02-27|-128.20|HARDWARE DEPOT PEORIA|"};
    samples.append(s);
  }
  // Samples come back in the order they were appended, starting with card_minus_payments.
  return samples;
}
