#include "pdf/statement/statement_balances.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>
#include <utility>

#include "model/amount_text.h"
#include "model/read_context.h"
#include "model/vocabulary.h"
#include "pdf/page/complete_table.h"
#include "pdf/page/word_lists.h"
#include "pdf/statement/column_roles.h"
#include "pdf/statement/transaction_assembly.h"

namespace {

enum class TRole { None, Opening, Closing };

// Words that place a balance at the start or the end of the statement, upper case without
// accents. A balance carried forward to the next page closes nothing.
const QSet<QString>& OpeningWords() {
  static const QSet<QString> words{
      "OPENING",    "OPEN",         "START",    "STARTING", "BEGINNING",  "BEGIN",
      "PREVIOUS",   "PRIOR",        "BROUGHT",  "FORWARD",  "LAST",       "ANTERIOR",
      "ANTERIORE",  "INICIAL",      "INIZIALE", "ANCIEN",   "PRECEDENT",  "PRECEDENTE",
      "ALTER",      "ALTES",        "ALTEN",    "AWAL",     "OORGEBRING", "OPENINGSALDO",
      "BEGINSALDO", "ANFANGSSALDO", "VORTRAG"};
  return words;
}

const QSet<QString>& ClosingWords() {
  static const QSet<QString> words{"CLOSING", "CLOSE",     "END",      "ENDING",         "NEW",
                                   "NOUVEAU", "NOUVEL",    "NEUER",    "NEUES",          "NEUEN",
                                   "FINAL",   "FINALE",    "AKHIR",    "ACTUAL",         "ATUAL",
                                   "ATTUALE", "EINDSALDO", "ENDSALDO", "AFSLUITINGSALDO"};
  return words;
}

QString WithoutAccents(const QString& text) {
  QString plain = text.normalized(QString::NormalizationForm_D);
  plain.removeIf([](QChar c) { return c.category() == QChar::Mark_NonSpacing; });
  return plain.toUpper();
}

TRole RoleOf(const QString& text) {
  static const QRegularExpression nonLetters(QStringLiteral("[^\\p{L}]+"));
  const QStringList words = WithoutAccents(text).split(nonLetters, Qt::SkipEmptyParts);
  if (words.contains(QStringLiteral("CARRIED"))) return TRole::None;
  const auto any = [&words](const QSet<QString>& set) {
    return std::any_of(words.begin(), words.end(),
                       [&set](const QString& w) { return set.contains(w); });
  };
  const bool opening = any(OpeningWords());
  const bool closing = any(ClosingWords());
  if (opening == closing) return TRole::None;
  return opening ? TRole::Opening : TRole::Closing;
}

// What a card's holder owes at the close, named without a closing balance's words ("Total Amount
// Due", "Total Outstanding").
bool NamesAmountOwed(const QString& text) {
  static const TWordList words(TVocabulary::Carried().Words(QStringLiteral("amount owed phrases")));
  return MatchesWholeWords(text, words);
}

// Whether a label names the opening or the closing balance. A card's amount owed is its closing
// balance, though its words name a total.
TRole LabelRole(const QString& text, bool card) {
  if (TotalKindOf(text) == TTotalKind::Balance) {
    const TRole role = RoleOf(text);
    if (role != TRole::None) return role;
  }
  return card && NamesAmountOwed(text) ? TRole::Closing : TRole::None;
}

// A sum of money as balances are printed: two decimals, digits grouped or not ("8,009.60",
// "1 314,47", "2.853,82", "5684.22"), in lakhs and crores too ("8,65,352.79"), a blank before the
// decimals as a picture's reading leaves it ("702 .10"); not a dotted date
// ("01.01.2020").
const QRegularExpression& MoneyPattern() {
  static const QRegularExpression money(QStringLiteral(
      "(?<![\\d.,])(?:\\d{1,3}(?:[.,' ]\\d{3})+|\\d{1,2}(?:,\\d{2})+,\\d{3}|\\d+) ?[.,]\\d{2}"
      "(?!\\d|[.,]\\d)"));
  return money;
}

// A label runs to a few words; a sentence that names a balance ("interest on the new balance
// and on all purchases") labels no figure beside it.
bool IsSentence(const QString& text) {
  static const QRegularExpression blanks(QStringLiteral("\\s+"));
  return text.simplified().split(blanks).size() > 6;
}

bool LooksLikeMoney(const QString& text) {
  return MoneyPattern().match(text).hasMatch();
}

// The last sum of money in text with its sign and marks ("Opening balance: $50.00 CR"), in the
// holder's view.
std::optional<double> MoneyIn(const QString& text, bool unmarkedOwed) {
  QRegularExpressionMatchIterator it = MoneyPattern().globalMatch(text);
  QRegularExpressionMatch last;
  while (it.hasNext()) last = it.next();
  if (!last.hasMatch()) return std::nullopt;
  // Every figure the pattern takes ends in two decimals: its digits give its size whatever the
  // separators ("2.853.82" misprinted, "702 .10" read from a picture); the text around it gives
  // the sign and the marks.
  const QString figure = last.captured();
  qint64 cents = 0;
  for (const QChar c : figure)
    if (c.isDigit()) cents = cents * 10 + c.digitValue();
  qsizetype start = last.capturedStart();
  static const QString signsAndMarks = QStringLiteral("-+( $£€₹");
  while (start > 0 && signsAndMarks.contains(text[start - 1])) --start;
  const QString marks =
      text.mid(start, last.capturedStart() - start) + u'1' + text.mid(last.capturedEnd());
  const double sign = BalanceFromText(marks, unmarkedOwed) < 0 ? -1 : 1;
  return sign * static_cast<double>(cents) / 100.0;
}

// A balance as printed, where it stands on the page.
struct TPrinted {
  int Page = 0;
  int Top = 0;
  int Left = 0;
  TRole Role = TRole::None;
  TCents Amount = 0;

