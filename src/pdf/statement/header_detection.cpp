#include "pdf/statement/header_detection.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <utility>

#include "model/log_line.h"
#include "model/match_helper.h"
#include "pdf/page/complete_table.h"
#include "pdf/statement/run_state.h"
#include "pdf/statement/statement_words.h"

namespace {

// Longer texts are sentences of the statement, not column titles.
constexpr qsizetype kLongestTitle = 45;
// A header's first title is a short one; longer texts starting with a title word are sentences.
constexpr qsizetype kLongestOpeningTitle = 30;
// Characters above it are accented letters an extractor may give as symbols of their own.
constexpr char16_t kLastPlainLetter = 200;
// A header holding dates, descriptions, both money columns and the balance.
constexpr THeaderKind kEveryColumnKind = hkDateAndDescription | hkAmount | hkBalance;

}  // namespace

bool THeaderDetection::HeaderMatch(const QString& s) {
  if (s.size() > kLongestTitle) return false;
  return MatchesAnywhere(s, AllHeaderWords()) && !MatchesWhole(s, HeaderExclusionWords());
}

bool THeaderDetection::HeaderMatchSure(const TTextElement& t, const TTextElement* tnext,
                                       const TBankLayout& layout, const QString& lastheader) {
  const QString& v = t.Value();
  if (v.size() > kLongestOpeningTitle || MatchesStart(v, HeaderExclusionWords())) return false;

  // A check column opens the header of a checks or deposits section, or of an activity list.
  const bool checkTitle =
      MatchesWhole(v, CheckHeaderWords()) && (MatchesStart(lastheader, CheckSectionWords()) ||
                                              MatchesStart(lastheader, DepositSectionWords()) ||
                                              MatchesStart(lastheader, ActivitySectionWords()));
  const bool candidate =
      MatchesStart(v, HeaderStartWords()) || checkTitle ||
      (MatchesWhole(v, BalanceHeaderWords()) && layout.balanceTitleOpensHeader);

  if (!candidate || MatchesStart(v, SectionStopWords())) {
    if (!tnext) return false;
    const QString& n = tnext->Value();
    const bool pair =
        (MatchesWhole(v, OtherHeaderWords()) && MatchesStart(n, HeaderStartWords())) ||
        (MatchesWhole(v, DebitHeaderWords()) && MatchesWhole(n, CreditHeaderWords())) ||
        (MatchesWhole(v, CreditHeaderWords()) && MatchesWhole(n, DebitHeaderWords()));
    if (!pair) return false;
  }
  return !tnext || !tnext->isDate();
}

// ---------------------------------------------------------------------------------------------
// FindHeader

