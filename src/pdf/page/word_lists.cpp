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

// A section of the carried vocabulary, all languages in one list.
TWordList Vocabulary(const char16_t* section) {
  return TWordList(TVocabulary::Carried().Words(QString::fromUtf16(section)));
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
  static const TWordList list = Vocabulary(u"date titles");
  return list;
}

const TWordList& LooseDateHeaderWords() {
  static const TWordList list = Vocabulary(u"short date titles");
  return list;
}

const TWordList& StrictDateHeaderWords() {
  static const TWordList list = Vocabulary(u"date titles found anywhere");
  return list;
}

const TWordList& DateHeaderFragments() {
  static const TWordList list = Vocabulary(u"date title pieces");
  return list;
}

const TWordList& DetailsHeaderWords() {
  static const TWordList list = Vocabulary(u"details titles");
  return list;
}

const TWordList& DebitHeaderWords() {
  static const TWordList list = Vocabulary(u"debit titles");
  return list;
}

const TWordList& CreditHeaderWords() {
  static const TWordList list = Vocabulary(u"credit titles");
  return list;
}

const TWordList& AmountHeaderWords() {
  static const TWordList list = Vocabulary(u"amount titles");
  return list;
}

const TWordList& BalanceHeaderWords() {
  static const TWordList list = Vocabulary(u"balance titles");
  return list;
}

const TWordList& MemoHeaderWordsA() {
  static const TWordList list = Vocabulary(u"memo titles");
  return list;
}

const TWordList& MemoHeaderWordsB() {
  static const TWordList list = Vocabulary(u"more memo titles");
  return list;
}

const TWordList& CheckHeaderWords() {
  static const TWordList list = Vocabulary(u"check titles");
  return list;
}

const TWordList& ReferenceHeaderWords() {
  static const TWordList list = Vocabulary(u"reference titles");
  return list;
}

const TWordList& TypeHeaderWords() {
  static const TWordList list = Vocabulary(u"type titles");
  return list;
}

const TWordList& CurrencyHeaderWords() {
  static const TWordList list = Vocabulary(u"currency titles");
  return list;
}

const TWordList& OtherHeaderWords() {
  static const TWordList list = Vocabulary(u"other titles");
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
  static const TWordList list = Vocabulary(u"not titles");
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
