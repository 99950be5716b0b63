/*
 * Checks TMatchHelper and TKeywordList. Keywords are given as a comma-separated list whose items
 * may be quoted; a value matches if its prepared text equals, starts with or contains an item,
 * depending on the exact and startWith flags. Values are prepared by removing listed punctuation
 * and blanks and then upper-casing them. MatchList applies the same test to a list of titles and
 * adds exclude and negative lists. The last tests compare the one-pass preparation and the keyword
 * ruling-out against a plain, character-by-character reference on a shared set of values and
 * lists.
 */
#include <gtest/gtest.h>

#include <utility>

#include "model/match_helper.h"

namespace {

// One Match call and its expected result. extra is passed on as one more keyword.
struct MatchCase {
  const char* value;
  const char* keywords;
  bool exact;
  bool startWith;
  const char* extra;
  bool expected;
};

// Makes gtest name a failing parameter by its value and keywords rather than by its bytes.
void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.value << " ~ " << c.keywords; }

class MatchTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(MatchTest, Matches) {
  const MatchCase& c = GetParam();
  EXPECT_EQ(TMatchHelper::Match(QString::fromUtf8(c.value), QString::fromUtf8(c.keywords), c.exact,
                                c.startWith, QString::fromUtf8(c.extra)),
            c.expected)
      << c.value << " ~ " << c.keywords;
}

INSTANTIATE_TEST_SUITE_P(
    Modes, MatchTest,
    ::testing::Values(
        MatchCase{"Payment - Thank You", "\"PAYMENTTHANK\"", false, false, "", true},
        MatchCase{"POS Purchase", "\"POS PURCHASE\"", true, false, "", true},
        MatchCase{"POS Purchase 123", "\"POS PURCHASE\"", true, false, "", false},
        MatchCase{"POS Purchase 123", "\"POS PURCHASE\"", false, true, "", true},
        MatchCase{"123 POS Purchase", "\"POS PURCHASE\"", false, true, "", false},
        MatchCase{"123 POS Purchase", "\"POS PURCHASE\"", false, false, "", true},
        // Case, blanks and the listed punctuation of the value are ignored.
        MatchCase{"d.a-t/e:", "\"DATE\"", true, false, "", true},
        MatchCase{"Amount ($)", "\"AMOUNT\"", true, false, "", true},
        MatchCase{"Amount €", "\"AMOUNT\"", true, false, "", true},
        MatchCase{"Trans. Date", "\"TRANS. DATE\"", true, false, "", true},
        // Punctuation other than blanks and dots stays in keywords, so it cannot match.
        MatchCase{"Ref-No", "\"REF-NO\"", true, false, "", false},
        // "payment s" is protected so PAYMENT SHELL is not PAYMENTS; short values are left alone.
        MatchCase{"PAYMENT SHELL", "\"PAYMENTS\"", false, false, "", false},
        MatchCase{"Payments", "\"PAYMENTS\"", true, false, "", true},
        MatchCase{"Payment S", "\"PAYMENTS\"", true, false, "", false},
        // Empty keyword text and no extra value never match.
        MatchCase{"anything", "", false, false, "", false},
        MatchCase{"", "", true, false, "", false},
        // The extra value is one more keyword.
        MatchCase{"Balance", "\"DATE\"", true, false, "balance", true},
        MatchCase{"Balance", "\"DATE\"", true, false, "", false},
        // Unquoted lists and later items.
        MatchCase{"Withdrawals", "DEBIT,WITHDRAWAL", false, true, "", true},
        MatchCase{"Credit", "\"DEBIT\",\"CREDIT\"", true, false, "", true},
        // Letters beyond ASCII are upper-cased with the full Unicode mapping.
        MatchCase{"\xc3\x9c" "berweisung", "\"\xc3\x9c" "BERWEISUNG\"", true, false, "", true},
        MatchCase{"stra\xc3\x9f" "e", "\"STRASSE\"", true, false, "", true},
        // A quoted item may hold a comma.
        MatchCase{"a,b", "\"A,B\"", true, false, "", true}));

// "AMOUNT #2" matches AMOUNT exactly because its "#2" ending is ignored. The match is returned as
// index 2 and the title added to exclude, so the second identical call finds nothing.
TEST(MatchListTest, HashEndingIsIgnoredAndExcludeListFills) {
  const QStringList titles{"DATE", "POSTING DATE", "AMOUNT #2"};
  QStringList exclude;
  EXPECT_EQ(TMatchHelper::MatchList(titles, "\"AMOUNT\"", true, false, "", &exclude), 2);
  EXPECT_EQ(exclude, QStringList{"AMOUNT #2"});
  EXPECT_EQ(TMatchHelper::MatchList(titles, "\"AMOUNT\"", true, false, "", &exclude), -1);
}

