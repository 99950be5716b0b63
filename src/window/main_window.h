#pragma once

#include <QHash>
#include <QMainWindow>
#include <QMessageBox>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>

#include "i18n/translatable.h"
#include "shell/session.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QSplitter;
class QTabWidget;
class QTableView;
class QTableWidget;
class QWidget;
class TMappingTableWidget;
class TPageView;
class TTransactionGridModel;

// The dialogs and desktop services the window uses. Tests replace them to answer without a
// person; the standard set shows the real dialogs.
struct TWindowDialogs {
  // The files chosen in the open dialog, in its order; empty when cancelled.
  std::function<QStringList(QWidget* parent, const QString& title, const QString& startPath,
                            const QString& filter)>
      OpenFiles;
  // The file named in the save dialog; empty when cancelled.
  std::function<QString(QWidget* parent, const QString& title, const QString& startPath,
                        const QString& filter)>
      SaveFile;
  // A message box with one OK button.
  std::function<void(QWidget* parent, const QString& caption, const QString& text,
                     QMessageBox::Icon icon)>
      Message;
  // The password of a locked PDF; false when cancelled.
  std::function<bool(QWidget* parent, const QString& caption, const QString& prompt,
                     QString& password)>
      Password;
  // The account of an OFX output that the statement named does not print; false when cancelled.
  std::function<bool(QWidget* parent, const QString& statement, TOfxAccount& account)> OfxAccount;
  // Opens a file, folder or web page with the desktop's program for it.
  std::function<bool(const QUrl& url)> OpenUrl;  // false: nothing could open it
  // The first-run notice, modal.
  std::function<void(QWidget* parent)> FirstNotice;

  static TWindowDialogs Standard();
};

// The main window: the file-name box, the input choices on the left, the transactions, source
// and mapping pages in the centre, the output choices on the right. What it shows lives in the
// session; the window edits it and runs its load and convert steps.
class TfmMain : public QMainWindow, public ISessionHost, public ITranslatable {
  Q_OBJECT

 public:
  // Restores the stored settings and loads the files among params (the program's parameters)
  // before the window appears.
  explicit TfmMain(const QStringList& params = {},
                   TWindowDialogs dialogs = TWindowDialogs::Standard(), QWidget* parent = nullptr);
  ~TfmMain() override;

  TSession& Session() { return *FSession; }
  TTransactionGridModel& Grid() { return *FGrid; }
  // The grid rows selected, in ascending order.
  QList<int> SelectedRows() const;

  // ISessionHost.
  void ShowMessage(const QString& text) override;
  void ShowInformation(const QString& text) override;
  bool AskPdfPassword(const QString& prompt, QString& password) override;
  bool AskOfxAccount(const QString& statement, TOfxAccount& account) override;
  bool LoadingProgress(int transactionCount) override;
  bool PageProgress(int page, int pageCount) override;
  bool TextRecognitionProgress(int pagesDone, int pageCount) override;
  void RowsAboutToBeReset() override;
  void RowsReset() override;
  void RowsChanged() override;
  void RestoreOwnSettings(const TStorage& storage) override;
  void StoreOwnSettings(TStorage& storage, TOwnSettings which) override;

  // ITranslatable: a translated text for key (0 keeps the current one); applied at once.
  void Translate(quint16 iKey, const QString& value) override;
  QString GetTranslateSectionName() const override { return QStringLiteral("TfmMain"); }
  // The toolkit's own texts follow the language.
  void PostTranslate() override;
  // The text in force for key: the translation when there is one, else the English text.
  QString Text(int key) const;
  // The translation keys of the window's own texts (the grid's titles and the hints keep theirs).
  static QList<int> TextKeys();
  // Every text of the window set from the table of keys.
  void ApplyTexts();

  // Commands.
  void Browse();
  void Convert();
  // The file-name box's Enter.
  void FileNameEntered();
  // Opens files one after the other into what is loaded (Browse's and the drop's step 4).
  void OpenFiles(const QStringList& files);
  // Hands a choice that changes how files read (PDF library, input date order) to the session
  // while the load runs as any other.
  void ReadFilesWith(const std::function<void()>& choice);
  // Selects and shows the grid row of t (a click on its box in the page view).
  void SelectTransaction(const TParsedTransaction* t);
  // Shows text in the help panel as it is.
  void SetHintText(const QString& text);
  // The help panel text for a control name (the default when it has none); returns the hint.
  QString SetHint(const QString& controlName);

