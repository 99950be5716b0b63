/*
 * Keeps at most one toolkit translator installed, held together with its code in a function-local
 * static. Apply removes the previous translator before loading the next, so a failed load leaves
 * none installed and Installed returns empty.
 */
#include "i18n/toolkit_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace {

struct TInstalled {
  std::unique_ptr<QTranslator> Translator;
  QString Code;
};

TInstalled& InstalledTranslations() {
  static TInstalled installed;
  return installed;
}

}  // namespace

bool TToolkitTranslation::Apply(const QString& code) {
  TInstalled& current = InstalledTranslations();
  if (current.Translator && current.Code == code) return true;
  if (current.Translator) {
    QCoreApplication::removeTranslator(current.Translator.get());
    current.Translator.reset();
    current.Code.clear();
  }
  // "en-ca" becomes the locale name "en_ca". A code that names no language, such as "default",
  // gives the C locale and installs nothing.
  const QLocale locale(QString(code).replace(u'-', u'_'));
  if (code.isEmpty() || locale.language() == QLocale::C) return false;
  auto translator = std::make_unique<QTranslator>();
  // Tries the country's file first, then the language's ("qtbase_de_AT", "qtbase_de").
  if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    return false;
  QCoreApplication::installTranslator(translator.get());
  current.Translator = std::move(translator);
  current.Code = code;
  return true;
}

QString TToolkitTranslation::Installed() {
  return InstalledTranslations().Code;
}
