// Every text of the main window with its translation key and English default, applied from one
// table so a translator only has to hand over keys and texts.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>

#include "output/parsed_transaction_view.h"
#include "shell/hint_helper.h"
#include "window/transaction_grid_model.h"
#include "window/main_window.h"
#include "window/mapping_table.h"
#include "window/mnemonics.h"
#include "window/page_view.h"

namespace {

struct TWindowText {
  int Key;  // 0: not translatable
  QString English;
  std::function<void(TfmMain& w, const QString& text)> Apply;  // none: read where it is used
};

}  // namespace

namespace {

const QList<TWindowText>& WindowTexts() {
  using W = TfmMain;
  static const QList<TWindowText> texts{
      {10003, "Browse", [](W& w, const QString& t) { w.btReadFile->setText(t); }},
      {10015, "Transactions", {}},
      {10016, "Source",
       [](W& w, const QString& t) { w.pcMain->setTabText(w.pcMain->indexOf(w.tsSource), t); }},
      {10029, "File", [](W& w, const QString& t) { w.mnFile->setTitle(t); }},
      {10030, "Load...", [](W& w, const QString& t) { w.mnLoad->setText(t); }},
      {10031, "Save...", [](W& w, const QString& t) { w.mnSave->setText(t); }},
      {10032, "Exit", [](W& w, const QString& t) { w.mnExit->setText(t); }},
      {10033, "Edit", [](W& w, const QString& t) { w.mnEdit->setTitle(t); }},
      {10540, "Undo", [](W& w, const QString& t) { w.mnUndo->setText(t); }},
      {10541, "Redo", [](W& w, const QString& t) { w.mnRedo->setText(t); }},
      {10542, "Select All", [](W& w, const QString& t) { w.mnSelectAll->setText(t); }},
      {10543, "%1 of your changes could not be put back: their rows read differently now.", {}},
      {10544, "File", {}},
      {10545, "%1 of %2 rows checked, total %3", {}},
      {10546, "Filter payee and memo",
       [](W& w, const QString& t) {
         w.edFilter->setPlaceholderText(t);
         w.edFilter->setAccessibleName(t);
       }},
      {10036, "Language", [](W& w, const QString& t) { w.mnLanguage->setTitle(t); }},
      {10037, "Add/Edit translation...",
       [](W& w, const QString& t) { w.mnAddTranslation->setText(t); }},
      {10038, "Help", [](W& w, const QString& t) { w.mnHelp->setTitle(t); }},
      {10039, "About", [](W& w, const QString& t) { w.mnAbout->setText(t); }},
      {10040, "Online Help", [](W& w, const QString& t) { w.mnOnlineHelp->setText(t); }},
      {10043, "Select a transaction file(s)", {}},
      {10044, "Save data to...", {}},
      {10046, "Check For Updates...", [](W& w, const QString& t) { w.mnCheckForUpdates->setText(t); }},
      {10048, "Submit selected translation",
       [](W& w, const QString& t) { w.mnSubmitTranslation->setText(t); }},
      {10063, "Cannot save to this file", {}},
      {10066, "All Files", {}},
      {10084, "Open After Save", [](W& w, const QString& t) { w.ckOpenAfterSave->setText(t); }},
      {10100, "Table View",
       [](W& w, const QString& t) { w.pcSource->setTabText(0, t); }},
      {10101, "Raw View", [](W& w, const QString& t) { w.pcSource->setTabText(1, t); }},
      {10102, "Page View",
       [](W& w, const QString& t) { w.pcSource->setTabText(w.pcSource->indexOf(w.PageView), t); }},
      {10103, "Page:", [](W& w, const QString& t) { w.PageView->SetPageLabel(t); }},
      {10104, "Not taken:", [](W& w, const QString& t) { w.PageView->NotTakenPrefix = t; }},
      {10205, "Change + / -", [](W& w, const QString& t) { w.btChangeSign->setText(t); }},
      {10211, "Type a file name here or browse and load...",
       [](W& w, const QString& t) {
         if (!w.edFileName->placeholderText().isEmpty()) w.edFileName->setPlaceholderText(t);
       }},
      {10411, "Payee and Category Mapping",
       [](W& w, const QString& t) {
         w.pcMain->setTabText(w.pcMain->indexOf(w.tsPayeeMapping), t);
       }},
      {10422, "Input Dates:", [](W& w, const QString& t) { w.laInputDateFormat->setText(t); }},
      {10423, "Set year if missing:", [](W& w, const QString& t) { w.laYear->setText(t); }},
      {10434, "Duplicate Name as Memo when missing",
       [](W& w, const QString& t) { w.DuplicatePayeeMemo->setText(t); }},
      {10436, "Convert", [](W& w, const QString& t) { w.btSave->setText(t); }},
      {10437, "Open Mapping Folder",
       [](W& w, const QString& t) { w.mnOpenMappingFolder->setText(t); }},
      {10480, "balanced", {}},
      {10481, "differs by %1", {}},
      {10482, "(first at row %1)", {}},
      {10483, "no balances printed", {}},
      {10484, "The running balance printed on this row does not follow from the rows above it.",
       {}},
      {10485, "no balances stated", {}},
      {10486, "no opening balance stated", {}},
      {10487, "no closing balance stated", {}},
      {10530,
       "Also in %1 (row %2), loaded earlier: left unchecked so that it is converted once. Check "
       "it to convert it as well.",
       {}},
      {10490, "Check", [](W& w, const QString& t) { w.btCheck->setText(t); }},
      {10491, "Uncheck", [](W& w, const QString& t) { w.btUncheck->setText(t); }},
      {10492, "Show Dates:", [](W& w, const QString& t) { w.laShowDates->setText(t); }},
      {10493, "PDF Library:", [](W& w, const QString& t) { w.laPDFLibrary->setText(t); }},
      {10470, "Text recognition:",
       [](W& w, const QString& t) { w.laTextRecognition->setText(t); }},
      {10471, "Automatic", [](W& w, const QString& t) { w.TextRecognition->setItemText(0, t); }},
      {10472, "Always", [](W& w, const QString& t) { w.TextRecognition->setItemText(1, t); }},
      {10473, "Never", [](W& w, const QString& t) { w.TextRecognition->setItemText(2, t); }},
      {10474, "Read from the page's picture with little confidence: please check this row.", {}},
      {10498, "Load a statement first: there is nothing to convert yet.", {}},
      {10499,
       "No row is checked, so nothing was converted. Check the rows to convert in the first "
       "column, then convert again.",
       {}},
      {10500, "%1 rows copied to the clipboard.", {}},
      {10501, "%1 rows saved to %2", {}},
      {10502, "The file was saved, but no program could open it: %1", {}},
      {10503, "Loading stopped: %1 rows read before the stop are shown.", {}},
      {10494, "Switch Payee and Memo", [](W& w, const QString& t) { w.SwitchPayeeMemo->setText(t); }},
      {10495, "Target", [](W& w, const QString& t) { w.rgCSVTarget->setTitle(t); }},
      {10496, "Date Format:", [](W& w, const QString& t) { w.laOutputDateFormat->setText(t); }},
      {10560, "OFX version:", [](W& w, const QString& t) { w.laOfxVersion->setText(t); }},
      {10561, "Currency if none is named:",
       [](W& w, const QString& t) { w.laOfxCurrency->setText(t); }},
      {10562, "Institution id (INTU.BID):", [](W& w, const QString& t) { w.laIntuBid->setText(t); }},
      {10497, "Supported forms for \"Input\": Payee, Payee*, *Payee, *Payee*",
       [](W& w, const QString& t) { w.laMappingNote->setText(t); }},
  };
  return texts;
}

}  // namespace

