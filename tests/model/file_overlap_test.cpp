/*
 * Checks FindEarlierCopies, which takes transactions and, in a parallel list, the file each came
 * from, and returns one entry per transaction: -1, or the index of the transaction in an earlier
 * file that it repeats. The fixture turns table rows into transactions, each on an account of its
 * own, so rows share an account only through equal account numbers. Accounts and transactions
 * belong to TAccountRegistry, which is emptied after each case and in TearDown. The cases show
 * that ids decide when both sides have one, that content decides otherwise, and that a transaction
 * is only ever compared with other files.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/file_overlap.h"
#include "model/parsed_account.h"
#include "model/parsed_transaction.h"

namespace {

// One transaction in a test table: the file it was read from, then the fields FindEarlierCopies
// compares.
struct TRow {
  int file;
  const char* account;  // account number, "" for none
  double date;          // day number; a fraction is the time of day
  double amount;
  const char* name;
  const char* memo;
  const char* id;  // FITID, "" for none
};

// copyOf holds one entry per row, in row order: -1, or the index in rows of the earlier
// transaction that the row repeats.
struct TCase {
  const char* what;
  std::vector<TRow> rows;
  QList<qsizetype> copyOf;
};

const double kDay = 45352;  // 2 March 2024

class FileOverlapTest : public ::testing::Test {
 protected:
  void TearDown() override { TAccountRegistry::DestroyAll(); }

  // Builds the transactions in row order, so the indexes in the answer are row indexes, and passes
  // the file numbers alongside in the same order.
  QList<qsizetype> Find(const std::vector<TRow>& rows) {
    QList<TParsedTransaction*> list;
    QList<int> fileOf;
    for (const TRow& r : rows) {
      auto* account = new TParsedAccount();  // the registry frees it and its transactions
      account->AccountID = r.account;
      auto* t = new TParsedTransaction(account);
      t->SetDate(r.date);
      t->SetAmount(r.amount);
      t->SetRawName(r.name);
      t->SetRawMemo(r.memo);
      t->SetReference(r.id);
      list.append(t);
      fileOf.append(r.file);
    }
    return FindEarlierCopies(list, fileOf);
  }
};

// The cases show that the time of day is ignored (kDay + 0.54 against kDay still matches), but a
// whole day, a cent or the sign is not. They also show that case, "#" and blanks do not keep a
// description from matching, that a date of 0 matches nothing, and that different account numbers
// prevent a match even when the ids are equal.
TEST_F(FileOverlapTest, WhatCountsAsACopyOfAnEarlierFile) {
  const TCase cases[] = {
      {"equal ids, whatever else differs (a pending row posted later)",
       {{0, "", kDay, -4.5, "COFFEE", "", "A1"},
        {1, "", kDay + 2, -4.75, "COFFEE HOUSE", "", "A1"}},
       {-1, 0}},
      {"different ids are different transactions however alike",
       {{0, "", kDay, -4.5, "COFFEE", "", "A1"}, {1, "", kDay, -4.5, "COFFEE", "", "A2"}},
       {-1, -1}},
      {"an id on one side only: compared by content",
       {{0, "", kDay + 0.54, -4.5, "Corner Coffee #12", "", ""},
        {1, "", kDay, -4.5, "CORNER COFFEE 12", "", "A1"}},
       {-1, 0}},
      {"name and memo read as one description",
       {{0, "", kDay, -12, "", "GREENLEAF MARKET 221 GROCERIES", ""},
        {1, "", kDay, -12, "GREENLEAF MARKET 221", "groceries", ""}},
       {-1, 0}},
      {"a description cut short matches the whole",
       {{0, "", kDay, -30, "AMAZON MKTPLACE PMTS AMZN.COM/BILL WA", "", ""},
        {1, "", kDay, -30, "AMAZON MKTPLACE PMTS AMZN.COM/BI", "", ""}},
       {-1, 0}},
      {"another description",
       {{0, "", kDay, -30, "AMAZON", "", ""}, {1, "", kDay, -30, "BOOKSHOP", "", ""}},
       {-1, -1}},
      {"an empty description is no prefix of a text",
       {{0, "", kDay, -30, "AMAZON", "", ""}, {1, "", kDay, -30, "", "", ""}},
       {-1, -1}},
      {"a cent apart",
       {{0, "", kDay, -30, "SHOP", "", ""}, {1, "", kDay, -30.01, "SHOP", "", ""}},
       {-1, -1}},
      {"the other sign",
       {{0, "", kDay, -30, "SHOP", "", ""}, {1, "", kDay, 30, "SHOP", "", ""}},
       {-1, -1}},
      {"a day apart", {{0, "", kDay, -30, "SHOP", "", ""}, {1, "", kDay + 1, -30, "SHOP", "", ""}},
       {-1, -1}},
      {"no date", {{0, "", 0, -30, "SHOP", "", ""}, {1, "", 0, -30, "SHOP", "", ""}}, {-1, -1}},
      {"a masked account number matches on its last four digits",
       {{0, "4111-1111-1111-1234", kDay, -30, "SHOP", "", ""},
        {1, "XXXXXXXXXXXX1234", kDay, -30, "SHOP", "", ""}},
       {-1, 0}},
      {"different account numbers",
       {{0, "12345678", kDay, -30, "SHOP", "", "A1"}, {1, "87654321", kDay, -30, "SHOP", "", "A1"}},
       {-1, -1}},
      {"a statement naming no account matches any",
       {{0, "", kDay, -30, "SHOP", "", ""}, {1, "12345678", kDay, -30, "SHOP", "", ""}},
       {-1, 0}},
  };
  // Each case builds its own accounts, so the registry is emptied after every case rather than
  // only once at the end of the test.
  for (const TCase& c : cases) {
    EXPECT_EQ(Find(c.rows), c.copyOf) << c.what;
    TAccountRegistry::DestroyAll();
  }
}

// Nine identical coffees spread over three files show that each earlier transaction is taken as a
// copy at most once per later file. Copies are not offered again: file 2 matches rows 0, 1 and
// then 4, never the copies at 2 and 3.
TEST_F(FileOverlapTest, RepeatsCountPerFile) {
  const TRow coffee{0, "", kDay, -4.5, "COFFEE", "", ""};
  // Builds the same coffee row in a given file.
  const auto in = [&coffee](int file) {
    TRow r = coffee;
    r.file = file;
    return r;
  };
  // Two coffees in the first file stay; the second file's first two are their copies and its
  // third is a coffee of its own; the third file's coffees repeat the first file's two and then
  // the second file's own one.
  EXPECT_EQ(Find({in(0), in(0), in(1), in(1), in(1), in(2), in(2), in(2), in(2)}),
            QList<qsizetype>({-1, -1, 0, 1, -1, 0, 1, 4, -1}));
  // Equal ids inside one file are not copies either.
  EXPECT_EQ(Find({{0, "", kDay, -1, "A", "", "X"}, {0, "", kDay, -1, "A", "", "X"}}),
            QList<qsizetype>({-1, -1}));
}

// Empty input gives an empty answer, and rows that all come from one file have nothing earlier to
// repeat.
TEST_F(FileOverlapTest, NothingToCompare) {
  EXPECT_TRUE(FindEarlierCopies({}, {}).isEmpty());
  EXPECT_EQ(Find({{0, "", kDay, -1, "A", "", ""}, {0, "", kDay, -2, "B", "", ""}}),
            QList<qsizetype>({-1, -1}));
}

}  // namespace