  // The open and save dialogs' starting places.
  QString OpenDialogPath() const { return FOpenPath; }
  QString SaveDialogPath() const { return FSavePath; }
  // The folder Browse starts in when nothing else is known.
  static QString DefaultBrowseFolder();

  // Controls, for the tests and the translator.
  QLineEdit* edFileName = nullptr;
  QPushButton* btReadFile = nullptr;
  QGroupBox* paInputDateFormat = nullptr;
  QLabel* laInputDateFormat = nullptr;
  QComboBox* cbInputDateFormat = nullptr;
  QLabel* laYear = nullptr;
  QSpinBox* edYear = nullptr;
  QGroupBox* paPDFParser = nullptr;
  QLabel* laPDFLibrary = nullptr;
  QComboBox* PDFLibrary = nullptr;
  QLabel* laTextRecognition = nullptr;
  QComboBox* TextRecognition = nullptr;
  QGroupBox* paSwitchPayeeMemo = nullptr;
  QCheckBox* SwitchPayeeMemo = nullptr;
  QWidget* paHelp = nullptr;
  QLabel* laHelpHint = nullptr;
  QTabWidget* pcMain = nullptr;
  QWidget* tsGrid = nullptr;
  QTableView* lvImport = nullptr;
  QLineEdit* edFilter = nullptr;
  QLabel* laChecked = nullptr;
  QWidget* SelectedPanel = nullptr;
  QPushButton* btCheck = nullptr;
  QPushButton* btUncheck = nullptr;
  QPushButton* btChangeSign = nullptr;
  QLabel* laBalance = nullptr;  // each loaded statement's balance check, one line each
  QLabel* laShowDates = nullptr;
  QComboBox* ShowDates = nullptr;
  QPushButton* btSave = nullptr;
  QWidget* tsSource = nullptr;
  QTabWidget* pcSource = nullptr;
  QTableWidget* sgFileSource = nullptr;
  QPlainTextEdit* meFileSource = nullptr;
  TPageView* PageView = nullptr;
  QWidget* tsPayeeMapping = nullptr;
  QSplitter* spMapping = nullptr;
  TMappingTableWidget* PayeeMapping = nullptr;
  TMappingTableWidget* PayeeCategoryMapping = nullptr;
  TMappingTableWidget* CategoryMapping = nullptr;
  QLabel* laMappingNote = nullptr;
  QGroupBox* paOutputCSV = nullptr;
  QGroupBox* rgCSVTarget = nullptr;
  QButtonGroup* rgCSVTargetButtons = nullptr;
  QLabel* laOutputDateFormat = nullptr;
  // The OFX targets' own options, shown while one of them is chosen.
  QWidget* paOfxOptions = nullptr;
  QLabel* laOfxVersion = nullptr;
  QComboBox* cbOfxVersion = nullptr;
  QLabel* laOfxCurrency = nullptr;
  QLineEdit* edOfxCurrency = nullptr;
  QLabel* laIntuBid = nullptr;
  QLineEdit* edIntuBid = nullptr;
  QComboBox* edOutputCSVDateFormat = nullptr;
  QGroupBox* paDuplicatePayeeMemo = nullptr;
  QCheckBox* DuplicatePayeeMemo = nullptr;
  QGroupBox* paOutputExtras = nullptr;
  QCheckBox* ckOpenAfterSave = nullptr;
  QProgressBar* FProgressBar = nullptr;
  QLabel* FProgressLabel = nullptr;
  QPushButton* btStopLoading = nullptr;
  QAction* mnLoad = nullptr;
  QAction* mnSave = nullptr;
  QAction* mnOpenMappingFolder = nullptr;
  QAction* mnExit = nullptr;
  QAction* mnAddTranslation = nullptr;
  QAction* mnSubmitTranslation = nullptr;
  QAction* mnOnlineHelp = nullptr;
  QAction* mnCheckForUpdates = nullptr;
  QAction* mnAbout = nullptr;
  QAction* mnUndo = nullptr;
  QAction* mnRedo = nullptr;
  QAction* mnSelectAll = nullptr;
  QMenu* mnFile = nullptr;
  QMenu* mnEdit = nullptr;
  QMenu* mnLanguage = nullptr;
  QMenu* mnHelp = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void BuildLayout();
  // The stored frame when it fits the screen, else the design size centred on it.
  void PlaceOnScreen();
  // The side columns made wide enough for their captions.
  void FitColumns();
  // A side column's controls in a scroll area of their own, so that it can be narrower than them.
  QScrollArea* SideColumn(QWidget* content, const QString& name);
  QWidget* BuildTopBar();
  QWidget* BuildLeftColumn();
  QWidget* BuildCentre();
  QWidget* BuildRightColumn();
  QWidget* BuildOfxOptions();
  void BuildMenus();
  void BuildStatusBar();
  void RestoreControls();
  void StoreControls();
  void FirstIdle();
  void ShowPlaceholder(bool show);
  // Runs load, which replaces the rows, with the progress shown and the window's commands held.
  void RunLoad(const std::function<void()>& load);
  // After a load: mapping tables, raw view, page caption and grid from the session.
  void ShowLoaded();
  void ShowMappingTables();
  TMappingTables MappingOfTables() const;
  void WireGrid();
  void ShowSortIndicator(int column, Qt::SortOrder order);
  void TargetClicked(int index);
  // The OFX options from the session's settings, shown for an OFX target; the INTU.BID only for
  // the two that write it.
  void ShowOfxOptions();
  // The OFX options as the controls hold them, where valid, into the session.
  void TakeOfxOptions();
  void SetTransactionsCaption(int count);
  // The balance check of every loaded statement below the grid: green when it balances, red
  // with the difference when it does not.
  void ShowBalances();
  // Edit > Undo and Redo; a change of the year is read again like a changed reading choice.
  void UndoOrRedo(bool undo);
  // The columns shown (TGridColumns with the user's choices), the header's menu of them, the
  // filter over payee and memo, and the count and total of the checked rows.
  void ApplyColumns();
  // The columns fitted to their cells, none wider than a text column needs to be read.
  void FitGridColumns();
  void ShowColumnMenu(const QPoint& at);
  void ApplyFilter();
  void ShowChecked();
  void ShowEditState();
  void ShowAbout();
  // Help's "Check For Updates...": offers a newer version and says when there is none.
  void CheckForUpdates();
  // The Language menu: rebuilt each time it opens, with the languages that have a translation.
  void BuildLanguageMenu();
  void ChooseLanguage(const QString& code);
  void AddTranslation();
  void SubmitTranslation();
  void OpenMappingFolder();

  TWindowDialogs FDialogs;
  bool FRereading = false;  // files are read again for a changed choice
  std::unique_ptr<TSession> FSession;
  TTransactionGridModel* FGrid = nullptr;
  QSplitter* spColumns = nullptr;
  QWidget* FLeftColumn = nullptr;
  QWidget* FRightColumn = nullptr;
  QHash<int, QString> FTranslations;
  QHash<QString, QString> FPdfPasswords;  // file -> the password that opened it this run
  QList<QAction*> FLanguageActions;       // the entries added when the Language menu last opened
  QString FOpenPath;                      // folder (and file) the open dialog starts in
  QString FSavePath;                      // folder (and file) the save dialog starts in
  bool FFirstTime = false;
  bool FColumnsFitted = false;
  QHash<int, bool> FColumnChoices;  // the header menu's choices, stored
  bool FLoading = false;
  bool FStopRequested = false;
  bool FRestoring = false;
  // The stored frame (left, top, width, height; none stored keeps the design size) and the
  // heights of the first and last mapping tables.
  int FFrameLeft = -1, FFrameTop = -1, FFrameWidth = -1, FFrameHeight = -1;
  int FPayeeMappingHeight = 135;
  int FCategoryMappingHeight = 107;
};
