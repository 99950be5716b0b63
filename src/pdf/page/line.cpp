#include "pdf/page/line.h"

#include <QStringList>

#include "pdf/page/text_element.h"

void TLine::AddText(TTextElement* T) {
  if (T->ElementType() == tedate && !DateText) DateText = T;
  if (T->ElementType() == tenumber && !T->isWholeNumber() && !AmountText) AmountText = T;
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
  Middle = Bottom - T->Height / 2;
  LastLineHeight = T->Height;
}

void TLine::Clear() {
  Texts.clear();
  Top = Left = Bottom = Right = 0;
}

bool TLine::HasText(const QString& s, int checkuntil) const {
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
