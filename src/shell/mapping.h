#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

class TParsedTransaction;

// One row of a mapping table: what to look for and what to put instead.
struct TMappingRow {
  QString Input;
  QString Output;
  bool operator==(const TMappingRow&) const = default;
};

// The rows of one of the three mapping tables, in table order.
using TMappingTable = QList<TMappingRow>;

// Stored tables are lines "input=output"; the input ends at the first "=".
TMappingTable MappingFromStrings(const QStringList& lines);
QStringList MappingToStrings(const TMappingTable& table);
bool MappingHasInput(const TMappingTable& table, const QString& input);  // ignoring case

// A table made ready for many values: the rows that can match, in table order, their inputs
// prepared once. After a load most rows are suggestions without an output, one per distinct
// payee; they match nothing, and leaving them out here keeps a value's look-up from growing
// with them.
class TMappingMatcher {
 public:
  explicit TMappingMatcher(const TMappingTable& table);
  // What MapText gives for value.
  QString Map(const QString& value, const QString& def) const;

 private:
  struct TRule {
    QString Key;  // the input upper-cased and trimmed, without its stars
    bool Starts = false;
    bool Ends = false;
    QString Output;
  };
  std::vector<TRule> FRules;
};

// The text table gives value, or def when no row matches. The first matching row wins. Inputs
// take four forms: "Payee" replaces the occurrence only, "Payee*" the occurrence and what
// follows, "*Payee" what precedes and the occurrence, "*Payee*" the whole value; "*" alone
// matches everything. Rows with an empty input or output are skipped. For many values, build a
// TMappingMatcher once.
QString MapText(const QString& value, const TMappingTable& table, const QString& def);

// Drops the rows that lack an input or an output.
void MappingCleanup(TMappingTable& table);

// The three tables of the mapping page.
struct TMappingTables {
  TMappingTable Payee;          // payee to mapped payee
  TMappingTable PayeeCategory;  // payee to category
  TMappingTable Category;       // raw category to mapped category
};

// After a load: cleans the tables and appends every payee and raw category of transactions that
// has no row yet, with an empty output, as a suggestion to fill in.
void FillPayeeCategoryMapping(const QList<TParsedTransaction*>& transactions,
                              TMappingTables& tables);

// The two switches of the memo and payee assembly.
struct TMemoPayeeOptions {
  bool SwitchPayeeMemo = false;    // exchange the raw name and the raw memo
  // Take the payee from the memo when the name is missing, and the memo from the payee when the
  // memo is missing.
  bool DuplicatePayeeMemo = true;
};

// The three tables made ready for filling many rows.
struct TMappingMatchers {
  explicit TMappingMatchers(const TMappingTables& tables)
      : Payee(tables.Payee), PayeeCategory(tables.PayeeCategory), Category(tables.Category) {}
  TMappingMatcher Payee;
  TMappingMatcher PayeeCategory;
  TMappingMatcher Category;
};

// Memo and payee assembled from the raw texts, then the mapped payee and category from the
// three tables (what filling a grid row does to its transaction).
void ApplyMemoPayeeMapping(TParsedTransaction& t, const TMemoPayeeOptions& options,
                           const TMappingMatchers& matchers);
// The same for one transaction.
void ApplyMemoPayeeMapping(TParsedTransaction& t, const TMemoPayeeOptions& options,
                           const TMappingTables& tables);
