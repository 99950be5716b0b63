#include <gtest/gtest.h>

#include "pdf/statement/sign_evidence.h"

namespace {

using TRow = TSignEvidence::TRow;

struct TCase {
  const char* name;
  TSignEvidence::TInput input;
  QList<int> turned;
  QList<int> turnedGroups;
};

// Amounts in cents as read; the printed balances are those of the true signs.
TEST(SignEvidenceTest, TurnsWhatTheBalancesProve) {
  const TCase cases[] = {
      {"a row whose step says the opposite sign, its column confirmed elsewhere",
       {100000, 319940, {{-5420, 94580, 0}, {-235000, 329580, 0}, {-9640, 319940, 0}}},
       {1},
       {}},
      {"a column every step contradicts is turned whole, rows without a step included",
       {100000, std::nullopt,
        {{5420, 94580, 1}, {235000, 329580, 2}, {1999, std::nullopt, 2}, {1000, 330579, 1}}},
       {0, 3},
       {1}},
      {"the rows newest first",
       {std::nullopt, std::nullopt,
        {{-1000, 12000, 0}, {-3000, 13000, 0}, {-5000, 10000, 0}}},
       {1},
       {}},
      {"totals only: the one column whose turn makes them add up",
       {50000, 42000, {{2000, std::nullopt, 1}, {3000, std::nullopt, 1}, {-3000, std::nullopt, 2}}},
       {0, 1},
       {1}},
      {"totals only, two columns would do: neither is proved",
       {50000, 50000, {{5000, std::nullopt, 1}, {5000, std::nullopt, 2}}},
       {},
       {}},
      {"a sign printed with the amount is never turned",
       {100000, std::nullopt, {{-5000, 105000, -1}}},
       {},
       {}},
      {"balanced as read: nothing to prove",
       {100000, 90000, {{-10000, 90000, 0}}},
       {},
       {}},
      {"a step that fits neither sign proves nothing",
       {100000, std::nullopt, {{-5000, 80000, 0}}},
       {},
       {}},
  };
  for (const TCase& c : cases) {
    const TSignEvidence::TDecision d = TSignEvidence::Settle(c.input);
    EXPECT_EQ(d.Turned, c.turned) << c.name;
    EXPECT_EQ(d.TurnedGroups, c.turnedGroups) << c.name;
  }
}

// A card statement may print its running balance as the amount owed: every step then says every
// sign is wrong, and the amounts stay as read; an account's reversed column is turned.
TEST(SignEvidenceTest, EveryStepTurningIsTheBalanceViewOnACard) {
  TSignEvidence::TInput input{std::nullopt, std::nullopt,
                              {{-2000, 12000, 0}, {-3000, 15000, 0}, {500, 14500, 1}}};
  input.Card = true;
  EXPECT_TRUE(TSignEvidence::Settle(input).IsEmpty());
  input.Card = false;
  EXPECT_EQ(TSignEvidence::Settle(input).Turned, QList<int>({0, 1, 2}));
}

// A row without a balance of its own is left out only when the step around it is made without
// it and by no other choice.
TEST(SignEvidenceTest, RowsTheStepsMakeWithout) {
  const struct {
    const char* name;
    TSignEvidence::TInput input;
    QList<int> outside;
  } cases[] = {
      {"a gross sub-line under its row",
       {std::nullopt, std::nullopt,
        {{-499, 9501, 0}, {1000, 10501, 0}, {1017, std::nullopt, 0}, {-795, 9706, 0}}},
       {2}},
      {"a row of a day whose balance is printed on its last row",
       {std::nullopt, std::nullopt, {{-499, 9501, 0}, {1000, std::nullopt, 0}, {-795, 10706, 0}}},
       {}},
      {"two rows either of which would do",
       {std::nullopt, std::nullopt,
        {{-499, 9501, 0}, {500, std::nullopt, 0}, {500, std::nullopt, 0}, {-795, 9206, 0}}},
       {}},
  };
  for (const auto& c : cases) EXPECT_EQ(TSignEvidence::OutsideTheChain(c.input), c.outside) << c.name;
}

}  // namespace
