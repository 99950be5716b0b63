#include "pdf/page/word_lists.h"

#include "model/vocabulary.h"

namespace {
QStringList ToStringList(std::initializer_list<const char16_t*> words) {
  QStringList list;
  for (const char16_t* w : words) list.append(QString::fromUtf16(w));
  return list;
}
}  // namespace

TWordList::TWordList(std::initializer_list<const char16_t*> words)
    : TWordList(ToStringList(words)) {}

TWordList::TWordList(const QStringList& words) : FWords(words) {
  qsizetype size = 0;
  for (const QString& w : FWords) size += w.size() + 3;
  FText.reserve(size);
  for (qsizetype i = 0; i < FWords.size(); ++i) {
    if (i > 0) FText += u',';
    FText += u'"';
    FText += FWords[i];
    FText += u'"';
  }
  FKeywords = TKeywordList::OfWords(FWords);
  for (const QString& w : FWords) FQuotes = FQuotes || w.contains(u'"');
}

TWordList TWordList::operator+(const TWordList& other) const {
  // Read as text, the joined quoted words may split otherwise than each list did.
  if (FQuotes || other.FQuotes) return TWordList(FWords + other.FWords);
  TWordList sum(*this);
  sum.FWords += other.FWords;
  if (!FText.isEmpty() && !other.FText.isEmpty()) sum.FText += u',';
  sum.FText += other.FText;
  sum.FKeywords = FKeywords + other.FKeywords;
  return sum;
}

namespace {

// Upper case, each run of characters other than letters and digits one blank, a blank at either
// end: a phrase found in it begins and ends at word boundaries.
QString BlankSeparatedWords(const QString& text) {
  QString words(1, u' ');
  words.reserve(text.size() + 2);
  for (QChar c : text) {
    if (c.isLetterOrNumber())
      words += c.toUpper();
    else if (!words.endsWith(u' '))
      words += u' ';
  }
  if (!words.endsWith(u' ')) words += u' ';
  return words;
}

}  // namespace

bool MatchesWholeWords(const QString& text, const TWordList& words) {
  // The matcher rules out most texts cheaply; only a text it finds a word in is split into words.
  if (!MatchesAnywhere(text, words)) return false;
  const QString separated = BlankSeparatedWords(text);
  for (const QString& w : words.Words()) {
    const QString phrase = BlankSeparatedWords(w);
    if (separated.contains(phrase)) return true;
    // A phrase printed as one word ("NEWBALANCE"), as text layers without blanks give it.
    QString joined = phrase.trimmed();
    joined.remove(u' ');
    if (joined.size() + 2 < phrase.size() && separated.contains(u' ' + joined + u' ')) return true;
  }
  return false;
}

bool IsBalanceLineText(const QString& text) {
  // "ALANCE" of the list stands for a balance whose first letter the text layer lost; the word
  // itself stands for any other balance ("Daily balance").
  static const TWordList words = BalanceLineWords() + TWordList{u"BALANCE"};
  return MatchesWholeWords(text, words);
}

const TWordList& DateHeaderWords() {
  static const TWordList list{u"DATE",
                              u"DATUM",
                              u"POST",
                              u"TRANS",
                              u"TRAN",
                              u"DIA",
                              u"Data Mov",
                              u"Data do",
                              u"DATE OF TRANSACTION",
                              u"POST DATE",
                              u"EFF DATE",
                              u"DATE OF",
                              u"DATE OF TRANSACTION",
                              u"OKFDATUM",
                              u"COMPLETION TIME",
                              u"TRANSACTION DATE",
                              u"POSTING DATE",
                              u"DATE OF TRANSACTION",
                              u"TRANSACTION DATE",
                              u"ENTRY DATE",
                              u"VALUEDATE",
                              u"OKFDATUM",
                              u"Dt balancete",
                              u"Dt. movimento",
                              u"DATA",
                              u"DATE DE L'OPÉRATION",
                              u"DATE D'INSCRIPTION",
                              u"POSTED",
                              u"DATEDE",
                              u"EFFECTIVE",
                              u"TRANS DATE",
                              u"OKFDATUM",
                              u"Дата",
                              u"日付",
                              u"TXN DATE",
                              u"BOKFDATUM",
                              u"FECHA",
                              u"OKFDATUM",
                              u"EFF DATE",
                              u"DATE PAID",
                              u"TRANSMMDD",
                              u"RECEIVED BY US",
                              u"DUE DATE",
                              u"Dt. Contábil",
                              u"DATE POSTED",
                              u"Buchungsdatum",
                              u"Valutadatum",
                              u"VALUATIONDATE",
                              u"FECHAPROC",
                              u"FECHAVALOR",
                              u"FECHATRANS",
                              u"FECHAENTRADA",
                              // Booking and value dates in the languages of European statements; short English forms.
                              u"Buchung",
                              u"Buchungstag",
                              u"Valuta",
                              u"Wert",
                              u"Wertstellung",
                              u"Date opération",
                              u"Date operation",
                              u"Date valeur",
                              u"Date compta",
                              u"Date comptable",
                              u"Data contabile",
                              u"Data operazione",
                              u"Data registrazione",
                              u"Fecha operación",
                              u"Fecha operacion",
                              u"Boekdatum",
                              u"Rentedatum",
                              u"Value Dt",
                              u"Tran Date"};
  return list;
}

