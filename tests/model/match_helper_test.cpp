#include <gtest/gtest.h>

#include "model/match_helper.h"

namespace {

struct MatchCase {
  const char* value;
  const char* keywords;
  bool exact;
  bool startWith;
  const char* extra;
  bool expected;
};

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

TEST(MatchListTest, HashEndingIsIgnoredAndExcludeListFills) {
  const QStringList titles{"DATE", "POSTING DATE", "AMOUNT #2"};
  QStringList exclude;
  EXPECT_EQ(TMatchHelper::MatchList(titles, "\"AMOUNT\"", true, false, "", &exclude), 2);
  EXPECT_EQ(exclude, QStringList{"AMOUNT #2"});
  EXPECT_EQ(TMatchHelper::MatchList(titles, "\"AMOUNT\"", true, false, "", &exclude), -1);
}

TEST(MatchListTest, DryRunLeavesExcludeListAlone) {
  QStringList exclude;
  EXPECT_EQ(TMatchHelper::MatchList({"Date", "Amount"}, "\"AMOUNT\"", true, false, "", &exclude,
                                    "", false, true),
            1);
  EXPECT_TRUE(exclude.isEmpty());
}

TEST(MatchListTest, HashFollowedByTextIsPartOfTheEntry) {
  EXPECT_EQ(TMatchHelper::MatchList({"AMOUNT #X"}, "\"AMOUNT\"", true, false), -1);
  EXPECT_EQ(TMatchHelper::MatchList({"AMOUNT #X"}, "\"AMOUNT\"", false, true), 0);
}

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

TEST(MatchListTest, ExcludeListComparesWithoutCase) {
  QStringList exclude{"date"};
  EXPECT_EQ(TMatchHelper::MatchList({"Date", "DATE #2"}, "\"DATE\"", true, false, "", &exclude), 1);
}

TEST(MatchListTest, EmptyListGivesMinusOne) {
  EXPECT_EQ(TMatchHelper::MatchList({}, "\"DATE\"", false, false), -1);
}

TEST(KeywordListTest, PreparedListMatchesLikeTheText) {
  const TKeywordList prepared("\"Trans Date\", \"Post. Date\"");
  EXPECT_EQ(prepared.Items(), (QVector<QString>{"TRANSDATE", "POSTDATE"}));
  for (const char* v : {"Trans Date", "Post Date", "Date", "TransDate ", "posting date"}) {
    EXPECT_EQ(TMatchHelper::Match(v, prepared, true, false),
              TMatchHelper::Match(v, "\"Trans Date\", \"Post. Date\"", true, false))
        << v;
  }
}

}  // namespace
