/*
 * Builds the self-translation dialog: a choice between starting a new language from the base texts
 * or editing an installed one, a two-column table of originals and translations, and Save and Load
 * buttons. Load reads the chosen language's file through the translator and fills the table,
 * taking each original from the base language's file matched by section and key. TableLines turns
 * the table back into file lines, and Save writes them, asking for another place until a write
 * succeeds or the user cancels, then offers Send. Every question to the user goes through the
 * TSelfTranslatePrompts callbacks, so tests can answer them.
 */
#include "window/self_translate_dialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QSet>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "i18n/orbelin_translator.h"
#include "i18n/translation_sender.h"

namespace {

constexpr int kWidth = 591;
constexpr int kHeight = 421;

// Texts of one file by section and key.
using TSectionTexts = QMap<QString, QMap<QString, QString>>;

// Any line holding '[' anywhere is treated as a section header; Load gives such rows an empty key,
// which is how TableLines later tells them apart.
bool IsSectionLine(const QString& line) {
  return line.contains(u'[');
}

// The key as written before "=", so that a key the program does not read survives a save.
QString KeyText(const QString& line) {
  // Only the first '=' splits, so 'Title = A = B' gives the key 'Title'; a line without '=' is its
  // own key.
  const qsizetype eq = line.indexOf(u'=');
  return (eq < 0 ? line : line.left(eq)).trimmed();
}

// Everything after the first '=', trimmed: 'Title = A = B' gives 'A = B'; a line without '=' has
// an empty entry.
QString EntryText(const QString& line) {
  const qsizetype eq = line.indexOf(u'=');
  return eq < 0 ? QString() : line.mid(eq + 1).trimmed();
}

// Splits by TOrbelinTranslator::SplitSections; a key repeated within a section keeps its last
// entry, since QMap::insert replaces an existing one.
TSectionTexts TextsBySection(const QStringList& lines) {
  TSectionTexts texts;
  const QMap<QString, QStringList> sections = TOrbelinTranslator::SplitSections(lines);
  for (auto it = sections.begin(); it != sections.end(); ++it)
    for (const QString& line : it.value()) texts[it.key()].insert(KeyText(line), EntryText(line));
  return texts;
}

// Takes the greatest key of the map SplitSections builds from that single line.
QString SectionName(const QString& line) {
  return TOrbelinTranslator::SplitSections({line}).lastKey();
}

// Each locale yields a code with and one without country, and many locales share a language, so
// duplicates are dropped before sorting with QString's operator<.
void SortCodes(QStringList& codes) {
  codes.removeDuplicates();
  std::sort(codes.begin(), codes.end());
}

}  // namespace

