/*
 * Checks the TWordList vocabularies that the list functions return. Each must match its own words
 * whole through MatchesWhole, reject a close variant, hold one keyword per word, and be the same
 * object on every call. Further tests cover spellings kept as written, the quoted, comma-separated
 * Text form and matching through TMatchHelper::Match. They also check that the + operator gives a
 * list equal to one built from both word lists joined, and how IsBalanceLineText treats balance
 * and non-balance lines.
 */
#include <gtest/gtest.h>

#include "model/match_helper.h"
#include "pdf/page/word_lists.h"

namespace {

// One vocabulary under test. list points at the function that returns it, so the test can call it
// twice and compare the addresses.
struct ListCase {
  const char* name;
  const TWordList& (*list)();
  const char* word;  // a title of the list, matched whole
  const char* near;  // a word close to it that the list does not hold
};

// gtest finds this overload by argument lookup and prints only the list's name for a failing case.
void PrintTo(const ListCase& c, std::ostream* os) {
  *os << c.name;
}

class WordListTest : public ::testing::TestWithParam<ListCase> {};

TEST_P(WordListTest, MatchesItsWordsNotNearOnes) {
  const ListCase& c = GetParam();
  const TWordList& list = c.list();
  EXPECT_TRUE(MatchesWhole(QString::fromUtf8(c.word), list)) << c.word;
  EXPECT_FALSE(MatchesWhole(QString::fromUtf8(c.near), list)) << c.near;
  // Keywords hold one item for each word.
  EXPECT_EQ(list.Keywords().Items().size(), list.Words().size());
  EXPECT_EQ(&list, &c.list());  // built once
}

// #name turns the function name into the case's name string, next to the function itself.
#define FX_LIST(name, word, near) \
  ListCase {                      \
#name, name, word, near       \
  }

// Each near word is a longer, shorter or inflected form of the list's word, so only whole-word
// matching tells the two apart.
INSTANTIATE_TEST_SUITE_P(
    Vocabulary, WordListTest,
    ::testing::Values(FX_LIST(DateHeaderWords, "Buchungstag", "Buchungstage"),
                      FX_LIST(LooseDateHeaderWords, "DtContábil", "DtContábeis"),
                      FX_LIST(StrictDateHeaderWords, "TANGGAL", "TANGGA"),
                      FX_LIST(DateHeaderFragments, "boeking", "boekingen"),
                      FX_LIST(DetailsHeaderWords, "beskrywing", "beskrywings"),
                      FX_LIST(DebitHeaderWords, "DŽBITO", "DŽBITOS"),
                      FX_LIST(CreditHeaderWords, "Accrediti", "Accredito"),
                      FX_LIST(AmountHeaderWords, "Importo", "Importi"),
                      FX_LIST(BalanceHeaderWords, "Kontostand", "Kontostände"),
                      FX_LIST(MemoHeaderWordsA, "Verwendungszweck", "Verwendung"),
                      FX_LIST(MemoHeaderWordsB, "DESCRIÇÃO", "DESCRIÇÕES"),
                      FX_LIST(CheckHeaderWords, "N_mero de Referencia", "Numero de Referencias"),
                      FX_LIST(ReferenceHeaderWords, "TicketNo", "TicketNos"),
                      FX_LIST(TypeHeaderWords, "GST TYPE", "GST TYPES"),
                      FX_LIST(CurrencyHeaderWords, "Валюта", "Валюты"),
                      FX_LIST(OtherHeaderWords, "REWARD POINTS", "REWARD POINT"),
                      FX_LIST(TotalWords, "TOTAL PUR", "TOTAL PURE"),
                      FX_LIST(BalanceLineWords, "Afsluitingsaldo", "Afsluitingsaldi"),
                      FX_LIST(PageBreakWords, "continued on", "continued"),
                      FX_LIST(SummarySectionWords, "MOVIMENTI IN ATTESA", "MOVIMENTI"),
                      FX_LIST(ActivitySectionWords, "Transaksiegeskiedenis", "Transaksie"),
                      FX_LIST(CheckSectionWords, "CHECKS IN NUMBER ORDER", "CHECKS IN ORDER"),
                      FX_LIST(DepositSectionWords, "RÉDITOS", "REDITOS"),
                      FX_LIST(WithdrawalSectionWords, "plateb", "platby"),
                      FX_LIST(NotHeaderWords, "vreemde valuta", "vreemde munt"),
                      FX_LIST(MonthAbbreviations, "SEP", "SEPT"),
                      FX_LIST(TransactionCodeWords, "TFR", "TFRS")));

// Debit spellings with odd or dropped letters are kept and matched as written, and an entry with a
// leading blank stays in Words unchanged.
TEST(WordListTest, KeepsOddSpellingsAndLeadingBlank) {
  for (const char* w : {"DŽBITO", "D_BITO", "DBITO", "DÉBITO", "WTHDRAWAL"})
    EXPECT_TRUE(MatchesWhole(QString::fromUtf8(w), DebitHeaderWords())) << w;
  EXPECT_TRUE(SummarySectionWords().Words().contains(" Movimentazione depositi vincolati"));
  EXPECT_TRUE(MatchesWhole("OKFDATUM", DateHeaderWords()));
}

// Text is every word in double quotes, joined by commas in list order.
TEST(WordListTest, TextIsTheMatcherForm) {
  EXPECT_EQ(TypeHeaderWords().Text(), QStringLiteral("\"TRANSACTION TYPE\",\"TYPE\",\"GST TYPE\""));
}

// With the flags true and false, letter case and a hyphen in place of the blank do not stop a
// match, but an added s does.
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

// The sum takes its words from both lists: Descripcion matches only through the second, and whole
// matching still rejects Verwendung.
TEST(WordListTest, CombinedListMatchesTheWordsOfBoth) {
  const TWordList combined = MemoHeaderWordsA() + MemoHeaderWordsB();
  EXPECT_TRUE(TMatchHelper::Match("Descripcion", combined, true, false));
  EXPECT_FALSE(TMatchHelper::Match("Descripcion", MemoHeaderWordsA(), true, false));
  EXPECT_TRUE(TMatchHelper::Match("Verwendungszweck", combined, true, false));
  EXPECT_FALSE(TMatchHelper::Match("Verwendung", combined, true, false));
}

// Every ordered pair of five lists is summed, including the empty list and lists with accents,
// blanks, commas and quotes. Each sum is compared with the list built from a + b in its words, its
// Text, its keyword items and each item's character set.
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
      // Asserted first, so the loop below never indexes past either list.
      ASSERT_EQ(sum.Keywords().ItemChars().size(), whole.Keywords().ItemChars().size());
      for (qsizetype i = 0; i < whole.Keywords().ItemChars().size(); ++i) {
        const TCharSet& s = sum.Keywords().ItemChars()[i];
        const TCharSet& w = whole.Keywords().ItemChars()[i];
        EXPECT_TRUE(s.Low == w.Low && s.High == w.High && s.Other == w.Other) << i;
      }
    }
  }
}

// Rebalance, Imbalance and Balanced show that a balance word inside a longer word does not count,
// while NEWBALANCE and a word that lost its first letter still do. Empty text is no balance line.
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
