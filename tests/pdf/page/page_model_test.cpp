/*
 * Unit tests for the page model: TTextElement's derived edges and geometry predicates, how TLine,
 * TTableRow and TTableHeader grow their bounds as elements are added, the three element comparers
 * and SortTextElements, and the ownership rules of TObjectList and TPageList. Elements handed to a
 * line are owned elsewhere, by a local Elements vector or by a page's Chars list, and those owners
 * are declared before the lines. Expected values use inclusive edges: an element of height h
 * starting at row t ends on row t + h − 1.
 */
#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

#include "pdf/page/line.h"
#include "pdf/page/page.h"
#include "pdf/page/text_element.h"
#include "support/test_context.h"

namespace {

using Elements = std::vector<std::unique_ptr<TTextElement>>;

// Keeps the element alive in keep and returns a raw pointer for AddText or a list; the element
// lives as long as keep, which each test declares before its line.
TTextElement* Make(Elements& keep, const QString& text, int top, int left, int height, int width) {
  keep.push_back(std::make_unique<TTextElement>(text, top, left, height, width, TestContext()));
  return keep.back().get();
}

// Value trims the surrounding blanks and tab. Right and Bottom are the last column and row
// covered: 50 + 20 − 1 = 69 and 100 + 10 − 1 = 109.
TEST(TextElementTest, DerivedEdgesAreInclusive) {
  TTextElement e(QStringLiteral("  Coffee \t"), 100, 50, 10, 20, TestContext());
  EXPECT_EQ(e.Value(), QStringLiteral("Coffee"));
  EXPECT_EQ(e.Right(), 69);
  EXPECT_EQ(e.Bottom(), 109);
  EXPECT_EQ(e.Middle(), 104);  // one above the centre for even heights
  EXPECT_EQ(e.HMiddle(), 59);

  // The expected middles fit start + size div 2 − 1, held at the start for sizes 0 and 1: height
  // 10 gives 100 + 5 − 1 = 104, width 20 gives 50 + 10 − 1 = 59, and height 11 gives 104 again.
  TTextElement one(QStringLiteral("x"), 100, 50, 1, 1, TestContext());
  EXPECT_EQ(one.Middle(), 100);
  EXPECT_EQ(one.HMiddle(), 50);
  // A zero size leaves the far edge one before the start, 99 and 49, while the middle stays on
  // Top.
  TTextElement empty(QStringLiteral("x"), 100, 50, 0, 0, TestContext());
  EXPECT_EQ(empty.Bottom(), 99);
  EXPECT_EQ(empty.Middle(), 100);
  EXPECT_EQ(empty.Right(), 49);

  TTextElement odd(QStringLiteral("x"), 100, 50, 11, 11, TestContext());
  EXPECT_EQ(odd.Middle(), 104);
  EXPECT_EQ(odd.HMiddle(), 54);
}

// The constructor without geometry leaves positions, year, header link, line number and
// OriginalRect at zero or null, yet ElementType still differs from tenull.
TEST(TextElementTest, NewElementStartsUnassigned) {
  TTextElement e(QStringLiteral("abc"), TestContext());
  EXPECT_EQ(e.Top, 0);
  EXPECT_EQ(e.Width, 0);
  EXPECT_EQ(e.Year, 0);
  EXPECT_FALSE(e.IsArtificial);
  EXPECT_EQ(e.HeaderElement, nullptr);
  EXPECT_EQ(e.LineNumber, 0);
  EXPECT_EQ(e.OriginalRect.Right, 0);
  EXPECT_NE(e.ElementType(), tenull);
}

// The first element sets all four bounds. A line's Height() is Bottom − Top, 9 here, one less than
// the element's height of 10, and Middle is 109 − 10 div 2 = 104.
TEST(LineTest, AddTextMaintainsBoundsAndMiddleOfLastElement) {
  Elements keep;
  TTableRow line;  // a row also keeps the last element's height
  line.AddText(Make(keep, "Coffee", 100, 200, 10, 50));
  EXPECT_EQ(line.Top, 100);
  EXPECT_EQ(line.Bottom, 109);
  EXPECT_EQ(line.Left, 200);
  EXPECT_EQ(line.Right, 249);
  EXPECT_EQ(line.Middle, 104);
  EXPECT_EQ(line.Height(), 9);
  EXPECT_EQ(line.LastLineHeight, 10);

  // Shop covers rows 102..105, inside the line, so only Left widens to 150; Middle is recomputed
  // from the line's Bottom and this last element's height.
  line.AddText(Make(keep, "Shop", 102, 150, 4, 20));
  EXPECT_EQ(line.Top, 100);
  EXPECT_EQ(line.Bottom, 109);
  EXPECT_EQ(line.Left, 150);
  EXPECT_EQ(line.Right, 249);
  EXPECT_EQ(line.Middle, 107);  // 109 - 4 div 2
  EXPECT_EQ(line.LastLineHeight, 4);

  // Tall covers rows 90..119 and widens Top, Bottom and Right; Middle becomes 119 − 30 div 2 =
  // 104.
  line.AddText(Make(keep, "Tall", 90, 300, 30, 10));
  EXPECT_EQ(line.Top, 90);
  EXPECT_EQ(line.Bottom, 119);
  EXPECT_EQ(line.Right, 309);
  EXPECT_EQ(line.Middle, 104);
  EXPECT_EQ(line.Texts.size(), 3);
}

TEST(LineTest, ClearedHeaderTakesItsBoundsAfresh) {
  Elements keep;
  TTableHeader line;
  line.AddText(Make(keep, "Coffee", 100, 200, 10, 50));
  line.AddText(Make(keep, "Tall", 90, 300, 30, 10));
  // Clear empties Texts and zeroes the bounds but leaves Middle at its last value, 104 from Tall;
  // Height() then reads 1.
  line.Clear();
  EXPECT_TRUE(line.Texts.isEmpty());
  EXPECT_EQ(line.Top, 0);
  EXPECT_EQ(line.Right, 0);
  EXPECT_EQ(line.Middle, 104);  // kept
  EXPECT_EQ(line.Height(), 1);

  // After a clear the next element sets the bounds afresh instead of widening zeros.
  line.AddText(Make(keep, "Again", 500, 600, 10, 10));
  EXPECT_EQ(line.Top, 500);
  EXPECT_EQ(line.Left, 600);
}

// HasText splits its argument at commas and looks for each fragment, ignoring case, in the values
// of the elements from the first up to the given index; -1 searches all of them.
TEST(LineTest, HasTextLooksForFragmentsUpToAnIndex) {
  Elements keep;
  TTableHeader line;
  line.AddText(Make(keep, "Date", 0, 0, 10, 10));
  line.AddText(Make(keep, "Debits", 0, 20, 10, 10));
  line.AddText(Make(keep, "Total due", 0, 40, 10, 10));
  EXPECT_TRUE(line.HasText(QStringLiteral("CREDIT,DEBIT"), -1));
  // Index 0 searches only Date; index 1 adds Debits, which contains DEBIT, so the lowercase query
  // below matches as well.
  EXPECT_FALSE(line.HasText(QStringLiteral("CREDIT,DEBIT"), 0));
  EXPECT_TRUE(line.HasText(QStringLiteral("credit,debit"), 1));
  EXPECT_TRUE(line.HasText(QStringLiteral("AL D"), -1));  // blanks stay part of a fragment
  // The blank in Total due is kept, so TOTALDUE finds nothing.
  EXPECT_FALSE(line.HasText(QStringLiteral("TOTALDUE"), -1));
  EXPECT_FALSE(line.HasText(QStringLiteral(",,"), -1));  // empty fragments never match
  EXPECT_TRUE(line.HasText(QStringLiteral("DUE"), 99));  // clamped to the last element
  EXPECT_FALSE(TTableHeader().HasText(QStringLiteral("DATE"), -1));
}

// FitsLineHorizontally compares vertical extents and FitsLineVertically horizontal ones; both
// count a shared edge row or column as overlap.
TEST(GeometryTest, PredicatesCountTouchingEdges) {
  Elements keep;
  TLine line;
  line.AddText(Make(keep, "Header", 100, 200, 10, 100));  // rows 100..109, columns 200..299

  // Vertical extents: an element whose bottom is the line's top still sits in its row.
  EXPECT_TRUE(
      TTextElement("x", 91, 0, 10, 5, TestContext()).FitsLineHorizontally(line));  // bottom 100
  // Top 90 with height 10 ends on row 99, one above the line, so it no longer fits.
  EXPECT_FALSE(
      TTextElement("x", 90, 0, 10, 5, TestContext()).FitsLineHorizontally(line));  // bottom 99
  // Top 109 starts on the line's last row and still fits; top 110 starts just below it.
  EXPECT_TRUE(TTextElement("x", 109, 0, 10, 5, TestContext()).FitsLineHorizontally(line));
  EXPECT_FALSE(TTextElement("x", 110, 0, 10, 5, TestContext()).FitsLineHorizontally(line));

  // Horizontal extents.
  EXPECT_TRUE(
      TTextElement("x", 0, 191, 5, 10, TestContext()).FitsLineVertically(line));  // right 200
  // Right 199 stops one column short of the line's Left of 200.
  EXPECT_FALSE(
      TTextElement("x", 0, 190, 5, 10, TestContext()).FitsLineVertically(line));  // right 199
  EXPECT_TRUE(TTextElement("x", 0, 299, 5, 10, TestContext()).FitsLineVertically(line));
  EXPECT_FALSE(TTextElement("x", 0, 300, 5, 10, TestContext()).FitsLineVertically(line));

  // The element predicates use the same inclusive column test against one element covering columns
  // 200..299; FitsMemoColumn gives false when no column is given.
  TTextElement column("Amount", 0, 200, 10, 100, TestContext());
  EXPECT_TRUE(TTextElement("x", 50, 299, 5, 10, TestContext()).FitsElementVertically(column));
  EXPECT_FALSE(TTextElement("x", 50, 300, 5, 10, TestContext()).FitsElementVertically(column));
  EXPECT_TRUE(TTextElement("x", 50, 299, 5, 10, TestContext()).FitsMemoColumn(&column));
  EXPECT_FALSE(TTextElement("x", 50, 299, 5, 10, TestContext()).FitsMemoColumn(nullptr));

  // UnderLine is strict and wants the middle right of the line's left edge.
  EXPECT_TRUE(TTextElement("x", 0, 190, 5, 30, TestContext()).UnderLine(line));   // HMiddle 204
  // UnderLine needs HMiddle strictly right of the line's Left: width 22 gives 190 + 11 − 1 = 200,
  // equal, so it fails.
  EXPECT_FALSE(TTextElement("x", 0, 190, 5, 22, TestContext()).UnderLine(line));  // HMiddle 200
  // Strict overlap also fails when the element only touches the line, here at the line's Right and
  // below at its Left.
  EXPECT_FALSE(
      TTextElement("x", 0, 299, 5, 10, TestContext()).UnderLine(line));  // Left = line Right
  EXPECT_FALSE(
      TTextElement("x", 0, 180, 5, 21, TestContext()).UnderLine(line));  // Right = line Left
}

// Each comparer returns 0 when either pointer is null or both are the same object, and a negative
// value when the first sorts first; a at (10,10) comes before b at (50,50).
TEST(ComparerTest, NilAndSameObjectCompareEqual) {
  TTextElement a("a", 10, 10, 10, 10, TestContext());
  TTextElement b("b", 50, 50, 10, 10, TestContext());
  for (TTextElementComparer cmp :
       {TextElementCharComparer, TextElementStrictLeftComparer, TextElementColumnComparer}) {
    EXPECT_EQ(cmp(nullptr, &a), 0);
    EXPECT_EQ(cmp(&a, nullptr), 0);
    EXPECT_EQ(cmp(&a, &a), 0);
    EXPECT_LT(cmp(&a, &b), 0);
    EXPECT_GT(cmp(&b, &a), 0);
  }
}

// Positions near both int limits: the difference between them would not fit in an int, and the
// sign of each result must still match the order.
TEST(ComparerTest, ExtremePositionsKeepTheirOrder) {
  TTextElement low("a", INT_MIN + 1, INT_MIN + 1, 1, 1, TestContext());
  TTextElement high("b", INT_MAX - 1, INT_MAX - 1, 1, 1, TestContext());
  EXPECT_LT(TextElementCharComparer(&low, &high), 0);
  EXPECT_GT(TextElementCharComparer(&high, &low), 0);
  EXPECT_LT(TextElementStrictLeftComparer(&low, &high), 0);
  EXPECT_GT(TextElementStrictLeftComparer(&high, &low), 0);
}

// The char comparer orders by Top first and by Left only on equal tops, so upperRight at top 10
// precedes lowerLeft at top 11 despite its left of 500.
TEST(ComparerTest, CharAndStrictLeftOrders) {
  TTextElement upperRight("a", 10, 500, 10, 10, TestContext());
  TTextElement lowerLeft("b", 11, 5, 10, 10, TestContext());
  TTextElement sameTopLeft("c", 10, 100, 10, 10, TestContext());
  EXPECT_LT(TextElementCharComparer(&upperRight, &lowerLeft), 0);
  EXPECT_LT(TextElementCharComparer(&sameTopLeft, &upperRight), 0);
  // The strict left comparer looks at Left alone: 500 against 5 is positive, and equal lefts
  // compare equal whatever their tops.
  EXPECT_GT(TextElementStrictLeftComparer(&upperRight, &lowerLeft), 0);
  TTextElement sameLeft("d", 90, 500, 1, 1, TestContext());
  EXPECT_EQ(TextElementStrictLeftComparer(&upperRight, &sameLeft), 0);
}

TEST(ComparerTest, ColumnOrderRules) {
  // Same text and position: equal although distinct objects.
  TTextElement a("12.50", 100, 300, 10, 40, TestContext());
  TTextElement twin("12.50", 100, 300, 20, 80, TestContext());
  // Equal text at the same Top and Left compares equal although heights and widths differ.
  EXPECT_EQ(TextElementColumnComparer(&a, &twin), 0);

  // One header column: overlapping rows compare by left, separate rows upper first.
  TTextElement header("Description", 0, 100, 10, 200, TestContext());
  // left covers rows 104..113 and right 100..109; with a shared header this overlap lets Left
  // decide, 100 before 150, though left lies lower.
  TTextElement left("Coffee", 104, 100, 10, 40, TestContext());
  TTextElement right("Shop", 100, 150, 10, 40, TestContext());
  left.HeaderElement = right.HeaderElement = &header;
  EXPECT_LT(TextElementColumnComparer(&left, &right), 0);
  EXPECT_GT(TextElementColumnComparer(&right, &left), 0);
  // below starts on row 130, past right's last row 109, so the upper element comes first even
  // though below's Left of 100 is smaller.
  TTextElement below("Store", 130, 100, 10, 40, TestContext());
  below.HeaderElement = &header;
  EXPECT_GT(TextElementColumnComparer(&below, &right), 0);
  EXPECT_LT(TextElementColumnComparer(&right, &below), 0);

  // No common header: left to right, stacked elements of one column by top.
  TTextElement date("01/02", 100, 10, 10, 40, TestContext());
  // Without a shared header, Left 10 before 400 decides although amount is one row lower.
  TTextElement amount("5.00", 101, 400, 10, 40, TestContext());
  EXPECT_LT(TextElementColumnComparer(&date, &amount), 0);
  // stackedA covers columns 10..49 and stackedB 20..59; their tops differ by 20, more than half
  // their height of 10, so the upper one sorts first.
  TTextElement stackedA("One", 100, 10, 10, 40, TestContext());
  TTextElement stackedB("Two", 120, 20, 10, 40, TestContext());  // overlaps horizontally, 20 lower
  EXPECT_LT(TextElementColumnComparer(&stackedA, &stackedB), 0);
  EXPECT_GT(TextElementColumnComparer(&stackedB, &stackedA), 0);
  // Within half a height the left difference stands.
  TTextElement nearB("Two", 104, 20, 10, 40, TestContext());
  // nearB is only 4 lower, within half a height of 10, so its larger Left of 20 puts it after
  // stackedA.
  EXPECT_LT(TextElementColumnComparer(&stackedA, &nearB), 0);
  // Same left: a top difference of one unit is ignored, two are not.
  TTextElement oneLower("Other", 101, 10, 10, 40, TestContext());
  TTextElement twoLower("Other", 102, 10, 10, 40, TestContext());
  EXPECT_EQ(TextElementColumnComparer(&stackedA, &oneLower), 0);
  EXPECT_LT(TextElementColumnComparer(&stackedA, &twoLower), 0);
}

TEST(SortTest, ColumnSortOfOverlappingElementsStaysInBounds) {
  // Many stacked, overlapping elements make the column comparer inconsistent; the sort must
  // neither crash nor lose or duplicate an element.
  QRandomGenerator rng(7);
  // The fixed seed gives the same 2000 elements each run; tops and lefts fall in 0..59, heights in
  // 1..30 and widths in 1..80, so elements crowd and overlap.
  Elements keep;
  QList<TTextElement*> list;
  TTextElement header("H", 0, 0, 10, 100, TestContext());
  for (int i = 0; i < 2000; ++i) {
    TTextElement* e = Make(keep, QString::number(rng.bounded(5)), rng.bounded(60), rng.bounded(60),
                           1 + rng.bounded(30), 1 + rng.bounded(80));
    // Every third element shares one header, mixing the header and no-header rules within one
    // sort.
    if (i % 3 == 0) e->HeaderElement = &header;
    list.append(e);
  }
  QList<TTextElement*> sorted = list;
  SortTextElements(sorted, TextElementColumnComparer);
  ASSERT_EQ(sorted.size(), list.size());
  // Sorting both lists by pointer value and comparing them proves sorted is a permutation of the
  // input: nothing lost, nothing repeated.
  std::sort(list.begin(), list.end());
  QList<TTextElement*> check = sorted;
  std::sort(check.begin(), check.end());
  EXPECT_EQ(check, list);
}

TEST(SortTest, SortIsStableAndOrdered) {
  Elements keep;
  QList<TTextElement*> list;
  // Tops cycle through (i * 7) mod 5 = 0, 2, 4, 1, 3, giving ten elements per top in rising order
  // of i, which is also their Value.
  for (int i = 0; i < 50; ++i) list.append(Make(keep, QString::number(i), (i * 7) % 5, 0, 1, 1));
  SortTextElements(list, TextElementCharComparer);
  for (int i = 1; i < list.size(); ++i) {
    ASSERT_LE(list[i - 1]->Top, list[i]->Top);
    if (list[i - 1]->Top == list[i]->Top) {  // equal keys keep their insertion order
      EXPECT_LT(list[i - 1]->Value().toInt(), list[i]->Value().toInt());
    }
  }
}

// Counts live instances through the shared counter, so the test sees when the list destroys an
// object.
struct Counted {
  explicit Counted(int& live) : FLive(live) { ++FLive; }
  ~Counted() { --FLive; }
  int& FLive;
};

TEST(ObjectListTest, RemovingDestroysAndExtractHandsOver) {
  int live = 0;
  {
    TObjectList<Counted> list;
    Counted* a = list.Add(new Counted(live));
    Counted* b = list.Add(new Counted(live));
    // Inserting at 0 shifts a to index 1 and b to 2.
    list.Insert(0, new Counted(live));
    EXPECT_EQ(live, 3);
    EXPECT_EQ(list.IndexOf(a), 1);
    // Delete(0) destroys the inserted object, so live drops to 2.
    list.Delete(0);
    EXPECT_EQ(live, 2);
    // Remove destroys a and returns the index it had, now 0; a second Remove of the same pointer
    // finds nothing and gives -1.
    EXPECT_EQ(list.Remove(a), 0);
    EXPECT_EQ(live, 1);
    EXPECT_EQ(list.Remove(a), -1);
    // Extract takes b out without destroying it; taken owns it from here and destroys it at the
    // end of the scope, while the list destroys the two objects added after.
    std::unique_ptr<Counted> taken(list.Extract(0));
    EXPECT_EQ(taken.get(), b);
    EXPECT_EQ(live, 1);
    list.Add(new Counted(live));
    list.Add(new Counted(live));
  }
  EXPECT_EQ(live, 0);
}

TEST(PageTest, PageOwnsItsElementsAndLines) {
  TPageList pages;
  TPage* page = pages.Add(new TPage);
  page->Number = 1;
  // c is owned by Chars and also added to the line; a separate element with the same text goes
  // into Texts.
  TTextElement* c = page->Chars.Add(new TTextElement("Coffee", 10, 10, 10, 40, TestContext()));
  page->Texts.Add(new TTextElement("Coffee", 10, 10, 10, 40, TestContext()));
  TLine* line = page->Lines.Add(new TLine);
  line->AddText(c);
  EXPECT_TRUE(page->Filename.isEmpty());
  // Destroying the list destroys pages, elements and lines; the sanitizer run checks for leaks.
  pages.Clear();
  EXPECT_EQ(pages.Count(), 0);
}

}  // namespace
