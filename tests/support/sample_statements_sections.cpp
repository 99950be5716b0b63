/*
 * Builds sample bank statements whose transactions sit in titled sections such as deposits,
 * withdrawals, checks, fees and card purchases, and pairs each one with the transactions expected
 * from it. Each sample draws its pages into the TPdfFixture held by a TSampleStatement using
 * PageTop, SectionRows, TRowWriter or PaddedLine. It also sets a name and a prose layout, and
 * lists the expected transactions as "date|signed amount|description|check number" strings. The
 * helpers share nothing but the fixture passed to them. Pages are filled in order, with NewPage
 * called before the next page's PageTop, so each page's text lands on that page.
 */
#include "support/sample_statements.h"

namespace {

// Bank name that PageTop prints at the head of each page; it is converted with fromUtf8 at each
// use and never appears in an expected transaction.
const char* const kBank = "Riverside Community Bank";

// The bank's name, the account and the page count at the top of every page.
void PageTop(TPdfFixture& pdf, int page, int pages) {
  pdf.Text(QString::fromUtf8(kBank), 72, 50, 14);
  pdf.Text(QStringLiteral("Account Number: 4401228917"), 72, 72, 9);
  // %1 takes the page and %2 the total, so page 2 of 3 gives "Page 2 of 3".
  const QString count = QStringLiteral("Page %1 of %2").arg(page).arg(pages);
  // The count ends at x = 540, the same right edge that SectionRows uses for amounts. It starts at
  // 540 minus its width at size 9, so "Page 1 of 1" and "Page 2 of 2" both finish on that edge
  // whatever their widths.
  pdf.Text(count, 540 - TPdfFixture::TextWidth(count, 9), 72, 9);
}

// Date, description and a right-aligned amount, the layout of the deposits and withdrawals
// sections.
TRowWriter SectionRows(TPdfFixture& pdf, double top) {
  // Columns start at 72 and 130, and the third is right-aligned to 540. Total lines pass an empty
  // description so their amount still falls in the third column while the long label runs past
  // 130.
  return TRowWriter(pdf, {{72}, {130}, {540, true}}, top);
}

// Cells of one line written as a single text padded with blanks up to each cell's column, as
// reports laid out in characters print them; a right-aligned cell ends at its column.
void PaddedLine(TPdfFixture& pdf, const QList<QPair<QString, TColumn>>& cells, double baseline,
                double fontSize = 9) {
  // The whole line is drawn from the first cell's column, so cells needs at least one entry for
  // first(). A right-aligned first cell still starts at its column, because no blanks are added
  // before it.
  const double start = cells.first().second.x;
  QString line;
  for (const auto& [text, column] : cells) {
    // Target start of each cell: its column for a left cell, or its column minus its width for a
    // right cell. For example, "$20.00" aligned to 540 starts at 540 less its width.
    const double x = column.right ? column.x - TPdfFixture::TextWidth(text, fontSize) : column.x;
    // A blank is added only while one more still keeps the line's end at or before the target, so
    // each cell starts at most one blank's width short of its column. For example, if a blank
    // measured 2.5 and the line ended at 140 with a target of 150, four blanks reach 150 and a
    // fifth would pass it. A line already past its target gets no blank, so its text runs straight
    // on.
    while (!line.isEmpty() && start + TPdfFixture::TextWidth(line + u' ', fontSize) <= x)
      line += u' ';
    line += text;
  }
  // One Text call for the whole line, so the cells come out as a single run of text rather than as
  // separate pieces at their columns.
  pdf.Text(line, start, baseline, fontSize);
}

}  // namespace

