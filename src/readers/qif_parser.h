#pragma once

#include <QString>

#include "model/balance_check.h"
#include "model/parsed_transaction.h"
#include "readers/text_file_lines.h"

struct TReadContext;

// One QIF line split into its field letter and value.
struct TagValue {
  QString Tag;        // one letter; two for "K" and "X" lines; "!" for headers
  QString SubTag;     // "!" and "M" lines with ":": the trimmed text before the first ":"
  QString Value;      // the text after the tag; after the first ":" when SubTag is set
  QString FullValue;  // the text after the tag, never split at ":"
};

// Reader of Quicken Interchange Format text: bank, card, cash, investment and other asset or
// liability lists, account records, splits, securities, categories and memorized transactions.
// Keeps no state between calls beyond the security registry; the date order is the caller's
// context's.
class TQIFParser {
 public:
  static TagValue SplitQIFLine(const QString& line);

  // Reads lines and hands each finished transaction, in file order, to itemCallback, which takes
  // it over (memorized ones go to memorizedCallback when given, categories to categoryCallback
  // when given; without one they are dropped). Dates are read in context: dateFormat becomes its
  // preferred date order (empty keeps it), and the order the dates prove is noted there; currency
  // becomes the currency of every account created. The load callback gets
  // mode 0 first, mode 1 with the number kept before every line (false stops reading and finishes
  // what was read), mode 2 at the end. Returns the number of transactions handed over.
  // statements, when given, receives one entry per account that received transactions, with its
  // opening balance when the account's first record is an "Opening Balance" one.
  static int ParseStrings(const TTextLines& lines, const QString& fileName, TReadContext& context,
                          const TLoadCallback& loadCallback,
                          const TImportItemCallback& itemCallback,
                          const TImportCategoryItemCallback& categoryCallback = nullptr,
                          const TImportMemorizedItemCallback& memorizedCallback = nullptr,
                          const QString& dateFormat = QString(),
                          const QString& currency = QString(),
                          QList<TStatedStatement>* statements = nullptr);
};