namespace {

QString NoSpaces(QString s) {
  return s.remove(u' ');
}

// Fixed words of the header rules, prepared once.
struct THeaderRuleWords {
  TWordList continued{u"CONTINUED"};
  TWordList amount{u"AMOUNT"};
  TWordList tax{u"TAX"};
  TWordList description{u"DESCRIPTION"};
  TWordList debit{u"DEBIT"};
  TWordList credit{u"CREDIT"};
  TWordList charge{u"CHARGE"};
  TWordList transactionDetail{u"TRANSACTIONDETAIL", u"TRANSACTIONTYPEITEM"};
  TWordList debitCredit{u"DEBITCREDIT"};
  TWordList moneyInOut{u"MONEYINMONEYOUT", u"MONEYOUTMONEYIN"};
  TWordList checksDebits{u"CHEQUESDEBITS", u"CHECKSDEBITS"};
  TWordList depositsCredits{u"DEPOSITSCREDITS"};
};

const THeaderRuleWords& RuleWords() {
  static const THeaderRuleWords words;
  return words;
}

// The first element takes the second's text and extent; the second leaves the page.
void MergeOnPage(TTextElement* item, int nextIndex, TPage& page, bool withHeight) {
  const TTextElement* next = page.Texts[nextIndex];
  item->SetValue(item->Value() + u' ' + next->Value());
  item->Width = next->Right() - item->Left;
  if (withHeight) item->Height = next->Bottom() - item->Top;
  page.Texts.Delete(nextIndex);
}

// q takes r's text (and extent where asked); r leaves the header but stays on its page.
void MergeInHeader(TLine& header, int qIndex, bool withWidth) {
  TTextElement* q = header.Texts[qIndex];
  const TTextElement* r = header.Texts[qIndex + 1];
  q->SetValue(q->Value() + u' ' + r->Value());
  if (withWidth) q->Width = r->Right() - q->Left;
  q->Height = r->Bottom() - q->Top;
  header.Texts.removeAt(qIndex + 1);
}

bool IsOneOf(const QString& s, std::initializer_list<const char*> words) {
  for (const char* w : words)
    if (s == QLatin1String(w)) return true;
  return false;
}

// Titles the extractor split in two, read on the page (c, n upper case; cs, ns without blanks).
bool JoinsSplitTitle(const QString& c, const QString& cs, const QString& n, const QString& ns,
                     const TTextElement& item, const TTextElement& next) {
  static const TKeywordList paymentType(QStringLiteral("\"PAYMENTTYPEANDDETAILS\""));
  static const TKeywordList paymentsAndCredits(QStringLiteral("\"PAYMENTSANDCREDITS\""));
  const QString joined = cs + ns;
  return (IsOneOf(c, {"FROM", "TO"}) && n == u"YOUR") ||
         (IsOneOf(cs, {"FROMYOUR", "TOYOUR"}) && n.startsWith(u"ACCOUNT")) ||
         (c == u"CHECK" && (n.contains(u'#') || n.contains(u"NUM") || n.contains(u"NO")) &&
          next.Top == item.Top) ||
         (c == u"PAYMENT" && ns == u"TYPEANDDETAILS") || (c == u"CHECK" && n == u"TRANSACTIONS") ||
         (c == u"DATE" && n == u"PROCESSED") || (c == u"TRAN" && n == u"DATE") ||
         (c == u"CHECKING" && n == u"ACCOUNT") ||
         (cs == u"CHECKINGACCOUNT" && n == u"TRANSACTIONS") ||
         (joined.right(13) == u"OFTRANSACTION" &&
          !TMatchHelper::Match(cs, OtherHeaderWords(), true, false)) ||
         IsOneOf(joined, {"DATEOFTRANSACTION", "REFNUMBER", "REFERENCENUMBER"}) ||
         (c == u"TRANSACTION" && IsOneOf(n, {"DESCRIPTION", "DETAIL"})) ||
         (cs == u"MERCHANTNAMEOR" && ns == u"TRANSACTIONDESCRIPTION") ||
         (c == u"BALANCE" && IsOneOf(n, {"BROUGHT", "FORWARD"})) ||
         (c == u"MONEY" && IsOneOf(n, {"OUT", "IN"})) ||
         (IsOneOf(c, {"DEBIT", "CREDIT"}) && n == u"AMOUNT") || (c == u"SERIAL" && n == u"#") ||
         (c == u"ESKRIV" && n == u"NING") || (c == u"AMOUNT" && n == u"IN") ||
         (cs == u"AMOUNTIN" && n == u"GBP") || (c == u"BOOKED" && n == u"BALANCE") ||
         (c == u"TRANSACTIONTYPE" && n == u"ITEM") || (c == u"FOREIGN" && n == u"SPEND") ||
         n == u"AND" || (cs == u"BOOKEDBALANCE" && n == u"IN") ||
         TMatchHelper::Match(c + n, paymentType, false, true) ||
         TMatchHelper::Match(c + n, paymentsAndCredits, true, false);
}

// Neighbouring titles of a collected header that belong together.
bool JoinsNeighbouringTitles(const QString& c, const QString& cs, const QString& n,
                             const QString& ns, const TTextElement& q, const TTextElement& r) {
  return (IsOneOf(c, {"FROM", "TO"}) && n == u"YOUR") ||
         (IsOneOf(cs, {"FROMYOUR", "TOYOUR"}) && n.startsWith(u"ACCOUNT")) ||
         (c == u"CHECK" && (n.contains(u'#') || n.contains(u"NUM") || n.contains(u"NO")) &&
          r.Top == q.Top) ||
         (cs == u"PAYMENT" && ns.startsWith(u"TYPE")) ||
         (cs.startsWith(u"PAYMENTTYPE") && ns.startsWith(u"AND")) ||
         (cs.startsWith(u"PAYMENTTYPE") && n.startsWith(u"DETAILS")) ||
         (c == u"CHECK" && n == u"TRANSACTIONS") || (c == u"CHECKING" && n == u"ACCOUNT") ||
         (cs == u"CHECKINGACCOUNT" && n == u"TRANSACTIONS") ||
         (c == u"TRANSACTION" && n == u"DESCRIPTION") || (cs == u"DATEOF" && n == u"TRANSACTION") ||
         (c == u"DATE" && n.startsWith(u"POST")) ||
         (cs == u"MERCHANTNAMEOR" && ns == u"TRANSACTIONDESCRIPTION") ||
         (c == u"BALANCE" && IsOneOf(n, {"BROUGHT", "FORWARD"})) ||
         (c == u"MONEY" && IsOneOf(n, {"OUT", "IN"})) ||
         (IsOneOf(c, {"DEBIT", "CREDIT"}) && n == u"AMOUNT") || (c == u"SERIAL" && n == u"#") ||
         (c == u"ESKRIV" && n == u"NING") || (c == u"AMOUNT" && n == u"IN") ||
         (cs == u"AMOUNTIN" && n == u"GBP") || (c == u"BOOKED" && IsOneOf(n, {"BALANCE", "AND"})) ||
         (c == u"TRANSACTIONTYPE" && n == u"ITEM") ||
         (cs == u"DETAILSANDREFERENCE" && n == u"NUMBER") || (c == u"BOOKEDBALANCE" && n == u"IN");
}

bool HasDigit(const QString& s) {
  for (QChar ch : s)
    if (ch.isDigit()) return true;
  return false;
}

// A single amount column: "AMOUNT" unless the title names a tax, a number or a money direction.
bool IsPlainAmountTitle(const QString& s) {
  return MatchesAnywhere(s, RuleWords().amount) && !MatchesAnywhere(s, RuleWords().tax) &&
         !s.contains(u'#') && !MatchesAnywhere(s, DebitHeaderWords()) &&
         !MatchesAnywhere(s, CreditHeaderWords());
}

bool IsWordOfLetters(const QString& s) {
  if (s.isEmpty()) return false;
  for (QChar ch : s)
    if (!ch.isLetter()) return false;
  return true;
}

// A word, or a unit or currency in brackets ("(in EUR)", "(£)", a sign the font lacks printed
// as "?"): no digits, and at most a few characters that are not letters.
bool IsTailText(const QString& s) {
  if (s.isEmpty()) return false;
  int others = 0;
  for (QChar ch : s) {
    if (ch.isDigit()) return false;
    if (!ch.isLetter() && ++others > 4) return false;
  }
  return true;
}

// A word no title list knows, printed a blank after a column title on its line, is the rest of
// that title ("Debit Amt", "Amount (in EUR)"): the word split off it must neither pass for a
// column of its own nor, as an unknown title, end the header before the columns right of it; and
// the title keeps its printed width, over which right-aligned amounts reach. The widths of such
// pieces are estimated from their share of the characters, so the gap allowed before a bracketed
// piece is a little wider; a plain word that far away may start the next title ("Money").
// extended: title already took a tail ("Amount (in" before "EUR)").
bool IsTitleTail(const TTextElement& title, const TTextElement& word, bool extended) {
  const QString w = word.Value().trimmed();
  return title.isText() && word.isText() && std::abs(title.Top - word.Top) < 2 &&
         word.Left > title.Left && IsTailText(w) &&
         word.Left - title.Right() < (IsWordOfLetters(w) ? title.Height : title.Height * 3 / 2) &&
         (extended || MatchesWhole(title.Value(), AllHeaderWords())) &&
         !THeaderDetection::HeaderMatch(w) &&
         !MatchesStart(w, HeaderStartWords()) && !MatchesStart(w, SectionStopWords()) &&
         !MatchesWhole(w, DateHeaderFragments());
}

// Two parts of one title printed over two lines stand close above each other; a line of other
// words further up (a key of payment kinds) is no part of the titles below it.
bool Stacked(const TTextElement& q, const TTextElement& r) {
  const TTextElement& upper = q.Top <= r.Top ? q : r;
  const TTextElement& lower = q.Top <= r.Top ? r : q;
  return lower.Top - upper.Bottom() < std::min(upper.Height, lower.Height);
}

// Keeps the titles of the header's main line: the titles are grouped into bands of lines that
// follow each other closely, and only the band with the most titles (the lowest of equals, the
// one next to the rows) stays. Returns whether titles were dropped; below receives the dropped
// titles under the kept band (words of the first row that read as titles).
bool KeepMainTitleBand(TTableHeader& header, QList<TTextElement*>& below) {
  QList<TTextElement*> titles = header.Texts;
  if (titles.size() < 2) return false;
  std::stable_sort(titles.begin(), titles.end(),
                   [](const TTextElement* x, const TTextElement* y) { return x->Top < y->Top; });
  int bestStart = 0, bestCount = 0;
  int start = 0;
  int bandBottom = titles[0]->Bottom();
  for (int k = 1; k <= titles.size(); ++k) {
    const bool ends = k == titles.size() || titles[k]->Top - bandBottom >= titles[k]->Height;
    if (!ends) {
      bandBottom = std::max(bandBottom, titles[k]->Bottom());
      continue;
    }
    if (k - start >= bestCount) {
      bestStart = start;
      bestCount = k - start;
    }
    if (k < titles.size()) {
      start = k;
      bandBottom = titles[k]->Bottom();
    }
  }
  if (bestCount == titles.size()) return false;
  const QList<TTextElement*> kept = titles.mid(bestStart, bestCount);
  below = titles.mid(bestStart + bestCount);
  header.Clear();
  for (TTextElement* t : kept) header.AddText(t);
  return true;
}

// A word of a title's lower line ("DATE" over "COMPTA", "DEBIT" over "EUROS"): text without
// digits right under a title, closer to it than a line's height.
const TTextElement* TitleAbove(const TTextElement& e, const TLine& header) {
  if (!e.isText() || HasDigit(e.Value())) return nullptr;
  for (const TTextElement* h : header.Texts)
    if (e.FitsElementVertically(*h) && e.Top > h->Top + h->Height / 2 && Stacked(*h, e))
      return h;
  return nullptr;
}

// Titles printed over three lines: the collection keeps the band with the most titles, and the
// line right under it would be read as a first row, or as a new header that ends the table. A
// line of two or more words, each under a title, is the titles' lower line and leaves the page.
// first: the first title's index; next: the index after the last title, kept pointing at the
// same element.
void DropLowerTitleLine(TPage& page, const TLine& header, int first, int& next) {
  const int end = std::min(static_cast<int>(page.Texts.Count()), next + 40);
  const auto below = [&](int j) {
    const TTextElement* e = page.Texts[j];
    return e->Top > header.Top && !header.Texts.contains(e);
  };
  const TTextElement* lead = nullptr;
  for (int j = first + 1; j < end && !lead; ++j)
    if (below(j) && TitleAbove(*page.Texts[j], header)) lead = page.Texts[j];
  if (!lead) return;
  QList<int> line;
  for (int j = first + 1; j < end; ++j) {
    if (!below(j) || !page.Texts[j]->OnLineOf(*lead)) continue;
    if (!TitleAbove(*page.Texts[j], header)) return;  // the line holds more than title words
    line.append(j);
  }
  if (line.size() < 2) return;
  for (qsizetype k = line.size() - 1; k >= 0; --k) {
    page.Texts.Delete(line[k]);
    if (line[k] < next) --next;
  }
  FX_LOG(QStringLiteral("lower title line dropped"));
}

void SetMoneyOutIn(TTextElement* out, TTextElement* in) {
  out->SetValue(QStringLiteral("MONEY OUT"));
  in->SetValue(QStringLiteral("MONEY IN"));
}

// The walk over the page that collects a header's titles, and what it has found so far.
struct TTitleWalk {
  TTitleWalk(TPage& p, TCompleteTable& t, TTextElement* f, int ifirst, const TBankLayout& l)
      : page(p), table(t), header(t.Header), first(f), layout(l), a(ifirst), N(ifirst) {}

