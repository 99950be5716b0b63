/*
 * Builds and runs the converter's main window. A splitter holds input options on the left, the
 * transaction grid with its source and mapping tabs in the centre, and output options on the
 * right, while a TSession owns the settings, rows and conversion. The constructor builds the
 * widgets and restores the session's settings with FRestoring set, so control signals do not
 * reread files. It then wires the grid model and loads command-line files. Every load runs through
 * RunLoad, which locks the window, shows progress, then refreshes the source tabs and column
 * widths. Choices that change how files read go through ReadFilesWith. Dialogs come from
 * TWindowDialogs callbacks.
 */
#include "window/main_window.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include "i18n/orbelin_translator.h"
#include "model/date_helper.h"
#include "output/parsed_transaction_view.h"
#include "pdf/statement/statement_parser.h"
#include "shell/app_identity.h"
#include "shell/convert_rules.h"
#include "shell/hint_helper.h"
#include "shell/start_mode.h"
#include "shell/startup_language.h"
#include "shell/storage.h"
#include "shell/web_addresses.h"
#include "update/self_updater.h"
#include "window/dialogs.h"
#include "window/fm_self_update.h"
#include "window/grid_cell_editor.h"
#include "window/grid_columns.h"
#include "window/mapping_table.h"
#include "window/ofx_account_dialog.h"
#include "window/page_view.h"
#include "window/transaction_grid_model.h"
#include "window/window_geometry.h"

namespace {

// Design sizes of the window and its columns, in pixels. The window's fits a 1024 x 768 screen
// with the grid showing date, amount, payee and memo side by side.
constexpr int kDesignWidth = 1000;
// The starting height when no frame is stored; PlaceOnScreen passes it with kDesignWidth to
// OpeningGeometry.
constexpr int kDesignHeight = 700;
// A text column fitted to its cells is kept to this, so one long memo does not push the columns
// after it out of sight; the cell's text is elided and the column can still be widened.
constexpr int kFittedColumnWidth = 220;
// Starting widths of the side columns; the grid gets the rest, 1000 - 164 - 215 = 621 pixels at
// the design width.
constexpr int kLeftColumnWidth = 164;
constexpr int kRightColumnWidth = 215;
// What a side column keeps on a small screen; 800 pixels must hold all three columns.
constexpr int kSideColumnMinimumWidth = 150;
// A side column that scrolls gives up this much to its scroll bar.
constexpr int kSideColumnScrollRoom = 16;
// Below this the grid shows too few columns to review a statement.
constexpr int kCentreLeastWidth = 400;
// The help panel keeps this height whatever hint it holds, so the controls above it stay in place
// as hints change.
constexpr int kHelpPanelHeight = 103;
// The hint tooltips stay up this long and are at most this wide.
constexpr int kHintShowMs = 10000;
constexpr int kHintWidth = 200;

// Two filters joined by ";;": the statement types first, then every file under the translated
// label in allFiles. Each pattern is listed in upper and lower case, so either spelling matches
// where the dialog compares case.
QString OpenFilter(const QString& allFiles) {
  return QStringLiteral(
             "(PDF, MS Money, Quicken, QuickBooks) "
             "(*.PDF *.QFX *.QBO *.OFX *.QIF *.OFC *.QBX *.ASO *.QMTF *.pdf *.qfx *.qbo *.ofx "
             "*.qif *.ofc *.qbx *.aso *.qmtf);;%1 (*)")
      .arg(allFiles);
}

// An empty name is rejected before the file system is asked; a folder is not a file.
bool IsExistingFile(const QString& name) {
  return !name.isEmpty() && QFileInfo(name).isFile();
}

// The object name is what SetHint looks a hint up by when the mouse rests on the group.
QGroupBox* NewGroup(const QString& name, const QString& title = QString()) {
  auto* group = new QGroupBox(title);
  group->setObjectName(name);
  return group;
}

// Returns the same pointer, so a widget can be made, named and stored in one statement.
template <class W>
W* Named(W* widget, const QString& name) {
  widget->setObjectName(name);
  return widget;
}

}  // namespace

// Qt's own dialogs; each member is a callable, so the constructor can be given other ones instead.
TWindowDialogs TWindowDialogs::Standard() {
  TWindowDialogs d;
  d.OpenFiles = [](QWidget* parent, const QString& title, const QString& startPath,
                   const QString& filter) {
    return QFileDialog::getOpenFileNames(parent, title, startPath, filter);
  };
  d.SaveFile = [](QWidget* parent, const QString& title, const QString& startPath,
                  const QString& filter) {
    return QFileDialog::getSaveFileName(parent, title, startPath, filter);
  };
  d.Message = [](QWidget* parent, const QString& caption, const QString& text,
                 QMessageBox::Icon icon) {
    QMessageBox box(icon, caption, text, QMessageBox::Ok, parent);
    box.exec();
  };
  d.Password = [](QWidget* parent, const QString& caption, const QString& prompt,
                  QString& password) {
    // On cancel the password argument keeps its value, and false tells the caller to stop.
    bool ok = false;
    const QString text =
        QInputDialog::getText(parent, caption, prompt, QLineEdit::Password, QString(), &ok);
    if (ok) password = text;
    return ok;
  };
  d.OfxAccount = &TOfxAccountDialog::Ask;
  d.OpenUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
  d.FirstNotice = [](QWidget* parent) { TConverterFirstNotice::Show(parent); };
  return d;
}

// Order matters here: widgets, then texts, then the settings filling the controls, and only then
// the grid and the files.
TfmMain::TfmMain(const QStringList& params, TWindowDialogs dialogs, QWidget* parent)
    : QMainWindow(parent), FDialogs(std::move(dialogs)), FSession(new TSession(this)) {
  // The task bar shows the caption from now on.
  setWindowTitle(AppIdentity::Caption());
  QGuiApplication::setApplicationDisplayName(AppIdentity::Caption());
  setAcceptDrops(true);
  BuildLayout();
  BuildMenus();
  BuildStatusBar();
  ApplyTexts();

  // While FRestoring is set the option handlers return at once, so filling the controls from the
  // settings reads no file again.
  FRestoring = true;
  FSession->RestoreSettings(Translator().Language(), /*interactive=*/true);
  // Translated before the grid's header is first built, which keeps its titles from then on.
  ApplyStartupLanguage(FSession->Language());
  Translator().Translate(this);
  // The grid model is made only now; RowsAboutToBeReset and RowsReset do nothing before it exists.
  WireGrid();
  // Copies the restored session values into the controls and builds the target radio buttons.
  RestoreControls();
  FRestoring = false;
  ShowPlaceholder(true);

  // Files named on the command line are loaded before the window appears.
  if (!gSetupAttempted) {
    // Only parameters naming existing files are loaded; anything else on the command line is
    // passed over here.
    QStringList files;
    for (const QString& p : params)
      if (IsExistingFile(p)) files << p;
    if (!files.isEmpty()) OpenFiles(files);
  }

  // Uses the frame held in FFrameLeft, FFrameTop, FFrameWidth and FFrameHeight, or the design size
  // when none was stored.
  PlaceOnScreen();
  SetHintText(THintHelper::DefaultHint());
  FFirstTime = true;
  // A zero timer runs FirstIdle once the event loop starts, after the window is shown, so the
  // first notice and the open dialog appear over it.
  QTimer::singleShot(0, this, &TfmMain::FirstIdle);
}

TfmMain::~TfmMain() {
  // Paired with the Translate call in the constructor.
  Translator().RemoveForm(this);
  // The children's focus moves while the base class destroys them: this is gone by then.
  disconnect(qApp, nullptr, this, nullptr);
  // The view lets go of the rows before the session frees the transactions they show.
  lvImport->setModel(nullptr);
}

// Layout

void TfmMain::BuildLayout() {
  auto* central = new QWidget;
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(4, 4, 4, 0);
  layout->setSpacing(4);
  layout->addWidget(BuildTopBar());

  auto* columns = Named(new QSplitter(Qt::Horizontal), "spColumns");
  // The left column is wrapped in a scroll area here; BuildRightColumn wraps the right one itself
  // and keeps it in FRightColumn.
  QWidget* left = SideColumn(BuildLeftColumn(), "sbLeft");
  QWidget* right = BuildRightColumn();
  columns->addWidget(left);
  columns->addWidget(BuildCentre());
  columns->addWidget(right);
  // Only the centre takes or gives width when the window is resized; the side columns keep theirs.
  columns->setStretchFactor(0, 0);
  columns->setStretchFactor(1, 1);
  columns->setStretchFactor(2, 0);
  // No column can be dragged shut, so every option stays reachable.
  for (int i = 0; i < 3; ++i) columns->setCollapsible(i, false);
  // These sizes hold until showEvent calls FitColumns with the measured captions.
  columns->setSizes(
      {kLeftColumnWidth, kDesignWidth - kLeftColumnWidth - kRightColumnWidth, kRightColumnWidth});
  // Kept for FitColumns, which sizes the side columns against the splitter's width.
  spColumns = columns;
  FLeftColumn = left;
  layout->addWidget(columns, 1);
  setCentralWidget(central);

}

