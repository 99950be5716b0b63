/*
 * Holds the loaded transactions and the grid rows built from them, restores and stores the
 * settings, and keeps the user's edits apart from what the files gave. Each read appends
 * transactions through AddTransactionCallback, with BeginFile marking where each file starts.
 * RebuildRows keys each new transaction by file, unsigned cents and occurrence, marks copies of
 * earlier files' rows, and fills each row from the mapping and the edits. A changed reading choice
 * clears the rows but keeps FEdits and reads every file again, so the edits find their rows
 * through the same keys.
 */
#include "shell/session.h"

#include <QDate>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QSet>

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

// The name the settings storage is set up under in RestoreSettings.
const QString kProductName = QStringLiteral("Fennolix");

// Empty is tested first so a blank stored path never reaches QFileInfo; a folder is rejected too.
bool IsExistingFile(const QString& fileName) {
  return !fileName.isEmpty() && QFileInfo(fileName).isFile();
}

}  // namespace

TSession::TSession(ISessionHost* host) : FHost(host) {}

TSession::~TSession() {
  // The host may be half gone: no reset news from here.
  FRows.clear();
  // Freed after the rows are emptied, so no row is left pointing at a freed transaction.
  FreeTransactions();
}

const QStringList& TSession::InputDateFormats() {
  // Function-local statics: each list is built once, on the first call.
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
  // English is always read, and always first.
  QStringList codes{QStringLiteral("eng")};
  // The language is a code ("de", "en-ca"), or its own name where one was stored.
  QString own = kTesseractCodes.value(FLanguage.left(2).toLower());
  // Falls back to matching FLanguage against each mapped language's own name, stopping at the
  // first match.
  for (auto it = kTesseractCodes.cbegin(); own.isEmpty() && it != kTesseractCodes.cend(); ++it)
    if (QLocale(it.key()).nativeLanguageName().compare(FLanguage, Qt::CaseInsensitive) == 0)
      own = it.value();
  if (!own.isEmpty() && !codes.contains(own)) codes.append(own);
  // Extra codes are trimmed, lower-cased and added once each: with FLanguage "de" and
  // FOcrLanguages "fra+ ENG" the result is "eng+deu+fra".
  for (const QString& code : FOcrLanguages.split(u'+', Qt::SkipEmptyParts))
    if (!codes.contains(code.trimmed().toLower())) codes.append(code.trimmed().toLower());
  return codes.join(u'+');
}

const QStringList& TSession::PDFLibraries() {
  // The parser fills the list once, on the first call.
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
  // A text not in items, an empty one included, selects item 0.
  return i < 0 ? 0 : static_cast<int>(i);
}

void TSession::RestoreSettings(const QString& language, bool interactive, bool readOnly) {
  // Clearing first drops any rows, edits and history, so settings are never restored under a
  // loaded list.
  ClearListView();
  SetupStorage(kProductName);
  TStorage& s = AppStorage();

  // The stored language wins; language is only the default when none is stored.
  FLanguage = s.ReadString("language", language);
  const QString loadPath = s.ReadString("loadpath", QString());
  // A stored path to a file that no longer exists is ignored, leaving the field as it was.
  if (IsExistingFile(loadPath)) FLoadPath = loadPath;
  const QString savePath = s.ReadString("savepath", QString());
  if (IsExistingFile(savePath)) FSavePath = savePath;

  QStringList lines;
  s.ReadStringList("payeemapping", lines);
  FMapping.Payee = MappingFromStrings(lines);
  s.ReadStringList("payeecategorymapping", lines);
  FMapping.PayeeCategory = MappingFromStrings(lines);
  s.ReadStringList("categorymapping", lines);
  FMapping.Category = MappingFromStrings(lines);

  FInputDateFormatIndex = SelectByText(InputDateFormats(), s.ReadString("inputdateformat", ""));
  FDuplicatePayeeMemo = s.ReadBoolean("payeememoduplicate", true);

  // Selecting the stored target adjusts the date format; the stored format then overrides that.
  if (FOutputDateFormat.isEmpty()) FOutputDateFormat = OutputDateFormats().first();
  // The target list is filled before the stored target text is looked up in it.
  TCSVHelper::FillCSVTargets(&FTargets);
  SelectTarget(SelectByText(FTargets, s.ReadString("csvtarget", "")));
  FOutputDateFormat = s.ReadString("csvoutpudateformat", FOutputDateFormat);

  FPDFLibraryIndex = SelectByText(PDFLibraries(), s.ReadString("pdflib", ""));
  FTextRecognitionIndex = SelectByText(TextRecognitions(), s.ReadString("textrecognition", ""));
  FOcrLanguages = s.ReadString("ocrlanguages", "");
  FInputDateFormatIndex = SelectByText(InputDateFormats(), s.ReadString("inputdateformat", ""));
  FShowDatesIndex = SelectByText(ShowDatesFormats(), s.ReadString("showdates", ""));
  // The view date format follows the restored ShowDates choice before any row is shown.
  TParsedTransactionView::SetViewDateFormat(TDateHelper::NormalizeDateFormat(ShowDates()));

  // The year box and the readers' default year both start at the current year; no stored year is
  // read here.
  FYear = QDate::currentDate().year();
  ReadContext.DefaultYear = FYear;

  // The installed mark is written only when it is missing and writing is allowed; its value is a
  // day count up to today.
  if (!readOnly && s.ReadString("installed", QString()).isEmpty()) {
    s.WriteString("installed", QString::number(QDate(1899, 12, 30).daysTo(QDate::currentDate())));
    FFirstTimeRun = true;
  }

  FOpenAfterSave = s.ReadBoolean("OpenAfterSave", false);
  RestoreOfxSettings(s, FOfxSettings, FOfxAccounts);

  // The tables are read from this file above and stored into it again.
  FMappingFolder = s.StorageFolder();

  if (interactive) FHost->RestoreOwnSettings(s);
}