  TPage& page;
  TCompleteTable& table;
  TTableHeader& header;
  TTextElement* first;
  const TBankLayout& layout;
  int a;      // the element looked at
  int N;      // the element after the last title taken: where the rows start
  int b = 0;  // titles right of this edge are amounts or notes, not columns of their own
  QString previous;                      // the title joined last, not to be cleaned again
  const TTextElement* tailed = nullptr;  // the title that last took a tail
  // Unknown titles on the header's line, kept back until a known title right of them shows
  // that they head columns of the table.
  QList<TTextElement*> unknown;
  QList<TTextElement*> taken;  // the unknown titles that joined the header
};

// The first title is cleaned as the walk cleans the others: dots read as blanks, and two titles
// the extractor gave as one split again.
void PrepareFirstTitle(TPage& page, TTextElement* first, int ifirst) {
  if (MatchesAnywhere(first->Value(), HeaderStartWords()))
    first->SetValue(QString(first->Value()).replace(u'.', u' '));
  TTextElement::BreakHeader(first, ifirst, page);
}

// A section title under the titles ends the header: one on a line of its own, or one followed
// by "continued" on its line.
bool EndsAtSectionTitle(const TPage& page, int a) {
  const TTextElement* item = page.Texts[a];
  if (a == 0 || !MatchesStart(item->Value(), SectionStopWords())) return false;
  const bool stops = page.Texts[a - 1]->Bottom() < item->Top ||
                     (MatchesWhole(item->Value(), SectionStopWords()) &&
                      !MatchesStart(item->Value(), DebitHeaderWords()) &&
                      !MatchesStart(item->Value(), CreditHeaderWords()));
  if (!stops) return false;
  const TTextElement* next = page.Texts[a + 1];
  if (next->Top > item->Bottom()) return true;
  return MatchesAnywhere(next->Value(), RuleWords().continued) && a + 2 < page.Texts.Count() &&
         page.Texts[a + 2]->Top > item->Bottom();
}

// Dots in a title without digits are read as blanks ("Trans. Date"), and two titles the
// extractor gave as one are split again.
void CleanTitle(TPage& page, TTextElement* item, int a) {
  if (item->isText() && item->Value().contains(u'.') && !HasDigit(item->Value()))
    item->SetValue(QString(item->Value()).replace(u'.', u' '));
  TTextElement::BreakHeader(item, a, page);
}

// A piece of a title the extractor read as a symbol of its own (an accented letter) joins the
// title. Returns the element after the title, nullptr when none is left to compare it with.
TTextElement* TakeAccentedPiece(TPage& page, TTextElement* item, int a) {
  TTextElement* tnext = page.Texts[a + 1];
  if (!tnext->Value().isEmpty() && tnext->Value()[0].unicode() > kLastPlainLetter &&
      tnext->Right() > item->Right()) {
    item->Width = tnext->Right() - item->Left + 1;
    page.Texts.Delete(a + 1);
    if (a + 1 >= page.Texts.Count()) return nullptr;
    tnext = page.Texts[a + 1];
  }
  return tnext;
}

// The title and the element after it are one title: split by the extractor, two halves that
// make a header word together, or a title and its tail. The joined title is looked at again.
bool JoinsNextOnPage(TTitleWalk& w, TTextElement* item, const TTextElement& tnext, const QString& c,
                     const QString& n) {
  if (JoinsSplitTitle(c, NoSpaces(c), n, NoSpaces(n), *item, tnext)) {
    MergeOnPage(item, w.a + 1, w.page, true);
  } else if (TMatchHelper::Match(c + n, HeaderStartWords(), true, false) &&
             std::abs(item->Top - tnext.Top) < 2) {
    MergeOnPage(item, w.a + 1, w.page, false);
  } else if ((w.header.Texts.isEmpty() || item->Top <= w.header.Bottom) &&
             IsTitleTail(*item, tnext, item == w.tailed)) {
    MergeOnPage(item, w.a + 1, w.page, false);
    w.tailed = item;
  } else {
    return false;
  }
  w.previous = item->Value();
  return true;
}

// An "Activity" title names the description where the layout prints it so, joined to a
// "Description" after it. Returns the element after the title, which the joining may change.
TTextElement* NameActivityTitle(TTitleWalk& w, TTextElement* item, TTextElement* tnext,
                                const QString& c, QString& n) {
  if (!w.layout.activityTitlesDescription || c != u"ACTIVITY") return tnext;
  if (n == u"DESCRIPTION") {
    MergeOnPage(item, w.a + 1, w.page, false);
    TTextElement* following = w.a + 1 < w.page.Texts.Count() ? w.page.Texts[w.a + 1] : nullptr;
    n = following ? following->Value().toUpper() : QString();
    return following;
  }
  if (n.contains(u"AMOUNT")) item->SetValue(QStringLiteral("DESCRIPTION"));
  return tnext;
}

// Titles of other words for the common columns take the common names.
void NameCommonTitle(const TTableHeader& header, TTextElement* item, const QString& c) {
  // Dutch money titles are too short to look for inside other texts: only a whole title on the
  // header's line counts.
  if (!header.Texts.isEmpty() && item->Top <= header.Bottom) {
    if (c == u"AF")
      item->SetValue(QStringLiteral("MONEY OUT"));
    else if (c == u"BIJ")
      item->SetValue(QStringLiteral("MONEY IN"));
  }
  if (c == u"VALEUR")
    item->SetValue(header.HasText(QStringLiteral("DATE"), -1) ? QStringLiteral("POSTED")
                                                              : QStringLiteral("DATE POSTED"));
  if (MatchesWhole(item->Value(), RuleWords().transactionDetail))
    item->SetValue(QStringLiteral("DESCRIPTION"));
  else if (MatchesWhole(item->Value(), RuleWords().debitCredit))
    item->SetValue(QStringLiteral("Amount"));
}

// The element is a title of this header: on the header's line, a sure start of a header, or a
// money title.
bool ReadsAsTitle(const TTitleWalk& w, const TTextElement* item, const TTextElement* following) {
  static const TWordList moneyTitles{u"INTEREST", u"GBP", u"USD", u"CAD", u"EUR"};
  // A money word on a line below the titles with a date after it ("Payments and Credits" over
  // the first payment) names the section of the rows that follow, not a column.
  const bool titlesRows = item->Top > w.header.Bottom && following && following->isDate();
  return item->isText() && (item == w.first || item->FitsLineHorizontally(w.header) ||
                            (following && THeaderDetection::HeaderMatchSure(
                                              *item, following, w.layout, w.table.HeaderText)) ||
                            (item != w.first && MatchesWhole(item->Value(), moneyTitles)) ||
                            (item != w.first && !titlesRows &&
                             (MatchesStart(item->Value(), DebitHeaderWords()) ||
                              MatchesStart(item->Value(), CreditHeaderWords()))));
}

// A word no title list knows, printed on the header's line among the titles: a title of a
// column of its own ("Category", "Status"), not a note or a number beside the header.
bool MayBeUnknownTitle(const TTitleWalk& w, const TTextElement& item) {
  return !w.header.Texts.isEmpty() && item.isText() && item.FitsLineHorizontally(w.header) &&
         item.Top <= w.header.Bottom && item.Value().size() <= kLongestOpeningTitle &&
         !HasDigit(item.Value()) && !MatchesStart(item.Value(), SectionStopWords());
}

// The unknown titles kept back left of a known title on its line head columns of their own:
// their cells are neither joined to a neighbour nor do they end the header. Each stands apart
// from the titles beside it as columns do, more than a blank away; words of a sentence on the
// titles' line do not, and the first of them ends the titles as any other text does. Returns
// whether the known title may join the header. stacked: the known title may stand half a line
// off, as titles printed over stacked lines do.
bool TakeUnknownTitlesLeftOf(TTitleWalk& w, const TTextElement& known, bool stacked = false) {
  QList<TTextElement*> line;
  for (TTextElement* u : std::as_const(w.unknown))
    if (u->Right() < known.Left &&
        (u->OnLineOf(known) || (stacked && u->Top <= known.Bottom() && known.Top <= u->Bottom())))
      line.append(u);
  w.unknown.clear();
  std::sort(line.begin(), line.end(),
            [](const TTextElement* x, const TTextElement* y) { return x->Left < y->Left; });
  for (qsizetype k = 0; k < line.size(); ++k) {
    const TTextElement* u = line[k];
    const TTextElement* next = k + 1 < line.size() ? line[k + 1] : &known;
    int previousRight = -1;
    for (const TTextElement* h : std::as_const(w.header.Texts))
      if (h->OnLineOf(*u) && h->Right() < u->Left) previousRight = std::max(previousRight, h->Right());
    if (k > 0) previousRight = std::max(previousRight, line[k - 1]->Right());
    if (next->Left - u->Right() < u->Height ||
        (previousRight >= 0 && u->Left - previousRight < u->Height)) {
      w.b = line.front()->Left;
      return false;
    }
  }
  for (TTextElement* u : std::as_const(line)) {
    FX_LOG(QStringLiteral("unknown title ") + u->Value() + QStringLiteral(" heads a column"));
    w.header.AddText(u);
    w.taken.append(u);
  }
  return true;
}

// A row below the titles holds an amount under the amount title and another under a known
// title right of it: the table's columns go on past its amount title. Looks a few lines' texts
// ahead only.
bool RowsGoOnRightOf(const TTitleWalk& w, const TTextElement& amountTitle) {
  constexpr int kAhead = 80;
  constexpr int kRowsBelow = 4;
  const int to = std::min(static_cast<int>(w.page.Texts.Count()), w.a + kAhead);
  const auto under = [](const TTextElement& cell, const TTextElement& title) {
    return cell.isAmount() && cell.Left <= title.Right() && cell.Right() >= title.Left;
  };
  const int lowest = amountTitle.Bottom() + kRowsBelow * amountTitle.Height;
  for (int k = w.a + 1; k < to; ++k) {
    const TTextElement* title = w.page.Texts[k];
    if (!title->OnLineOf(amountTitle) || title->Left <= amountTitle.Right() ||
        !THeaderDetection::HeaderMatch(title->Value()))
      continue;
    for (int c = k + 1; c < to; ++c) {
      const TTextElement* cell = w.page.Texts[c];
      if (cell->Top <= amountTitle.Bottom() || cell->Top > lowest || !under(*cell, *title))
        continue;
      for (int d = w.a + 1; d < to; ++d)
        if (w.page.Texts[d]->OnLineOf(*cell) && under(*w.page.Texts[d], amountTitle)) return true;
    }
  }
  return false;
}

// A column title left of the edge joins the header, unless one of the same name already stands
// over it; the rows start after it. An unknown title is kept back; anything else no title sets
// the edge.
void TakeTitle(TTitleWalk& w, TTextElement* item) {
  if (w.layout.columnsEndAtAmountTitle && MatchesStart(item->Value(), AmountHeaderWords())) {
    if (!RowsGoOnRightOf(w, *item)) {
      w.b = item->Right();
    } else {
      const QString note = TStatementRunState::OverruleNote(
          QStringLiteral("columnsEndAtAmountTitle"),
          QStringLiteral("rows hold amounts under a title right of the amount title on page ") +
              QString::number(w.page.Number));
      if (!w.table.OverruledTraits.contains(note)) w.table.OverruledTraits.append(note);
    }
  }
  const bool known = THeaderDetection::HeaderMatch(item->Value());
  if (w.b == 0 && !known) {
    if (MayBeUnknownTitle(w, *item))
      w.unknown.append(item);
    else
      w.b = item->Left;
  }
  if (!known || (w.b != 0 && item->Left >= w.b)) return;
  if (!w.unknown.isEmpty() && !TakeUnknownTitlesLeftOf(w, *item) && item->Left >= w.b) return;
  FX_LOG(QStringLiteral("header ") + item->Value() + QStringLiteral(" is found"));
  if (IsPlainAmountTitle(item->Value())) item->SetValue(QStringLiteral("AMOUNT"));
  const TTextElement* duplicate = nullptr;
  for (const TTextElement* h : w.header.Texts)
    if (h->Value() == item->Value() && h->Left >= item->Left && h->Left <= item->Right())
      duplicate = h;
  if (duplicate) {
    FX_LOG(QStringLiteral("DUPLICATE ") + item->Value());
    FX_LOG(QStringLiteral("LEFT"));
    FX_LOG(QString::number(item->Left));
    FX_LOG(QString::number(duplicate->Left));
    FX_LOG(QStringLiteral("TOP"));
    FX_LOG(QString::number(item->Top));
    FX_LOG(QString::number(duplicate->Top));
  } else {
    w.header.AddText(item);
  }
  w.N = w.a + 1;
}

// A complete header that ends in its balance column ends here, unless a date title follows.
bool EndsAtBalanceTitle(const TTitleWalk& w, const QString& c, const QString& n) {
  return w.table.HeaderMap() == kEveryColumnKind &&
         (w.layout.headerEndsWhenComplete || MatchesWhole(c, BalanceHeaderWords())) &&
         !MatchesStart(n, LooseDateHeaderWords());
}

// An element that is no title ends the header when it stands below the titles or is no text,
// unless a header starts with it; a date below the titles always does.
bool EndsAtOtherElement(const TTitleWalk& w, const TTextElement* item,
                        const TTextElement* following) {
  const bool below = item->Top > w.header.Bottom;
  const bool startsHeader = MatchesStart(item->Value(), HeaderStartWords()) ||
                            (following && MatchesStart(following->Value(), HeaderStartWords()));
  return ((below || !item->isText()) && !startsHeader) || (below && item->isDate());
}

// The last letters of a title that did not fit its column stand on the line below, under the
// title's start ("Withdraw" over "n"): a short piece of letters only, that makes a known title
// with the title and is none itself, joins it. Looked for among the next elements, as the
// piece follows the rest of the titles' line.
void JoinWrappedTitleEnd(TPage& page, TTextElement* item, int a) {
  constexpr int kLookAhead = 40;
  constexpr qsizetype kLongestWrappedPiece = 3;
  if (!item->isText() || !IsWordOfLetters(item->Value().right(1))) return;
  const int end = std::min(static_cast<int>(page.Texts.Count()), a + 1 + kLookAhead);
  for (int j = a + 1; j < end; ++j) {
    const TTextElement* e = page.Texts[j];
    if (e->Top > item->Bottom() + item->Height) return;
    if (e->Top <= item->Top + item->Height / 2 || e->Value().size() > kLongestWrappedPiece ||
        !IsWordOfLetters(e->Value()) || !Stacked(*item, *e) ||
        std::abs(e->Left - item->Left) > item->Height)
      continue;
    const QString joined = item->Value() + e->Value();
    if (!MatchesWhole(joined, AllHeaderWords()) || THeaderDetection::HeaderMatch(e->Value()))
      continue;
    FX_LOG(QStringLiteral("wrapped title end joined: ") + joined);
    item->SetValue(joined);
    item->Height = e->Bottom() - item->Top + 1;
    page.Texts.Delete(j);
    return;
  }
}

// The element is read as a title, taken or passed over; false when the header ends at it.
bool ReadTitle(TTitleWalk& w, TTextElement* item, TTextElement* tnext, const QString& c,
               QString n) {
  static const TWordList point{u"point"};
  if (w.layout.pointsAreNoTitle && MatchesAnywhere(item->Value(), point)) return true;
  if (!THeaderDetection::HeaderMatch(item->Value())) JoinWrappedTitleEnd(w.page, item, w.a);
  const TTextElement* following = NameActivityTitle(w, item, tnext, c, n);
  NameCommonTitle(w.header, item, c);
  if (!ReadsAsTitle(w, item, following)) return !EndsAtOtherElement(w, item, following);
  TakeTitle(w, item);
  return !EndsAtBalanceTitle(w, c, n);
}

// Walks right and down from the first title while the elements read as titles, joining the
// pieces of split titles on the page.
void CollectTitles(TTitleWalk& w) {
  while (w.a < w.page.Texts.Count() - 1) {
    TTextElement* item = w.page.Texts[w.a];
    if (EndsAtSectionTitle(w.page, w.a)) break;
    if (item->Value() != w.previous) CleanTitle(w.page, item, w.a);
    TTextElement* tnext = TakeAccentedPiece(w.page, item, w.a);
    if (!tnext) break;
    const QString c = item->Value().toUpper();
    const QString n = tnext->Value().toUpper();
    if (JoinsNextOnPage(w, item, *tnext, c, n)) continue;
    if (!ReadTitle(w, item, tnext, c, n)) break;
    ++w.a;
  }
}

// Unknown titles kept back when the titles end: in titles printed over stacked lines a known
// title right of them may stand half a line higher and come first in page order. The nearest
// such title shows that they head columns, as one on their own line does; the rows start after
// them.
void TakeUnknownTitlesBeforeStackedTitle(TTitleWalk& w) {
  if (w.unknown.isEmpty()) return;
  const TTextElement* known = nullptr;
  for (const TTextElement* h : std::as_const(w.header.Texts))
    for (const TTextElement* u : std::as_const(w.unknown))
      if (h->Left > u->Right() && h->Top <= u->Bottom() && u->Top <= h->Bottom() &&
          (!known || h->Left < known->Left))
        known = h;
  if (!known) return;
  const QList<TTextElement*> unknown = w.unknown;
  if (!TakeUnknownTitlesLeftOf(w, *known, true)) return;
  for (const TTextElement* u : unknown)
    if (w.taken.contains(u)) w.N = std::max(w.N, w.page.Texts.IndexOf(u) + 1);
}

// Only the titles of the header's main line stay; the rows start again at the first title
// dropped, or the walk would pass it over.
void KeepMainLineTitles(TTitleWalk& w, int ifirst) {
  QList<TTextElement*> dropped;
  if (!KeepMainTitleBand(w.header, dropped)) return;
  FX_LOG(QStringLiteral("titles of other lines dropped"));
  for (const TTextElement* t : dropped)
    if (const int k = w.page.Texts.IndexOf(t); k > ifirst && k < w.N) w.N = k;
}

// Date titles printed over two lines: the upper halves stand right above the titles. Returns the
// last element looked at above the header.
const TTextElement* JoinUpperDateTitles(TPage& page, TTableHeader& header, int ifirst) {
  const TTextElement* remembered = nullptr;
  for (int j = ifirst - 1; j >= 0; --j) {
    TTextElement* e = page.Texts[j];
    remembered = e;
    if (e->Bottom() >= header.Top || header.Top - e->Bottom() >= e->Height ||
        MatchesStart(e->Value(), SectionStopWords()))
      break;
    if (!MatchesWhole(e->Value(), DateHeaderFragments())) continue;
    TTextElement* below = nullptr;
    for (TTextElement* h : header.Texts)
      if (e->FitsElementVertically(*h)) {
        below = h;
        break;
      }
    if (below)
      below->SetValue(e->Value() + u' ' + below->Value());
    else
      header.AddText(e);
  }
  return remembered;
}

// Whether the header holds enough to read transactions from (a table to skip needs no more). An
// incomplete one is cleared, its money titles kept for the table.
bool CompleteOrGiveUp(TCompleteTable& table, const TTextElement* above) {
  TTableHeader& header = table.Header;
  bool result = table.HeaderComplete();
  if (!result && table.HeaderMap() == (hkDescription | hkAmount) && above && above->isDate()) {
    // Money and description columns under a date printed above them: the dates stand in a
    // details column of their own.
    header.AddText(table.NewElement(QStringLiteral("DETAILS"), header.Texts.last()->Top,
                                    above->Left, above->Height, above->Width));
    result = table.HeaderComplete();
  }
  if (result || table.skip) return true;
  for (int k = 0; k + 1 < header.Texts.size(); ++k) {
    TTextElement* t = header.Texts[k];
    if (MatchesWhole(t->Value(), CreditHeaderWords()))
      table.CreditColumn = t;
    else if (MatchesWhole(t->Value(), DebitHeaderWords()))
      table.DebitColumn = t;
    if (table.CreditColumn && table.DebitColumn) break;
  }
  header.Clear();
  return false;
}

const TWordList& MemoTitleWords() {
  static const TWordList memoWords = MemoHeaderWordsA() + MemoHeaderWordsB();
  return memoWords;
}

// Neighbouring titles name their columns together: a description between a date and the values,
// money out beside money in, a charge before a debit.
void NameTitlePair(const TTextElement* p, TTextElement* q, TTextElement* r) {
  static const TWordList descriptionLike = TWordList{u"TRANSACTION", u"TRANSACTION DETAILS"};
  static const TWordList paymentType{u"PAYMENTTYPE"};
  static const TWordList valueTitles = DateHeaderWords() + DebitHeaderWords() +
                                       CreditHeaderWords() + AmountHeaderWords() +
                                       ReferenceHeaderWords() + BalanceHeaderWords();
  static const TWordList debitForms{u"CHEQUESDEBITS", u"CHECKSDEBITS", u"FROMYOURACCOUNT",
                                    u"DEBITS"};
  static const TWordList creditForms{u"DEPOSITSCREDITS", u"TOYOURACCOUNT", u"CREDITS"};
  if (p && MatchesStart(p->Value(), LooseDateHeaderWords()) &&
      (MatchesWhole(q->Value(), descriptionLike) || MatchesStart(q->Value(), paymentType)) &&
      MatchesStart(r->Value(), valueTitles))
    q->SetValue(QStringLiteral("DESCRIPTION"));
  if (IsOneOf(q->Value().toUpper(), {"PAYMENTS", "DEBITS"}) &&
      IsOneOf(r->Value().toUpper(), {"RECEIPTS", "CREDITS"}))
    SetMoneyOutIn(q, r);
  if (MatchesAnywhere(q->Value(), RuleWords().description) && !q->Value().contains(u'#'))
    q->SetValue(QStringLiteral("DESCRIPTION"));
  if (IsPlainAmountTitle(q->Value())) q->SetValue(QStringLiteral("AMOUNT"));
  if (MatchesWhole(q->Value(), debitForms) && MatchesWhole(r->Value(), creditForms))
    SetMoneyOutIn(q, r);
  if (MatchesAnywhere(q->Value(), RuleWords().debit) &&
      MatchesAnywhere(r->Value(), RuleWords().credit))
    SetMoneyOutIn(q, r);
  if ((MatchesWhole(r->Value(), debitForms) && MatchesWhole(q->Value(), creditForms)) ||
      (MatchesAnywhere(r->Value(), RuleWords().debit) &&
       MatchesAnywhere(q->Value(), RuleWords().credit)))
    SetMoneyOutIn(r, q);
  if (MatchesAnywhere(q->Value(), RuleWords().charge) &&
      MatchesAnywhere(r->Value(), RuleWords().debit))
    q->SetValue(QStringLiteral("FEE"));
}

// Titles stacked in one column: their middles or edges line up, one above the other.
bool StackedInOneColumn(const TTextElement& q, const TTextElement& r) {
  const int qm = q.Left + q.Width / 2;
  const int rm = r.Left + r.Width / 2;
  const bool sameColumn = (qm < r.Right() && r.Left < qm) || (rm < q.Right() && q.Left < rm) ||
                          q.Left == r.Left || q.Right() == r.Right();
  return sameColumn && std::abs(q.Top - r.Top) > q.Height / 2 && Stacked(q, r);
}

// One description title printed as two, side by side.
bool OneDescriptionInTwo(const TTextElement& q, const TTextElement& r) {
  static const TWordList notMemoWords = StrictDateHeaderWords() + AmountHeaderWords() +
                                        TypeHeaderWords() + DebitHeaderWords() +
                                        CreditHeaderWords();
  return MatchesStart(q.Value(), MemoTitleWords()) && MatchesStart(r.Value(), MemoTitleWords()) &&
         !MatchesAnywhere(q.Value(), notMemoWords) && !MatchesAnywhere(r.Value(), notMemoWords) &&
         q.Right() < r.Left;
}

// The collected titles, left to right: neighbours that make one title are joined, and pairs
// name their columns.
void JoinNeighbouringTitles(TTableHeader& header) {
  for (int i = 0; i < header.Texts.size() - 1;) {
    TTextElement* p = i > 0 ? header.Texts[i - 1] : nullptr;
    TTextElement* q = header.Texts[i];
    TTextElement* r = header.Texts[i + 1];
    const QString c = q->Value().trimmed().toUpper();
    const QString n = r->Value().toUpper();
    if (JoinsNeighbouringTitles(c, NoSpaces(c), n, NoSpaces(n), *q, *r)) {
      MergeInHeader(header, i, true);
      if (MatchesWhole(q->Value(), RuleWords().transactionDetail))
        q->SetValue(QStringLiteral("DESCRIPTION"));
      continue;
    }
    NameTitlePair(p, q, r);
    if (StackedInOneColumn(*q, *r) || OneDescriptionInTwo(*q, *r)) {
      MergeInHeader(header, i, false);
      continue;
    }
    ++i;
  }
}

// Rows are read by their description: a header of several titles without one gets one made up
// right of its first title.
void AddMissingDescription(TCompleteTable& table) {
  TTableHeader& header = table.Header;
  if ((table.HeaderMap() & hkDescription) || header.Texts.size() <= 1) return;
  const TTextElement* t = header.Texts[0];
  header.AddText(
      table.NewElement(QStringLiteral("Description"), t->Top, t->Right() + 1, t->Height, t->Width));
  SortTextElements(header.Texts, TextElementColumnComparer);
}

// The money titles take their final names: one column of money in and out is the amount, and a
// credit column beside a signed amount column only repeats some of its amounts.
void SettleMoneyTitles(TTableHeader& header) {
  FX_LOG(QStringLiteral("final header"));
  TTextElement* creditTitle = nullptr;
  TTextElement* debitTitle = nullptr;
  TTextElement* amountTitle = nullptr;
  for (int k = 0; k < header.Texts.size(); ++k) {
    TTextElement* s = header.Texts[k];
    if (k + 1 < header.Texts.size()) {
      TTextElement* next = header.Texts[k + 1];
      if (MatchesWhole(s->Value(), RuleWords().moneyInOut))
        s->SetValue(QStringLiteral("AMOUNT"));
      else if (MatchesWhole(s->Value(), RuleWords().checksDebits) &&
               MatchesWhole(next->Value(), RuleWords().depositsCredits))
        SetMoneyOutIn(s, next);
    }
    if (!creditTitle && MatchesWhole(s->Value(), CreditHeaderWords()))
      creditTitle = s;
    else if (!debitTitle && MatchesWhole(s->Value(), DebitHeaderWords()))
      debitTitle = s;
    else if (!amountTitle && MatchesWhole(s->Value(), AmountHeaderWords()))
      amountTitle = s;
    if (MatchesStart(s->Value(), StrictDateHeaderWords()) &&
        MatchesAnywhere(s->Value(), MemoTitleWords()))
      s->SetValue(QStringLiteral("DATE #") + QString::number(s->Left));
    FX_LOG(s->Value());
  }
  if (creditTitle && amountTitle && !debitTitle) {
    FX_LOG(creditTitle->Value() + QStringLiteral(" excluded"));
    creditTitle->SetValue(QStringLiteral("NOISE"));
  }
  FX_LOG(QStringLiteral("final header end"));
}

// Titles must be unique for the columns to be told apart.
void MakeTitlesUnique(TTableHeader& header) {
  for (int k = header.Texts.size() - 1; k >= 1; --k) {
    TTextElement* t = header.Texts[k];
    const QString v = t->Value().toUpper();
    if (v.isEmpty()) continue;
    for (int j = 0; j < k; ++j)
      if (header.Texts[j]->Value().toUpper().contains(v)) {
        t->SetValue(t->Value() + QStringLiteral(" #") + QString::number(k));
        break;
      }
  }
}

// A title alone on its line that reaches over two or more titles of the line right under it
// names the table ("Transaction overview" over "Date" and "Details"), not one of its columns.
void DropTitleOverSeveralTitles(TTableHeader& header) {
  if (header.Texts.size() < 3) return;
  QList<TTextElement*> kept;
  for (TTextElement* t : std::as_const(header.Texts)) {
    int under = 0;
    bool alone = true;
    for (const TTextElement* o : std::as_const(header.Texts)) {
      if (o == t) continue;
      if (o->OnLineOf(*t)) alone = false;
      if (o->Top > t->Top + t->Height / 2 && Stacked(*t, *o) && t->FitsElementVertically(*o))
        ++under;
    }
    if (alone && under >= 2)
      FX_LOG(QStringLiteral("title over the titles dropped: ") + t->Value());
    else
      kept.append(t);
  }
  if (kept.size() == header.Texts.size()) return;
  header.Clear();
  for (TTextElement* t : kept) header.AddText(t);
}

// What the cells under an unknown title hold, read on the first lines under the header.
struct TCellKinds {
  int dates = 0;
  int amounts = 0;  // amounts with decimals: a count or a number is no money
  int texts = 0;
  int all = 0;
};

bool HasDecimals(const QString& s) {
  const QString v = s.trimmed();
  const qsizetype mark = std::max(v.lastIndexOf(u'.'), v.lastIndexOf(u','));
  if (mark < 0) return false;
  int digits = 0;
  for (qsizetype k = mark + 1; k < v.size() && v[k].isDigit(); ++k) ++digits;
  return digits == 2;
}

// How many cells under a title name its column: two, or one where the page ends with a single
// row under the header, no line below it, only undated lines above it such as an opening
// balance's (a table broken off at the page's end, its other rows on the next page under no
// titles).
int FewestCells(const TPage& page, const TTableHeader& header, int from) {
  constexpr int kLinesLookedAt = 8;
  constexpr int kElementsLookedAt = 120;
  const int height = header.Texts.isEmpty() ? header.Height() : header.Texts.first()->Height;
  const int bottom = header.Bottom + kLinesLookedAt * 2 * height;
  const int end = std::min(static_cast<int>(page.Texts.Count()), from + kElementsLookedAt);
  const TTextElement* line = nullptr;
  const TTextElement* dated = nullptr;
  bool lines = false;
  for (int j = std::max(from, 0); j < end; ++j) {
    const TTextElement* e = page.Texts[j];
    if (e->Top > bottom) break;
    if (e->Top <= header.Bottom || header.Texts.contains(e)) continue;
    if (dated && !e->OnLineOf(*dated)) return 2;
    if (!line)
      line = e;
    else if (!e->OnLineOf(*line))
      lines = true;
    if (e->isDate()) dated = e;
  }
  return lines && !dated ? 2 : 1;
}

// The cells are the elements under the title, on the next lines, that stand under no other
// title more than under this one.
TCellKinds CellsUnder(const TPage& page, const TTableHeader& header, const TTextElement& title,
                      int from) {
  constexpr int kLinesLookedAt = 8;
  constexpr int kElementsLookedAt = 120;
  const auto overlap = [](const TTextElement& a, const TTextElement& b) {
    return std::min(a.Right(), b.Right()) - std::max(a.Left, b.Left);
  };
  TCellKinds kinds;
  const int bottom = header.Bottom + kLinesLookedAt * 2 * title.Height;
  const int end = std::min(static_cast<int>(page.Texts.Count()), from + kElementsLookedAt);
  for (int j = from; j < end; ++j) {
    const TTextElement* e = page.Texts[j];
    if (e->Top > bottom) break;
    if (e->Top <= header.Bottom || header.Texts.contains(e) || overlap(*e, title) < 0) continue;
    bool nearer = false;
    for (const TTextElement* h : header.Texts)
      if (h != &title && overlap(*e, *h) > overlap(*e, title)) nearer = true;
    if (nearer) continue;
    ++kinds.all;
    if (e->isDate())
      ++kinds.dates;
    else if (e->isAmount() && HasDecimals(e->Value()))
      ++kinds.amounts;
    else if (e->isText())
      ++kinds.texts;
  }
  return kinds;
}

// A column whose title no list knows takes its role from its cells where the header lacks that
// role: dates make the date column, amounts with decimals the amount column, text the
// description. Otherwise it stays a column without a role, whose cells are read by none.
void NameUnknownColumnsByCells(const TPage& page, TCompleteTable& table,
                               const QList<TTextElement*>& unknown, int from) {
  const int fewest = FewestCells(page, table.Header, from);
  for (TTextElement* u : unknown) {
    if (!table.Header.Texts.contains(u)) continue;
    const TCellKinds k = CellsUnder(page, table.Header, *u, from);
    if (k.all < fewest) continue;
    const THeaderKind map = table.HeaderMap();
    QString name;
    if (2 * k.dates > k.all && !(map & hkDate))
      name = QStringLiteral("DATE");
    else if (2 * k.amounts > k.all && !(map & hkAmount))
      name = QStringLiteral("AMOUNT");
    else if (2 * k.texts > k.all && !(map & hkDescription))
      name = QStringLiteral("DESCRIPTION");
    if (name.isEmpty()) continue;
    FX_LOG(QStringLiteral("unknown title ") + u->Value() + QStringLiteral(" read as ") + name);
    u->SetValue(name);
  }
}

// A text title whose cells all reach over from the column left of it, none its own, is the rest
// of that column's title, split from it ("Transaction" "Reference" given as one piece): the
// column takes it in, keeping its name, so that long descriptions are not cut at it. Two such
// cells show it; on a page that ends with the table's first row, its one cell does where it
// reaches under the whole of both titles (a cell that starts left of its title reaches under the
// end of the title before it, not over all of it).
void JoinTitlesWithoutCellsOfTheirOwn(const TPage& page, TTableHeader& header, int from) {
  constexpr int kLinesLookedAt = 8;
  constexpr int kElementsLookedAt = 120;
  constexpr int kFewestCells = 2;
  const int fewest = FewestCells(page, header, from);
  const int end = std::min(static_cast<int>(page.Texts.Count()), from + kElementsLookedAt);
  for (int i = 0; i + 1 < header.Texts.size(); ++i) {
    TTextElement* q = header.Texts[i];
    const TTextElement* r = header.Texts[i + 1];
    if (!q->OnLineOf(*r) || TCompleteTable::IsAmountColumn(q->Value()) ||
        TCompleteTable::IsAmountColumn(r->Value()) || TCompleteTable::IsDateColumn(q->Value()) ||
        TCompleteTable::IsDateColumn(r->Value()))
      continue;
    const int bottom = header.Bottom + kLinesLookedAt * 2 * r->Height;
    int spanning = 0;
    bool whole = false;
    bool own = false;
    for (int j = std::max(from, 0); j < end && !own; ++j) {
      const TTextElement* e = page.Texts[j];
      if (e->Top > bottom) break;
      if (e->Top <= header.Bottom || !e->FitsElementVertically(*r)) continue;
      if (e->Left < q->Right() && e->Right() > r->Left) {
        ++spanning;
        whole = whole || (e->Left <= q->Left && e->Right() >= r->Right());
      } else if (!(e->isAmount() && HasDecimals(e->Value())))  // money of a balance line
        own = true;
    }
    if (own || (spanning < kFewestCells && !(fewest == 1 && whole))) continue;
    FX_LOG(QStringLiteral("title without cells of its own joined: ") + r->Value());
    const QString name = q->Value();
    MergeInHeader(header, i, true);
    q->SetValue(name);
    --i;
  }
}

// A second title read as a date ("Transaction details" beside "Date") over cells of text and
// no date is the description, where the header has none: no description is made up beside it.
void NameDescriptionByCells(const TPage& page, TCompleteTable& table, int from) {
  if (table.HeaderMap() & hkDescription) return;
  const int fewest = FewestCells(page, table.Header, from);
  bool dateLeft = false;
  for (TTextElement* t : std::as_const(table.Header.Texts)) {
    if (TCompleteTable::HeaderTextMap(t->Value()) != hkDate) continue;
    if (!dateLeft) {
      dateLeft = true;
      continue;
    }
    const TCellKinds k = CellsUnder(page, table.Header, *t, from);
    if (k.all < fewest || k.dates > 0 || 2 * k.texts <= k.all) continue;
    FX_LOG(QStringLiteral("title ") + t->Value() + QStringLiteral(" over text read as DESCRIPTION"));
    t->SetValue(QStringLiteral("DESCRIPTION"));
    return;
  }
}

// Whether most lines under the header, up to the first line holding a lone text (a section
// title, an end note), carry a date in the date column: a list of transactions, not a box of
// totals with a dated opening and closing line.
bool MostLinesDated(const TPage& page, const TTableHeader& header, int from) {
  constexpr int kLinesLookedAt = 10;
  constexpr int kElementsLookedAt = 120;
  const TTextElement* dateTitle = nullptr;
  for (const TTextElement* h : header.Texts)
    if (!dateTitle && TCompleteTable::IsDateColumn(h->Value())) dateTitle = h;
  if (!dateTitle) return false;
  const int end = std::min(static_cast<int>(page.Texts.Count()), from + kElementsLookedAt);
  int lines = 0, dated = 0, inLine = 0;
  bool lineDated = false;
  const TTextElement* lineStart = nullptr;
  const auto closeLine = [&]() {
    ++lines;
    if (lineDated) ++dated;
  };
  for (int j = std::max(from, 0); j < end && lines < kLinesLookedAt; ++j) {
    const TTextElement* e = page.Texts[j];
    if (e->Top <= header.Bottom) continue;
    if (lineStart && !e->OnLineOf(*lineStart)) {
      if (inLine == 1 && lineStart->isText()) break;
      closeLine();
      lineStart = nullptr;
    }
    if (!lineStart) {
      lineStart = e;
      inLine = 0;
      lineDated = false;
    }
    ++inLine;
    if (e->isDate() && e->Left < dateTitle->Right() && dateTitle->Left < e->Right())
      lineDated = true;
  }
  if (lineStart && !(inLine == 1 && lineStart->isText())) closeLine();
  return lines > 0 && 2 * dated > lines;
}

// A summary title printed right over the titles of dated rows with their own descriptions and
// money heads a list of transactions, however the statement names it: the table is read. A
// summary of totals has neither such titles nor dated rows, and a list of pending rows is not
// called a summary.
void ReadTableUnderSummaryTitle(const TPage& page, TCompleteTable& table, int ifirst,
                                int rows) {
  static const TWordList summaryWords{u"SUMMARY", u"OVERVIEW"};
  const TTableHeader& header = table.Header;
  if (!table.skip || !table.debits || !table.credits || table.HeaderText.isEmpty() ||
      !MatchesAnywhere(table.HeaderText, summaryWords))
    return;
  const THeaderKind map = table.HeaderMap();
  const bool printedDescription =
      std::any_of(header.Texts.begin(), header.Texts.end(), [&](const TTextElement* t) {
        return MatchesStart(t->Value(), MemoTitleWords()) && page.Texts.IndexOf(t) >= 0;
      });
  if (!(map & hkDate) || !(map & (hkDebit | hkCredit)) || !printedDescription) return;
  const TTextElement* title = nullptr;
  for (int j = std::min(ifirst, static_cast<int>(page.Texts.Count())) - 1; j >= 0 && !title; --j)
    if (page.Texts[j]->Bottom() < header.Top) title = page.Texts[j];
  if (!title || header.Top - title->Bottom() >= title->Height ||
      title->Value().simplified().compare(table.HeaderText.simplified(), Qt::CaseInsensitive) != 0 ||
      !MostLinesDated(page, header, rows))
    return;
  FX_LOG(QStringLiteral("summary title heads the table: ") + title->Value());
  table.skip = table.debits = table.credits = false;
}

}  // namespace