const TWordList& LooseDateHeaderWords() {
  static const TWordList list{
      u"DATE",    u"DATUM",     u"DIA",      u"Data Mov",   u"Data do",        u"data",
      u"DATE DE", u"BOKFDATUM", u"OKFDATUM", u"EFF",        u"TRANS",          u"FECHA",
      u"MMDD",    u"EFFECT",    u"Txn",      u"DtContábil", u"COMPLETION TIME"};
  return list;
}

const TWordList& StrictDateHeaderWords() {
  static const TWordList list{
      u"DATE",           u"DATUM",     u"DIA",      u"Data Mov",         u"Data do",
      u"DATE DE",        u"BOKFDATUM", u"OKFDATUM", u"TRANSACTION DATE", u"Data Valuta",
      u"FECHA",          u"MMDD",      u"TANGGAL",  u"Buchungsdatum",    u"Valutadatum",
      u"COMPLETION TIME"};
  return list;
}

const TWordList& DateHeaderFragments() {
  static const TWordList list{
      u"DATE",      u"EFF",    u"POST",  u"TRANS",      u"TRAN",       u"OF TRANSACTION",
      u"POSTING",   u"POSTED", u"Datum", u"transactie", u"boeking",    u"DATE DE",
      u"EFFECTIVE", u"TXN",    u"OPER",  u"LIQ",        u"BOOKED AND", u"OPERAZIONE",
      u"COMPLETION"};
  return list;
}

const TWordList& DetailsHeaderWords() {
  static const TWordList list{
      u"DETAILS",    u"DESCRIPTION", u"TRANSACTION", u"ACTIVITY DESCRIPTION",
      u"eskrivning", u"Beskrivning", u"beskrywing"};
  return list;
}

const TWordList& DebitHeaderWords() {
  static const TWordList list{u"CHARGES",
                              u"DEBIT",
                              u"WITHDRAWAL",
                              u"WTHDRAWAL",
                              u"WITHDRAWN",
                              u"MONEY OUT",
                              u"SUBTRACT",
                              u"FROM YOUR",
                              u"PAYMENT",
                              u"Retrait",
                              u"PAID OUT",
                              u"Subtractions",
                              u"DÉBIT",
                              u"ChequesDebits",
                              u"CHEQUE DEBIT",
                              u"saídas",
                              u"débitos",
                              u"Débit",
                              u"CARGOS",
                              u"DEBIT AMOUNT",
                              u"USCITE",
                              u"DEBITS",
                              u"MONTO DEL RETIRO",
                              u"RETIRO",
                              u"CHEQUE/DEBIT",
                              u"DŽBITO",
                              u"D_BITO",
                              u"DBITO",
                              u"AMOUNT DEBIT",
                              u"Zahlung",
                              u"zurücktreten",
                              u"Расход",
                              u"soll",
                              u"Ausgabe",
                              u"subtract",
                              u"支払総額",
                              u"DÉBITO",
                              u"EXPENSE",
                              u"saídas",
                              // Money out in Italian, German, Spanish; an abbreviated English form.
                              u"Dare",
                              u"Addebiti",
                              u"Belastung",
                              u"Cargo",
                              u"Withdrawal Amt"};
  return list;
}

