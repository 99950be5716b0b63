#include "output/workbook_writer.h"

QString TWorkbookWriter::CellText(const QString& text) {
  QString s = text.left(MaxCellText);
  for (qsizetype i = 0; i < s.size(); ++i) {
    const QChar c = s[i];
    if (c.isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
      ++i;
    } else if (c.isSurrogate() || c.unicode() == 0xFFFE || c.unicode() == 0xFFFF) {
      s[i] = QChar::ReplacementCharacter;
    }
  }
  return s;
}
