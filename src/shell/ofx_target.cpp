#include "shell/ofx_target.h"

#include <QFileInfo>


namespace {

const QLatin1String kOfx("OFX");
const QLatin1String kQfx("QFX Quicken");
const QLatin1String kQbo("QBO QuickBooks");

}  // namespace

bool IsOfxTarget(const QString& target) {
  return target == kOfx || target == kQfx || target == kQbo;
}

TOfxOptions OfxOptionsFor(const QString& target, const TOfxSettings& settings) {
  TOfxOptions options;
  options.Xml = settings.Xml;
  options.Currency = settings.Currency;
  if (target == kQfx || target == kQbo) options.IntuBid = settings.IntuBid;
  return options;
}

QString UnnamedAccountMessage(const TOfxDocument::TUnnamed& unnamed, const QString& file,
                              const QString& how) {
  const TOfxAccount& account = unnamed.Account;
  const QString what = !account.IsCard() && account.AccountId.isEmpty()
                           ? QStringLiteral("no account number and no bank id")
                       : account.AccountId.isEmpty() ? QStringLiteral("no account number")
                                                     : QStringLiteral("no bank id");
  return QStringLiteral("the statement%1 names %2, which an OFX file must give: %3")
      .arg(file.isEmpty() ? QString() : QStringLiteral(" of ") + QFileInfo(file).fileName(), what,
           how);
}

QString ReplacedCharactersMessage(int replaced) {
  if (replaced == 0) return QString();
  return QStringLiteral("%1 characters that the OFX 1.02 character set (Windows-1252) does not "
                        "hold were written as '?'")
      .arg(replaced);
}
