#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

#include "model/balance_check.h"
#include "model/parsed_transaction.h"

// The account a statement is written for. A card statement names no bank.
struct TOfxAccount {
  enum TKind { Checking, Savings, CreditLine, CreditCard };
  TKind Kind = Checking;
  QString BankId;
  QString AccountId;
  // The period and the ledger balance of the statement the rows came from, where their account
  // holds none: every PDF statement that prints no account number shares one account, whose
  // period and balance would be any one statement's. 0 and none: the statement gives none.
  TDateTime PeriodStart = 0;
  TDateTime PeriodEnd = 0;
  std::optional<TCents> Closing{};
  TDateTime ClosingDate = 0;
  bool IsCard() const { return Kind == CreditCard; }
  // Takes in the period and balance of more rows of the same account: the wider period, the
  // later balance.
  void AddStatement(const TOfxAccount& more);
};

// How an OFX file is written.
struct TOfxOptions {
  // OFX 1.02 SGML is what every importer takes; 2.11 XML is for those that want XML.
  bool Xml = false;
  // Written in the sign-on response when not empty: Quicken (QFX) and QuickBooks (QBO) take a
  // file only from a financial institution they know by this number.
  QString IntuBid{};
  // The currency of a statement that names none.
  QString Currency = QStringLiteral("USD");
  // The kind and ids of an account whose statement does not print them (a PDF statement's
  // account, a QIF account): called for each transaction with what its statement knows, whose
  // empty fields it may fill. Unset: nothing is added.
  std::function<void(const TParsedTransaction& t, TOfxAccount& account)> Complete{};
  // DTSERVER; the time of writing when invalid.
  QDateTime ServerTime{};
};

// A written document, or the accounts it could not be written for.
struct TOfxDocument {
  QByteArray Bytes;  // empty when Unnamed is not
  // Characters that Windows-1252 (the character set of the SGML form) cannot hold, each
  // written as '?'.
  int Replaced = 0;
  // The accounts that have no account number, or no bank id for a bank account, after Complete
  // (an importer would not know where to book them), each with its first transaction.
  struct TUnnamed {
    const TParsedTransaction* First;
    TOfxAccount Account;
  };
  QList<TUnnamed> Unnamed;
};

// Writes transactions as the bank download a desktop accounting program imports: one statement
// per account (bank accounts in the bank message set, cards in the card one), each with its
// period, its ledger balance where the statement states one, and its transactions in list order.
class TOfxOutput {
 public:
  static TOfxDocument Document(const QList<TParsedTransaction*>& list, const TOfxOptions& options);

  // The account a transaction's statement names: kind from its account type, ids as read.
  static TOfxAccount AccountOf(const TParsedTransaction& t);

  // An id that stays the same each time the same row is converted, so that an importer skips
  // what it imported before: a hash of the account, the day, the amount in cents, the text as
  // read and repeat, the count of identical rows before this one in the same statement.
  static QString FitId(const QString& accountId, const TParsedTransaction& t, int repeat);

  // DEBIT, CREDIT, CHECK, FEE, INT, ... as the row shows.
  static QString TransactionType(const TParsedTransaction& t);
};
