#pragma once

#include <QList>
#include <QString>

#include "model/parsed_transaction.h"

// One account of a statement file: identity, type, ledger balance and its transactions.
// Every account lives in the process-wide account registry from construction to destruction.
class TParsedAccount {
 public:
  explicit TParsedAccount(const QString& fileName = QString());
  ~TParsedAccount();  // destroys the transactions still bound to it, last first
  TParsedAccount(const TParsedAccount&) = delete;
  TParsedAccount& operator=(const TParsedAccount&) = delete;

  QString AccountName;
  QString BankID;
  QString AccountID;
  QString SubAccountID;
  QString AccountRawType;
  quint8 AccountType = 0;
  QString Currency;
  QString RawBalance;  // ledger balance text in the system locale's format
  double Balance = 0;
  // The day the ledger balance holds for and the period the statement covers, where the
  // statement states them; 0 when it does not.
  TDateTime BalanceDate = 0;
  TDateTime PeriodStart = 0;
  TDateTime PeriodEnd = 0;
  QString FileName;

  TDateTime MinDate() const;
  TDateTime MaxDate() const;
  const QList<TParsedTransaction*>& Transactions() const { return FTransactions; }

  void AddTransaction(TParsedTransaction* t);
  void RemoveTransaction(TParsedTransaction* t);
  void UpdateMinMaxDateForTransaction(const TParsedTransaction* t);
  void RefreshMinMaxDate();
  bool HasTransactions() const { return !FTransactions.isEmpty(); }

  QString AccountLabel() const;
  QString GetAccountID() const;
  static QString GetAccountLabel(const QString& name, const QString& id, const QString& rawType);
  static int GetAccountType(const QString& text);
  static QString GetAccountRawType(int type);

  // Running balances from the ledger balance; see the two walking directions in the .cpp.
  void ApplyBalance(bool fromBeginning, bool backwards);
  void PopulateSecurities();

 private:
  void Widen(TDateTime d) const;
  void RecomputeRange() const;

  // A removal only marks the range stale: recomputing it on every removal would make clearing a
  // long statement quadratic. It is recomputed when next read or widened.
  mutable TDateTime FMinDate = 0;
  mutable TDateTime FMaxDate = 0;
  mutable bool FRangeStale = false;
  QList<TParsedTransaction*> FTransactions;
};

// The process-wide list of live accounts, in creation order. It does not own them while the
// program runs; at program end it destroys those left, last first.
class TAccountRegistry {
 public:
  static const QList<TParsedAccount*>& Accounts();
  // First account whose label equals label exactly; a new one (with fileName) when none does.
  static TParsedAccount* FindOrCreate(const QString& label, const QString& fileName);
  // Destroys every account (last first); tests start from an empty registry with it.
  static void DestroyAll();

 private:
  friend class TParsedAccount;
  static void Add(TParsedAccount* account);
  static void Remove(TParsedAccount* account);
};
