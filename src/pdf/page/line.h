#pragma once

#include <algorithm>

#include <QList>
#include <QString>

#include "model/row_origin.h"

class TTextElement;

// A horizontal band of elements: a visual line, a table header or a table row. It refers to
// page elements without owning them.
class TLine {
 public:
  TLine() = default;

  int Left = 0;
  int Right = 0;
  int Top = 0;
  int Bottom = 0;
  int Middle = 0;  // follows the last element added, not the tallest
  int LastLineHeight = 0;
  int AverageElementHeight = 0;  // not maintained
  int LineNumber = 0;
  QList<TTextElement*> Texts;
  TTextElement* DateText = nullptr;    // first date added
  TTextElement* AmountText = nullptr;  // first number added that is not a whole number
  TRowOrigin Origin;                   // a table row: where it was printed, set as it is read

  int Height() const { return std::max(Bottom - Top, 1); }

  void AddText(TTextElement* T);
  // Empties the band; Middle, LastLineHeight, DateText and AmountText stay.
  void Clear();
  // s: comma-separated fragments; true when one occurs inside the value of an element with index
  // 0..checkuntil (negative: the last index; clamped to the last index), case-insensitive.
  bool HasText(const QString& s, int checkuntil) const;
  // The box and text of the elements read from the page (not those the table made up) on page
  // number page: printed lines top to bottom, the elements of each left to right.
  TRowOrigin OriginOn(int page) const;
};