  auto Key() const { return std::tuple(Page, Top, Left); }
};

auto OriginKey(const TRowOrigin& o) {
  return std::tuple(o.Page, o.Top, o.Left);
}

// The value of a table row's balance in the holder's view: its balance column, else a money
// column, which gives the sign (a balance in the debit column is overdrawn). A table that
// reversed its signs at assembly prints what is owed.
std::optional<double> RowBalance(const TLine& line, const TColumnRoles& roles, bool reversed) {
  const auto at = [&line](int column) -> const TTextElement* {
    if (column < 0 || column >= line.Texts.size()) return nullptr;
    const TTextElement* e = line.Texts[column];
    return LooksLikeMoney(e->Value()) ? e : nullptr;
  };
  const double sign = reversed ? -1 : 1;
  if (const TTextElement* e = at(roles.Balance)) return BalanceFromText(e->Value(), reversed);
  if (const TTextElement* e = at(roles.Credit)) return sign * std::fabs(e->AmountValue());
  if (const TTextElement* e = at(roles.Debit)) return -sign * std::fabs(e->AmountValue());
  if (const TTextElement* e = at(roles.Amount)) return sign * e->AmountValue();
  return std::nullopt;
}

QString LineText(const TLine& line) {
  QStringList parts;
  for (const TTextElement* e : line.Texts)
    if (!e->IsArtificial && !e->Value().isEmpty()) parts.append(e->Value());
  return parts.join(u' ');
}

bool SameLine(const TTextElement& a, const TTextElement& b) {
  return std::abs(a.Middle() - b.Middle()) <= std::max(a.Height, b.Height) / 2;
}

// "Cr" or "Dr" printed apart after a figure ("1,289.00  Dr").
bool IsBalanceMark(const QString& text) {
  static const QRegularExpression mark(QStringLiteral("^(?:CR|DR|C|D)\\.?$"),
                                       QRegularExpression::CaseInsensitiveOption);
  return mark.match(text).hasMatch();
}

// The figure's value with the Cr or Dr mark printed just after it.
std::optional<double> FigureValue(const TTextElement& figure, const QList<TTextElement*>& texts,
                                  bool unmarkedOwed) {
  QString text = figure.Value();
  for (const TTextElement* e : texts)
    if (e != &figure && e->Left > figure.Right() && figure.Touches(*e) &&
        IsBalanceMark(e->Value())) {
      text += u' ' + e->Value();
      break;
    }
  return MoneyIn(text, unmarkedOwed);
}

// The money printed on a balance label's line: in the label itself or the nearest element right
// of it.
std::optional<double> MoneyBeside(const TTextElement& label, const QList<TTextElement*>& texts,
                                  bool unmarkedOwed) {
  if (std::optional<double> inside = MoneyIn(label.Value(), unmarkedOwed)) return inside;
  const TTextElement* nearest = nullptr;
  for (const TTextElement* e : texts) {
    if (e->Left <= label.Right() || !SameLine(label, *e) || !LooksLikeMoney(e->Value())) continue;
    if (!nearest || e->Left < nearest->Left) nearest = e;
  }
  if (!nearest) return std::nullopt;
  return FigureValue(*nearest, texts, unmarkedOwed);
}

// Which of the figures under a title belongs to it: the one figure of its cell, or for a row of
// titles printed as one text, the first or the last of the row.
enum class TUnder { Only, First, Last };

bool HasWord(const QString& text) {
  static const QRegularExpression word(QStringLiteral("\\p{L}{4,}"));
  return word.match(text).hasMatch();
}

// The figure printed under a title, in the title's cell: from the title to the next text on its
// line, on the nearest line below that holds money, with nothing but units
// ("EUR", "( $ )") between. A figure with another right under it heads a column of a table, not
// a summary cell.
std::optional<double> FigureUnder(const TTextElement& title, const QList<TTextElement*>& texts,
                                  int pageWidth, TUnder which, bool unmarkedOwed) {
  // Figures stand under their titles or right of them, up to the next title; a currency sign may
  // stick out a little to the left.
  int cellLeft = title.Left - title.Height, cellRight = pageWidth;
  for (const TTextElement* e : texts) {
    if (e == &title || !SameLine(title, *e)) continue;
    if (e->Right() < title.Left) cellLeft = std::max(cellLeft, e->Right());
    if (e->Left > title.Right()) cellRight = std::min(cellRight, e->Left);
  }
  const int reach = title.Bottom() + 4 * title.Height;
  const auto inCell = [&](const TTextElement& e) {
    return e.HMiddle() > cellLeft && e.HMiddle() < cellRight && e.Top > title.Middle() &&
           !SameLine(title, e);
  };
  const TTextElement* first = nullptr;  // the topmost figure below the title in its cell
  for (const TTextElement* e : texts)
    if (e->Top <= reach && inCell(*e) && LooksLikeMoney(e->Value()) &&
        (!first || e->Top < first->Top))
      first = e;
  if (!first) return std::nullopt;
  QList<const TTextElement*> row;
  for (const TTextElement* e : texts) {
    if (!inCell(*e)) continue;
    const bool onRow = SameLine(*first, *e);
    if (!onRow && e->Bottom() < first->Top && HasWord(e->Value())) return std::nullopt;
    if (onRow && LooksLikeMoney(e->Value())) row.append(e);
  }
  std::sort(row.begin(), row.end(),
            [](const TTextElement* a, const TTextElement* b) { return a->Left < b->Left; });
  const TTextElement* figure = nullptr;
  if (which == TUnder::First) figure = row.first();
  if (which == TUnder::Last) figure = row.last();
  if (which == TUnder::Only) {
    for (const TTextElement* e : row)
      if (row.size() == 1 || (e->Left <= title.Right() && e->Right() >= title.Left)) figure = e;
  }
  if (!figure) return std::nullopt;
  const TTextElement* below = nullptr;
  for (const TTextElement* e : texts)
    if (e->Top > figure->Bottom() && e->Left <= figure->Right() && e->Right() >= figure->Left &&
        (!below || e->Top < below->Top))
      below = e;
  if (below && below->Top <= figure->Bottom() + 3 * figure->Height &&
      LooksLikeMoney(below->Value()))
    return std::nullopt;
  return FigureValue(*figure, texts, unmarkedOwed);
}

// A row of titles printed as one text and summed up as the figures under them are
// ("Previous Balance - Payments + Purchases = Total Due"): its first and its last title.
std::optional<std::pair<QString, QString>> SummedTitles(const QString& text) {
  if (!text.contains(u'=')) return std::nullopt;
  static const QRegularExpression signs(QStringLiteral("\\s[-+]\\s|="));
  const QStringList terms = text.split(signs, Qt::SkipEmptyParts);
  if (terms.size() < 3 || !text.section(u'=', -1).contains(QRegularExpression("\\p{L}")))
    return std::nullopt;
  return std::pair(terms.first().trimmed(), terms.last().trimmed());
}

// The balances a page's summary prints with its raw texts, as the extraction gave them before the
// run joined texts into rows: a label with its figure beside it or under it, or a summed row of
// titles over its figures. Labels inside the rows read are the rows' own words (a box stretched
// by a watermark over the page holds more than its text).
void SummaryBalances(const TPage& page, const QList<TRowOrigin>& rowsRead, bool card,
                     QList<TPrinted>& printed) {
  const QList<TTextElement*>& texts = page.Chars.Items();
  const auto inRowRead = [&](const TTextElement& e) {
    return std::any_of(rowsRead.begin(), rowsRead.end(), [&](const TRowOrigin& o) {
      return o.Page == page.Number && e.Middle() >= o.Top && e.Middle() <= o.Bottom &&
             e.HMiddle() >= o.Left && e.HMiddle() <= o.Right &&
             o.Text.contains(e.Value(), Qt::CaseInsensitive);
    });
  };
  const auto add = [&](const TTextElement& e, TRole role, std::optional<double> value) {
    if (role != TRole::None && value)
      printed.append({page.Number, e.Top, e.Left, role, ToCents(*value)});
  };
  for (const TTextElement* e : texts) {
    const QString& text = e->Value();
    if (const auto titles = SummedTitles(text)) {
      if (inRowRead(*e)) continue;
      add(*e, LabelRole(titles->first, card),
          FigureUnder(*e, texts, page.Width, TUnder::First, card));
      add(*e, LabelRole(titles->second, card),
          FigureUnder(*e, texts, page.Width, TUnder::Last, card));
      continue;
    }
    if (IsSentence(text)) continue;
    const TRole role = LabelRole(text, card);
    if (role == TRole::None || inRowRead(*e)) continue;
    std::optional<double> value = MoneyBeside(*e, texts, card);
    if (!value) value = FigureUnder(*e, texts, page.Width, TUnder::Only, card);
    add(*e, role, value);
  }
}

}  // namespace

