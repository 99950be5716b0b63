#pragma once

#include <algorithm>

#include <QList>
#include <QString>
#include <QStringList>

#include "model/parsed_transaction.h"

// Page units: PDF points times this factor (about 300 units per inch), origin at the top-left,
// y downward, integer positions with inclusive right and bottom edges.
inline constexpr double kPageUnitsPerPoint = 4.1666666;

// Class of an element's text; tenull only before the text was first set.
enum TTextElementType { tenull = 0, tetext = 1, tenumber = 2, tedate = 3 };

// A rectangle in PDF points as the PDF library reported it (y upward).
struct TPDFRect {
  double Top = 0;
  double Left = 0;
  double Bottom = 0;
  double Right = 0;
};

class TLine;
class TPage;
struct TReadContext;

// One positioned piece of text of a page. It is classified in the context of the read that made
// it, which it keeps: the elements split from it, and every new value, are read there too.
class TTextElement {
 public:
  TTextElement(const QString& aValue, TReadContext& context);
  TTextElement(const QString& aValue, int aTop, int aLeft, int aHeight, int aWidth,
               TReadContext& context);

  // The read this element belongs to; classification notes in it what the texts prove.
  TReadContext& Context() const { return *FContext; }

  // Always trimmed; every write reclassifies the element (and may switch off the dot as a date
  // separator for the rest of the run).
  const QString& Value() const { return FValue; }
  void SetValue(const QString& value);
  TTextElementType ElementType() const { return FElementType; }

  int Year = 0;               // year for a date printed without one; 0 = none
  bool IsArtificial = false;  // made up by the table model, not read from the page
  bool Doubtful = false;      // read from the page's picture with little confidence, or mended
  // A whole word read from the page's picture: the words of a phrase come apart, each with its
  // own box, where a text layer's run holds them together.
  bool WholeWord = false;
  int Top = 0;
  int Height = 0;
  int Left = 0;
  int Width = 0;
  TTextElement* HeaderElement = nullptr;  // header column assigned by the table model; not owned
  int LineNumber = 0;                     // 1-based visual line from post-processing; 0 otherwise
  TPDFRect OriginalRect;                  // run rectangle of the character-box back-end
  // Where the text of each lower printed line begins in Value when a cell's lines were joined
  // into one element; empty for a single line. SetValue forgets them.
  QList<qsizetype> LineStarts;

  // Value cut at LineStarts: the cell's printed lines, top to bottom.
  QStringList PrintedLines() const;

  int Right() const { return Left + Width - 1; }
  int Bottom() const { return Top + Height - 1; }
  // One unit above / left of the arithmetic centre for even sizes.
  int Middle() const { return Top + std::max(Height / 2 - 1, 0); }
  int HMiddle() const { return Left + std::max(Width / 2 - 1, 0); }

  double AmountValue() const;
  TDateTime DateValue() const;  // 0 when the text is no date

  // Geometry against lines and other elements; all comparisons inclusive.
  bool FitsLineHorizontally(const TLine& L) const;          // vertical extents meet: same row
  bool FitsLineVertically(const TLine& Header) const;       // horizontal extents meet
  bool FitsElementVertically(const TTextElement& t) const;  // stacked in one column
  // The memo column is the table's (nullptr when it has none).
  bool FitsMemoColumn(const TTextElement* memoColumn) const;
  bool UnderLine(const TLine& L) const;
  // Printed on one line with t: the tops differ by less than half the smaller height. Lines set
  // tight overlap their neighbours' boxes, so meeting extents do not make one line.
  bool OnLineOf(const TTextElement& t) const;
  // t follows this element on its line within a few characters, as a sign printed apart from
  // its amount does; a dash further off marks an empty cell of another column.
  bool Touches(const TTextElement& t) const;

  // Classification and the tests built on it.
  bool isDate() const { return FElementType == tedate; }
  bool isText() const { return FElementType == tetext; }
  bool isAmount() const { return CheckIfAmount(FValue); }
  bool isWholeNumber() const;
  bool StartsWithDate() const;
  QString ElementTypeAsString() const;
  static QString ElementTypeName(TTextElementType type);
  static bool CheckIfDate(const QString& s, TReadContext& context);
  static bool CheckIfAmount(const QString& s);
  static TTextElementType Classify(const QString& trimmedText, TReadContext& context);

  // A leading date or amount followed by a blank within the first 20 characters.
  bool ExtractDate(QString& sdate, QString& smemo) const;
  bool ExtractAmount(QString& samount, QString& smemo) const;

  // Splitting of page elements; tindex is t's index in page.Texts. New parts are owned by page.
  static void BreakHeader(TTextElement* t, int tindex, TPage& page);
  static void BreakIt(TTextElement* t, int tindex, TPage& page);

  // Neighbour tests over page.Texts around tindex; AmountOnLine and DateOnLine split every text
  // element they pass with BreakIt.
  static bool TextOnlyOnLine(const TTextElement* tfirst, int tindex, const TPage& page);
  static bool AmountOnLine(const TTextElement* tfirst, int tindex, TPage& page);
  static bool DateOnLine(const TTextElement* tfirst, int tindex, TPage& page);

 private:
  TReadContext* FContext;
  QString FValue;
  TTextElementType FElementType = tenull;
};

// Blanks and control characters removed from both ends.
QString TrimBlanks(const QString& s);

// Sort orders of element lists: negative puts a before b; 0 when either is nullptr or both are
// the same object.
using TTextElementComparer = int (*)(const TTextElement* a, const TTextElement* b);
int TextElementCharComparer(const TTextElement* a, const TTextElement* b);  // top, then left
int TextElementStrictLeftComparer(const TTextElement* a, const TTextElement* b);
// Left to right, elements stacked in one column sharing a position; not a strict weak order.
int TextElementColumnComparer(const TTextElement* a, const TTextElement* b);

// Sorts with SafeSort (stable), which stays in bounds with the column comparer.
void SortTextElements(QList<TTextElement*>& list, TTextElementComparer cmp);
