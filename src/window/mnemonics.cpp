#include "window/mnemonics.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

namespace {

// The position of the text's own mnemonic marker ("&x", not "&&"), or -1.
qsizetype OwnMarker(const QString& text) {
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] != '&') return i;
    ++i;  // "&&" is a literal ampersand
  }
  return -1;
}

qsizetype FreeLetter(const QString& text, const QSet<QChar>& taken, bool wordStartsOnly) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (!c.isLetterOrNumber() || taken.contains(c.toLower())) continue;
    if (i > 0 && text[i - 1] == '&') continue;  // inside "&&x" the letter follows a literal
    const bool wordStart = i == 0 || !text[i - 1].isLetterOrNumber();
    if (!wordStartsOnly || wordStart) return i;
  }
  return -1;
}

}  // namespace

QStringList WithMnemonics(const QStringList& texts) {
  QStringList result = texts;
  QSet<QChar> taken;
  // Letters the texts bring are reserved first, wherever they stand in the menu.
  for (const QString& text : texts) {
    const qsizetype own = OwnMarker(text);
    if (own >= 0) taken.insert(text[own + 1].toLower());
  }
  for (QString& text : result) {
    if (text.isEmpty() || OwnMarker(text) >= 0) continue;
    qsizetype at = FreeLetter(text, taken, true);
    if (at < 0) at = FreeLetter(text, taken, false);
    if (at < 0) continue;  // every letter is taken: Alt cannot reach it, the mouse still can
    taken.insert(text[at].toLower());
    text.insert(at, QLatin1Char('&'));
  }
  return result;
}

namespace {

void AssignTo(const QList<QAction*>& actions) {
  QList<QAction*> named;
  QStringList texts;
  for (QAction* a : actions) {
    if (a->isSeparator() || a->text().isEmpty()) continue;
    named << a;
    texts << a->text();
  }
  const QStringList marked = WithMnemonics(texts);
  for (qsizetype i = 0; i < named.size(); ++i)
    if (marked[i] != texts[i]) named[i]->setText(marked[i]);
}

}  // namespace

void AssignMnemonics(QMenuBar& bar) {
  AssignTo(bar.actions());
  for (QAction* title : bar.actions())
    if (QMenu* menu = title->menu()) AssignTo(menu->actions());
}
