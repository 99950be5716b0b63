#pragma once

#include <QString>

class QTranslator;

// The toolkit's own texts (file dialog, message box buttons) in the chosen language, from the
// toolkit's translation files where the system has one for it.
class TToolkitTranslation {
 public:
  // Installs the toolkit translation for a language code ("de", "en-ca"); "default" or a code
  // without a toolkit translation goes back to the built-in English. True when one was installed.
  static bool Apply(const QString& code);
  // The language of the installed translation; empty when none is.
  static QString Installed();
};