void TfmMain::PlaceOnScreen() {
  // A stored frame counts only when both its width and height are above zero; otherwise an empty
  // rectangle lets OpeningGeometry use the design size.
  const QRect stored = FFrameWidth > 0 && FFrameHeight > 0
                           ? QRect(FFrameLeft, FFrameTop, FFrameWidth, FFrameHeight)
                           : QRect();
  // Without a primary screen an empty available area is passed on.
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect frame = OpeningGeometry(stored, QSize(kDesignWidth, kDesignHeight),
                                      screen ? screen->availableGeometry() : QRect());
  move(frame.topLeft());
  resize(frame.size());
}

QScrollArea* TfmMain::SideColumn(QWidget* content, const QString& name) {
  auto* scroll = Named(new QScrollArea, name);
  // The content takes the scroll area's width and scrolls only when it needs more than it is
  // given.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(content);
  return scroll;
}

void TfmMain::FitColumns() {
  // The design widths, or what the captions need. A side column may be made narrower than its
  // captions and then scrolls sideways too: a long translation must not push the window past a
  // small screen.
  const auto needs = [](QWidget* column, bool wholeHint) {
    // Both columns come from SideColumn, so each is a QScrollArea and the cast holds.
    auto* scroll = static_cast<QScrollArea*>(column);
    const QWidget* content = scroll->widget();
    return (wholeHint ? content->sizeHint() : content->minimumSizeHint()).width() +
           scroll->verticalScrollBar()->sizeHint().width();
  };
  // The right column asks for its whole size hint, the left only for its minimum, each plus room
  // for a vertical scroll bar.
  int rightWidth = std::max(kRightColumnWidth, needs(FRightColumn, true));
  int leftWidth = std::max(kLeftColumnWidth, needs(FLeftColumn, false));
  FRightColumn->setMinimumWidth(kSideColumnMinimumWidth);
  FLeftColumn->setMinimumWidth(kSideColumnMinimumWidth);
  // Before the splitter has its real width the design width stands in, so the total is never below
  // 1000.
  const int total = std::max(spColumns->width(), kDesignWidth);
  // The grid comes first: where the captions would leave it too little, the side columns keep
  // their design widths and scroll.
  if (total - leftWidth - rightWidth < kCentreLeastWidth) {
    // e.g. total 1000 with the left needing 200 and the right 450 leaves the grid 350; the left is
    // cut to min(200, 180) = 180, the right to min(450, 231) = 231, and the grid gets 589.
    leftWidth = std::min(leftWidth, kLeftColumnWidth + kSideColumnScrollRoom);
    rightWidth = std::min(rightWidth, kRightColumnWidth + kSideColumnScrollRoom);
  }
  // The grid takes whatever the side columns leave.
  spColumns->setSizes({leftWidth, total - leftWidth - rightWidth, rightWidth});
}

QWidget* TfmMain::BuildTopBar() {
  auto* bar = new QWidget;
  bar->setFixedHeight(30);
  auto* layout = new QHBoxLayout(bar);
  layout->setContentsMargins(0, 0, 0, 0);
  edFileName = Named(new QLineEdit, "edFileName");
  // The filter hides the placeholder while the box has the focus and shows it again when the focus
  // leaves.
  edFileName->installEventFilter(this);
  // Return loads the typed name, or opens the file dialog when it names no file.
  connect(edFileName, &QLineEdit::returnPressed, this, &TfmMain::FileNameEntered);
  btReadFile = Named(new QPushButton, "btReadFile");
  connect(btReadFile, &QPushButton::clicked, this, &TfmMain::Browse);
  layout->addWidget(edFileName, 1);
  layout->addWidget(btReadFile);
  return bar;
}

QWidget* TfmMain::BuildLeftColumn() {
  auto* column = Named(new QWidget, "paLeft");
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);

  paInputDateFormat = NewGroup("paInputDateFormat");
  auto* dates = new QVBoxLayout(paInputDateFormat);
  laInputDateFormat = Named(new QLabel, "laInputDateFormat");
  cbInputDateFormat = Named(new QComboBox, "cbInputDateFormat");
  // The combo's index is the session's input date format index.
  cbInputDateFormat->addItems(TSession::InputDateFormats());
  laYear = Named(new QLabel, "laYear");
  edYear = Named(new QSpinBox, "edYear");
  // Years from 1900 to a century past the current one.
  edYear->setRange(1900, QDate::currentDate().year() + 100);
  edYear->setValue(QDate::currentDate().year());
  edYear->installEventFilter(this);  // the wheel must not change the year
  // The year is taken only when editing ends, so typing 2024 does not read the files again for 2,
  // 20 and 202.
  edYear->setKeyboardTracking(false);
  dates->addWidget(laInputDateFormat);
  dates->addWidget(cbInputDateFormat);
  dates->addWidget(laYear);
  dates->addWidget(edYear);
  // Each new format reads all loaded files again through ReadFilesWith; during RestoreControls
  // FRestoring skips this.
  connect(cbInputDateFormat, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (FRestoring) return;
    ReadFilesWith([this, index] { FSession->SetInputDateFormatIndex(index); });
  });
  connect(edYear, &QSpinBox::valueChanged, this, [this](int year) {
    if (FRestoring) return;
    ReadFilesWith([this, year] { FSession->AdjustYear(year); });
  });

  paPDFParser = NewGroup("paPDFParser");
  auto* pdf = new QVBoxLayout(paPDFParser);
  // How the PDF files are read: a choice hands its index to the session, which reads them again.
  const auto addChoice = [this, pdf](QLabel*& label, QComboBox*& box, const QString& name,
                                     const QStringList& items, void (TSession::*set)(int)) {
    // The label's object name is the box's with "la" in front, so each has a hint name of its own.
    label = Named(new QLabel, "la" + name);
    box = Named(new QComboBox, name);
    box->addItems(items);
    pdf->addWidget(label);
    pdf->addWidget(box);
    connect(box, &QComboBox::currentIndexChanged, this, [this, set](int i) {
      if (FRestoring) return;
      // set is a TSession setter, called on the session inside the reread, so the files are read
      // with the new index.
      ReadFilesWith([this, set, i] { (FSession.get()->*set)(i); });
    });
  };
  // Both PDF choices change how files read, so both go through the same reread.
  addChoice(laPDFLibrary, PDFLibrary, "PDFLibrary", TSession::PDFLibraries(),
            &TSession::SetPDFLibraryIndex);
  addChoice(laTextRecognition, TextRecognition, "TextRecognition", TSession::TextRecognitions(),
            &TSession::SetTextRecognitionIndex);

  paSwitchPayeeMemo = NewGroup("paSwitchPayeeMemo");
  auto* sw = new QVBoxLayout(paSwitchPayeeMemo);
  SwitchPayeeMemo = Named(new QCheckBox, "SwitchPayeeMemo");
  sw->addWidget(SwitchPayeeMemo);
  // Switching payee and memo goes to the session at once and reads nothing again; FRestoring does
  // not hold it back.
  connect(SwitchPayeeMemo, &QCheckBox::toggled, this,
          [this](bool on) { FSession->SetSwitchPayeeMemo(on); });

  paHelp = Named(new QWidget, "paHelp");
  paHelp->setFixedHeight(kHelpPanelHeight);
  auto* help = new QVBoxLayout(paHelp);
  help->setContentsMargins(4, 4, 4, 4);
  laHelpHint = Named(new QLabel, "laHelpHint");
  // Long hints wrap inside the fixed-height panel.
  laHelpHint->setWordWrap(true);
  laHelpHint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  help->addWidget(laHelpHint);

  layout->addWidget(paInputDateFormat);
  layout->addWidget(paPDFParser);
  layout->addWidget(paSwitchPayeeMemo);
  layout->addStretch(1);
  layout->addWidget(paHelp);
  return column;
}

