// Table model: header classification, column tests and the headers a table makes up itself.
#include "pdf/page/complete_table.h"

#include <algorithm>

#include "model/match_helper.h"
#include "model/read_context.h"
#include "pdf/page/word_lists.h"

namespace {

// Built once, on first use, from both memo word lists; the column tests and MemoColumn share it.
const TWordList& MemoWords() {
  static const TWordList list = MemoHeaderWordsA() + MemoHeaderWordsB();
  return list;
}

}  // namespace

// FMadeUp keeps the element alive through a shared owner, so the returned pointer stays valid
// while this table, or a table that took its header over, exists.
TTextElement* TCompleteTable::NewElement(const QString& value, int top, int left, int height,
                                         int width) {
  FMadeUp.push_back(std::make_shared<TTextElement>(value, top, left, height, width, *FContext));
  return FMadeUp.back().get();
}

// Setting Top to 0 changes the shared element, which old's header still lists too. Only elements
// found among old's made-up ones gain a second owner; page elements stay owned by their page.
void TCompleteTable::KeepHeaderOf(const TCompleteTable& old) {
  for (TTextElement* e : old.Header.Texts) {
    e->Top = 0;
    Header.AddText(e);
    for (const std::shared_ptr<TTextElement>& owned : old.FMadeUp)
      if (owned.get() == e) FMadeUp.push_back(owned);
  }
}

// The first hit wins. Date kinds come before money, then debit, credit, amount and balance, with
// description last, so a title on both a money list and a description list counts as money. Date
// titles use a separate list per tier.
THeaderKind TCompleteTable::HeaderTextMapPrecise(const QString& s, bool fullmatch, bool start) {
  const bool prefixTier = !fullmatch && start;
  const bool anywhereTier = !fullmatch && !start;
  if (fullmatch && MatchesWhole(s, DetailsHeaderWords()) && !MatchesAnywhere(s, StrictDateHeaderWords()))
    return hkDateAndDescription;
  if (fullmatch && MatchesWhole(s, DateHeaderWords())) return hkDate;
  if (prefixTier && MatchesStart(s, LooseDateHeaderWords())) return hkDate;
  if (anywhereTier && MatchesAnywhere(s, StrictDateHeaderWords())) return hkDate;

  auto inTier = [&](const TKeywordList& list) {
    return TMatchHelper::Match(s, list, fullmatch, start);
  };
  static const TWordList descriptionWords =
      MemoHeaderWordsA() + MemoHeaderWordsB() + CheckHeaderWords() + TypeHeaderWords();
  if (inTier(DebitHeaderWords())) return hkDebit;
  if (inTier(CreditHeaderWords())) return hkCredit;
  if (inTier(AmountHeaderWords())) return hkAmount;
  if (inTier(BalanceHeaderWords())) return hkBalance;
  if (inTier(descriptionWords)) return hkDescription;
  return hkNone;
}

// A looser tier is tried only when the stricter one found nothing, so a prefix or anywhere match
// never overrules a whole-value match.
THeaderKind TCompleteTable::HeaderTextMap(const QString& s) {
  THeaderKind kind = HeaderTextMapPrecise(s, true, true);
  if (kind == hkNone) kind = HeaderTextMapPrecise(s, false, true);
  if (kind == hkNone) kind = HeaderTextMapPrecise(s, false, false);
  return kind;
}

// Example: Date (16), Description (8) and Balance (1) give 25, which HeaderComplete rejects;
// adding Debit (2) gives 27. Every value above 25 holds the date, description and a money bit.
THeaderKind TCompleteTable::HeaderMap() const {
  THeaderKind map = hkNone;
  for (const TTextElement* e : Header.Texts) map |= HeaderTextMap(e->Value());
  return map;
}

bool TCompleteTable::IsDateColumn(const QString& s) {
  const bool dateLike = MatchesWhole(s, DateHeaderWords()) || MatchesStart(s, LooseDateHeaderWords()) ||
                        MatchesAnywhere(s, StrictDateHeaderWords());
  return dateLike && !MatchesAnywhere(s, ReferenceHeaderWords()) && !MatchesAnywhere(s, MemoWords());
}

// The date test comes last, so a title naming both money and a date is no amount column.
bool TCompleteTable::IsAmountColumn(const QString& s) {
  static const TWordList moneyWords =
      DebitHeaderWords() + CreditHeaderWords() + AmountHeaderWords() + BalanceHeaderWords();
  return MatchesAnywhere(s, moneyWords) && !MatchesAnywhere(s, MemoWords()) &&
         !MatchesAnywhere(s, ReferenceHeaderWords()) && !IsDateColumn(s);
}

TTextElement* TCompleteTable::MemoColumn() const {
  for (TTextElement* e : Header.Texts)
    if (MatchesStart(e->Value(), MemoWords())) return e;
  return nullptr;
}