TBalanceInput TStatementBalances::Find(const TPageList& pages, const QList<TCompleteTable*>& tables,
                                       const QList<TParsedTransaction*>& rows, int statementType) {
  // A card statement prints what is owed: the holder's view is its negative. Tables that
  // reversed their signs at assembly (every card table) did the same to their balances.
  const bool card = statementType == TReadContext::kCreditCardStatement;

  TBalanceInput input;
  using TKey = std::tuple<int, int, int>;
  std::set<TKey> taken;
  QList<TRowOrigin> rowsRead;
  std::optional<TKey> firstRow, lastRow;
  for (const TParsedTransaction* t : rows) {
    const TCents amount = ToCents(t->Amount());
    const double printed = t->Balance();
    input.Rows.append({amount, printed != 0 ? std::optional(ToCents(printed)) : std::nullopt});
    if (!t->Origin().OnPage()) continue;
    const TKey key = OriginKey(t->Origin());
    taken.insert(key);
    rowsRead.append(t->Origin());
    if (!firstRow || key < *firstRow) firstRow = key;
    if (!lastRow || key > *lastRow) lastRow = key;
  }

  QList<TPrinted> printed;
  QSet<const TTextElement*> inTables;  // elements of rows that tables read
  for (TCompleteTable* table : tables) {
    if (table->skip) continue;
    const TColumnRoles roles = TColumnRoles::Match(*table);
    for (const TTableRow* line : table->Lines) {
      for (const TTextElement* e : line->Texts) inTables.insert(e);
      if (!line->Origin.OnPage() || taken.count(OriginKey(line->Origin))) continue;
      const QString text = LineText(*line);
      const bool owed = card && NamesAmountOwed(text);
      if (TotalKindOf(text) != TTotalKind::Balance && !owed) continue;
      const std::optional<double> value = RowBalance(*line, roles, table->reversed);
      if (!value) continue;
      TPrinted p{line->Origin.Page, line->Origin.Top, line->Origin.Left, LabelRole(text, card),
                 ToCents(*value)};
      if (p.Role == TRole::None && firstRow && p.Key() < *firstRow) p.Role = TRole::Opening;
      if (p.Role == TRole::None && lastRow && p.Key() > *lastRow) p.Role = TRole::Closing;
      if (p.Role != TRole::None) printed.append(p);
    }
  }
  const qsizetype fromRows = printed.size();
  // Lines beside the tables (a summary box) say which balance they are.
  for (const TPage* page : pages) {
    const QList<TTextElement*>& texts = page->Texts.Items();
    for (const TTextElement* e : texts) {
      if (inTables.contains(e) || IsSentence(e->Value())) continue;
      const TRole role = LabelRole(e->Value(), card);
      if (role == TRole::None) continue;
      const std::optional<double> value = MoneyBeside(*e, texts, card);
      if (!value) continue;
      printed.append({page->Number, e->Top, e->Left, role, ToCents(*value)});
    }
    SummaryBalances(*page, rowsRead, card, printed);
  }

  // A balance row of a table stands in the chain of running balances it opens or closes; a box
  // beside the tables may sum up another period or account, and speaks only where no row does.
  // Of each, the first opening, and the closing printed first after the last row where one is
  // (the boxes of other account parts follow it), else the last.
  const auto settle = [&lastRow](QList<TPrinted> list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const TPrinted& a, const TPrinted& b) { return a.Key() < b.Key(); });
    std::pair<std::optional<TCents>, std::optional<TCents>> ends;
    bool closingAfterRows = false;
    for (const TPrinted& p : list) {
      if (p.Role == TRole::Opening && !ends.first) ends.first = p.Amount;
      if (p.Role != TRole::Closing) continue;
      const bool afterRows = lastRow && p.Key() > *lastRow;
      if (!afterRows || !closingAfterRows) ends.second = p.Amount;
      closingAfterRows = closingAfterRows || afterRows;
    }
    return ends;
  };
  const auto [rowOpening, rowClosing] = settle(printed.mid(0, fromRows));
  const auto [boxOpening, boxClosing] = settle(printed.mid(fromRows));
  input.Opening = rowOpening ? rowOpening : boxOpening;
  input.Closing = rowClosing ? rowClosing : boxClosing;
  return input;
}
