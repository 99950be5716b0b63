#include "pdf/page/pdf_extractor.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/log_line.h"
#include "model/match_helper.h"

namespace {

QString NormalizeDashesAndSpaces(TTextElement& c) {
  // Each replacement is written through the setter, which reclassifies the text each time.
  QString v = c.Value();
  v.replace(QChar(0x00A0), u' ').replace(QChar(0xC2A0), u' ');
  c.SetValue(v);
  c.SetValue(QString(c.Value()).replace(QChar(0x2013), u'-'));
  c.SetValue(QString(c.Value()).replace(QChar(0x2014), u'-'));
  return c.Value();
}

double ClampUnits(double v) {
  constexpr double kLimit = 1e8;
  if (std::isnan(v)) return 0;
  return std::clamp(v, -kLimit, kLimit);
}

int Nearest(double v) {
  return static_cast<int>(std::nearbyint(ClampUnits(v)));
}

int GapTolerance(double height) {
  return std::max(Nearest(height * 20 / 100), 3);
}

TTextElement* NewWord(TPage& page, const TTextElement& c, int lineNumber) {
  auto* word = new TTextElement(c.Value(), c.Top, c.Left, c.Height, c.Width, c.Context());
  word->LineNumber = lineNumber;
  word->Doubtful = c.Doubtful;
  return page.Texts.Add(word);
}

bool SameText(const QString& a, const QString& b) {
  // The value is quoted so that commas inside it do not split it into several keywords.
  QString quoted = b;
  quoted.replace(u'"', QStringLiteral("\"\""));
  return TMatchHelper::Match(a, u'"' + quoted + u'"', true, false);
}

bool IsNumberCharacter(QStringView c) {
  return c.size() == 1 && (c[0].isDigit() || c[0] == u',' || c[0] == u'.');
}

// Text spaced out with blanks in the text layer itself: "S T A R  C O F F E E" (one blank between
// the characters of a word, two between words) reads "STAR COFFEE", and "2 , 4 5 6 . 7 8 Dr"
// reads "2,456.78 Dr". Only a stretch of at least three single characters counts; without two
// blanks to tell the words apart, only the characters of a number are joined.
QString JoinSpacedCharacters(const QString& v) {
  struct TToken {
    QStringView text;
    int blanksBefore;
  };
  std::vector<TToken> tokens;
  bool twoBlanks = false;
  for (qsizetype i = 0, n = v.size(); i < n;) {
    int blanks = 0;
    while (i < n && v[i] == u' ') ++i, ++blanks;
    const qsizetype start = i;
    while (i < n && v[i] != u' ') ++i;
    if (i == start) break;
    if (!tokens.empty() && blanks >= 2) twoBlanks = true;
    tokens.push_back({QStringView(v).mid(start, i - start), blanks});
  }
  // joins[k]: token k follows token k - 1 in a stretch of single characters one blank apart.
  std::vector<bool> joins(tokens.size(), false);
  bool any = false;
  for (std::size_t k = 1; k < tokens.size();) {
    std::size_t end = k;
    while (end < tokens.size() && tokens[end].blanksBefore == 1 && tokens[end].text.size() == 1 &&
           tokens[end - 1].text.size() == 1)
      ++end;
    if (end - k >= 2) {
      for (std::size_t j = k; j < end; ++j)
        joins[j] = twoBlanks ||
                   (IsNumberCharacter(tokens[j - 1].text) && IsNumberCharacter(tokens[j].text));
      any = true;
    }
    k = end == k ? k + 1 : end;
  }
  if (!any) return v;
  QString out;
  out.reserve(v.size());
  for (std::size_t k = 0; k < tokens.size(); ++k) {
    if (k > 0 && !joins[k]) out += u' ';
    out += tokens[k].text;
  }
  return out;
}

// Cheap test before the token walk: "X X X" somewhere in the text.
bool MayBeSpacedOut(const QString& v) {
  for (qsizetype i = 0; i + 4 < v.size(); ++i)
    if (v[i + 1] == u' ' && v[i + 3] == u' ' && v[i] != u' ' && v[i + 2] != u' ' &&
        v[i + 4] != u' ')
      return true;
  return false;
}

// A watermark printed over the page ("SAMPLE" down the side, a big diagonal word) reaches the
// text layer as single letters far taller than the text around them; mixed into the lines they
// would split or join the words they fall on. A single letter says nothing on its own, so such
// pieces are left out.
void DropWatermarkLetters(TPage& page) {
  const int n = page.Chars.Count();
  if (n < 3) return;
  std::vector<int> heights;
  heights.reserve(n);
  for (const TTextElement* c : page.Chars) heights.push_back(c->Height);
  auto middle = heights.begin() + n / 2;
  std::nth_element(heights.begin(), middle, heights.end());
  const int usual = *middle;
  if (usual <= 0) return;
  for (int i = n - 1; i >= 0; --i) {
    const TTextElement* c = page.Chars[i];
    if (c->Value().size() == 1 && c->Value()[0].isLetter() && c->Height * 2 >= usual * 3)
      page.Chars.Delete(i);
  }
}

}  // namespace

int TruncToUnitInt(double units) {
  return static_cast<int>(ClampUnits(units));
}

int RoundToUnitInt(double units) {
  return Nearest(units);
}

TPDFExtractor::TPDFExtractor(TPdfPasswordCallback askPassword)
    : FAskPassword(std::move(askPassword)) {}

