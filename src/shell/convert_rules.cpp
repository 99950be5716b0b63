/*
 * Turns a target's list text into a file extension, a proposed save name, an output date format
 * and the instructions shown after writing. It does this with plain string functions and needs no
 * window. ProposedSaveName chains ExtractFileName, ChangeFileExt and TargetExtension.
 * DateFormatForTarget keeps the user's format unless it is year-first or the target always needs
 * ISO-style dates.
 */
#include "shell/convert_rules.h"

#include "shell/start_mode.h"

namespace {

// Checks the first character ignoring case; an empty format gives false, so DateFormatForTarget
// returns it unchanged.
bool StartsWithY(const QString& format) {
  return format.startsWith(u'Y') || format.startsWith(u'y');
}

}  // namespace

QString ChangeFileExt(const QString& fileName, const QString& ext) {
  // Keeps everything before the part ExtractFileExt reports and appends ext: "report.pdf" with
  // ".csv" gives "report.csv".
  return fileName.left(fileName.size() - ExtractFileExt(fileName).size()) + ext;
}

QString ExtractFileName(const QString& path) {
  // Scans from the end for the last slash, backslash or drive colon, so "C:report.pdf" gives
  // "report.pdf". A path ending in a separator gives "".
  for (qsizetype i = path.size() - 1; i >= 0; --i) {
    const QChar c = path[i];
    if (c == u'/' || c == u'\\' || c == u':') return path.mid(i + 1);
  }
  return path;
}

QString TargetExtension(const QString& target) {
  if (target == QLatin1String("XLS Excel")) return QStringLiteral(".xls");
  if (target == QLatin1String("XLSX Excel")) return QStringLiteral(".xlsx");
  if (target == QLatin1String("OFX")) return QStringLiteral(".ofx");
  if (target == QLatin1String("QFX Quicken")) return QStringLiteral(".qfx");
  if (target == QLatin1String("QBO QuickBooks")) return QStringLiteral(".qbo");
  // Every other target, including the clipboard and the CSV variants, gets ".csv".
  return QStringLiteral(".csv");
}

QString ProposedSaveName(const QString& inputFileName, const QString& target) {
  const QString ext = TargetExtension(target);
  const QString inputName = ExtractFileName(inputFileName);
  // The base loses its extension, and the proposal replaces the base's own last extension
  // again: "my.statement.pdf" proposes "my.csv".
  const QString base =
      inputName.isEmpty() ? QStringLiteral("file1.csv") : ChangeFileExt(inputName, QString());
  QString proposed = ChangeFileExt(base, ext);
  // Compared ignoring case: input "data.CSV" for a CSV target proposes "data.csv", which matches,
  // so the result becomes "data" + "-new" + ".csv".
  if (proposed.compare(inputName, Qt::CaseInsensitive) == 0)
    proposed = ChangeFileExt(proposed, QString()) + QStringLiteral("-new") + ext;
  return proposed;
}

QString DateFormatForTarget(const QString& target, const QString& dateFormat,
                            const QString& shortDateFormat) {
  // Spreadsheet and clipboard targets always get the ISO-style format, whatever format is stored.
  if (target == QLatin1String("Regular CSV") || target == QLatin1String("XLSX Excel") ||
      target == QLatin1String("XLS Excel") || target == QLatin1String("Clipboard"))
    return QStringLiteral("YYYY-MM-DD");
  // A format that is not year-first is the user's own choice and is kept for every remaining
  // target.
  if (!StartsWithY(dateFormat)) return dateFormat;
  if (target == QLatin1String("CSV Quickbooks Online") || target == QLatin1String("CSV Xero")) {
    // The regional short format decides the order: "M/d/yyyy" gives "MM/DD/YYYY", a day-first one
    // gives "DD/MM/YYYY", and anything else keeps dateFormat.
    if (shortDateFormat.startsWith(u'M') || shortDateFormat.startsWith(u'm'))
      return QStringLiteral("MM/DD/YYYY");
    if (shortDateFormat.startsWith(u'D') || shortDateFormat.startsWith(u'd'))
      return QStringLiteral("DD/MM/YYYY");
    return dateFormat;
  }
  if (target == QLatin1String("Quicken Mac (CSV Mint)")) return QStringLiteral("MM/DD/YYYY");
  if (target == QLatin1String("POSH")) return QStringLiteral("DD/MM/YYYY");
  return dateFormat;
}

QString TargetMessage(const QString& target) {
  if (target == QLatin1String("Quicken Mac (CSV Mint)"))
    return QStringLiteral(
        "Copy CSV file to your Mac, start Quicken 2015+ for Mac and select "
        "File->Import->Mint.com CSV");
  if (target == QLatin1String("CSV Quickbooks Online"))
    return QStringLiteral(
        "Open QB Online, Click Transactions, Import transactions, Import from other sources.");
  if (target == QLatin1String("QFX Quicken"))
    return QStringLiteral("Start Quicken and select File->File Import->Web Connect (.QFX) File.");
  if (target == QLatin1String("QBO QuickBooks"))
    return QStringLiteral(
        "Start QuickBooks Desktop and select File->Utilities->Import->Web Connect Files.");
  if (target == QLatin1String("CSV Xero"))
    return QStringLiteral("Open Xero and import the CSV file.");
  if (target == QLatin1String("Clipboard"))
    return QStringLiteral(
        "Switch to Excel or other spreadsheet software and click Paste or CTRL+V.");
  return QString();
}

QString CannotSaveMessage() {
  return QStringLiteral("Cannot save to this file");
}
