/*
 * Recognises which bank printed a statement and whether it is a card or an account statement, and
 * maps each bank option to its layout traits. A fixed table of rows, tried in order, ties word
 * lists to bank options. DetermineBank splits a text into upper-case words and takes the first row
 * that both allows the option known so far and finds one of its words as a run of whole words.
 * RecognizeFirstPage walks the first page's elements once: it mends split or stray elements, asks
 * DetermineBank in the letterhead zone and DetermineType for the kind, and stores bank, layout and
 * kind in the shared run state. RecognizeFromLastPages runs only when the kind is still unknown,
 * and lets the last pages' texts name the bank.
 */
#include "pdf/statement/bank_recognition.h"

#include <algorithm>
#include <vector>

#include "model/log_line.h"
#include "model/match_helper.h"
#include "pdf/page/word_lists.h"

namespace {

// Contains lets a bank word start at any word of the text; BeginsWith and Equals let it start only
// at the first word, and Equals also needs the run to end at the last word.
enum class TTextTest { Contains, BeginsWith, Equals };

// One row of the bank table: the option it gives, how its words are tested, and the options a
// statement may already have for the row to apply.
struct TBankRow {
  int option;
  TTextTest test;
  TWordList words;
  // 0 stands for an unrecognised bank; any other option listed lets this row replace it, as 15
  // replaces 1 and 3 replaces 2.
  std::vector<int> allowedFrom;
};

// The words of a text as the bank table compares them: upper case, split at every character
// that is neither a letter nor a digit ("www.fnb.co.za" gives WWW FNB CO ZA, "BB&T" BB T).
QStringList WordsOf(const QString& s) {
  QStringList words;
  QString word;
  for (QChar c : s) {
    if (c.isLetterOrNumber()) {
      word += c.toUpper();
    } else if (!word.isEmpty()) {
      words.append(word);
      word.clear();
    }
  }
  if (!word.isEmpty()) words.append(word);
  return words;
}

// A bank's name is a run of whole words of the text, read together without their blanks
// ("Royal Bank of Canada" for ROYALBANKOFCANADA, "1-800-983-8472"): never part of a longer
// word ("Absatz" does not hold ABSA). BeginsWith: the run starts the text; Equals: it is the text.
bool Passes(const QStringList& words, const TBankRow& row) {
  for (const QString& item : row.words.Keywords().Items()) {
    if (item.isEmpty()) continue;
    // For Contains every word index may start a run; for the other tests only index 0. An empty
    // text gives -1 here, so the loop does not run.
    const qsizetype lastStart = row.test == TTextTest::Contains ? words.size() - 1 : 0;
    for (qsizetype i = 0; i <= lastStart && i < words.size(); ++i) {
      QString run;
      // Words are appended until the run is at least as long as the item, so runs are compared
      // only at word boundaries: ROYAL BANK OF CANADA gives runs of 5, 9, 11 and 17 letters, and
      // the last equals ROYALBANKOFCANADA, while ABSATZ is already longer than ABSA and never
      // equals it.
      for (qsizetype j = i; j < words.size() && run.size() < item.size(); ++j) {
        run += words[j];
        // For Equals, NAB alone on a line matches but NAB BRANCH does not.
        const bool whole = row.test != TTextTest::Equals || j + 1 == words.size();
        if (run == item && whole) return true;
      }
    }
  }
  return false;
}

// A letterhead names the bank in a few words; a sentence that names one (a payment to it, a
// notice) is no letterhead.
constexpr qsizetype kLetterheadWords = 6;

// Web domains are written as printed; the matcher drops their dots like a statement's.
const std::vector<TBankRow>& BankRows() {
  using T = TTextTest;
  // Built once. Row order is precedence, since DetermineBank takes the first row that is allowed
  // and passes: row 15 comes before row 1, so "RBC REWARDS VISA", which both rows find, gives 15.
  static const std::vector<TBankRow> rows = {
      {15,
       T::Contains,
       {u"VISA Business Platinum Avion", u"ESSO VISA CLASSIC", u"RBC REWARDS VISA",
        u"RBC BUISNESS CASH BACK MASTERCARD", u"RBC Rewards", u"VISA PLATINUM"},
       {0, 1}},
      {1, T::Contains, {u"RBC", u"ROYALBANKOFCANADA"}, {0}},
      {3, T::Contains, {u"EMERALD"}, {0, 2}},
      {3, T::Contains, {u"TDCANADA", u"18009838472", u"TDSTM"}, {0}},
      {2, T::Contains, {u"TDBANK", u"TDCANADA"}, {0}},
      {30, T::Contains, {u"BMOHARRIS", u"HARRISBANK"}, {0, 26}},
      {26, T::Contains, {u"BMO", u"Bank of Montreal"}, {0}},
      {4, T::Contains, {u"HSBC"}, {0}},
      {20, T::Contains, {u"fnb.co.za", u"FNBBusiness"}, {0}},
      {6, T::BeginsWith, {u"CHASE", u"JPMorgan Chase"}, {0}},
      {5, T::Contains, {u"CAPITALONE"}, {0}},
      {7, T::Equals, {u"NAB"}, {0}},
      {8, T::Equals, {u"18662223456"}, {0}},
      {9, T::Contains, {u"usbank.com"}, {0}},
      {10, T::Contains, {u"American Express"}, {0}},
      {21, T::Contains, {u"PNC"}, {0}},
      {11, T::Contains, {u"NCB"}, {0}},
      {12, T::Contains, {u"wellsfargo.com"}, {0}},
      {13, T::Contains, {u"BBT"}, {0}},
      {16, T::Contains, {u"KEYBANK"}, {0}},
      {17, T::Contains, {u"bank of america"}, {0}},
      {18, T::Contains, {u"suntrust.com"}, {0}},
      {19, T::Contains, {u"CITIZENS"}, {0}},
      {22, T::Contains, {u"SMILE CURRENT ACCOUNT"}, {0}},
      {24, T::Contains, {u"AAdvantage"}, {0}},
      {27, T::Contains, {u"ABSA"}, {0}},
      {25, T::Contains, {u"standardbank.co.za"}, {0}},
      {23, T::Contains, {u"santander"}, {0}},
      {14, T::Contains, {u"nedbank.co.za"}, {0}},
      {29, T::Contains, {u"discover"}, {0}},
      {31, T::Contains, {u"BARCLAYS"}, {0}},
      {32, T::Contains, {u"TRUEEARNINGS"}, {0}},
      {33, T::Contains, {u"regions.com"}, {0}},
      {34, T::Contains, {u"Guilford"}, {0}},
  };
  return rows;
}

// Once option 4 is set, no row lists 4, so no later text changes the bank; only 1, 2 and 26 can
// still move, to 15, 3 and 30.
bool Allowed(const TBankRow& row, int currentOption) {
  for (int v : row.allowedFrom)
    if (v == currentOption) return true;
  return false;
}

// The run's bank option and the traits of its layout change together.
void SetBank(TStatementRunState& run, int option) {
  run.BankOption = option;
  run.Layout = TBankRecognition::LayoutOf(option);
}

}  // namespace

