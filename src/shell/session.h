#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "model/parsed_transaction.h"
#include "model/read_context.h"
#include "pdf/statement/statement_facts.h"
#include "shell/explain.h"
#include "shell/mapping.h"
#include "shell/ofx_target.h"
#include "shell/row_edits.h"

class TStorage;
class TTextLines;
struct TColumnFormats;

// What the session needs of whoever shows it: the main window shows message boxes and lets
// pending window messages run; the quiet conversion prints to standard error.
class ISessionHost {
 public:
  virtual ~ISessionHost() = default;
  // A plain message box.
  virtual void ShowMessage(const QString& text) = 0;
  // The product's information box.
  virtual void ShowInformation(const QString& text) = 0;
  // The password of a locked PDF; false when there is no one to ask or the user cancelled.
  virtual bool AskPdfPassword(const QString& /*prompt*/, QString& /*password*/) { return false; }
  // The account of an OFX output where the statement named (its file) does not print it: account
  // holds what the statement says and is to be completed. False when there is no one to ask or
  // the user cancelled.
  virtual bool AskOfxAccount(const QString& /*statement*/, TOfxAccount& /*account*/) {
    return false;
  }
  // How to give a password, added to the message for a locked PDF opened without one.
  virtual QString HowToGivePassword() const { return QString(); }
  // A reader made progress; transactionCount is the number loaded so far. Called at most every
  // 200 ms, so the window may refresh and let pending messages run here. False stops the load.
  virtual bool LoadingProgress(int /*transactionCount*/) { return true; }
  // The PDF run is about to read page (from 1) of pageCount. False stops the load.
  virtual bool PageProgress(int /*page*/, int /*pageCount*/) { return true; }
  // Text recognition has read pagesDone of the pageCount pages it reads; called at least every
  // tenth of a second while it runs, so the window may let pending messages run. False stops the
  // load.
  virtual bool TextRecognitionProgress(int /*pagesDone*/, int /*pageCount*/) { return true; }
  // Around every change that replaces or clears the row list, so a model can reset.
  virtual void RowsAboutToBeReset() {}
  virtual void RowsReset() {}
  // Every row's cells were filled again; order and check marks stayed.
  virtual void RowsChanged() {}

  // The host's own settings (a window's frame and table heights) live in the same file. They are
  // read with the session's settings of an interactive start and written at their places among
  // them, so a new file keeps one order.
  enum class TOwnSettings { Frame, TableHeights };
  virtual void RestoreOwnSettings(const TStorage& /*storage*/) {}
  virtual void StoreOwnSettings(TStorage& /*storage*/, TOwnSettings /*which*/) {}
};

// The messages for a PDF that stayed locked.
inline constexpr char kLockedPdf[] = "This PDF file is locked with a password.";
inline constexpr char kWrongPdfPassword[] =
    "This PDF file is locked, and the password given is wrong.";

// One grid row: the transaction it shows and its check mark. A transaction that an earlier loaded
// file already holds is a copy: it names that file's transaction and starts unchecked.
struct TSessionRow {
  TParsedTransaction* Transaction = nullptr;
  bool Checked = true;
  const TParsedTransaction* CopyOf = nullptr;
  QString CopyOfFile;  // the file CopyOf was loaded from
};

// The main window's state and logic without widgets: the loaded transactions, the mapping tables,
// the input and output choices, the load pipeline and the convert steps. The window shows and edits
// it; the quiet conversion uses it alone.
class TSession {
 public:
  explicit TSession(ISessionHost* host);  // host not owned, must outlive the session
  ~TSession();                            // frees the loaded transactions
  TSession(const TSession&) = delete;
  TSession& operator=(const TSession&) = delete;

  // The fixed item lists of the choices; a stored text naming no item selects the first.
  static const QStringList& InputDateFormats();   // "M/D/Y", "D/M/Y", "Y/M/D"
  static const QStringList& PDFLibraries();       // "Poppler", "MuPDF"
  static const QStringList& ShowDatesFormats();   // "MM/DD/YYYY", ...
  static const QStringList& TextRecognitions();   // "Automatic", "Always", "Never"
  static const QStringList& OutputDateFormats();  // the date-format box's items
  // Index of the item equal to text, 0 when none is.
  static int SelectByText(const QStringList& items, const QString& text);

