#include "pdf/statement/statement_year.h"

#include <QDate>

#include <cmath>

#include "model/date_helper.h"
#include "model/log_line.h"
#include "model/match_helper.h"
#include "model/read_context.h"
#include "model/vocabulary.h"
#include "pdf/page/word_lists.h"

namespace {

int YearOf(TDateTime d) {
  static const QDate base(1899, 12, 30);
  return base.addDays(static_cast<qint64>(std::floor(d))).year();
}

// An element that is a date at least three weeks after f: the end of a period starting at f.
bool EndsPeriodFrom(const TTextElement& f, const TTextElement* other) {
  return other && other->isDate() && other->DateValue() - f.DateValue() > 20;
}

// A heading names the statement in a few words; more make a sentence.
constexpr qsizetype kHeadingWords = 8;

}  // namespace

bool TStatementYear::IsPeriodYear(int year) const {
  return year > 2000 && year < 2100 && year <= FContext->CurrentYear && year != DefaultYear();
}

int TStatementYear::DefaultYear() const {
  return FFound ? FFound.Year : FContext->DefaultYear;
}

void TStatementYear::Found(int year, TYearSource source, const QString& marker) {
  FFound = {year, source};
  if (marker.isEmpty()) return;
  FX_LOG(marker);
  FX_LOG(year);
}

void TStatementYear::TakePeriodYear(int year, TYearSource source, const QString& marker) {
  FYearFromPeriod = true;
  Found(year, source, marker);
}

TYearFound TStatementYear::DateTitleClue(const TTextElement& e) {
  Start();
  if (FYearFromPeriod) return FFound;
  if (TMatchHelper::Match(e.Value(), DateHeaderWords(), false, true)) {
    FYearFromNextDate = true;
    return FFound;
  }
  if (!FYearFromNextDate || !e.isDate()) return FFound;
  const int y = YearOf(e.DateValue());
  const int today = QDate::currentDate().year();
  // A year far back is more likely a misread than the statement's own.
  if (y != DefaultYear() && today - 5 < y && y <= today) {
    Found(y, TYearSource::DateUnderTitle);
    FYearFromNextDate = false;
  }
  return FFound;
}

bool TStatementYear::YearNumberLeftOfHeader(const TTextElement& f, const TLine& header,
                                            const QString& marker) {
  if (f.ElementType() != tenumber || header.Texts.size() < 2) return false;
  if (f.Left >= header.Texts[0]->Right()) return false;
  bool ok = false;
  const int y = f.Value().toInt(&ok);
  if (!ok || y < 2000 || y > 2100) return false;
  Found(y, TYearSource::YearBesideHeader, marker);
  return true;
}

TYearFound TStatementYear::YearLeftOfHeader(const TTextElement& f, const TLine& header) {
  Start();
  YearNumberLeftOfHeader(f, header, QStringLiteral("-------0"));
  return FFound;
}

bool TStatementYear::PeriodHandling(TDateTime d1, TDateTime d2, TRangeSource source, TPeriod period,
                                    const QString& marker) {
  // Two days of one row ("posted 03/02 03/04") lie closer; two statements' dates further apart.
  constexpr TDateTime kShortestPeriod = 20, kLongestPeriod = 400;
  if (FPeriodStart == 0 && d1 > 0 && d2 - d1 >= kShortestPeriod && d2 - d1 <= kLongestPeriod) {
    FPeriodStart = d1;
    FPeriodEnd = d2;
  }
  if (d1 > 0 && d2 > 0) {
    if (YearOf(d1) + 1 == YearOf(d2)) {
      // Over a year end: each date later takes the year of the period end it belongs to.
      period.fromdate = d1;
      period.todate = d2;
    } else {
      period.fromdate = 0;
      period.todate = 0;
      if (source == TRangeSource::Text) {
        if (IsPeriodYear(YearOf(d1)))
          TakePeriodYear(YearOf(d1), TYearSource::Period, QStringLiteral("-----------------3-1"));
      } else {
        Found(YearOf(d1), TYearSource::RangeStart);
      }
    }
  }
  if (d1 == 0) d1 = d2;
  if (d2 == 0) d2 = d1;
  if (d1 > d2) d1 = d2;
  if (d1 > 0 && IsPeriodYear(YearOf(d1))) {
    TakePeriodYear(YearOf(d1), TYearSource::Period, marker);
    return true;
  }
  return false;
}

