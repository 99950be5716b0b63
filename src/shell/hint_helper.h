#pragma once

#include <QString>

// The context help of the main window: a control's name chooses one of a few texts. The texts
// have translation keys, so the window can replace them through Translate.
struct THintPackage {
  QString Hint;
  QString ButtonURL;  // no hint links anywhere yet
};

class THintHelper {
 public:
  // The hint for a control name: the first keyword the name contains (ignoring case) chooses it;
  // an empty hint when none does.
  static THintPackage GetHint(const QString& name);
  // Shown in the help panel when the control has no hint of its own.
  static QString DefaultHint();
  // Replaces the text with this key (10450, 10453, 10459, 10460, 10461); false for other keys.
  static bool Translate(int key, const QString& text);
  // Back to the English texts.
  static void ResetTexts();
};