// Message boxes titled with the application's display name; Ask is true only for Yes, and
// SaveFileName is empty when the save dialog is cancelled.
TSelfTranslatePrompts TSelfTranslatePrompts::Standard() {
  TSelfTranslatePrompts p;
  p.Inform = [](QWidget* parent, const QString& text) {
    QMessageBox::information(parent, QApplication::applicationDisplayName(), text);
  };
  p.Ask = [](QWidget* parent, const QString& question) {
    return QMessageBox::question(parent, QApplication::applicationDisplayName(), question,
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
  };
  p.SaveFileName = [](QWidget* parent, const QString& title, const QString& proposed,
                      const QString& filter) {
    return QFileDialog::getSaveFileName(parent, title, proposed, filter);
  };
  return p;
}

TfmSelfTranslate::TfmSelfTranslate(TOrbelinTranslator& translator, const TTranslationContact& contact,
                                   const TSelfTranslatePrompts& prompts, QWidget* parent)
    : QDialog(parent), FTranslator(translator), FContact(contact), FPrompts(prompts) {
  // BuildLayout must come first: FillLists and SetEditMode fill and enable the widgets it creates,
  // and Translate(this) runs last so translated texts reach existing widgets.
  BuildLayout();
  FillLists();
  // Editing is the likelier wish once the user runs another language than the system's.
  const QString current = FTranslator.Language();
  // Edit mode needs both a translation of the running language and a difference, ignoring case,
  // from the default language; running the default language therefore starts in create mode.
  const bool edit = FTranslator.IsTranslationAvailable(current) &&
                    current.compare(FTranslator.GetDefaultLanguage(), Qt::CaseInsensitive) != 0;
  SetEditMode(edit);
  FTranslator.Translate(this);
}

TfmSelfTranslate::~TfmSelfTranslate() {
  FTranslator.RemoveForm(this);
}

void TfmSelfTranslate::BuildLayout() {
  resize(kWidth, kHeight);
  // FCaption holds the untranslated caption here; PostTranslate sets the title again once
  // translated texts have arrived.
  setWindowTitle(FCaption);

  rbCreate = new QRadioButton(QStringLiteral("Create New Translation"), this);
  rbEdit = new QRadioButton(QStringLiteral("Edit Existing Translation"), this);
  // A QButtonGroup is exclusive by default, so checking one mode unchecks the other.
  FModes = new QButtonGroup(this);
  FModes->addButton(rbCreate);
  FModes->addButton(rbEdit);
  laBasedOn = new QLabel(QStringLiteral("Based on:"), this);
  cbNewLanguage = new QComboBox(this);
  cbExistingLanguage = new QComboBox(this);
  laBasedOn->setBuddy(cbNewLanguage);
  btLoad = new QPushButton(QStringLiteral("Load"), this);

  auto* choice = new QGridLayout;
  choice->addWidget(rbCreate, 0, 0);
  choice->addWidget(laBasedOn, 0, 1);
  choice->addWidget(cbNewLanguage, 0, 2);
  choice->addWidget(rbEdit, 1, 0);
  choice->addWidget(cbExistingLanguage, 1, 2);
  // Load spans both rows in the last column, serving whichever mode is chosen.
  choice->addWidget(btLoad, 0, 3, 2, 1);
  choice->setColumnStretch(2, 1);

  // Column 0 holds the base text, read-only, column 1 the translation; each row's key lives in its
  // vertical header item.
  FTable = new QTableWidget(0, 2, this);
  FTable->setHorizontalHeaderLabels({FOriginal, FTranslation});
  FTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  FTable->setSelectionMode(QAbstractItemView::SingleSelection);

  btSave = new QPushButton(QStringLiteral("Save"), this);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  btOk = buttons->button(QDialogButtonBox::Ok);
  btCancel = buttons->button(QDialogButtonBox::Cancel);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(btSave);
  bottom->addStretch();
  bottom->addWidget(buttons);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(choice);
  layout->addWidget(FTable, 1);
  layout->addLayout(bottom);

  // Only rbCreate is watched: in the exclusive group every mode change toggles it, so one handler
  // covers both directions.
  connect(rbCreate, &QRadioButton::toggled, this, [this] { SetEditMode(rbEdit->isChecked()); });
  connect(btLoad, &QPushButton::clicked, this, &TfmSelfTranslate::Load);
  connect(btSave, &QPushButton::clicked, this, &TfmSelfTranslate::Save);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void TfmSelfTranslate::FillLists() {
  QStringList all, available;
  for (const QLocale& locale :
       QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
    // The C locale is skipped; every other locale offers two codes as the translator spells them,
    // and only codes the translator has a file for go to the existing list.
    if (locale.language() == QLocale::C) continue;
    for (bool withCountry : {true, false}) {
      const QString code = FTranslator.GetLanguageForLocale(locale, withCountry);
      all.append(code);
      if (FTranslator.IsTranslationAvailable(code)) available.append(code);
    }
  }
  SortCodes(all);
  SortCodes(available);
  cbNewLanguage->addItems(all);
  // indexOf gives -1 when the default language is missing, which clamps to the first item.
  cbNewLanguage->setCurrentIndex(std::max<qsizetype>(0, all.indexOf(FTranslator.GetDefaultLanguage())));
  cbExistingLanguage->addItems(available);
  // The current language is lowered before the lookup, so it matches only a list entry spelled in
  // lowercase; a miss again selects the first item.
  cbExistingLanguage->setCurrentIndex(
      std::max<qsizetype>(0, available.indexOf(FTranslator.Language().toLower())));
}

bool TfmSelfTranslate::EditMode() const {
  return rbEdit->isChecked();
}

void TfmSelfTranslate::SetEditMode(bool edit) {
  (edit ? rbEdit : rbCreate)->setChecked(true);
  cbNewLanguage->setEnabled(!edit);
  laBasedOn->setEnabled(!edit);
  // With no installed translation the existing list stays disabled even in edit mode.
  cbExistingLanguage->setEnabled(edit && cbExistingLanguage->count() > 0);
}

QString TfmSelfTranslate::ChosenLanguage() const {
  return (EditMode() ? cbExistingLanguage : cbNewLanguage)->currentText();
}

bool TfmSelfTranslate::SelectLanguage(const QString& code) {
  QComboBox* list = EditMode() ? cbExistingLanguage : cbNewLanguage;
  // Searches only the list of the current mode; on a miss the selection stays as it was.
  const int i = list->findText(code);
  if (i >= 0) list->setCurrentIndex(i);
  return i >= 0;
}

void TfmSelfTranslate::Load() {
  QStringList baseLines, lines;
  // The base file is read even when the chosen file exists, since it supplies the originals.
  FTranslator.GetLanguageFile(BaseLanguage, baseLines);
  // With no file for the chosen language, the base lines are loaded, so a new translation starts
  // as a copy of the base texts.
  if (!FTranslator.GetLanguageFile(ChosenLanguage(), lines)) lines = baseLines;
  const TSectionTexts base = TextsBySection(baseLines);

  // Emptying first lets Load run again to discard the table's edits.
  FTable->setRowCount(0);
  // Keys before any header belong to the translator's default section.
  QString section = TOrbelinTranslator::DefaultSection;
  for (const QString& line : lines) {
    // Blank lines are dropped; TableLines adds one back only before each section header after the
    // first line.
    if (line.trimmed().isEmpty()) continue;
    const int row = FTable->rowCount();
    FTable->insertRow(row);
    auto* original = new QTableWidgetItem;
    auto* translation = new QTableWidgetItem;
    original->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (IsSectionLine(line)) {
      section = SectionName(line);
      original->setText(line.trimmed());
      // A header row's translation cell is enabled but not editable, and its empty vertical header
      // marks the row as a section.
      translation->setFlags(Qt::ItemIsEnabled);
      FTable->setVerticalHeaderItem(row, new QTableWidgetItem);
    } else {
      const QString key = KeyText(line);
      // The original is the base file's entry for the same section and key; when the base has
      // none, the chosen file's own entry is shown on both sides.
      original->setText(base.value(section).value(key, EntryText(line)));
      translation->setText(EntryText(line));
      FTable->setVerticalHeaderItem(row, new QTableWidgetItem(key));
    }
    FTable->setItem(row, 0, original);
    FTable->setItem(row, 1, translation);
  }
}

QStringList TfmSelfTranslate::TableLines() const {
  QStringList lines;
  for (int row = 0; row < FTable->rowCount(); ++row) {
    const QString key = FTable->verticalHeaderItem(row) ? FTable->verticalHeaderItem(row)->text() : QString();
    const QString original = FTable->item(row, 0) ? FTable->item(row, 0)->text() : QString();
    const QString translation = FTable->item(row, 1) ? FTable->item(row, 1)->text().trimmed() : QString();
    if (key.isEmpty()) {
      if (!lines.isEmpty()) lines.append(QString());  // a blank line before each section
      lines.append(original);
    } else {
      // Key rows become 'key = translation' with the translation trimmed; an empty cell still
      // writes 'key = '.
      lines.append(key + QStringLiteral(" = ") + translation);
    }
  }
  return lines;
}

bool TfmSelfTranslate::WriteLines(const QString& fileName) const {
  // QSaveFile replaces the target only on a successful commit, so a failed write leaves an
  // existing file as it was.
  QSaveFile f(fileName);
  if (!f.open(QIODevice::WriteOnly)) return false;
  // Lines are joined with '\n', end with a newline and are encoded as UTF-8.
  f.write((TableLines().join(u'\n') + u'\n').toUtf8());
  return f.commit();
}

bool TfmSelfTranslate::Save() {
  const QString code = ChosenLanguage();
  if (code.isEmpty()) return false;
  // An empty write path from the translator goes straight to asking the user for a location.
  QString fileName = FTranslator.GetPathToWrite().isEmpty()
                         ? QString()
                         : FTranslator.GetFileName(code, FTranslator.GetPathToWrite());
  // Repeats until a write succeeds or the user cancels; each failure is reported first, then
  // '<code>.lng' is proposed.
  while (fileName.isEmpty() || !WriteLines(fileName)) {
    FPrompts.Inform(this, FCannotSave);
    fileName = FPrompts.SaveFileName(this, FSaveTitle, code + QStringLiteral(".lng"),
                                     FFilter + QStringLiteral(" (*.lng)"));
    if (fileName.isEmpty()) return false;
  }
  // Sending is offered only after a write succeeded, and true is returned whether or not the user
  // sends.
  if (FPrompts.Ask(this, FAskSend)) Send(code, fileName);
  return true;
}

void TfmSelfTranslate::Send(const QString& code, const QString& fileName) {
  TTranslationUpload upload;
  upload.Url = FContact.UploadUrl;
  upload.ProductName = FContact.ProductName;
  upload.Version = FContact.Version;
  upload.Language = code;
  upload.FileName = fileName;
  // The wait cursor covers the synchronous send and is restored before the result message appears.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const TSendResult result = TTranslationSender::Send(upload);
  QApplication::restoreOverrideCursor();
  FPrompts.Inform(this, SendResultMessage(result.Ok, result.Response, fileName));
}

QString TfmSelfTranslate::SendResultMessage(bool ok, const QString& response,
                                            const QString& fileName) const {
  // Success shows the server's response; failure shows the support address and the saved file's
  // path so the user can mail it.
  if (ok) return FReceived + u'\n' + response;
  return FSendFailed + u'\n' + FContact.SupportAddress + QStringLiteral("\n\n") + fileName;
}

QString TfmSelfTranslate::ShowSelfTranslate(TOrbelinTranslator& translator,
                                            const TTranslationContact& contact, QWidget* parent) {
  TfmSelfTranslate dialog(translator, contact, TSelfTranslatePrompts::Standard(), parent);
  // The chosen language is read after exec, while the dialog still exists.
  return dialog.exec() == QDialog::Accepted ? dialog.ChosenLanguage() : QString();
}

void TfmSelfTranslate::SubmitTranslation(TOrbelinTranslator& translator,
                                         const TTranslationContact& contact, QWidget* parent,
                                         const TSelfTranslatePrompts& prompts) {
  if (translator.GetTranslationType() != 0) return;  // only a file on disk is the user's own
  // The dialog is never shown; it serves only as the owner of Send and as the parent of its
  // messages.
  TfmSelfTranslate dialog(translator, contact, prompts, parent);
  dialog.Send(translator.Language(), translator.GetFileName());
}

void TfmSelfTranslate::Translate(quint16 iKey, const QString& value) {
  // Keys not listed are ignored. Texts used later (caption, headers, filter and messages) are kept
  // in fields; button and label texts are set at once.
  switch (iKey) {
    case 32001: FCaption = value; break;
    case 32002: rbCreate->setText(value); break;
    case 32003: laBasedOn->setText(value); break;
    case 32004: rbEdit->setText(value); break;
    case 32005: btLoad->setText(value); break;
    case 32006: FOriginal = value; break;
    case 32007: FTranslation = value; break;
    case 32008: btSave->setText(value); break;
    case 32009: FFilter = value; break;
    case 32010: FCannotSave = value; break;
    case 32011: FSaveTitle = value; break;
    case 32012: FAskSend = value; break;
    case 32013: FReceived = value; break;
    case 32014: FSendFailed = value; break;
    default: break;
  }
}

// Caption and headers come from fields that Translate filled, so they are applied after every key
// has arrived.
void TfmSelfTranslate::PostTranslate() {
  setWindowTitle(FCaption);
  FTable->setHorizontalHeaderLabels({FOriginal, FTranslation});
}
