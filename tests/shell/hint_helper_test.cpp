/*
 * Checks that hints are picked from a control's name and that translated texts replace the
 * built-in ones. Because the texts are shared static state, the translation test ends by resetting
 * them.
 */
#include <gtest/gtest.h>

#include "shell/hint_helper.h"

namespace {

TEST(HintHelperTest, ControlNamesChooseTheirHint) {
  const struct {
    const char* name;
    const char* hintStart;  // "" for no hint
  } cases[] = {
      {"cbInputDateFormat", "Check with your accounting software"},
      {"edOutputCSVDateFormat", "Check with your accounting software"},
      {"laInputDateFormat", "Check with your accounting software"},
      {"DuplicatePayeeMemo", "When payee or memo is missing"},
      {"paDuplicatePayeeMemo", "When payee or memo is missing"},
      {"ckOpenAfterSave", "Set \"Open After Save\""},
      {"PDFLibrary", "Try a different library"},
      {"rgCSVTarget", "Accounting software has different"},
      {"btSave", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    const QString hint = THintHelper::GetHint(c.name).Hint;
    // An empty hintStart marks a name that must get no hint, covering unknown controls and the
    // empty name.
    if (*c.hintStart)
      EXPECT_TRUE(hint.startsWith(c.hintStart)) << c.name << ": " << hint.toStdString();
    else
      EXPECT_TRUE(hint.isEmpty()) << c.name << ": " << hint.toStdString();
  }
  EXPECT_TRUE(THintHelper::DefaultHint().startsWith("Hover your mouse"));
}

TEST(HintHelperTest, TranslatedTextsReplaceTheirKeysOnly) {
  EXPECT_TRUE(THintHelper::Translate(10460, "Ziel wählen"));
  EXPECT_TRUE(THintHelper::Translate(10461, "Standard"));
  // Translate reports false for keys it does not hold, including zero, and leaves all texts
  // unchanged.
  EXPECT_FALSE(THintHelper::Translate(10017, "Zeile"));
  EXPECT_FALSE(THintHelper::Translate(0, "nothing"));
  EXPECT_EQ(THintHelper::GetHint("rgCSVTarget").Hint, "Ziel wählen");
  EXPECT_EQ(THintHelper::DefaultHint(), "Standard");
  EXPECT_TRUE(THintHelper::GetHint("PDFLibrary").Hint.startsWith("Try a different library"));
  // Without this reset, the German texts would stay in the shared table and break any later test
  // that expects the English hints.
  THintHelper::ResetTexts();
  EXPECT_TRUE(THintHelper::GetHint("rgCSVTarget").Hint.startsWith("Accounting software"));
}

}  // namespace
