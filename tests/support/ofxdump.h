#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <ostream>

// One transaction as libofx's ofxdump prints it: an OFX reader this program did not write.
struct TOfxdumpRow {
  QString account;  // the account number
  QString date;     // ISO
  QString amount;   // as printed
  QString name;
  QString fitId;
  QString type;  // TRNTYPE
  QString check;
  bool operator==(const TOfxdumpRow&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const TOfxdumpRow& r) {
  const QStringList fields{r.account, r.date, r.amount, r.name, r.fitId, r.type, r.check};
  return os << fields.join(u'|').toStdString();
}

// The transactions of an OFX file as ofxdump reads them, in file order. ofxdump comes from the
// Debian package ofx, which scripts/bootstrap installs for the tests; found is false when it is
// missing or did not finish, and the caller's test should fail then.
QList<TOfxdumpRow> ReadWithOfxdump(const QString& fileName, bool& found);
