/*
 * Keeps the box of a line, header or row as elements are added, and reads rows back as printed
 * text. Each AddText widens the band; a row also notes its first date and first non-whole number.
 * A header can be emptied and searched for title fragments. OriginOn rebuilds a row's printed text
 * and box from its page elements alone.
 */
#include "pdf/page/line.h"

#include <QStringList>

#include <algorithm>
#include <vector>

#include "pdf/page/text_element.h"

void TLine::AddText(TTextElement* T) {
  Texts.append(T);
  if (Texts.size() == 1) {
    Top = T->Top;
    Bottom = T->Bottom();
    Left = T->Left;
    Right = T->Right();
  } else {
    Top = std::min(Top, T->Top);
    Bottom = std::max(Bottom, T->Bottom());
    Left = std::min(Left, T->Left);
    Right = std::max(Right, T->Right());
  }
  // Middle follows the element added last: after a 10-high element with Bottom 120, Middle is 115,
  // even when a taller element came earlier.
  Middle = Bottom - T->Height / 2;
}

void TTableHeader::Clear() {
  Texts.clear();
  Top = Left = Bottom = Right = 0;
}

bool TTableHeader::HasText(const QString& s, int checkuntil) const {
  if (Texts.isEmpty()) return false;
  const int last = static_cast<int>(Texts.size()) - 1;
  if (checkuntil < 0 || checkuntil > last) checkuntil = last;
  const QStringList fragments = s.toUpper().split(u',');
  for (int i = 0; i <= checkuntil; ++i) {
    const QString v = Texts[i]->Value().toUpper();
    for (const QString& f : fragments)
      if (!f.isEmpty() && v.contains(f)) return true;
  }
  return false;
}

void TTableRow::AddText(TTextElement* T) {
  if (T->ElementType() == tedate && !DateText) DateText = T;
  if (T->ElementType() == tenumber && !T->isWholeNumber() && !AmountText) AmountText = T;
  TLine::AddText(T);
  LastLineHeight = T->Height;
}

// Elements are grouped top to bottom, each group running while elements stay on the line of its
// first one. Groups are joined with line breaks and their elements with blanks, and the box is
// their union. With nothing read from the page, the default origin comes back.
TRowOrigin TTableRow::OriginOn(int page) const {
  std::vector<const TTextElement*> read;
  read.reserve(size_t(Texts.size()));
  for (const TTextElement* e : Texts)
    if (!e->IsArtificial && !e->Value().isEmpty()) read.push_back(e);
  TRowOrigin o;
  if (read.empty()) return o;
  o.Page = page;
  o.Doubtful =
      std::any_of(read.begin(), read.end(), [](const TTextElement* e) { return e->Doubtful; });
  std::stable_sort(read.begin(), read.end(),
                   [](const TTextElement* a, const TTextElement* b) { return a->Top < b->Top; });
  o.Left = read.front()->Left;
  o.Top = read.front()->Top;
  o.Right = read.front()->Right();
  o.Bottom = read.front()->Bottom();
  // An element not on the line of the printed line's first one starts the next line.
  auto start = read.begin();
  while (start != read.end()) {
    auto end = start + 1;
    while (end != read.end() && (*end)->OnLineOf(**start)) ++end;
    std::stable_sort(start, end, [](const TTextElement* a, const TTextElement* b) {
      return a->Left < b->Left;
    });
    if (start != read.begin()) o.Text += u'\n';
    for (auto it = start; it != end; ++it) {
      const TTextElement* e = *it;
      if (it != start) o.Text += u' ';
      o.Text += e->Value();
      o.Left = std::min(o.Left, e->Left);
      o.Top = std::min(o.Top, e->Top);
      o.Right = std::max(o.Right, e->Right());
      o.Bottom = std::max(o.Bottom, e->Bottom());
    }
    start = end;
  }
  return o;
}
