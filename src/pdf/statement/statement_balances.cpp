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
#include "pdf/page/complete_table.h"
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

// A sum of money as balances are printed: two decimals, digits grouped or not ("8,009.60",
// "1 314,47", "2.853,82", "5684.22"), in lakhs and crores too ("8,65,352.79"); not a dotted date
// ("01.01.2020").
const QRegularExpression& MoneyPattern() {
  static const QRegularExpression money(QStringLiteral(
      "(?<![\\d.,])(?:\\d{1,3}(?:[.,' ]\\d{3})+|\\d{1,2}(?:,\\d{2})+,\\d{3}|\\d+)[.,]\\d{2}"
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
  qsizetype start = -1;
  while (it.hasNext()) start = it.next().capturedStart();
  if (start < 0) return std::nullopt;
  static const QString signsAndMarks = QStringLiteral("-+( $£€₹");
  while (start > 0 && signsAndMarks.contains(text[start - 1])) --start;
  return BalanceFromText(text.mid(start), unmarkedOwed);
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

// The money printed on a balance label's line: in the label itself or the nearest element right
// of it.
std::optional<double> MoneyBeside(const TTextElement& label, const TPage& page, bool unmarkedOwed) {
  if (std::optional<double> inside = MoneyIn(label.Value(), unmarkedOwed)) return inside;
  const TTextElement* nearest = nullptr;
  for (const TTextElement* e : page.Texts) {
    if (e->Left <= label.Right() || !SameLine(label, *e) || !LooksLikeMoney(e->Value())) continue;
    if (!nearest || e->Left < nearest->Left) nearest = e;
  }
  if (!nearest) return std::nullopt;
  return MoneyIn(nearest->Value(), unmarkedOwed);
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
  std::optional<TKey> firstRow, lastRow;
  for (const TParsedTransaction* t : rows) {
    const TCents amount = ToCents(t->Amount());
    const double printed = t->Balance();
    input.Rows.append({amount, printed != 0 ? std::optional(ToCents(printed)) : std::nullopt});
    if (!t->Origin().OnPage()) continue;
    const TKey key = OriginKey(t->Origin());
    taken.insert(key);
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
      if (TotalKindOf(text) != TTotalKind::Balance) continue;
      const std::optional<double> value = RowBalance(*line, roles, table->reversed);
      if (!value) continue;
      TPrinted p{line->Origin.Page, line->Origin.Top, line->Origin.Left, RoleOf(text),
                 ToCents(*value)};
      if (p.Role == TRole::None && firstRow && p.Key() < *firstRow) p.Role = TRole::Opening;
      if (p.Role == TRole::None && lastRow && p.Key() > *lastRow) p.Role = TRole::Closing;
      if (p.Role != TRole::None) printed.append(p);
    }
  }
  const qsizetype fromRows = printed.size();
  // Lines beside the tables (a summary box) say which balance they are.
  for (const TPage* page : pages) {
    for (const TTextElement* e : page->Texts) {
      if (inTables.contains(e) || IsSentence(e->Value()) ||
          TotalKindOf(e->Value()) != TTotalKind::Balance)
        continue;
      const TRole role = RoleOf(e->Value());
      if (role == TRole::None) continue;
      const std::optional<double> value = MoneyBeside(*e, *page, card);
      if (!value) continue;
      printed.append({page->Number, e->Top, e->Left, role, ToCents(*value)});
    }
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
