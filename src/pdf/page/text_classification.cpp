// Classification of element texts into dates, numbers and text, and the splits built on it.
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

#include "model/amount_text.h"
#include "model/date_helper.h"
#include "model/match_helper.h"
#include "model/read_context.h"
#include "pdf/page/page.h"
#include "pdf/page/text_element.h"
#include "pdf/page/word_lists.h"

namespace {

bool AmountTest(const QString& s) {
  return IsAmountText(s);
}

// A slash date proves that dots are no date marks only when it is written as dates are: with a
// year, or with two digits to each part ("01/15"). "1/2" is as often a page count ("Seite 1/2")
// over a statement with dotted dates.
bool SlashDateProvesOrder(const QString& s) {
  qsizetype parts = 1, digits = 0, shortest = s.size();
  for (QChar c : s) {
    if (c == u'/') {
      shortest = std::min(shortest, digits);
      digits = 0;
      ++parts;
    } else if (c.isDigit()) {
      ++digits;
    }
  }
  return parts >= 3 || std::min(shortest, digits) >= 2;
}

// False only when s cannot match "NIL": ASCII text without an "L" in either case. Most element
// texts are ruled out here, before the matcher builds its prepared copy.
bool MayBeNil(const QString& s) {
  for (QChar c : s)
    if (c == u'L' || c == u'l' || c.unicode() >= 0x80) return true;
  return false;
}

QStringList SplitWords(const QString& s) {
  static const QRegularExpression blanks(QStringLiteral("\\s+"));
  return s.split(blanks, Qt::SkipEmptyParts);
}

// The (up to) two characters after the first mark read as a non-negative integer.
bool DigitsAfter(const QString& s, QChar mark) {
  const qsizetype p = s.indexOf(mark);
  if (p < 0) return false;
  bool ok = false;
  const int v = s.mid(p + 1, 2).toInt(&ok);
  return ok && v >= 0;
}

// Inserts one element per word after t (last word first, each right-aligned to t's current
// right edge) and leaves t with the first word.
template <class ShrinkRest>
void SplitIntoWords(TTextElement* t, int tindex, TPage& page, const QStringList& words,
                    ShrinkRest shrinkRest) {
  const int W = t->Width;
  const int L = static_cast<int>(t->Value().size());
  for (qsizetype k = words.size() - 1; k >= 1; --k) {
    const int len = static_cast<int>(words[k].size());
    const int width = W * len / L;
    TTextElement* word = page.Texts.Insert(
        tindex + 1,
        new TTextElement(words[k], t->Top, t->Right() - width, t->Height, width, t->Context()));
    word->Doubtful = t->Doubtful;
    shrinkRest(len, width);
  }
  t->SetValue(words[0]);
  t->Width = static_cast<int>(words[0].size()) * W / L;
}

}  // namespace

TTextElementType TTextElement::Classify(const QString& s, TReadContext& context) {
  static const TKeywordList nil(QStringLiteral("\"NIL\""));
  const qsizetype dot = s.indexOf(u'.');
  const bool twoDots = s.count(u'.') >= 2;
  if (MayBeNil(s) && TMatchHelper::Match(s, nil, true, false)) return tenumber;
  if (TDateHelper::IsDate(s, context) && !s.contains(u'$')) {
    const qsizetype n = s.size();
    const bool separated = twoDots || s.contains(u'/') || s.contains(u'-') || s.contains(u' ') ||
                           ((n == 5 || n == 7 || n == 9) && !s.contains(u',') && dot < 0);
    if (separated) {
      if (s.contains(u'/') && SlashDateProvesOrder(s)) context.DotIsSeparator = false;
      return tedate;
    }
  }
  if (AmountTest(s) || (s.size() > 1 && AmountTest(s.mid(1)))) {
    // A dot that groups thousands before a decimal comma ("1.250,00") says nothing against
    // dotted dates: the same statements print "19.01.2024".
    if (dot >= 0 && context.DotIsSeparator &&
        !QStringView(s).mid(s.lastIndexOf(u'.')).contains(u','))
      context.DotIsSeparator = false;
    return tenumber;
  }
  return tetext;
}

