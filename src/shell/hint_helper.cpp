/*
 * Keeps one process-wide hint list, built on first use and shared by every method. A keyword in a
 * control's name chooses an entry's text, Translate replaces texts by key, and ResetTexts rebuilds
 * the English list.
 */
#include "shell/hint_helper.h"

#include <QList>

#include "model/match_helper.h"

namespace {

struct THintEntry {
  QString Keyword;
  // Translate rejects key 0, so an entry with it keeps its English text.
  int Key;  // 0: no translation key
  QString English;
  QString Text;
};

// DefaultHint finds the default entry by this key, because the entry has no keyword.
constexpr int kDefaultKey = 10461;

QList<THintEntry> EnglishHints() {
  const QList<THintEntry> hints{
      {"DateFormat", 10450,
       "Check with your accounting software for expected format, in many cases it has to be the "
       "system where you import data, expect for Quicken and Quickbooks.",
       {}},
      {"Duplicate", 10453,
       "When payee or memo is missing, fill payee or memo from each other. This helps as "
       "different software may show only payee or memo during import.",
       {}},
      {"OpenAfter", 10459,
       "Set \"Open After Save\" to open application handling converted files to start import "
       "right after the conversion.",
       {}},
      {"PDFLIBRARY", 0,
       "Try a different library if your PDF file is not parsed correctly by selected library.", {}},
      {"Target", 10460,
       "Accounting software has different expectations for the same format. Choose correct "
       "application before converting.",
       {}},
      // The default text: no control name chooses it.
      {QString(), kDefaultKey,
       "Hover your mouse over things that are not clear. Visit Help page to see a brief "
       "introduction about how the process works.",
       {}},
  };
  QList<THintEntry> list = hints;
  // Text starts as the English copy; only Text is ever changed by Translate.
  for (THintEntry& e : list) e.Text = e.English;
  return list;
}

QList<THintEntry>& Hints() {
  // A function-local static is initialised once, on the first call, so every method sees the same
  // list.
  static QList<THintEntry> hints = EnglishHints();
  return hints;
}

}  // namespace

THintPackage THintHelper::GetHint(const QString& name) {
  // Entries are tried in list order with TMatchHelper::Match. The default entry's empty keyword is
  // skipped, so it is never chosen here.
  for (const THintEntry& e : Hints())
    if (!e.Keyword.isEmpty() && TMatchHelper::Match(name, e.Keyword, false, false))
      return {e.Text, QString()};
  return {};
}

QString THintHelper::DefaultHint() {
  for (const THintEntry& e : Hints())
    if (e.Key == kDefaultKey) return e.Text;
  return QString();
}

bool THintHelper::Translate(int key, const QString& text) {
  bool known = false;
  for (THintEntry& e : Hints())
    if (key != 0 && e.Key == key) {
      e.Text = text;
      known = true;
    }
  return known;
}

// Assigning a freshly built English list drops every translation.
void THintHelper::ResetTexts() { Hints() = EnglishHints(); }
