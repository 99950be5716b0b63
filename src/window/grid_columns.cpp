/*
 * Decides for each grid column whether it shows, and turns the user's column choices into a short
 * text and back. Shown first gives each column the user's choice if there is one. Otherwise it
 * uses the column's kind: shown, hidden, or shown only once some row holds a value in it. That
 * last check reads the session's cell texts row by row. ChoicesText and ChoicesFromText convert
 * the choice map to and from the stored form.
 */
#include "window/grid_columns.h"

#include <QStringList>

#include <algorithm>

#include "output/parsed_transaction_view.h"
#include "shell/session.h"

namespace {

// Always shows whatever the rows hold; WithValues shows once a row has a value in it; Asked stays
// hidden unless the user chooses it.
enum class TKind { Always, WithValues, Asked };

// Every column not listed here falls to WithValues.
TKind KindOf(int column) {
  switch (column) {
    case 0:    // Row #
    case 1:    // Date
    case 2:    // Amount
    case 5:    // Name (Payee)
    case 6:    // Memo
    case 7:    // Category
    case 13:   // Balance
    case 26:   // Account Name
    case TSession::FileColumn:
      return TKind::Always;
    case 3:    // Deposit
    case 4:    // Withdrawal
    case 11:   // Rate
    case 25:   // DEBIT/CREDIT
    case 31:   // Initiated
      return TKind::Asked;
    default:
      return TKind::WithValues;
  }
}

// A cell that says nothing: empty, or a zero in any of the number formats.
bool IsEmptyValue(const QString& text) {
  // all_of over an empty text is true, so "" counts as empty; "0.00", "-0,00" and a lone "-" do
  // too, while "0.01" does not.
  return std::all_of(text.cbegin(), text.cend(),
                     [](QChar c) { return c == u'0' || c == u'.' || c == u',' || c == u'-'; });
}

}  // namespace

QList<bool> TGridColumns::Shown(const TSession& session, const QHash<int, bool>& choices) {
  // Columns run from 0 to FileColumn inclusive, so FileColumn is the last index.
  constexpr int kColumns = TSession::FileColumn + 1;
  QList<bool> shown(kColumns, false);
  QList<int> open;  // columns shown once a row holds a value in them
  for (int c = 0; c < kColumns; ++c) {
    // A stored choice beats the kind, so a hidden Always column or a shown Asked column follows
    // the user; an Asked column without a choice stays false.
    if (const auto choice = choices.constFind(c); choice != choices.cend())
      shown[c] = *choice;
    else if (KindOf(c) == TKind::Always)
      shown[c] = true;
    else if (KindOf(c) == TKind::WithValues)
      open.append(c);
  }
  const int rows = int(session.Rows().size());
  // Scanning stops once every WithValues column has found a value; removeIf drops each column at
  // its first non-empty cell, so later rows skip it.
  for (int r = 0; r < rows && !open.isEmpty(); ++r)
    open.removeIf([&](int c) {
      if (IsEmptyValue(session.CellText(r, c))) return false;
      shown[c] = true;
      return true;
    });
  return shown;
}

QString TGridColumns::ChoicesText(const QHash<int, bool>& choices) {
  QList<int> columns = choices.keys();
  std::sort(columns.begin(), columns.end());
  QStringList parts;
  // e.g. {31: false, 5: true} gives "5+,31-"; the sort keeps the text the same whatever the hash
  // order.
  for (int c : columns) parts << QString::number(c) + (choices.value(c) ? u'+' : u'-');
  return parts.join(u',');
}

QHash<int, bool> TGridColumns::ChoicesFromText(const QString& text) {
  QHash<int, bool> choices;
  for (const QString& part : text.split(u',', Qt::SkipEmptyParts)) {
    const QString p = part.trimmed();
    // A part without a trailing sign, or a sign alone such as "+", is skipped.
    if (p.size() < 2 || (p.back() != u'+' && p.back() != u'-')) continue;
    bool ok = false;
    const int c = p.first(p.size() - 1).toInt(&ok);
    // Non-numbers and columns past FileColumn are dropped; a column named twice keeps its last
    // part, since insert replaces.
    if (ok && c >= 0 && c <= TSession::FileColumn) choices.insert(c, p.back() == u'+');
  }
  return choices;
}
