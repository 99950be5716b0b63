// Reads an OFX or QIF file with the project's readers alone (no session, no writer) and prints
// the number of transactions: the readers' share of the interchange measurement, and a small
// program to profile them with callgrind.
//
// usage: fx_bench_read FILE.ofx|FILE.qif
#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

#include "model/parsed_account.h"
#include "model/parsed_transaction.h"
#include "readers/ofx_parser.h"
#include "readers/qif_parser.h"
#include "readers/text_file_lines.h"

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  QTextStream out(stdout);
  if (argc != 2) {
    QTextStream(stderr) << "usage: fx_bench_read FILE.ofx|FILE.qif\n";
    return 2;
  }
  const QString fileName = QString::fromLocal8Bit(argv[1]);
  QStringList lines;
  if (!ReadTextFileLines(fileName, lines)) {
    QTextStream(stderr) << "cannot read " << fileName << "\n";
    return 1;
  }
  // Handed-over transactions stay bound to their accounts, which the registry frees at the end.
  int items = 0;
  const TImportItemCallback take = [&items](TParsedTransaction*) { ++items; };
  const TLoadCallback progress = [](int, int) { return true; };
  const QString ext = QFileInfo(fileName).suffix().toUpper();
  if (ext == QLatin1String("QIF"))
    TQIFParser::ParseStrings(lines, fileName, progress, take);
  else
    TOFXParser::ParseStrings(lines, fileName, progress, take);
  TAccountRegistry::DestroyAll();
  out << items << "\n";
  return 0;
}
