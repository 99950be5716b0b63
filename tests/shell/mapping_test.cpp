#include <gtest/gtest.h>

#include "model/parsed_transaction.h"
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

}  // namespace
