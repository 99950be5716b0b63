/*
 * Tests the detection of a reader input's kind. InputKindOf takes decoded text and a file name and
 * returns Pdf, Ofx, Qif or None; InputKindOfFile does the same from a path on disk. The table
 * shows that a signature in the content decides first, whatever the extension says. The extension
 * decides only when the content has none, and look-alike words or tags in the wrong place are no
 * signature. KindName turns kinds into strings so that a failing comparison prints readable names.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "readers/input_kind.h"
#include "readers/text_file_lines.h"

namespace {

// None breaks to the shared fallback, so "none" is also what a value outside the four cases
// prints.
const char* KindName(TInputKind kind) {
  switch (kind) {
    case TInputKind::Pdf:
      return "pdf";
    case TInputKind::Ofx:
      return "ofx";
    case TInputKind::Qif:
      return "qif";
    case TInputKind::None:
      break;
  }
  return "none";
}

TEST(InputKindTest, ContentFirstThenExtension) {
  // Each row gives the leading text, the file name and the expected kind. Two rows show that only
  // the last name segment's final suffix counts: a folder named dir.qif gives no extension, and
  // letter.qif.bak is not QIF.
  const struct {
    const char* head;
    const char* name;
    TInputKind kind;
  } cases[] = {
      // OFX 2: declaration and processing instruction, then the element; any name.
      {"<?xml version=\"1.0\"?>\n<?OFX OFXHEADER=\"200\" "
       "VERSION=\"220\"?>\n<OFX>\n<SIGNONMSGSRSV1>",
       "download.xml", TInputKind::Ofx},
      {"\xEF\xBB\xBF  <!-- exported -->\n<ofx><BANKMSGSRSV1>", "a", TInputKind::Ofx},
      // OFX 1: the SGML header.
      {"\n\nOFXHEADER:100\nDATA:OFXSGML\nVERSION:102\n\n<OFX>", "statement.sgml", TInputKind::Ofx},
      {"OFXHEADER : 100\n", "statement.txt", TInputKind::Ofx},
      {"OFXHEADER:100\n", "statement.qif", TInputKind::Ofx},
      // The SGML header written as elements, alone or wrapped in one element.
      {"<START><OFXHEADER>100</OFXHEADER><DATA>OFXSGML</DATA></START>\n<OFX>", "export.xml",
       TInputKind::Ofx},
      {"<OFXHEADER>100</OFXHEADER>\n<VERSION>102</VERSION>", "statement.txt", TInputKind::Ofx},
      {" <Header>\n <ofx>", "a.txt", TInputKind::Ofx},
      // QIF headers, whatever the extension.
      {"!Type:Bank\nD6/ 1/94\n", "export.txt", TInputKind::Qif},
      {"!type : CCard\n", "export", TInputKind::Qif},
      {"!Account\nNChecking\n", "export.ofx", TInputKind::Qif},
      {"!Option:AutoSwitch\n!Account\n", "export.dat", TInputKind::Qif},
      // PDF signature, also after junk.
      {"%PDF-1.7\n%\xE2\xE3\xCF\xD3\n", "statement.qif", TInputKind::Pdf},
      {"garbage before %PDF-1.4\n", "statement", TInputKind::Pdf},
      // Content that says nothing: the extension decides.
      {"D3/1/2024\nT-5\n^\n", "records.QIF", TInputKind::Qif},
      {"D3/1/2024\nT-5\n^\n", "records.qmtf", TInputKind::Qif},
      {"", "old.ofc", TInputKind::Ofx},
      {"", "card.QBO", TInputKind::Ofx},
      {"broken", "scan.pdf", TInputKind::Pdf},
      {"<?xml version=\"1.0\"?>\n<html>", "page.xml", TInputKind::None},
      {"!Type:Bank", "dir.qif/notes", TInputKind::Qif},
      {"Dear customer,", "dir.qif/notes", TInputKind::None},
      {"Dear customer,", "letter.qif.bak", TInputKind::None},
      // Look-alikes that are no header.
      {"!Typewriter\n", "a.txt", TInputKind::None},
      {"OFXHEADERS are described below\n", "a.txt", TInputKind::None},
      {"Notes\n<OFX>\n", "a.txt", TInputKind::None},
      {"<html><body><OFXHEADER>100", "page.xml", TInputKind::None},
      {"<START><OFXHEADERS>", "a.txt", TInputKind::None},
      {"</OFXHEADER>", "a.txt", TInputKind::None},
  };
  for (const auto& c : cases) {
    // Each head goes through DecodeTextLines, the same decoding as file bytes, so the byte-order
    // mark and blank leading lines in the table are handled as they would be in a real file.
    const TTextLines head = DecodeTextLines(QByteArray(c.head));
    EXPECT_STREQ(KindName(InputKindOf(head.Text(), c.name)), KindName(c.kind))
        << c.name << ": " << c.head;
  }
}

TEST(InputKindTest, FilesAreReadFromTheirFirstBytes) {
  QTemporaryDir dir;
  // Returns the full path for InputKindOfFile. A failed open is only an EXPECT, since the lambda
  // must still return a name.
  const auto write = [&dir](const QString& name, const QByteArray& bytes) {
    QFile f(dir.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return f.fileName();
  };
  // UTF-16 with its mark, as some programs save.
  QByteArray utf16("\xFF\xFE", 2);
  // Builds UTF-16 little-endian text by following each ASCII byte with a zero byte, after the FF
  // FE mark.
  for (char c : QByteArray("<?xml version=\"1.0\"?><OFX>")) utf16.append(c).append('\0');
  EXPECT_EQ(InputKindOfFile(write("u16.xml", utf16)), TInputKind::Ofx);
  // A long header block before the element still fits in what is read.
  EXPECT_EQ(InputKindOfFile(write("long.txt", "<?xml version=\"1.0\"?>" +
                                                  QByteArray(2000, ' ') + "<OFX>")),
            TInputKind::Ofx);
  // An empty file has no signature, so the .qif extension decides.
  EXPECT_EQ(InputKindOfFile(write("blank.qif", QByteArray())), TInputKind::Qif);
  // A path that does not exist gives None rather than an error.
  EXPECT_EQ(InputKindOfFile(dir.filePath("missing.ofx")), TInputKind::None);
}

}  // namespace
