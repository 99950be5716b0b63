#pragma once

#include <QString>

#include "pdf/page/text_element.h"

// Recognition of table headers: column titles ("Date", "Description", "Withdrawals", ...) in
// many languages and forms, and the element that starts a header line.
class THeaderDetection {
 public:
  // s is a column title at all (texts longer than 45 characters never are).
  static bool HeaderMatch(const QString& s);
  // t (with tnext, which may be nullptr) starts a table header. statement is the bank option;
  // lastheader the title of the section the current table belongs to, or empty. A title that is
  // also a section word counts only in a recognised pair ("Debits" "Credits"); a title followed
  // by a date is a label with its value, not a header.
  static bool HeaderMatchSure(const TTextElement& t, const TTextElement* tnext, int statement,
                              const QString& lastheader);
};
