#pragma once

#include <QList>
#include <QString>

#include <utility>

#include "pdf/page/page.h"
#include "pdf/statement/run_state.h"

// Recognition of the bank layout (the bank option) and of the statement kind, done once per run
// before the pages are prepared, and the clean-up of numbered section titles.
//
// Bank options, in the order DetermineBank tries them (a later row may refine 1 to 15, 2 to 3
// and 26 to 30; every other row needs an unrecognised bank):
//   15 RBC card products   1 RBC             3 TD Canada / Emerald   2 TD Bank
//   30 BMO Harris          26 BMO            4 HSBC                  20 FNB
//    6 Chase                5 Capital One     7 NAB                   8 one card issuer's number
//    9 U.S. Bank           10 American Express 21 PNC                11 NCB
//   12 Wells Fargo         13 BB&T           16 KeyBank              17 Bank of America
//   18 SunTrust            19 Citizens       22 smile                24 AAdvantage
//   27 ABSA                25 Standard Bank  23 Santander            14 Nedbank
//   29 Discover            31 Barclays       32 TrueEarnings         33 Regions
//   34 Guilford
class TBankRecognition {
 public:
  // The bank option s names in whole words, given the option recognised so far; a text of more
  // than a few words is a sentence and names none. Logs "bank:<option>" whenever the result is
  // above 0.
  static int DetermineBank(const QString& s, int currentOption);
  // Every bank option with a name that gives it alone on a line of the letterhead (the first
  // words of its first row), in the order the options are tried.
  static QList<std::pair<int, QString>> LetterheadNames();
  // The layout traits of a bank option (0, or an option without traits: the common layout).
  static TBankLayout LayoutOf(int option);
  // 2 when s reads as a credit-card statement, 1 as a bank-account statement, else 0; always 0
  // once a type is known (currentType above 0).
  static int DetermineType(const QString& s, int currentType);
  // A section title without its leading number ("1 DEPOSITS" gives "DEPOSITS").
  static QString SectionCleanUp(const QString& s);

  // The bank and kind of statement: the letterhead (the upper half of the first page) gives the
  // bank, every element of the first page the kind; the first page's elements are mended on the
  // way (split "TD" "CANADA" and "CREDIT" "LIMIT" joined, barcode marks dropped). When the kind
  // stays unknown, the text of the last pages may still name the bank.
  static void Recognize(TPage& firstPage, TPageList& pages, TStatementRunState& run);

  // The two halves of Recognize.
  static void RecognizeFirstPage(TPage& page, TStatementRunState& run);
  static void RecognizeFromLastPages(TPageList& pages, TStatementRunState& run);
};