// One entry per option, taken from the first row that gives it, with that row's first word as
// written: option 3 gets EMERALD, not TDCANADA. Each row must hold at least one word for first().
QList<std::pair<int, QString>> TBankRecognition::LetterheadNames() {
  QList<std::pair<int, QString>> names;
  for (const TBankRow& row : BankRows()) {
    const bool seen = std::any_of(names.cbegin(), names.cend(),
                                  [&](const auto& n) { return n.first == row.option; });
    if (!seen) names.append({row.option, row.words.Words().first()});
  }
  return names;
}

// Starts from a default TBankLayout and sets only the traits listed for the option; options with
// no case, such as 0 or 7, get the defaults. RecognizeFirstPage turns cardStatements and
// accountStatements into a statement kind.
TBankLayout TBankRecognition::LayoutOf(int option) {
  TBankLayout l;
  switch (option) {
    case 1:
      l.rowStartsAtFirstEdge = true;
      l.valuesPrintedTwice = true;
      break;
    case 2:
      l.checksBringHeader = l.depositsBringHeader = true;
      break;
    case 3:
      l.titlesInsideTableContinueIt = true;
      l.noSectionTitles = true;
      l.rowsStartWithDate = true;
      l.noWithdrawalSections = true;
      l.activityTitlesDescription = true;
      l.columnsEndAtAmountTitle = true;
      l.headerEndsWhenComplete = true;
      l.cardStatements = true;
      break;
    case 4:
      l.typeCodeStartsRow = true;
      break;
    case 5:
      l.referenceBeforeDateInText = true;
      l.nothingRightOfLastTitle = true;
      l.oneLinePerRow = true;
      l.lowerLineStartsRow = true;
      l.noCheckNumbers = true;
      l.noWithdrawalSections = l.noDepositSections = true;
      l.everyTextDecidesKind = true;
      break;
    case 6:
      l.totalsStayInTable = true;
      l.laterDatesAreDescription = true;
      l.withdrawalsBringHeader = l.checksBringHeader = l.depositsBringHeader = true;
      l.sectionsBringHeader = true;
      l.headersOnlyForChecks = true;
      break;
    case 8:
      l.lowerLineStartsRow = true;
      l.headerEndsWhenComplete = true;
      break;
    case 10:
      l.totalsStayInTable = true;
      l.noWithdrawalSections = l.noDepositSections = true;
      l.withdrawalsBringHeader = l.checksBringHeader = true;
      break;
    case 11:
      l.balanceTitleOpensHeader = true;
      break;
    case 13:
      l.withdrawalsBringHeader = l.checksBringHeader = l.depositsBringHeader = true;
      l.sectionsBringHeader = true;
      break;
    case 14:
      l.dotJoinsDayAndMonth = true;
      break;
    case 15:
      l.nothingRightOfLastTitle = true;
      l.noSectionTitles = true;
      l.columnsEndAtAmountTitle = true;
      l.pointsAreNoTitle = true;
      l.continuedTableDropsDirection = true;
      l.cardStatements = true;
      break;
    case 16:
      l.transfersReverseDirection = true;
      l.sectionsBringHeader = true;
      break;
    case 17:
      l.withdrawalsBringHeader = l.checksBringHeader = l.depositsBringHeader = true;
      l.neverKeepsHeader = true;
      break;
    case 19:
    case 23:
      l.withdrawalsBringHeader = l.checksBringHeader = l.depositsBringHeader = true;
      break;
    case 20:
      l.continuedTableDropsDirection = true;
      l.accountStatements = true;
      l.reversedSigns = true;
      break;
    case 21:
      l.checksBringHeader = true;
      l.continuedTableDropsDirection = true;
      break;
    case 22:
      l.factsStayInTable = true;
      break;
    case 24:
    case 25:
      l.untitledTableDropsHeader = true;
      l.newTableDropsDirection = true;
      break;
    case 26:
      l.newTableDropsDirection = true;
      l.creditSectionsHoldCharges = true;
      break;
    case 27:
      l.untitledTableDropsHeader = true;
      break;
    case 30:
    case 33:
      l.neverKeepsHeader = true;
      break;
    case 31:
      l.pageTopHeaderContinuesTable = true;
      break;
    case 32:
      l.noHeaders = true;
      l.neverKeepsHeader = true;
      break;
    default:
      break;
  }
  return l;
}