// Writes the settings in a fixed order, calling the host between them for its frame and table
// heights. loadpath takes the current file-name box, not FLoadPath, and an empty name or save path
// leaves the stored value.
void TSession::StoreSettings() {
  TStorage& s = AppStorage();
  s.WriteString("inputdateformat", InputDateFormat());
  if (!FFileName.isEmpty()) s.WriteString("loadpath", FFileName);
  if (!FSavePath.isEmpty()) s.WriteString("savepath", FSavePath);
  s.WriteBoolean("OpenAfterSave", FOpenAfterSave);
  s.WriteBoolean("payeememoduplicate", FDuplicatePayeeMemo);
  s.WriteString("csvtarget", Target());
  s.WriteString("csvoutpudateformat", FOutputDateFormat);
  s.WriteString("pdflib", PDFLibrary());
  s.WriteString("textrecognition", TextRecognition());
  s.WriteString("ocrlanguages", FOcrLanguages);
  s.WriteString("inputdateformat", InputDateFormat());
  FHost->StoreOwnSettings(s, ISessionHost::TOwnSettings::Frame);
  // The mapping tables are cleaned before they are turned into lines.
  MappingCleanup(FMapping.Payee);
  MappingCleanup(FMapping.PayeeCategory);
  MappingCleanup(FMapping.Category);
  s.WriteStringList("payeemapping", MappingToStrings(FMapping.Payee));
  s.WriteStringList("payeecategorymapping", MappingToStrings(FMapping.PayeeCategory));
  s.WriteStringList("categorymapping", MappingToStrings(FMapping.Category));
  FHost->StoreOwnSettings(s, ISessionHost::TOwnSettings::TableHeights);
  s.WriteString("showdates", ShowDates());
  StoreOfxSettings(s, FOfxSettings, FOfxAccounts);
}

void TSession::SelectTarget(int index) {
  // An index out of range, such as -1, selects the first target.
  FTargetIndex = index >= 0 && index < FTargets.size() ? index : 0;
  // The output date format is derived again from the target, the current format and the locale's
  // short date format, so a target change may replace a format the user typed.
  FOutputDateFormat =
      DateFormatForTarget(Target(), FOutputDateFormat, CurrentLocaleInfo().ShortDateFormat());
}

void TSession::AddTransactionCallback(TParsedTransaction* t) {
  // The session owns t from here; FreeTransactions deletes it.
  if (t) FTransactions.append(t);
}

void TSession::ClearListView() {
  // Unlike ClearRows alone, this also discards the edits, the undo and redo history and the
  // lost-edit count.
  ClearRows();
  FEdits.clear();
  FUndo.clear();
  FRedo.clear();
  FLostEdits = 0;
}

void TSession::ClearRows() {
  ResetRows([this] {
    FRows.clear();
    // Freed while the host's model is inside its reset.
    FreeTransactions();
  });
  // The raw text goes too, but FEdits and the history stay, so reading the files again can put the
  // edits back.
  FRawText.clear();
}

