/*
 * Implements a page text element's value handling, geometry tests and sort orders. Both
 * constructors and every later write go through SetValue, which trims the text with TrimBlanks and
 * classifies it in the element's read context, so the type always matches the stored value. The
 * geometry tests compare inclusive page-unit extents, and OnLineOf sets the tolerance Touches
 * builds on. The comparers order elements by top and left with overflow-clamped differences, and
 * SortTextElements hands them to SafeSort.
 */
#include "pdf/page/text_element.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "model/amount_text.h"
#include "model/date_helper.h"
#include "pdf/page/line.h"
#include "pdf/page/object_list.h"

// Every character at or below U+0020 counts as blank, so control characters go too. "\t12,50 "
// gives first 1, last 5 and so "12,50"; an all-blank text ends with first past last and yields an
// empty string.
QString TrimBlanks(const QString& s) {
  qsizetype first = 0;
  qsizetype last = s.size() - 1;
  while (first <= last && s[first].unicode() <= u' ') ++first;
  while (last >= first && s[last].unicode() <= u' ') --last;
  if (first == 0 && last == s.size() - 1) return s;
  return s.mid(first, last - first + 1);
}

TTextElement::TTextElement(const QString& aValue, TReadContext& context) : FContext(&context) {
  SetValue(aValue);
}

TTextElement::TTextElement(const QString& aValue, int aTop, int aLeft, int aHeight, int aWidth,
                           TReadContext& context)
    : Top(aTop), Height(aHeight), Left(aLeft), Width(aWidth), FContext(&context) {
  SetValue(aValue);
}

// LineStarts is cleared because its offsets index the old text and would cut the new one wrongly.
// Classify may also switch off DotIsSeparator in the shared context.
void TTextElement::SetValue(const QString& value) {
  FValue = TrimBlanks(value);
  FElementType = Classify(FValue, *FContext);
  LineStarts.clear();
}

// Offsets that do not move forward, or that lie at or past the end, are skipped, so no empty or
// out-of-range slice is taken. "ABC DEF" with starts {4} gives "ABC" and "DEF"; with no starts the
// whole value is the one line.
QStringList TTextElement::PrintedLines() const {
  QStringList lines;
  qsizetype from = 0;
  for (qsizetype start : LineStarts) {
    if (start <= from || start >= FValue.size()) continue;
    lines.append(FValue.sliced(from, start - from).trimmed());
    from = start;
  }
  lines.append(FValue.sliced(from).trimmed());
  return lines;
}

bool TTextElement::FitsLineHorizontally(const TLine& L) const {
  return Bottom() >= L.Top && L.Bottom >= Top;
}

bool TTextElement::FitsLineVertically(const TLine& Header) const {
  return Right() >= Header.Left && Header.Right >= Left;
}

bool TTextElement::FitsElementVertically(const TTextElement& t) const {
  return Right() >= t.Left && t.Right() >= Left;
}

bool TTextElement::FitsMemoColumn(const TTextElement* memoColumn) const {
  return memoColumn && FitsElementVertically(*memoColumn);
}

bool TTextElement::OnLineOf(const TTextElement& t) const {
  // Heights 20 and 30 with tops 100 and 109 give 18 < 20, one line; tops 100 and 110 give 20, not.
  // The floor of 2 keeps zero-height elements with equal tops on one line.
  return 2 * std::abs(Top - t.Top) < std::max(std::min(Height, t.Height), 2);
}

bool TTextElement::Touches(const TTextElement& t) const {
  constexpr int kFarthestGapInHeights = 3;
  // The gap runs from this element's right edge to t's left, so at height 20 t may start up to 60
  // units after Right(). A t that starts left of this element gives a negative gap and passes as
  // well.
  return OnLineOf(t) && t.Left - Right() <= kFarthestGapInHeights * std::max(Height, t.Height);
}

bool TTextElement::UnderLine(const TLine& L) const {
  // Besides overlapping the line's span, the horizontal middle must lie right of the line's left
  // end, so an element reaching in only from the left does not count.
  return Right() > L.Left && Left < L.Right && HMiddle() > L.Left;
}

namespace {
// a - b without overflow, for elements with extreme coordinates.
int Diff(int a, int b) {
  const long long d = static_cast<long long>(a) - b;
  // The clamp is symmetric, so a top of INT_MAX against -5 gives INT_MAX rather than a wrapped
  // negative that would reverse the order.
  return static_cast<int>(std::clamp<long long>(d, -INT_MAX, INT_MAX));
}
}  // namespace

int TextElementCharComparer(const TTextElement* a, const TTextElement* b) {
  if (!a || !b || a == b) return 0;
  if (a->Top != b->Top) return Diff(a->Top, b->Top);
  return Diff(a->Left, b->Left);
}

int TextElementStrictLeftComparer(const TTextElement* a, const TTextElement* b) {
  if (!a || !b || a == b) return 0;
  return Diff(a->Left, b->Left);
}

int TextElementColumnComparer(const TTextElement* a, const TTextElement* b) {
  if (!a || !b || a == b) return 0;
  // Equal text at an equal position ties even for distinct objects.
  if (a->Value() == b->Value() && a->Top == b->Top && a->Left == b->Left) return 0;
  if (a->HeaderElement && a->HeaderElement == b->HeaderElement) {
    int d = Diff(a->Top, b->Top);
    // Under one header, elements printed on one line tie on top and are ordered by left.
    if (d != 0 && a->OnLineOf(*b)) d = 0;
    return d != 0 ? d : Diff(a->Left, b->Left);
  }
  int d = Diff(a->Left, b->Left);
  // Overlapping columns on different rows count as one column position.
  if (d != 0 && b->Left < a->Right() && a->Left < b->Right() &&
      std::abs(Diff(a->Top, b->Top)) > a->Height / 2)
    d = 0;
  if (d != 0) return d;
  // Tops one unit apart still tie.
  return std::abs(Diff(a->Top, b->Top)) > 1 ? Diff(a->Top, b->Top) : 0;
}

void SortTextElements(QList<TTextElement*>& list, TTextElementComparer cmp) {
  SafeSort(list, cmp);
}

double TTextElement::AmountValue() const {
  return AmountFromText(FValue);
}

TDateTime TTextElement::DateValue() const {
  TDateTime date = 0;
  // Year supplies the year for a date printed without one.
  if (!TDateHelper::ConvertDate(FValue, date, Year, *FContext)) return 0;
  return date;
}