QWidget* TfmMain::BuildCentre() {
  pcMain = Named(new QTabWidget, "pcMain");

  tsGrid = Named(new QWidget, "tsGrid");
  auto* grid = new QVBoxLayout(tsGrid);
  grid->setContentsMargins(0, 0, 0, 0);
  lvImport = Named(new QTableView, "lvImport");
  // Whole rows are selected, several at once, because the panel's commands act on rows.
  lvImport->setSelectionBehavior(QAbstractItemView::SelectRows);
  lvImport->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Tab moves on to the next control: walking 50 columns cell by cell traps the keyboard.
  lvImport->setTabKeyNavigation(false);
  lvImport->setFrameShape(QFrame::NoFrame);
  lvImport->verticalHeader()->setVisible(false);
  // Each row is the font's height plus 6 pixels.
  lvImport->verticalHeader()->setDefaultSectionSize(lvImport->fontMetrics().height() + 6);
  lvImport->horizontalHeader()->setSectionsClickable(true);
  lvImport->horizontalHeader()->setHighlightSections(false);
  grid->addWidget(lvImport, 1);

  SelectedPanel = Named(new QWidget, "SelectedPanel");
  auto* selected = new QHBoxLayout(SelectedPanel);
  selected->setContentsMargins(4, 0, 4, 0);
  btCheck = Named(new QPushButton, "btCheck");
  btUncheck = Named(new QPushButton, "btUncheck");
  btChangeSign = Named(new QPushButton, "btChangeSign");
  selected->addWidget(btCheck);
  selected->addWidget(btUncheck);
  selected->addWidget(btChangeSign);
  selected->addStretch();
  // Hidden until rows are selected; WireGrid shows it whenever there is a selection.
  SelectedPanel->setVisible(false);
  grid->addWidget(SelectedPanel);

  laBalance = Named(new QLabel, "laBalance");
  // ShowBalances fills it with coloured lines joined by <br>.
  laBalance->setTextFormat(Qt::RichText);
  laBalance->setWordWrap(true);
  laBalance->setContentsMargins(4, 2, 4, 0);
  // Shown only when ShowBalances has at least one statement to report.
  laBalance->setVisible(false);
  grid->addWidget(laBalance);

  // The rows shown narrowed to a payee or memo, and what the checked rows come to.
  auto* filter = Named(new QWidget, "paGridFilter");
  auto* filterLayout = new QHBoxLayout(filter);
  filterLayout->setContentsMargins(4, 2, 4, 0);
  edFilter = Named(new QLineEdit, "edFilter");
  edFilter->setClearButtonEnabled(true);
  edFilter->setMaximumWidth(320);
  // Every keystroke filters the rows again.
  connect(edFilter, &QLineEdit::textChanged, this, &TfmMain::ApplyFilter);
  laChecked = Named(new QLabel, "laChecked");
  filterLayout->addWidget(edFilter, 1);
  filterLayout->addStretch();
  filterLayout->addWidget(laChecked);
  grid->addWidget(filter);

  auto* bottom = Named(new QWidget, "paGridBottom");
  auto* bottomLayout = new QHBoxLayout(bottom);
  bottomLayout->setContentsMargins(4, 2, 4, 4);
  laShowDates = Named(new QLabel, "laShowDates");
  ShowDates = Named(new QComboBox, "ShowDates");
  ShowDates->addItems(TSession::ShowDatesFormats());
  btSave = Named(new QPushButton, "btSave");
  btSave->setDefault(false);
  // The Save button and the Save menu item both run Convert.
  connect(btSave, &QPushButton::clicked, this, &TfmMain::Convert);
  bottomLayout->addWidget(laShowDates);
  bottomLayout->addWidget(ShowDates);
  bottomLayout->addStretch();
  bottomLayout->addWidget(btSave);
  grid->addWidget(bottom);
  pcMain->addTab(tsGrid, QString());

  tsSource = Named(new QWidget, "tsSource");
  auto* source = new QVBoxLayout(tsSource);
  source->setContentsMargins(0, 0, 0, 0);
  pcSource = Named(new QTabWidget, "pcSource");
  pcSource->setTabPosition(QTabWidget::South);
  sgFileSource = Named(new QTableWidget, "sgFileSource");
  meFileSource = Named(new QPlainTextEdit, "meFileSource");
  // The raw text of the loaded files, unwrapped, with both scroll bars always shown.
  meFileSource->setReadOnly(true);
  meFileSource->setLineWrapMode(QPlainTextEdit::NoWrap);
  meFileSource->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  meFileSource->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  PageView = Named(new TPageView, "PageView");
  // Documents open with the library the statements were read with; a password given while
  // loading is not asked for again.
  PageView->SetOpener([this](const QString& file) {
    // Passwords are looked up by file path; a file whose password was given during loading finds
    // it here, and any other file asks through AskPdfPassword.
    auto ask = [this, file](const QString& prompt, QString& password) {
      const auto known = FPdfPasswords.constFind(file);
      if (known == FPdfPasswords.cend()) return AskPdfPassword(prompt, password);
      password = *known;
      return true;
    };
    return TPDFStatementParser::NewExtractor(quint8(FSession->PDFLibraryIndex()), ask)
        ->OpenRenderer(file);
  });
  // Clicking a transaction on a page selects its row in the grid.
  connect(PageView, &TPageView::TransactionClicked, this, &TfmMain::SelectTransaction);
  pcSource->addTab(sgFileSource, QString());
  pcSource->addTab(meFileSource, QString());
  pcSource->addTab(PageView, QString());
  source->addWidget(pcSource);
  pcMain->addTab(tsSource, QString());

  tsPayeeMapping = Named(new QWidget, "tsPayeeMapping");
  auto* mapping = new QVBoxLayout(tsPayeeMapping);
  mapping->setContentsMargins(0, 0, 0, 0);
  spMapping = Named(new QSplitter(Qt::Vertical), "spMapping");
  PayeeMapping = Named(new TMappingTableWidget, "PayeeMapping");
  PayeeCategoryMapping = Named(new TMappingTableWidget, "PayeeCategoryMapping");
  CategoryMapping = Named(new TMappingTableWidget, "CategoryMapping");
  // The three tables share one vertical splitter; none can be collapsed, and the middle one takes
  // extra height.
  for (TMappingTableWidget* table : {PayeeMapping, PayeeCategoryMapping, CategoryMapping}) {
    spMapping->addWidget(table);
    spMapping->setCollapsible(spMapping->indexOf(table), false);
    // The table refuses a duplicate input, and a message names it.
    table->OnDuplicateInput = [this](const QString& input) {
      ShowMessage(QStringLiteral("\"%1\" is already an input of this table.").arg(input));
    };
  }
  spMapping->setStretchFactor(1, 1);
  laMappingNote = Named(new QLabel, "laMappingNote");
  laMappingNote->setWordWrap(true);  // a long translation must not widen the window
  mapping->addWidget(spMapping, 1);
  mapping->addWidget(laMappingNote);
  pcMain->addTab(tsPayeeMapping, QString());

  // The rows take an edited mapping when its table loses the focus, not while it is being edited.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
    for (TMappingTableWidget* table : {PayeeMapping, PayeeCategoryMapping, CategoryMapping}) {
      const bool wasIn = old && (old == table || table->isAncestorOf(old));
      const bool isIn = now && (now == table || table->isAncestorOf(now));
      // The session gets all three tables together, whichever of them was left.
      if (wasIn && !isIn) FSession->SetMapping(MappingOfTables());
    }
  });
  return pcMain;
}

QWidget* TfmMain::BuildOfxOptions() {
  paOfxOptions = Named(new QWidget, "paOfxOptions");
  auto* form = new QFormLayout(paOfxOptions);
  form->setContentsMargins(0, 0, 0, 0);
  laOfxVersion = Named(new QLabel, "laOfxVersion");
  cbOfxVersion = Named(new QComboBox, "cbOfxVersion");
  // Version names, the same in every language.
  cbOfxVersion->addItems({QStringLiteral("1.02 (SGML)"), QStringLiteral("2.11 (XML)")});
  laOfxCurrency = Named(new QLabel, "laOfxCurrency");
  edOfxCurrency = Named(new QLineEdit, "edOfxCurrency");
  // Up to three letters while typing; TakeOfxOptions takes the currency only once it has all
  // three.
  edOfxCurrency->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z]{0,3}")), this));
  laIntuBid = Named(new QLabel, "laIntuBid");
  edIntuBid = Named(new QLineEdit, "edIntuBid");
  // Up to ten digits.
  edIntuBid->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,10}")), this));
  form->addRow(laOfxVersion, cbOfxVersion);
  form->addRow(laOfxCurrency, edOfxCurrency);
  form->addRow(laIntuBid, edIntuBid);
  // The edits use textEdited, which only the user's typing sends, so ShowOfxOptions setting the
  // texts sends nothing back; the version box needs a signal blocker there instead.
  connect(cbOfxVersion, &QComboBox::currentIndexChanged, this, [this] { TakeOfxOptions(); });
  connect(edOfxCurrency, &QLineEdit::textEdited, this, [this] { TakeOfxOptions(); });
  connect(edIntuBid, &QLineEdit::textEdited, this, [this] { TakeOfxOptions(); });
  // These controls get the hint filter.
  for (QWidget* w : {static_cast<QWidget*>(cbOfxVersion), static_cast<QWidget*>(edOfxCurrency),
                     static_cast<QWidget*>(edIntuBid)})
    w->installEventFilter(this);
  // ShowOfxOptions shows it only when the target is an OFX one.
  paOfxOptions->setVisible(false);
  return paOfxOptions;
}

