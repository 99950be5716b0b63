/*
 * Holds one statement transaction and its link to the account it belongs to, along with text
 * clean-up and repeat detection. A transaction joins an account through AddTransaction: at
 * construction, by label through the account registry, or by MoveToAccount. Its destructor unbinds
 * it again. Account-level fields are read from the bound account, and Currency falls back to it.
 * Setters normalise typographic punctuation and set FTouched. Split parents collect their parts in
 * a lazily created list, and EnhanceMemo reshuffles payee and memo around generic banking phrases.
 */
#include "model/parsed_transaction.h"

#include <algorithm>
#include <cmath>

#include "model/match_helper.h"
#include "model/parsed_account.h"
#include "model/security.h"

QString NormalizePunctuation(const QString& text) {
  auto special = [](QChar c) {
    const char16_t u = c.unicode();
    return u == 0x00B7 || u == 0x2022 || u == 0x2018;  // middle dot, bullet, left quote
  };
  // Most texts hold none of them: return the shared text instead of a copy made for nothing.
  if (std::none_of(text.cbegin(), text.cend(), special)) return text;
  QString s = text;
  for (QChar& c : s) {
    if (!special(c)) continue;
    // A left single quote becomes an apostrophe; a middle dot or a bullet becomes a hyphen.
    c = c.unicode() == 0x2018 ? QChar(u'\'') : QChar(u'-');
  }
  return s;
}

TParsedTransaction::TParsedTransaction() : FRate(1.0) {}

TParsedTransaction::TParsedTransaction(TParsedAccount* account) : TParsedTransaction() {
  if (account) account->AddTransaction(this);
}

TParsedTransaction::TParsedTransaction(const QString& accountLabel, const QString& fileName)
    : TParsedTransaction() {
  AssignAccount(accountLabel, fileName);
}

TParsedTransaction::~TParsedTransaction() {
  // An account being destroyed clears FAccount first, so this unbinds only from a live account.
  if (FAccount) FAccount->RemoveTransaction(this);
}

void TParsedTransaction::SetDate(TDateTime value) {
  FDate = value;
  // The first date set also becomes the initiated date: SetDate(5) then SetDate(7) leave date 7
  // and initiated date 5.
  if (FInitiatedDate == 0) FInitiatedDate = value;
  if (FAccount) FAccount->UpdateMinMaxDateForTransaction(this);
  FTouched = true;
}

void TParsedTransaction::SetAmount(double value) {
  FAmountIn = 0;
  FAmountOut = 0;
  // The sign picks the side: -12.5 gives out 12.5 and in 0, and 0 leaves both at 0.
  if (value > 0)
    FAmountIn = value;
  else
    FAmountOut = -value;
  FTouched = true;
}

void TParsedTransaction::SetPayee(const QString& value) {
  FPayee = NormalizePunctuation(value);
  FMappedPayee = FPayee;
  FTouched = true;
}

void TParsedTransaction::SetMemo(const QString& value) {
  FMemo = NormalizePunctuation(value);
  FHasMemo = true;
  FTouched = true;
}

QString TParsedTransaction::RawCategory() const {
  const QString tags = FRawTag.trimmed();
  if (tags.isEmpty()) return FRawJustCategory;
  // Example: category "Food" with tags "a /b" gives "Food /a /b".
  return FRawJustCategory + QStringLiteral(" /") + tags;
}

void TParsedTransaction::SetRawCategory(const QString& value) {
  FRawJustCategory = NormalizePunctuation(value);
  FHasCategory = true;
  FTouched = true;
}

void TParsedTransaction::SetRawTag(const QString& value) {
  QString s = NormalizePunctuation(value);
  s.replace(QStringLiteral(" , "), QStringLiteral(","));
  s.replace(QStringLiteral(", "), QStringLiteral(","));
  s.replace(QStringLiteral(" ,"), QStringLiteral(","));
  // Blanks around commas go first, then each comma becomes " /", so "a , b, c" ends as "a /b /c".
  s.replace(QStringLiteral(","), QStringLiteral(" /"));
  FRawTag = s;
  FTouched = true;
}

