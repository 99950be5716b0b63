/*
 * Tests TCompleteTable on rows built in code through TableFixture, whose header titles sit at top
 * 80 and whose row lines sit at top 100 and below. FindLine takes the page, a first element and an
 * index by reference. It gathers one row from the elements that follow and hands the index back at
 * the element where the next row starts, or at the page's last element when the page runs out.
 * AdjustLineToHeader, tested on its own through AlignmentTest, puts a row's elements under the
 * header titles, and FirstInLine decides whether an element opens a line. Tests check the row, the
 * elements left on the page, emptied joins and log lines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "model/log_line.h"
#include "pdf/page/complete_table.h"
#include "support/test_context.h"
#include "table_fixture.h"

namespace {

class RowAssemblyTest : public TableFixture {
 protected:
  // One statement line at top: date at 50, description words from 100, amount at 340, balance
  // at 420 (each optional).
  void AddRow(int top, const char* date, const char* description, const char* amount,
              const char* balance = nullptr) {
    // Positions fit the standard header, where a right edge is left + width − 1: the date at
    // 50..89 lies under Date (50, width 40), the amount at 340..379 under Amount (320..379), and
    // the balance at 420..459 under Balance (400..459).
    if (date) Add(date, top, 50, 40);
    // Ten units per character, so COFFEE spans 100..159, inside the Description column at
    // 100..299.
    if (description) Add(description, top, 100, 10 * static_cast<int>(strlen(description)));
    if (amount) Add(amount, top, 340, 40);
    if (balance) Add(balance, top, 420, 40);
  }
};

// Where a row ends: at the next row's date (three ways, depending on the header), or at a total
// line right under it.
struct EndCase {
  const char* name;
  int headerColumns;  // 0: no header, 3: Date/Description/Amount, 4: with Balance
  const char* nextFirst;
  int nextTop;
  // Checked only when non-empty, since some rules end the row without logging.
  const char* log;  // the rule's log line; empty for rules that write none
};

// Runs RowStopsBeforeNextRow once for each EndCase.
class RowEndTest : public RowAssemblyTest, public ::testing::WithParamInterface<EndCase> {};

// The first row lies at top 100 and ends at bottom 109. The element next opens the second row at
// nextTop; its width of 100 reaches from the date column into the description column, and the rest
// of that row follows on the same line. The first row must hold only its own line's elements, and
// i must come back pointing at next.
TEST_P(RowEndTest, RowStopsBeforeNextRow) {
  const EndCase& c = GetParam();
  // With headerColumns 0 the table has no header at all.
  if (c.headerColumns > 0) SetStandardHeader(c.headerColumns == 4);
  AddRow(100, "01/15", "COFFEE", "4.50", c.headerColumns == 4 ? "95.50" : nullptr);
  TTextElement* next = Add(c.nextFirst, c.nextTop, 50, 100);
  AddRow(c.nextTop, nullptr, "BOOKSTORE", "12.00");

  // The sink collects log lines only while FindLine runs, and it is cleared before the checks.
  QStringList log;
  SetLogSink(&log);
  int i = 0;
  std::unique_ptr<TTableRow> row = FindLineAt(i);
  SetLogSink(nullptr);
  EXPECT_EQ(page.Texts[i], next) << c.name;
  QStringList expected = {"01/15", "COFFEE", "4.50"};
  if (c.headerColumns == 4) expected << "95.50";
  EXPECT_EQ(Values(row->Texts), expected) << c.name;
  EXPECT_EQ(row->DateText, page.Texts[0]);
  EXPECT_EQ(row->AmountText->Value(), "4.50");
  // Log lines end in a colon and the message, and the rule's line may be one of several, so any
  // line with that tail passes.
  if (*c.log) {
    const QString tail = QStringLiteral(":") + c.log;
    EXPECT_TRUE(
        std::any_of(log.begin(), log.end(), [&](const QString& l) { return l.endsWith(tail); }))
        << c.name << "\n"
        << log.join(u'\n').toStdString();
  }
}

// Cases at top 112 sit just under the first row, while 140 leaves a gap of 30. Test names use the
// case index, because gtest allows only letters, digits and underscores in parameter names.
INSTANTIATE_TEST_SUITE_P(
    Cases, RowEndTest,
    ::testing::Values(EndCase{"date under the first column", 3, "01/16", 112, ""},
                      EndCase{"date under a row reaching the balance column", 4, "01/16", 112, ""},
                      EndCase{"date on a new line at the row's left edge", 0, "01/16", 112,
                              "break - date on new line"},
                      EndCase{"total line", 3, "TOTAL DEBITS", 112, "break total line"},
                      EndCase{"section title", 3, "DEPOSITS", 112, ""},
                      EndCase{"text well below the row", 0, "MORE", 140, "break because lower"}),
    [](const ::testing::TestParamInfo<EndCase>& info) {
      return "Case" + std::to_string(info.index);
    });

// The page holds five elements: the row's three, then margin, then farRight. So i ends at 4,
// neither stray element joins the row, and both stay on the page.
TEST_F(RowAssemblyTest, ElementsOutsideTheTableArePassedOver) {
  SetStandardHeader(false);
  AddRow(100, "01/15", "COFFEE", "4.50");
  TTextElement* margin = Add("*", 101, 10, 5);         // left of the header and of the row
  TTextElement* farRight = Add("PAGE", 100, 600, 40);  // right of the last column
  int i = 0;
  std::unique_ptr<TTableRow> row = FindLineAt(i);
  EXPECT_EQ(Values(row->Texts), QStringList({"01/15", "COFFEE", "4.50"}));
  EXPECT_EQ(i, page.Texts.Count() - 1);  // the page ran out
  EXPECT_TRUE(page.Texts.Contains(margin));
  EXPECT_TRUE(page.Texts.Contains(farRight));
}

// SEATTLE WA at top 112 lies in the description column and has nothing under Amount, so it is
// added to the description with a blank, and the walk stops at 01/16.
TEST_F(RowAssemblyTest, WrappedDescriptionJoinsRowUnlessItsLineHasAnAmount) {
  SetStandardHeader(false);
  AddRow(100, "01/15", "COFFEE SHOP", "4.50");
  Add("SEATTLE WA", 112, 100, 100);
  AddRow(124, "01/16", "BOOKSTORE", "12.00");

  int i = 0;
  std::unique_ptr<TTableRow> row = FindLineAt(i);
  EXPECT_EQ(Values(row->Texts), QStringList({"01/15", "COFFEE SHOP SEATTLE WA", "4.50"}));
  EXPECT_EQ(page.Texts[i]->Value(), "01/16");
  // The description words were split on the page; those joined into the first stay emptied.
  EXPECT_EQ(PageValues().mid(0, 6),
            QStringList({"01/15", "COFFEE SHOP SEATTLE WA", "", "4.50", "", ""}));
  // The row reaches the wrapped line's bottom: 112 + 10 − 1 = 121.
  EXPECT_EQ(row->Bottom, 121);
}

// The same kind of wrapped line, but with 3.00 under Amount, ends the first row and leaves i at
// SEATTLE.
TEST_F(RowAssemblyTest, SecondLineWithItsOwnAmountStartsANewRow) {
  SetStandardHeader(false);
  AddRow(100, "01/15", "COFFEE", "4.50");
  TTextElement* seattle = Add("SEATTLE", 112, 100, 70);
  Add("3.00", 112, 340, 40);

  int i = 0;
  std::unique_ptr<TTableRow> row = FindLineAt(i);
  EXPECT_EQ(Values(row->Texts), QStringList({"01/15", "COFFEE", "4.50"}));
  EXPECT_EQ(page.Texts[i], seattle);
}

// Values the PDF printed in pieces are joined before the row takes them.
struct RepairCase {
  const char* name;
  // Each piece is 30 wide, so 12.50 at 340 covers 340..369.
  std::vector<std::pair<const char*, int>> pieces;  // text and left, on the row's line
  const char* amount;
  // After the walk the page keeps the date, the description and the joined amount, so every case
  // expects 3.
  int elementsLeft;  // on the page after the walk
};

class RepairTest : public RowAssemblyTest, public ::testing::WithParamInterface<RepairCase> {};

TEST_P(RepairTest, AmountIsJoined) {
  const RepairCase& c = GetParam();
  SetStandardHeader(false);
  Add("01/15", 100, 50, 40);
  Add("COFFEE", 100, 100, 60);
  for (const auto& [text, left] : c.pieces) Add(text, 100, left, 30);
  int i = 0;
  std::unique_ptr<TTableRow> row = FindLineAt(i);
  ASSERT_EQ(row->Texts.size(), 3) << c.name;
  // The third element must be the repaired amount, set as AmountText and kept on the row's line.
  EXPECT_EQ(row->Texts[2]->Value(), c.amount) << c.name;
  EXPECT_EQ(row->AmountText, row->Texts[2]) << c.name;
  EXPECT_EQ(row->Texts[2]->Top, 100);
  EXPECT_EQ(page.Texts.Count(), c.elementsLeft) << c.name;
}

// Each case merges two pieces into one value. A mark two units past the number's right edge of 369
// is one way; a piece at 330 overlapping a number at 340 is another. CR and DB give the same
// negative value as a minus, and a lone 0 under a number is dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, RepairTest,
    ::testing::Values(RepairCase{"trailing minus", {{"12.50", 340}, {"-", 372}}, "-12.50", 3},
                      RepairCase{"trailing CR", {{"12.50", 340}, {"CR", 372}}, "-12.50", 3},
                      RepairCase{"trailing DB", {{"12.50", 340}, {"DB", 372}}, "-12.50", 3},
                      RepairCase{"lone minus", {{"-", 330}, {"12.50", 340}}, "-12.50", 3},
                      // ".56" is printed into the box of "1,234".
                      RepairCase{"decimal tail", {{"1,234", 330}, {".56", 350}}, "1,234.56", 3},
                      RepairCase{"zero under a number", {{"0", 330}, {"12.50", 340}}, "12.50", 3}),
    [](const ::testing::TestParamInfo<RepairCase>& info) {
      return "Case" + std::to_string(info.index);
    });

// No header here, so the join works on the page elements alone.
TEST_F(RowAssemblyTest, DecimalTailWidensTheNumber) {
  Add("01/15", 100, 50, 40);
  TTextElement* number = Add("1,234", 100, 330, 30);
  Add(".56", 100, 350, 30);
  int i = 0;
  FindLineAt(i);
  // The tail's right edge is 350 + 30 − 1 = 379, and 379 − 330 gives the widened width of 49.
  EXPECT_EQ(number->Value(), "1,234.56");
  EXPECT_EQ(number->Width, 49);  // to the tail's right edge
}

// An amount ending in CR sets the table's credits flag and leaves debits unset.
TEST_F(RowAssemblyTest, CreditMarkOnTheAmountMarksTheTable) {
  SetStandardHeader(false);
  AddRow(100, "01/15", "REFUND", "12.50CR");
  int i = 0;
  FindLineAt(i);
  EXPECT_TRUE(table.credits);
  EXPECT_FALSE(table.debits);
}

// The twelve-character element is cut in place. The date keeps the element and five twelfths of
// its width, 120 * 5 / 12 = 50. The description becomes a new element starting at 50 + 50 = 100,
// placed on the page right after the date.
TEST_F(RowAssemblyTest, LeadingDateIsSplitOffTheFirstElement) {
  SetStandardHeader(false);
  TTextElement* first = Add("01/15 COFFEE", 100, 50, 120);
  Add("4.50", 100, 340, 40);
  int i = 0;
  std::unique_ptr<TTableRow> row = FindLineAt(i);
  EXPECT_EQ(Values(row->Texts), QStringList({"01/15", "COFFEE", "4.50"}));
  EXPECT_EQ(row->Texts[0], first);
  EXPECT_TRUE(first->isDate());
  EXPECT_EQ(first->Width, 50);  // 120 * 5 div 12
  EXPECT_EQ(first->Year, 2025);
  const TTextElement* memo = row->Texts[1];
  EXPECT_EQ(memo->Left, 100);
  EXPECT_EQ(memo->Width, 69);
  EXPECT_EQ(page.Texts[1], memo);  // the description is a page element
  EXPECT_EQ(row->DateText, first);
}

// With referenceBeforeDateInText the leading number stays first. The date taken from 01/15 COFFEE
// becomes a new element off the page, while the original element keeps the description. The cut
// counts six of twelve characters, the date and its blank, so COFFEE starts at 60 + 60 = 120 with
// width 60.
TEST_F(RowAssemblyTest, ReferenceNumberBeforeDateAndDescription) {
  table.Layout.referenceBeforeDateInText = true;
  TTextElement* number = Add("1234", 100, 20, 30);
  TTextElement* text = Add("01/15 COFFEE", 100, 60, 120);
  Add("4.50", 100, 340, 40);
  int i = 0;
  std::unique_ptr<TTableRow> row = FindLineAt(i);
  ASSERT_EQ(row->Texts.size(), 4);
  EXPECT_EQ(row->Texts[0], number);
  const TTextElement* date = row->Texts[1];
  EXPECT_EQ(date->Value(), "01/15");
  EXPECT_EQ(date->Left, 60);
  EXPECT_FALSE(page.Texts.Contains(date));  // made up by the table
  EXPECT_EQ(text->Value(), "COFFEE");
  EXPECT_EQ(text->Left, 60 + 120 * 6 / 12);
  EXPECT_EQ(text->Width, 120 - 120 * 6 / 12);
  EXPECT_EQ(text->Year, 2025);
}

// A row with no date on its line gets an artificial date made from LastDate. It sits at the Date
// title's left of 50 with width 40, at the row's top, and it is not added to the page.
TEST_F(RowAssemblyTest, RowWithoutDateGetsTheCarriedOverDate) {
  SetStandardHeader(false);
  table.LastDate = "01/15";
  TTextElement* coffee = Add("COFFEE", 100, 100, 60);
  Add("4.50", 100, 340, 40);
  int i = 0;
  std::unique_ptr<TTableRow> row = FindLineAt(i);
  ASSERT_EQ(Values(row->Texts), QStringList({"01/15", "COFFEE", "4.50"}));
  const TTextElement* date = row->Texts[0];
  EXPECT_TRUE(date->IsArtificial);
  EXPECT_TRUE(date->isDate());
  EXPECT_EQ(date->Year, 2025);
  EXPECT_EQ(date->Left, 50);
  EXPECT_EQ(date->Width, 40);
  EXPECT_EQ(date->Top, 100);
  EXPECT_FALSE(page.Texts.Contains(date));
  EXPECT_EQ(row->Texts[1], coffee);

  // A row with a date of its own on its line keeps it.
  TCompleteTable other{TestContext()};
  // This table borrows only the Date and Description titles from the first table's header. Because
  // the line carries 01/20, the row's first element is not an artificial carried-over date.
  other.LastDate = "01/15";
  other.Header.AddText(table.Header.Texts[0]);
  other.Header.AddText(table.Header.Texts[1]);
  TTextElement* text = Add("PAYROLL", 120, 100, 60);
  Add("01/20", 120, 340, 40);
  int j = page.Texts.IndexOf(text);
  std::unique_ptr<TTableRow> own = other.FindLine(page, text, j);
  EXPECT_FALSE(own->Texts.first()->IsArtificial);
}

// A single Description title spanning 50..299 covers the date at 50. The date splits it into DATE
// at 50 and MEMO at 91, just past the date's right edge of 89, and the row then fills all four
// columns.
TEST_F(RowAssemblyTest, DateUnderADescriptionHeadingSplitsTheHeading) {
  SetHeader({{"Description", 50, 250}, {"Amount", 320, 60}, {"Balance", 400, 60}});
  AddRow(100, "01/15", "COFFEE", "4.50", "95.50");
  int i = 0;
  std::unique_ptr<TTableRow> row = FindLineAt(i);
  EXPECT_EQ(Values(table.Header.Texts), QStringList({"DATE", "MEMO", "Amount", "Balance"}));
  EXPECT_EQ(table.Header.Texts[0]->Left, 50);
  EXPECT_EQ(table.Header.Texts[1]->Left, 91);
  EXPECT_EQ(Values(row->Texts), QStringList({"01/15", "COFFEE", "4.50", "95.50"}));
}

// JAN (50..79) and 15 (84..103) on one line become one date element, and 15 leaves the page. With
// 15 on the next line at 112, neither changes and both stay.
TEST_F(RowAssemblyTest, MonthAndDayAreJoinedOnlyOnOneLine) {
  TTextElement* month = Add("JAN", 100, 50, 30);
  Add("15", 100, 84, 20);
  Add("COFFEE", 100, 120, 60);
  Add("4.50", 100, 340, 40);
  int i = 0;
  FindLineAt(i);
  EXPECT_EQ(month->Value(), "JAN 15");
  EXPECT_TRUE(month->isDate());
  EXPECT_EQ(PageValues(), QStringList({"JAN 15", "COFFEE", "4.50"}));

  page.Texts.Clear();
  TTextElement* alone = Add("JAN", 100, 50, 30);
  Add("15", 112, 84, 20);
  i = 0;
  FindLineAt(i);
  EXPECT_EQ(alone->Value(), "JAN");
  EXPECT_EQ(page.Texts.Count(), 2);
}

// With no amount, the row gets a placeholder at the Amount title's left of 320. It is one unit
// wide, sits at the row's top and is not on the page. Every row element then points at the header
// title of its column.
TEST_F(RowAssemblyTest, RowAlignsToFourColumnsWithPlaceholder) {
  SetStandardHeader(true);
  AddRow(100, "01/15", "COFFEE", nullptr, "95.50");
  int i = 0;
  std::unique_ptr<TTableRow> row = FindLineAt(i);
  ASSERT_EQ(Values(row->Texts), QStringList({"01/15", "COFFEE", "", "95.50"}));
  for (int k = 0; k < 4; ++k) EXPECT_EQ(row->Texts[k]->HeaderElement, table.Header.Texts[k]);
  const TTextElement* placeholder = row->Texts[2];
  EXPECT_FALSE(page.Texts.Contains(placeholder));
  EXPECT_EQ(placeholder->Left, 320);
  EXPECT_EQ(placeholder->Width, 1);
  EXPECT_EQ(placeholder->Top, 100);
}

TEST_F(RowAssemblyTest, CashbackTakesTheFirstOfTwoAmounts) {
  Add("01/15", 100, 50, 40);
  Add("CASHBACK", 100, 100, 80);
  Add("20.00", 100, 250, 40);
  Add("45.00", 100, 340, 40);
  int i = 0;
  std::unique_ptr<TTableRow> row = FindLineAt(i);
  EXPECT_EQ(Values(row->Texts), QStringList({"01/15", "CASHBACK20.00", "45.00"}));
  EXPECT_EQ(row->AmountText->Value(), "45.00");
  EXPECT_EQ(page.Texts.Count(), 3);
}

// With the amount column left of the description, a wrapped description may hold an amount of
// its own without starting a new row.
TEST_F(RowAssemblyTest, AmountFirstLayoutKeepsWrappedDescription) {
  // Here Amount (100..159) comes before Description (200..399). SEATTLE, and 1.00 at 300, both
  // fall in the description column and join the first row, and the walk ends at the last element,
  // index 4.
  SetHeader({{"Date", 50, 40}, {"Amount", 100, 60}, {"Description", 200, 200}});
  Add("01/15", 100, 50, 40);
  Add("4.50", 100, 110, 40);
  Add("COFFEE", 100, 200, 60);
  Add("SEATTLE", 112, 200, 70);
  Add("1.00", 112, 300, 40);
  int i = 0;
  std::unique_ptr<TTableRow> row = FindLineAt(i);
  EXPECT_EQ(Values(row->Texts), QStringList({"01/15", "4.50", "COFFEE SEATTLE 1.00"}));
  EXPECT_EQ(i, page.Texts.Count() - 1);

  // The same lines under a description-first header: the second line starts a new row.
  TCompleteTable descriptionFirst{TestContext()};
  // Titles go on headerPage, as SetHeader does. Amount now spans 300..359, so the 1.00 at 300
  // counts as an amount on the second line.
  const TTitle titles[] = {{"Date", 50, 40}, {"Description", 200, 90}, {"Amount", 300, 60}};
  for (const TTitle& t : titles)
    descriptionFirst.Header.AddText(
        headerPage.Texts.Add(new TTextElement(t.text, 80, t.left, 10, t.width, TestContext())));
  page.Texts.Clear();
  Add("01/15", 100, 50, 40);
  Add("COFFEE", 100, 200, 60);
  Add("4.50", 100, 300, 40);
  TTextElement* seattle = Add("SEATTLE", 112, 200, 70);
  Add("1.00", 112, 300, 40);
  i = 0;
  row = descriptionFirst.FindLine(page, page.Texts[0], i);
  EXPECT_EQ(page.Texts[i], seattle);
}

// An index of 7 lies past the three elements, so FindLine looks first up again and returns i at 2,
// the last element.
TEST_F(RowAssemblyTest, StaleIndexIsLookedUpAgain) {
  AddRow(100, "01/15", "COFFEE", "4.50");
  TTextElement* first = page.Texts[0];
  int i = 7;
  std::unique_ptr<TTableRow> row = table.FindLine(page, first, i);
  EXPECT_EQ(Values(row->Texts), QStringList({"01/15", "COFFEE", "4.50"}));
  EXPECT_EQ(i, 2);

  // An element that is not on the page yields a row of that element alone, and j is left at 0.
  TTextElement offPage("01/16", 200, 50, 10, 40, TestContext());
  int j = 0;
  row = table.FindLine(page, &offPage, j);
  EXPECT_EQ(row->Texts, QList<TTextElement*>({&offPage}));
  EXPECT_EQ(j, 0);
}

class AlignmentTest : public TableFixture {
 protected:
  // Builds a row with AddText only, so AdjustLineToHeader can be tested without FindLine.
  TTableRow Row(std::initializer_list<TTextElement*> elements) {
    TTableRow row;
    for (TTextElement* e : elements) row.AddText(e);
    return row;
  }
};

TEST_F(AlignmentTest, OneElementPerColumn) {
  SetStandardHeader(true);
  TTableRow row = Row({Add("01/15", 100, 50, 40), Add("COFFEE", 100, 100, 60),
                       Add("4.50", 100, 340, 40), Add("95.50", 100, 420, 40)});
  table.AdjustLineToHeader(row);
  EXPECT_EQ(Values(row.Texts), QStringList({"01/15", "COFFEE", "4.50", "95.50"}));
  for (int k = 0; k < 4; ++k) EXPECT_EQ(row.Texts[k]->HeaderElement, table.Header.Texts[k]);
}

// COFFEE and SHOP both lie under Description (100..299) and are joined with a blank into COFFEE.
// Its height becomes SHOP's bottom, 112 + 10 − 1 = 121, less its top of 100, and the row's bottom
// is 121.
TEST_F(AlignmentTest, TwoDescriptionElementsOfOneColumnAreJoined) {
  SetStandardHeader(false);
  TTextElement* coffee = Add("COFFEE", 100, 100, 60);
  TTextElement* shop = Add("SHOP", 112, 100, 40);
  // In column order, as row assembly sorts a row before aligning it.
  TTableRow row = Row({Add("01/15", 100, 50, 40), coffee, shop, Add("4.50", 100, 340, 40)});
  table.AdjustLineToHeader(row);
  EXPECT_EQ(Values(row.Texts), QStringList({"01/15", "COFFEE SHOP", "4.50"}));
  EXPECT_EQ(row.Texts[1], coffee);
  EXPECT_EQ(shop->Value(), "");   // stays on the page, emptied
  EXPECT_EQ(coffee->Height, 21);  // down to the joined element's bottom
  EXPECT_EQ(row.Bottom, 121);
}

// With neither a date nor a balance, placeholders fill the Date and Balance columns. The Balance
// placeholder takes the title's left of 400 and the standard height of 10.
TEST_F(AlignmentTest, EmptyColumnsGetPlaceholdersAtBothEnds) {
  SetStandardHeader(true);
  TTableRow row = Row({Add("COFFEE", 120, 100, 60), Add("4.50", 120, 340, 40)});
  table.AdjustLineToHeader(row);
  EXPECT_EQ(Values(row.Texts), QStringList({"", "COFFEE", "4.50", ""}));
  for (int k = 0; k < 4; ++k) EXPECT_EQ(row.Texts[k]->HeaderElement, table.Header.Texts[k]);
  EXPECT_EQ(row.Texts[3]->Left, 400);
  EXPECT_EQ(row.Texts[3]->Height, 10);
}

// CARD at 110 lies under Amount (100..159), right after the date. The row gets an empty element in
// its place, and CARD stays unchanged on the page.
TEST_F(AlignmentTest, TextUnderAnAmountColumnAfterTheDateIsDropped) {
  SetHeader({{"Date", 50, 40}, {"Amount", 100, 60}, {"Description", 200, 200}});
  TTextElement* card = Add("CARD", 100, 110, 30);
  TTableRow row = Row({Add("01/15", 100, 50, 40), card, Add("COFFEE", 100, 200, 60)});
  table.AdjustLineToHeader(row);
  EXPECT_EQ(Values(row.Texts), QStringList({"01/15", "", "COFFEE"}));
  EXPECT_FALSE(row.Texts.contains(card));
  EXPECT_EQ(card->Value(), "CARD");  // a page element left alone
}

class FirstInLineTest : public TableFixture {};

// The page indices are HEADING 0, the number 1, the date 2, COFFEE 3, the amount 4 and NEXT 5; the
// third argument is the element's index.
TEST_F(FirstInLineTest, LeftmostOfItsLine) {
  Add("HEADING", 80, 50, 60);
  TTextElement* number = Add("1234", 100, 10, 30);
  TTextElement* date = Add("01/15", 100, 50, 40);
  TTextElement* coffee = Add("COFFEE", 100, 100, 60);
  TTextElement* amount = Add("4.50", 100, 340, 40);
  Add("NEXT", 112, 50, 40);

  // A number directly before does not count; the line holds date, description and amount.
  EXPECT_TRUE(table.FirstInLine(page, date, 2));
  EXPECT_TRUE(table.FirstInLine(page, number, 1));
  // Elements with something left of them on their line.
  EXPECT_FALSE(table.FirstInLine(page, coffee, 3));
  EXPECT_FALSE(table.FirstInLine(page, amount, 4));
  // Alone on its line.
  EXPECT_FALSE(table.FirstInLine(page, page.Texts[0], 0));
  EXPECT_FALSE(table.FirstInLine(page, page.Texts[5], 5));
}

// A line of only two elements opens a row only when its first element is a date. With three
// elements, the first one opens the row whatever it is.
TEST_F(FirstInLineTest, TwoElementLineNeedsADate) {
  TTextElement* text = Add("COFFEE", 100, 50, 60);
  Add("4.50", 100, 340, 40);
  EXPECT_FALSE(table.FirstInLine(page, text, 0));
  page.Texts.Clear();
  TTextElement* date = Add("01/15", 100, 50, 40);
  Add("4.50", 100, 340, 40);
  EXPECT_TRUE(table.FirstInLine(page, date, 0));
  page.Texts.Clear();
  TTextElement* three = Add("COFFEE", 100, 50, 60);
  Add("SHOP", 100, 120, 40);
  Add("4.50", 100, 340, 40);
  EXPECT_TRUE(table.FirstInLine(page, three, 0));
}

}  // namespace
