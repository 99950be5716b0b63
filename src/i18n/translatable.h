#pragma once

#include <QString>

// A window whose texts the translator replaces. Operations are called in this order: Translate
// for every entry of the window's section, then PostTranslate once.
class ITranslatable {
 public:
  virtual ~ITranslatable() = default;
  // Sets the text that iKey stands for; keys the window does not know are ignored.
  virtual void Translate(quint16 iKey, const QString& value) = 0;
  // The language file section of the window: its class name.
  virtual QString GetTranslateSectionName() const = 0;
  // Work after all keys were applied (the main window rebuilds texts made from several keys).
  virtual void PostTranslate() = 0;
};