const TWordList& CreditHeaderWords() {
  static const TWordList list{u"PAYMENTS",       u"CREDIT",
                              u"DEPOSIT",        u"MONEY IN",
                              u"ADDED",          u"ADDITION",
                              u"TO YOUR",        u"RECEIPT",
                              u"Dépôt",          u"PAID IN",
                              u"CRÉDITO",        u"DepositsCredits",
                              u"DEPOSIT CREDIT", u"entrada",
                              u"créditos",       u"Crédit",
                              u"CRÉDIT",         u"ABONOS",
                              u"CREDIT AMOUNT",  u"ENTRATE",
                              u"CREDITS",        u"MONTO DEL DEPOSITO",
                              u"DEPOSIT/CREDIT", u"Dépôt",
                              u"entradas",       u"Kredit",
                              u"CRŽDITO",        u"CR_DITO",
                              u"CRDITO",         u"Credit Amount",
                              u"Amount credit",  u"paid in",
                              u"money in",       u"Deposit",
                              u"Приход",         u"amount added",
                              u"CRÉDITO",
                              // Money in in German, Italian, Spanish; an abbreviated English form.
                              u"Haben",
                              u"Avere",
                              u"Accrediti",
                              u"Abono",
                              u"Deposit Amt"};
  return list;
}

const TWordList& AmountHeaderWords() {
  static const TWordList list{u"AMOUNT",   u"transaksiebedrag",
                              u"Valor",    u"Bedrag",
                              u"MONTANT",  u"TRANSACTION AMOUNT",
                              u"BELOPP",   u"Připsáno",
                              u"Cantidad", u"TRANS AMOUNT",
                              u"MONTANT",  u"menge",
                              u"wert",     u"net",
                              u"MUTASI",   u"量",
                              u"Betrag",   u"USD",
                              u"Movimento",
                              // Spanish, Italian and German amount titles.
                              u"Importe",
                              u"Importo",
                              u"Umsatz"};
  return list;
}

const TWordList& BalanceHeaderWords() {
  static const TWordList list{
      u"BALANCE",      u"SOLDE",          u"saldo",      u"RESULTING BALANCE", u"STATEMENT BALANCE",
      u"ANCIEN SOLDE", u"BOOKED BALANCE", u"NEWBALANCE", u"ACCOUNTBALANCE",
                              // German running balance.
                              u"Kontostand"};
  return list;
}

const TWordList& MemoHeaderWordsA() {
  static const TWordList list{u"DETAILS",
                              u"DESCRIPTION",
                              u"MEMO",
                              u"NARRATIVE",
                              u"Merchant Name",
                              u"SOURCE",
                              u"LOCATION",
                              u"TRANSACTION",
                              u"beskrywing",
                              u"HISTÓRICO",
                              u"Histórico",
                              u"PARTICULARS",
                              u"Descrição",
                              u"ACTIVITY DESCRIPTION",
                              u"Payment type and details",
                              u"Payments Credits",
                              u"Purchases Cash Advances",
                              u"Favorecido",
                              u"DESCRIPTION DE L'OPÉRATION",
                              u"Omschrijving",
                              u"Libell",
                              u"Destination",
                              u"MERCHANT NAME OR TRANSACTION DESCRIPTION",
                              u"eskrivning",
                              u"TEXT",
                              u"DESCRIZIONE",
                              u"Popis transakce",
                              u"Descripción",
                              u"PAYMENT PURPOSE",
                              u"ACTIVITY",
                              u"Transaktion",
                              u"TRANSACTION DESCRIPTION",
                              u"DETAIL",
                              u"ADDITIONAL",
                              u"Lançamento",
                              u"KETERANGAN",
                              u"NOM",
                              u"DESC",
                              u"Buchungstext",
                              u"Opération",
                              // Description titles of German, Spanish, Italian, French and Indian statements.
                              u"Vorgang",
                              u"Verwendungszweck",
                              u"Buchungsinformation",
                              u"Beschreibung",
                              u"Concepto",
                              u"Causale",
                              u"Narration",
                              u"Désignation"};
  return list;
}