// Compares pointers, so an element with the same value and box but another object is not found.
bool TCompleteTable::InLines(const TTextElement* e) const {
  if (Header.Texts.contains(e)) return true;
  for (const TLine* row : Lines)
    if (row->Texts.contains(e)) return true;
  return false;
}

// Needs a row of at least two elements that opens with a date, and a header that already has
// titles.
void TCompleteTable::AddDateToHeader(const TLine& line) {
  if (line.Texts.size() < 2 || Header.Texts.isEmpty()) return;
  const TTextElement* first = line.Texts.first();
  if (first->ElementType() != tedate) return;
  // Inserted in front without widening the header: the date column sits left of the titles.
  TTextElement* date = NewElement(QStringLiteral("Date"), Header.Top, Header.Left,
                                  Header.Texts.first()->Height, first->Width);
  Header.Texts.prepend(date);
  // The former first title now starts where the row's second element starts; this moves that
  // element itself.
  Header.Texts[1]->Left = line.Texts[1]->Left;
}

void TCompleteTable::AddAmountToHeader(const TLine& line) {
  if (line.Texts.size() < 2 || Header.Texts.isEmpty()) return;
  const TTextElement* last = line.Texts.last();
  if (!last->isAmount()) return;
  Header.AddText(NewElement(QStringLiteral("Amount"), Header.Top, last->Left,
                            Header.Texts.first()->Height, last->Width));
}

// With no titles yet, the header sits two units above the row; otherwise it keeps its old top. The
// at most two old titles are dropped before the rebuild.
void TCompleteTable::ArtificialHeader(const TLine& line) {
  if (HeaderFound()) return;
  const int top = Header.Texts.isEmpty() ? line.Top - 2 : Header.Top;
  Header.Clear();
  auto add = [&](const char* title, int left, int width) {
    Header.AddText(NewElement(QString::fromLatin1(title), top, left, 1, width));
  };
  const bool twoMoneyColumns = DebitColumn && CreditColumn;
  if (twoMoneyColumns) {
    add("Debit", DebitColumn->Left, DebitColumn->Width);
    add("Credit", CreditColumn->Left, CreditColumn->Width);
  }

  static const TWordList& checkSections = CheckSectionWords();
  const QList<TTextElement*>& row = line.Texts;
  int amounts = 0, dates = 0, descriptions = 0;
  for (qsizetype k = 0; k < row.size(); ++k) {
    const TTextElement* e = row[k];
    if (e->Value() == u"^" || e->Value() == u"*") continue;
    // An element overlapping the span of the titles added so far makes no column; with both money
    // columns known, amounts printed under them add nothing.
    if (!Header.Texts.isEmpty() && e->Left <= Header.Right && e->Right() >= Header.Left) continue;
    const TTextElement* next = k + 1 < row.size() ? row[k + 1] : nullptr;
    const TTextElement* afterNext = k + 2 < row.size() ? row[k + 2] : nullptr;

    // A neighbour printed into this element's box cuts the column short.
    int w = e->Width;
    // Example: an element at left 100 and width 50, followed by one at left 130 that starts above
    // its bottom, gets width 29; any width is then capped at 100.
    if (next && e->Right() >= next->Left && next->Top < e->Bottom() && next->Left - e->Left > 2)
      w = next->Left - e->Left - 1;
    w = std::min(w, 100);
    auto addColumn = [&](const QString& title) {
      Header.AddText(NewElement(title, top, e->Left, 1, w));
    };

    // Example: a row reading "1042", a date, then an amount makes 1042 a check number outside a
    // checks section too, unless the layout has no check numbers or the statement is a card
    // statement.
    const bool checkNumber = e->isWholeNumber() && e->Value().size() < 7 &&
                             !Layout.noCheckNumbers &&
                             FContext->StatementType != TReadContext::kCreditCardStatement &&
                             (MatchesStart(HeaderText, checkSections) ||
                              (next && next->isDate() && afterNext && afterNext->isAmount()));
    if (checkNumber) {
      addColumn(QStringLiteral("Check"));
    } else if (k == 0 && e->isWholeNumber() && e->Value().size() < 5) {
      addColumn(QStringLiteral("Row #"));
    } else if (e->isAmount() && !twoMoneyColumns) {
      ++amounts;
      addColumn(amounts == 1 ? QStringLiteral("Amount") : QStringLiteral("Amount %1").arg(amounts));
    } else if (!e->isDate() || (Layout.laterDatesAreDescription && dates > 0)) {
      // Only the first description element makes a column; the others share it.
      if (++descriptions == 1) addColumn(QStringLiteral("Memo"));
    } else {
      ++dates;
      addColumn(dates == 1 ? QStringLiteral("Date") : QStringLiteral("Date %1").arg(dates));
    }
  }
  // Titles were added Debit and Credit first, then in row order, so they are sorted into column
  // order.
  SortTextElements(Header.Texts, TextElementColumnComparer);
  IsHeaderArtificial = true;
}
