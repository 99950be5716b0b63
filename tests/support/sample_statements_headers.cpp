/*
 * Builds sample bank statements for tests. Each one is a TSampleStatement holding a name, a layout
 * description, the input date order, a drawn PDF page, and the transactions expected from that
 * page as 'date|amount|memo|' lines with money out negative. TitledAccount draws a shared
 * letterhead, statement period, IBAN line and one table through a TRowWriter. LanguageTitles and
 * LanguageTotals feed it per-language titles and rows. The two card and key statements draw their
 * pages directly, and HeaderSampleStatements gathers everything into one list.
 */
#include "support/sample_statements.h"

namespace {

// A current account in the language of its column titles: letterhead, statement period, one
// table. titles and rows use the same columns.
TSampleStatement TitledAccount(const char* name, const char* layout, const char* bank,
                               const char* period, QList<TColumn> columns,
                               std::initializer_list<const char*> titles,
                               QList<std::initializer_list<const char*>> rows,
                               QStringList transactions) {
  TSampleStatement s;
  s.name = QString::fromUtf8(name);
  s.layout = QString::fromUtf8(layout);
  // Every statement built here reads dates day first, including the Dutch dd-mm-yyyy and the
  // German dd.mm.yyyy rows.
  s.inputDateOrder = QStringLiteral("D/M/Y");
  s.pdf.Text(QString::fromUtf8(bank), 40, 60, 14)
      .Text(QString::fromUtf8(period), 40, 84, 9)
      .Text(QStringLiteral("IBAN XX12 3456 7890 1234 5678 90"), 40, 98, 9);
  // The table starts at 150, below the IBAN line at 98.
  TRowWriter writer(s.pdf, columns, 150);
  // The titles and every row go through one writer and one column list, so a row's cell of a given
  // index is written in the same column as the title of that index.
  writer.Row(titles);
  for (const auto& row : rows) writer.Row(row);
  // A page mark near the foot of the page, outside the table; no expected line comes from it.
  s.pdf.Text(QStringLiteral("1/1"), 540, 760, 8);
  // The expected lines list only real bookings. Title rows, balance rows, continuation lines and
  // total rows add nothing here.
  s.transactions = std::move(transactions);
  return s;
}

QList<TSampleStatement> LanguageTitles() {
  // Columns for tables with a booking date and a value date: three plain positions, then three
  // pairs for the two money columns and the balance. LanguageTotals declares an identical list of
  // its own.
  const QList<TColumn> twoDates{40, 100, 160, {430, true}, {490, true}, {560, true}};
  const QList<TColumn> oneDate{40, 110, {440, true}, {560, true}};
  QList<TSampleStatement> list;
  // The layout says Valuta is a second date, not an amount; expected dates come from Buchungstag,
  // the first column. Balances chain from 2.500,00: minus 850,00 gives 1.650,00, plus 2.400,00
  // gives 4.050,00, minus 64,20 gives 3.985,80.
  list << TitledAccount(
      "titles_german", "German titles: Buchungstag, Valuta, Verwendungszweck, Soll, Haben, "
      "Saldo; Valuta is a second date, not an amount",
      "Musterbank Girokonto", "Kontoauszug vom 01.03.2025 bis 31.03.2025", twoDates,
      {"Buchungstag", "Valuta", "Verwendungszweck", "Soll", "Haben", "Saldo"},
      {{"03/03/2025", "04/03/2025", "Miete Wohnung", "850,00", "", "1.650,00"},
       {"10/03/2025", "11/03/2025", "Gehalt Firma", "", "2.400,00", "4.050,00"},
       {"17/03/2025", "18/03/2025", "Stadtwerke Strom", "64,20", "", "3.985,80"}},
      {"2025-03-03|-850.00|Miete Wohnung|", "2025-03-10|2400.00|Gehalt Firma|",
       "2025-03-17|-64.20|Stadtwerke Strom|"});
  // French uses its own positions, with the description starting at 190 instead of 160. Débit rows
  // turn negative and Crédit rows stay positive.
  list << TitledAccount(
      "titles_french", "French titles: Date opération, Date valeur, Libellé, Débit, Crédit, Solde",
      "Banque Exemple", "Relevé du 01/02/2025 au 28/02/2025",
      {40, 120, 190, {430, true}, {490, true}, {560, true}},
      {"Date opération", "Date valeur", "Libellé", "Débit", "Crédit", "Solde"},
      {{"03/02/2025", "04/02/2025", "PRLV SEPA ASSURANCE", "42,50", "", "957,50"},
       {"12/02/2025", "12/02/2025", "VIR SALAIRE", "", "1.800,00", "2.757,50"},
       {"20/02/2025", "21/02/2025", "CARTE SUPERMARCHE", "73,15", "", "2.684,35"}},
      {"2025-02-03|-42.50|PRLV SEPA ASSURANCE|", "2025-02-12|1800.00|VIR SALAIRE|",
       "2025-02-20|-73.15|CARTE SUPERMARCHE|"});
  // One signed Importe column, so the sign printed on each amount is the sign of its expected
  // transaction: '-35,90' gives -35.90.
  list << TitledAccount(
      "titles_spanish", "Spanish titles: Fecha, Concepto, Importe (signed), Saldo",
      "Banco Ejemplo", "Extracto del 01/04/2025 al 30/04/2025", oneDate,
      {"Fecha", "Concepto", "Importe", "Saldo"},
      {{"02/04/2025", "RECIBO COMPANIA TELEFONO", "-35,90", "1.164,10"},
       {"15/04/2025", "TRANSFERENCIA NOMINA", "1.500,00", "2.664,10"},
       {"22/04/2025", "COMPRA TARJETA FARMACIA", "-12,40", "2.651,70"}},
      {"2025-04-02|-35.90|RECIBO COMPANIA TELEFONO|", "2025-04-15|1500.00|TRANSFERENCIA NOMINA|",
       "2025-04-22|-12.40|COMPRA TARJETA FARMACIA|"});
  // Dare holds money out and Avere money in: 58,30 under Dare becomes -58.30, and 2.100,00 under
  // Avere becomes 2100.00.
  list << TitledAccount(
      "titles_italian", "Italian titles: Data contabile, Data valuta, Descrizione, Dare, Avere, "
      "Saldo",
      "Banca Esempio", "Estratto conto dal 01/05/2025 al 31/05/2025", twoDates,
      {"Data contabile", "Data valuta", "Descrizione", "Dare", "Avere", "Saldo"},
      {{"05/05/2025", "05/05/2025", "ADDEBITO UTENZE GAS", "58,30", "", "941,70"},
       {"27/05/2025", "27/05/2025", "ACCREDITO STIPENDIO", "", "2.100,00", "3.041,70"}},
      {"2025-05-05|-58.30|ADDEBITO UTENZE GAS|", "2025-05-27|2100.00|ACCREDITO STIPENDIO|"});
  // Dutch dates use dashes but are still read day first; Af is money out and Bij money in, so 6,80
  // under Af gives -6.80.
  list << TitledAccount(
      "titles_dutch", "Dutch titles: Datum, Omschrijving, Af, Bij, Saldo", "Voorbeeld Bank",
      "Rekeningafschrift 01-06-2025 t/m 30-06-2025", {40, 110, {380, true}, {460, true}, {560, true}},
      {"Datum", "Omschrijving", "Af", "Bij", "Saldo"},
      {{"02-06-2025", "BETAALAUTOMAAT BAKKERIJ", "6,80", "", "493,20"},
       {"24-06-2025", "SALARIS WERKGEVER", "", "2.250,00", "2.743,20"}},
      {"2025-06-02|-6.80|BETAALAUTOMAAT BAKKERIJ|", "2025-06-24|2250.00|SALARIS WERKGEVER|"});
  // Valor is signed like the Spanish Importe: the PIX row stays positive and '-120,35' gives
  // -120.35.
  list << TitledAccount(
      "titles_portuguese", "Portuguese titles: Data, Lançamentos, Valor (signed), Saldo",
      "Banco Exemplo", "Extrato de 01/07/2025 a 31/07/2025", oneDate,
      {"Data", "Lançamentos", "Valor", "Saldo"},
      {{"03/07/2025", "PIX RECEBIDO CLIENTE", "450,00", "1.450,00"},
       {"09/07/2025", "PAGAMENTO BOLETO LUZ", "-120,35", "1.329,65"}},
      {"2025-07-03|450.00|PIX RECEBIDO CLIENTE|", "2025-07-09|-120.35|PAGAMENTO BOLETO LUZ|"});
  // The old and new balance rows have no date and yield no transaction. The three-cell
  // 'Kundennummer 4711 Maerz' line joins the memo of the row above. The figures chain: 1.500,00 -
  // 85,00 + 2.450,00 - 12,40 = 3.852,60. The bakery row's value date 14.03 precedes its booking
  // date, and the expected date is the booking date 15.03.
  list << TitledAccount(
      "titles_german_signed_amount", "German titles: Buchungstag, Valuta, Buchungstext / "
      "Verwendungszweck, Betrag EUR (signed); rows of the old and the new balance inside the "
      "table; a description continued on the line below its row",
      "Musterkasse Girokonto", "Kontoauszug 3/2024 vom 01.03.2024 bis 31.03.2024",
      {40, 110, 180, {560, true}},
      {"Buchungstag", "Valuta", "Buchungstext / Verwendungszweck", "Betrag EUR"},
      {{"", "", "Alter Kontostand vom 29.02.2024", "1.500,00"},
       {"01.03.2024", "01.03.2024", "Lastschrift Stadtwerke Abschlag", "-85,00"},
       {"", "", "Kundennummer 4711 Maerz"},
       {"04.03.2024", "04.03.2024", "Gutschrift Gehalt Firma GmbH", "2.450,00"},
       {"15.03.2024", "14.03.2024", "Kartenzahlung Baeckerei Korn", "-12,40"},
       {"", "", "Neuer Kontostand vom 31.03.2024", "3.852,60"}},
      {"2024-03-01|-85.00|Lastschrift Stadtwerke Abschlag Kundennummer 4711 Maerz|",
       "2024-03-04|2450.00|Gutschrift Gehalt Firma GmbH|",
       "2024-03-15|-12.40|Kartenzahlung Baeckerei Korn|"});
  // The titles many Indian banks print; the reference column holds long numbers.
  list << TitledAccount(
      "titles_narration", "English titles: Date, Narration, Chq./Ref.No., Value Dt, Withdrawal "
      "Amt., Deposit Amt., Closing Balance; long reference numbers",
      "Example Bank Ltd", "Statement From : 01/08/2025 To : 31/08/2025",
      {30, 80, 220, 300, {430, true}, {500, true}, {580, true}},
      {"Date", "Narration", "Chq./Ref.No.", "Value Dt", "Withdrawal Amt.", "Deposit Amt.",
       "Closing Balance"},
      {{"04/08/25", "UPI-GROCERY MART", "0000521698741236", "04/08/25", "1,245.00", "",
        "48,755.00"},
       {"11/08/25", "NEFT CR-EMPLOYER PVT LTD", "N223250419876543", "11/08/25", "",
        "65,000.00", "1,13,755.00"},
       {"19/08/25", "ATM WDL-MG ROAD", "000000412345", "19/08/25", "5,000.00", "",
        "1,08,755.00"}},
      {"2025-08-04|-1245.00|UPI-GROCERY MART|", "2025-08-11|65000.00|NEFT CR-EMPLOYER PVT LTD|",
       "2025-08-19|-5000.00|ATM WDL-MG ROAD|"});
  return list;
}

// A card statement with two cards, each with its own title line; titles stacked over two lines
// ("Reward" over "Points", "International" over "amount") beside one on a single line between
// them, and the amount column named with a currency sign the font lacks.
TSampleStatement StackedTitlesTwoCards() {
  TSampleStatement s;
  s.name = QStringLiteral("card_stacked_titles_two_cards");
  s.layout = QStringLiteral(
      "credit card, one page, two cards; per card a Card Number line and its own titles: Date, "
      "Ref. Number, Transaction Details, Reward over Points, Currency, International over "
      "amount, Amount (in <rupee sign>); whole-number reward points, a foreign amount on one "
      "row, payments marked CR");
  s.inputDateOrder = QStringLiteral("D/M/Y");
  TPdfFixture& pdf = s.pdf;
  pdf.Text(QStringLiteral("Example Bank Credit Card Statement"), 30, 50, 14)
      .Text(QStringLiteral("Statement period : 13/10/2025 to 12/11/2025"), 30, 70, 9)
      .Text(QStringLiteral("TRANSACTION DETAILS"), 250, 110, 11);
  // Seven columns, with Currency at 400 given as a plain position among pairs. Both cards' tables
  // use this one list, so their cells line up under the same titles.
  const QList<TColumn> columns{30, 80, 200, {380, true}, 400, {500, true}, {580, true}};
  // Draws one card's titles around a baseline. The stacked titles sit 5 points above and below it,
  // so for baseline 160 'Reward' is at 155 and 'Points' at 165, while single-line titles stay on
  // 160.
  auto titles = [&](double baseline) {
    pdf.Text(QStringLiteral("Date"), 30, baseline, 8);
    pdf.Text(QStringLiteral("Ref. Number"), 80, baseline, 8);
    pdf.Text(QStringLiteral("Transaction Details"), 200, baseline, 8);
    RightAligned(pdf, QStringLiteral("Reward"), 382, baseline - 5, 8);
    RightAligned(pdf, QStringLiteral("Points"), 380, baseline + 5, 8);
    pdf.Text(QStringLiteral("Currency"), 400, baseline, 8);
    RightAligned(pdf, QStringLiteral("International"), 505, baseline - 5, 8);
    RightAligned(pdf, QStringLiteral("amount"), 495, baseline + 5, 8);
    RightAligned(pdf, QString::fromUtf8("Amount (in \u20b9)"), 580, baseline, 8);
  };
  pdf.Text(QStringLiteral("Card Number : 0000 XXXX XXXX 0578"), 30, 135, 9);
  titles(160);
  // Rows start 22 points below their titles' baseline. The reward points 83, 12 and -3 are whole
  // numbers in their own column, never amounts. HOTEL ABROAD is expected at 602.00 from the last
  // column, not its 7.00 USD.
  TRowWriter(pdf, columns, 182, 14, 8)
      .Row({"13/10/2025", "74678448287000001", "FUEL STATION MUMBAI", "83", "", "", "4,135.00"})
      .Row({"14/10/2025", "74100998287001159", "HOTEL ABROAD", "12", "USD", "7.00", "602.00"})
      .Row({"20/10/2025", "74056638294829356", "ONLINE STORE REFUND", "-3", "", "",
            "153.00 CR"});
  // The second card's line and titles sit 110 points lower, so its rows at 292 follow its titles
  // at 270 just as the first card's rows at 182 follow 160.
  pdf.Text(QStringLiteral("Card Number : 4375 XXXX XXXX 9007 - ADD-ON CARD"), 30, 245, 9);
  titles(270);
  TRowWriter(pdf, columns, 292, 14, 8)
      .Row({"25/10/2025", "74766518298842141", "BOOK SHOP ONLINE", "50", "", "", "2,508.00"})
      .Row({"28/10/2025", "74332748302830105", "COFFEE HOUSE BANGALORE", "5", "", "", "230.00"})
      .Row({"30/10/2025", "74332748304830381", "PAYMENT RECEIVED THANK YOU", "", "", "",
            "5,000.00 CR"});
  pdf.Text(QStringLiteral("Page 1 of 1"), 30, 760, 8);
  // Amounts marked CR become positive and unmarked ones negative: '153.00 CR' gives 153.00 and
  // '4,135.00' gives -4135.00. The refund's -3 reward points do not set its sign.
  s.transactions = QStringList{
      "2025-10-13|-4135.00|FUEL STATION MUMBAI|",  "2025-10-14|-602.00|HOTEL ABROAD|",
      "2025-10-20|153.00|ONLINE STORE REFUND|",    "2025-10-25|-2508.00|BOOK SHOP ONLINE|",
      "2025-10-28|-230.00|COFFEE HOUSE BANGALORE|", "2025-10-30|5000.00|PAYMENT RECEIVED THANK YOU|"};
  return s;
}

// Money out and Money in columns under a key of payment kinds printed a line above the titles:
// the key's words name no columns.
TSampleStatement MoneyOutInUnderAKey() {
  TSampleStatement s;
  s.name = QStringLiteral("money_out_in_under_a_key");
  s.layout = QStringLiteral(
      "current account, one page; a key of payment kinds (Bank Giro, Cash machine, Debit Card, "
      "Direct Debit) two lines above the titles Date, Description, Money out, Money in, "
      "Balance; descriptions starting with Card Payment to, whose words read as titles, one "
      "of them on a row without its own date");
  s.inputDateOrder = QStringLiteral("D/M/Y");
  TPdfFixture& pdf = s.pdf;
  pdf.Text(QStringLiteral("Example Bank UK PLC"), 50, 50, 14)
      .Text(QStringLiteral("Statement 19 Dec 2025 - 18 Jan 2026"), 50, 70, 9)
      .Text(QStringLiteral("Your transactions"), 50, 120, 12);
  // The key is drawn by its own writer, at positions matching none of the table's and 32 points
  // above the titles at 172, so its words must not be read as titles.
  TRowWriter(pdf, {60, 130, 200, 260, 320}, 140, 14, 7)
      .Row({"Bank Giro", "Cash machine", "Contactless", "Debit Card", "Direct Debit"});
  // The second data row has no date of its own and is expected on the date of the row above,
  // 2025-12-20.
  TRowWriter(pdf, {50, 100, {310, true}, {370, true}, {440, true}}, 172)
      .Row({"Date", "Description", "Money out", "Money in", "Balance"})
      .Row({"20/12/2025", "Card Payment to Corner Shop", "7.99", "", "8,001.61"})
      .Row({"", "Card Payment to Amznmktplace On", "18.54", "", "7,983.07"})
      .Row({"22/12/2025", "Salary From Employer", "", "1,250.00", "9,251.61"})
      .Row({"05/01/2026", "Card Payment to Book Store", "12.68", "", "9,238.93"});
  pdf.Text(QStringLiteral("Page 1 of 1"), 50, 760, 8);
  // The memo keeps "Card Payment to": it says what kind of booking the row is.
  s.transactions = QStringList{"2025-12-20|-7.99|Card Payment to Corner Shop|",
                               "2025-12-20|-18.54|Card Payment to Amznmktplace On|",
                               "2025-12-22|1250.00|Salary From Employer|",
                               "2026-01-05|-12.68|Card Payment to Book Store|"};
  return s;
}

}  // namespace

