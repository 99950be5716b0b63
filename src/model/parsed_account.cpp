/*
 * Keeps the process-wide list of live accounts, and each account's transactions with a lazily kept
 * date range. An account joins the list in its constructor and leaves it in its destructor, and a
 * function-local static frees what remains at program end. AddTransaction binds a transaction and
 * widens the range. RemoveTransaction only marks the range stale, and MinDate or MaxDate recompute
 * it on the next read. ApplyBalance walks the transactions from either end to give each one a
 * running balance.
 */
#include "model/parsed_account.h"

#include "model/locale_info.h"
#include "model/security.h"

namespace {

// A plain pointer, so that it outlives every static destructor that may still free accounts.
QList<TParsedAccount*>* gAccounts = nullptr;

// At program end the accounts left are destroyed, last first, then the list.
struct TRegistryEnd {
  ~TRegistryEnd() {
    // Each account's destructor calls Remove, which needs gAccounts, so the list is deleted only
    // after DestroyAll has emptied it.
    TAccountRegistry::DestroyAll();
    delete gAccounts;
    gAccounts = nullptr;
  }
};

QList<TParsedAccount*>& AccountList() {
  static TRegistryEnd end;
  if (!gAccounts) gAccounts = new QList<TParsedAccount*>();
  return *gAccounts;
}

}  // namespace

const QList<TParsedAccount*>& TAccountRegistry::Accounts() { return AccountList(); }

TParsedAccount* TAccountRegistry::FindOrCreate(const QString& label, const QString& fileName) {
  for (TParsedAccount* a : AccountList())
    if (a->AccountLabel() == label) return a;
  // The new account registers itself in its constructor. Its name, ID and raw type are still
  // empty, so its label reads "Default" until the caller fills them.
  return new TParsedAccount(fileName);
}

void TAccountRegistry::DestroyAll() {
  if (!gAccounts) return;
  while (!gAccounts->isEmpty()) delete gAccounts->last();  // the destructor leaves the list
}

void TAccountRegistry::Add(TParsedAccount* account) { AccountList().append(account); }

void TAccountRegistry::Remove(TParsedAccount* account) {
  if (gAccounts) gAccounts->removeOne(account);
}

TParsedAccount::TParsedAccount(const QString& fileName) : FileName(fileName) {
  TAccountRegistry::Add(this);
}

TParsedAccount::~TParsedAccount() {
  // Taking from the end keeps each removal cheap. Clearing the back-pointer first stops the
  // transaction's destructor from calling RemoveTransaction on this half-destroyed account.
  while (!FTransactions.isEmpty()) {
    TParsedTransaction* t = FTransactions.takeLast();
    t->FAccount = nullptr;
    delete t;
  }
  // DestroyAll's loop ends only because this takes the account out of the list.
  TAccountRegistry::Remove(this);
}

void TParsedAccount::AddTransaction(TParsedTransaction* t) {
  // An unbound transaction cannot be in the list: skipping the scan for it keeps reading a long
  // statement linear.
  if (t->FAccount == this) return;
  if (t->FAccount && FTransactions.contains(t)) return;
  FTransactions.append(t);
  t->FAccount = this;
  UpdateMinMaxDateForTransaction(t);
}

void TParsedAccount::RemoveTransaction(TParsedTransaction* t) {
  // Lists are usually emptied from one end: look there before scanning.
  qsizetype i = !FTransactions.isEmpty() && FTransactions.last() == t ? FTransactions.size() - 1
                                                                      : FTransactions.indexOf(t);
  if (i < 0) return;
  FTransactions.remove(i);
  if (t->FAccount == this) t->FAccount = nullptr;
  if (!FTransactions.isEmpty()) {
    FRangeStale = true;
  } else if (FRangeStale) {
    // An emptied account keeps the range it had before this last removal: t's own.
    FRangeStale = false;
    // Example: with dates 3 and 9, removing 9 marks the range stale; then removing 3 empties the
    // list and leaves the range 3..3.
    FMinDate = FMaxDate = 0;
    Widen(t->Date());
  }
}

TDateTime TParsedAccount::MinDate() const {
  if (FRangeStale) RecomputeRange();
  return FMinDate;
}

TDateTime TParsedAccount::MaxDate() const {
  if (FRangeStale) RecomputeRange();
  return FMaxDate;
}

void TParsedAccount::UpdateMinMaxDateForTransaction(const TParsedTransaction* t) {
  if (FRangeStale) RecomputeRange();
  Widen(t->Date());
}

void TParsedAccount::RefreshMinMaxDate() { RecomputeRange(); }

