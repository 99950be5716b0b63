#include "support/sample_statements.h"

namespace {

// A French current account: the year only in the title ("RELEVE N° 3 AU 31/03/2019") and in
// the balance rows; rows dated day/month. The column titles stand over three lines, the unit
// line ("COMPTA", "EUROS") under the titles; the opening balance row follows right under it.
// After the closing balance, a detail list of the transfers received repeats two rows with the
// sender's name, under titles of its own.
TSampleStatement ClosingDateTitleFrench() {
  TSampleStatement s;
  s.name = QStringLiteral("closing_date_title_french");
  s.layout = QStringLiteral(
      "French current account, one page; only the title gives the year (RELEVE N° 3 AU "
      "31/03/2019); rows dd/mm; titles over three lines (DATE / LIBELLE / DATE, DEBIT, CREDIT, "
      "with COMPTA, VALEUR and EUROS under them); SOLDE DEBITEUR AU, TOTAL DES MOUVEMENTS and "
      "SOLDE CREDITEUR AU rows; a detail list of transfers received repeating two rows");
  TPdfFixture& pdf = s.pdf;
  pdf.Text("Banque Exemple du Nord", 40, 50, 14);
  pdf.Text(QString::fromUtf8("RELEVE N° 3 AU 31/03/2019"), 400, 56, 10);
  pdf.Text(QString::fromUtf8("VOTRE COMPTE CHEQUES N° 0412345678"), 40, 110, 9);

  const QList<TColumn> columns{40, 100, 330, {470, true}, {550, true}};
  pdf.Text("LIBELLE/REFERENCE", 150, 145, 8);
  TRowWriter(pdf, columns, 140, 9, 8)
      .Row({"DATE", "", "DATE", "DEBIT", "CREDIT"})
      .Row({"COMPTA", "", "VALEUR", "EUROS", "EUROS"});
  TRowWriter rows(pdf, columns, 160, 14, 9);
  rows.Row({"", "SOLDE DEBITEUR AU 28/02/2019", "", "24,00", ""})
      .Row({"04/03", "VIR M MARTIN PAUL", "04/03", "", "150,00"})
      .Row({"06/03", "PRLV SEPA ASSURANCE HABITAT", "06/03", "32,40", ""})
      .Row({"11/03", "VIREMENT SEPA DURAND JEANNE", "11/03", "", "75,25"})
      .Row({"18/03", "CARTE SUPERMARCHE DU CENTRE", "17/03", "61,10", ""})
      .Row({"29/03", "FRAIS TENUE DE COMPTE", "29/03", "2,00", ""})
      .Skip()
      .Row({"", "TOTAL DES MOUVEMENTS", "", "95,50", "225,25"})
      .Row({"", "SOLDE CREDITEUR AU 31/03/2019", "", "", "105,75"});

  pdf.Text(QString::fromUtf8("VOTRE COMPTE CHEQUES N° 0412345678"), 40, 340, 9);
  pdf.Text("DATE", 46, 366, 8).Text("OPERATION", 40, 375, 8);
  pdf.Text("DETAIL DES VIREMENTS SEPA RECUS", 200, 371, 9);
  RightAligned(pdf, "MONTANT", 550, 366, 8);
  RightAligned(pdf, "EUROS", 546, 375, 8);
  TRowWriter(pdf, {40, 100, {550, true}}, 396, 14, 9)
      .Row({"04/03/2019", "MARTIN PAUL", "150,00"})
      .Row({"", "Remboursement avance", ""})
      .Row({"11/03/2019", "DURAND JEANNE", "75,25"})
      .Row({"", "Loyer garage mars", ""});
  pdf.Text("PAGE 1", 520, 760, 8);

  s.inputDateOrder = QStringLiteral("D/M/Y");
  s.transactions = QStringList{
      "2019-03-04|150.00|VIR M MARTIN PAUL|",
      "2019-03-06|-32.40|PRLV SEPA ASSURANCE HABITAT|",
      "2019-03-11|75.25|VIREMENT SEPA DURAND JEANNE|",
      "2019-03-18|-61.10|CARTE SUPERMARCHE DU CENTRE|",
      "2019-03-29|-2.00|FRAIS TENUE DE COMPTE|",
  };
  // The opening balance row is read, not lost under the titles' lower line.
  s.balance = QStringLiteral("balanced");
  return s;
}

// An Italian statement whose period runs over a year end: rows of December take the period's
// first year, rows of January its second.
TSampleStatement PeriodOverYearEndItalian() {
  TSampleStatement s;
  s.name = QStringLiteral("period_over_year_end_italian");
  s.layout = QStringLiteral(
      "Italian current account, one page; period line 'Periodo dal 15/12/2023 al 14/01/2024'; "
      "Data, Descrizione, Dare, Avere; rows dd/mm without a year, December and January");
  s.pdf.Text("Banca Esempio", 40, 50, 14)
      .Text("Estratto conto corrente", 40, 72, 10)
      .Text("Periodo dal 15/12/2023 al 14/01/2024", 40, 90, 9);
  TRowWriter(s.pdf, {40, 100, {440, true}, {540, true}}, 130)
      .Row({"Data", "Descrizione", "Dare", "Avere"})
      .Row({"18/12", "PAGAMENTO POS FARMACIA", "23,40", ""})
      .Row({"27/12", "ACCREDITO STIPENDIO", "", "1.850,00"})
      .Row({"08/01", "ADDEBITO UTENZE LUCE", "64,90", ""});
  s.pdf.Text("1/1", 540, 760, 8);
  s.inputDateOrder = QStringLiteral("D/M/Y");
  s.transactions = QStringList{
      "2023-12-18|-23.40|PAGAMENTO POS FARMACIA|",
      "2023-12-27|1850.00|ACCREDITO STIPENDIO|",
      "2024-01-08|-64.90|ADDEBITO UTENZE LUCE|",
  };
  return s;
}

}  // namespace

QList<TSampleStatement> PeriodSampleStatements() {
  return {ClosingDateTitleFrench(), PeriodOverYearEndItalian()};
}