bool TTextElement::CheckIfDate(const QString& s, TReadContext& context) {
  return TDateHelper::IsDate(s, context);
}

bool TTextElement::CheckIfAmount(const QString& s) {
  if (!AmountTest(s)) return false;
  return DigitsAfter(s, u'.') || DigitsAfter(s, u',');
}

bool TTextElement::isWholeNumber() const {
  if (FElementType == tenumber && !FValue.contains(u'.') && !FValue.contains(u',') &&
      FValue.size() < 6)
    return true;
  QString v = FValue;
  v.remove(u'^');
  v.remove(u'*');
  bool ok = false;
  const int n = TrimBlanks(v).toInt(&ok);
  return ok && n > 0;
}

QString TTextElement::ElementTypeName(TTextElementType type) {
  switch (type) {
    case tedate:
      return QStringLiteral("date");
    case tenumber:
      return QStringLiteral("number");
    default:
      return QStringLiteral("text");
  }
}

QString TTextElement::ElementTypeAsString() const {
  return ElementTypeName(FElementType);
}

namespace {
template <class Test>
bool ExtractLeading(const QString& value, Test test, QString& head, QString& rest) {
  for (qsizetype i = std::min<qsizetype>(value.size(), 20); i >= 2; --i) {
    if (value[i - 1] != u' ') continue;
    const QString candidate = value.left(i - 1);
    if (test(candidate)) {
      head = candidate;
      rest = TrimBlanks(value.mid(i));
      return true;
    }
  }
  return false;
}
}  // namespace

bool TTextElement::ExtractDate(QString& sdate, QString& smemo) const {
  TReadContext& context = *FContext;
  return ExtractLeading(
      FValue, [&context](const QString& s) { return TDateHelper::IsDate(s, context); }, sdate,
      smemo);
}

bool TTextElement::ExtractAmount(QString& samount, QString& smemo) const {
  return ExtractLeading(FValue, AmountTest, samount, smemo);
}

bool TTextElement::StartsWithDate() const {
  QString sdate, smemo;
  return ExtractDate(sdate, smemo);
}

void TTextElement::BreakHeader(TTextElement* t, int tindex, TPage& page) {
  const QString value = t->Value();
  if (value.isEmpty()) return;

  static const TWordList notHeaders =
      TWordList{u"PAYMENT DUE DATE", u"STATEMENT CLOSING DATE", u"ACCOUNT NUMBER"} +
      NotHeaderWords();
  if (TMatchHelper::Match(value, notHeaders, false, true)) return;

  static const TWordList headerWords = DateHeaderWords() + DateHeaderFragments() +
                                       AmountHeaderWords() + DebitHeaderWords() +
                                       CreditHeaderWords() + MemoHeaderWordsB() + TypeHeaderWords();
  if (!TMatchHelper::Match(value, headerWords, true, false)) {
    static const TKeywordList transPost(QStringLiteral("\"TRANSPOST\""));
    static const TWordList memoWords = MemoHeaderWordsA() + MemoHeaderWordsB();
    auto anywhere = [&value](const TKeywordList& list) {
      return TMatchHelper::Match(value, list, false, false) ? 1 : 0;
    };
    int count = anywhere(LooseDateHeaderWords()) +
                (TMatchHelper::Match(value, transPost, true, false) ? 1 : 0) +
                anywhere(AmountHeaderWords());
    if (count < 2) count += anywhere(DebitHeaderWords());
    if (count < 2) count += anywhere(CreditHeaderWords());
    // A memo word counts twice.
    if (count < 2) count += anywhere(memoWords);
    if (count < 2) count += anywhere(memoWords);
    if (count < 2) count += anywhere(CheckHeaderWords());
    if (count < 2) return;
  }

  QStringList words = SplitWords(value);
  static const TWordList columnWords =
      DateHeaderWords() + DebitHeaderWords() + CreditHeaderWords() + AmountHeaderWords() +
      CheckHeaderWords() + MemoHeaderWordsA() + MemoHeaderWordsB() + TypeHeaderWords() +
      BalanceHeaderWords() + ReferenceHeaderWords() + TWordList{u"APACCOUNT", u"ACCOUNT"} +
      CurrencyHeaderWords() + OtherHeaderWords();
  for (qsizetype b = 0; b < words.size();) {
    if (b + 1 < words.size()) {
      const QString two = words[b] + words[b + 1];
      if (TMatchHelper::Match(two, columnWords, true, false)) {
        words[b] = two;
        words.removeAt(b + 1);
        continue;
      }
      if (b + 2 < words.size()) {
        const QString three = two + words[b + 2];
        if (TMatchHelper::Match(three, columnWords, true, false)) {
          words[b] = three;
          words.remove(b + 1, 2);
          continue;
        }
      }
    }
    ++b;
  }

  const int W = t->Width;
  const int L = static_cast<int>(value.size());
  int R = L;
  SplitIntoWords(t, tindex, page, words, [&](int len, int) {
    R -= len + 1;
    t->Width = R * W / L;
  });
}