void TParsedAccount::Widen(TDateTime d) const {
  // An undated transaction says nothing about the range; taking its 0 would reset MinDate.
  if (d == 0) return;
  // 0 means no date yet: with FMinDate 0 and d 5, both bounds become 5; a later d of 2 lowers only
  // the minimum.
  if (FMinDate == 0 || FMinDate > d) FMinDate = d;
  if (d > FMaxDate) FMaxDate = d;
}

void TParsedAccount::RecomputeRange() const {
  FRangeStale = false;
  FMinDate = 0;
  FMaxDate = 0;
  for (const TParsedTransaction* t : FTransactions) Widen(t->Date());
}

QString TParsedAccount::GetAccountLabel(const QString& name, const QString& id,
                                        const QString& rawType) {
  // Example: name "Chk" and ID "12" give "Chk:12"; only raw type "SAVING" gives "SAVING"; all
  // empty give "Default".
  if (!name.isEmpty() && !id.isEmpty()) return name + u':' + id;
  if (!id.isEmpty()) return id;
  if (!name.isEmpty()) return name;
  if (!rawType.isEmpty()) return rawType;
  return QStringLiteral("Default");
}

QString TParsedAccount::AccountLabel() const {
  return GetAccountLabel(AccountName, AccountID, AccountRawType);
}

QString TParsedAccount::GetAccountID() const {
  // Example: AccountID "100" and SubAccountID "7" give "100-7"; equal IDs give "100"; an empty
  // AccountID gives the SubAccountID.
  if (AccountID.isEmpty()) return SubAccountID;
  if (!SubAccountID.isEmpty() && SubAccountID != AccountID)
    return AccountID + u'-' + SubAccountID;
  return AccountID;
}

int TParsedAccount::GetAccountType(const QString& text) {
  const QString s = text.toUpper();
  auto any = [&s](std::initializer_list<const char*> words) {
    for (const char* w : words)
      if (s.contains(QLatin1String(w))) return true;
    return false;
  };
  // Each group tests substrings of the upper-cased text, and the first group that hits wins: "BANK
  // CREDIT CARD" gives 1 and "INVESTMENT CASH" gives 3. The numbers index the names in
  // GetAccountRawType, and 5 and 6 never come from here.
  if (any({"DEBIT", "BANK", "CREDITUNION"})) return 1;
  if (any({"CHECKING", "CHEQUING"})) return 1;
  if (any({"CASH"})) return 3;
  if (any({"CREDITLINE"})) return 7;
  if (any({"SAVING"})) return 8;
  if (any({"INVESTMENT", "INVST"})) return 4;
  if (any({"VISA", "MASTER", "AMERICAN EXPRESS", "CREDITCARD", "CREDIT CARD", "CCARD"})) return 2;
  return 0;
}

QString TParsedAccount::GetAccountRawType(int type) {
  static const char* const names[] = {"UNKNOWN", "CHEQUING",   "CREDITCARD", "CASH",  "INVESTMENT",
                                      "ASSET",   "LIABILITY",  "CREDITLINE", "SAVING"};
  if (type < 0 || type > 8) return QStringLiteral("UNKNOWN");
  return QString::fromLatin1(names[type]);
}

void TParsedAccount::ApplyBalance(bool fromBeginning, bool backwards) {
  double value = Balance;
  if (TryLocaleStrToFloat(RawBalance, value)) Balance = value;
  if (fromBeginning) {
    // Front to back, each transaction gets the balance before its own amount times rate. Starting
    // at 100, amounts +20 then -5 give 100 and 120 and leave 115; backwards subtracts instead of
    // adding.
    for (TParsedTransaction* t : FTransactions) {
      t->SetBalance(value);
      const double delta = t->Amount() * t->Rate();
      value = backwards ? value - delta : value + delta;
    }
  } else {
    // Back to front, each transaction gets the balance after its own amount, then AmountIn minus
    // AmountOut (without rate) is taken off. A closing 115 with amounts +20 then -5 gives the last
    // one 115 and the first 120.
    for (auto it = FTransactions.rbegin(); it != FTransactions.rend(); ++it) {
      TParsedTransaction* t = *it;
      t->SetBalance(value);
      const double delta = t->AmountIn() - t->AmountOut();
      value = backwards ? value + delta : value - delta;
    }
  }
}

void TParsedAccount::PopulateSecurities() {
  if (!TSecurityRegistry::Exists()) return;
  for (TParsedTransaction* t : FTransactions) t->PopulateSecurityById();
}
