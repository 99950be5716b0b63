#include "model/parsed_account.h"

#include "model/locale_info.h"
#include "model/security.h"

namespace {

// A plain pointer, so that it outlives every static destructor that may still free accounts.
QList<TParsedAccount*>* gAccounts = nullptr;

// At program end the accounts left are destroyed, last first, then the list.
struct TRegistryEnd {
  ~TRegistryEnd() {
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
  while (!FTransactions.isEmpty()) {
    TParsedTransaction* t = FTransactions.takeLast();
    t->FAccount = nullptr;
    delete t;
  }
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
  if (!FTransactions.removeOne(t)) return;
  if (t->FAccount == this) t->FAccount = nullptr;
  // An emptied account keeps its last range.
  if (!FTransactions.isEmpty()) RefreshMinMaxDate();
}

void TParsedAccount::UpdateMinMaxDateForTransaction(const TParsedTransaction* t) {
  const TDateTime d = t->Date();
  // An undated transaction says nothing about the range; taking its 0 would reset MinDate.
  if (d == 0) return;
  if (FMinDate == 0 || FMinDate > d) FMinDate = d;
  if (d > FMaxDate) FMaxDate = d;
}

void TParsedAccount::RefreshMinMaxDate() {
  FMinDate = 0;
  FMaxDate = 0;
  for (const TParsedTransaction* t : FTransactions) UpdateMinMaxDateForTransaction(t);
}

QString TParsedAccount::GetAccountLabel(const QString& name, const QString& id,
                                        const QString& rawType) {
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
    for (TParsedTransaction* t : FTransactions) {
      t->SetBalance(value);
      const double delta = t->Amount() * t->Rate();
      value = backwards ? value - delta : value + delta;
    }
  } else {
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
