/*
 * Prepares the shared translator at start: program name, the stored language, and the maker's
 * storage folder searched first. A start without the window translates a short-lived column-title
 * form once; each entry it receives goes to the grid's title table, and the form is then removed
 * from the translator again.
 */
#include "shell/startup_language.h"

#include "i18n/orbelin_translator.h"
#include "output/parsed_transaction_view.h"
#include "shell/app_identity.h"
#include "shell/storage.h"

void ApplyStartupLanguage(const QString& storedLanguage) {
  TOrbelinTranslator& translator = Translator();
  translator.SetAppName(AppIdentity::Name());
  if (storedLanguage != translator.Language()) translator.SetLanguage(storedLanguage);
  translator.AddPathInFront(CompanyStorage().StorageFolder());
}

void TColumnTitleTranslation::Translate(quint16 iKey, const QString& value) {
  TParsedTransactionView::TranslateTitle(iKey, value);
}

void ApplyStartupLanguageWithoutWindow(const QString& storedLanguage) {
  ApplyStartupLanguage(storedLanguage);
  TColumnTitleTranslation titles;
  Translator().Translate(&titles);
  Translator().RemoveForm(&titles);
}
