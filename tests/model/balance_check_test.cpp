/*
 * Verifies balances in whole cents. TBalanceCheck::Of compares an optional opening and closing
 * balance with the sum of the rows, and each printed running balance with the one before it plus
 * the row's amount. CheckStated opens an interchange statement from the closing balance of the
 * same account's statement before it. Cases are written in money units and rounded by ToCents, and
 * a difference reads as the closing balance minus what the rows add up to.
 */
#include <gtest/gtest.h>

#include <initializer_list>

#include "model/balance_check.h"

namespace {

// A row: its amount and, when not NAN, its printed running balance (both in money units).
struct TRowCase {
  double amount;
  // NAN means the row has no printed balance; Input then leaves Printed empty.
  double printed = NAN;
};

TBalanceInput Input(std::optional<double> opening, std::optional<double> closing,
                    std::initializer_list<TRowCase> rows) {
  TBalanceInput input;
  if (opening) input.Opening = ToCents(*opening);
  if (closing) input.Closing = ToCents(*closing);
  for (const TRowCase& r : rows) {
    TBalanceInput::TRow row{ToCents(r.amount), std::nullopt};
    if (!std::isnan(r.printed)) row.Printed = ToCents(r.printed);
    input.Rows.append(row);
  }
  return input;
}

TEST(BalanceCheckTest, ResultForEachKindOfStatement) {
  const struct {
    const char* what;
    TBalanceInput input;
    const char* text;
    QList<int> breaking;
  } cases[] = {
      {"opening and closing add up",
       Input(1000.00, 1120.50, {{-79.50}, {250.00}, {-50.00}}),
       "balanced",
       {}},
      {"a row missing between opening and closing",
       Input(1000.00, 1120.50, {{-79.50}, {250.00}}),
       "differs by -50.00",
       {}},
      {"a running balance column alone",
       Input(std::nullopt, std::nullopt, {{-10.00, 990.00}, {-20.00, 970.00}, {5.25, 975.25}}),
       "balanced",
       {}},
      {"a row missing under a running balance column: the row after it breaks the chain once",
       Input(1000.00, 845.00,
             {{-100.00, 900.00}, {-25.00, 875.00}, {-20.00, 835.00}, {10.00, 845.00}}),
       "differs by -20.00 (first at row 3)",
       {3}},
      {"a running balance printed on some rows only (a balance per day)",
       Input(100.00, 130.00, {{10.00}, {10.00, 120.00}, {5.00}, {5.00, 130.00}}),
       "balanced",
       {}},
      {"rows listed newest first",
       Input(100.00, 85.00, {{-20.00, 85.00}, {10.00, 105.00}, {-5.00, 95.00}}),
       "balanced",
       {}},
      {"no balances at all",
       Input(std::nullopt, std::nullopt, {{-10.00}, {20.00}}),
       "no balances printed",
       {}},
      {"an opening balance alone gives nothing to compare",
       Input(500.00, std::nullopt, {{-10.00}}),
       "no balances printed",
       {}},
      {"two breaks that cancel out still differ, by the first one's gap",
       Input(0.00, 0.00, {{10.00, 15.00}, {-15.00, -5.00}, {5.00, 0.00}}),
       "differs by 5.00 (first at row 1)",
       {1, 2}},
      {"a statement without rows", Input(250.00, 250.00, {}), "balanced", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TBalanceCheck check = TBalanceCheck::Of(c.input);
    EXPECT_EQ(check.Text(), QString::fromLatin1(c.text));
    // In the cancelling case rows 1 and 2 break, with gaps of 5.00 and -5.00. The totals agree,
    // yet the state differs by the first gap.
    EXPECT_EQ(check.BreakingRows, c.breaking);
  }
}

// 500 rows of 0.10 and 500 of 0.07 make exactly 8500 cents, while the sum of doubles drifts off
// 85.00. The ASSERT_NE proves that drift before the check is required to balance anyway.
TEST(BalanceCheckTest, ManyRowsWithCentsAddUpExactly) {
  // A thousand rows of 0.10 and 0.07: adding the doubles lands beside the closing balance.
  TBalanceInput input;
  input.Opening = ToCents(0.0);
  double naive = 0;
  for (int i = 0; i < 1000; ++i) {
    const double amount = i % 2 ? 0.10 : 0.07;
    naive += amount;
    input.Rows.append({ToCents(amount), std::nullopt});
  }
  input.Closing = ToCents(85.00);
  ASSERT_NE(naive, 85.00);
  EXPECT_EQ(TBalanceCheck::Of(input).Text(), "balanced");

  input.Closing = ToCents(85.01);
  const TBalanceCheck off = TBalanceCheck::Of(input);
  EXPECT_EQ(off.State, TBalanceCheck::Differs);
  // Difference is held in cents: 8501 - 8500 = 1.
  EXPECT_EQ(off.Difference, 1);
}

TEST(BalanceCheckTest, CentsRoundAndPrint) {
  EXPECT_EQ(ToCents(0.1 + 0.2), 30);
  EXPECT_EQ(ToCents(0.125), 13);  // half a cent goes away from zero
  // 0.125 is exact in binary, so these lines test a true half cent on each side of zero.
  EXPECT_EQ(ToCents(-0.125), -13);
  EXPECT_EQ(ToCents(1234567.89), 123456789);
  // Always two decimals, no digit grouping, and a leading minus even below one unit.
  EXPECT_EQ(CentsText(-5), "-0.05");
  EXPECT_EQ(CentsText(10500), "105.00");
  EXPECT_EQ(CentsText(-123456789), "-1234567.89");
}

// Interchange statements: days are counted as in the files, here from day 100 on.
TStatedStatement Stated(const char* account, std::optional<double> opening,
                        std::optional<double> closing, int closingDay, int firstDay, int lastDay,
                        std::initializer_list<std::pair<double, int>> rows) {
  TStatedStatement s;
  s.Account = QString::fromLatin1(account);
  if (opening) s.Opening = ToCents(*opening);
  if (closing) s.Closing = ToCents(*closing);
  s.ClosingDay = closingDay;
  s.FirstDay = firstDay;
  s.LastDay = lastDay;
  for (const auto& [amount, day] : rows) s.Rows.append({ToCents(amount), day});
  return s;
}

// jan closes at 1000.00 on day 130, and feb lists days 131 to its closing day 158, so jan opens
// feb: 1000.00 - 79.50 + 250.00 - 50.00 = 1120.50. Several cases yield no opening balance rather
// than a difference: a day gap, a row on day 130 or after 158, a list that ends early or has no
// start, another account or none, or the same statement read twice.
TEST(BalanceCheckTest, InterchangeStatementsChainFromTheClosingBalanceBefore) {
  const TStatedStatement dec = Stated("1/B/7", {}, 900.00, 99, 70, 99, {});
  const TStatedStatement jan = Stated("1/B/7", {}, 1000.00, 130, 100, 130, {{100.00, 110}});
  const TStatedStatement feb =
      Stated("1/B/7", {}, 1120.50, 158, 131, 158, {{-79.50, 135}, {250.00, 140}, {-50.00, 150}});
  // Copies feb and applies one change, so each case departs from the balanced statement in a
  // single way.
  auto febWith = [&](auto change) {
    TStatedStatement s = feb;
    change(s);
    return s;
  };
  const TStatedStatement savingsJan = Stated("1/B/8", {}, 50.00, 130, 100, 130, {});
  const TStatedStatement savingsFeb = Stated("1/B/8", {}, 51.00, 158, 131, 158, {{1.00, 157}});
  const struct {
    const char* what;
    QList<TStatedStatement> file, earlier;
    const char* text;
  } cases[] = {
      {"a closing balance alone", {jan}, {}, "no opening balance stated"},
      {"the month before, read from an earlier file", {feb}, {jan}, "balanced"},
      {"both months in one file, listed newest first", {feb, jan}, {}, "balanced"},
      {"the latest closing balance before it opens it", {feb}, {jan, dec}, "balanced"},
      {"a row missing", {febWith([](auto& s) { s.Rows.removeLast(); })}, {jan}, "differs by -50.00"},
      {"another account's statement", {feb}, {savingsJan}, "no opening balance stated"},
      {"a month missing between them", {feb}, {dec}, "no opening balance stated"},
      {"a row on the earlier closing day may be in that balance already",
       {febWith([](auto& s) { s.Rows[0].Day = 130; })}, {jan}, "no opening balance stated"},
      {"a row after its own closing day is not in its balance",
       {febWith([](auto& s) { s.Rows[2].Day = 159; })}, {jan}, "no opening balance stated"},
      {"a list ending before its closing day",
       {febWith([](auto& s) { s.LastDay = 150; })}, {jan}, "no opening balance stated"},
      {"a list without a start", {febWith([](auto& s) { s.FirstDay = 0; })}, {jan},
       "no opening balance stated"},
      {"no account number", {febWith([](auto& s) { s.Account.clear(); })},
       {Stated("", {}, 1000.00, 130, 100, 130, {})}, "no opening balance stated"},
      {"the same month read twice", {jan}, {jan}, "no opening balance stated"},
      {"an opening balance alone", {Stated("qif/Checking", 10.00, {}, 0, 0, 0, {{10.00, 100}})},
       {}, "no closing balance stated"},
      {"nothing stated", {Stated("qif/Checking", {}, {}, 0, 0, 0, {{5.00, 100}})}, {},
       "no balances stated"},
      {"both balances stated by the statement itself",
       {Stated("", 10.00, 15.00, 0, 0, 0, {{7.00, 100}, {-2.00, 101}})}, {}, "balanced"},
      {"one account differs, the other balances: the file differs",
       {savingsFeb, febWith([](auto& s) { s.Rows.removeLast(); })}, {jan, savingsJan},
       "differs by -50.00"},
      {"differences of two accounts add up",
       {febWith([](auto& s) { s.Rows.removeFirst(); }),
        Stated("1/B/8", {}, 51.00, 158, 131, 158, {})},
       {jan, savingsJan}, "differs by -78.50"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Differences of a file's accounts add up. Without its first row, checking gives 1120.50 -
    // 1200.00 = -79.50. Savings with no rows gives 51.00 - 50.00 = 1.00. Together they make
    // -78.50.
    const TBalanceCheck check = CheckStated(c.file, c.earlier);
    EXPECT_EQ(check.Text(), QString::fromLatin1(c.text));
    EXPECT_TRUE(check.BreakingRows.isEmpty());
  }
}

// DayOf drops the time of day and gives 0 for a negative value or NaN.
TEST(BalanceCheckTest, DayOfADateValue) {
  EXPECT_EQ(DayOf(45321.0), 45321);
  EXPECT_EQ(DayOf(45321.99), 45321);
  EXPECT_EQ(DayOf(0), 0);
  EXPECT_EQ(DayOf(-3.5), 0);
  EXPECT_EQ(DayOf(NAN), 0);
}

}  // namespace
