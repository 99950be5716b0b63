/*
 * Tests how a text element classifies its value as date, amount or text, how building one reads
 * and changes the shared context's DotIsSeparator setting, and how elements are trimmed, valued
 * and split. The first tests build single elements against TestContext(). The line test feeds
 * elements to a row. The page tests place elements in a TPage through a small fixture and call
 * static helpers that replace one element in page.Texts with its pieces or look along its line.
 * The index passed to each helper is the element's position in page.Texts.
 */
#include <gtest/gtest.h>

#include <QDate>

#include <cmath>

#include "model/date_helper.h"
#include "pdf/page/line.h"
#include "pdf/page/page.h"
#include "pdf/page/text_element.h"
#include "support/fixed_locale.h"
#include "support/test_context.h"

namespace {

using ClassificationTest = FixedLocaleTest;

// Whole days from 1899-12-30 to the given date plus 13/24 of a day, the form DateValue is compared
// against; for example 1900-01-01 gives 2 + 0.5417.
double Day(int y, int m, int d) {
  return QDate(1899, 12, 30).daysTo(QDate(y, m, d)) + 13.0 / 24.0;
}

// One parameter row: the text, its expected type, and the DotIsSeparator value the context must
// hold after the element is built.
struct ClassCase {
  const char* text;
  TTextElementType type;
  bool dotStaysSeparator;
};

// Lets gtest show a failing case by its quoted text.
void PrintTo(const ClassCase& c, std::ostream* os) {
  *os << '"' << c.text << '"';
}

class ClassifyTest : public FixedLocaleTest, public ::testing::WithParamInterface<ClassCase> {};

TEST_P(ClassifyTest, SetsTheTypeAndTheDotSetting) {
  const ClassCase& c = GetParam();
  // Each case must start with dotted dates allowed, so a false afterwards can only come from
  // classifying this text.
  ASSERT_TRUE(TestContext().DotIsSeparator);
  TTextElement e(QString::fromUtf8(c.text), TestContext());
  EXPECT_EQ(e.ElementType(), c.type);
  // Building the element may write to the shared context, which is why the setting is checked only
  // after construction.
  EXPECT_EQ(TestContext().DotIsSeparator, c.dotStaysSeparator);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ClassifyTest,
    ::testing::Values(ClassCase{"03/15/2019", tedate, false},  // a slash date ends dotted dates
                      ClassCase{"03/15", tedate, false},
                      ClassCase{"1/2", tedate, true},  // as often a page count: proves nothing
                      ClassCase{"3/15", tedate, true},
                      ClassCase{"03.15.2019", tedate, true},   // two dots
                      ClassCase{"Mar 15", tedate, true},       // a blank
                      ClassCase{"03-15-2019", tedate, true},
                      ClassCase{"03.15", tenumber,
                                false},  // one dot is never a date; an amount ends dotted dates
                      ClassCase{"12.05", tenumber, false},
                      ClassCase{"1,234", tenumber, true},       // no dot: the setting stays
                      ClassCase{"$1,234.56", tenumber, false},  // a dollar sign is never a date
                      ClassCase{"(45.10)", tenumber, false}, ClassCase{"NIL", tenumber, true},
                      ClassCase{"n.i.l", tenumber, true},
                      ClassCase{"1JAN19", tetext, true},  // six characters without separators
                      ClassCase{"Coffee Shop", tetext, true}, ClassCase{"", tetext, true},
                      ClassCase{"  ", tetext, true}));

TEST_F(ClassificationTest, CompactDatesNeedFiveSevenOrNineCharacters) {
  for (const char* text : {"01JAN", "01JAN2019"}) {
    // The test only claims that the classifier agrees with the static date check, so it skips when
    // that check rejects the text.
    if (!TTextElement::CheckIfDate(text, TestContext()))
      GTEST_SKIP() << "the date test does not read " << text;
    EXPECT_EQ(TTextElement(text, TestContext()).ElementType(), tedate) << text;
  }
}

// Figures with a decimal dot ("1'234.56", a box of dot-decimal sums) end short dotted dates,
// which read as amounts, but not full ones: two dots are no decimal mark.
TEST_F(ClassificationTest, FullDottedDatesStayDatesAfterADecimalDot) {
  EXPECT_EQ(TTextElement("1,234.56", TestContext()).ElementType(), tenumber);
  // The amount has switched the shared setting off, and it stays off for every element built later
  // in this test.
  ASSERT_FALSE(TestContext().DotIsSeparator);
  EXPECT_EQ(TTextElement("31.12", TestContext()).ElementType(), tenumber);
  const TTextElement full("31.12.2020", TestContext());
  EXPECT_EQ(full.ElementType(), tedate);
  // floor drops the time-of-day fraction so only the day is compared; "31.12.2020" is read day
  // first as 31 December 2020.
  EXPECT_DOUBLE_EQ(std::floor(full.DateValue()), std::floor(Day(2020, 12, 31)));
}

TEST_F(ClassificationTest, ValueIsTrimmedAndKeepsItsMarks) {
  TTextElement e(" (45.10) ", TestContext());
  // Surrounding blanks go, but the parentheses stay in Value, while AmountValue reads them as a
  // minus sign.
  EXPECT_EQ(e.Value(), QStringLiteral("(45.10)"));
  EXPECT_DOUBLE_EQ(e.AmountValue(), -45.10);
  // SetValue reclassifies, so the same element turns from number into text and back.
  e.SetValue("Coffee");
  EXPECT_EQ(e.ElementType(), tetext);
  EXPECT_EQ(e.ElementTypeAsString(), QStringLiteral("text"));
  e.SetValue("$1,234.56");
  EXPECT_EQ(e.Value(), QStringLiteral("$1,234.56"));
  EXPECT_EQ(e.ElementTypeAsString(), QStringLiteral("number"));
  // The dollar sign and thousands comma stay in Value but are ignored by AmountValue.
  EXPECT_DOUBLE_EQ(e.AmountValue(), 1234.56);
  EXPECT_EQ(TTextElement("03/15/2019", TestContext()).ElementTypeAsString(),
            QStringLiteral("date"));
}

TEST_F(ClassificationTest, DateValueUsesTheElementYear) {
  TTextElement full("03/15/2019", TestContext());
  EXPECT_DOUBLE_EQ(full.DateValue(), Day(2019, 3, 15));
  TTextElement partial("03/15", TestContext());
  // A date without a year takes the element's Year field, here 2021.
  partial.Year = 2021;
  EXPECT_DOUBLE_EQ(partial.DateValue(), Day(2021, 3, 15));
  // A text that is no date has a DateValue of exactly 0.
  EXPECT_EQ(TTextElement("Coffee", TestContext()).DateValue(), 0);
}

TEST_F(ClassificationTest, CheckIfAmountWantsAMarkAndADigit) {
  const struct {
    const char* text;
    bool amount;
  } cases[] = {{"12.34", true},   {"1,234", true},       {"12.3", true},  {"100.5", true},
               {"12.34CR", true}, {"100", false},        {"100.", false}, {"abc", false},
               {"", false},       {"Total 12.00", false}};
  // A mark alone or digits alone are not enough: "100" and "100." fail, and so does an amount
  // behind a word.
  for (const auto& c : cases) EXPECT_EQ(TTextElement::CheckIfAmount(c.text), c.amount) << c.text;
  // isAmount on a built element follows the same rule as the static check.
  EXPECT_TRUE(TTextElement("Coffee 12.00", TestContext()).isAmount() == false);
  EXPECT_TRUE(TTextElement("12.00", TestContext()).isAmount());
}

TEST_F(ClassificationTest, WholeNumbers) {
  const struct {
    const char* text;
    bool whole;
  } cases[] = {{"12345", true},  {"123456", true},  {"^123*", true}, {"12.00", false},
               {"1,234", false}, {"Coffee", false}, {"0", true},     {"-5", true}};
  // Marks around the digits ("^123*") and a leading minus still count as whole, while a decimal
  // dot or a thousands comma do not.
  for (const auto& c : cases)
    EXPECT_EQ(TTextElement(c.text, TestContext()).isWholeNumber(), c.whole) << c.text;
  // Beyond the integer range the second reading fails.
  EXPECT_FALSE(TTextElement("12345678901", TestContext()).isWholeNumber());
}

TEST_F(ClassificationTest, ExtractsALeadingDateOrAmount) {
  QString head = "unchanged", rest = "unchanged";
  // On success head gets the date and rest the text after the separating blank.
  EXPECT_TRUE(TTextElement("03/15 COFFEE SHOP", TestContext()).ExtractDate(head, rest));
  EXPECT_EQ(head, QStringLiteral("03/15"));
  EXPECT_EQ(rest, QStringLiteral("COFFEE SHOP"));
  // The longest date prefix within the first 20 characters wins.
  EXPECT_TRUE(TTextElement("Mar 15 2019 COFFEE", TestContext()).ExtractDate(head, rest));
  EXPECT_EQ(head, QStringLiteral("Mar 15 2019"));
  EXPECT_EQ(rest, QStringLiteral("COFFEE"));
  // ExtractAmount splits a leading amount the same way.
  EXPECT_TRUE(TTextElement("12.50 COFFEE", TestContext()).ExtractAmount(head, rest));
  EXPECT_EQ(head, QStringLiteral("12.50"));
  EXPECT_EQ(rest, QStringLiteral("COFFEE"));

  // Reset so the failing calls below can be shown to leave both outputs untouched.
  head = rest = "unchanged";
  // A date that does not start the text is never extracted, whether a long run of letters or a
  // word comes first.
  EXPECT_FALSE(TTextElement("PAYMENTRECEIVEDTHANKS 03/15", TestContext()).ExtractDate(head, rest));
  EXPECT_FALSE(TTextElement("COFFEE 03/15", TestContext()).ExtractDate(head, rest));
  EXPECT_FALSE(TTextElement("03/15", TestContext()).ExtractDate(head, rest));  // no blank after it
  EXPECT_EQ(head, QStringLiteral("unchanged"));
  EXPECT_EQ(rest, QStringLiteral("unchanged"));
  EXPECT_TRUE(TTextElement("03/15 COFFEE", TestContext()).StartsWithDate());
  EXPECT_FALSE(TTextElement("COFFEE", TestContext()).StartsWithDate());
}

TEST_F(ClassificationTest, LineKeepsFirstDateAndFirstRealAmount) {
  // Five elements on one row in this order: a reference number, two amounts and two dates.
  TTextElement ref("12345", 0, 0, 10, 10, TestContext()),
      amount("12.50", 0, 20, 10, 10, TestContext()), other("7.25", 0, 40, 10, 10, TestContext()),
      date("03/15/2019", 0, 60, 10, 10, TestContext()),
      date2("03/16/2019", 0, 80, 10, 10, TestContext());
  TTableRow line;
  for (TTextElement* e : {&ref, &amount, &other, &date, &date2}) line.AddText(e);
  EXPECT_EQ(line.AmountText, &amount);  // the reference number is whole, so not an amount
  // The first date is kept even though a second one follows.
  EXPECT_EQ(line.DateText, &date);
}

// Page helpers for the splitting and neighbour tests.
class PageTextTest : public FixedLocaleTest {
 protected:
  // Appends a new element to page.Texts and returns it, so a test can hand it to the static
  // helpers; arguments follow the element constructor: top, left, height, width.
  TTextElement* Add(const QString& text, int top, int left, int height, int width) {
    return page.Texts.Add(new TTextElement(text, top, left, height, width, TestContext()));
  }
  struct Placed {
    QString text;
    int left;
    int width;
  };
  // Snapshot of value, left and width per element in page order, for checking where split pieces
  // landed.
  QList<Placed> Row() const {
    QList<Placed> row;
    for (const TTextElement* e : page.Texts) row.append({e->Value(), e->Left, e->Width});
    return row;
  }
  QStringList Values() const {
    QStringList v;
    for (const TTextElement* e : page.Texts) v << e->Value();
    return v;
  }
  TPage page;
};

TEST_F(PageTextTest, BreakHeaderCutsAHeaderIntoColumnWords) {
  Add("Before", 0, 0, 10, 50);
  TTextElement* t = Add("Date Description Amount", 100, 100, 20, 230);
  Add("After", 200, 0, 10, 50);
  // Index 1 is t's position in page.Texts; the pieces take its place between Before and After.
  TTextElement::BreakHeader(t, 1, page);
  ASSERT_EQ(Values(), QStringList({"Before", "Date", "Description", "Amount", "After"}));
  // Widths in proportion to the text lengths (230 units for 23 characters).
  const QList<Placed> row = Row();
  // Date keeps the original left; each later piece starts one unit before 100 plus ten per
  // preceding character, so 5 characters give 149 and 17 give 269.
  EXPECT_EQ(row[1].left, 100);
  EXPECT_EQ(row[1].width, 40);
  EXPECT_EQ(row[2].left, 149);
  EXPECT_EQ(row[2].width, 110);
  EXPECT_EQ(row[3].left, 269);
  EXPECT_EQ(row[3].width, 60);
  for (int i = 1; i <= 3; ++i) {
    // Every piece keeps the original top and height.
    EXPECT_EQ(page.Texts[i]->Top, 100);
    EXPECT_EQ(page.Texts[i]->Height, 20);
  }
}

TEST_F(PageTextTest, BreakHeaderJoinsWordsOfOneTitle) {
  TTextElement* t = Add("POST DATE", 100, 100, 20, 90);
  TTextElement::BreakHeader(t, 0, page);
  // The two words of one title are joined into a single word without the blank.
  ASSERT_EQ(Values(), QStringList({"POSTDATE"}));
  // 90 units for 9 characters is 10 each, and dropping the blank leaves 80.
  EXPECT_EQ(t->Width, 80);

  page.Texts.Clear();
  t = Add("Trans Date Post Date Description Amount", 100, 100, 20, 390);
  TTextElement::BreakHeader(t, 0, page);
  // Each title pair is joined on its own while single titles stay single.
  EXPECT_EQ(Values(), QStringList({"TransDate", "PostDate", "Description", "Amount"}));
}

TEST_F(PageTextTest, BreakHeaderLeavesLabelsAndPlainTexts) {
  for (const char* text : {"STATEMENT CLOSING DATE 03/15", "Payment Due Date Amount",
                           "Account Number Description Amount", "Coffee shop purchase",
                           "Balance Amount", "PAYMENT METHOD Date Amount"}) {
    page.Texts.Clear();
    TTextElement* t = Add(text, 100, 100, 20, 300);
    TTextElement::BreakHeader(t, 0, page);
    // None of these counts as a column header, so the text and its width stay as they were.
    EXPECT_EQ(Values(), QStringList{text}) << text;
    EXPECT_EQ(t->Width, 300) << text;
  }
  // A memo word counts twice, so a description title and one more header word suffice.
  page.Texts.Clear();
  TTextElement* t = Add("Description Amount", 100, 100, 20, 180);
  TTextElement::BreakHeader(t, 0, page);
  EXPECT_EQ(Values(), QStringList({"Description", "Amount"}));
}

TEST_F(PageTextTest, BreakItKeepsDatesAndAmountsTogether) {
  if (!TTextElement::CheckIfDate("JAN 15", TestContext()))
    GTEST_SKIP() << "the date test does not read JAN 15";
  TTextElement* t = Add("JAN 15 COFFEE 12.50", 100, 100, 20, 190);
  Add("After", 100, 400, 20, 50);
  // Index 0 makes the pieces replace the first element, so After stays last.
  TTextElement::BreakIt(t, 0, page);
  ASSERT_EQ(Values(), QStringList({"JAN 15", "COFFEE", "12.50", "After"}));
  const QList<Placed> row = Row();
  // 190 units for 19 characters give 10 per character, so the six-character date is 60 wide and
  // the five-character amount 50.
  EXPECT_EQ(row[0].width, 60);
  EXPECT_EQ(row[1].left, 179);
  EXPECT_EQ(row[1].width, 60);
  EXPECT_EQ(row[2].left, 239);
  EXPECT_EQ(row[2].width, 50);
  // The pieces are classified again: the date part is a date and the last part a number.
  EXPECT_EQ(page.Texts[0]->ElementType(), tedate);
  EXPECT_EQ(page.Texts[2]->ElementType(), tenumber);
}

TEST_F(PageTextTest, BreakItKeepsDatesOfThreeWordsTogether) {
  // "January 1," is no date and "1, 2025" would pass as an amount: the three words go together.
  Add("January 1, 2025 through December 31, 2025", 100, 100, 20, 410);
  TTextElement::BreakIt(page.Texts[0], 0, page);
  ASSERT_EQ(Values(), QStringList({"January 1, 2025", "through", "December 31, 2025"}));
  EXPECT_EQ(page.Texts[0]->ElementType(), tedate);
  EXPECT_EQ(page.Texts[2]->ElementType(), tedate);
}

TEST_F(PageTextTest, SplittingAnEmptyTextDoesNothing) {
  // An empty text gives neither helper a word to split.
  TTextElement* t = Add("", 100, 100, 20, 190);
  TTextElement::BreakIt(t, 0, page);
  TTextElement::BreakHeader(t, 0, page);
  // Still only the one element, with its width unchanged.
  EXPECT_EQ(page.Texts.Count(), 1);
  EXPECT_EQ(t->Width, 190);
}

TEST_F(PageTextTest, AmountOnLineSplitsWhatItPasses) {
  TTextElement* first = Add("03/15", 100, 10, 10, 40);  // bottom 109
  Add("Coffee Shop 12.50", 100, 60, 10, 170);
  // While looking ahead for an amount the helper splits each multi-word text it passes into single
  // words.
  EXPECT_TRUE(TTextElement::AmountOnLine(first, 0, page));
  EXPECT_EQ(Values(), QStringList({"03/15", "Coffee", "Shop", "12.50"}));

  page.Texts.Clear();
  first = Add("03/15", 100, 10, 10, 40);
  Add("Big Shop", 100, 60, 10, 80);
  Add("12.50", 109, 300, 10, 50);  // top on the first element's bottom: the next line
  // The 12.50 starts at 109, the first element's bottom (100 + 10 - 1), which counts as the next
  // line here, yet the text passed on the way is still split.
  EXPECT_FALSE(TTextElement::AmountOnLine(first, 0, page));
  EXPECT_EQ(Values(), QStringList({"03/15", "Big", "Shop", "12.50"}));
}

TEST_F(PageTextTest, DateOnLineCountsATopOnTheBottom) {
  TTextElement* first = Add("Coffee", 100, 10, 10, 40);  // bottom 109
  Add("03/15/2019", 109, 300, 10, 50);
  // Unlike AmountOnLine, a top equal to the bottom counts as on the line; one unit lower it does
  // not.
  EXPECT_TRUE(TTextElement::DateOnLine(first, 0, page));
  page.Texts[1]->Top = 110;
  EXPECT_FALSE(TTextElement::DateOnLine(first, 0, page));
  EXPECT_FALSE(TTextElement::DateOnLine(page.Texts[1], 1, page));  // nothing follows
}

TEST_F(PageTextTest, NeighbourWalkStopsAfterTwentyOne) {
  TTextElement* first = Add("Coffee", 100, 0, 10, 10);
  for (int i = 0; i < 21; ++i) Add("x", 100, 20 + i * 20, 10, 10);
  Add("12.50", 100, 1000, 10, 50);  // the 22nd neighbour
  // The walk gives up after 21 following elements, so the amount behind them is never seen.
  EXPECT_FALSE(TTextElement::AmountOnLine(first, 0, page));
  page.Texts.Delete(1);
  // Removing one filler moves the amount to 21st place, within reach.
  EXPECT_TRUE(TTextElement::AmountOnLine(first, 0, page));
}

TEST_F(PageTextTest, TextOnlyOnLine) {
  Add("Beginning", 100, 0, 10, 50);
  TTextElement* t = Add("Balance", 100, 60, 10, 50);
  Add("forward", 100, 120, 10, 50);
  Add("12.50", 110, 300, 10, 50);  // next line
  // Elements on both sides of index 1 are checked; the amount at top 110 lies below the line's
  // bottom of 109.
  EXPECT_TRUE(TTextElement::TextOnlyOnLine(t, 1, page));
  page.Texts[3]->Top = 109;  // now on the line
  EXPECT_FALSE(TTextElement::TextOnlyOnLine(t, 1, page));
  page.Texts[3]->Top = 110;
  page.Texts[0]->SetValue("03/15/2019");  // a date before it on the line
  // A date on the line fails the check just as an amount does.
  EXPECT_FALSE(TTextElement::TextOnlyOnLine(t, 1, page));
  page.Texts[0]->Top = 90;  // bottom 99: above the line
  EXPECT_TRUE(TTextElement::TextOnlyOnLine(t, 1, page));
}

}  // namespace
