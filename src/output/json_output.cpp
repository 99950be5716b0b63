/*
 * Builds one indented JSON document from the inputs of a run. Document walks each input, numbers
 * the accounts its transactions point to in the order they first appear, and has each transaction
 * refer to that number. It then adds the input's skipped rows, messages and balance check. Amounts
 * go through DecimalText and dates through IsoDate, which the OFX writer also calls, so both
 * outputs write the same digits and days. The finished tree is scanned once for lone surrogates
 * before it is serialized.
 */
#include "output/json_output.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <algorithm>
#include <cmath>

#include "model/parsed_account.h"
#include "output/valid_text.h"

namespace {

// A date that IsoDate cannot write (0, not finite, or out of QDate's range) becomes JSON null
// rather than an empty string.
QJsonValue DateValue(TDateTime date) {
  const QString text = TJsonOutput::IsoDate(date);
  return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
}

// Amounts keep at least two decimals, so 12 becomes "12.00".
QJsonValue AmountValue(double value) {
  return TJsonOutput::DecimalText(value);
}

// Rate, price and quantity get no minimum decimals: 12 becomes "12" and 1.5 stays "1.5".
QJsonValue NumberValue(double value) {
  return TJsonOutput::DecimalText(value, 0);
}

QJsonObject AccountObject(const TParsedAccount& a) {
  return QJsonObject{
      {"label", a.AccountLabel()},
      {"name", a.AccountName},
      {"number", a.AccountID},
      {"subAccount", a.SubAccountID},
      {"bankId", a.BankID},
      {"type", a.AccountRawType},
      {"currency", a.Currency},
      {"balance", AmountValue(a.Balance)},
      {"file", a.FileName},
  };
}

// Where a row was read: page and box in page units with its text, or the lines of an
// interchange file; null when nothing is known.
QJsonValue OriginValue(const TRowOrigin& o) {
  if (o.OnPage())
    return QJsonObject{{"page", o.Page},   {"left", o.Left},     {"top", o.Top},
                       {"right", o.Right}, {"bottom", o.Bottom}, {"text", o.Text}};
  // A FirstLine of 0 means no line is known, so the row falls through to null.
  if (o.FirstLine > 0)
    return QJsonObject{{"firstLine", o.FirstLine}, {"lastLine", o.LastLine}, {"text", o.Text}};
  return QJsonValue(QJsonValue::Null);
}

QJsonValue BalanceValue(const std::optional<TBalanceCheck>& check) {
  if (!check) return QJsonValue(QJsonValue::Null);
  // result takes its word from this table, indexed by the state's value. difference is filled only
  // for Differs, as cents text. firstRow is null when FirstRow() is 0 or less.
  static const char* const kStates[] = {"none", "balanced", "differs", "none", "none", "none"};
  QJsonArray breaking;
  for (int row : check->BreakingRows) breaking.append(row);
  return QJsonObject{
      {"result", kStates[check->State]},
      {"text", check->Text()},
      {"difference", check->State == TBalanceCheck::Differs
                         ? QJsonValue(CentsText(check->Difference))
                         : QJsonValue(QJsonValue::Null)},
      {"firstRow",
       check->FirstRow() > 0 ? QJsonValue(check->FirstRow()) : QJsonValue(QJsonValue::Null)},
      {"breakingRows", breaking},
  };
}

// account is the index into the file's accounts list, or -1 for a transaction that has no account.
QJsonObject TransactionObject(TParsedTransaction& t, int account) {
  QJsonArray splits;
  for (int i = 0; i < t.Split().size(); ++i)
    splits.append(QJsonObject{{"amount", AmountValue(t.GetSplitAmounts(i))},
                              {"category", t.GetSplitCategory(i)}});
  QJsonObject object{
      {"row", t.Row()},
      {"account", account},
      {"date", DateValue(t.Date())},
      {"amount", AmountValue(t.Amount())},
      {"deposit", AmountValue(t.AmountIn())},
      {"withdrawal", AmountValue(t.AmountOut())},
      {"payee", t.MappedPayee()},
      {"memo", t.Memo()},
      {"category", t.MappedCategory()},
      {"class", t.RawClass()},
      {"checkNumber", t.CheckNum()},
      {"currency", t.Currency()},
      {"rate", NumberValue(t.Rate())},
      {"reference", t.Reference2()},
      {"balance", AmountValue(t.Balance())},
      {"address", t.Address()},
      {"address2", t.Address2()},
      {"cleared", t.Cleared()},
      {"reimbursed", t.Reimbursed()},
      {"investmentAction", t.InvestmentAction()},
      {"securityId", t.SecurityID()},
      {"securityName", t.SecurityName()},
      {"ticker", t.Ticker()},
      {"price", NumberValue(t.Price())},
      {"quantity", NumberValue(t.Quantity())},
      {"commission", AmountValue(t.Commission())},
      {"recordType", t.TransType()},
      {"uniqueId", t.Reference()},
      {"initiatedDate", DateValue(t.InitiatedDate())},
      {"settleDate", DateValue(t.SettleDate())},
      {"tradeDate", DateValue(t.TradeDate())},
      {"splits", splits},
      {"rawDate", t.RawDate()},
      {"rawPayee", t.RawName()},
      {"rawMemo", t.RawMemo()},
      {"rawCategory", t.RawCategory()},
      {"origin", OriginValue(t.Origin())},
  };
  // Read from a page's picture with little confidence: worth a look before it is booked.
  if (t.Origin().Doubtful) object.insert(QStringLiteral("doubtful"), true);
  return object;
}

// Replaces lone surrogates in every text of value; true when any was. QJsonDocument would write
// them as "\ud800" escapes, which JSON readers refuse. Values are read without copying and only
// what holds such a text is rebuilt.
bool RepairTexts(QJsonValue& value) {
  if (value.isString()) {
    QString text = value.toString();
    if (!ReplaceLoneSurrogates(text)) return false;
    value = text;
    return true;
  }
  bool changed = false;
  if (value.isArray()) {
    QJsonArray array = value.toArray();
    for (qsizetype i = 0; i < array.size(); ++i) {
      QJsonValue item = array.at(i);
      if (RepairTexts(item)) {
        array.replace(i, item);
        changed = true;
      }
    }
    if (changed) value = array;
  } else if (value.isObject()) {
    // keys() returns its own list, so inserting repaired values while looping over it does not
    // disturb the loop.
    QJsonObject object = value.toObject();
    for (const QString& key : object.keys()) {
      QJsonValue item = object.value(key);
      if (RepairTexts(item)) {
        object.insert(key, item);
        changed = true;
      }
    }
    if (changed) value = object;
  }
  return changed;
}

}  // namespace