void TStatementYear::YearTextClue(const TTextElement& f) {
  static const TWordList yearWords(TVocabulary::Carried().Words(QStringLiteral("year phrases")));
  const qsizetype at = f.Value().indexOf(QStringLiteral("20"));
  if (at < 0 || !TMatchHelper::Match(f.Value(), yearWords, false, false)) return;
  bool ok = false;
  const int y = f.Value().mid(at, 4).toInt(&ok);
  if (ok && IsPeriodYear(y))
    TakePeriodYear(y, TYearSource::YearText, QStringLiteral("-----------------4"));
}

void TStatementYear::StatementDateClue(const TPage& page, int i) {
  static const TWordList titles(
      TVocabulary::Carried().Words(QStringLiteral("statement date titles")));
  const TTextElement& f = *page.Texts[i];
  // The title's words anywhere in a heading ("Compte courant - relevé de compte", "Account
  // statement as at 06/03/2020"), not in a sentence.
  if (!f.isText() || f.Value().count(u' ') >= kHeadingWords ||
      !MatchesWholeWords(f.Value(), titles))
    return;
  TDateTime d = 0;
  if (!TDateHelper::FindDate(f.Value(), d, *FContext) && i + 1 < page.Texts.Count() &&
      page.Texts[i + 1]->OnLineOf(f))
    TDateHelper::FindDate(page.Texts[i + 1]->Value(), d, *FContext);
  // A default year only: a period printed after it still tells the years of a year end.
  if (d > 0 && IsPeriodYear(YearOf(d)))
    Found(YearOf(d), TYearSource::StatementDate, QStringLiteral("---------5"));
}

TStatementYear::TClues TStatementYear::CluesBeforeHeader(const TPage& page, int i,
                                                         const TLine& header, TPeriod period) {
  Start();
  static const TWordList from{u"FROM"};
  static const TWordList to{u"TO"};
  const TTextElement& f = *page.Texts[i];
  const TTextElement* next = i + 1 < page.Texts.Count() ? page.Texts[i + 1] : nullptr;
  const TTextElement* afterNext = i + 2 < page.Texts.Count() ? page.Texts[i + 2] : nullptr;

  const bool notADate = !f.isDate() || FYearFromPeriod;
  const bool yearNumber =
      notADate && YearNumberLeftOfHeader(f, header, QStringLiteral("------------2"));

  TDateTime d1 = 0;
  TDateTime d2 = 0;
  if (f.isText() && TMatchHelper::Match(f.Value(), from, false, false) &&
      TMatchHelper::Match(f.Value(), to, false, false) &&
      TDateHelper::FindDateRange(f.Value(), d1, d2, *FContext))
    PeriodHandling(d1, d2, TRangeSource::FromToText, period, QStringLiteral("--------1-1"));

  if (notADate) {
    if (!yearNumber && f.isText() && TDateHelper::FindDateRange(f.Value(), d1, d2, *FContext) &&
        PeriodHandling(d1, d2, TRangeSource::Text, period, QStringLiteral("--------3")))
      return {FFound, true};
  } else {
    // A period printed as two date elements, perhaps with a word between them.
    QString range = f.Value();
    if (EndsPeriodFrom(f, next))
      range += QStringLiteral(" - ") + next->Value();
    else if (EndsPeriodFrom(f, afterNext))
      range += QStringLiteral(" - ") + afterNext->Value();
    if (TDateHelper::FindDateRange(range, d1, d2, *FContext))
      PeriodHandling(d1, d2, TRangeSource::DateElement, period, QStringLiteral("--------1"));
  }

  if (!FYearFromPeriod) StatementDateClue(page, i);
  if (!FYearFromPeriod) YearTextClue(f);
  return {FFound, false};
}