QWidget* TfmMain::BuildRightColumn() {
  auto* column = new QWidget;
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);

  paOutputCSV = NewGroup("paOutputCSV");
  auto* output = new QVBoxLayout(paOutputCSV);
  rgCSVTarget = NewGroup("rgCSVTarget");
  // The layout starts empty; RestoreControls adds one radio button per target.
  new QVBoxLayout(rgCSVTarget);
  // The button ids are the target indexes handed to TargetClicked.
  rgCSVTargetButtons = new QButtonGroup(this);
  connect(rgCSVTargetButtons, &QButtonGroup::idClicked, this, &TfmMain::TargetClicked);
  laOutputDateFormat = Named(new QLabel, "laOutputDateFormat");
  edOutputCSVDateFormat = Named(new QComboBox, "edOutputCSVDateFormat");
  // Editable, so a format not in the list can be typed.
  edOutputCSVDateFormat->setEditable(true);
  edOutputCSVDateFormat->addItems(TSession::OutputDateFormats());
  // Every change of the text, typed or chosen, goes to the session at once.
  connect(edOutputCSVDateFormat, &QComboBox::currentTextChanged, this,
          [this](const QString& text) { FSession->SetOutputDateFormat(text); });
  output->addWidget(rgCSVTarget);
  output->addWidget(BuildOfxOptions());
  output->addWidget(laOutputDateFormat);
  output->addWidget(edOutputCSVDateFormat);

  paDuplicatePayeeMemo = NewGroup("paDuplicatePayeeMemo");
  auto* duplicate = new QVBoxLayout(paDuplicatePayeeMemo);
  DuplicatePayeeMemo = Named(new QCheckBox, "DuplicatePayeeMemo");
  // Checked until RestoreControls sets the stored value.
  DuplicatePayeeMemo->setChecked(true);
  duplicate->addWidget(DuplicatePayeeMemo);
  connect(DuplicatePayeeMemo, &QCheckBox::toggled, this,
          [this](bool on) { FSession->SetDuplicatePayeeMemo(on); });

  paOutputExtras = NewGroup("paOutputExtras");
  auto* extras = new QVBoxLayout(paOutputExtras);
  ckOpenAfterSave = Named(new QCheckBox, "ckOpenAfterSave");
  extras->addWidget(ckOpenAfterSave);
  connect(ckOpenAfterSave, &QCheckBox::toggled, this,
          [this](bool on) { FSession->SetOpenAfterSave(on); });

  layout->addWidget(paOutputCSV);
  layout->addWidget(paDuplicatePayeeMemo);
  layout->addWidget(paOutputExtras);
  layout->addStretch(1);
  // The wrapped column is what the splitter holds and what FitColumns measures.
  FRightColumn = SideColumn(column, "sbRight");

  // Hints follow the control under the mouse.
  for (QWidget* w :
       {static_cast<QWidget*>(paInputDateFormat), static_cast<QWidget*>(laInputDateFormat),
        static_cast<QWidget*>(cbInputDateFormat), static_cast<QWidget*>(PDFLibrary),
        static_cast<QWidget*>(rgCSVTarget), static_cast<QWidget*>(laOutputDateFormat),
        static_cast<QWidget*>(edOutputCSVDateFormat), static_cast<QWidget*>(paDuplicatePayeeMemo),
        static_cast<QWidget*>(DuplicatePayeeMemo), static_cast<QWidget*>(ckOpenAfterSave)})
    w->installEventFilter(this);
  return FRightColumn;
}

void TfmMain::BuildMenus() {
  mnFile = menuBar()->addMenu(QString());
  mnLoad = mnFile->addAction(QString(), QKeySequence::Open, this, &TfmMain::Browse);
  mnSave = mnFile->addAction(QString(), QKeySequence::Save, this, &TfmMain::Convert);
  mnFile->addSeparator();
  mnOpenMappingFolder = mnFile->addAction(QString(), this, &TfmMain::OpenMappingFolder);
  mnFile->addSeparator();
  // Not QKeySequence::Quit: desktops whose theme binds no key to it would leave Quit without one.
  mnExit = mnFile->addAction(QString(), QKeySequence(Qt::CTRL | Qt::Key_Q), this, &QWidget::close);

  mnEdit = menuBar()->addMenu(QString());
  // Undo and redo go through UndoOrRedo, which chooses between the grid's own undo and a new read
  // of the files.
  mnUndo = mnEdit->addAction(QString(), QKeySequence(Qt::CTRL | Qt::Key_Z), this,
                             [this] { UndoOrRedo(true); });
  mnRedo = mnEdit->addAction(QString(), this, [this] { UndoOrRedo(false); });
  // Two redo keys: Ctrl+Shift+Z and Ctrl+Y.
  mnRedo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                        QKeySequence(Qt::CTRL | Qt::Key_Y)});
  mnEdit->addSeparator();
  // The grid takes the focus first, so the selection lands where Check, Uncheck and Change sign
  // act.
  mnSelectAll = mnEdit->addAction(QString(), QKeySequence::SelectAll, this, [this] {
    lvImport->setFocus();
    lvImport->selectAll();
  });

  mnLanguage = menuBar()->addMenu(QString());
  mnAddTranslation = mnLanguage->addAction(QString(), this, &TfmMain::AddTranslation);
  mnSubmitTranslation = mnLanguage->addAction(QString(), this, &TfmMain::SubmitTranslation);
  mnLanguage->addSeparator();
  // The list of languages is built each time the menu opens.
  connect(mnLanguage, &QMenu::aboutToShow, this, &TfmMain::BuildLanguageMenu);

  mnHelp = menuBar()->addMenu(QString());
  mnOnlineHelp = mnHelp->addAction(QString(), QKeySequence::HelpContents, this,
                                   [this] { FDialogs.OpenUrl(QUrl(WebAddresses::SupportPage())); });
  mnCheckForUpdates = mnHelp->addAction(QString(), this, &TfmMain::CheckForUpdates);
  mnHelp->addSeparator();
  mnAbout = mnHelp->addAction(QString(), this, &TfmMain::ShowAbout);
}

void TfmMain::BuildStatusBar() {
  FProgressLabel = Named(new QLabel, "laProgress");
  FProgressBar = Named(new QProgressBar, "pbLoading");
  FProgressBar->setMaximumWidth(200);
  FProgressBar->setTextVisible(false);
  btStopLoading = Named(new QPushButton(QStringLiteral("Stop")), "btStopLoading");
  // Stop only raises FStopRequested; the progress methods report it as their result, and OpenFiles
  // checks it between files.
  connect(btStopLoading, &QPushButton::clicked, this, [this] { FStopRequested = true; });
  // The label stretches; the bar and Stop sit at the right.
  statusBar()->addWidget(FProgressLabel, 1);
  statusBar()->addPermanentWidget(FProgressBar);
  statusBar()->addPermanentWidget(btStopLoading);
  // Both appear only while RunLoad runs.
  FProgressBar->setVisible(false);
  btStopLoading->setVisible(false);
}

// Settings

void TfmMain::RestoreControls() {
  TSession& s = *FSession;
  // A stored path is kept only while its file still exists, so the dialogs do not start at one
  // that has gone.
  if (IsExistingFile(s.LoadPath())) FOpenPath = s.LoadPath();
  if (IsExistingFile(s.SavePath())) FSavePath = s.SavePath();
  ShowMappingTables();
  // e.g. a total of 500 with stored heights 120 and 100 gives 120, 280 and 100; the middle table
  // never gets less than 40.
  QList<int> sizes = spMapping->sizes();
  if (sizes.size() == 3) {
    const int total = sizes[0] + sizes[1] + sizes[2];
    sizes = {FPayeeMappingHeight,
             std::max(40, total - FPayeeMappingHeight - FCategoryMappingHeight),
             FCategoryMappingHeight};
    spMapping->setSizes(sizes);
  }
  cbInputDateFormat->setCurrentIndex(s.InputDateFormatIndex());
  DuplicatePayeeMemo->setChecked(s.DuplicatePayeeMemo());

  // Target radio buttons, one per target of the writer.
  for (QAbstractButton* b : rgCSVTargetButtons->buttons()) {
    // Old buttons are removed and deleted first, so restoring again does not add a second set.
    rgCSVTargetButtons->removeButton(b);
    delete b;
  }
  // One radio button per target the session offers, its id being the target's index.
  for (int i = 0; i < s.Targets().size(); ++i) {
    auto* radio = Named(new QRadioButton(s.Targets()[i]), QStringLiteral("rbTarget%1").arg(i));
    radio->installEventFilter(this);
    rgCSVTarget->layout()->addWidget(radio);
    rgCSVTargetButtons->addButton(radio, i);
  }
  // An index with no button leaves none checked.
  if (QAbstractButton* b = rgCSVTargetButtons->button(s.TargetIndex())) b->setChecked(true);
  // The OFX options follow the restored target.
  ShowOfxOptions();
  edOutputCSVDateFormat->setCurrentText(s.OutputDateFormat());
  PDFLibrary->setCurrentIndex(s.PDFLibraryIndex());
  TextRecognition->setCurrentIndex(s.TextRecognitionIndex());
  ShowDates->setCurrentIndex(s.ShowDatesIndex());
  edYear->setValue(s.Year());
  ckOpenAfterSave->setChecked(s.OpenAfterSave());
  // The window opens on the grid tab and on the first source tab.
  pcMain->setCurrentWidget(tsGrid);
  pcSource->setCurrentIndex(0);
}

