#include "readers/input_kind.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include "readers/blank_trim.h"
#include "readers/text_file_lines.h"

namespace {

// Enough for the headers and declarations that come before the first element or record.
constexpr qint64 kHeadBytes = 4096;
// The PDF signature may follow some junk; readers look for it in the first kilobyte.
constexpr qsizetype kPdfSignatureWindow = 1024;

QStringView SkipBlanks(QStringView s) {
  qsizetype i = 0;
  while (i < s.size() && (IsBlankChar(s[i]) || s[i] == QChar(0xFEFF))) ++i;
  return s.mid(i);
}

QStringView FirstLine(QStringView s) {
  const qsizetype end = s.indexOf(u'\n');
  return TrimBlanks(end < 0 ? s : s.first(end));
}

// The name of the start tag that s begins with ("<NAME>"), or nothing.
QStringView StartTagName(QStringView s) {
  if (!s.startsWith(u'<') || s.startsWith(u"</")) return {};
  const qsizetype end = s.indexOf(u'>');
  return end < 0 ? QStringView() : s.mid(1, end - 1);
}

// An "<OFX>" element after any XML declaration, processing instructions ("<?OFX ...?>") and
// comments; or the "OFXHEADER:" line that opens the SGML form. Some programs write that header
// as elements ("<OFXHEADER>100</OFXHEADER>"), alone or inside one wrapping element, so the first
// two elements are looked at.
bool IsOfx(QStringView s) {
  const QStringView first = FirstLine(s);
  if (first.startsWith(u"OFXHEADER", Qt::CaseInsensitive) &&
      TrimBlanks(first.mid(9)).startsWith(u':'))
    return true;
  for (;;) {
    s = SkipBlanks(s);
    QStringView close;
    if (s.startsWith(u"<?"))
      close = u"?>";
    else if (s.startsWith(u"<!--"))
      close = u"-->";
    else
      break;
    const qsizetype end = s.indexOf(close);
    if (end < 0) return false;
    s = s.mid(end + close.size());
  }
  for (int element = 0; element < 2; ++element) {
    const QStringView name = StartTagName(s);
    if (name.compare(u"OFX", Qt::CaseInsensitive) == 0 ||
        name.compare(u"OFXHEADER", Qt::CaseInsensitive) == 0)
      return true;
    if (name.isEmpty()) break;
    s = SkipBlanks(s.mid(name.size() + 2));
  }
  return false;
}

// A QIF header line: "!Type:...", "!Account", or the "!Option:"/"!Clear:" switches that some
// programs write ahead of them.
bool IsQif(QStringView s) {
  QStringView line = FirstLine(s);
  if (!line.startsWith(u'!')) return false;
  line = TrimBlanks(line.mid(1));
  if (line.startsWith(u"Account", Qt::CaseInsensitive)) return true;
  for (QStringView word : {u"Type", u"Option", u"Clear"}) {
    if (line.startsWith(word, Qt::CaseInsensitive) &&
        TrimBlanks(line.mid(word.size())).startsWith(u':'))
      return true;
  }
  return false;
}

TInputKind KindOfExtension(const QString& fileName) {
  const QString ext = QFileInfo(fileName).suffix().toUpper();
  if (ext == u"PDF") return TInputKind::Pdf;
  for (const char* ofx : {"OFX", "QFX", "QBO", "OFC", "ASO"})
    if (ext == QLatin1String(ofx)) return TInputKind::Ofx;
  if (ext == u"QIF" || ext == u"QMTF") return TInputKind::Qif;
  return TInputKind::None;
}

}  // namespace

TInputKind InputKindOf(QStringView head, const QString& fileName) {
  // The text formats are known by their first line; the PDF signature may come later, so a memo
  // that mentions it cannot turn a statement file into a PDF.
  const QStringView text = SkipBlanks(head);
  if (IsOfx(text)) return TInputKind::Ofx;
  if (IsQif(text)) return TInputKind::Qif;
  if (head.first(std::min(head.size(), kPdfSignatureWindow)).contains(u"%PDF-"))
    return TInputKind::Pdf;
  return KindOfExtension(fileName);
}

TInputKind InputKindOfFile(const QString& fileName) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) return TInputKind::None;
  const QByteArray head = file.read(kHeadBytes);
  // A cut-off character at the end of the head may make it read as 8-bit text; the markers
  // looked for are plain ASCII either way.
  return InputKindOf(DecodeTextLines(head).Text(), fileName);
}
