#pragma once

#include <algorithm>

#include <QList>
#include <QString>

#include "model/row_origin.h"

class TTextElement;

// A horizontal band of printed elements: a visual line of a page, and what a table's header and
// rows have in common. It refers to page elements without owning them.
class TLine {
 public:
  TLine() = default;

  int Left = 0;
  int Right = 0;
  int Top = 0;
  int Bottom = 0;
  int Middle = 0;      // follows the last element added, not the tallest
  int LineNumber = 0;  // of a page's visual line: 1-based, from the top
  QList<TTextElement*> Texts;

  int Height() const { return std::max(Bottom - Top, 1); }

  void AddText(TTextElement* T);
};

// A table's column titles, left to right.
class TTableHeader : public TLine {
 public:
  // Empties the header: no titles, an empty box.
  void Clear();
  // s: comma-separated fragments; true when one occurs inside the value of an element with index
  // 0..checkuntil (negative: the last index; clamped to the last index), case-insensitive.
  bool HasText(const QString& s, int checkuntil) const;
};

// A table row: its band, what row assembly learns of it as elements are added, and where it was
// printed.
class TTableRow : public TLine {
 public:
  int LastLineHeight = 0;              // of the element added last
  TTextElement* DateText = nullptr;    // first date added
  TTextElement* AmountText = nullptr;  // first number added that is not a whole number
  TRowOrigin Origin;                   // set as the row is read
  // Read without a header, alone under a line of titles over its cells: a box's figures.
  bool UnderOwnTitles = false;

  // Adds to the band and notes the row's first date and amount.
  void AddText(TTextElement* T);
  // The box and text of the elements read from the page (not those the table made up) on page
  // number page: printed lines top to bottom, the elements of each left to right.
  TRowOrigin OriginOn(int page) const;
};
