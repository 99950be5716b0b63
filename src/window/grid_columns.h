#pragma once

#include <QHash>
#include <QList>
#include <QString>

class TSession;

// Which of the grid's 51 columns show. A compact set always (row, date, amount, payee, memo,
// category, account, balance, file); the others only where some row holds a value in them, so
// that a bank statement does not show 8 split columns of "0.00"; columns that repeat others
// (deposit and withdrawal beside the amount, the rate of 1, debit/credit, the initiated date)
// only when asked. What the user chose in the header's menu stands over all of it.
class TGridColumns {
 public:
  // Shown or not, per column; choices maps a column to the user's choice.
  static QList<bool> Shown(const TSession& session, const QHash<int, bool>& choices);
  // The stored form of the choices, "5+,31-" (column and + shown or - hidden), and back; parts
  // that do not read are skipped.
  static QString ChoicesText(const QHash<int, bool>& choices);
  static QHash<int, bool> ChoicesFromText(const QString& text);
};
