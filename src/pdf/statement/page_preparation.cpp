#include "pdf/statement/page_preparation.h"

#include <cstdlib>

#include "model/date_helper.h"
#include "model/match_helper.h"
#include "model/read_context.h"
#include "pdf/statement/statement_words.h"

namespace {

bool IsBarcodeMark(const QString& s) {
  return s.startsWith(QStringLiteral("RBPDA")) && s.size() > 20;
}

bool IsDotLeader(QString s) {
  return s.remove(QStringLiteral("..")).isEmpty();
}

bool CloseTops(int a, int b) {
  const int d = std::abs(a - b);
  return d == 1 || d == 2;
}

// Of three neighbours, one whose top is one or two units off the agreeing other two takes
// theirs; only the first rule that fits applies.
void AlignTops(TTextElement& e, TTextElement& g, TTextElement& h) {
  if (e.Top == h.Top && CloseTops(g.Top, e.Top))
    g.Top = e.Top;
  else if (g.Top == h.Top && CloseTops(e.Top, g.Top))
    e.Top = g.Top;
  else if (e.Top == g.Top && CloseTops(h.Top, g.Top))
    h.Top = g.Top;
}

}  // namespace

void TPagePreparation::PassOne(TPage& page, TStatementRunState& run) {
  if (page.Number <= 1) return;
  for (int i = 0; i < page.Texts.Count();) {
    const QString& value = page.Texts[i]->Value();
    if (IsBarcodeMark(value) || IsDotLeader(value)) {
      page.Texts.Delete(i);
      continue;
    }
    if (i == 0 && value.startsWith(QStringLiteral("https://"))) {
      run.WebPrinted = true;
      return;
    }
    ++i;
  }
}

void TPagePreparation::PassTwo(TPage& page, TStatementYear& year) {
  for (int i = 0; i < page.Texts.Count() - 2;) {
    TTextElement* e = page.Texts[i];
    QString value = e->Value();
    value.replace(u'_', u' ');
    e->SetValue(value.trimmed());
    value = e->Value();
    value.replace(u'|', u' ');
    e->SetValue(value.trimmed());
    if (e->Value().isEmpty()) {
      page.Texts.Delete(i);
      continue;
    }

    // Two day-and-month dates in one element are halved before the word split, which would read
    // the first day, month and second day as one date with a two-digit year.
    QString first, second;
    if (TDateHelper::TwoDatesTogether(e->Value(), first, second, e->Context())) {
      e->Width /= 2;
      e->SetValue(first);
      page.Texts.Insert(i + 1, new TTextElement(second, e->Top, e->Left + e->Width, e->Height,
                                                e->Width, e->Context()));
      continue;  // the first date is looked at again
    }

    if (TMatchHelper::Match(e->Value(), HeaderStartWords(), false, true) &&
        !TMatchHelper::Match(e->Value(), SectionStopWords(), false, true))
      TTextElement::BreakIt(e, i, page);
    if (e->isText() && e->StartsWithDate()) TTextElement::BreakIt(e, i, page);

    // The element's context is the run's: a year found is its default year from then on.
    if (const TYearFound found = year.DateTitleClue(*e)) e->Context().DefaultYear = found.Year;

    TTextElement* g = page.Texts[i + 1];
    TTextElement* h = page.Texts[i + 2];
    AlignTops(*e, *g, *h);
    // An amount the extractor placed across a date of its line belongs right of that date.
    if (e->Top == g->Top && e->isAmount() && g->isDate() && e->Left < g->Left &&
        e->Right() > g->Right())
      e->Left = g->Right() + 2;
    ++i;
  }
}
