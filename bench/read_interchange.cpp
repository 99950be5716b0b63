// Reads an OFX or QIF file with the project's readers alone (no session) and prints the number of
// transactions; given an output file, also writes them with the writer its extension selects
// (.csv Regular CSV, .xlsx XLSX Excel, .xls XLS Excel). It gives the readers' and the writers'
// shares of the interchange and writer measurements, and a small program to profile them with
// callgrind.
//
// usage: fx_bench_read FILE.ofx|FILE.qif [OUT.csv|OUT.xlsx|OUT.xls]
#include <QCoreApplication>
#include <QFileInfo>
#include <QList>
#include <QTextStream>

#include <exception>

#include "model/parsed_account.h"
#include "model/parsed_transaction.h"
#include "model/read_context.h"
#include "output/csv_helper.h"
#include "readers/ofx_parser.h"
#include "readers/qif_parser.h"
#include "readers/text_file_lines.h"

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  QTextStream err(stderr);
  if (argc != 2 && argc != 3) {
    err << "usage: fx_bench_read FILE.ofx|FILE.qif [OUT.csv|OUT.xlsx|OUT.xls]\n";
    return 2;
  }
  const QString fileName = QString::fromLocal8Bit(argv[1]);
  TTextLines lines;
  if (!ReadTextFile(fileName, lines)) {
    err << "cannot read " << fileName << "\n";
    return 1;
  }
  // Handed-over transactions stay bound to their accounts, which the registry frees at the end.
  QList<TParsedTransaction*> items;
  const TImportItemCallback take = [&items](TParsedTransaction* t) { items.append(t); };
  const TLoadCallback progress = [](int, int) { return true; };
  TReadContext context = TReadContext::FromLocale();
  if (QFileInfo(fileName).suffix().toUpper() == QLatin1String("QIF"))
    TQIFParser::ParseStrings(lines, fileName, context, progress, take);
  else
    TOFXParser::ParseStrings(lines, fileName, progress, take);
  lines = TTextLines();

  int rc = 0;
  if (argc == 3) {
    const QString out = QString::fromLocal8Bit(argv[2]);
    const QString ext = QFileInfo(out).suffix().toLower();
    const int target = ext == QLatin1String("xlsx")  ? TCSVHelper::XLSXExcel
                       : ext == QLatin1String("xls") ? TCSVHelper::XLSExcel
                                                     : TCSVHelper::RegularCSV;
    try {
      if (!TCSVHelper::CreateCSV(target, items, out, QStringConverter::Utf8)) {
        err << "cannot write " << out << "\n";
        rc = 1;
      }
    } catch (const std::exception& e) {
      err << "cannot write " << out << ": " << e.what() << "\n";
      rc = 1;
    }
  }
  QTextStream(stdout) << items.size() << "\n";
  TAccountRegistry::DestroyAll();
  return rc;
}