const TWordList& MemoHeaderWordsB() {
  static const TWordList list{u"DETAILS",
                              u"DESCRIPTION",
                              u"MEMO",
                              u"NARRATIVE",
                              u"Merchant Name",
                              u"SOURCE",
                              u"LOCATION",
                              u"TRANSACTION",
                              u"beskrywing",
                              u"eskrivning",
                              u"HISTÓRICO",
                              u"PARTICULARS",
                              u"ACTIVITY DESCRIPTION",
                              u"Payment type and details",
                              u"Nome do",
                              u"Favorecido",
                              u"Libell",
                              u"Merchant Name or Transaction Description",
                              u"TEXT",
                              u"DESCRIZIONE",
                              u"Descripción",
                              u"DESCRIPCION",
                              u"ACTIVITY",
                              u"DESCRIÇÃO",
                              u"Transaktion",
                              u"Lançamento",
                              u"descrição"};
  return list;
}

const TWordList& CheckHeaderWords() {
  static const TWordList list{u"CHECK",
                              u"CHEQUE",
                              u"SERIAL NO",
                              u"SERIAL",
                              u"SERIAL NO",
                              u"Nr. Doc.",
                              u"NUMBER",
                              u"CHECK NO.",
                              u"CHECK NUMBER",
                              u"chkref",
                              u"docnum",
                              u"Schecknummer",
                              u"Numéro de mouvement",
                              u"Nœmero de Referencia",
                              u"Nmero de Referencia",
                              u"N_mero de Referencia",
                              u"Dcto",
                              u"Instrument No",
                              u"DRAFTNUMBER",
                              u"CK NUM",
                              u"CHECKNBR"};
  return list;
}

const TWordList& ReferenceHeaderWords() {
  static const TWordList list{u"REF NUMBER",     u"REFERENCE",        u"ACCOUNT",    u"DOCUMENTO",
                              u"CPF CNPJ",       u"Agência",          u"Banco do",   u"CPF dos",
                              u"TRANSACTION ID", u"TRANSACTION TYPE", u"TicketNo",   u"REF",
                              u"FOREIGN SPEND",  u"RECEIPT NO",       u"Referencia", u"TRACEID",
                              // Reference columns under abbreviated titles.
                              u"Chq/Ref No",
                              u"Ref No"};
  return list;
}

const TWordList& TypeHeaderWords() {
  static const TWordList list{u"TRANSACTION TYPE", u"TYPE", u"GST TYPE"};
  return list;
}

const TWordList& CurrencyHeaderWords() {
  static const TWordList list{u"CCY", u"Currency", u"MONEDA", u"DEVISE", u"Валюта"};
  return list;
}

const TWordList& OtherHeaderWords() {
  static const TWordList list{u"INSTRUMENT", u"VALUE", u"ADDITIONAL", u"CCY",
                              u"ITEM",       u"FEE",   u"CARD",
                              // Loyalty points: a numeric column that is never money.
                              u"POINTS",
                              u"REWARD",
                              u"REWARD POINTS"};
  return list;
}

const TWordList& TotalWords() {
  static const TWordList list{
      u"TOTAL DEBITS", u"TOTAL CREDITS", u"TOTAL INTEREST", u"TOTAL DEPOSIT", u"TOTAL WITH",
      u"TOTAL CHAR",   u"TOTAL PAY",     u"TOTAL EL",       u"TOTAL ADD",     u"TOTAL SUB",
      u"TOTAL NEW",    u"TOTAL CHE",     u"TOTAL ATM",      u"TOTAL FEE",     u"TOTAL DES",
      u"TOTAL CARD",   u"TOTAL PUR"};
  return list;
}

