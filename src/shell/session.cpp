#include "shell/session.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLocale>

#include <algorithm>

#include "model/date_helper.h"
#include "model/file_overlap.h"
#include "model/locale_info.h"
#include "model/parsed_account.h"
#include "output/csv_helper.h"
#include "output/parsed_transaction_view.h"
#include "pdf/statement/statement_parser.h"
#include "shell/convert_rules.h"
#include "shell/storage.h"

namespace {

const QString kProductName = QStringLiteral("Fennolix");

bool IsExistingFile(const QString& fileName) {
  return !fileName.isEmpty() && QFileInfo(fileName).isFile();
}

}  // namespace

TSession::TSession(ISessionHost* host) : FHost(host) {}

TSession::~TSession() {
  // The host may be half gone: no reset news from here.
  FRows.clear();
  FreeTransactions();
}

const QStringList& TSession::InputDateFormats() {
  static const QStringList items{"M/D/Y", "D/M/Y", "Y/M/D"};
  return items;
}

const QStringList& TSession::TextRecognitions() {
  static const QStringList items{QStringLiteral("Automatic"), QStringLiteral("Always"),
                                 QStringLiteral("Never")};
  return items;
}

QString TSession::RecognitionLanguages() const {
  // Interface languages and the Tesseract data that reads them.
  static const QHash<QString, QString> kTesseractCodes{
      {"en", "eng"}, {"de", "deu"}, {"fr", "fra"}, {"es", "spa"}, {"pt", "por"},
      {"it", "ita"}, {"nl", "nld"}, {"pl", "pol"}, {"ru", "rus"}, {"uk", "ukr"}};
  QStringList codes{QStringLiteral("eng")};
  // The language is a code ("de", "en-ca"), or its own name where one was stored.
  QString own = kTesseractCodes.value(Language.left(2).toLower());
  for (auto it = kTesseractCodes.cbegin(); own.isEmpty() && it != kTesseractCodes.cend(); ++it)
    if (QLocale(it.key()).nativeLanguageName().compare(Language, Qt::CaseInsensitive) == 0)
      own = it.value();
  if (!own.isEmpty() && !codes.contains(own)) codes.append(own);
  for (const QString& code : OcrLanguages.split(u'+', Qt::SkipEmptyParts))
    if (!codes.contains(code.trimmed().toLower())) codes.append(code.trimmed().toLower());
  return codes.join(u'+');
}

const QStringList& TSession::PDFLibraries() {
  static const QStringList items = [] {
    QStringList list;
    TPDFStatementParser::FillPDFLibraries(list);
    return list;
  }();
  return items;
}

const QStringList& TSession::ShowDatesFormats() {
  static const QStringList items{"MM/DD/YYYY", "DD/MM/YYYY", "YYYY-MM-DD", "DD.MM.YYYY"};
  return items;
}

const QStringList& TSession::OutputDateFormats() {
  static const QStringList items{"YYYY-MM-DD", "MM/DD/YYYY", "DD/MM/YYYY"};
  return items;
}

int TSession::SelectByText(const QStringList& items, const QString& text) {
  const qsizetype i = items.indexOf(text);
  return i < 0 ? 0 : static_cast<int>(i);
}

void TSession::RestoreSettings(const QString& language, bool interactive, bool readOnly) {
  ClearListView();
  SetupStorage(kProductName);
  TStorage& s = AppStorage();

  Language = s.ReadString("language", language);
  const QString loadPath = s.ReadString("loadpath", QString());
  if (IsExistingFile(loadPath)) LoadPath = loadPath;
  const QString savePath = s.ReadString("savepath", QString());
  if (IsExistingFile(savePath)) SavePath = savePath;

  QStringList lines;
  s.ReadStringList("payeemapping", lines);
  Mapping.Payee = MappingFromStrings(lines);
  s.ReadStringList("payeecategorymapping", lines);
  Mapping.PayeeCategory = MappingFromStrings(lines);
  s.ReadStringList("categorymapping", lines);
  Mapping.Category = MappingFromStrings(lines);

  InputDateFormatIndex = SelectByText(InputDateFormats(), s.ReadString("inputdateformat", ""));
  DuplicatePayeeMemo = s.ReadBoolean("payeememoduplicate", true);

  // Selecting the stored target adjusts the date format; the stored format then overrides that.
  if (OutputDateFormat.isEmpty()) OutputDateFormat = OutputDateFormats().first();
  TCSVHelper::FillCSVTargets(&FTargets);
  SelectTarget(SelectByText(FTargets, s.ReadString("csvtarget", "")));
  OutputDateFormat = s.ReadString("csvoutpudateformat", OutputDateFormat);

  PDFLibraryIndex = SelectByText(PDFLibraries(), s.ReadString("pdflib", ""));
  TextRecognitionIndex = SelectByText(TextRecognitions(), s.ReadString("textrecognition", ""));
  OcrLanguages = s.ReadString("ocrlanguages", "");
  InputDateFormatIndex = SelectByText(InputDateFormats(), s.ReadString("inputdateformat", ""));
  ShowDatesIndex = SelectByText(ShowDatesFormats(), s.ReadString("showdates", ""));
  TParsedTransactionView::SetViewDateFormat(TDateHelper::NormalizeDateFormat(ShowDates()));

  Year = QDate::currentDate().year();
  ReadContext.DefaultYear = Year;

  if (!readOnly && s.ReadString("installed", QString()).isEmpty()) {
    s.WriteString("installed", QString::number(QDate(1899, 12, 30).daysTo(QDate::currentDate())));
    FirstTimeRun = true;
  }

  OpenAfterSave = s.ReadBoolean("OpenAfterSave", false);

  ProfilesFolder = CompanyStorage().StorageFolder() + QStringLiteral("CSV Mappings/");
  if (!readOnly) QDir().mkpath(ProfilesFolder);

  if (interactive) FHost->RestoreOwnSettings(s);
}

