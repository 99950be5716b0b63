#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <memory>

#include "model/row_origin.h"

// Days since 30 December 1899; the fraction is the time of day. 0 means no date.
using TDateTime = double;

class TParsedAccount;

// Replaces "·" and "•" with "-" and "‘" with "'" (bank exports are full of them).
QString NormalizePunctuation(const QString& text);

// A property that stores its value and marks the transaction touched.
#define FX_PROPERTY(Type, Name)                     \
 public:                                            \
  const Type& Name() const { return F##Name; }      \
  void Set##Name(const Type& value) {               \
    F##Name = value;                                \
    FTouched = true;                                \
  }                                                 \
                                                    \
 private:                                           \
  Type F##Name{};

// A text property whose value is cleaned with NormalizePunctuation first.
#define FX_CLEAN_TEXT_PROPERTY(Name)                \
 public:                                            \
  const QString& Name() const { return F##Name; }   \
  void Set##Name(const QString& value) {            \
    F##Name = NormalizePunctuation(value);          \
    FTouched = true;                                \
  }                                                 \
                                                    \
 private:                                           \
  QString F##Name;

// One transaction of a statement: banking, investment, split and mapping fields.
//
// Ownership: whoever holds the transaction (the shell's grid, or a reader until it hands it over)
// deletes it; an account deletes the transactions still bound to it when it is destroyed.
class TParsedTransaction {
 public:
  TParsedTransaction();
  explicit TParsedTransaction(TParsedAccount* account);
  TParsedTransaction(const QString& accountLabel, const QString& fileName);
  ~TParsedTransaction();
  TParsedTransaction(const TParsedTransaction&) = delete;
  TParsedTransaction& operator=(const TParsedTransaction&) = delete;

  FX_PROPERTY(int, Row)
  FX_PROPERTY(QString, RawDate)
  FX_PROPERTY(TDateTime, SettleDate)
  FX_PROPERTY(TDateTime, TradeDate)
  FX_PROPERTY(TDateTime, InitiatedDate)
  FX_PROPERTY(int, TransactionType)  // 0 unknown, 1 debit, 2 credit
  FX_PROPERTY(double, AmountIn)
  FX_PROPERTY(double, AmountOut)
  FX_PROPERTY(double, Rate)
  FX_PROPERTY(QString, RawClass)
  FX_PROPERTY(QString, ParentClass)
  FX_CLEAN_TEXT_PROPERTY(RawMemo)
  FX_CLEAN_TEXT_PROPERTY(RawName)
  // The part of RawMemo the payee is taken from when a statement row's memo also holds lines of
  // other fields (references, mandates, exchange rates); empty: the whole memo.
  FX_CLEAN_TEXT_PROPERTY(PayeeSourceText)
  FX_CLEAN_TEXT_PROPERTY(NameType)
  FX_CLEAN_TEXT_PROPERTY(Reference)
  FX_CLEAN_TEXT_PROPERTY(Reference2)
  FX_CLEAN_TEXT_PROPERTY(CheckNum)
  FX_PROPERTY(QString, TransType)
  FX_CLEAN_TEXT_PROPERTY(Address)
  FX_CLEAN_TEXT_PROPERTY(Address2)
  FX_PROPERTY(QString, Cleared)
  FX_PROPERTY(QString, Reimbursed)
  FX_PROPERTY(QString, InvestmentAction)
  FX_PROPERTY(QString, SecurityName)
  FX_PROPERTY(QString, SecurityID)
  FX_PROPERTY(QString, Ticker)
  FX_PROPERTY(QString, SecurityType)
  FX_PROPERTY(double, Quantity)
  FX_PROPERTY(double, Commission)
  FX_PROPERTY(double, AmountTransferred)
  FX_PROPERTY(bool, SplitPart)
  FX_PROPERTY(bool, SplitParent)
  FX_PROPERTY(double, Fees)
  FX_PROPERTY(double, Markup)
  FX_PROPERTY(QString, OptionSellType)
  FX_PROPERTY(QString, OptionBuyType)
  FX_PROPERTY(bool, IsAdjustment)
  FX_PROPERTY(QString, Entry)
  FX_PROPERTY(bool, HasCategory)
  FX_PROPERTY(bool, HasMemo)
  FX_CLEAN_TEXT_PROPERTY(MappedPayee)
  FX_PROPERTY(QString, InvItem)
  FX_PROPERTY(QString, MappedCategory)

 public:
  // Posting date; setting it also fills InitiatedDate when that is 0 and widens the account's range.
  TDateTime Date() const { return FDate; }
  void SetDate(TDateTime value);