const TWordList& BalanceLineWords() {
  static const TWordList list{u"START BALANCE",
                              u"CLOSING TOTAL",
                              u"TOTAL OF",
                              u"SUBTOTAL",
                              u"SALDO AWAL",
                              u"SALDO AKHIR",
                              u"CLOSING BALANCE",
                              u"NEW BALANCE",
                              u"OPENING BALANCE",
                              u"TOTALS YEAR",
                              u"BALANCE BROUGHT FORWARD",
                              u"Saldo oorgebring",
                              u"Average credit balance",
                              u"SALDO ANTERIOR",
                              u"SALDO INICIAL",
                              u"Openingsaldo",
                              u"Afsluitingsaldo",
                              u"BALANCE FORWARD",
                              u"TOTALS",
                              u"TOTAL WITHDRAWALS",
                              u"TOTAL DEPOSITS",
                              u"NET AMOUNT ACTIVITY",
                              u"CLOSING TOTALS",
                              u"TOTAL CHECKS",
                              u"TOTAL CHECKS PAID",
                              u"Votre ancien solde",
                              u"Votre nouveau solde",
                              u"TOTAL PAYMENT ACTIVITY",
                              u"TOTAL PURCHASE ACTIVITY",
                              u"TOTAL CHECKS PAID",
                              u"Total des opérations",
                              u"Nouveau solde",
                              u"TOTAL TRANSACTIONS THIS",
                              u"TOTAL OTHER",
                              u"SALDO INIZIALE",
                              u"SALDO FINALE",
                              u"TOTAL ATM",
                              u"Zůstatek",
                              u"ALANCE",
                              u"MINIMUM DUE",
                              u"PLEASE PAY AT LEAST",
                              u"OPEN BALANCE",
                              u"CLOSE BALANCE",
                              u"RESULTS TOTAL",
                              u"TOTAL TRANSACTIONS FOR",
                              u"TOTAL PURCHASES",
                              u"NET AMOUNT OF MONTHLY",
                              u"CLOSING BALANCE",
                              u"LESSTHAN",
                              // The payment box of a card statement, printed beside the last rows.
                              u"TOTAL AMOUNT DUE"};
  return list;
}

const TWordList& PageBreakWords() {
  static const TWordList list{u"Please detach here", u"Gap in check sequence", u"THERE WERE",
                              u"continued on"};
  return list;
}

const TWordList& SummarySectionWords() {
  static const TWordList list{u"RETURNED CHECKS",
                              u"Summary of checks written",
                              u"Items returned unpaid",
                              u"CHECKS LISTED ARE ALSO",
                              u"Summary of Automatic Deductions",
                              u"DAILY LEDGER",
                              u"DAILY BALANCES",
                              u"DAILY BALANCE SUMMARY",
                              u"DAILY ENDING",
                              u"DAILY BALANCE",
                              u"SERVICE CHARGE SUMMARY",
                              u"CHECKS PAID SUMMARY",
                              u"Daily Ledger Balances",
                              u"INTEREST CHARGE CALCULATION",
                              u"SUMMARY OF YOUR",
                              u"DAILY BALANCE INFORMATION",
                              u"SUMMARY OF ACCOUNTS",
                              u"Summary of Checks",
                              u"Interessi Creditori",
                              u"Riassunto scalare",
                              u"Saldo complessivo",
                              u" Movimentazione depositi vincolati",
                              u"Zůstatek podle data",
                              u"Business Value Checking Summary",
                              u"Premier Rewards",
                              u"Activity summary",
                              u"DAILY BALANCE SUMMARY",
                              u"ACCOUNT BALANCE SUMMARY",
                              u"BALANCE BY DATE",
                              u"IMPORTANT INFORMATION",
                              u"ACCOUNT SUMMARY",
                              u"Your Credit Interest Rate Summary",
                              // Rows not booked yet or not booked at all, and fee recaps that
                              // repeat rows of the statement.
                              u"PENDING TRANSACTIONS",
                              u"PENDING AUTHORIZATIONS",
                              u"PENDING AUTHORISATIONS",
                              u"DECLINED TRANSACTIONS",
                              u"REVERTED TRANSACTIONS",
                              u"REVERSED TRANSACTIONS",
                              u"VORGEMERKTE UMSÄTZE",
                              u"OPÉRATIONS EN COURS",
                              u"OPERATIONS EN COURS",
                              u"MOVIMIENTOS PENDIENTES",
                              u"TRANSACCIONES PENDIENTES",
                              u"LANÇAMENTOS FUTUROS",
                              u"LANCAMENTOS FUTUROS",
                              u"MOVIMENTI IN ATTESA",
                              u"FEE RECAP",
                              u"FEES RECAP",
                              u"SUMMARY OF FEES",
                              u"RÉCAPITULATIF DES FRAIS",
                              u"RECAPITULATIF DES FRAIS"};
  return list;
}

