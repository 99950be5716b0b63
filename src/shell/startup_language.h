#pragma once

#include <QString>

#include "i18n/translatable.h"

// Puts the translator in the state a start leaves it in: the stored language (when it differs
// from the translator's default) and the maker's folder searched before the program's.
void ApplyStartupLanguage(const QString& storedLanguage);

// The column titles of the grid and the standard outputs, for a start without the window: the
// window translates them together with its other texts.
class TColumnTitleTranslation : public ITranslatable {
 public:
  void Translate(quint16 iKey, const QString& value) override;
  QString GetTranslateSectionName() const override { return QStringLiteral("TfmMain"); }
  void PostTranslate() override {}
};

// A start without the window: the stored language applied, and the column titles translated, so
// the header row is the one the window would write.
void ApplyStartupLanguageWithoutWindow(const QString& storedLanguage);
