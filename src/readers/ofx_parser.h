#pragma once

#include <QString>

#include "model/balance_check.h"
#include "model/parsed_transaction.h"
#include "readers/text_file_lines.h"

// Reader of Open Financial Exchange statements (OFX, QFX, QBO): the SGML form (1.x, leaf elements
// without closing tags) and the XML form (2.x) through one tolerant tokenizer. Bank, credit-card
// and investment statements become accounts; the security list fills the security registry.
// All accounts and transactions of a file are built first and handed over at the end, account by
// account, with running balances and completed memo and payee texts.
class TOFXParser {
 public:
  // Reads lines (the file's text) and hands each transaction to itemCallback, which takes it over.
  // fileName names the accounts' file (its folder is dropped). Returns the number of transactions
  // created. The load callback gets mode 0 at the start, mode 1 before every tag (false stops
  // reading) and while handing over (false stops handing over that account), mode 2 at the end.
  // statements, when given, receives each statement's ledger balance, period and rows.
  // A text that is no statement (elements nested deeper than kMaxNesting) gives no transactions;
  // problem, when given, then receives why, to be shown to the user (else it is left alone).
  static int ParseStrings(const TTextLines& lines, const QString& fileName,
                          const TLoadCallback& loadCallback,
                          const TImportItemCallback& itemCallback,
                          QList<TStatedStatement>* statements = nullptr,
                          QString* problem = nullptr);

  // A statement nests its elements about 10 deep (message set, statement, transaction list,
  // transaction, transfer target, security id). A text nested far deeper is made to look like
  // OFX, and every level of it would open one more record.
  static constexpr int kMaxNesting = 100;

  // "YYYYMMDDHHMMSS.XXX[gmt offset:tz name]", any tail may be missing; 0 when not a valid date.
  static TDateTime OFXStrToDate(const QString& text);
};
