#include <gtest/gtest.h>

#include "model/match_helper.h"
#include "pdf/page/word_lists.h"

namespace {

struct ListCase {
  const char* name;
  const TWordList& (*list)();
  int count;
  const char* first;
  const char* last;
};

void PrintTo(const ListCase& c, std::ostream* os) {
  *os << c.name;
}

class WordListTest : public ::testing::TestWithParam<ListCase> {};

TEST_P(WordListTest, HoldsItsWordsInOrder) {
  const ListCase& c = GetParam();
  const TWordList& list = c.list();
  ASSERT_EQ(list.Words().size(), c.count);
  EXPECT_EQ(list.Words().first(), QString::fromUtf8(c.first));
  EXPECT_EQ(list.Words().last(), QString::fromUtf8(c.last));
  EXPECT_EQ(list.Keywords().Items().size(), c.count);
  EXPECT_EQ(&list, &c.list());  // built once
}

#define FX_LIST(name, count, first, last) \
  ListCase {                              \
#name, name, count, first, last       \
  }

INSTANTIATE_TEST_SUITE_P(
    Vocabulary, WordListTest,
    ::testing::Values(FX_LIST(DateHeaderWords, 71, "DATE", "Tran Date"),
                      FX_LIST(LooseDateHeaderWords, 17, "DATE", "COMPLETION TIME"),
                      FX_LIST(StrictDateHeaderWords, 16, "DATE", "COMPLETION TIME"),
                      FX_LIST(DateHeaderFragments, 19, "DATE", "COMPLETION"),
                      FX_LIST(DetailsHeaderWords, 7, "DETAILS", "beskrywing"),
                      FX_LIST(DebitHeaderWords, 44, "CHARGES", "Withdrawal Amt"),
                      FX_LIST(CreditHeaderWords, 42, "PAYMENTS", "Deposit Amt"),
                      FX_LIST(AmountHeaderWords, 22, "AMOUNT", "Umsatz"),
                      FX_LIST(BalanceHeaderWords, 10, "BALANCE", "Kontostand"),
                      FX_LIST(MemoHeaderWordsA, 48, "DETAILS", "Désignation"),
                      FX_LIST(MemoHeaderWordsB, 27, "DETAILS", "descrição"),
                      FX_LIST(CheckHeaderWords, 21, "CHECK", "CHECKNBR"),
                      FX_LIST(ReferenceHeaderWords, 18, "REF NUMBER", "Ref No"),
                      FX_LIST(TypeHeaderWords, 3, "TRANSACTION TYPE", "GST TYPE"),
                      FX_LIST(CurrencyHeaderWords, 5, "CCY", "Валюта"),
                      FX_LIST(OtherHeaderWords, 10, "INSTRUMENT", "REWARD POINTS"),
                      FX_LIST(TotalWords, 17, "TOTAL DEBITS", "TOTAL PUR"),
                      FX_LIST(BalanceLineWords, 50, "START BALANCE", "TOTAL AMOUNT DUE"),
                      FX_LIST(PageBreakWords, 4, "Please detach here", "continued on"),
                      FX_LIST(SummarySectionWords, 51, "RETURNED CHECKS",
                              "RECAPITULATIF DES FRAIS"),
                      FX_LIST(ActivitySectionWords, 24, "ACCOUNT ACTIVITY", "TRANSACCIONES"),
                      FX_LIST(CheckSectionWords, 9, "CHECKS", "CHECKS IN NUMBER ORDER"),
                      FX_LIST(DepositSectionWords, 17, "DEPOSITS", "OTHERDEPOSITS"),
                      FX_LIST(WithdrawalSectionWords, 41, "PURCHASES", "NEWCHARGES"),
                      FX_LIST(NotHeaderWords, 5, "Debit Card No.", "PAYMENT DUE DATE"),
                      FX_LIST(MonthAbbreviations, 12, "JAN", "DEC"),
                      FX_LIST(TransactionCodeWords, 8, "VIS", "DR")));

TEST(WordListTest, KeepsOddSpellingsAndLeadingBlank) {
  const QStringList debit = DebitHeaderWords().Words();
  for (const char* w : {"DŽBITO", "D_BITO", "DBITO", "DÉBITO", "WTHDRAWAL"})
    EXPECT_TRUE(debit.contains(QString::fromUtf8(w))) << w;
  EXPECT_TRUE(SummarySectionWords().Words().contains(" Movimentazione depositi vincolati"));
  EXPECT_EQ(DateHeaderWords().Words().count("OKFDATUM"), 4);
}

TEST(WordListTest, TextIsTheMatcherForm) {
  EXPECT_EQ(TypeHeaderWords().Text(), QStringLiteral("\"TRANSACTION TYPE\",\"TYPE\",\"GST TYPE\""));
}

TEST(WordListTest, MatchesThroughTheMatcher) {
  for (const char* v : {"Debit Amount", "DEBIT AMOUNT", "Debit-Amount"})
    EXPECT_TRUE(TMatchHelper::Match(v, DebitHeaderWords(), true, false)) << v;
  EXPECT_FALSE(TMatchHelper::Match("Debit Amounts", DebitHeaderWords(), true, false));
  // A text beginning with PAYMENTS is a debit word (PAYMENT) and a credit word in prefix mode.
  EXPECT_TRUE(TMatchHelper::Match("Payments and credits", DebitHeaderWords(), false, true));
  EXPECT_TRUE(TMatchHelper::Match("Payments and credits", CreditHeaderWords(), false, true));
  EXPECT_TRUE(TMatchHelper::Match("Transaction Date", StrictDateHeaderWords(), true, false));
  EXPECT_TRUE(TMatchHelper::Match("Transaction", MemoHeaderWordsA(), true, false));
}

TEST(WordListTest, CombinedListKeepsOrder) {
  const TWordList combined = MemoHeaderWordsA() + MemoHeaderWordsB();
  ASSERT_EQ(combined.Words().size(), 75);
  EXPECT_EQ(combined.Words()[48], QStringLiteral("DETAILS"));
  EXPECT_TRUE(TMatchHelper::Match("Descripcion", combined, true, false));
  EXPECT_FALSE(TMatchHelper::Match("Descripcion", MemoHeaderWordsA(), true, false));
}

TEST(WordListTest, SumIsTheListOfBothListsWords) {
  const QStringList lists[] = {
      {},
      {"Trans. Date", "post date"},
      {"Cr\u00E9dit", "Stra\u00DFe", "a, b"},
      {"Say \"hi\"", "plain"},  // read as text
      {"\"\""},
  };
  for (const QStringList& a : lists) {
    for (const QStringList& b : lists) {
      SCOPED_TRACE((a.join(u'|') + QStringLiteral(" + ") + b.join(u'|')).toStdString());
      const TWordList sum = TWordList(a) + TWordList(b);
      const TWordList whole(a + b);
      EXPECT_EQ(sum.Words(), whole.Words());
      EXPECT_EQ(sum.Text(), whole.Text());
      EXPECT_EQ(sum.Keywords().Items(), whole.Keywords().Items());
      ASSERT_EQ(sum.Keywords().ItemChars().size(), whole.Keywords().ItemChars().size());
      for (qsizetype i = 0; i < whole.Keywords().ItemChars().size(); ++i) {
        const TCharSet& s = sum.Keywords().ItemChars()[i];
        const TCharSet& w = whole.Keywords().ItemChars()[i];
        EXPECT_TRUE(s.Low == w.Low && s.High == w.High && s.Other == w.Other) << i;
      }
    }
  }
}

TEST(WordListTest, BalanceWordsMatchWholeWords) {
  const struct {
    const char* text;
    bool balance;
  } cases[] = {
      {"Closing Balance", true},
      {"Daily ending balance 1,250.00", true},
      {"NEWBALANCE", true},
      {"ALANCE 12.00", true},  // a balance whose first letter the text layer lost
      {"Subtotal", true},
      {"Last month's balance", true},
      // Inside a longer word a balance word names no balance.
      {"Portfolio Rebalance Fee", false},
      {"Imbalance adjustment", false},
      {"Balanced Fund purchase", false},
      {"Card Payment to Corner Shop", false},
      {"", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsBalanceLineText(QString::fromUtf8(c.text)), c.balance) << c.text;
}

}  // namespace
