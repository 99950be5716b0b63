#pragma once

#include <QStringList>

class QMenuBar;

// Keyboard letters for menus in any interface language: each text of one menu gets a letter no
// other text of that menu has ("&File", "&Edit"), so that Alt and the letter reach every entry.
// Texts arrive from language files without them, and a translation may not keep the English
// letters free, so they are chosen after the texts are set rather than written into the files.

// The texts with one "&" each where a free letter exists: the first letter of a word if free,
// else any free letter or digit. A text that brings its own letter ("Save &As") keeps it, and
// "&&" stays a literal ampersand.
QStringList WithMnemonics(const QStringList& texts);

// The titles of the bar's menus, then the actions of each menu (separators and empty texts left
// alone).
void AssignMnemonics(QMenuBar& bar);