  // Settings.
  // Opens the settings files and restores every setting, in the order the window's creation uses.
  // language is the translator's current language, the default of the stored one. The host's own
  // settings are read only for an interactive start.
  // With readOnly nothing is written (not even the first-run mark) and no folder is made.
  void RestoreSettings(const QString& language, bool interactive, bool readOnly = false);
  // Writes every setting back (the window's close), cleaning the mapping tables first.
  void StoreSettings();

  // Each setter applies what the change means for what is loaded: a new way of reading the files
  // (date order, PDF library, text recognition) reads every loaded file again; a new way of
  // filling the rows (payee and memo, mapping) fills them again. Nothing happens when the value
  // stays the same.
  const QString& Language() const { return FLanguage; }
  void SetLanguage(const QString& language) { FLanguage = language; }
  // Restored only when it names an existing file.
  const QString& LoadPath() const { return FLoadPath; }
  // The save dialog's file name.
  const QString& SavePath() const { return FSavePath; }
  void SetSavePath(const QString& path) { FSavePath = path; }
  // The file-name box ("" when it shows its placeholder).
  const QString& FileName() const { return FFileName; }
  void SetFileName(const QString& name) { FFileName = name; }
  // The folder of the file the mapping tables are stored in (the program's settings file), with
  // a trailing '/': what "Open Mapping Folder" shows.
  const QString& MappingFolder() const { return FMappingFolder; }
  // No "installed" mark was found.
  bool FirstTimeRun() const { return FFirstTimeRun; }
  const TMappingTables& Mapping() const { return FMapping; }
  void SetMapping(const TMappingTables& mapping);
  int InputDateFormatIndex() const { return FInputDateFormatIndex; }
  void SetInputDateFormatIndex(int index);
  // The year box.
  int Year() const { return FYear; }
  bool SwitchPayeeMemo() const { return FSwitchPayeeMemo; }
  void SetSwitchPayeeMemo(bool on);
  bool DuplicatePayeeMemo() const { return FDuplicatePayeeMemo; }
  void SetDuplicatePayeeMemo(bool on);
  int PDFLibraryIndex() const { return FPDFLibraryIndex; }
  void SetPDFLibraryIndex(int index);
  // Of TextRecognitions(), a TOcrMode.
  int TextRecognitionIndex() const { return FTextRecognitionIndex; }
  void SetTextRecognitionIndex(int index);
  // Tesseract's codes of the languages read besides English and the interface language, joined
  // by '+' ("deu+fra"); the setting "ocrlanguages".
  const QString& OcrLanguages() const { return FOcrLanguages; }
  void SetOcrLanguages(const QString& codes) { FOcrLanguages = codes; }
  int ShowDatesIndex() const { return FShowDatesIndex; }
  bool OpenAfterSave() const { return FOpenAfterSave; }
  void SetOpenAfterSave(bool on) { FOpenAfterSave = on; }

  QString InputDateFormat() const { return InputDateFormats().value(FInputDateFormatIndex); }
  QString PDFLibrary() const { return PDFLibraries().value(FPDFLibraryIndex); }
  QString TextRecognition() const { return TextRecognitions().value(FTextRecognitionIndex); }
  // What text recognition reads: English, the interface language and OcrLanguages.
  QString RecognitionLanguages() const;
  QString ShowDates() const { return ShowDatesFormats().value(FShowDatesIndex); }

