/*
 * Tests the header logic of TCompleteTable: mapping title text to column kinds in tiers, the date
 * and amount column checks, the summary of a header's kinds, lookups of the memo column and of
 * elements in the table, and building a header from a row when none was found or titles are
 * missing. The fixture supplies table, headerPage to hold header elements, and helpers that place
 * elements and read their values. Header titles are elements added to table.Header, and the tests
 * read them back in Header.Texts order.
 */
#include <gtest/gtest.h>

#include "pdf/page/complete_table.h"
#include "support/test_context.h"
#include "table_fixture.h"

namespace {

struct KindCase {
  const char* text;
  THeaderKind kind;
};

class HeaderKindTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(HeaderKindTest, ClassifiesHeaderText) {
  // The plain map tries the tiers in turn, so a whole title, then a leading word, then a word
  // anywhere can decide the kind.
  EXPECT_EQ(TCompleteTable::HeaderTextMap(QString::fromUtf8(GetParam().text)), GetParam().kind)
      << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, HeaderKindTest,
    ::testing::Values(KindCase{"Date", hkDate}, KindCase{"Posting Date", hkDate},
                      KindCase{"Description", hkDateAndDescription},
                      KindCase{"TRANSACTION", hkDateAndDescription},
                      // Dates are tested before descriptions.
                      KindCase{"Transaction Date", hkDate},
                      // Prefix tier: begins with the debit word WITHDRAWAL.
                      KindCase{"Withdrawals", hkDebit}, KindCase{"Deposits", hkCredit},
                      KindCase{"Amount", hkAmount}, KindCase{"Balance", hkBalance},
                      KindCase{"Check No.", hkDescription}, KindCase{"Memo", hkDescription},
                      // Anywhere tier.
                      KindCase{"Your new balance", hkBalance}, KindCase{"Booking date", hkDate},
                      KindCase{"Foo Bar", hkNone}, KindCase{"", hkNone}));

TEST(HeaderKindTest, TiersAreTriedInTurn) {
  // With the first flag on, a leading debit word is not enough, so Withdrawals maps to nothing;
  // with it off the prefix match gives debit.
  EXPECT_EQ(TCompleteTable::HeaderTextMapPrecise("Withdrawals", true, true), hkNone);
  EXPECT_EQ(TCompleteTable::HeaderTextMapPrecise("Withdrawals", false, true), hkDebit);
  // A description title is a date-and-description column only as a whole value.
  EXPECT_EQ(TCompleteTable::HeaderTextMapPrecise("Description", false, true), hkDescription);
  // With the second flag on, a kind word inside the text does not count; turning it off lets "Last
  // balance" map to balance.
  EXPECT_EQ(TCompleteTable::HeaderTextMapPrecise("Last balance", false, true), hkNone);
  EXPECT_EQ(TCompleteTable::HeaderTextMapPrecise("Last balance", false, false), hkBalance);
}

struct ColumnCase {
  const char* text;
  bool date;
  bool amount;
};

class ColumnTest : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(ColumnTest, DateAndAmountColumns) {
  const QString s = QString::fromUtf8(GetParam().text);
  // A title holding another kind's word besides its own, such as Date Reference or Amount
  // Description, is neither a date nor an amount column.
  EXPECT_EQ(TCompleteTable::IsDateColumn(s), GetParam().date) << GetParam().text;
  EXPECT_EQ(TCompleteTable::IsAmountColumn(s), GetParam().amount) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ColumnTest,
    ::testing::Values(ColumnCase{"Date", true, false}, ColumnCase{"Posting Date", true, false},
                      // Holds the description word TRANSACTION.
                      ColumnCase{"Transaction Date", false, false},
                      ColumnCase{"Date Reference", false, false}, ColumnCase{"Debit", false, true},
                      ColumnCase{"Balance", false, true}, ColumnCase{"Amount", false, true},
                      ColumnCase{"Reference", false, false},
                      ColumnCase{"Amount Description", false, false},
                      ColumnCase{"Description", false, false}));

class TableModelTest : public TableFixture {};

TEST_F(TableModelTest, HeaderSummary) {
  SetHeader({{"Date", 50, 40},
             {"Description", 100, 200},
             {"Debit", 320, 60},
             {"Credit", 400, 60},
             {"Balance", 480, 60}});
  // The five titles give the summary value 31 and make a complete header.
  EXPECT_EQ(table.HeaderMap(), 31);
  EXPECT_TRUE(table.HeaderComplete());
  EXPECT_TRUE(table.HeaderFound());

  TCompleteTable noDescription{TestContext()};
  for (const char* t : {"Date", "Amount", "Balance"})
    noDescription.Header.AddText(
        headerPage.Texts.Add(new TTextElement(t, 80, 0, 10, 10, TestContext())));
  // Without a description title the header is found but not complete.
  EXPECT_EQ(noDescription.HeaderMap(), 23);
  EXPECT_FALSE(noDescription.HeaderComplete());
  EXPECT_TRUE(noDescription.HeaderFound());

  TCompleteTable twoTitles{TestContext()};
  // An empty header summarises to hkNone and is not found.
  EXPECT_EQ(twoTitles.HeaderMap(), hkNone);
  EXPECT_FALSE(twoTitles.HeaderFound());
  for (const char* t : {"Date", "Description"})
    twoTitles.Header.AddText(
        headerPage.Texts.Add(new TTextElement(t, 80, 0, 10, 10, TestContext())));
  // Date and description titles alone still do not make a found header.
  EXPECT_FALSE(twoTitles.HeaderFound());
}

TEST_F(TableModelTest, MemoColumnIsFirstDescriptionTitle) {
  // No header yet, so no memo column.
  EXPECT_EQ(table.MemoColumn(), nullptr);
  SetHeader({{"Date", 50, 40},
             {"Amount", 100, 60},
             {"Transaction details", 200, 100},
             {"Memo", 320, 60}});
  // "Transaction details" is the first description title and wins over the later Memo.
  EXPECT_EQ(table.MemoColumn(), table.Header.Texts[2]);
}

TEST_F(TableModelTest, InLinesComparesIdentityNotText) {
  SetStandardHeader(false);
  TTextElement* coffee = Add("COFFEE", 100, 100, 60);
  TTextElement* sameText = Add("COFFEE", 100, 100, 60);
  auto row = std::make_unique<TTableRow>();
  row->AddText(coffee);
  // release hands the row to table.Lines.
  table.Lines.Add(row.release());
  EXPECT_TRUE(table.InLines(coffee));
  // An element with equal text that is in no row is not found.
  EXPECT_FALSE(table.InLines(sameText));
  // Header titles count as being in the table too.
  EXPECT_TRUE(table.InLines(table.Header.Texts[1]));
  EXPECT_FALSE(table.InLines(nullptr));
}

TEST_F(TableModelTest, AddDateAndAmountToHeaderFromRow) {
  SetHeader({{"Memo", 100, 200}, {"Balance", 400, 60}});
  TLine row;
  row.AddText(Add("01/15", 100, 30, 40));
  row.AddText(Add("COFFEE", 100, 90, 60));
  row.AddText(Add("4.50", 100, 330, 40));
  ASSERT_TRUE(row.Texts[0]->isDate());

  // The row starts with a date, so a Date title goes before the header; it ends with an amount, so
  // an Amount title is added at the amount's position.
  table.AddDateToHeader(row);
  table.AddAmountToHeader(row);
  EXPECT_EQ(Values(table.Header.Texts), QStringList({"Date", "Memo", "Balance", "Amount"}));
  const TTextElement* date = table.Header.Texts[0];
  EXPECT_EQ(date->Left, 100);  // the header's left, which it does not widen
  EXPECT_EQ(date->Width, 40);
  EXPECT_EQ(date->Height, 10);
  EXPECT_EQ(table.Header.Left, 100);
  EXPECT_EQ(table.Header.Texts[1]->Left, 90);  // moved to the row's second element
  const TTextElement* amount = table.Header.Texts[3];
  EXPECT_EQ(amount->Left, 330);
  EXPECT_EQ(amount->Width, 40);
  EXPECT_EQ(amount->Top, 80);
  // The right edge stays Balance's, 400 + 60 - 1; the new Amount ends at 369, inside it.
  EXPECT_EQ(table.Header.Right, 459);

  // Neither applies to a row that does not start with a date or end with an amount.
  TLine other;
  other.AddText(Add("COFFEE", 120, 90, 60));
  other.AddText(Add("SHOP", 120, 200, 60));
  table.AddDateToHeader(other);
  table.AddAmountToHeader(other);
  // The header still holds the four titles from before.
  EXPECT_EQ(table.Header.Texts.size(), 4);
}

TEST_F(TableModelTest, ArtificialHeaderWithRowNumber) {
  TLine row;
  row.AddText(Add("0115", 100, 20, 20));
  row.AddText(Add("COFFEE SHOP", 100, 60, 120));
  row.AddText(Add("4.50", 100, 300, 40));
  row.AddText(Add("120.00", 100, 400, 50));
  // With no header the titles come from the row: "0115" has no separator, so it becomes a row
  // number rather than a date, and the second amount becomes Amount 2.
  table.ArtificialHeader(row);
  EXPECT_EQ(Values(table.Header.Texts), QStringList({"Row #", "Memo", "Amount", "Amount 2"}));
  EXPECT_TRUE(table.IsHeaderArtificial);
  for (const TTextElement* h : table.Header.Texts) {
    EXPECT_EQ(h->Top, 98);  // two above the row when there was no header
    EXPECT_EQ(h->Height, 1);
  }
  EXPECT_EQ(table.Header.Texts[1]->Left, 60);
  EXPECT_EQ(table.Header.Texts[1]->Width, 100);  // capped
  EXPECT_EQ(table.Header.Texts[3]->Width, 50);
}

TEST_F(TableModelTest, ArtificialHeaderWithTwoDates) {
  TLine row;
  row.AddText(Add("01/15", 100, 20, 40));
  row.AddText(Add("01/16", 100, 70, 40));
  row.AddText(Add("COFFEE", 100, 120, 60));
  row.AddText(Add("SHOP", 100, 190, 40));
  row.AddText(Add("4.50", 100, 300, 40));
  table.ArtificialHeader(row);
  // Two leading dates give Date and Date 2, and the two text words share one Memo title.
  EXPECT_EQ(Values(table.Header.Texts), QStringList({"Date", "Date 2", "Memo", "Amount"}));
}

TEST_F(TableModelTest, ArtificialHeaderCheckColumnAndCutWidth) {
  // The table's heading text names checks, which turns a leading plain number into a Check title.
  table.HeaderText = "CHECKS PAID";
  TLine row;
  // The date is printed into the check number's box: the check column ends before it.
  row.AddText(Add("1234", 100, 20, 50));
  row.AddText(Add("01/15", 100, 60, 40));
  row.AddText(Add("45.00", 100, 300, 40));
  table.ArtificialHeader(row);
  EXPECT_EQ(Values(table.Header.Texts), QStringList({"Check", "Date", "Amount"}));
  // The check title ends one unit before the date's left of 60: 60 - 20 - 1 = 39.
  EXPECT_EQ(table.Header.Texts[0]->Width, 39);

  // Not on a credit-card statement, where such a number is a row number.
  TestContext().StatementType = TReadContext::kCreditCardStatement;
  TCompleteTable card{TestContext()};
  card.HeaderText = "CHECKS PAID";
  card.ArtificialHeader(row);
  // The same row gives Row # instead of Check.
  EXPECT_EQ(Values(card.Header.Texts), QStringList({"Row #", "Date", "Amount"}));
}

TEST_F(TableModelTest, ArtificialHeaderWithMoneyColumnsAndExistingHeader) {
  TTextElement* debit =
      headerPage.Texts.Add(new TTextElement("Withdrawals", 80, 300, 10, 60, TestContext()));
  TTextElement* credit =
      headerPage.Texts.Add(new TTextElement("Deposits", 80, 380, 10, 60, TestContext()));
  // The table already knows a debit and a credit column, though only the debit title is in the
  // header.
  table.DebitColumn = debit;
  table.CreditColumn = credit;
  table.Header.AddText(debit);
  TLine row;
  row.AddText(Add("01/15", 100, 20, 40));
  row.AddText(Add("COFFEE", 100, 70, 60));
  row.AddText(Add("4.50", 100, 310, 40));
  table.ArtificialHeader(row);
  // Once the date column joins the money columns the header spans everything between them, so
  // the description and the amount add no column of their own.
  EXPECT_EQ(Values(table.Header.Texts), QStringList({"Date", "Debit", "Credit"}));
  EXPECT_EQ(table.Header.Texts[0]->Top, 80);  // the old header's top

  // A header of three titles stays as it is.
  const QStringList before = Values(table.Header.Texts);
  TLine other;
  other.AddText(Add("9", 120, 20, 10));
  other.AddText(Add("X", 120, 40, 10));
  table.ArtificialHeader(other);
  // An existing header of three titles is left alone even for a new row.
  EXPECT_EQ(Values(table.Header.Texts), before);
}

TEST_F(TableModelTest, KeptHeaderOutlivesTheTableThatMadeIt) {
  auto old = std::make_unique<TCompleteTable>(TestContext());
  TLine row;
  row.AddText(Add("01/15", 100, 20, 40));
  row.AddText(Add("COFFEE", 100, 70, 60));
  row.AddText(Add("4.50", 100, 300, 40));
  old->ArtificialHeader(row);
  // KeepHeaderOf takes over the old table's header titles, so they stay readable after the old
  // table is destroyed.
  table.KeepHeaderOf(*old);
  old.reset();
  ASSERT_EQ(table.Header.Texts.size(), 3);
  EXPECT_EQ(Values(table.Header.Texts), QStringList({"Date", "Memo", "Amount"}));
  // The kept titles all report a top of 0, not the row-based top an artificial header gets when it
  // is built.
  for (const TTextElement* h : table.Header.Texts) EXPECT_EQ(h->Top, 0);
}

}  // namespace
