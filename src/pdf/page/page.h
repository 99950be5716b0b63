#pragma once

#include <QString>

#include "pdf/page/line.h"
#include "pdf/page/object_list.h"
#include "pdf/page/text_element.h"

// One page of a statement. It owns every element of Texts and Chars and every line of Lines:
// removing an element from either list destroys it.
class TPage {
 public:
  TPage() = default;
  TPage(const TPage&) = delete;
  TPage& operator=(const TPage&) = delete;

  int Number = 0;  // 1-based
  int Width = 0;   // page units
  int Height = 0;
  QString Filename;                 // set on page 1 only
  TObjectList<TTextElement> Texts;  // words and phrases in reading order, after post-processing
  TObjectList<TTextElement> Chars;  // raw pieces from the extraction back-end
  TObjectList<TLine> Lines;         // visual lines; their Texts refer to Chars
};

using TPageList = TObjectList<TPage>;