  // Output choices.
  const QStringList& Targets() const { return FTargets; }
  int TargetIndex() const { return FTargetIndex; }
  QString Target() const { return FTargets.value(FTargetIndex); }
  // Selects a target and adjusts the output date format to it.
  void SelectTarget(int index);
  const QString& OutputDateFormat() const { return FOutputDateFormat; }
  void SetOutputDateFormat(const QString& format) { FOutputDateFormat = format; }
  // The stored "ofxversion", "intubid" and "ofxcurrency".
  const TOfxSettings& OfxSettings() const { return FOfxSettings; }
  // Kept with the other settings by StoreSettings.
  void SetOfxSettings(const TOfxSettings& settings) { FOfxSettings = settings; }
  // The accounts given for OFX outputs, by the statement they were asked for (its file name
  // without folder, or the account's label where the statement names one): asked once, stored.
  const QHash<QString, TOfxAccount>& OfxAccounts() const { return FOfxAccounts; }

  // Loaded transactions.
  // In load order; owned by the session.
  const QList<TParsedTransaction*>& Transactions() const { return FTransactions; }
  // The grid rows in their current order.
  QList<TSessionRow>& Rows() { return FRows; }
  const QList<TSessionRow>& Rows() const { return FRows; }

  // Review of the rows. Row numbers are positions in Rows(); numbers out of range are ignored.
  // The cell text of the standard column layout with the view formats, whatever the last write
  // selected.
  QString CellText(int row, int column) const;
  // The grid's column after the standard layout: the name of the file the row came from.
  static constexpr int FileColumn = 50;
  static const TColumnFormats& ViewFormats();
  int CheckedCount() const;
  // Orders the rows by a column of the standard layout: direction 1 ascending, -1 descending, 0
  // leaves them. Numeric and date columns compare by value, the others by their cell texts,
  // ignoring case, in the locale's order; equal rows keep their order. Returns the old position
  // of each row in its new order.
  QList<int> SortRows(int column, int direction);

  // The user's changes. Each call is one step of Undo and Redo, and reading the files again (a
  // new date order, PDF library or year) puts the changes back on the rows they were made on.
  void SetChecked(int row, bool checked);
  void SetChecked(const QList<int>& rows, bool checked);
  // The double click: the row's amount negated (its split parts stay), the row filled again.
  void NegateAmount(int row);
  // The amount and every split part's amount of each row negated, the rows filled again.
  void ChangeSign(const QList<int>& rows);
  // The columns a user may type in: Date, Amount, Payee, Memo, Category and Check #.
  static bool IsEditableColumn(int column);
  // Whether text reads as a value of column: a date in the input date order, an amount, any
  // text for the others.
  bool CellTextReads(int column, const QString& text) const;
  // The cell set to what was typed; false, with nothing changed, when the column takes no typing
  // or the text does not read. A payee or category typed is what is written, past the mapping.
  bool EditCell(int row, int column, const QString& text);
  // The year box, "Set year if missing": the year of the dates printed without one. The files are
  // read again with it, so a year a file prints stays and a statement running from December into
  // January keeps its order.
  void AdjustYear(int year);
  bool CanUndo() const { return !FUndo.isEmpty(); }
  bool CanRedo() const { return !FRedo.isEmpty(); }
  // The next Undo or Redo changes the year, and so reads the files again.
  bool UndoReadsAgain() const { return CanUndo() && FUndo.last().YearBefore.has_value(); }
  bool RedoReadsAgain() const { return CanRedo() && FRedo.last().YearBefore.has_value(); }
  // The last change taken back, or the last taken back made again; false when there is none.
  bool Undo();
  bool Redo();
  // The changes that the last reading of the files could not put back: no row read as before.
  int LostEdits() const { return FLostEdits; }
  // The Show Dates box: the view date format set; checks and order stay.
  void SetShowDates(int showDatesIndex);