void TfmMain::StoreControls() {
  TSession& s = *FSession;
  s.SetFileName(edFileName->text());
  s.SetSavePath(FSavePath);
  s.SetInputDateFormatIndex(cbInputDateFormat->currentIndex());
  s.SetOpenAfterSave(ckOpenAfterSave->isChecked());
  s.SetDuplicatePayeeMemo(DuplicatePayeeMemo->isChecked());
  s.SetOutputDateFormat(edOutputCSVDateFormat->currentText());
  s.SetPDFLibraryIndex(PDFLibrary->currentIndex());
  s.SetTextRecognitionIndex(TextRecognition->currentIndex());
  s.SetShowDates(ShowDates->currentIndex());
  // The mapping is read from the tables, so an edit not yet passed on by a focus change is kept.
  s.SetMapping(MappingOfTables());
  const QList<int> sizes = spMapping->sizes();
  // A first height of 0 is not stored; the last heights stay.
  if (sizes.size() == 3 && sizes[0] > 0) {
    FPayeeMappingHeight = sizes[0];
    FCategoryMappingHeight = sizes[2];
  }
}

void TfmMain::RestoreOwnSettings(const TStorage& storage) {
  // Each value falls back to what the field already holds when the key is missing.
  FFrameTop = storage.ReadInteger("formtop", FFrameTop);
  FFrameLeft = storage.ReadInteger("formleft", FFrameLeft);
  FFrameWidth = storage.ReadInteger("formwidth", FFrameWidth);
  FFrameHeight = storage.ReadInteger("formheight", FFrameHeight);
  FPayeeMappingHeight = storage.ReadInteger("PayeeMapping.height", FPayeeMappingHeight);
  FCategoryMappingHeight = storage.ReadInteger("CategoryMapping.height", FCategoryMappingHeight);
  // Unreadable parts of the stored text are skipped, so a damaged entry loses only those choices.
  FColumnChoices = TGridColumns::ChoicesFromText(storage.ReadString("gridcolumns", QString()));
}

void TfmMain::StoreOwnSettings(TStorage& storage, TOwnSettings which) {
  // Frame writes the window's position and size; any other value writes the splitter heights and
  // the column choices.
  if (which == TOwnSettings::Frame) {
    storage.WriteInteger("formtop", y());
    storage.WriteInteger("formleft", x());
    storage.WriteInteger("formwidth", width());
    storage.WriteInteger("formheight", height());
  } else {
    storage.WriteInteger("PayeeMapping.height", FPayeeMappingHeight);
    storage.WriteInteger("CategoryMapping.height", FCategoryMappingHeight);
    storage.WriteString("gridcolumns", TGridColumns::ChoicesText(FColumnChoices));
  }
}

void TfmMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Layouts measure only controls that are shown.
  if (!FColumnsFitted) {
    // Runs on the first show only; later shows keep the widths the user set.
    FitColumns();
    // Files given at start were read before the grid had its width.
    QTimer::singleShot(0, this, [this] {
      // The zero timer lets the layout give the grid its width first; there is nothing to fit when
      // no rows came.
      if (FGrid && FGrid->rowCount() > 0) FitGridColumns();
    });
  }
  FColumnsFitted = true;
}

void TfmMain::closeEvent(QCloseEvent* event) {
  // The controls' values reach the session before it writes its settings.
  StoreControls();
  FSession->StoreSettings();
  event->accept();
}

// Start

void TfmMain::FirstIdle() {
  // FFrameTime is cleared before anything that could show a dialog, so this runs once.
  if (!FFirstTime) return;
  FFirstTime = false;
  if (FSession->FirstTimeRun()) FDialogs.FirstNotice(this);
  // With nothing loaded from the command line, the open dialog follows at once.
  if (edFileName->text().isEmpty()) Browse();
}

// Messages

void TfmMain::ShowMessage(const QString& text) {
  // The writer's refusal has a translation of its own.
  const QString shown = text == CannotSaveMessage() ? Text(10063) : text;
  // Messages carry the caption and no icon; ShowInformation uses the program name and the
  // information icon.
  FDialogs.Message(this, AppIdentity::Caption(), shown, QMessageBox::NoIcon);
}

void TfmMain::ShowInformation(const QString& text) {
  FDialogs.Message(this, AppIdentity::Name(), text, QMessageBox::Information);
}

QList<int> TfmMain::SelectedRows() const {
  QList<int> rows;
  // Rows the filter hides are not the user's to change unseen.
  for (const QModelIndex& index : lvImport->selectionModel()->selectedRows())
    if (!lvImport->isRowHidden(index.row())) rows << index.row();
  // Ascending row order, whatever order the rows were selected in.
  std::sort(rows.begin(), rows.end());
  return rows;
}

void TfmMain::WireGrid() {
  // The model reads the session's rows; the destructor clears the view's model before the session
  // goes.
  FGrid = new TTransactionGridModel(*FSession, this);
  FGrid->SetCopyTip(Text(10530));
  FGrid->SetDoubtfulHint(Text(10474));
  lvImport->setModel(FGrid);
  QHeaderView* header = lvImport->horizontalHeader();
  header->setSortIndicatorShown(true);
  ShowSortIndicator(FGrid->SortColumn(), FGrid->SortOrder());
  // Each title with some room; the cells fit their texts after a load.
  for (int c = 0; c < FGrid->columnCount(); ++c)
    header->resizeSection(c, header->fontMetrics().horizontalAdvance(
                                 FGrid->headerData(c, Qt::Horizontal).toString()) +
                                 20);
  // A header click sorts by that column; ClickColumn returns the new order for the arrow.
  connect(header, &QHeaderView::sectionClicked, this, [this](int column) {
    const Qt::SortOrder order = FGrid->ClickColumn(column);
    ShowSortIndicator(column, order);
    ApplyFilter();  // the rows moved
  });
  // A right click on the header opens the column menu.
  header->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(header, &QWidget::customContextMenuRequested, this, &TfmMain::ShowColumnMenu);
  // Only a money cell changes money; a double click elsewhere is the natural way to reach a text,
  // so it opens the cell's editor. F2 or typing edits any cell that takes typing, Amount too.
  lvImport->setItemDelegate(new TGridCellEditor(*FSession, lvImport));
  // A double click is left out of the triggers; the handler below decides what it does.
  lvImport->setEditTriggers(QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
  connect(lvImport, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
    // A money cell flips its row's sign, any other editable cell opens its editor, and the rest do
    // nothing.
    if (FGrid->IsMoneyColumn(index.column()))
      FGrid->NegateAmount(index.row());
    else if (index.flags() & Qt::ItemIsEditable)
      lvImport->edit(index);
  });
  // Every change of a row may change whether the statement balances, and what there is to undo.
  connect(FGrid, &QAbstractItemModel::dataChanged, this, [this] {
    ShowBalances();
    ShowEditState();
    ShowChecked();
  });
  // After a reset the rows may hold values in other columns, so the columns are chosen again; the
  // filter hides rows by number, so it runs again too.
  connect(FGrid, &QAbstractItemModel::modelReset, this, [this] {
    ShowEditState();
    ShowChecked();
    ApplyColumns();
    ApplyFilter();
  });
  FGrid->SetFileTitle(Text(10544));
  // The columns are chosen once now, before any reset.
  ApplyColumns();
  connect(lvImport->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { SelectedPanel->setVisible(lvImport->selectionModel()->hasSelection()); });
  // The page view shows the transaction of the current row.
  connect(lvImport->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) {
            const QList<TSessionRow>& rows = FSession->Rows();
            // A current index past the session's rows is passed over.
            if (current.isValid() && current.row() < rows.size())
              PageView->ShowTransaction(rows[current.row()].Transaction);
          });
  // The buttons act on the selected rows the filter leaves visible.
  connect(btCheck, &QPushButton::clicked, this,
          [this] { FGrid->SetChecked(SelectedRows(), true); });
  connect(btUncheck, &QPushButton::clicked, this,
          [this] { FGrid->SetChecked(SelectedRows(), false); });
  connect(btChangeSign, &QPushButton::clicked, this, [this] { FGrid->ChangeSign(SelectedRows()); });
  connect(ShowDates, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (!FRestoring) FGrid->SetShowDates(index);
  });
  // The wheel over the grid or the raw text scrolls them; elsewhere Qt sends it where the mouse is.
}

