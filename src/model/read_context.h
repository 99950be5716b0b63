#pragma once

#include <QString>

// What a read depends on besides the text: the recognised bank layout and statement kind, the
// date orders, the year for dates printed without one and whether a dot separates dates. A read
// works on its own copy, so reads one after the other (or on other threads) do not see each
// other's findings.
//
// The read owns its context and hands it to what it calls: the statement run to its pages and
// tables, the session to the interchange readers. Nothing looks it up.
struct TReadContext {
  static constexpr int kStatementUnknown = 0;
  static constexpr int kBankStatement = 1;
  static constexpr int kCreditCardStatement = 2;

  // Recognised bank layout, by its number; 0 = none. The statement run reads the layout's traits
  // (TBankLayout), set with it; the page layer sees only those.
  int BankOption = 0;
  int StatementType = kStatementUnknown;
  // Date orders by their first letter ("m/d/y", "d/m/y", "y/m/d"): the one tried first, and the
  // one the last unambiguous date proved. A read that proved another order than it started from
  // is read again in the proved one.
  QString PreferredDateFormat = QStringLiteral("m/d/y");
  QString ConfirmedDateFormat = QStringLiteral("m/d/y");
  int DefaultYear = 0;  // year of dates printed without one
  int CurrentYear = 0;  // the user's year: no statement period lies after it
  bool DotIsSeparator = true;

  // Today's year for both years, dots separate, and the order of the locale's short date format
  // (year-first locales and the plain C locale give month-first).
  static TReadContext FromLocale();

  // Any spelling of an order ("DD.MM.YYYY"); unknown ones give month-first. Also the confirmed one.
  void SetPreferredDateFormat(const QString& format);
  bool RescanNeeded() const;  // the proved order differs from the preferred one
  void ConfirmedAsPreferred() { PreferredDateFormat = ConfirmedDateFormat; }
  // Notes an order a date proved: an index of the date helper's default formats, -1 none.
  void NoteProvedOrder(int order);
};