void TSession::ReloadFiles() {
  // Names are copied first because ClearRows empties FFiles.
  QStringList files;
  for (const TLoadedFile& file : std::as_const(FFiles)) files.append(file.Name);
  if (files.isEmpty()) return;
  ClearRows();
  for (const QString& file : std::as_const(files)) {
    // FFileName follows the file being read, so after the loop it names the last one read.
    FFileName = file;
    OpenInputFile(file);
    // A stop ends the reload; the files after it stay unread and their edits count as lost below.
    if (FLoadStopped) break;
  }
  // A change whose row no longer reads as it did is told, not silently dropped.
  const QList<TRowKey> read = FKeys.values();
  const QSet<TRowKey> present(read.cbegin(), read.cend());
  FLostEdits = 0;
  // Lost edits stay in FEdits and are only counted: if a file now yields two rows of 12.50 where
  // it gave three, the edit keyed to occurrence 2 counts here.
  for (auto it = FEdits.cbegin(); it != FEdits.cend(); ++it)
    if (!present.contains(it.key())) ++FLostEdits;
}

void TSession::KeyNewTransactions() {
  // Occurrences count from each file's first row, over the rows keyed before as well.
  QHash<std::pair<QString, TCents>, int> seen;
  bool changed = false;
  // f = -1 covers the transactions before the first BeginFile, keyed under the file name "-"; when
  // the first file starts at 0 that range is empty.
  for (int f = -1; f < FFiles.size(); ++f) {
    const qsizetype first = f < 0 ? 0 : FFiles[f].First;
    const qsizetype end = f + 1 < FFiles.size() ? FFiles[f + 1].First : FTransactions.size();
    const QString file = f < 0 ? QStringLiteral("-") : FFiles[f].Name;
    for (qsizetype i = first; i < end; ++i) {
      TParsedTransaction* t = FTransactions[i];
      // The sign is dropped, so a negated amount keeps its key.
      const TCents cents = qAbs(ToCents(t->Amount()));
      // Counted before the keyed check, so rows keyed in an earlier call still advance the count:
      // amounts -12.50, 30.00, 12.50 in one file get occurrences 0, 0 and 1.
      const int occurrence = seen[{file, cents}]++;
      // A transaction keeps the key it got first; only new ones are keyed and given their saved
      // edits.
      if (FKeys.contains(t)) continue;
      const TRowKey key{file, cents, occurrence};
      FKeys.insert(t, key);
      const auto edit = FEdits.constFind(key);
      if (edit == FEdits.cend()) continue;
      const TRowValues& v = edit->Values;
      if (edit->Has(TRowField::Date)) {
        t->SetDate(v.Date);
        t->SetInitiatedDate(v.InitiatedDate);
      }
      if (edit->Has(TRowField::Amount)) {
        SetAmounts(*t, v.Amount, v.SplitAmounts);
        // Only an amount change alters the statement balances, so only it runs the balance checks
        // again.
        changed = true;
      }
      if (edit->Has(TRowField::CheckNum)) t->SetCheckNum(v.CheckNum);
    }
  }
  if (changed) CheckBalancesAgain();
}

void TSession::SetReadingChoice(int& choice, int index) {
  if (index == choice) return;
  choice = index;
  // Any change, even to an index outside the list, is stored and rereads every loaded file.
  ReloadFiles();
}

void TSession::SetInputDateFormatIndex(int index) {
  // The order chosen is where every reader starts, the interchange readers too (they began from
  // the locale's); a file may still prove another.
  if (index != FInputDateFormatIndex && index >= 0 && index < InputDateFormats().size())
    ReadContext.SetPreferredDateFormat(InputDateFormats()[index]);
  // The preferred order is set before the reload, so the files are read again with it.
  SetReadingChoice(FInputDateFormatIndex, index);
}
void TSession::SetPDFLibraryIndex(int index) {
  SetReadingChoice(FPDFLibraryIndex, index);
}
void TSession::SetTextRecognitionIndex(int index) {
  SetReadingChoice(FTextRecognitionIndex, index);
}

void TSession::SetSwitchPayeeMemo(bool on) {
  if (on == FSwitchPayeeMemo) return;
  FSwitchPayeeMemo = on;
  // Payee and memo are taken anew from what was read, so the rows are built again.
  if (!FTransactions.isEmpty()) UpdateTransactionsView();
}

void TSession::SetDuplicatePayeeMemo(bool on) {
  if (on == FDuplicatePayeeMemo) return;
  FDuplicatePayeeMemo = on;
  // Nothing is rebuilt while nothing is loaded.
  if (!FTransactions.isEmpty()) UpdateTransactionsView();
}

void TSession::SetMapping(const TMappingTables& mapping) {
  FMapping = mapping;
  // A mapping change fills the cells again in place, without a row reset.
  RepopulateItems();
}