int TBankRecognition::DetermineBank(const QString& s, int currentOption) {
  int result = currentOption;
  const QStringList words = WordsOf(s);
  for (const TBankRow& row : BankRows()) {
    // The word count does not depend on the row, so a text of more than kLetterheadWords words
    // leaves the loop before any row is tried and returns currentOption: "Payment to Royal Bank of
    // Canada online" has seven words and names no bank.
    if (words.size() > kLetterheadWords) break;
    if (Allowed(row, currentOption) && Passes(words, row)) {
      result = row.option;
      break;
    }
  }
  if (result > 0) FX_LOG(QStringLiteral("bank:") + QString::number(result));
  return result;
}

int TBankRecognition::DetermineType(const QString& s, int currentType) {
  static const TWordList cardWords{u"Platinum Card",
                                   u"Total Credit Limit",
                                   u"Credit Card",
                                   u"MINIMUM PAYMENT",
                                   u"PAYMENT INFORMATION",
                                   u"PAYMENT DUE DATE",
                                   u"CARD SERVICES",
                                   u"CREDIT LIMIT",
                                   u"VISA",
                                   u"SPARKBUSINESS",
                                   u"SPARK REWARDS",
                                   u"MASTERCARD",
                                   u"AMERICAN EXPRESS",
                                   u"SKYMILES",
                                   u"EMERALD",
                                   u"CARDHOLDER",
                                   u"PLATEBNÍCH KARET",
                                   u"Límite de crédito",
                                   u"Estado de Cuenta Platinum",
                                   u"VISA Business Platinum Avion",
                                   u"ESSO VISA CLASSIC",
                                   u"RBC REWARDS VISA",
                                   u"RBC BUISNESS CASH BACK MASTERCARD",
                                   u"RBC Rewards",
                                   u"VISA PLATINUM",
                                   u"your statements for interest charge information"};
  // Texts that name a card without being a card statement (a card terminal, a new card, a card
  // payment from an account, a debit card).
  static const TWordList notCardWords{u"TERMINAL", u"NEW", u"CREDITCARDPAYMENT", u"DEBIT"};
  static const TWordList accountWords{u"CHECKING",
                                      u"CHEQUING",
                                      u"Convenience Plus",
                                      u"CCD DEPOSIT",
                                      u"ELECTRONIC DEPOSITS",
                                      u"Cheque Acc",
                                      u"Gold Business Account",
                                      u"Bank Charges",
                                      u"SAVINGSACCOUNT",
                                      u"DOCUMENTO",
                                      u"PLATIMUN BUSINESS CHECKING"};
  // A known type gives back kStatementUnknown, not itself. RecognizeFirstPage calls this with a
  // known type only when the layout has everyTextDecidesKind.
  if (currentType != TReadContext::kStatementUnknown) return TReadContext::kStatementUnknown;
  // Card words decide only when no not-card word matches the same text. Account words are tried
  // after them, so a text that matches both the card and the account lists reads as a card
  // statement.
  if (TMatchHelper::Match(s, cardWords, false, false) &&
      !TMatchHelper::Match(s, notCardWords, false, false))
    return TReadContext::kCreditCardStatement;
  if (TMatchHelper::Match(s, accountWords, false, false)) return TReadContext::kBankStatement;
  return TReadContext::kStatementUnknown;
}