QString TParsedTransaction::Currency() const {
  if (!FCurrency.isEmpty()) return FCurrency;
  return FAccount ? FAccount->Currency : QString();
}

void TParsedTransaction::SetCurrency(const QString& value) {
  FCurrency = NormalizePunctuation(value);
  FTouched = true;
}

double TParsedTransaction::Price() const {
  const double amount = Amount();
  if (FPrice == 0 && FQuantity != 0 && amount != 0) {
    // The price is derived only when none is set: amount 100, commission 0 and quantity 3 give
    // 33.333..., rounded to 33.3333 at four decimals.
    const double price = (std::fabs(amount) - std::fabs(FCommission)) / std::fabs(FQuantity);
    // nearbyint rounds half to even in the default rounding mode.
    return std::nearbyint(price * 10000.0) / 10000.0;
  }
  return FPrice;
}

void TParsedTransaction::SetPrice(double value) {
  FPrice = value;
  FTouched = true;
}

double TParsedTransaction::SplitAmount() const {
  // A split parent reports 0, a part reports its own split amount, and any other transaction
  // reports its full amount.
  if (FSplitParent) return 0;
  if (FSplitPart) return FSplitAmount;
  return Amount();
}

void TParsedTransaction::SetSplitAmount(double value) {
  FSplitAmount = value;
  FTouched = true;
}

double TParsedTransaction::OutputAmount() const { return FSplitPart ? SplitAmount() : Amount(); }

void TParsedTransaction::SetBalance(double value) {
  FBalance = value;
  FTouched = true;
}

QString TParsedTransaction::Notes() const {
  // With an empty memo the leading blank is trimmed away, leaving just the second reference.
  return (FMemo + QStringLiteral(" ") + FReference2).trimmed();
}

TParsedAccount* TParsedTransaction::AssignAccount(const QString& accountLabel,
                                                  const QString& fileName) {
  // Creates a new account when no label matches.
  TParsedAccount* account = TAccountRegistry::FindOrCreate(accountLabel, fileName);
  MoveToAccount(account);
  FTouched = true;
  return account;
}

TParsedAccount* TParsedTransaction::SwitchAccount(TParsedAccount* account) {
  if (!account) return nullptr;
  MoveToAccount(account);
  FTouched = true;
  return account;
}

void TParsedTransaction::MoveToAccount(TParsedAccount* account) {
  if (account == FAccount) return;
  // RemoveTransaction clears the back-pointer, so AddTransaction then appends without scanning its
  // list; account must be non-null.
  if (FAccount) FAccount->RemoveTransaction(this);
  account->AddTransaction(this);
}

QString TParsedTransaction::AccountName() const {
  return FAccount ? FAccount->AccountName : QString();
}
QString TParsedTransaction::AccountRawType() const {
  return FAccount ? FAccount->AccountRawType : QString();
}
int TParsedTransaction::AccountType() const { return FAccount ? FAccount->AccountType : 0; }
QString TParsedTransaction::BankID() const { return FAccount ? FAccount->BankID : QString(); }
QString TParsedTransaction::FileName() const { return FAccount ? FAccount->FileName : QString(); }
QString TParsedTransaction::AccountID() const {
  return FAccount ? FAccount->GetAccountID() : QString();
}
double TParsedTransaction::AccountBalance() const { return FAccount ? FAccount->Balance : 0; }

QList<TParsedTransaction*>& TParsedTransaction::Split() {
  if (!FSplit) FSplit = std::make_unique<QList<TParsedTransaction*>>();
  return *FSplit;
}

int TParsedTransaction::AddSplitTransaction(TParsedTransaction* part) {
  if (!part) return -1;
  SetSplitParent(true);
  part->SetSplitPart(true);
  Split().append(part);
  // Returns the part's index in the list; a null part returns -1 and marks nothing.
  return int(FSplit->size()) - 1;
}

double TParsedTransaction::GetSplitAmounts(int index) const {
  if (!FSplit || index < 0 || index >= FSplit->size()) return 0;
  return FSplit->at(index)->SplitAmount();
}

