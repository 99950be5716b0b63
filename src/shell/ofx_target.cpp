/*
 * Loads and stores the OFX settings and the per-statement accounts through TStorage, and tells
 * which targets are OFX. It builds each target's writer options and words two messages about an
 * OFX write. Accounts are kept as tab-joined lines of four fields, sorted before writing so the
 * stored order does not depend on hash order.
 */
#include "shell/ofx_target.h"

#include <QFileInfo>

#include <algorithm>

#include "shell/storage.h"


namespace {

const QLatin1String kOfx("OFX");
const QLatin1String kQfx("QFX Quicken");
const QLatin1String kQbo("QBO QuickBooks");

}  // namespace

void RestoreOfxSettings(const TStorage& storage, TOfxSettings& settings,
                        QHash<QString, TOfxAccount>& accounts) {
  // Only a stored "211" selects XML; a missing or other value gives false.
  settings.Xml = storage.ReadString("ofxversion", QString()) == u"211";
  const QString bid = storage.ReadString("intubid", QString()).trimmed();
  // A blank stored bid leaves the value already in settings.
  if (!bid.isEmpty()) settings.IntuBid = bid;
  const QString currency = storage.ReadString("ofxcurrency", QString()).trimmed().toUpper();
  // Only a three-letter code replaces the currency: " usd " becomes "USD", while "US" is ignored.
  if (currency.size() == 3) settings.Currency = currency;
  QStringList items;
  storage.ReadStringList("ofxaccounts", items);
  // Cleared first, so the stored list replaces the accounts instead of merging with them.
  accounts.clear();
  for (const QString& item : std::as_const(items)) {
    // statement, kind, bank id, account number: a tab cannot stand in any of them.
    const QStringList fields = item.split(u'\t');
    // A line with any other field count is dropped.
    if (fields.size() != 4) continue;
    // Clamping keeps the kind a valid enumerator: "9" becomes CreditCard and "-1" becomes 0.
    const int kind = std::clamp(fields[1].toInt(), 0, int(TOfxAccount::CreditCard));
    // A later line with the same statement name replaces the earlier one.
    accounts.insert(fields[0], {TOfxAccount::TKind(kind), fields[2], fields[3]});
  }
}

void StoreOfxSettings(TStorage& storage, const TOfxSettings& settings,
                      const QHash<QString, TOfxAccount>& accounts) {
  // These are the two values RestoreOfxSettings reads back.
  storage.WriteString("ofxversion", settings.Xml ? QStringLiteral("211") : QStringLiteral("102"));
  storage.WriteString("intubid", settings.IntuBid);
  storage.WriteString("ofxcurrency", settings.Currency);
  QStringList items;
  for (auto it = accounts.cbegin(); it != accounts.cend(); ++it)
    items.append(QStringList{it.key(), QString::number(it->Kind), it->BankId, it->AccountId}.join(
        u'\t'));
  items.sort();  // the file keeps one order
  storage.WriteStringList("ofxaccounts", items);
}

bool IsOfxTarget(const QString& target) {
  return target == kOfx || target == kQfx || target == kQbo;
}

TOfxOptions OfxOptionsFor(const QString& target, const TOfxSettings& settings) {
  TOfxOptions options;
  options.Xml = settings.Xml;
  options.Currency = settings.Currency;
  // Only these two targets receive the bid; plain OFX leaves IntuBid at its default.
  if (target == kQfx || target == kQbo) options.IntuBid = settings.IntuBid;
  return options;
}

QString UnnamedAccountMessage(const TOfxDocument::TUnnamed& unnamed, const QString& file,
                              const QString& how) {
  const TOfxAccount& account = unnamed.Account;
  // A non-card account without a number lacks both values. Otherwise a missing number is named,
  // and failing that the bank id, so a card without a number reports only the number.
  const QString what = !account.IsCard() && account.AccountId.isEmpty()
                           ? QStringLiteral("no account number and no bank id")
                       : account.AccountId.isEmpty() ? QStringLiteral("no account number")
                                                     : QStringLiteral("no bank id");
  // The file appears as its folder-less name after " of "; an empty file gives "the statement
  // names ...".
  return QStringLiteral("the statement%1 names %2, which an OFX file must give: %3")
      .arg(file.isEmpty() ? QString() : QStringLiteral(" of ") + QFileInfo(file).fileName(), what,
           how);
}

QString ReplacedCharactersMessage(int replaced) {
  // Zero replacements give an empty message, so there is nothing to show.
  if (replaced == 0) return QString();
  return QStringLiteral("%1 characters that the OFX 1.02 character set (Windows-1252) does not "
                        "hold were written as '?'")
      .arg(replaced);
}
