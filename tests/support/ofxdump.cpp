/*
 * Runs ofxdump on an OFX file and turns its printed transaction blocks into rows of strings, in
 * file order. found first says whether the tool is on the path, then whether it ended normally
 * within a minute. The output is read either way. Each block after an ofx_proc_transaction()
 * marker is cut at the next ofx_proc callback, and its indented "key : value" lines fill the row.
 */
#include "support/ofxdump.h"

#include <QDate>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

QList<TOfxdumpRow> ReadWithOfxdump(const QString& fileName, bool& found) {
  QList<TOfxdumpRow> rows;
  const QString ofxdump = QStandardPaths::findExecutable(QStringLiteral("ofxdump"));
  found = !ofxdump.isEmpty();
  if (!found) return rows;
  QProcess process;
  // Dates are printed in the local zone; a date without a time is read as late morning UTC.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
  process.setProcessEnvironment(env);
  process.start(ofxdump, {fileName});
  found = process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit;
  const QString out = QString::fromUtf8(process.readAllStandardOutput());
  // The key is matched lazily and stops before the spaces ahead of ": ", so it cannot hold a
  // colon: "   Check number: 1043" gives key "Check number" and value "1043".
  static const QRegularExpression kField(QStringLiteral(R"(^\s+([^:]+?)\s*: (.*)$)"));
  static const QRegularExpression kDate(QStringLiteral(R"(\w+ (\w+) +(\d+) [\d:]+ (\d{4}))"));
  // mid(1) drops the text before the first marker, which belongs to no transaction.
  for (QString block : out.split(QStringLiteral("ofx_proc_transaction():")).mid(1)) {
    const qsizetype next = block.indexOf(QStringLiteral("\nofx_proc"));
    if (next >= 0) block.truncate(next);  // the next account's lines
    TOfxdumpRow r;
    for (const QString& line : block.split(u'\n')) {
      const QRegularExpressionMatch m = kField.match(line);
      if (!m.hasMatch()) continue;
      const QString key = m.captured(1), value = m.captured(2);
      if (key == u"Account ID") {
        const QStringList parts = value.split(u' ', Qt::SkipEmptyParts);  // bank id, number
        r.account = parts.isEmpty() ? QString() : parts.last();
      }
      if (key == u"Date posted") {
        const QRegularExpressionMatch d = kDate.match(value);
        // The date is rebuilt as "yyyy MMM d" from year, month name and day. When the value does
        // not match kDate, the captures are empty, the QDate is invalid and its ISO string is
        // empty.
        r.date = QDate::fromString(d.captured(3) + u' ' + d.captured(1) + u' ' + d.captured(2),
                                   QStringLiteral("yyyy MMM d"))
                     .toString(Qt::ISODate);
      }
      if (key == u"Total money amount") r.amount = value;
      if (key == u"Name of payee or transaction description") r.name = value;
      if (key == u"Financial institution's ID for this transaction") r.fitId = value;
      if (key == u"Transaction type") r.type = value.section(u':', 0, 0);
      if (key == u"Check number") r.check = value;
    }
    rows.append(r);
  }
  return rows;
}