  // Load pipeline.
  // Loads one file into the current list with the reader its content (or else its extension)
  // calls for (InputKindOfFile; a file no reader takes loads nothing), then refreshes the mapping
  // suggestions, rebuilds the rows and merges accounts.
  void OpenInputFile(const QString& fileName);
  // Reads an interchange file as text and runs the reader its content or extension calls for.
  void LoadFile(const QString& fileName);
  // Runs the PDF recogniser with the year, input date order and library chosen; with
  // clearBeforeParse an empty result is reported to the user.
  void ParsePDFFile(const QString& fileName, bool clearBeforeParse);
  // Moves a PDF statement's rows (found) to the account its printed number names, which then
  // holds its bank id, kind, period and proved closing balance; a statement that prints no
  // number leaves its rows where they are.
  void TakeStatementFacts(const TStatementFacts& facts, bool card, const QString& fileName,
                          const QList<TParsedTransaction*>& found);
  // Runs the interchange reader that the lines' content, or else fileName's extension, calls for;
  // its result, 0 when no interchange reader takes them. problem, when given, receives why a
  // reader refused the text. Dates are read in context.
  static int ParseInterchangeStrings(const TTextLines& lines, const QString& fileName,
                                     TReadContext& context, const QString& dateFormat,
                                     const QString& currency,
                                     const TImportMemorizedItemCallback& memorizedCallback,
                                     const TImportCategoryItemCallback& categoryCallback,
                                     const TImportItemCallback& itemCallback,
                                     const TLoadCallback& progressCallback,
                                     QList<TStatedStatement>* statements = nullptr,
                                     QString* problem = nullptr);
  // The text of the last interchange file (the window's raw view).
  const QString& RawText() const { return FRawText; }

  // The readers' progress callback; false once the host stopped the load.
  bool LoadingProgress(int mode, int progress);
  // The host stopped the last OpenInputFile; what that file had delivered was dropped.
  bool LoadStopped() const { return FLoadStopped; }
  // The readers' item callback: takes t over (nothing happens for nullptr).
  void AddTransactionCallback(TParsedTransaction* t);

  // Frees every loaded transaction and removes every row; the raw view's text, the user's changes
  // and their history go too.
  void ClearListView();
  // Every file read since the list was last cleared, read again in its order with the current
  // choices (what was loaded goes first). The host's progress may stop it.
  void ReloadFiles();
  // Rows rebuilt from the transactions in load order, numbered from 1, filled and checked but for
  // the copies of earlier files' transactions.
  void UpdateTransactionsView();
  // The rows that are copies of an earlier file's transactions.
  int CopyCount() const;
  // Memo, payee and the three mappings applied to t, as when its row is filled.
  void FillTransaction(TParsedTransaction* t) const;
  // The same with the tables made ready once for many rows.
  void FillTransaction(TParsedTransaction* t, const TMappingMatchers& matchers) const;
  // Every row filled again; order and check marks stay.
  void RepopulateItems();
  // The transactions of the checked rows in the rows' current order (the list does not own them).
  QList<TParsedTransaction*> PrepareTransactionList() const;

  // Convert.
  // The output date format box's text made the writers' output date format. False, with the
  // reason shown through the host and nothing changed, when the format shows no date.
  bool ApplyOutputDateFormat() const;
  // Why format (as the box holds it) cannot be an output date format; empty when it can.
  static QString OutputDateFormatProblem(const QString& format);
  // Writes list to the selected target and reports the outcome through the host; true when
  // written. A file that cannot be written is reported with the system's reason.
  bool SaveCSV(const QList<TParsedTransaction*>& list, const QString& fileName);
  // The quiet conversion: every existing file among params but the last is loaded in order, and
  // the checked transactions are written to the last one. True when it was written.
  bool ConvertFromCommandLine(const QStringList& params);

  // For an OFX output: the period and checked closing balance of t's statement put on account,
  // when the statement prints no account number (its rows share an account that holds none).
  void AddUnnumberedFacts(const TParsedTransaction& t, TOfxAccount& account) const;

  // Later transactions whose account has the label of an earlier one (ignoring case) move to it.
  void MergeAccounts();

  // The PDF statements and interchange files loaded since the list was last cleared, in load
  // order: the rows each read and did not take, and whether its rows add up to its balances.
  const QList<TStatementExplanation>& Explanations() const { return FExplanations; }
  // The running balance printed on the row (a position in Rows()) does not follow from the rows
  // above it.
  bool BreaksBalance(int row) const;

  // What the reads start from: the date order (kept from read to read, as a proved order applies
  // to every file loaded) and the years. Each PDF run works on a copy.
  TReadContext ReadContext = TReadContext::FromLocale();