QString TBankRecognition::SectionCleanUp(const QString& s) {
  // Only a positive whole number before the first blank is dropped: "0 DEPOSITS", "-1 DEPOSITS",
  // "1A DEPOSITS" and a text starting with a blank come back unchanged.
  const qsizetype space = s.indexOf(u' ');
  if (space < 0) return s;
  bool ok = false;
  const int number = s.left(space).toInt(&ok);
  if (ok && number > 0) return s.mid(space + 1);
  return s;
}

void TBankRecognition::Recognize(TPage& firstPage, TPageList& pages, TStatementRunState& run) {
  // The first page goes first because it sets the kind, and the last pages are read only while the
  // kind stays unknown.
  RecognizeFirstPage(firstPage, run);
  RecognizeFromLastPages(pages, run);
}

void TBankRecognition::RecognizeFirstPage(TPage& page, TStatementRunState& run) {
  static const TWordList credit{u"CREDIT"};
  static const TWordList limit{u"LIMIT"};
  // The page alone names the bank: a file name is the user's, and may name any bank.
  int dates = 0;
  for (int i = 0; i < page.Texts.Count(); ++i) {
    TTextElement* e = page.Texts[i];
    if (e->isDate()) ++dates;
    // Only the first element is checked for a printed web address.
    if (i == 0 && e->Value().startsWith(QStringLiteral("https://"))) run.WebPrinted = true;
    // DetermineBank reads one element at a time, and neither "TD" nor "CANADA" alone matches a
    // row. Joined, they give TDCANADA, which row 3 takes for an unrecognised bank.
    if (i + 1 < page.Texts.Count() && e->Value() == QStringLiteral("TD") &&
        page.Texts[i + 1]->Value() == QStringLiteral("CANADA")) {
      e->SetValue(QStringLiteral("TD CANADA"));
      page.Texts.Delete(i + 1);
    }
    // Long barcode-like marks printed along the page edge.
    if (e->Value().startsWith(QStringLiteral("RBPDA")) && e->Value().size() > 20) {
      // Deleting shifts the next element into slot i, and stepping i back makes the loop visit it.
      // continue keeps the removed element away from the bank and kind tests.
      page.Texts.Delete(i);
      --i;
      continue;
    }
    // "CREDIT" followed by an element starting with "LIMIT" become one element, so that
    // DetermineType's card words can find CREDIT LIMIT in a single text.
    if (i + 1 < page.Texts.Count() && TMatchHelper::Match(e->Value(), credit, true, false) &&
        TMatchHelper::Match(page.Texts[i + 1]->Value(), limit, false, true)) {
      e->SetValue(e->Value() + u' ' + page.Texts[i + 1]->Value());
      page.Texts.Delete(i + 1);
    }
    // The bank shows itself in the letterhead; transaction texts further down (and below the
    // middle of the page) would name payees instead.
    const bool bankStillOpen = run.BankOption == 0 || run.BankOption == 1 || run.BankOption == 2;
    if (dates < 10 && e->Top < page.Height / 2 && bankStillOpen) {
      SetBank(run, DetermineBank(e->Value(), run.BankOption));
      const TBankLayout& layout = run.Layout;
      // These run for every element in the letterhead zone, following whatever layout the last
      // call left. A card or account layout fixes the kind, which stops DetermineType below unless
      // everyTextDecidesKind is set.
      if (layout.sectionsBringHeader) run.KeepHeaderOnSection = false;
      if (layout.headersOnlyForChecks) run.HeadersOnlyInCheckTables = true;
      if (layout.cardStatements) run.StatementType = TReadContext::kCreditCardStatement;
      if (layout.accountStatements) run.StatementType = TReadContext::kBankStatement;
    }
    // With such a layout only the last element's verdict stays.
    if (run.StatementType == TReadContext::kStatementUnknown || run.Layout.everyTextDecidesKind)
      run.StatementType = DetermineType(e->Value(), run.StatementType);
  }
}

void TBankRecognition::RecognizeFromLastPages(TPageList& pages, TStatementRunState& run) {
  if (run.StatementType != TReadContext::kStatementUnknown) return;
  const int last = pages.Count() - 1;
  // Visits at most the last three pages, last first, and never page 0, which RecognizeFirstPage
  // has read: five pages give 4, 3 and 2, two pages only 1, and one page none.
  for (int p = last; p >= 1 && p > last - 3; --p) {
    for (const TTextElement* e : pages[p]->Texts)
      if (e->ElementType() == tetext) SetBank(run, DetermineBank(e->Value(), run.BankOption));
  }
}