void TfmMain::ApplyColumns() {
  // Choices beat kinds; columns never chosen are left to their kind.
  const QList<bool> shown = TGridColumns::Shown(*FSession, FColumnChoices);
  // Only the columns Shown covers are hidden or shown.
  for (int c = 0; c < shown.size(); ++c) lvImport->setColumnHidden(c, !shown[c]);
}

void TfmMain::ShowColumnMenu(const QPoint& at) {
  QMenu menu(this);
  for (int c = 0; c < FGrid->columnCount(); ++c) {
    // One checkable entry per grid column, titled as in the header and ticked while the column
    // shows.
    QAction* action = menu.addAction(FGrid->headerData(c, Qt::Horizontal).toString());
    action->setCheckable(true);
    action->setChecked(!lvImport->isColumnHidden(c));
    // The first column holds the check marks.
    action->setEnabled(c != 0);
    // A toggle stores the user's choice, which from then on stands over the column's kind and is
    // saved as gridcolumns.
    connect(action, &QAction::toggled, this, [this, c](bool on) {
      FColumnChoices.insert(c, on);
      ApplyColumns();
    });
  }
  // Opens at the clicked point in screen coordinates and waits until the menu closes.
  menu.exec(lvImport->horizontalHeader()->mapToGlobal(at));
}

void TfmMain::ApplyFilter() {
  if (!FGrid) return;
  // Surrounding spaces are ignored; an empty filter shows every row.
  const QString text = edFilter->text().trimmed();
  for (int r = 0; r < FGrid->rowCount(); ++r) {
    // Columns 5 and 6 are payee and memo; a match anywhere in either, in any case, keeps the row,
    // so "rent" shows a row whose memo reads "RENT MAY".
    const bool hit = text.isEmpty() ||
                     FSession->CellText(r, 5).contains(text, Qt::CaseInsensitive) ||
                     FSession->CellText(r, 6).contains(text, Qt::CaseInsensitive);
    lvImport->setRowHidden(r, !hit);
  }
}

void TfmMain::ShowChecked() {
  if (!FGrid) return;
  // Summed in cents: 12.50 and -3.00 give 1250 - 300 = 950, shown as 9.50 in the locale's format.
  TCents total = 0;
  int checked = 0;
  // Rows without a transaction are not counted, even when checked.
  for (const TSessionRow& row : FSession->Rows())
    if (row.Checked && row.Transaction) {
      ++checked;
      total += ToCents(row.Transaction->Amount());
    }
  // The message takes the checked count, the row count and the total, in that order.
  laChecked->setText(Text(10545)
                         .arg(checked)
                         .arg(FSession->Rows().size())
                         .arg(QLocale().toString(double(total) / 100, 'f', 2)));
}

void TfmMain::UndoOrRedo(bool undo) {
  // Ignored while a load runs.
  if (FLoading) return;
  const bool readsAgain = undo ? FSession->UndoReadsAgain() : FSession->RedoReadsAgain();
  // A step that changes how the files read replays through ReadFilesWith; one that only edited
  // rows goes to the grid model.
  if (readsAgain) {
    ReadFilesWith([this, undo] { undo ? FSession->Undo() : FSession->Redo(); });
    // The blocker keeps the year shown from starting another reread.
    const QSignalBlocker quiet(edYear);
    edYear->setValue(FSession->Year());
  } else {
    undo ? FGrid->Undo() : FGrid->Redo();
  }
  // Balances and the undo and redo items are refreshed either way.
  ShowBalances();
  ShowEditState();
}

void TfmMain::ShowEditState() {
  mnUndo->setEnabled(FSession->CanUndo());
  mnRedo->setEnabled(FSession->CanRedo());
}

void TfmMain::ShowSortIndicator(int column, Qt::SortOrder order) {
  QHeaderView* header = lvImport->horizontalHeader();
  // No column sorted shows no arrow.
  header->setSortIndicatorShown(column >= 0);
  if (column >= 0) header->setSortIndicator(column, order);
}

// The settings are restored before the grid exists; they clear rows that nothing shows yet.
void TfmMain::RowsAboutToBeReset() {
  if (FGrid) FGrid->BeginReset();
}

void TfmMain::RowsReset() {
  if (!FGrid) return;
  FGrid->EndReset();
  ShowSortIndicator(FGrid->SortColumn(), FGrid->SortOrder());
  SelectedPanel->setVisible(false);
  ShowBalances();
  // During a load RunLoad fits the columns once at its end, so a reset inside it does not.
  if (!FLoading) FitGridColumns();
}

void TfmMain::RowsChanged() {
  // Tells the view that every row's cells may have changed.
  if (FGrid) FGrid->AllRowsChanged();
}

void TfmMain::ShowBalances() {
  // One line per statement of the session, in its order.
  QStringList lines;
  for (const TStatementExplanation& statement : FSession->Explanations()) {
    const TBalanceCheck& check = statement.Balance;
    QString result;
    const char* colour = nullptr;
    switch (check.State) {
      case TBalanceCheck::Balanced:
        result = Text(10480);
        colour = "#1a7f37";
        break;
      case TBalanceCheck::Differs:
        // Differs names the difference and, when FirstRow is above zero, the row where it starts.
        result = Text(10481).arg(CentsText(check.Difference));
        if (check.FirstRow() > 0) {
          // Named by the grid's "Row #", which counts over every file loaded.
          const TParsedTransaction* first = statement.Row(check.FirstRow());
          // When the statement gives no transaction for that row, the check's own row number is
          // shown.
          result += u' ' + Text(10482).arg(first ? first->Row() : check.FirstRow());
        }
        colour = "#c62828";
        break;
      case TBalanceCheck::NoBalances:
        result = Text(10483);
        break;
      case TBalanceCheck::NoneStated:
        result = Text(10485);
        break;
      case TBalanceCheck::NoOpening:
        result = Text(10486);
        break;
      case TBalanceCheck::NoClosing:
        result = Text(10487);
        break;
    }
    // The file name and result are escaped before the colour span wraps them, so a character such
    // as < in a name shows as text.
    QString line =
        (QFileInfo(statement.FileName).fileName() + QStringLiteral(": ") + result).toHtmlEscaped();
    // Balanced lines are green and differing ones red; the other states keep the label's colour.
    if (colour)
      line = QStringLiteral("<span style=\"color:%1\">%2</span>").arg(QLatin1String(colour), line);
    lines.append(line);
  }
  laBalance->setText(lines.join(QStringLiteral("<br>")));
  // The label goes away when there is no statement to report.
  laBalance->setVisible(!lines.isEmpty());
  // The grid's hint is set again with every refresh of the balances.
  FGrid->BalanceBreakHint = Text(10484);
}

bool TfmMain::AskOfxAccount(const QString& statement, TOfxAccount& account) {
  // Without an OfxAccount callback the question is answered no.
  return FDialogs.OfxAccount && FDialogs.OfxAccount(this, statement, account);
}

bool TfmMain::AskPdfPassword(const QString& /*prompt*/, QString& password) {
  // A file read again for a changed choice opens with the password the user gave for it.
  const auto known = FPdfPasswords.constFind(FSession->FileName());
  // Only a reread reuses the stored password; a first load always asks.
  if (FRereading && known != FPdfPasswords.cend()) {
    password = *known;
    return true;
  }
  if (!FDialogs.Password(this, AppIdentity::Name(), QStringLiteral("PDF Password:"), password))
    return false;
  // Kept in memory only, for the page view and the rereading of the file being loaded.
  if (FLoading && !FSession->FileName().isEmpty())
    FPdfPasswords.insert(FSession->FileName(), password);
  return true;
}

void TfmMain::SelectTransaction(const TParsedTransaction* t) {
  const QList<TSessionRow>& rows = FSession->Rows();
  // Finds the row by the transaction's address; a transaction not among the rows changes nothing.
  for (int row = 0; row < rows.size(); ++row) {
    if (rows[row].Transaction != t) continue;
    const QModelIndex index = FGrid->index(row, 0);
    // The row becomes current and the only selection; currentRowChanged then shows it in the page
    // view too.
    lvImport->selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    lvImport->scrollTo(index);
    return;
  }
}

