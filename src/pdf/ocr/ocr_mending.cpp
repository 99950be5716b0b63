#include "pdf/ocr/ocr_mending.h"

#include <QRegularExpression>

#include "pdf/page/text_element.h"

namespace {

// Tested without classifying: classification changes what the run makes of dots in dates.
bool ReadsAsDate(const QString& s, TReadContext& context) {
  return TTextElement::CheckIfDate(s, context) &&
         (s.contains(u'/') || s.contains(u'-') || s.contains(u'.') || s.contains(u' '));
}

bool ReadsAsNumber(const QString& s, TReadContext& context) {
  return ReadsAsDate(s, context) || TTextElement::CheckIfAmount(s);
}

QChar DigitFor(QChar c) {
  switch (c.unicode()) {
    case u'O':
    case u'o':
      return u'0';
    case u'l':
    case u'I':
    case u'|':
      return u'1';
    case u'S':
    case u's':
      return u'5';
    case u'B':
      return u'8';
    default:
      return c;
  }
}

// Letters for digits, in a word holding at least one real digit and nothing but digits, such
// letters and the marks numbers are written with.
QString WithDigits(const QString& word) {
  bool digit = false;
  QString mended = word;
  for (QChar& c : mended) {
    if (c.isDigit()) {
      digit = true;
    } else if (const QChar d = DigitFor(c); d != c) {
      c = d;
    } else if (!QStringLiteral(".,/-+()$€£'").contains(c)) {
      return word;
    }
  }
  return digit ? mended : word;
}

// "01105" or "0110512026": the one or two separators of a date read as 1 or 7.
QString WithSlashes(const QString& word) {
  static const QRegularExpression date(
      QStringLiteral("^(\\d\\d)[17/](\\d\\d)(?:[17/](\\d\\d|\\d\\d\\d\\d))?$"));
  const QRegularExpressionMatch m = date.match(word);
  if (!m.hasMatch()) return word;
  QString mended = m.captured(1) + u'/' + m.captured(2);
  if (m.hasCaptured(3)) mended += u'/' + m.captured(3);
  return mended;
}

}  // namespace

QString MendOcrNumber(const QString& word, TReadContext& context) {
  const QString digits = WithDigits(word);
  // A date's separators read as digits make a plain number: they are tried before the word is
  // taken as it reads.
  const QString slashed = WithSlashes(digits);
  if (slashed != digits && ReadsAsDate(slashed, context)) return slashed;
  if (ReadsAsNumber(word, context)) return word;
  if (digits != word && ReadsAsNumber(digits, context)) return digits;
  return word;
}