void TSession::StoreSettings() {
  TStorage& s = AppStorage();
  s.WriteString("inputdateformat", InputDateFormat());
  if (!FileName.isEmpty()) s.WriteString("loadpath", FileName);
  if (!SavePath.isEmpty()) s.WriteString("savepath", SavePath);
  s.WriteBoolean("OpenAfterSave", OpenAfterSave);
  s.WriteBoolean("payeememoduplicate", DuplicatePayeeMemo);
  s.WriteString("csvtarget", Target());
  s.WriteString("csvoutpudateformat", OutputDateFormat);
  s.WriteString("pdflib", PDFLibrary());
  s.WriteString("textrecognition", TextRecognition());
  s.WriteString("ocrlanguages", OcrLanguages);
  s.WriteString("inputdateformat", InputDateFormat());
  FHost->StoreOwnSettings(s, ISessionHost::TOwnSettings::Frame);
  MappingCleanup(Mapping.Payee);
  MappingCleanup(Mapping.PayeeCategory);
  MappingCleanup(Mapping.Category);
  s.WriteStringList("payeemapping", MappingToStrings(Mapping.Payee));
  s.WriteStringList("payeecategorymapping", MappingToStrings(Mapping.PayeeCategory));
  s.WriteStringList("categorymapping", MappingToStrings(Mapping.Category));
  FHost->StoreOwnSettings(s, ISessionHost::TOwnSettings::TableHeights);
  s.WriteString("showdates", ShowDates());
}

void TSession::SelectTarget(int index) {
  FTargetIndex = index >= 0 && index < FTargets.size() ? index : 0;
  OutputDateFormat =
      DateFormatForTarget(Target(), OutputDateFormat, CurrentLocaleInfo().ShortDateFormat());
}

void TSession::AddTransactionCallback(TParsedTransaction* t) {
  if (t) FTransactions.append(t);
}

void TSession::ClearListView() {
  ResetRows([this] {
    FRows.clear();
    FreeTransactions();
  });
}

void TSession::FreeTransactions() {
  // Readers may have created split parts bound to the same accounts; each transaction leaves its
  // account as it is freed.
  qDeleteAll(FTransactions);
  FTransactions.clear();
  FExplanations.clear();
  FStated.clear();
  FFiles.clear();
}

void TSession::BeginFile(const QString& fileName) {
  FFiles.append({fileName, FTransactions.size()});
}

void TSession::UpdateTransactionsView() {
  ResetRows([this] { RebuildRows(); });
}

void TSession::RebuildRows() {
  // Files are told apart by where each began; what came before the first named one (a caller
  // that fed transactions in directly) counts as one file.
  QList<int> fileOf(FTransactions.size(), -1);
  for (int f = 0; f < FFiles.size(); ++f) {
    const qsizetype end = f + 1 < FFiles.size() ? FFiles[f + 1].First : FTransactions.size();
    for (qsizetype i = FFiles[f].First; i < end; ++i) fileOf[i] = f;
  }
  const QList<qsizetype> copyOf = FindEarlierCopies(FTransactions, fileOf);
  const auto fileName = [&fileOf, this](qsizetype i) {
    return fileOf[i] < 0 ? QString() : FFiles[fileOf[i]].Name;
  };

  FRows.clear();
  FRows.reserve(FTransactions.size());
  const TMappingMatchers matchers(Mapping);
  for (qsizetype i = 0; i < FTransactions.size(); ++i) {
    TParsedTransaction* t = FTransactions[i];
    TSessionRow row;
    row.Transaction = t;
    if (const qsizetype original = copyOf[i]; original >= 0) {
      row.Checked = false;
      row.CopyOf = FTransactions[original];
      row.CopyOfFile = fileName(original);
    }
    FRows.append(row);
    t->SetRow(static_cast<int>(FRows.size()));
    FillTransaction(t, matchers);
  }
}

int TSession::CopyCount() const {
  return int(std::count_if(FRows.cbegin(), FRows.cend(),
                           [](const TSessionRow& r) { return r.CopyOf != nullptr; }));
}

void TSession::FillTransaction(TParsedTransaction* t) const {
  FillTransaction(t, TMappingMatchers(Mapping));
}

void TSession::FillTransaction(TParsedTransaction* t, const TMappingMatchers& matchers) const {
  ApplyMemoPayeeMapping(*t, {SwitchPayeeMemo, DuplicatePayeeMemo}, matchers);
}

void TSession::RepopulateItems() {
  const TMappingMatchers matchers(Mapping);
  for (const TSessionRow& row : FRows)
    if (row.Transaction) FillTransaction(row.Transaction, matchers);
}

QList<TParsedTransaction*> TSession::PrepareTransactionList() const {
  QList<TParsedTransaction*> list;
  for (const TSessionRow& row : FRows)
    if (row.Checked && row.Transaction) list.append(row.Transaction);
  return list;
}

void TSession::MergeAccounts() {
  QList<TParsedAccount*> firsts;
  for (TParsedTransaction* t : FTransactions) {
    TParsedAccount* account = t->Account();
    if (!account) continue;
    const QString label = account->AccountLabel();
    TParsedAccount* first = nullptr;
    for (TParsedAccount* a : firsts)
      if (a->AccountLabel().compare(label, Qt::CaseInsensitive) == 0) {
        first = a;
        break;
      }
    if (!first)
      firsts.append(account);
    else if (first != account)
      t->SwitchAccount(first);
  }
}