void TSession::FreeTransactions() {
  // Readers may have created split parts bound to the same accounts; each transaction leaves its
  // account as it is freed.
  qDeleteAll(FTransactions);
  FTransactions.clear();
  FExplanations.clear();
  FStated.clear();
  FFiles.clear();
  // FKeys goes with the transactions, so the next KeyNewTransactions keys every row again.
  FKeys.clear();
  FUnnumberedFacts.clear();
}

void TSession::BeginFile(const QString& fileName) {
  // A file's first index is the transaction count before its transactions arrive.
  FFiles.append({fileName, FTransactions.size()});
}

void TSession::UpdateTransactionsView() {
  ResetRows([this] { RebuildRows(); });
}

void TSession::RebuildRows() {
  // Keys and the saved amount, date and check-number edits are applied before the rows are built.
  KeyNewTransactions();
  // Files are told apart by where each began; what came before the first named one (a caller
  // that fed transactions in directly) counts as one file.
  QList<int> fileOf(FTransactions.size(), -1);
  // With files starting at 0 and 5 among 8 transactions, fileOf becomes 0 for 0..4 and 1 for 5..7.
  for (int f = 0; f < FFiles.size(); ++f) {
    const qsizetype end = f + 1 < FFiles.size() ? FFiles[f + 1].First : FTransactions.size();
    for (qsizetype i = FFiles[f].First; i < end; ++i) fileOf[i] = f;
  }
  // A non-negative copyOf[i] is the index of the earlier transaction that i copies.
  const QList<qsizetype> copyOf = FindEarlierCopies(FTransactions, fileOf);
  const auto fileName = [&fileOf, this](qsizetype i) {
    return fileOf[i] < 0 ? QString() : FFiles[fileOf[i]].Name;
  };

  FRows.clear();
  FRows.reserve(FTransactions.size());
  // Matchers are built once for all rows rather than per FillTransaction call.
  const TMappingMatchers matchers(FMapping);
  for (qsizetype i = 0; i < FTransactions.size(); ++i) {
    TParsedTransaction* t = FTransactions[i];
    TSessionRow row;
    row.Transaction = t;
    if (const qsizetype original = copyOf[i]; original >= 0) {
      // A copy starts unchecked, but a saved check mark below overrides that either way.
      row.Checked = false;
      row.CopyOf = FTransactions[original];
      row.CopyOfFile = fileName(original);
    }
    if (const auto edit = FEdits.constFind(FKeys.value(t));
        edit != FEdits.cend() && edit->Has(TRowField::Checked))
      row.Checked = edit->Values.Checked;
    FRows.append(row);
    // Row numbers given to transactions count from 1.
    t->SetRow(static_cast<int>(FRows.size()));
    FillTransaction(t, matchers);
  }
}

int TSession::CopyCount() const {
  return int(std::count_if(FRows.cbegin(), FRows.cend(),
                           [](const TSessionRow& r) { return r.CopyOf != nullptr; }));
}

void TSession::FillTransaction(TParsedTransaction* t) const {
  // Builds matchers for this one call; RebuildRows and RepopulateItems build them once for many
  // rows.
  FillTransaction(t, TMappingMatchers(FMapping));
}

void TSession::FillTransaction(TParsedTransaction* t, const TMappingMatchers& matchers) const {
  ApplyMemoPayeeMapping(*t, {FSwitchPayeeMemo, FDuplicatePayeeMemo}, matchers);
  // What the user typed stands over what the mapping gives.
  const auto edit = FEdits.constFind(FKeys.value(t));
  if (edit == FEdits.cend()) return;
  if (edit->Has(TRowField::Payee)) t->SetMappedPayee(edit->Values.Payee);
  if (edit->Has(TRowField::Memo)) t->SetMemo(edit->Values.Memo);
  if (edit->Has(TRowField::Category)) t->SetMappedCategory(edit->Values.Category);
}

void TSession::RepopulateItems() {
  const TMappingMatchers matchers(FMapping);
  for (const TSessionRow& row : FRows)
    if (row.Transaction) FillTransaction(row.Transaction, matchers);
  // Only cells changed, so the host hears RowsChanged rather than a reset; nothing is sent for an
  // empty list.
  if (!FRows.isEmpty()) FHost->RowsChanged();
}

QList<TParsedTransaction*> TSession::PrepareTransactionList() const {
  QList<TParsedTransaction*> list;
  for (const TSessionRow& row : FRows)
    if (row.Checked && row.Transaction) list.append(row.Transaction);
  return list;
}

void TSession::MergeAccounts() {
  // The first account seen for each label, in load order.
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
    // A transaction already on its label's first account is left alone.
    if (!first)
      firsts.append(account);
    else if (first != account)
      t->SwitchAccount(first);
  }
}