  // AmountIn - AmountOut; setting splits the value into the two.
  double Amount() const { return FAmountIn - FAmountOut; }
  void SetAmount(double value);

  const QString& Payee() const { return FPayee; }
  void SetPayee(const QString& value);  // also resets MappedPayee
  const QString& Memo() const { return FMemo; }
  void SetMemo(const QString& value);

  const QString& RawJustCategory() const { return FRawJustCategory; }
  QString RawCategory() const;  // category, then " /" and the tags when there are any
  void SetRawCategory(const QString& value);
  const QString& RawTag() const { return FRawTag; }
  void SetRawTag(const QString& value);

  // Stored as read; the only setter that leaves the transaction untouched.
  const QString& RawInvestmentAction() const { return FRawInvestmentAction; }
  void SetRawInvestmentAction(const QString& value) { FRawInvestmentAction = value; }

  QString Currency() const;  // own currency, else the account's
  void SetCurrency(const QString& value);
  const QString& OwnCurrency() const { return FCurrency; }

  double Price() const;  // derived from amount and quantity when not given
  void SetPrice(double value);
  double StoredPrice() const { return FPrice; }

  double SplitAmount() const;
  void SetSplitAmount(double value);
  double OutputAmount() const;

  double Balance() const { return FBalance; }
  void SetBalance(double value);

  QString Notes() const;
  QString Description() const { return FPayee.isEmpty() ? FMemo : FPayee; }
  QString DescriptionOriginal() const { return Description(); }

  bool Touched() const { return FTouched; }
  bool isTouched() const { return FTouched; }
  void SetTouched() { FTouched = true; }
  void SetNotTouched() { FTouched = false; }
  bool HasCategoryOrMemo() const { return FHasCategory || FHasMemo; }

  // Account binding.
  TParsedAccount* Account() const { return FAccount; }
  TParsedAccount* AssignAccount(const QString& accountLabel, const QString& fileName);
  TParsedAccount* SwitchAccount(TParsedAccount* account);
  QString AccountName() const;
  QString AccountRawType() const;
  int AccountType() const;
  QString BankID() const;
  QString FileName() const;
  QString AccountID() const;
  double AccountBalance() const;

  // Splits; the list does not own its parts.
  QList<TParsedTransaction*>& Split();
  int AddSplitTransaction(TParsedTransaction* part);
  double GetSplitAmounts(int index) const;
  QString GetSplitCategory(int index) const;

  // Where the reader found it; setting it does not mark the transaction touched.
  const TRowOrigin& Origin() const { return FOrigin; }
  TRowOrigin& Origin() { return FOrigin; }

  void PopulateSecurityByName();
  void PopulateSecurityById();
  void EnhanceMemo();

 private:
  friend class TParsedAccount;
  void MoveToAccount(TParsedAccount* account);

  TDateTime FDate = 0;
  QString FPayee;
  QString FMemo;
  QString FRawJustCategory;
  QString FRawTag;
  QString FRawInvestmentAction;
  QString FCurrency;
  double FPrice = 0;
  double FSplitAmount = 0;
  double FBalance = 0;
  bool FTouched = false;
  TParsedAccount* FAccount = nullptr;
  std::unique_ptr<QList<TParsedTransaction*>> FSplit;
  TRowOrigin FOrigin;
};

#undef FX_PROPERTY
#undef FX_CLEAN_TEXT_PROPERTY

// A category record of a QIF category list. The setters only store.
struct TParsedCategory {
  QString Name;
  QString Description;
  QString CategoryType = QStringLiteral("E");
  bool Tax = false;
  double Budget = 0;
  QString TaxSchedule;
  int Row = 0;
};

// Both rows print a running balance and the two differ: however alike the rows read, they are
// two transactions (three fares of the same price on one day, each leaving its own balance).
bool RunningBalancesDiffer(const TParsedTransaction& a, const TParsedTransaction& b);

// t may be x listed a second time, as a summary section lists rows read further up: the same
// absolute amount, date, check number and reference, one raw memo a non-empty prefix of the
// other, and no running balances that differ. Whether it is one takes more than this (another
// table, one earlier row for each repeat): the callers decide.
bool IsRepeatOf(const TParsedTransaction& t, const TParsedTransaction& x);

// How readers hand their results to the shell.
using TImportItemCallback = std::function<void(TParsedTransaction* t)>;
using TImportCategoryItemCallback = std::function<void(TParsedCategory* c)>;
using TImportMemorizedItemCallback = std::function<void(TParsedTransaction* c)>;
// loadmode 0: reading starts, 1: a step (progress = transactions kept so far), 2: reading ends.
// Returning false at a step stops the reader, which finishes with what it has.
using TLoadCallback = std::function<bool(int loadmode, int progress)>;