// With these trailing arguments the match is still found at index 1, but exclude stays empty.
TEST(MatchListTest, DryRunLeavesExcludeListAlone) {
  QStringList exclude;
  EXPECT_EQ(TMatchHelper::MatchList({"Date", "Amount"}, "\"AMOUNT\"", true, false, "", &exclude,
                                    "", false, true),
            1);
  EXPECT_TRUE(exclude.isEmpty());
}

// "#X" is not an ignored ending. Preparation removes the '#', leaving "AMOUNTX", which fails an
// exact test but passes a starts-with test.
TEST(MatchListTest, HashFollowedByTextIsPartOfTheEntry) {
  EXPECT_EQ(TMatchHelper::MatchList({"AMOUNT #X"}, "\"AMOUNT\"", true, false), -1);
  EXPECT_EQ(TMatchHelper::MatchList({"AMOUNT #X"}, "\"AMOUNT\"", false, true), 0);
}

// The negative keyword "POSTING" skips "Posting Date", so the contains-match moves on to index 1.
// In the third call the value prepares to "DATEPOSTED", which does not start with "POSTED", so it
// is not skipped.
TEST(MatchListTest, NegativeMatchSkipsEntries) {
  const QStringList titles{"Posting Date", "Date"};
  EXPECT_EQ(TMatchHelper::MatchList(titles, "\"DATE\"", false, false), 0);
  EXPECT_EQ(TMatchHelper::MatchList(titles, "\"DATE\"", false, false, "", nullptr, "\"POSTING\""),
            1);
  // Begins-with negative match: "Date Posted" is not skipped by a "POSTED" start test.
  EXPECT_EQ(TMatchHelper::MatchList({"Date Posted"}, "\"DATE\"", false, false, "", nullptr,
                                    "\"POSTED\"", true),
            0);
}

// The lower-case "date" in exclude still rules out "Date", so the match falls to "DATE #2" at
// index 1.
TEST(MatchListTest, ExcludeListComparesWithoutCase) {
  QStringList exclude{"date"};
  EXPECT_EQ(TMatchHelper::MatchList({"Date", "DATE #2"}, "\"DATE\"", true, false, "", &exclude), 1);
}

TEST(MatchListTest, EmptyListGivesMinusOne) {
  EXPECT_EQ(TMatchHelper::MatchList({}, "\"DATE\"", false, false), -1);
}

// Items are stored prepared: blanks and dots are removed and letters upper-cased, so "Post. Date"
// becomes "POSTDATE". Matching against the prepared list must give the same result as matching
// against the raw text.
TEST(KeywordListTest, PreparedListMatchesLikeTheText) {
  const TKeywordList prepared("\"Trans Date\", \"Post. Date\"");
  EXPECT_EQ(prepared.Items(), (QVector<QString>{"TRANSDATE", "POSTDATE"}));
  for (const char* v : {"Trans Date", "Post Date", "Date", "TransDate ", "posting date"}) {
    EXPECT_EQ(TMatchHelper::Match(v, prepared, true, false),
              TMatchHelper::Match(v, "\"Trans Date\", \"Post. Date\"", true, false))
        << v;
  }
}

// Quoting each word and joining with commas must give the same items as OfWords. The lists include
// empty words, words containing commas, non-ASCII letters and words with their own quotes.
TEST(KeywordListTest, WordsPreparedOneByOneGiveTheItemsOfTheQuotedText) {
  const QStringList lists[] = {
      {},
      {"Date"},
      {"Trans. Date", "post date", "DATE OF TRANSACTION", "Data Mov"},
      {"", " ", ".", "A,B", "a, b", "1,234.56"},
      {"Stra\u00DFe", "\u00DCberweisung", "Cr\u00E9dit", "\u00E9"},
      {"Say \"hi\"", "plain", "\"\"", "x"},
  };
  for (const QStringList& words : lists) {
    QStringList quoted;
    for (const QString& w : words) quoted.append(u'"' + w + u'"');
    EXPECT_EQ(TKeywordList::OfWords(words).Items(), TKeywordList(quoted.join(u',')).Items())
        << words.join(u'|').toStdString();
  }
}

