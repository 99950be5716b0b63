#pragma once

#include <QList>
#include <QString>

#include <functional>

#include "support/pdf_fixture.h"

// Changes to a statement's pages that a person reading it sees past: each must leave the
// transactions read from a sample statement as they are. They work on the pieces of any fixture
// and find its table by what its lines hold (a date and an amount on one line, the title line
// just above the first such line), so a new sample statement is varied without a word of its own.
struct TStatementVariation {
  QString name;  // letters, digits and '_': part of a test's name
  QString what;  // printed when a case fails
  // Changes pdf, the sample at place `sample` of the list (a variation may take its turn through
  // a list of its own by it); false when its pages hold nothing this change can be made to.
  std::function<bool(TPdfFixture& pdf, qsizetype sample)> apply;
};

const QList<TStatementVariation>& StatementVariations();
