#include <gtest/gtest.h>

#include "model/parsed_transaction.h"
#include "model/payee_text.h"
#include "shell/mapping.h"

namespace {

TEST(MapTextTest, FormsAndRules) {
  const QString payee = "AMAZON MKTPLACE PMTS";
  const struct {
    TMappingTable table;
    QString value;
    QString expected;
  } cases[] = {
      // The four forms on one payee.
      {{{"AMAZON", "Amazon"}}, payee, "Amazon MKTPLACE PMTS"},
      {{{"AMAZON*", "Amazon"}}, payee, "Amazon"},
      {{{"*PMTS", "Payments"}}, payee, "Payments"},
      {{{"MKTPLACE*", "Market"}}, payee, "AMAZON Market"},
      {{{"*MKTPLACE", "Market"}}, payee, "Market PMTS"},
      {{{"*mkt*", "Shopping"}}, payee, "Shopping"},
      // Plain form replaces the first occurrence only, found ignoring case; the rest is kept.
      {{{"pay", "X"}}, "Paypal pay", "Xpal pay"},
      // First matching row wins, in table order.
      {{{"GAS*", "Gas"}, {"GAS STATION*", "Station"}}, "GAS STATION 12", "Gas"},
      {{{"NOPE", "x"}, {"*STATION*", "Station"}}, "GAS STATION 12", "Station"},
      // Surrounding blanks of the input do not count.
      {{{" shell ", "Shell"}}, "SHELL OIL", "Shell OIL"},
      // "*" and "**" match everything, also an empty value.
      {{{"*", "Misc"}}, "", "Misc"},
      {{{"**", "Misc"}}, "anything", "Misc"},
      // Rows without input or output are skipped.
      {{{"AMAZON", ""}, {"", "x"}, {"   ", "y"}, {"*", "All"}}, payee, "All"},
      // No match: the default.
      {{{"WALMART", "Walmart"}}, payee, "<def>"},
      {{}, payee, "<def>"},
  };
  for (const auto& c : cases) {
    const QString def = "<def>";
    EXPECT_EQ(MapText(c.value, c.table, def), c.expected)
        << c.value.toStdString() << " / " << MappingToStrings(c.table).join('|').toStdString();
  }
}

TEST(MappingTableTest, StringsRoundTripAndCleanup) {
  const QStringList lines{"AMAZON=Amazon", "A=B=C", "NOOUT=", "=noin", "bare"};
  TMappingTable table = MappingFromStrings(lines);
  ASSERT_EQ(table.size(), 5);
  EXPECT_EQ(table[1], (TMappingRow{"A", "B=C"}));  // the input ends at the first "="
  EXPECT_EQ(table[4], (TMappingRow{"bare", ""}));
  EXPECT_EQ(MappingToStrings(table).mid(0, 4), lines.mid(0, 4));
  EXPECT_TRUE(MappingHasInput(table, "amazon"));
  EXPECT_FALSE(MappingHasInput(table, "amazo"));

  MappingCleanup(table);
  EXPECT_EQ(MappingToStrings(table), QStringList({"AMAZON=Amazon", "A=B=C"}));

  TMappingTable single{{"only input", ""}};
  MappingCleanup(single);
  EXPECT_TRUE(single.isEmpty());
}

TEST(MappingTableTest, FillSuggestsLoadedPayeesAndCategories) {
  std::vector<std::unique_ptr<TParsedTransaction>> owned;
  QList<TParsedTransaction*> list;
  auto add = [&](const QString& payee, const QString& category) {
    owned.push_back(std::make_unique<TParsedTransaction>());
    owned.back()->SetPayee(payee);
    owned.back()->SetRawCategory(category);
    list.append(owned.back().get());
  };
  add("zeta shop", "Groceries");
  add("Amazon", "");
  add("", "Fuel");
  add("AMAZON", "groceries");  // same names in another case add nothing
  add("beta", "Fuel");

  TMappingTables tables;
  tables.Payee = {{"amazon", "Amazon Inc"}, {"stale", ""}};
  tables.PayeeCategory = {{"", "lost"}};
  tables.Category = {{"Fuel", "Car"}};
  FillPayeeCategoryMapping(list, tables);

  EXPECT_EQ(MappingToStrings(tables.Payee),
            QStringList({"amazon=Amazon Inc", "beta=", "zeta shop="}));
  EXPECT_EQ(MappingToStrings(tables.PayeeCategory),
            QStringList({"Amazon=", "beta=", "zeta shop="}));
  EXPECT_EQ(MappingToStrings(tables.Category), QStringList({"Fuel=Car", "Groceries="}));

  // A second fill drops the suggestions nobody completed and offers them again.
  tables.Payee[1].Output = "Beta Ltd";
  FillPayeeCategoryMapping({}, tables);
  EXPECT_EQ(MappingToStrings(tables.Payee), QStringList({"amazon=Amazon Inc", "beta=Beta Ltd"}));
  EXPECT_TRUE(tables.PayeeCategory.isEmpty());
}

TEST(MemoPayeeMappingTest, MemoAndPayeeFromRawTexts) {
  struct TCase {
    QString rawName, rawMemo, reference2;
    bool switchPayeeMemo, duplicate;
    QString memo, payee;
    QString payeeSource = QString();
  };
  const QString card = "POS PURCHASE 4417 NORTHSIDE FUEL";
  const QString extracted = ExtractPayee(card);
  ASSERT_FALSE(extracted.isEmpty());
  ASSERT_NE(extracted, card);  // the fixture needs a memo the extraction changes
  const QString debit = "Direct Debit to City Gym Ltd Mandate CG-0042";
  const QString gym = "Direct Debit to City Gym Ltd";
  ASSERT_NE(ExtractPayee(debit), ExtractPayee(gym));
  const TCase cases[] = {
      // A statement row's memo with lines of other fields: the payee from its description's.
      {"", debit, "", false, true, debit, ExtractPayee(gym), gym},
      {"ACME", debit, "", false, true, debit, "ACME", gym},
      // Switched: the whole memo is the name, and the payee fills the memo left empty.
      {"", debit, "", true, true, debit, debit, gym},
      {"ACME", "salary", "", false, true, "salary", "ACME"},
      {"ACME", "salary", "", true, true, "ACME", "salary"},
      {"", card, "", false, true, card, extracted},
      {"", card, "", false, false, card, ""},
      {card, "", "", true, true, card, extracted},  // switched: the name became the memo
      {"ACME", "", "8812", false, true, "Reference 8812", "ACME"},
      {"", "", "8812", false, true, "Reference 8812", ExtractPayee("Reference 8812")},
      // A name without a memo (a QIF or OFX row): the switch fills the memo with the payee.
      {"ACME", "", "", false, true, "ACME", "ACME"},
      {"ACME", "", "", false, false, "", "ACME"},
      {"", "ACME", "", true, true, "ACME", "ACME"},  // switched: the memo became the name
      {"", "", "", false, true, "", ""},
  };
  for (const TCase& c : cases) {
    TParsedTransaction t;
    t.SetRawName(c.rawName);
    t.SetRawMemo(c.rawMemo);
    t.SetReference2(c.reference2);
    t.SetPayeeSourceText(c.payeeSource);
    ApplyMemoPayeeMapping(t, {c.switchPayeeMemo, c.duplicate}, {});
    EXPECT_EQ(t.Memo(), c.memo) << c.rawName.toStdString() << "|" << c.rawMemo.toStdString();
    EXPECT_EQ(t.Payee(), c.payee) << c.rawName.toStdString() << "|" << c.rawMemo.toStdString();
    EXPECT_EQ(t.MappedPayee(), c.payee);
  }
}

TEST(MemoPayeeMappingTest, ThreeTablesGiveMappedPayeeAndCategory) {
  TMappingTables tables;
  tables.Payee = {{"AMAZON", "Amazon"}};
  tables.PayeeCategory = {{"*MKT*", "Shopping"}, {"*FUEL*", "Car"}};
  tables.Category = {{"Food:Groceries", "Groceries"}};
  const struct {
    QString rawName, rawCategory, mappedPayee, mappedCategory;
  } cases[] = {
      {"AMAZON MKTPLACE PMTS", "", "Amazon MKTPLACE PMTS", "Shopping"},
      {"amazon mktplace", "Food:Groceries", "Amazon mktplace", "Groceries"},  // category table wins
      {"NORTHSIDE FUEL", "Auto", "NORTHSIDE FUEL", "Car"},
      {"CORNER BOOKSHOP", "Books", "CORNER BOOKSHOP", "Books"},  // nothing maps: the raw category
      {"CORNER BOOKSHOP", "", "CORNER BOOKSHOP", ""},
  };
  for (const auto& c : cases) {
    TParsedTransaction t;
    t.SetRawName(c.rawName);
    t.SetRawCategory(c.rawCategory);
    ApplyMemoPayeeMapping(t, {}, tables);
    EXPECT_EQ(t.MappedPayee(), c.mappedPayee) << c.rawName.toStdString();
    EXPECT_EQ(t.MappedCategory(), c.mappedCategory) << c.rawName.toStdString();
  }
  // "*" in the category table reaches also transactions without a raw category.
  tables.Category = {{"*", "Misc"}};
  TParsedTransaction t;
  t.SetRawName("CORNER BOOKSHOP");
  ApplyMemoPayeeMapping(t, {}, tables);
  EXPECT_EQ(t.MappedCategory(), "Misc");
  // With the duplicate switch off, an empty payee stays empty: the payee table cannot fill it.
  tables.Payee = {{"NORTHSIDE*", "North"}};
  TParsedTransaction blank;
  blank.SetRawMemo("POS PURCHASE 4417 NORTHSIDE FUEL");
  ApplyMemoPayeeMapping(blank, {false, false}, tables);
  EXPECT_EQ(blank.Payee(), "");
  EXPECT_EQ(blank.MappedPayee(), "");
  ApplyMemoPayeeMapping(blank, {false, true}, tables);
  EXPECT_EQ(blank.MappedPayee(), MapText(blank.Payee(), tables.Payee, "?"));
  EXPECT_TRUE(blank.MappedPayee().startsWith("North")) << blank.MappedPayee().toStdString();
}

}  // namespace
