#include "shell/mapping.h"

#include <QSet>

#include <algorithm>
#include <utility>

#include "model/parsed_transaction.h"
#include "model/payee_text.h"

TMappingTable MappingFromStrings(const QStringList& lines) {
  TMappingTable table;
  for (const QString& line : lines) {
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
      table.append({line, QString()});
    else
      table.append({line.left(eq), line.mid(eq + 1)});
  }
  return table;
}

QStringList MappingToStrings(const TMappingTable& table) {
  QStringList lines;
  for (const TMappingRow& row : table) lines.append(row.Input + u'=' + row.Output);
  return lines;
}

bool MappingHasInput(const TMappingTable& table, const QString& input) {
  return std::any_of(table.begin(), table.end(), [&input](const TMappingRow& row) {
    return row.Input.compare(input, Qt::CaseInsensitive) == 0;
  });
}

TMappingMatcher::TMappingMatcher(const TMappingTable& table) {
  for (const TMappingRow& row : table) {
    if (row.Output.isEmpty()) continue;
    TRule rule;
    rule.Key = row.Input.toUpper().trimmed();
    if (rule.Key.isEmpty()) continue;
    rule.Starts = rule.Key.startsWith(u'*');
    rule.Ends = rule.Key.endsWith(u'*');
    if (rule.Starts) rule.Key.remove(0, 1);
    if (rule.Ends && !rule.Key.isEmpty()) rule.Key.chop(1);
    rule.Output = row.Output;
    const bool matchesAll = rule.Key.isEmpty();
    FRules.push_back(std::move(rule));
    if (matchesAll) break;  // no later row is ever reached
  }
}

QString TMappingMatcher::Map(const QString& value, const QString& def) const {
  for (const TRule& rule : FRules) {
    if (rule.Key.isEmpty()) return rule.Output;
    // Searched in value itself (ignoring case) so that the cut positions are value's own.
    const qsizetype p = value.indexOf(rule.Key, 0, Qt::CaseInsensitive);
    if (p < 0) continue;
    if (rule.Starts && rule.Ends) return rule.Output;
    if (rule.Ends) return value.left(p) + rule.Output;
    if (rule.Starts) return rule.Output + value.mid(p + rule.Key.size());
    return value.left(p) + rule.Output + value.mid(p + rule.Key.size());
  }
  return def;
}

QString MapText(const QString& value, const TMappingTable& table, const QString& def) {
  return TMappingMatcher(table).Map(value, def);
}

void MappingCleanup(TMappingTable& table) {
  table.removeIf(
      [](const TMappingRow& row) { return row.Input.isEmpty() || row.Output.isEmpty(); });
}

namespace {

void SortNames(QStringList& names) {
  std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) < 0;
  });
}

// Appends the names that have no row yet (ignoring case), each once. The inputs are looked up in
// a set: a year of statements holds thousands of distinct payees.
void AddSuggestions(TMappingTable& table, const QStringList& names) {
  QSet<QString> known;
  known.reserve(table.size() + names.size());
  for (const TMappingRow& row : table) known.insert(row.Input.toCaseFolded());
  for (const QString& name : names) {
    const QString key = name.toCaseFolded();
    if (known.contains(key)) continue;
    known.insert(key);
    table.append({name, QString()});
  }
}

}  // namespace

void FillPayeeCategoryMapping(const QList<TParsedTransaction*>& transactions,
                              TMappingTables& tables) {
  MappingCleanup(tables.Category);
  MappingCleanup(tables.PayeeCategory);
  MappingCleanup(tables.Payee);
  // Each text once: a later copy of the same text can change neither the sorted order of the
  // others nor which spelling AddSuggestions keeps, and the sort then runs over few names.
  QStringList payees, categories;
  QSet<QString> seenPayees, seenCategories;
  auto addOnce = [](QStringList& list, QSet<QString>& seen, const QString& text) {
    if (text.isEmpty() || seen.contains(text)) return;
    seen.insert(text);
    list.append(text);
  };
  for (const TParsedTransaction* t : transactions) {
    addOnce(payees, seenPayees, t->Payee());
    addOnce(categories, seenCategories, t->RawJustCategory());
  }
  SortNames(payees);
  SortNames(categories);
  AddSuggestions(tables.PayeeCategory, payees);
  AddSuggestions(tables.Payee, payees);
  AddSuggestions(tables.Category, categories);
}

void ApplyMemoPayeeMapping(TParsedTransaction& t, const TMemoPayeeOptions& options,
                           const TMappingMatchers& matchers) {
  QString memo = t.RawMemo();
  QString name = t.RawName();
  if (options.SwitchPayeeMemo) std::swap(memo, name);
  t.SetMemo(memo);
  if (t.Memo().isEmpty() && !t.Reference2().isEmpty())
    t.SetMemo(QStringLiteral("Reference ") + t.Reference2());
  if (!name.isEmpty())
    t.SetPayee(name);
  else if (options.DuplicatePayeeMemo)
    t.SetPayee(ExtractPayee(options.SwitchPayeeMemo || t.PayeeSourceText().isEmpty()
                                ? t.Memo()
                                : t.PayeeSourceText()));
  else
    t.SetPayee(QString());
  // The switch works both ways: a row that names its payee but has no memo (a QIF or OFX row
  // without one) gets the payee as its memo.
  if (options.DuplicatePayeeMemo && t.Memo().isEmpty()) t.SetMemo(t.Payee());
  t.SetMappedPayee(matchers.Payee.Map(t.Payee(), t.Payee()));
  const QString payeeCategory = matchers.PayeeCategory.Map(t.Payee(), t.RawJustCategory());
  t.SetMappedCategory(matchers.Category.Map(t.RawJustCategory(), payeeCategory));
}

void ApplyMemoPayeeMapping(TParsedTransaction& t, const TMemoPayeeOptions& options,
                           const TMappingTables& tables) {
  ApplyMemoPayeeMapping(t, options, TMappingMatchers(tables));
}