QString TfmMain::Text(int key) const {
  if (key != 0 && FTranslations.contains(key)) return FTranslations.value(key);
  for (const TWindowText& t : WindowTexts())
    if (t.Key == key) return t.English;
  return QString();
}

QList<int> TfmMain::TextKeys() {
  QList<int> keys;
  for (const TWindowText& t : WindowTexts())
    if (t.Key != 0) keys.append(t.Key);
  return keys;
}

void TfmMain::Translate(quint16 key, const QString& value) {
  if (key == 0) return;
  FTranslations.insert(key, value);
  // Column titles hold until the grid's header is first built; hints follow at once.
  TParsedTransactionView::TranslateTitle(key, value);
  // The help panel showing the default text shows it in the new language.
  const bool showsDefaultHint = laHelpHint->text() == THintHelper::DefaultHint();
  THintHelper::Translate(key, value);
  if (showsDefaultHint) SetHintText(THintHelper::DefaultHint());
  ApplyTexts();
}

void TfmMain::ApplyTexts() {
  for (const TWindowText& t : WindowTexts())
    if (t.Apply) t.Apply(*this, t.Key ? Text(t.Key) : t.English);
  PayeeMapping->SetTitles(QStringLiteral("Input Payee"), QStringLiteral("Output Payee"));
  PayeeCategoryMapping->SetTitles(QStringLiteral("Input Payee"), QStringLiteral("Output Category"));
  CategoryMapping->SetTitles(QStringLiteral("Input Category"), QStringLiteral("Output Category"));
  SetTransactionsCaption(-1);
  if (FGrid) {
    ShowBalances();
    // The grid is made after the first texts are set.
    FGrid->SetCopyTip(Text(10530));
    FGrid->SetDoubtfulHint(Text(10474));
    FGrid->SetFileTitle(Text(10544));
    ShowChecked();
  }
  lvImport->setAccessibleName(Text(10015));
  AssignMnemonics(*menuBar());
}