QString TParsedTransaction::GetSplitCategory(int index) const {
  if (!FSplit || index < 0 || index >= FSplit->size()) return QString();
  return FSplit->at(index)->RawCategory();
}

void TParsedTransaction::PopulateSecurityByName() {
  if (!TSecurityRegistry::Exists()) return;
  // An empty name clears ID and type but keeps the ticker; a name that is not found changes
  // nothing.
  if (FSecurityName.isEmpty()) {
    FSecurityID.clear();
    FSecurityType.clear();
    return;
  }
  if (const TSecurity* s = TSecurityRegistry::Find(FSecurityName.trimmed().toUpper())) {
    FSecurityID = s->ID;
    FSecurityType = s->TypeID;
    FTicker = s->Ticker;
  }
}

void TParsedTransaction::PopulateSecurityById() {
  if (!TSecurityRegistry::Exists() || FSecurityID.isEmpty()) return;
  if (const TSecurity* s = TSecurityRegistry::Find(FSecurityType + u':' + FSecurityID)) {
    FSecurityName = s->Name;
    FTicker = s->Ticker;
  }
}

void TParsedTransaction::EnhanceMemo() {
  // Static, so the phrases are prepared once. Matching ignores case, blanks and punctuation.
  static const TKeywordList phrases(QStringLiteral(
      "\"DEBIT PURCHASE\",\"DEBIT CARD PURCHASE\",\"Mobile Purchase Sign Based\","
      "\"DEBIT PIN PURCHASE\",\"POS PURCHASE\",\"BILL PAYMENT\",\"ACH ELECTRONIC CREDIT\","
      "\"OTHER DECREASE\",\"INCOMING WIRE TRANSFER\""));
  const QString payee = TMatchHelper::PrepareValue(FPayee);
  // There are three cases. A payee that is only a phrase is replaced by the memo. A payee starting
  // with a phrase swaps with a differing non-empty memo: "POS PURCHASE 1234" with memo "COFFEE"
  // gives payee "COFFEE" and memo "COFFEE POS PURCHASE 1234". Otherwise, a memo starting with a
  // phrase gets the payee put in front of it.
  if (TMatchHelper::MatchPrepared(payee, phrases, true, false)) {
    FPayee = FMemo;
  } else if (TMatchHelper::MatchPrepared(payee, phrases, false, true) && !FMemo.isEmpty() &&
             FPayee != FMemo) {
    const QString oldPayee = FPayee;
    FPayee = FMemo;
    FMemo = FMemo + u' ' + oldPayee;
  } else if (FPayee != FMemo &&
             TMatchHelper::MatchPrepared(TMatchHelper::PrepareValue(FMemo), phrases, false, true)) {
    FMemo = FPayee + u' ' + FMemo;
  }
  // One replace pass turns three blanks into two, so each loop repeats until no doubled blank
  // remains.
  const QString doubleBlank = QStringLiteral("  ");
  while (FPayee.contains(doubleBlank)) FPayee.replace(doubleBlank, QStringLiteral(" "));
  while (FMemo.contains(doubleBlank)) FMemo.replace(doubleBlank, QStringLiteral(" "));
}

bool RunningBalancesDiffer(const TParsedTransaction& a, const TParsedTransaction& b) {
  // 0 is no balance printed: a row of a day printed once carries none.
  return a.Balance() != 0 && b.Balance() != 0 && a.Balance() != b.Balance();
}

bool IsRepeatOf(const TParsedTransaction& t, const TParsedTransaction& x) {
  // Amounts compare by magnitude, so +5 and -5 match; dates, check numbers and references must be
  // equal.
  if (&x == &t || std::fabs(x.Amount()) != std::fabs(t.Amount()) || x.Date() != t.Date() ||
      x.CheckNum() != t.CheckNum() || x.Reference() != t.Reference() ||
      RunningBalancesDiffer(x, t))
    return false;
  const QString& tm = t.RawMemo();
  const QString& xm = x.RawMemo();
  // One memo must start with the other, non-empty one: "ABC 12" repeats "ABC", while an empty memo
  // on either side never matches.
  return (!xm.isEmpty() && tm.startsWith(xm)) || (!tm.isEmpty() && xm.startsWith(tm));
}
