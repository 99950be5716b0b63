/*
 * Walks the text once and overwrites every surrogate that is not part of a high-then-low pair with
 * U+FFFD.
 */
#include "output/valid_text.h"

bool ReplaceLoneSurrogates(QString& text) {
  bool replaced = false;
  const qsizetype size = text.size();
  const QChar* c = text.constData();
  for (qsizetype i = 0; i < size; ++i) {
    if (!c[i].isSurrogate()) continue;
    if (c[i].isHighSurrogate() && i + 1 < size && c[i + 1].isLowSurrogate()) {
      // Skip the low half so it is not taken as lone.
      ++i;
      continue;
    }
    text[i] = QChar::ReplacementCharacter;  // detaches once; c follows the new data
    c = text.constData();
    replaced = true;
  }
  return replaced;
}