// Loading

void TfmMain::SetTransactionsCaption(int count) {
  // A negative count means take it from the session: 12 rows give " (12)", and no rows give no
  // number at all.
  if (count < 0) count = FSession->Rows().isEmpty() ? -1 : int(FSession->Rows().size());
  QString caption = Text(10015);
  if (count >= 0) caption += QStringLiteral(" (%1)").arg(count);
  pcMain->setTabText(pcMain->indexOf(tsGrid), caption);
}

bool TfmMain::LoadingProgress(int transactionCount) {
  SetTransactionsCaption(transactionCount);
  FProgressLabel->setText(QStringLiteral("%1: %2").arg(Text(10015)).arg(transactionCount));
  // Events are processed so the window repaints and a click on Stop is seen mid-load; the result
  // says whether to go on.
  QCoreApplication::processEvents();
  return !FStopRequested;
}

bool TfmMain::PageProgress(int page, int pageCount) {
  // Each call sets the range anew, so the bar follows files of different lengths.
  FProgressBar->setRange(0, pageCount);
  FProgressBar->setValue(page);
  FProgressLabel->setText(QStringLiteral("%1 / %2").arg(page).arg(pageCount));
  QCoreApplication::processEvents();
  return !FStopRequested;
}

bool TfmMain::TextRecognitionProgress(int pagesDone, int pageCount) {
  FProgressBar->setRange(0, pageCount);
  FProgressBar->setValue(pagesDone);
  FProgressLabel->setText(
      QStringLiteral("%1 %2 / %3").arg(Text(10470)).arg(pagesDone).arg(pageCount));
  QCoreApplication::processEvents();
  return !FStopRequested;
}

void TfmMain::RunLoad(const std::function<void()>& load) {
  // FLoading makes Browse, Convert, undo, drops and rereads return at once until this method ends.
  FLoading = true;
  // The transactions the page view refers to are about to go.
  PageView->Clear();
  // Cleared here, so a Stop from an earlier load does not end this one.
  FStopRequested = false;
  // A second load must not start in the middle of this one: the commands wait until it ends.
  centralWidget()->setEnabled(false);
  menuBar()->setEnabled(false);
  // A range of 0 to 0 shows a busy bar until PageProgress or TextRecognitionProgress gives it a
  // length.
  FProgressBar->setRange(0, 0);
  FProgressBar->setVisible(true);
  btStopLoading->setVisible(true);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Counted first, to tell this load's statements from earlier ones.
  const qsizetype statementsBefore = FSession->Explanations().size();
  load();
  // A stopped load shows what it read so far; the word says why there is not more.
  if (FStopRequested) {
    statusBar()->showMessage(Text(10503).arg(FSession->Rows().size()));
  } else {
    // Rows that look like transactions and were left out are said, even when others came.
    const QList<TStatementExplanation>& statements = FSession->Explanations();
    // e.g. two statements before and three after: only the third is reported; three before and one
    // after means the list was cleared, so that one is reported.
    QStringList notes;
    // This load's statements; a load that cleared the list read them all anew.
    for (qsizetype i = statements.size() < statementsBefore ? 0 : statementsBefore;
         i < statements.size(); ++i)
      if (const QString note = statements[i].Outcome.LeftOutText(); !note.isEmpty())
        notes << QFileInfo(statements[i].FileName).fileName() + QStringLiteral(": ") + note;
    // Corrections whose rows read differently after a changed choice are said, not dropped silently.
    if (FRereading && FSession->LostEdits() > 0) notes << Text(10543).arg(FSession->LostEdits());
    // All notes share one status message, separated by spaces.
    if (!notes.isEmpty()) statusBar()->showMessage(notes.join(u' '));
  }
  // The window is unlocked the same way whether the load ran through or was stopped.
  QApplication::restoreOverrideCursor();
  FProgressBar->setVisible(false);
  btStopLoading->setVisible(false);
  FProgressLabel->clear();
  centralWidget()->setEnabled(true);
  menuBar()->setEnabled(true);
  FLoading = false;
  // ShowLoaded refreshes the tables, raw text, pages and caption; then the columns fit the new
  // rows.
  ShowLoaded();
  FitGridColumns();
}

void TfmMain::FitGridColumns() {
  // Every column first fits its cells, then any column wider than 220 pixels is cut back.
  lvImport->resizeColumnsToContents();
  QHeaderView* header = lvImport->horizontalHeader();
  for (int c = 0; c < header->count(); ++c)
    if (header->sectionSize(c) > kFittedColumnWidth) header->resizeSection(c, kFittedColumnWidth);
  // Payee and memo give up width until the memo ends within the grid, down to what shows a few
  // words: the grid's first look must show what each row is.
  constexpr int kPayee = 5, kMemo = 6, kNarrowest = 100;
  // Width taken by the visible columns up to and including memo; hidden columns count nothing, and
  // columns after memo are not counted.
  int used = 0;
  for (int c = 0; c <= kMemo; ++c)
    if (!lvImport->isColumnHidden(c)) used += header->sectionSize(c);
  // e.g. 1000 used in an 800 viewport leaves 200 too much, so payee and memo each give up 100,
  // neither going below 100; an excess of 201 takes 101 from each.
  const int excess = used - lvImport->viewport()->width();
  if (excess <= 0) return;
  for (int c : {kPayee, kMemo})
    header->resizeSection(c, std::max(kNarrowest, header->sectionSize(c) - (excess + 1) / 2));
}

void TfmMain::ShowLoaded() {
  ShowMappingTables();
  meFileSource->setPlainText(FSession->RawText());
  QList<TStatementExplanation> pdfs;
  // Statements read from interchange files have no pages; only the others go to the page view.
  for (const TStatementExplanation& s : FSession->Explanations())
    if (!s.Interchange) pdfs.append(s);
  PageView->SetStatements(pdfs);
  // -1 lets the caption count the session's rows.
  SetTransactionsCaption(-1);
}

void TfmMain::OpenFiles(const QStringList& files) {
  // files is captured by reference; RunLoad calls the lambda before it returns, while the list
  // still exists.
  RunLoad([this, &files] {
    for (const QString& file : files) {
      if (FStopRequested) break;
      // The box shows the file being read, with the system's separators.
      edFileName->setText(QDir::toNativeSeparators(file));
      ShowPlaceholder(false);
      // The next file dialog starts in this file's folder.
      FOpenPath = QFileInfo(file).absolutePath();
      // The session's file name is set before reading, so AskPdfPassword keeps a password under
      // this file.
      FSession->SetFileName(file);
      FSession->OpenInputFile(file);
      SetHintText(QString());
      // Lets the box and the window repaint between files.
      QCoreApplication::processEvents();
    }
  });
}

QString TfmMain::DefaultBrowseFolder() {
  // The home Downloads folder when it exists, else the documents folder, each ending in a slash.
  const QString downloads = QDir::homePath() + QStringLiteral("/Downloads/");
  if (QFileInfo(downloads).isDir()) return downloads;
  return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + u'/';
}

void TfmMain::Browse() {
  if (FLoading) return;
  const QString box = edFileName->text();
  // e.g. with FOpenPath empty and the box holding /a/b/s.pdf, start becomes /a/b and then
  // /a/b/s.pdf, so the dialog opens on that file.
  QString start = FOpenPath;
  if (!box.isEmpty()) {
    if (start.isEmpty()) {
      const QString folder = QFileInfo(box).absolutePath();
      start = QFileInfo(folder).isDir() ? folder : DefaultBrowseFolder();
    }
    if (QFileInfo(start).isDir()) start += u'/' + QFileInfo(box).fileName();
  } else if (start.isEmpty()) {
    start = DefaultBrowseFolder();
  }
  const QStringList files = FDialogs.OpenFiles(this, Text(10043), start, OpenFilter(Text(10066)));
  // A cancelled dialog leaves the loaded rows as they are.
  if (files.isEmpty()) return;
  // The rows and raw text are cleared only once files were chosen, so the new files replace what
  // was loaded.
  FSession->ClearListView();
  meFileSource->clear();
  OpenFiles(files);
}

void TfmMain::FileNameEntered() {
  if (FLoading) return;
  const QString name = edFileName->text();
  // A name that is no file opens the file dialog instead of reading.
  if (!IsExistingFile(name)) {
    Browse();
    return;
  }
  FSession->ClearListView();
  OpenFiles({name});
}