// Totals under the rows in the words of the table's language, without "TOTAL" as a word of its
// own and without a date: one or two sums in the money columns, no transaction.
QList<TSampleStatement> LanguageTotals() {
  // The same positions as twoDates and oneDate in LanguageTitles, so each total row lines up like
  // the title tables.
  const QList<TColumn> twoDates{40, 100, 160, {430, true}, {490, true}, {560, true}};
  const QList<TColumn> oneDate{40, 110, {440, true}, {560, true}};
  QList<TSampleStatement> list;
  // 'Summe Soll' sums the Soll column: 850,00 + 64,20 = 914,20. The row has no date and no
  // balance, so it yields no transaction.
  list << TitledAccount(
      "totals_german", "German titles with Soll and Haben; 'Summe Soll' with one sum under the rows",
      "Musterbank Girokonto", "Kontoauszug vom 01.03.2025 bis 31.03.2025", twoDates,
      {"Buchungstag", "Valuta", "Verwendungszweck", "Soll", "Haben", "Saldo"},
      {{"03/03/2025", "04/03/2025", "Miete Wohnung", "850,00", "", "1.650,00"},
       {"17/03/2025", "18/03/2025", "Stadtwerke Strom", "64,20", "", "1.585,80"},
       {"", "", "Summe Soll", "914,20", "", ""}},
      {"2025-03-03|-850.00|Miete Wohnung|", "2025-03-17|-64.20|Stadtwerke Strom|"});
  // The total row carries both sums, 58,30 and 2.100,00, each equal to its single booking; neither
  // becomes a transaction.
  list << TitledAccount(
      "totals_italian", "Italian titles with Dare and Avere; 'Totale movimenti' with both sums",
      "Banca Esempio", "Estratto conto dal 01/05/2025 al 31/05/2025", twoDates,
      {"Data contabile", "Data valuta", "Descrizione", "Dare", "Avere", "Saldo"},
      {{"05/05/2025", "05/05/2025", "ADDEBITO UTENZE GAS", "58,30", "", "941,70"},
       {"27/05/2025", "27/05/2025", "ACCREDITO STIPENDIO", "", "2.100,00", "3.041,70"},
       {"", "", "Totale movimenti", "58,30", "2.100,00", ""}},
      {"2025-05-05|-58.30|ADDEBITO UTENZE GAS|", "2025-05-27|2100.00|ACCREDITO STIPENDIO|"});
  // With one date column, the total's words sit in the description column at 110: 6,80 + 14,10 =
  // 20,90 under Af.
  list << TitledAccount(
      "totals_dutch", "Dutch titles with Af and Bij; 'Totaal af' with one sum",
      "Voorbeeld Bank", "Rekeningafschrift 01-06-2025 t/m 30-06-2025",
      {40, 110, {380, true}, {460, true}, {560, true}}, {"Datum", "Omschrijving", "Af", "Bij", "Saldo"},
      {{"02-06-2025", "BETAALAUTOMAAT BAKKERIJ", "6,80", "", "493,20"},
       {"12-06-2025", "BETAALAUTOMAAT SLAGERIJ", "14,10", "", "479,10"},
       {"", "Totaal af", "20,90", "", ""}},
      {"2025-06-02|-6.80|BETAALAUTOMAAT BAKKERIJ|", "2025-06-12|-14.10|BETAALAUTOMAAT SLAGERIJ|"});
  // The sum is signed like the rows: -35,90 + -12,40 = -48,30. A negative figure without a date
  // still gives no transaction.
  list << TitledAccount(
      "totals_spanish", "Spanish titles with a signed Importe; 'Suma de cargos' with one sum",
      "Banco Ejemplo", "Extracto del 01/04/2025 al 30/04/2025", oneDate,
      {"Fecha", "Concepto", "Importe", "Saldo"},
      {{"02/04/2025", "RECIBO COMPANIA TELEFONO", "-35,90", "1.164,10"},
       {"22/04/2025", "COMPRA TARJETA FARMACIA", "-12,40", "1.151,70"},
       {"", "Suma de cargos", "-48,30", ""}},
      {"2025-04-02|-35.90|RECIBO COMPANIA TELEFONO|", "2025-04-22|-12.40|COMPRA TARJETA FARMACIA|"});
  return list;
}

// Fourteen statements in a fixed order: the eight from LanguageTitles, the four from
// LanguageTotals, then the two-card statement and the key statement.
QList<TSampleStatement> HeaderSampleStatements() {
  QList<TSampleStatement> list = LanguageTitles();
  list << LanguageTotals();
  list << StackedTitlesTwoCards() << MoneyOutInUnderAKey();
  return list;
}
