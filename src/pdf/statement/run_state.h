#pragma once

#include <QString>
#include <QStringList>

#include "model/read_context.h"
#include "pdf/page/bank_layout.h"

// What one statement run keeps beside its tables: the recognised bank layout and statement
// kind, and the flags its pieces hand to each other.
//
// The bank option and the statement type live in the run's TReadContext (the table model reads
// the statement type from there while the run is in progress); the run reaches them through these
// two references into the context it is given, the driver's or a test's own. The pieces of the
// run hand that context to the pages' elements and the tables they make. The layout's traits go
// to the tables with each new table.
struct TStatementRunState {
  explicit TStatementRunState(TReadContext& context)
      : Context(context), BankOption(context.BankOption), StatementType(context.StatementType) {}

  TReadContext& Context;
  int& BankOption;     // 0 none, else the layout number of the bank recognition
  int& StatementType;  // a statement kind of TReadContext
  // The traits of the recognised bank's layout; set with the bank option, by the recognition.
  TBankLayout Layout;

  bool WebPrinted = false;  // printed from a browser: a page starts with "https://"
  // A section title that closes a table hands its header to the next table.
  bool KeepHeaderOnSection = true;
  // Headers are searched only while the current table lists checks.
  bool HeadersOnlyInCheckTables = false;
  bool SkipRestOfPage = false;  // reset at the start of each page's element walk
  // The traits the pages showed not to hold, each once, with what showed it: a bank's layout
  // changes, and its statements in a layout the traits do not describe read as the common one.
  QStringList OverruledTraits;

  // Switches trait off for the rest of the run, noting why.
  void Overrule(bool TBankLayout::*trait, const QString& name, const QString& evidence) {
    if (!(Layout.*trait)) return;
    Layout.*trait = false;
    OverruledTraits.append(OverruleNote(name, evidence));
  }
  static QString OverruleNote(const QString& name, const QString& evidence) {
    return QStringLiteral("layout trait %1 of the bank does not hold: %2").arg(name, evidence);
  }
};
