// The main window's side of the translator: the Language menu, the translation dialog and the
// toolkit's own texts.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include "i18n/orbelin_translator.h"
#include "window/self_translate_dialog.h"
#include "i18n/toolkit_translation.h"
#include "shell/app_identity.h"
#include "shell/storage.h"
#include "shell/web_addresses.h"
#include "window/main_window.h"
#include "window/mnemonics.h"

namespace {

TTranslationContact TranslationContact() {
  return {QUrl(WebAddresses::TranslationUpload()), WebAddresses::SupportEmail(),
          AppIdentity::Name(), AppIdentity::Version()};
}

}  // namespace

void TfmMain::PostTranslate() {
  TToolkitTranslation::Apply(Translator().Language());
  // Captions of another length: the side columns are measured again, or a switch clips them.
  // Once the new texts' layouts have settled, which happens on the next turn of the event loop.
  if (FColumnsFitted) QTimer::singleShot(0, this, &TfmMain::FitColumns);
}

void TfmMain::BuildLanguageMenu() {
  TOrbelinTranslator& translator = Translator();
  qDeleteAll(FLanguageActions);
  FLanguageActions.clear();
  for (const TLanguageMenuEntry& entry : translator.LanguageMenuEntries()) {
    QAction* action = mnLanguage->addAction(entry.Caption);
    action->setCheckable(true);
    action->setChecked(entry.Checked);
    action->setData(entry.Code);
    connect(action, &QAction::triggered, this, [this, code = entry.Code] { ChooseLanguage(code); });
    FLanguageActions.append(action);
  }
  // Only a file on disk is a translation of the user's own to send.
  mnSubmitTranslation->setEnabled(translator.GetTranslationType() == 0);
  AssignMnemonics(*menuBar());
}

void TfmMain::ChooseLanguage(const QString& code) {
  TOrbelinTranslator& translator = Translator();
  if (code.compare(translator.Language(), Qt::CaseInsensitive) == 0) return;
  translator.SetLanguage(code);
  FSession->SetLanguage(code);
  AppStorage().WriteString(QStringLiteral("language"), code);
}

void TfmMain::AddTranslation() {
  // The chosen translation is shown at once but not stored: the Language menu stores a choice.
  const QString code =
      TfmSelfTranslate::ShowSelfTranslate(Translator(), TranslationContact(), this);
  if (!code.isEmpty()) Translator().SetLanguage(code);
}

void TfmMain::SubmitTranslation() {
  TfmSelfTranslate::SubmitTranslation(Translator(), TranslationContact(), this);
}