// Each block below fills a fresh TSampleStatement and appends it. The only data shared between
// blocks is the May withdrawals and lambdas that three of the blocks use.
QList<TSampleStatement> SectionSampleStatements() {
  QList<TSampleStatement> samples;
  {
    TSampleStatement s;
    s.name = QStringLiteral("sections_with_totals");
    s.layout = QStringLiteral(
        "bank account, one page; period 03/01/2025 through 03/31/2025; an account summary with "
        "the section names and their sums; then the sections DEPOSITS AND ADDITIONS and "
        "WITHDRAWALS AND DEBITS (Date, Description, Amount, amounts unsigned) and CHECKS PAID "
        "(Check No., Date Paid, Amount, twice side by side), each closed by a Total line; dates "
        "without year");
    TPdfFixture& pdf = s.pdf;
    PageTop(pdf, 1, 1);
    pdf.Text(QStringLiteral("Business Checking Statement"), 72, 96, 11);
    pdf.Text(QStringLiteral("Statement Period: 03/01/2025 through 03/31/2025"), 72, 110, 9);

    pdf.Text(QStringLiteral("ACCOUNT SUMMARY"), 72, 140, 10);
    // Summary rows pair a label with a sum right-aligned at 300 and have no counterpart in
    // s.transactions. Their figures agree: 4,210.55 + 3,200.00 - 924.40 - 1,847.35 = 4,638.80.
    TRowWriter(pdf, {{72}, {300, true}}, 156)
        .Row({"Beginning Balance", "$4,210.55"})
        .Row({"Deposits and Additions", "3,200.00"})
        .Row({"Withdrawals and Debits", "-924.40"})
        .Row({"Checks Paid", "-1,847.35"})
        .Row({"Ending Balance", "$4,638.80"});

    pdf.Text(QStringLiteral("DEPOSITS AND ADDITIONS"), 72, 246, 10);
    SectionRows(pdf, 262)
        .Row({"Date", "Description", "Amount"})
        .Row({"03/04", "Payroll Acme Tools Inc", "2,500.00"})
        .Row({"03/15", "Mobile Deposit", "700.00"})
        .Row({"Total Deposits and Additions", "", "$3,200.00"});

    pdf.Text(QStringLiteral("WITHDRAWALS AND DEBITS"), 72, 336, 10);
    SectionRows(pdf, 352)
        .Row({"Date", "Description", "Amount"})
        .Row({"03/06", "Electric Company Autopay", "212.40"})
        .Row({"03/11", "ATM Withdrawal Main St", "200.00"})
        .Row({"03/22", "Online Transfer to Savings", "500.00"})
        .Row({"03/28", "Monthly Service Fee", "12.00"})
        .Row({"Total Withdrawals and Debits", "", "$924.40"});

    pdf.Text(QStringLiteral("CHECKS PAID"), 72, 454, 10);
    // Two check groups of number, date and amount side by side, with amounts right-aligned at 270
    // and 518. Row 1003 leaves the right group empty, and the total 1,847.35 is the sum of the
    // five checks.
    TRowWriter(pdf, {{72}, {140}, {270, true}, {320}, {388}, {518, true}}, 470)
        .Row({"Check No.", "Date Paid", "Amount", "Check No.", "Date Paid", "Amount"})
        .Row({"1001", "03/05", "150.00", "1004", "03/18", "80.25"})
        .Row({"1002", "03/08", "42.10", "1006*", "03/25", "300.00"})
        .Row({"1003", "03/12", "1,275.00", "", "", ""})
        .Row({"Total Checks Paid", "", "$1,847.35"});
    // The footnote explains the star on "1006*", which is expected as plain check number 1006.
    pdf.Text(QStringLiteral("* Indicates a break in check number sequence"), 72, 554, 8);

    // One string per transaction: an ISO date with the year taken from the period, an amount
    // positive for deposits and negative for withdrawals and checks, the description, and the
    // check number or nothing. Checks are read across each row, left group then right, so their
    // order is 1001, 1004, 1002, 1006, 1003. A check's description is "Check #" plus its number.
    s.transactions = QStringList{
        "2025-03-04|2500.00|Payroll Acme Tools Inc|",
        "2025-03-15|700.00|Mobile Deposit|",
        "2025-03-06|-212.40|Electric Company Autopay|",
        "2025-03-11|-200.00|ATM Withdrawal Main St|",
        "2025-03-22|-500.00|Online Transfer to Savings|",
        "2025-03-28|-12.00|Monthly Service Fee|",
        "2025-03-05|-150.00|Check #1001|1001",
        "2025-03-18|-80.25|Check #1004|1004",
        "2025-03-08|-42.10|Check #1002|1002",
        "2025-03-25|-300.00|Check #1006|1006",
        "2025-03-12|-1275.00|Check #1003|1003",
    };
    samples.append(s);
  }
  // Three statements whose withdrawals run over onto page 2, each printed as one bank does:
  // the header repeated, no header at all, and the title repeated with "(continued)".
  struct TRow {
    // Day as printed, "MM/DD"; firstPageTransactions turns "05/01" into "2025-05-01".
    const char* day;
    const char* memo;
    // amount is what the page shows, while signedAmount, the same figure negated, goes into the
    // expected transactions.
    const char* amount;
    const char* signedAmount;
  };
  // Static, so the captureless lambdas below can name it. The twelve rows sum to 1,422.82, which
  // with page 2's 1,529.99 makes the 2,952.81 total.
  static const TRow withdrawals[] = {
      {"05/01", "Card Purchase Corner Market", "18.75", "-18.75"},
      {"05/02", "Electric Company Autopay", "142.30", "-142.30"},
      {"05/05", "ATM Withdrawal Main St", "200.00", "-200.00"},
      {"05/06", "Card Purchase Fuel Stop 118", "46.02", "-46.02"},
      {"05/09", "Payroll Services Fee", "39.00", "-39.00"},
      {"05/12", "Online Transfer to Savings", "500.00", "-500.00"},
      {"05/14", "Card Purchase Office Supply Co", "87.64", "-87.64"},
      {"05/19", "Insurance Premium Autopay", "228.16", "-228.16"},
      {"05/21", "Card Purchase Corner Market", "23.10", "-23.10"},
      {"05/23", "Water Utility Autopay", "61.48", "-61.48"},
      {"05/27", "Wire Transfer Fee", "25.00", "-25.00"},
      {"05/29", "Card Purchase Fuel Stop 118", "51.37", "-51.37"},
  };
  // Page 1 shared by the three continued-withdrawals samples. It holds the summary, the closed
  // deposits section and a withdrawals section left open without a Total line, so each caller's
  // page 2 decides how the section goes on. Summary: 8,412.09 + 5,035.10 - 2,952.81 = 10,494.38.
  const auto firstPage = [](TPdfFixture& pdf) {
    PageTop(pdf, 1, 2);
    pdf.Text(QStringLiteral("Business Checking Statement"), 72, 96, 11);
    pdf.Text(QStringLiteral("Statement Period: 05/01/2025 through 05/31/2025"), 72, 110, 9);
    pdf.Text(QStringLiteral("ACCOUNT SUMMARY"), 72, 140, 10);
    TRowWriter(pdf, {{72}, {300, true}}, 156)
        .Row({"Beginning Balance", "$8,412.09"})
        .Row({"Deposits and Additions", "5,035.10"})
        .Row({"Withdrawals and Debits", "-2,952.81"})
        .Row({"Ending Balance", "$10,494.38"});
    pdf.Text(QStringLiteral("DEPOSITS AND ADDITIONS"), 72, 236, 10);
    SectionRows(pdf, 252)
        .Row({"Date", "Description", "Amount"})
        .Row({"05/02", "Payroll Acme Tools Inc", "2,500.00"})
        .Row({"05/16", "Payroll Acme Tools Inc", "2,500.00"})
        .Row({"05/20", "Refund Office Supply Co", "35.10"})
        .Row({"Total Deposits and Additions", "", "$5,035.10"});
    pdf.Text(QStringLiteral("WITHDRAWALS AND DEBITS"), 72, 336, 10);
    TRowWriter rows = SectionRows(pdf, 352);
    rows.Row({"Date", "Description", "Amount"});
    // Each withdrawal is drawn with its unsigned amount in array order, which is also its order in
    // the expected list.
    for (const TRow& row : withdrawals) rows.Row({row.day, row.memo, row.amount});
  };
  // Expected transactions for page 1: the three deposits, then the withdrawals in array order. For
  // example, {"05/01", ..., "-18.75"} gives "2025-05-01|-18.75|Card Purchase Corner Market|". The
  // year is fixed at 2025 because the printed days carry none.
  const auto firstPageTransactions = []() {
    QStringList list{"2025-05-02|2500.00|Payroll Acme Tools Inc|",
                     "2025-05-16|2500.00|Payroll Acme Tools Inc|",
                     "2025-05-20|35.10|Refund Office Supply Co|"};
    for (const TRow& row : withdrawals)
      list.append(QStringLiteral("2025-%1|%2|%3|")
                      .arg(QString::fromUtf8(row.day).replace(u'/', u'-'),
                           QString::fromUtf8(row.signedAmount), QString::fromUtf8(row.memo)));
    return list;
  };
  // Expected transactions for page 2's three rows; callers append them after page 1's, so the list
  // follows the page order.
  const QStringList secondPageTransactions{
      "2025-05-30|-1450.00|Rent Payment Harbor Properties|",
      "2025-05-31|-64.99|Internet Service Autopay|",
      "2025-05-31|-15.00|Monthly Service Fee|",
  };
  // Takes the caller's writer, so these rows follow straight on from whatever header the caller
  // drew, or from none, and the Total line closes the section at 2,952.81.
  const auto secondPageRows = [](TRowWriter& rows) {
    rows.Row({"05/30", "Rent Payment Harbor Properties", "1,450.00"})
        .Row({"05/31", "Internet Service Autopay", "64.99"})
        .Row({"05/31", "Monthly Service Fee", "15.00"})
        .Row({"Total Withdrawals and Debits", "", "$2,952.81"});
  };
  {
    TSampleStatement s;
    s.name = QStringLiteral("withdrawals_continued_with_header");
    s.layout = QStringLiteral(
        "bank account, two pages; period 05/01/2025 through 05/31/2025; DEPOSITS AND ADDITIONS "
        "and WITHDRAWALS AND DEBITS (Date, Description, Amount, amounts unsigned, each closed by "
        "a Total line); the withdrawals fill page 1 and go on at the top of page 2 under the "
        "repeated column header, after the bank name, account number and \"Page 2 of 2\"");
    firstPage(s.pdf);
    // NewPage comes before PageTop, so the repeated bank name and "Page 2 of 2" land on the new
    // page.
    s.pdf.NewPage();
    PageTop(s.pdf, 2, 2);
    // Rows restart at 110 on page 2, below the page-top lines at 50 and 72.
    TRowWriter rows = SectionRows(s.pdf, 110);
    rows.Row({"Date", "Description", "Amount"});
    secondPageRows(rows);
    s.transactions = firstPageTransactions() + secondPageTransactions;
    samples.append(s);
  }
  {
    TSampleStatement s;
    s.name = QStringLiteral("withdrawals_continued_without_header");
    s.layout = QStringLiteral(
        "as withdrawals_continued_with_header, but page 2 goes on with the rows right after the "
        "bank name, account number and \"Page 2 of 2\", without a column header");
    firstPage(s.pdf);
    s.pdf.NewPage();
    PageTop(s.pdf, 2, 2);
    // Same start as the headed variant but with no header row, so the first row at 110 is already
    // a transaction.
    TRowWriter rows = SectionRows(s.pdf, 110);
    secondPageRows(rows);
    s.transactions = firstPageTransactions() + secondPageTransactions;
    samples.append(s);
  }
  {
    TSampleStatement s;
    s.name = QStringLiteral("withdrawals_continued_title");
    s.layout = QStringLiteral(
        "as withdrawals_continued_with_header, but page 2 repeats the section title as "
        "\"WITHDRAWALS AND DEBITS (continued)\" above the column header; then CHECKS PAID "
        "(Check No., Date Paid, Amount) with a Total line");
    firstPage(s.pdf);
    s.pdf.NewPage();
    PageTop(s.pdf, 2, 2);
    // The continued title takes 110, so the writer starts 16 lower, at 126.
    s.pdf.Text(QStringLiteral("WITHDRAWALS AND DEBITS (continued)"), 72, 110, 10);
    TRowWriter rows = SectionRows(s.pdf, 126);
    rows.Row({"Date", "Description", "Amount"});
    secondPageRows(rows);
    // Positioned from rows.Top(), so CHECKS PAID follows the withdrawals wherever they end: its
    // heading sits 20 below that point and its rows 36 below.
    s.pdf.Text(QStringLiteral("CHECKS PAID"), 72, rows.Top() + 20, 10);
    TRowWriter(s.pdf, {{72}, {140}, {270, true}}, rows.Top() + 36)
        .Row({"Check No.", "Date Paid", "Amount"})
        .Row({"2201", "05/08", "95.00"})
        .Row({"2202", "05/21", "1,120.40"})
        .Row({"Total Checks Paid", "", "$1,215.40"});
    // The two checks come after the withdrawals, in the order page 2 draws them; 95.00 + 1,120.40
    // = 1,215.40.
    s.transactions =
        firstPageTransactions() + secondPageTransactions +
        QStringList{"2025-05-08|-95.00|Check #2201|2201", "2025-05-21|-1120.40|Check #2202|2202"};
    samples.append(s);
  }
  {
    TSampleStatement s;
    s.name = QStringLiteral("subtractions_and_checks_date_first");
    s.layout = QStringLiteral(
        "bank account, two pages; period 07/01/2025 through 07/31/2025; sections \"Deposits and "
        "other additions\" and \"Withdrawals and other subtractions\" (Date, Description, "
        "Amount) and \"Checks\" (Date, Check #, Amount, twice side by side, a gap in the "
        "numbers marked with *), each closed by a Total line; the withdrawals go on at the top "
        "of page 2 under \"Withdrawals and other subtractions - continued\" and the repeated "
        "header");
    TPdfFixture& pdf = s.pdf;
    PageTop(pdf, 1, 2);
    pdf.Text(QStringLiteral("Your checking account"), 72, 96, 11);
    pdf.Text(QStringLiteral("for July 1, 2025 to July 31, 2025"), 72, 110, 9);
    pdf.Text(QStringLiteral("Deposits and other additions"), 72, 146, 10);
    // Dates here carry a two-digit year, so "07/03/25" is expected as "2025-07-03".
    SectionRows(pdf, 162)
        .Row({"Date", "Description", "Amount"})
        .Row({"07/03/25", "Counter Deposit", "1,200.00"})
        .Row({"07/18/25", "Zelle Payment From J Morales", "150.00"})
        .Row({"Total deposits and other additions", "", "$1,350.00"});
    pdf.Text(QStringLiteral("Withdrawals and other subtractions"), 72, 236, 10);
    // No Total line on page 1: the section stays open and is closed on page 2.
    SectionRows(pdf, 252)
        .Row({"Date", "Description", "Amount"})
        .Row({"07/01/25", "Mortgage Payment Lakeside Lending", "1,812.55"})
        .Row({"07/07/25", "Cable Company Autopay", "89.99"})
        .Row({"07/10/25", "Card Purchase Green Grocers", "64.27"});
    // NewPage returns the fixture, so page 2's top is drawn on the new page in one expression.
    PageTop(pdf.NewPage(), 2, 2);
    pdf.Text(QStringLiteral("Withdrawals and other subtractions - continued"), 72, 110, 10);
    // Header repeated under the continued title; total 1,812.55 + 89.99 + 64.27 + 132.08 + 345.00
    // = 2,443.89.
    SectionRows(pdf, 126)
        .Row({"Date", "Description", "Amount"})
        .Row({"07/22/25", "Card Purchase Hardware Depot", "132.08"})
        .Row({"07/30/25", "Auto Loan Payment", "345.00"})
        .Row({"Total withdrawals and other subtractions", "", "$2,443.89"});
    pdf.Text(QStringLiteral("Checks"), 72, 210, 10);
    // Here each group gives the date first, then the number, then the amount, twice side by side.
    // Read across the rows, the checks come in the order 1542, 1545, 1543, and they total 497.50.
    TRowWriter(pdf, {{72}, {130}, {260, true}, {320}, {378}, {508, true}}, 226)
        .Row({"Date", "Check #", "Amount", "Date", "Check #", "Amount"})
        .Row({"07/02/25", "1542", "60.00", "07/15/25", "1545*", "410.00"})
        .Row({"07/09/25", "1543", "27.50", "", "", ""})
        .Row({"Total checks", "", "$497.50"});
    pdf.Text(QStringLiteral("* There is a gap in the check sequence"), 72, 296, 8);
    // Deposits come first, then the withdrawals from both pages, then the checks, as the pages
    // list them; "1545*" is expected as 1545.
    s.transactions = QStringList{
        "2025-07-03|1200.00|Counter Deposit|",
        "2025-07-18|150.00|Zelle Payment From J Morales|",
        "2025-07-01|-1812.55|Mortgage Payment Lakeside Lending|",
        "2025-07-07|-89.99|Cable Company Autopay|",
        "2025-07-10|-64.27|Card Purchase Green Grocers|",
        "2025-07-22|-132.08|Card Purchase Hardware Depot|",
        "2025-07-30|-345.00|Auto Loan Payment|",
        "2025-07-02|-60.00|Check #1542|1542",
        "2025-07-15|-410.00|Check #1545|1545",
        "2025-07-09|-27.50|Check #1543|1543",
    };
    samples.append(s);
  }
  {
    TSampleStatement s;
    s.name = QStringLiteral("checks_three_groups_continued");
    s.layout = QStringLiteral(
        "bank account, two pages; period 09/01/2025 through 09/30/2025; DEPOSITS AND ADDITIONS "
        "(Date, Description, Amount); CHECKS PAID (Check No., Date Paid, Amount, three times "
        "side by side) filling page 1 and going on at the top of page 2 without a header, then "
        "its Total line; then ELECTRONIC WITHDRAWALS (Date, Description, Amount) with a Total "
        "line; dates without year");
    TPdfFixture& pdf = s.pdf;
    PageTop(pdf, 1, 2);
    pdf.Text(QStringLiteral("Business Checking Statement"), 72, 96, 11);
    pdf.Text(QStringLiteral("Statement Period: 09/01/2025 through 09/30/2025"), 72, 110, 9);
    pdf.Text(QStringLiteral("DEPOSITS AND ADDITIONS"), 72, 146, 10);
    SectionRows(pdf, 162)
        .Row({"Date", "Description", "Amount"})
        .Row({"09/02", "Deposit", "4,870.00"})
        .Row({"Total Deposits and Additions", "", "$4,870.00"});
    pdf.Text(QStringLiteral("CHECKS PAID"), 72, 222, 10);
    // Nine columns: three groups of number, date and right-aligned amount. They are reused on page
    // 2, so the continued rows line up under page 1's header.
    const QList<TColumn> checkColumns{{72},        {128}, {222, true}, {237},      {293},
                                      {387, true}, {402}, {458},       {552, true}};
    // Page 1 ends without a Total line; the checks go on at the top of page 2.
    TRowWriter(pdf, checkColumns, 238)
        .Row({"Check No.", "Date Paid", "Amount", "Check No.", "Date Paid", "Amount", "Check No.",
              "Date Paid", "Amount"})
        .Row({"3101", "09/03", "125.00", "3104", "09/08", "18.40", "3107", "09/15", "600.00"})
        .Row({"3102", "09/03", "75.25", "3105", "09/10", "212.00", "3108", "09/16", "44.10"})
        .Row({"3103", "09/05", "1,005.00", "3106", "09/12", "9.99", "3109", "09/19", "350.00"});
    PageTop(pdf.NewPage(), 2, 2);
    // No header on page 2: the rows start at 110 right after the page top. Partial rows leave the
    // later groups empty, and the total 2,997.79 covers all twelve checks.
    TRowWriter(pdf, checkColumns, 110)
        .Row({"3110", "09/22", "80.00", "3112*", "09/26", "415.75", "", "", ""})
        .Row({"3111", "09/24", "62.30", "", "", "", "", "", ""})
        .Row({"Total Checks Paid", "", "$2,997.79"});
    pdf.Text(QStringLiteral("ELECTRONIC WITHDRAWALS"), 72, 174, 10);
    SectionRows(pdf, 190)
        .Row({"Date", "Description", "Amount"})
        .Row({"09/09", "Payroll Tax Payment", "1,310.44"})
        .Row({"09/25", "Merchant Services Fee", "58.20"})
        .Row({"Total Electronic Withdrawals", "", "$1,368.64"});
    // Checks follow row order across the three groups: 3101, 3104, 3107, then 3102, 3105, 3108,
    // and so on. Page 2's rows give 3110, 3112, 3111, and the electronic withdrawals drawn after
    // the checks come last.
    s.transactions = QStringList{
        "2025-09-02|4870.00|Deposit|",
        "2025-09-03|-125.00|Check #3101|3101",
        "2025-09-08|-18.40|Check #3104|3104",
        "2025-09-15|-600.00|Check #3107|3107",
        "2025-09-03|-75.25|Check #3102|3102",
        "2025-09-10|-212.00|Check #3105|3105",
        "2025-09-16|-44.10|Check #3108|3108",
        "2025-09-05|-1005.00|Check #3103|3103",
        "2025-09-12|-9.99|Check #3106|3106",
        "2025-09-19|-350.00|Check #3109|3109",
        "2025-09-22|-80.00|Check #3110|3110",
        "2025-09-26|-415.75|Check #3112|3112",
        "2025-09-24|-62.30|Check #3111|3111",
        "2025-09-09|-1310.44|Payroll Tax Payment|",
        "2025-09-25|-58.20|Merchant Services Fee|",
    };
    samples.append(s);
  }
  {
    TSampleStatement s;
    s.name = QStringLiteral("sections_without_headers");
    s.layout = QStringLiteral(
        "bank account, one page; period 10/01/2025 through 10/31/2025; sections \"Deposits\", "
        "\"Withdrawals\" and \"Checks\" printed without column headers: date, description and "
        "amount (checks: number, date, amount, twice side by side), each closed by a Total "
        "line; dates without year");
    TPdfFixture& pdf = s.pdf;
    PageTop(pdf, 1, 1);
    pdf.Text(QStringLiteral("Share Draft Account Statement"), 72, 96, 11);
    pdf.Text(QStringLiteral("Statement Period: 10/01/2025 through 10/31/2025"), 72, 110, 9);
    pdf.Text(QStringLiteral("Deposits"), 72, 146, 10);
    // No header row, so the first row drawn is already a transaction; the total is 2,310.86 twice,
    // or 4,621.72.
    SectionRows(pdf, 162)
        .Row({"10/01", "Direct Deposit County Schools", "2,310.86"})
        .Row({"10/15", "Direct Deposit County Schools", "2,310.86"})
        .Row({"Total Deposits", "", "$4,621.72"});
    pdf.Text(QStringLiteral("Withdrawals"), 72, 218, 10);
    SectionRows(pdf, 234)
        .Row({"10/03", "Car Loan Payment", "389.00"})
        .Row({"10/08", "Card Purchase Pharmacy Plus", "23.45"})
        .Row({"10/20", "Phone Company Autopay", "71.12"})
        .Row({"Total Withdrawals", "", "$483.57"});
    pdf.Text(QStringLiteral("Checks"), 72, 304, 10);
    // Two groups of number, date and amount with no header; read across, the order is 512, 514,
    // 513, totalling 1,065.00.
    TRowWriter(pdf, {{72}, {128}, {222, true}, {300}, {356}, {450, true}}, 320)
        .Row({"512", "10/06", "120.00", "514", "10/22", "45.00"})
        .Row({"513", "10/09", "900.00", "", "", ""})
        .Row({"Total Checks", "", "$1,065.00"});
    s.transactions = QStringList{
        "2025-10-01|2310.86|Direct Deposit County Schools|",
        "2025-10-15|2310.86|Direct Deposit County Schools|",
        "2025-10-03|-389.00|Car Loan Payment|",
        "2025-10-08|-23.45|Card Purchase Pharmacy Plus|",
        "2025-10-20|-71.12|Phone Company Autopay|",
        "2025-10-06|-120.00|Check #512|512",
        "2025-10-22|-45.00|Check #514|514",
        "2025-10-09|-900.00|Check #513|513",
    };
    samples.append(s);
  }
  {
    TSampleStatement s;
    s.name = QStringLiteral("sections_continued_titles");
    s.layout = QStringLiteral(
        "bank account, three pages; period 11/01/2025 through 11/30/2025; DEPOSITS AND "
        "ADDITIONS (Date, Description, Amount) runs from page 1 onto page 2 under \"DEPOSITS AND "
        "ADDITIONS (continued)\" without a header; CHECKS PAID (Number, Date, Amount) starts on "
        "page 2 and runs onto page 3 under \"CHECKS PAID (continued)\" with the header repeated; "
        "each closed by a Total line");
    TPdfFixture& pdf = s.pdf;
    PageTop(pdf, 1, 3);
    pdf.Text(QStringLiteral("Business Checking Statement"), 72, 96, 11);
    pdf.Text(QStringLiteral("Statement Period: 11/01/2025 through 11/30/2025"), 72, 110, 9);
    pdf.Text(QStringLiteral("DEPOSITS AND ADDITIONS"), 72, 146, 10);
    // The deposits section is left open on page 1 without a Total line.
    SectionRows(pdf, 162)
        .Row({"Date", "Description", "Amount"})
        .Row({"11/03", "Deposit", "980.00"})
        .Row({"11/10", "Deposit", "1,415.20"});
    PageTop(pdf.NewPage(), 2, 3);
    pdf.Text(QStringLiteral("DEPOSITS AND ADDITIONS (continued)"), 72, 110, 10);
    // No header after the continued title, so the rows begin at 126; the total is 980.00 +
    // 1,415.20 + 600.00 = 2,995.20.
    SectionRows(pdf, 126)
        .Row({"11/24", "Transfer From Savings", "600.00"})
        .Row({"Total Deposits and Additions", "", "$2,995.20"});
    pdf.Text(QStringLiteral("CHECKS PAID"), 72, 182, 10);
    // Shared by pages 2 and 3, so the continued checks line up with the first ones.
    const QList<TColumn> checkColumns{{72}, {128}, {222, true}};
    TRowWriter(pdf, checkColumns, 198)
        .Row({"Number", "Date", "Amount"})
        .Row({"7710", "11/04", "250.00"})
        .Row({"7711", "11/12", "38.60"});
    PageTop(pdf.NewPage(), 3, 3);
    pdf.Text(QStringLiteral("CHECKS PAID (continued)"), 72, 110, 10);
    // Header repeated on page 3; "7713*" is expected as 7713, and 250.00 + 38.60 + 1,200.00 =
    // 1,488.60.
    TRowWriter(pdf, checkColumns, 126)
        .Row({"Number", "Date", "Amount"})
        .Row({"7713*", "11/20", "1,200.00"})
        .Row({"Total Checks Paid", "", "$1,488.60"});
    s.transactions = QStringList{
        "2025-11-03|980.00|Deposit|",
        "2025-11-10|1415.20|Deposit|",
        "2025-11-24|600.00|Transfer From Savings|",
        "2025-11-04|-250.00|Check #7710|7710",
        "2025-11-12|-38.60|Check #7711|7711",
        "2025-11-20|-1200.00|Check #7713|7713",
    };
    samples.append(s);
  }
  {
    TSampleStatement s;
    s.name = QStringLiteral("card_and_electronic_withdrawal_sections");
    s.layout = QStringLiteral(
        "bank account, one page; period 04/01/2025 through 04/30/2025; sections DEPOSITS AND "
        "ADDITIONS, CHECKS PAID (Check No., Description, Date Paid, Amount; numbers marked with "
        "^ for a check image), ATM & DEBIT CARD WITHDRAWALS, ELECTRONIC WITHDRAWALS and FEES, "
        "amounts with $ and without sign, each closed by a Total line; then a DAILY ENDING "
        "BALANCE list (Date, Amount, three times side by side) that gives no transactions");
    TPdfFixture& pdf = s.pdf;
    PageTop(pdf, 1, 1);
    pdf.Text(QStringLiteral("Total Checking"), 72, 96, 11);
    pdf.Text(QStringLiteral("Statement Period: April 01, 2025 through April 30, 2025"), 72, 110, 9);
    pdf.Text(QStringLiteral("DEPOSITS AND ADDITIONS"), 72, 140, 10);
    SectionRows(pdf, 156)
        .Row({"DATE", "DESCRIPTION", "AMOUNT"})
        .Row({"04/01", "Online Transfer From Savings ...4471", "$1,000.00"})
        .Row({"04/15", "Remote Online Deposit", "$642.18"})
        .Row({"Total Deposits and Additions", "", "$1,642.18"});
    pdf.Text(QStringLiteral("CHECKS PAID"), 72, 230, 10);
    // Four columns with an empty description cell. "2101 ^" is expected as check number 2101, with
    // the caret dropped.
    TRowWriter(pdf, {{72}, {150}, {400}, {540, true}}, 246)
        .Row({"CHECK NO.", "DESCRIPTION", "DATE PAID", "AMOUNT"})
        .Row({"2101 ^", "", "04/07", "$85.00"})
        .Row({"2102 ^", "", "04/21", "$1,150.00"})
        .Row({"Total Checks Paid", "", "", "$1,235.00"});
    pdf.Text(QStringLiteral("ATM & DEBIT CARD WITHDRAWALS"), 72, 320, 10);
    // The description holds a second date, 04/02, which is kept in the expected description, while
    // the row's own date 04/03 becomes the transaction date.
    SectionRows(pdf, 336)
        .Row({"DATE", "DESCRIPTION", "AMOUNT"})
        .Row({"04/03", "Card Purchase 04/02 Coffee House Elm St", "$6.45"})
        .Row({"04/12", "ATM Withdrawal 04/12 2nd Ave", "$100.00"})
        .Row({"Total ATM & Debit Card Withdrawals", "", "$106.45"});
    pdf.Text(QStringLiteral("ELECTRONIC WITHDRAWALS"), 72, 410, 10);
    SectionRows(pdf, 426)
        .Row({"DATE", "DESCRIPTION", "AMOUNT"})
        .Row({"04/10", "City Gas Co Payment", "$58.70"})
        .Row({"Total Electronic Withdrawals", "", "$58.70"});
    pdf.Text(QStringLiteral("FEES"), 72, 486, 10);
    SectionRows(pdf, 502)
        .Row({"DATE", "DESCRIPTION", "AMOUNT"})
        .Row({"04/30", "Monthly Service Fee", "$12.00"})
        .Row({"Total Fees", "", "$12.00"});
    pdf.Text(QStringLiteral("DAILY ENDING BALANCE"), 72, 562, 10);
    // Date and balance three times side by side; none of these rows appears in s.transactions.
    TRowWriter(pdf, {{72}, {230, true}, {260}, {418, true}, {448}, {540, true}}, 578)
        .Row({"DATE", "AMOUNT", "DATE", "AMOUNT", "DATE", "AMOUNT"})
        .Row({"04/01", "5,310.20", "04/07", "5,218.75", "04/12", "5,060.05"})
        .Row({"04/03", "5,303.75", "04/10", "5,160.05", "04/15", "5,702.23"});
    // The $ signs are dropped and the amounts are signed: deposits are positive, while checks,
    // card and electronic withdrawals and fees are negative.
    s.transactions = QStringList{
        "2025-04-01|1000.00|Online Transfer From Savings ...4471|",
        "2025-04-15|642.18|Remote Online Deposit|",
        "2025-04-07|-85.00|Check #2101|2101",
        "2025-04-21|-1150.00|Check #2102|2102",
        "2025-04-03|-6.45|Card Purchase 04/02 Coffee House Elm St|",
        "2025-04-12|-100.00|ATM Withdrawal 04/12 2nd Ave|",
        "2025-04-10|-58.70|City Gas Co Payment|",
        "2025-04-30|-12.00|Monthly Service Fee|",
    };
    samples.append(s);
  }
  {
    TSampleStatement s;
    s.name = QStringLiteral("sections_titled_with_account");
    s.layout = QStringLiteral(
        "checking account, one page, input order M/D/Y; statement date June 5, 2025; an account "
        "summary, then the sections 'Deposits & Other Credits', 'ATM Withdrawals & Debits' and "
        "'Checks Paid', each title followed on its line by 'Account # 000054321', each with its "
        "own titles (Description, Date Credited, Amount; Description, Tran Date, Date Paid, "
        "Amount; Date Paid, Check Number, Amount, Reference Number) and a Total line; dates "
        "'05-15' without a year; the page draws each table column by column, the amount column "
        "last; the ATM row's last line one text padded with blanks up to each column; reference numbers "
        "beside the checks' amounts");
    // Sets inputDateOrder to "M/D/Y", so "05-15" reads as month 05, day 15. It is the only sample
    // in this list that sets the field.
    s.inputDateOrder = QStringLiteral("M/D/Y");
    TPdfFixture& pdf = s.pdf;
    // Text returns the fixture, so the header lines are chained; the account number shares the
    // "Account Summary" baseline 100.
    pdf.Text(QStringLiteral("Prairie Trust Bank"), 72, 50, 14)
        .Text(QStringLiteral("Statement Date: June 5, 2025"), 380, 72, 9)
        .Text(QStringLiteral("Account Summary"), 72, 100, 10)
        .Text(QStringLiteral("Account # 000054321"), 170, 100, 8);
    // Summary with sums right-aligned at 540: 7,126.11 + 3,615.08 - 20.00 - 305.00 = 10,416.19.
    TRowWriter(pdf, {{72}, {540, true}}, 116)
        .Row({"Beginning Balance on May 3, 2025", "$7,126.11"})
        .Row({"Deposits & Other Credits", "+3,615.08"})
        .Row({"ATM Withdrawals & Debits", "-20.00"})
        .Row({"Checks Paid", "-305.00"})
        .Row({"Ending Balance on June 5, 2025", "$10,416.19"});

    const QString account = QStringLiteral("Account # 000054321");
    pdf.Text(QStringLiteral("Deposits & Other Credits"), 72, 200, 10).Text(account, 200, 200, 8);
    // First pass draws the label columns. "Date Credited" sits in the third column with the second
    // left empty, and Skip(0.5) follows the titles. The Ref Nbr text becomes part of the expected
    // description, with its double blank reduced to one.
    TRowWriter(pdf, {{72}, {200}, {380}}, 222)
        .Row({"Description", "", "Date Credited"})
        .Skip(0.5)
        .Row({"Deposit", "Ref Nbr:  130012345", "05-15"})
        .Row({"Total Deposits & Other Credits"});
    // Second pass draws only the amount column. It starts at the same 222 and repeats the same Row
    // and Skip sequence, so each amount lands on its row's line from the first pass. The second
    // $3,615.08 belongs to the Total line.
    TRowWriter(pdf, {{540, true}}, 222)
        .Row({"Amount"})
        .Skip(0.5)
        .Row({"$3,615.08"})
        .Row({"$3,615.08"});

    pdf.Text(QStringLiteral("ATM Withdrawals & Debits"), 72, 280, 10).Text(account, 200, 280, 8);
    // The ATM transaction spans three lines here: "ATM Withdrawal", the address, and the padded
    // line drawn next.
    TRowWriter(pdf, {{72}, {300}, {380}, {540, true}}, 302)
        .Row({"Description", "Tran Date", "Date Paid", "Amount"})
        .Row({"ATM Withdrawal"})
        .Row({"1000 Walnut St  M119"});
    // Third line of the ATM row, drawn as one padded text at 344. It holds the city and terminal
    // number, Tran Date 05-18 and Date Paid 05-19 near their columns, and $20.00 ending near 540.
    // The expected transaction uses 05-18, the Tran Date, and joins all three lines into its
    // description.
    PaddedLine(pdf,
               {{"Kansas City MO", {72}},
                {"00005678", {150}},
                {"05-18", {300}},
                {"05-19", {380}},
                {"$20.00", {540, true}}},
               344);
    // The total is drawn with Text and RightAligned on the shared baseline 366 rather than as a
    // writer row.
    pdf.Text(QStringLiteral("Total ATM Withdrawals & Debits"), 72, 366, 9);
    RightAligned(pdf, QStringLiteral("$20.00"), 540, 366);

    pdf.Text(QStringLiteral("Checks Paid"), 72, 400, 10).Text(account, 140, 400, 8);
    // Amounts end at 250 and reference numbers start at 262, right beside them; the reference
    // numbers are not part of any expected transaction.
    TRowWriter(pdf, {{72}, {130}, {250, true}, {262}}, 422)
        .Row({"Date Paid", "Check Number", "Amount", "Reference Number"})
        .Row({"05-12", "1001", "75.00", "00012576589"})
        .Row({"05-18", "1002", "30.00", "00036547854"})
        .Row({"05-24", "1003", "200.00", "00094613547"});
    pdf.Text(QStringLiteral("Total Checks Paid"), 72, 478, 9);
    RightAligned(pdf, QStringLiteral("$305.00"), 540, 478);
    // Double blanks in "Ref Nbr:  130012345" and "St  M119" are single in the expected
    // descriptions; the year 2025 comes from the statement date.
    s.transactions = QStringList{
        "2025-05-15|3615.08|Deposit Ref Nbr: 130012345|",
        "2025-05-18|-20.00|ATM Withdrawal 1000 Walnut St M119 Kansas City MO 00005678|",
        "2025-05-12|-75.00|Check #1001|1001",
        "2025-05-18|-30.00|Check #1002|1002",
        "2025-05-24|-200.00|Check #1003|1003",
    };
    samples.append(s);
  }
  {
    TSampleStatement s;
    s.name = QStringLiteral("card_purchases_total");
    s.layout = QStringLiteral(
        "bank account, one page; period 04/01/2025 through 04/30/2025; an account summary; the "
        "sections DEPOSITS AND ADDITIONS, CARD PURCHASES (descriptions holding the day again, "
        "the last one wrapped) and FEES (Date, Description, Amount, amounts unsigned), each "
        "closed by a Total line; dates without year");
    TPdfFixture& pdf = s.pdf;
    PageTop(pdf, 1, 1);
    pdf.Text(QStringLiteral("Statement Period: 04/01/2025 through 04/30/2025"), 72, 96, 9);
    pdf.Text(QStringLiteral("ACCOUNT SUMMARY"), 72, 126, 10);
    // 1,000.00 + 2,000.00 - 190.75 = 2,809.25, where 190.75 is 165.75 in card purchases plus 25.00
    // in fees.
    TRowWriter(pdf, {{72}, {300, true}}, 142)
        .Row({"Beginning Balance", "$1,000.00"})
        .Row({"Deposits and Additions", "2,000.00"})
        .Row({"Withdrawals and Debits", "-190.75"})
        .Row({"Ending Balance", "$2,809.25"});
    pdf.Text(QStringLiteral("DEPOSITS AND ADDITIONS"), 72, 218, 10);
    SectionRows(pdf, 234)
        .Row({"Date", "Description", "Amount"})
        .Row({"04/01", "Payroll Acme Tools Inc", "2,000.00"})
        .Row({"Total Deposits and Additions", "", "$2,000.00"});
    pdf.Text(QStringLiteral("CARD PURCHASES"), 72, 294, 10);
    // The row holding only "CARD 4417" has no date or amount. It is the previous purchase's
    // wrapped description and is expected appended to it, giving "... PEORIA IL CARD 4417".
    SectionRows(pdf, 310)
        .Row({"Date", "Description", "Amount"})
        .Row({"04/05", "CARD PURCHASE 04/05 CORNER COFFEE SPRINGFIELD IL", "45.50"})
        .Row({"04/19", "CARD PURCHASE 04/19 HARDWARE DEPOT PEORIA IL", "120.25"})
        .Row({"", "CARD 4417", ""})
        .Row({"Total Card Purchases", "", "$165.75"});
    pdf.Text(QStringLiteral("FEES"), 72, 398, 10);
    SectionRows(pdf, 414)
        .Row({"Date", "Description", "Amount"})
        .Row({"04/30", "Monthly Service Fee", "25.00"})
        .Row({"Total Fees", "", "$25.00"});
    s.transactions = QStringList{
        "2025-04-01|2000.00|Payroll Acme Tools Inc|",
        "2025-04-05|-45.50|CARD PURCHASE 04/05 CORNER COFFEE SPRINGFIELD IL|",
        "2025-04-19|-120.25|CARD PURCHASE 04/19 HARDWARE DEPOT PEORIA IL CARD 4417|",
        "2025-04-30|-25.00|Monthly Service Fee|",
    };
    // Sets balance to "balanced"; this is the only sample in this list that sets the field.
    s.balance = QStringLiteral("balanced");
    samples.append(s);
  }
  // Samples come back in the order they were appended, from sections_with_totals to
  // card_purchases_total.
  return samples;
}
