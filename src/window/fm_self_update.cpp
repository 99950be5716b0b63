/*
 * Implements the update offer dialog. The constructor builds the widgets, shows either the Update
 * button or the cannot-replace note according to offer.Upgrade, and lets PostTranslate fill every
 * text from FTexts or the English defaults before the form goes to Translator(). UpdateNow calls
 * the proceed callback and hands it a progress callback that reveals and moves the bar and a
 * cancel callback that reads FStopRequested, which reject sets while a download runs. The dialog
 * then ends with drStarted or drFailed, or with drLater from reject when nothing is downloading.
 */
#include "window/fm_self_update.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "i18n/orbelin_translator.h"

namespace {

struct TDefaultText {
  quint16 Key;
  const char* English;
};

// Keys missing here have no default, and Translate drops them.
constexpr TDefaultText DefaultTexts[] = {
    {TfmSelfUpdate::tkTitle, "Auto Update"},
    {TfmSelfUpdate::tkNewVersion, "New version %s is available!"},
    {TfmSelfUpdate::tkDetails, "Additional details:"},
    {TfmSelfUpdate::tkUpdateNow, "Update Now"},
    {TfmSelfUpdate::tkLater, "Later"},
    {TfmSelfUpdate::tkCannotReplace,
     "This installation cannot update itself. Please download the new version from:"},
    {TfmSelfUpdate::tkProgress, "Downloading... %p%"},
};

constexpr int DialogWidth = 388;
constexpr int DialogHeight = 291;

}  // namespace

QString TfmSelfUpdate::DefaultText(quint16 key) {
  // Searches the seven entries in order; an unknown key gives an empty string.
  for (const TDefaultText& text : DefaultTexts)
    if (text.Key == key) return QString::fromUtf8(text.English);
  return QString();
}

TfmSelfUpdate::TfmSelfUpdate(const TUpdateOffer& offer, TProceedProc proceed, QWidget* parent)
    : QDialog(parent), FOffer(offer), FProceed(std::move(proceed)) {
  setFixedSize(DialogWidth, DialogHeight);

  laVersion = new QLabel(this);
  QFont large = laVersion->font();
  large.setPointSizeF(large.pointSizeF() * 1.5);
  large.setBold(true);
  laVersion->setFont(large);
  laVersion->setWordWrap(true);

  laDetails = new QLabel(this);
  meDescription = new QPlainTextEdit(offer.Description, this);
  meDescription->setReadOnly(true);
  meDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

  laCannotReplace = new QLabel(this);
  laCannotReplace->setWordWrap(true);
  // Exactly one of the cannot-replace note and the Update button is shown, both chosen by
  // offer.Upgrade.
  laCannotReplace->setVisible(!offer.Upgrade);

  laLink = new QLabel(this);
  laLink->setTextFormat(Qt::RichText);
  laLink->setOpenExternalLinks(true);
  laLink->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                      .arg(offer.LinkAddress.toHtmlEscaped(), offer.LinkText.toHtmlEscaped()));

  pbProgress = new QProgressBar(this);
  pbProgress->setRange(0, 100);
  // Hidden until the first progress callback, so the bar appears only once a download reports.
  pbProgress->setVisible(false);

  btUpdate = new QPushButton(this);
  btUpdate->setDefault(true);
  btUpdate->setVisible(offer.Upgrade);
  btLater = new QPushButton(this);
  connect(btUpdate, &QPushButton::clicked, this, &TfmSelfUpdate::UpdateNow);
  connect(btLater, &QPushButton::clicked, this, &TfmSelfUpdate::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btUpdate);
  buttons->addWidget(btLater);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(laVersion);
  layout->addWidget(laDetails);
  layout->addWidget(meDescription, 1);
  layout->addWidget(laCannotReplace);
  layout->addWidget(laLink);
  layout->addWidget(pbProgress);
  layout->addLayout(buttons);

  // PostTranslate runs first, so every widget has its English text even when no translation
  // supplies one.
  PostTranslate();
  Translator().Translate(this);
}

// Removes this form from the same Translator() it was passed to in the constructor.
TfmSelfUpdate::~TfmSelfUpdate() { Translator().RemoveForm(this); }

// A stored translation wins; otherwise the English default, or empty for an unknown key.
QString TfmSelfUpdate::Text(quint16 key) const { return FTexts.value(key, DefaultText(key)); }

void TfmSelfUpdate::Translate(quint16 iKey, const QString& value) {
  // Only keys with an English default are stored, so unknown keys never enter FTexts.
  if (!DefaultText(iKey).isEmpty()) FTexts[iKey] = value;
}

void TfmSelfUpdate::PostTranslate() {
  setWindowTitle(Text(tkTitle));
  // Replaces every "%s": "New version %s is available!" with 3.10 gives "New version 3.10 is
  // available!".
  laVersion->setText(Text(tkNewVersion).replace(QStringLiteral("%s"), FOffer.Version));
  laDetails->setText(Text(tkDetails));
  laCannotReplace->setText(Text(tkCannotReplace));
  btUpdate->setText(Text(tkUpdateNow));
  btLater->setText(Text(tkLater));
  // "%p" is QProgressBar's own placeholder, filled with the percentage as the value changes.
  pbProgress->setFormat(Text(tkProgress));
}

void TfmSelfUpdate::reject() {
  // While proceed runs, closing only asks it to stop through the cancel callback; UpdateNow then
  // ends the dialog.
  if (FDownloading) {
    FStopRequested = true;  // the download ends and the dialog closes as failed
    return;
  }
  done(drLater);
}

void TfmSelfUpdate::UpdateNow() {
  // Ignores a second click during a download and does nothing without a proceed callback.
  if (FDownloading || !FProceed) return;
  // The button is disabled and FDownloading set before proceed runs, so from here reject only
  // requests a stop.
  btUpdate->setEnabled(false);
  FDownloading = true;
  FStopRequested = false;
  const bool started = FProceed(
      [this](int position) {
        pbProgress->setVisible(true);
        pbProgress->setValue(position);
      },
      [this] { return FStopRequested; }, [] {});
  FDownloading = false;
  // A download stopped through reject also ends here, as whatever proceed returned decides.
  done(started ? drStarted : drFailed);
}

int TfmSelfUpdate::ShowUpdate(const TUpdateOffer& offer, const TProceedProc& proceed) {
  // activeWindow may be null, leaving the dialog without a parent; exec returns the code passed to
  // done.
  TfmSelfUpdate dialog(offer, proceed, QApplication::activeWindow());
  return dialog.exec();
}