void TfmMain::ReadFilesWith(const std::function<void()>& choice) {
  if (FLoading) return;
  // The session reads every loaded file again when the choice changes how they read.
  FRereading = true;
  RunLoad(choice);
  // FRereading is set only for this load; RunLoad reads it for the note on lost edits, and
  // AskPdfPassword for stored passwords.
  FRereading = false;
}

void TfmMain::dragEnterEvent(QDragEnterEvent* event) {
  // Only drags carrying URLs are taken, and none while a load runs.
  if (!FLoading && event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TfmMain::dropEvent(QDropEvent* event) {
  QStringList files;
  for (const QUrl& url : event->mimeData()->urls())
    if (url.isLocalFile() && IsExistingFile(url.toLocalFile())) files << url.toLocalFile();
  // Files that are not local or do not exist are left out; with none left, or during a load, the
  // drop is refused.
  if (files.isEmpty() || FLoading) return;
  event->acceptProposedAction();
  // As Browse: what was loaded goes, the dropped files come in their order.
  FSession->ClearListView();
  OpenFiles(files);
}

// File-name box and hints

void TfmMain::ShowPlaceholder(bool show) {
  QFont font = edFileName->font();
  // The placeholder shows only when asked and the box is empty, in italics; typed text is never
  // italic.
  if (show && edFileName->text().isEmpty()) {
    edFileName->setPlaceholderText(Text(10211));
    font.setItalic(true);
  } else {
    edFileName->setPlaceholderText(QString());
    font.setItalic(false);
  }
  edFileName->setFont(font);
}

void TfmMain::SetHintText(const QString& text) {
  laHelpHint->setText(text);
}

QString TfmMain::SetHint(const QString& controlName) {
  // Returns the control's own hint, empty when it has none, while the panel falls back to the
  // default hint.
  const QString hint = THintHelper::GetHint(controlName).Hint;
  SetHintText(hint.isEmpty() ? THintHelper::DefaultHint() : hint);
  return hint;
}

bool TfmMain::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edFileName) {
    if (event->type() == QEvent::FocusIn) ShowPlaceholder(false);
    if (event->type() == QEvent::FocusOut) ShowPlaceholder(true);
  }
  // The wheel over the year is swallowed, so scrolling the column does not change the year and
  // reread the files.
  if (watched == edYear && event->type() == QEvent::Wheel) return true;
  // Every tooltip of a filtered control is handled here: the panel shows the hint, and a tooltip
  // appears only when the control has a hint of its own.
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const QString hint = SetHint(watched->objectName());
    if (hint.isEmpty()) {
      QToolTip::hideText();
    } else {
      // Rich text wraps at the given width.
      const QString html = QStringLiteral("<table width=\"%1\"><tr><td>%2</td></tr></table>")
                               .arg(kHintWidth)
                               .arg(hint.toHtmlEscaped());
      // Shown for 10 seconds at the mouse, tied to the control.
      QToolTip::showText(help->globalPos(), html, qobject_cast<QWidget*>(watched), QRect(),
                         kHintShowMs);
    }
    // Returning true keeps Qt's own tooltip from showing as well.
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

// Mapping tables

void TfmMain::ShowMappingTables() {
  // The three tables are filled in the order MappingOfTables reads them back: payee, payee
  // category, category.
  PayeeMapping->SetRows(FSession->Mapping().Payee);
  PayeeCategoryMapping->SetRows(FSession->Mapping().PayeeCategory);
  CategoryMapping->SetRows(FSession->Mapping().Category);
}

TMappingTables TfmMain::MappingOfTables() const {
  return {PayeeMapping->Rows(), PayeeCategoryMapping->Rows(), CategoryMapping->Rows()};
}

// Convert

void TfmMain::TargetClicked(int index) {
  // The typed format reaches the session first; after the switch, the box shows the format the
  // session then holds.
  FSession->SetOutputDateFormat(edOutputCSVDateFormat->currentText());
  FSession->SelectTarget(index);
  edOutputCSVDateFormat->setCurrentText(FSession->OutputDateFormat());
  ShowOfxOptions();
}

void TfmMain::ShowOfxOptions() {
  const QString target = FSession->Target();
  const TOfxSettings& settings = FSession->OfxSettings();
  // Filling the controls is no edit of them.
  const QSignalBlocker blockVersion(cbOfxVersion);
  cbOfxVersion->setCurrentIndex(settings.Xml ? 1 : 0);
  edOfxCurrency->setText(settings.Currency);
  edIntuBid->setText(settings.IntuBid);
  // The institution id appears only when OfxOptionsFor gives one for this target.
  const bool intuBid = !OfxOptionsFor(target, settings).IntuBid.isEmpty();
  laIntuBid->setVisible(intuBid);
  edIntuBid->setVisible(intuBid);
  // The whole OFX panel shows only for OFX targets.
  paOfxOptions->setVisible(IsOfxTarget(target));
}

void TfmMain::TakeOfxOptions() {
  TOfxSettings settings = FSession->OfxSettings();
  settings.Xml = cbOfxVersion->currentIndex() == 1;
  // A currency is three letters, an institution id a number: a half-typed one keeps the last.
  const QString currency = edOfxCurrency->text().trimmed().toUpper();
  // e.g. "eur" is taken as "EUR", while "eu" leaves the previous currency.
  if (currency.size() == 3) settings.Currency = currency;
  const QString bid = edIntuBid->text().trimmed();
  // An emptied id box keeps the previous id.
  if (!bid.isEmpty()) settings.IntuBid = bid;
  FSession->SetOfxSettings(settings);
}

void TfmMain::Convert() {
  if (FLoading) return;
  TSession& s = *FSession;
  // The box's format is taken even when it was typed without leaving the box.
  s.SetOutputDateFormat(edOutputCSVDateFormat->currentText());
  // A format without a date is refused with a message; the box keeps it to be mended.
  if (!s.ApplyOutputDateFormat()) return;
  // The transactions to write; when the list is empty, one of two messages says whether there were
  // no rows at all.
  const QList<TParsedTransaction*> list = s.PrepareTransactionList();
  if (list.isEmpty()) {
    // Writing nothing would leave the clipboard or an earlier file looking like this result.
    ShowInformation(Text(s.Rows().isEmpty() ? 10498 : 10499));
    return;
  }
  const QString target = s.Target();
  // The clipboard target writes with an empty file name and asks for no file.
  if (target == QLatin1String("Clipboard")) {
    if (s.SaveCSV(list, QString())) statusBar()->showMessage(Text(10500).arg(list.size()));
    return;
  }
  const QString box = edFileName->text();
  // The dialog starts in the last save folder, else in the input file's folder, else with the
  // proposed name alone.
  QString folder = FSavePath.isEmpty() ? QString() : QFileInfo(FSavePath).absolutePath();
  if (FSavePath.isEmpty() && !box.isEmpty()) folder = QFileInfo(box).absolutePath();
  const QString ext = TargetExtension(target);
  const QString proposed = ProposedSaveName(box, target);
  const QString start = folder.isEmpty() ? proposed : folder + u'/' + proposed;
  const QString chosen =
      FDialogs.SaveFile(this, Text(10044), start, QStringLiteral("(*%1)").arg(ext));
  if (chosen.isEmpty()) return;
  // The target's extension is put on whatever name was chosen.
  const QString name = ChangeFileExt(chosen, ext);
  // The path is kept even if writing then fails, so the next save starts there.
  FSavePath = name;
  s.SetSavePath(name);
  // A failed write returns here, with no status message.
  if (!s.SaveCSV(list, name)) return;
  statusBar()->showMessage(Text(10501).arg(list.size()).arg(QDir::toNativeSeparators(name)));
  // When the written file cannot be opened, a message names it.
  if (ckOpenAfterSave->isChecked() && !FDialogs.OpenUrl(QUrl::fromLocalFile(name)))
    ShowInformation(Text(10502).arg(QDir::toNativeSeparators(name)));
}

// Menu commands

void TfmMain::OpenMappingFolder() {
  // The folder is made first, so that opening it finds it.
  QDir().mkpath(FSession->MappingFolder());
  FDialogs.OpenUrl(QUrl::fromLocalFile(FSession->MappingFolder()));
}

void TfmMain::ShowAbout() {
  TfmAbout about(this);
  about.exec();
}

void TfmMain::CheckForUpdates() {
  // The version file, the setup archive with its file name, and the download page, all from
  // WebAddresses.
  const TUpdateSource source{WebAddresses::VersionFile(), WebAddresses::SetupArchive(),
                             QUrl(WebAddresses::SetupArchive()).fileName(),
                             WebAddresses::DownloadPage()};
  TSelfUpdater updater(&TfmSelfUpdate::ShowUpdate);
  ::CheckForUpdates(updater, AppIdentity::Version(), source, TSelfUpdater::RunningProgram(),
                    [this](const QString& text) { ShowInformation(text); });
}