 private:
  // change() replaces the rows; the host hears of it before and after.
  template <typename F>
  void ResetRows(F change) {
    FHost->RowsAboutToBeReset();
    change();
    FHost->RowsReset();
  }
  void RebuildRows();
  // Frees the transactions and rows, keeping the user's changes for a reading again.
  void ClearRows();
  // Gives the transactions read since the last call their keys and puts back the changes made on
  // them before (the amount, date and check number; the shown texts when the rows are filled, the
  // check mark when they are built).
  void KeyNewTransactions();
  // CellTextReads, giving the date or amount read.
  bool ReadCell(int column, const QString& text, TDateTime& date, double& amount) const;
  TRowValues ValuesOf(int row) const;
  void SetValues(int row, const TRowValues& values);
  // Runs change() on rows as one step of the history; change() names the fields it changed with
  // Note.
  template <typename F>
  void Record(const QList<int>& rows, F change);
  void Note(int row, TRowField field);
  // Steps one change of from to the other list, applying its before (undo) or after (redo) side.
  bool Step(QList<TReviewStep>& from, QList<TReviewStep>& to, bool undo);
  // The balance checks of the PDF statements with the amounts as they now stand.
  void CheckBalancesAgain();
  // A choice of how files read takes index; the loaded files are read again when it changed.
  void SetReadingChoice(int& choice, int index);
  // Sorts order (row positions) by keys and puts the rows in that order.
  template <typename Key>
  void SortRowsByKeys(QList<int>& order, const QList<Key>& keys, int direction);
  void FreeTransactions();
  // A file's transactions start here: those added from now on came from fileName.
  void BeginFile(const QString& fileName);
  // The transactions after the first count freed (a stopped load).
  void DropTransactionsFrom(qsizetype count);
  TParsedTransaction* TransactionAt(int row) const;
  // SaveCSV for the OFX targets.
  bool SaveOfx(const QList<TParsedTransaction*>& list, const QString& fileName);
  // The file each transaction was loaded from, by its place in FTransactions.
  QHash<const TParsedTransaction*, QString> FilesOfTransactions() const;

  ISessionHost* FHost;
  QString FLanguage;
  QString FLoadPath;
  QString FSavePath;
  QString FFileName;
  QString FMappingFolder;
  bool FFirstTimeRun = false;
  TMappingTables FMapping;
  int FInputDateFormatIndex = 0;
  int FYear = 0;
  bool FSwitchPayeeMemo = false;  // not stored
  bool FDuplicatePayeeMemo = true;
  int FPDFLibraryIndex = 0;
  int FTextRecognitionIndex = 0;
  QString FOcrLanguages;
  int FShowDatesIndex = 0;
  bool FOpenAfterSave = false;
  QString FOutputDateFormat;
  TOfxSettings FOfxSettings;
  QHash<QString, TOfxAccount> FOfxAccounts;
  QString FRawText;
  QList<TParsedTransaction*> FTransactions;
  QList<TSessionRow> FRows;
  QStringList FTargets;
  int FTargetIndex = 0;
  qint64 FLastTick = -1;  // when the host last heard of progress (ms of a monotonic clock)
  bool FLoadStopped = false;
  QList<TStatementExplanation> FExplanations;
  // The statements of the interchange files in FExplanations: a later file's statement may open
  // with the closing balance of an earlier one.
  QList<TStatedStatement> FStated;
  // Each file read since the list was last cleared, with the position of its first transaction.
  struct TLoadedFile {
    QString Name;
    qsizetype First = 0;
  };
  QList<TLoadedFile> FFiles;
  // The user's changes by row, the key of each loaded transaction, and the history.
  QHash<TRowKey, TRowEdit> FEdits;
  QHash<const TParsedTransaction*, TRowKey> FKeys;
  // The period and checked closing balance of each PDF statement that prints no account number,
  // by its file.
  QHash<QString, TStatementFacts> FUnnumberedFacts;
  QList<TReviewStep> FUndo;
  QList<TReviewStep> FRedo;
  int FLostEdits = 0;
};