const TWordList& ActivitySectionWords() {
  static const TWordList list{u"ACCOUNT ACTIVITY",
                              u"ACCOUNT ACTIVITY SUMMARY",
                              u"Transactions by Date",
                              u"Transaksiegeskiedenis",
                              u"TRANSACTIONS",
                              u"TRANSACTION HISTORY",
                              u"ACCOUNT DETAIL",
                              u"Details of your account activity",
                              u"TRANSACTIONDETAIL",
                              u"TRANSACTION DETAILS CONTINUED",
                              u"Account Activity Details",
                              u"ATM Transaction Summary",
                              u"Your Premier Bank Account details",
                              u"ACTIVITY IN DATE ORDER",
                              u"YOUR DETAILED STATEMENT",
                              u"Account transaction details",
                              u"Card transaction details",
                              u"DAILY ACCOUNT ACTIVITY",
                              u"Extrato",
                              u"ACCOUNT DETAIL",
                              u"DETAILEDSTATEMENT",
                              u"HERESWHATHAPPENED",
                              u"NEW ACTIVITY",
                              u"TRANSACCIONES"};
  return list;
}

const TWordList& CheckSectionWords() {
  static const TWordList list{u"CHECKS",
                              u"CHEQUES",
                              u"PAPER CHECKS",
                              u"designates gap in check sequence",
                              u"SUMMARY BY CHECK NUMBER",
                              u"CHECKS CLEARED",
                              u"Checks and Substitute Checks",
                              u"CHECK TRANSACTIONS",
                              u"CHECKS IN NUMBER ORDER"};
  return list;
}

const TWordList& DepositSectionWords() {
  static const TWordList list{u"DEPOSITS",
                              u"ADDITIONS",
                              u"PAYMENTS AND OTHER CREDITS",
                              u"CREDITS",
                              u"CUSTOMERDEPOSITS",
                              u"Electronic Deposits",
                              u"ALL CREDIT ACTIVITY",
                              u"OTHERDEPOSITS",
                              u"ATM DEPOSITS",
                              u"OTHER ADDITIONS",
                              u"ACH ADDITIONS",
                              u"ATM Deposits and Additions",
                              u"CRÉDITOS",
                              u"RÉDITOS",
                              u"Transfer In and Credits",
                              u"Money Added",
                              u"OTHERDEPOSITS"};
  return list;
}

const TWordList& WithdrawalSectionWords() {
  static const TWordList list{u"PURCHASES",
                              u"WITHDRAWALS",
                              u"ELECTRONIC PAYMENTS",
                              u"SUBTRACTIONS",
                              u"CHARGES",
                              u"OTHER WITHDRAWALS AND CHARGES",
                              u"FEES",
                              u"DEBITS",
                              u"SERVICE FEES",
                              u"NEW CHARGES",
                              u"SERVICE CHARGES",
                              u"CARDWITHDRAWALS",
                              u"BANKING CHECK CARD WITHDRAWALS",
                              u"ONLINE AND ELECTRONIC BANKING DEDUCTIONS",
                              u"OTHER DEDUCTIONS",
                              u"OTHER DEBITS",
                              u"ATM DEBIT CARD WITHDRAWALS",
                              u"ATM WITHDRAWALS",
                              u"OTHER WITHDRAWALS",
                              u"ELECTRONIC DEBITS",
                              u"OTHER DEBITS",
                              u"CHECK CARD PURCHASES",
                              u"CARD PURCHASES",
                              u"ATM/Misc. Check Card Transactions",
                              u"ACH DEDUCTIONS",
                              u"OTHER DEDUCTIONS",
                              u"POS Purchases",
                              u"ELECTRONIC WITHDRAWALS",
                              u"plateb",
                              u"OTROS DÉBITOS",
                              u"DÉBITOS",
                              u"CARGOS",
                              u"ÉBITOS",
                              u"ARGOS",
                              u"Transfer Out and Debits",
                              u"STANDARD PURCHASES",
                              u"Purchases and Adjustments",
                              u"PURCHASE",
                              u"Online and Electronic Banking Deductions",
                              u"ATMMisc Check Card Transactions",
                              u"NEWCHARGES"};
  return list;
}

const TWordList& NotHeaderWords() {
  static const TWordList list{u"Debit Card No.", u"vreemde valuta", u"in euro's", u"PAYMENT METHOD",
                              u"PAYMENT DUE DATE"};
  return list;
}

const TWordList& MonthAbbreviations() {
  static const TWordList list(TVocabulary::Carried().Words(QStringLiteral("english"),
                                                          QStringLiteral("month abbreviations")));
  return list;
}

const TWordList& TransactionCodeWords() {
  static const TWordList list{u"VIS", u"DD", u"BP", u"CR", u"ATM", u"TFR", u"SO", u"DR"};
  return list;
}
