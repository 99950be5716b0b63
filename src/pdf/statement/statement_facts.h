#pragma once

#include <QString>

#include <optional>

#include "model/balance_check.h"
#include "model/parsed_transaction.h"  // TDateTime
#include "pdf/page/page.h"

// What a statement prints about itself beside its rows, for the outputs that name the account
// (OFX): its account number and bank id, its period and its closing balance.
//
// An id is taken only where a label of its own ("Account number", "IBAN", "Sort code", from the
// vocabulary's label lists) stands at the start of a short line with the figure after it, or
// alone with the figure as the nearest text to its right on its line or right under it. A label
// inside a sentence ("quote your account number when you call") or in a row's text (a line that
// starts with a date) names nothing, and nothing is guessed: a statement that prints no label has
// no id.
struct TStatementFacts {
  QString AccountId;  // as printed without blanks; a masked card number stays masked
  QString BankId;
  // The period the statement prints; 0 when none was read.
  TDateTime PeriodStart = 0;
  TDateTime PeriodEnd = 0;
  // The closing balance, only when the rows were proved to add up to it, and the day it holds
  // for: the period's end, else the last row's day.
  std::optional<TCents> Closing;
  TDateTime ClosingDate = 0;

  // The ids printed on the first pages, as extracted (before the run joins or drops elements).
  static void ReadIds(const TPageList& pages, TStatementFacts& facts);

  // The figure a labelled text gives: the label's figure in text itself, else in beside, else in
  // under (either may be null). Empty when text holds no label of kind or is a sentence.
  enum class TKind { Account, Bank };
  static QString LabelledFigure(TKind kind, const QString& text, const QString* beside,
                                const QString* under);
};
