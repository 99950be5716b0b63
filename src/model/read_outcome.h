#pragma once

#include <QList>
#include <QString>

#include "model/row_origin.h"

// What reading a statement came to, so that a file that gives no rows, or fewer than its pages
// show, says why: the user learns whether to switch recognition on, to suspect the digits, or to
// look at what a section title left out.
struct TReadOutcome {
  enum class TKind {
    Rows,        // transactions were taken
    NoText,      // no page had text (a scan, and recognition off or without result)
    NoFigures,   // text, but no date and no amount recognised in it
    AllLeftOut,  // rows that look like transactions were read, and every one left out
    NoTable,     // dates and amounts, but no row of a table of transactions
  };
  TKind Kind = TKind::Rows;
  int Taken = 0;
  // Rows with a date and an amount that a section or a repeat left out.
  int LeftOut = 0;
  // The reason that left out most of them, how many it left out and the title that decided it.
  TSkipReason MainReason = TSkipReason::SkippedSection;
  int MainCount = 0;
  QString Trigger;
  int TriggerPage = 0;

  // taken: transactions given; text, figures: whether any page held text, and a date or an
  // amount in it.
  static TReadOutcome Of(int taken, bool text, bool figures, const QList<TSkippedRow>& skipped);

  // The sentence for a file (named as shown) that gave no transactions; recognitionOff: pages
  // without text were not read from their pictures.
  QString NothingTakenText(const QString& fileName, bool recognitionOff) const;
  // The sentence for rows that look like transactions left out while others were taken; empty
  // when none were.
  QString LeftOutText() const;

 private:
  QString LeftOutCause() const;
};