// The value preparation as first written, character by character through the library's string
// functions: the one-pass form must give the same text.
QString PlainPrepare(const QString& value) {
  // Removes the listed characters. In values longer than five characters that contain a blank, it
  // guards "payment s", then removes blanks and upper-cases the rest. For example, "PAYMENT SHELL"
  // becomes "PAYMENT_SHELL", which does not contain "PAYMENTS".
  QString v;
  for (QChar c : value)
    if (!QStringLiteral("():/$*&\\|.=-#'`\u20AC\u00A3\u00A5\u00C2\u2122\u00AE").contains(c)) v += c;
  if (v.size() > 5 && v.contains(u' '))
    v.replace(QStringLiteral("payment s"), QStringLiteral("payment_s"), Qt::CaseInsensitive);
  v.remove(u' ');
  return v.toUpper();
}

// Every keyword compared in turn, without ruling any out first. Each value is matched against
// every list in a row, as callers do, so the matcher's kept last value is used and replaced.
bool PlainScan(const QString& value, const TKeywordList& keywords, bool exact, bool start) {
  // Exact mode compares the whole prepared value. The other modes never let an empty item match,
  // and then use starts-with or contains.
  const QString v = PlainPrepare(value);
  for (const QString& item : keywords.Items()) {
    if (exact ? item == v : !item.isEmpty() && (start ? v.startsWith(item) : v.contains(item)))
      return true;
  }
  return false;
}

// The long value is followed by "Date" again, so the value the matcher keeps changes from the long
// one back to a short one seen before.
const char* const kValues[] = {
    "", " ", "Date", "POST DATE", "Trans. Date", "d.a-t/e:", "Amount ($)", "Amount \u20AC",
    "Payment - Thank You", "PAYMENT SHELL", "payment. shell", "Payment  S", "xpayment spayment s",
    "PAYMENTS", "Payment \u017Fhell", "Stra\u00DFe", "\u00DCberweisung", "\u212Aelvin", "Ref-No",
    "a,b", "Withdrawals/Debits", "Balance_Forward", "TOTAL 1,234.56", "12/05", "Cr\u00E9dit",
    "MOBILE DEPOSIT REF #123", "   spaced   out   ", "DEBITS AND WITHDRAWALS", "Check #",
    // Longer than the matcher keeps on the stack.
    "ONLINE TRANSFER FROM SAVINGS ACCOUNT XXXXXX1234 REF #IB0F8DKT5Z "
    "ON 01/23/2025 POST DATE 01/24 TRANS. DATE 01/23 PAYMENT SHELL "
    "DEBITS AND WITHDRAWALS Stra\u00DFe",
    "Date"};

// Every value must prepare to exactly the text the reference gives, including the guarded "payment
// s", non-ASCII case mappings and the long value.
TEST(MatchPreparationTest, OnePassGivesTheTextOfThePlainPreparation) {
  for (const char* value : kValues)
    EXPECT_EQ(TMatchHelper::PrepareValue(QString::fromUtf8(value)),
              PlainPrepare(QString::fromUtf8(value)))
        << value;
}

// The lists include empty items, unquoted items, keyword punctuation, non-ASCII letters and an
// empty text. Each value is tried against every list in every mode, both through Match and through
// MatchPrepared on a value prepared separately.
TEST(MatchPreparationTest, RulingOutKeywordsByTheirCharactersLosesNoMatch) {
  const TKeywordList lists[] = {
      TKeywordList("\"DATE\",\"POST DATE\",\"TRANS\",\"DT\""),
      TKeywordList("\"PAYMENTS\",\"PAYMENT\",\"THANK YOU\",\"SHELL\",\"S\""),
      TKeywordList("\"STRASSE\",\"\u00DCBERWEISUNG\",\"KELVIN\",\"CR\u00C9DIT\",\"\u00C9\""),
      TKeywordList("\"REF-NO\",\"A,B\",\"BALANCE_FORWARD\",\"1,234\",\"#\",\"1205\""),
      TKeywordList("\"\",,\"WITHDRAWALS\",DEBITS,\"CHECK\",\"DEPOSITREF\""),
      TKeywordList(""),
  };
  for (const char* text : kValues) {
    const QString value = QString::fromUtf8(text);
    for (const TKeywordList& list : lists) {
      // The three modes are exact, starts-with and contains. Exact and starts-with are never set
      // together here.
      for (const auto& [exact, start] : {std::pair{true, false}, {false, true}, {false, false}}) {
        EXPECT_EQ(TMatchHelper::Match(value, list, exact, start),
                  PlainScan(value, list, exact, start))
            << text << " in " << list.Items().join(u'|').toStdString() << " exact " << exact
            << " start " << start;
        EXPECT_EQ(
            TMatchHelper::MatchPrepared(TMatchHelper::PrepareValue(value), list, exact, start),
            PlainScan(value, list, exact, start))
            << text;
      }
    }
  }
}

}  // namespace
