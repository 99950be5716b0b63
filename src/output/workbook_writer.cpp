/*
 * Truncates text to the cell limit and replaces characters that readers reject with U+FFFD.
 */
#include "output/workbook_writer.h"

#include "output/valid_text.h"

QString TWorkbookWriter::CellText(const QString& text) {
  QString s = text.left(MaxCellText);
  // This runs after the cut, so a pair split at the limit is repaired.
  ReplaceLoneSurrogates(s);
  for (qsizetype i = 0; i < s.size(); ++i)
    if (s.at(i).unicode() == 0xFFFE || s.at(i).unicode() == 0xFFFF)
      s[i] = QChar::ReplacementCharacter;
  return s;
}