void THeaderDetection::JoinStackedTitleWords(TPage& page) {
  // The page's text elements in lines, top to bottom; each line left to right.
  QList<TTextElement*> texts;
  for (int i = 0; i < page.Texts.Count(); ++i)
    if (page.Texts[i]->isText()) texts.append(page.Texts[i]);
  std::stable_sort(texts.begin(), texts.end(), [](const TTextElement* x, const TTextElement* y) {
    return x->Top < y->Top || (x->Top == y->Top && x->Left < y->Left);
  });
  QList<QList<TTextElement*>> lines;
  for (TTextElement* t : texts)
    if (!lines.isEmpty() && t->OnLineOf(*lines.last().first()))
      lines.last().append(t);
    else
      lines.append({t});
  for (QList<TTextElement*>& line : lines)
    std::sort(line.begin(), line.end(),
              [](const TTextElement* x, const TTextElement* y) { return x->Left < y->Left; });

  const auto titleWords = [](const QList<TTextElement*>& line) {
    int titles = 0;
    for (const TTextElement* t : line) {
      if (HasDigit(t->Value())) return -1;
      if (THeaderDetection::HeaderMatch(t->Value())) ++titles;
    }
    return titles;
  };
  QList<TTextElement*> joined;
  for (qsizetype k = 0; k + 1 < lines.size(); ++k) {
    const QList<TTextElement*>& upper = lines[k];
    const QList<TTextElement*>& lower = lines[k + 1];
    if (upper.size() >= lower.size() || titleWords(lower) < 2 || titleWords(upper) < 0) continue;
    // Each upper word stands over one title, aligned with it by an edge or its middle, and
    // reaches over no neighbouring title.
    QList<TTextElement*> under;
    for (const TTextElement* u : upper) {
      TTextElement* title = nullptr;
      for (qsizetype j = 0; j < lower.size() && !title; ++j) {
        TTextElement* l = lower[j];
        const int slack = l->Height;
        const bool aligned = std::abs(u->Left - l->Left) <= slack ||
                             std::abs(u->Right() - l->Right()) <= slack ||
                             std::abs((u->Left + u->Right()) - (l->Left + l->Right())) <= 2 * slack;
        const bool alone = (j == 0 || u->Left > lower[j - 1]->Right()) &&
                           (j + 1 == lower.size() || u->Right() < lower[j + 1]->Left);
        // One title's lines: the same letters, printed at a title's line pitch. A section
        // title over the header is larger or stands further off.
        const int gap = l->Top - u->Bottom();
        const bool wrapped = std::abs(u->Height - l->Height) <= 2 && gap >= 0 && 2 * gap < l->Height;
        if (aligned && alone && wrapped && !under.contains(l)) title = l;
      }
      if (!title) break;
      under.append(title);
    }
    if (under.size() != upper.size()) continue;
    for (qsizetype j = 0; j < upper.size(); ++j) {
      FX_LOG(QStringLiteral("stacked title joined: ") + upper[j]->Value() + u' ' +
             under[j]->Value());
      under[j]->SetValue(upper[j]->Value() + u' ' + under[j]->Value());
      joined.append(upper[j]);
    }
    ++k;  // the lower line, now holding the whole titles, is no upper line of the next
  }
  for (int i = page.Texts.Count() - 1; i >= 0 && !joined.isEmpty(); --i)
    if (joined.removeOne(page.Texts[i])) page.Texts.Delete(i);
}