void TTextElement::BreakIt(TTextElement* t, int tindex, TPage& page) {
  if (t->Value().isEmpty()) return;
  QStringList words = SplitWords(t->Value());
  // Neighbouring words that read as one date or amount stay together ("JAN 15", "1 234,56").
  // A date of three words whose first two are no date ("January 1, 2025") is kept whole too,
  // before its day and year could pair up as an amount.
  for (qsizetype i = 0; i + 1 < words.size();) {
    const QString joined = words[i] + u' ' + words[i + 1];
    if (CheckIfDate(joined, t->Context()) || CheckIfAmount(joined)) {
      words[i] = joined;
      words.removeAt(i + 1);
    } else if (i + 2 < words.size() && CheckIfDate(joined + u' ' + words[i + 2], t->Context())) {
      words[i] = joined + u' ' + words[i + 2];
      words.remove(i + 1, 2);
    } else {
      ++i;
    }
  }
  SplitIntoWords(t, tindex, page, words, [t](int, int width) { t->Width -= width; });
}

namespace {
// The walk of AmountOnLine and DateOnLine; stopsBelow tells when a neighbour is past the line.
template <class StopsBelow, class Found>
bool FindOnLine(int tindex, TPage& page, StopsBelow stopsBelow, Found found) {
  for (int j = tindex + 1; j <= tindex + 21 && j < page.Texts.Count(); ++j) {
    TTextElement* e = page.Texts[j];
    if (e->isText()) {
      TTextElement::BreakIt(e, j, page);
      e = page.Texts[j];
    }
    if (stopsBelow(e)) return false;
    if (found(e)) return true;
  }
  return false;
}
}  // namespace

bool TTextElement::AmountOnLine(const TTextElement* tfirst, int tindex, TPage& page) {
  const int bottom = tfirst->Bottom();
  return FindOnLine(
      tindex, page, [bottom](const TTextElement* e) { return e->Top >= bottom; },
      [](const TTextElement* e) { return e->isAmount(); });
}

bool TTextElement::DateOnLine(const TTextElement* tfirst, int tindex, TPage& page) {
  const int bottom = tfirst->Bottom();
  return FindOnLine(
      tindex, page, [bottom](const TTextElement* e) { return e->Top > bottom; },
      [](const TTextElement* e) { return e->isDate(); });
}

bool TTextElement::TextOnlyOnLine(const TTextElement* tfirst, int tindex, const TPage& page) {
  const int bottom = tfirst->Bottom();
  for (int j = tindex + 1; j <= tindex + 4 && j < page.Texts.Count(); ++j) {
    const TTextElement* e = page.Texts[j];
    if (e->Top > bottom) break;
    if (!e->isText()) return false;
  }
  for (int j = tindex - 1; j >= tindex - 4 && j >= 0; --j) {
    const TTextElement* e = page.Texts[j];
    if (e->Bottom() < bottom) break;
    if (!e->isText()) return false;
  }
  return true;
}