QString TJsonOutput::DecimalText(double value, int minDecimals) {
  // NaN and infinities are written as 0, so the result is always plain number text.
  if (!std::isfinite(value)) value = 0;
  // Fifteen significant digits are what a double holds for sure: beyond them lie the traces of
  // binary arithmetic (a running balance of 0.1 + 0.2), not digits of the amount.
  constexpr int kSignificant = 15;
  constexpr int kMaxDecimals = 10;
  const double magnitude = std::fabs(value);
  // Example: 1234.5 has log10 3.09, so it has 4 integer digits and 11 decimals, which are clamped
  // to 10. Any magnitude under 1 counts as one digit.
  const int integerDigits = magnitude < 1 ? 1 : int(std::floor(std::log10(magnitude))) + 1;
  const int decimals = std::clamp(kSignificant - integerDigits, 0, kMaxDecimals);
  // Rounds at max(decimals, minDecimals) places, then drops trailing zeros. 1234.5 prints as
  // "1234.5000000000" and ends as "1234.50". 1e15 has 16 integer digits and so 0 decimals, but a
  // minDecimals of 2 still adds ".00".
  QString text = QString::number(value, 'f', std::max(decimals, minDecimals));
  const qsizetype dot = text.indexOf(u'.');
  if (dot >= 0) {
    qsizetype end = text.size();
    while (end - dot - 1 > minDecimals && text[end - 1] == u'0') --end;
    if (end - dot - 1 == 0) --end;  // no decimals left: no point either
    text.truncate(end);
  }
  // A value that rounds to zero has no sign.
  if (text.startsWith(u'-') && text.mid(1).count(u'0') + text.count(u'.') == text.size() - 1)
    text.remove(0, 1);
  return text;
}

QString TJsonOutput::IsoDate(TDateTime date) {
  if (date == 0 || !std::isfinite(date)) return QString();
  // The count is days from 30 December 1899. floor drops the time of day, and a negative count
  // lands before that day (-0.5 floors to -1).
  const QDate day = QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(date)));
  return day.isValid() ? day.toString(Qt::ISODate) : QString();
}

QByteArray TJsonOutput::Document(const QList<TJsonInput>& inputs) {
  QJsonArray files;
  for (const TJsonInput& input : inputs) {
    // Accounts in the order their first transaction comes; transactions refer to them by index.
    QList<const TParsedAccount*> accounts;
    QJsonArray transactions;
    for (TParsedTransaction* t : input.transactions) {
      int account = -1;
      if (const TParsedAccount* a = t->Account()) {
        // indexOf compares pointers, so two account objects with equal fields stay two entries.
        account = static_cast<int>(accounts.indexOf(a));
        if (account < 0) {
          account = static_cast<int>(accounts.size());
          accounts.append(a);
        }
      }
      transactions.append(TransactionObject(*t, account));
    }
    QJsonArray accountList;
    for (const TParsedAccount* a : accounts) accountList.append(AccountObject(*a));
    QJsonArray skipped;
    for (const TSkippedRow& row : input.skipped)
      skipped.append(
          QJsonObject{{"reason", SkipReasonText(row.Reason)}, {"origin", OriginValue(row.Origin)}});
    files.append(QJsonObject{{"file", input.file},
                             {"read", input.read},
                             {"messages", QJsonArray::fromStringList(input.messages)},
                             {"accounts", accountList},
                             {"transactions", transactions},
                             {"skipped", skipped},
                             {"balance", BalanceValue(input.balance)}});
  }
  QJsonValue document = QJsonObject{{"files", files}};
  RepairTexts(document);
  // toObject is valid here because the root was built as an object and RepairTexts keeps its kind.
  return QJsonDocument(document.toObject()).toJson(QJsonDocument::Indented);
}
