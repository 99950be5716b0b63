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
  s.inputDateOrder = QStringLiteral("D/M/Y");
  s.pdf.Text(QString::fromUtf8(bank), 40, 60, 14)
      .Text(QString::fromUtf8(period), 40, 84, 9)
      .Text(QStringLiteral("IBAN XX12 3456 7890 1234 5678 90"), 40, 98, 9);
  TRowWriter writer(s.pdf, columns, 150);
  writer.Row(titles);
  for (const auto& row : rows) writer.Row(row);
  s.pdf.Text(QStringLiteral("1/1"), 540, 760, 8);
  s.transactions = std::move(transactions);
  return s;
}

QList<TSampleStatement> LanguageTitles() {
  const QList<TColumn> twoDates{40, 100, 160, {430, true}, {490, true}, {560, true}};
  const QList<TColumn> oneDate{40, 110, {440, true}, {560, true}};
  QList<TSampleStatement> list;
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
  list << TitledAccount(
      "titles_spanish", "Spanish titles: Fecha, Concepto, Importe (signed), Saldo",
      "Banco Ejemplo", "Extracto del 01/04/2025 al 30/04/2025", oneDate,
      {"Fecha", "Concepto", "Importe", "Saldo"},
      {{"02/04/2025", "RECIBO COMPANIA TELEFONO", "-35,90", "1.164,10"},
       {"15/04/2025", "TRANSFERENCIA NOMINA", "1.500,00", "2.664,10"},
       {"22/04/2025", "COMPRA TARJETA FARMACIA", "-12,40", "2.651,70"}},
      {"2025-04-02|-35.90|RECIBO COMPANIA TELEFONO|", "2025-04-15|1500.00|TRANSFERENCIA NOMINA|",
       "2025-04-22|-12.40|COMPRA TARJETA FARMACIA|"});
  list << TitledAccount(
      "titles_italian", "Italian titles: Data contabile, Data valuta, Descrizione, Dare, Avere, "
      "Saldo",
      "Banca Esempio", "Estratto conto dal 01/05/2025 al 31/05/2025", twoDates,
      {"Data contabile", "Data valuta", "Descrizione", "Dare", "Avere", "Saldo"},
      {{"05/05/2025", "05/05/2025", "ADDEBITO UTENZE GAS", "58,30", "", "941,70"},
       {"27/05/2025", "27/05/2025", "ACCREDITO STIPENDIO", "", "2.100,00", "3.041,70"}},
      {"2025-05-05|-58.30|ADDEBITO UTENZE GAS|", "2025-05-27|2100.00|ACCREDITO STIPENDIO|"});
  list << TitledAccount(
      "titles_dutch", "Dutch titles: Datum, Omschrijving, Af, Bij, Saldo", "Voorbeeld Bank",
      "Rekeningafschrift 01-06-2025 t/m 30-06-2025", {40, 110, {380, true}, {460, true}, {560, true}},
      {"Datum", "Omschrijving", "Af", "Bij", "Saldo"},
      {{"02-06-2025", "BETAALAUTOMAAT BAKKERIJ", "6,80", "", "493,20"},
       {"24-06-2025", "SALARIS WERKGEVER", "", "2.250,00", "2.743,20"}},
      {"2025-06-02|-6.80|BETAALAUTOMAAT BAKKERIJ|", "2025-06-24|2250.00|SALARIS WERKGEVER|"});
  list << TitledAccount(
      "titles_portuguese", "Portuguese titles: Data, Lançamentos, Valor (signed), Saldo",
      "Banco Exemplo", "Extrato de 01/07/2025 a 31/07/2025", oneDate,
      {"Data", "Lançamentos", "Valor", "Saldo"},
      {{"03/07/2025", "PIX RECEBIDO CLIENTE", "450,00", "1.450,00"},
       {"09/07/2025", "PAGAMENTO BOLETO LUZ", "-120,35", "1.329,65"}},
      {"2025-07-03|450.00|PIX RECEBIDO CLIENTE|", "2025-07-09|-120.35|PAGAMENTO BOLETO LUZ|"});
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

}  // namespace

QList<TSampleStatement> HeaderSampleStatements() {
  QList<TSampleStatement> list = LanguageTitles();
  return list;
}