void TPDFExtractor::Process(const QString& fileName, TPageList& pages, TReadContext& context,
                            const TPDFVisualParseCallback& visualparsecallback) {
  LogLine(QStringLiteral("parse"));
  // The password leaves with Process, however it ends.
  struct TForget {
    TPDFExtractor& e;
    ~TForget() {
      e.FGivenPassword.reset();
      e.FReplayPassword = false;
    }
  } forget{*this};
  Parse(fileName, pages, context, visualparsecallback);
  if (FRecognizer) {
    FReplayPassword = true;
    FRecognizer->Recognize(*this, fileName, pages, context);
  }
  LogLine(QStringLiteral("post parse"));
  PostParse(pages, visualparsecallback);
}

void TPDFExtractor::Parse(const QString&, TPageList&, TReadContext&,
                          const TPDFVisualParseCallback&) {
  LogLine(QStringLiteral("no PDFExtractor descendent defined"));
}

void TPDFExtractor::PostParse(TPageList& pages, const TPDFVisualParseCallback&) {
  for (TPage* page : pages) PostParsePage(*page);
}

void TPDFExtractor::PostParsePage(TPage& page) {
  FX_LOG(QStringLiteral("final page:") + QString::number(page.Number));
  DropWatermarkLetters(page);
  page.Chars.Sort(TextElementCharComparer);

  // Visual lines: a piece joins the current line while the line's middle reaches its top, unless
  // its height is far off the line's (a tall piece below a small line starts a new one).
  TLine* line = nullptr;
  int counter = 0;
  for (TTextElement* c : page.Chars) {
    bool join = line && line->Middle >= c->Top;
    if (join && c->Top > line->Top) {
      const double lineHeight = line->Height();
      if (c->Height > 0 && lineHeight / c->Height > 1.5) join = false;
      if (c->Height / lineHeight > 1.5) join = false;
    }
    if (!join) {
      line = page.Lines.Add(new TLine);
      line->LineNumber = ++counter;
    }
    c->LineNumber = counter;
    line->AddText(c);
  }

  // Words: text pieces close to each other are joined (directly below 2g, with a blank below
  // 4g); numbers and dates always stay words of their own. Whole words read from a picture join
  // with a blank below 4g, numbers too: together they are the phrase a text layer gives as one
  // run ("January 1, 2025 through December 31, 2025"), which the later steps take apart.
  for (TLine* l : page.Lines) {
    SortTextElements(l->Texts, TextElementStrictLeftComparer);
    int g = GapTolerance(l->Height());
    double heightSum = 0;
    int heightCount = 0;
    TTextElement* previous = nullptr;
    bool previousWholeWord = false;
    for (TTextElement* c : l->Texts) {
      NormalizeDashesAndSpaces(*c);
      if (MayBeSpacedOut(c->Value())) {
        const QString joined = JoinSpacedCharacters(c->Value());
        if (joined != c->Value()) c->SetValue(joined);
      }
      if (!previous) {
        previous = NewWord(page, *c, l->LineNumber);
      } else {
        const int gap = c->Left - previous->Right();
        const bool bothText = c->isText() && previous->isText();
        const bool bothWholeWords = c->WholeWord && previousWholeWord;
        if (bothText && !bothWholeWords && gap >= 0 && gap < 2 * g) {
          previous->SetValue(previous->Value() + c->Value());
          previous->Width = c->Right() - previous->Left + 1;
          previous->Doubtful |= c->Doubtful;
        } else if ((bothText || bothWholeWords) && gap >= 0 && gap < 4 * g) {
          previous->SetValue(TrimBlanks(previous->Value()) + u' ' + c->Value());
          previous->Width = c->Right() - previous->Left + 1;
          previous->Doubtful |= c->Doubtful;
        } else {
          previous = NewWord(page, *c, l->LineNumber);
          heightSum = 0;
          heightCount = 0;
        }
      }
      // Text drawn twice at one place (a way of faking bold type) is read once.
      const int n = page.Texts.Count();
      if (n > 2) {
        const TTextElement* last = page.Texts[n - 1];
        const TTextElement* before = page.Texts[n - 2];
        if (last->Top == before->Top && last->Left == before->Left &&
            SameText(last->Value(), before->Value())) {
          page.Texts.Delete(n - 1);
          previous = page.Texts.Last();
        }
      }
      previousWholeWord = c->WholeWord;
      heightSum += c->Height;
      ++heightCount;
      g = GapTolerance(heightSum / heightCount);
    }
  }
}

std::unique_ptr<TPDFPageRenderer> TPDFExtractor::OpenRenderer(const QString&) {
  throw EPdfError("No PDF library to draw pages with");
}

bool TPDFExtractor::AskPassword(QString& password) const {
  if (FReplayPassword && FGivenPassword) {
    password = *FGivenPassword;
    return true;
  }
  FGivenPassword.reset();
  if (!FAskPassword || !FAskPassword(kPdfPasswordPrompt, password)) return false;
  FGivenPassword = password;
  return true;
}

QString TPDFExtractor::ElementLogLine(const QString& prefix, int pageNumber,
                                      const TTextElement& e) {
  return prefix + QString::number(pageNumber) + u':' + e.Value() + QStringLiteral(";(t:") +
         QString::number(e.Top) + QStringLiteral(";b:") + QString::number(e.Bottom()) +
         QStringLiteral(";l:") + QString::number(e.Left) + QStringLiteral(";r:") +
         QString::number(e.Right()) + QStringLiteral(";h:") + QString::number(e.Height) +
         QStringLiteral(";t:") + e.ElementTypeAsString() + u')';
}

int TPDFExtractor::NearestUnits(double points) {
  return Nearest(points * kPageUnitsPerPoint);
}