void THeaderDetection::JoinWrappedTitleEnd(TPage& page, int i) {
  TTextElement* item = page.Texts[i];
  if (item->isText() && !MatchesWhole(item->Value(), AllHeaderWords()))
    ::JoinWrappedTitleEnd(page, item, i);
}

bool THeaderDetection::FindHeader(TPage& page, TCompleteTable& table, TTextElement* first,
                                  int& ifirst, const TBankLayout& layout) {
  TTitleWalk w(page, table, first, ifirst, layout);
  TTableHeader& header = table.Header;
  header.Clear();
  PrepareFirstTitle(page, first, ifirst);
  CollectTitles(w);
  TakeUnknownTitlesBeforeStackedTitle(w);
  FX_LOG(QStringLiteral("header collected"));
  if (header.Texts.isEmpty()) return false;
  KeepMainLineTitles(w, ifirst);
  DropTitleOverSeveralTitles(header);
  if (header.Texts.isEmpty()) return false;
  const TTextElement* above = JoinUpperDateTitles(page, header, ifirst);
  DropLowerTitleLine(page, header, ifirst, w.N);
  NameUnknownColumnsByCells(page, table, w.taken, w.N);
  if (!CompleteOrGiveUp(table, above)) return false;
  SortTextElements(header.Texts, TextElementColumnComparer);
  JoinNeighbouringTitles(header);
  JoinTitlesWithoutCellsOfTheirOwn(page, header, w.N);
  NameDescriptionByCells(page, table, w.N);
  AddMissingDescription(table);
  SettleMoneyTitles(header);
  MakeTitlesUnique(header);
  ReadTableUnderSummaryTitle(page, table, ifirst, w.N);
  ifirst = w.N;
  if (header.HasText(QStringLiteral("DUE DATE"), -1)) table.skip = true;
  return true;
}
