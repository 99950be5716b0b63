/*
 * Writes PDF files byte by byte from the fixture's page descriptions. Text and Image append to the
 * last page of FPages. Build turns each page's pieces into text operators and its images into
 * scaled draws of one shared 2×2 grey picture, and writes its streams uncompressed. Objects are
 * collected in a list whose positions become their numbers, so Build and ImageOnly append them in
 * exactly the order their references assume. Assemble then adds the offset table and trailer.
 * ImageOnly and WithoutPages make whole files without a fixture, and EncryptPdf passes a written
 * file to qpdf.
 */
#include "support/pdf_fixture.h"

#include <QFile>
#include <QProcess>

#include <cmath>

namespace {

// Helvetica advance widths (1/1000 em) for the printable ASCII characters 32..126.
const int kHelveticaWidths[95] = {
    278,  278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,  // ' '../
    556,  556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556,  // 0..?
    1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778,  // @..O
    667,  778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556,  // P.._
    333,  556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,  // `..o
    556,  556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584};      // p..~

// Writes a PDF literal string with one byte per character in the font's encoding, putting a
// backslash before parentheses and backslashes, so "a(b)" becomes "(a\(b\))".
QByteArray PdfString(const QString& text) {
  QByteArray out = "(";
  for (QChar c : text) {
    const ushort u = c.unicode();
    // The font's encoding is WinAnsi: Latin-1 plus a few signs in 0x80-0x9F.
    const char ch = u < 256       ? static_cast<char>(u)
                    : u == 0x20AC ? '\x80'
                    : u == 0x2013 ? '\x96'
                    : u == 0x2014 ? '\x97'
                                  : '?';
    if (ch == '(' || ch == ')' || ch == '\\') out += '\\';
    out += ch;
  }
  out += ')';
  return out;
}

// Fixed notation with four decimals never gives an exponent: the cosine of 90 degrees, about
// 6e-17, is written 0.0000.
QByteArray Num(double v) {
  return QByteArray::number(v, 'f', 4);
}

// Numbers the objects from 1 and adds the cross-reference table and trailer (object 1 is the
// catalog).
QByteArray Assemble(const QList<QByteArray>& objects) {
  QByteArray pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  // Each offset is taken before the "N 0 obj" line it must point at. Every table entry is 20
  // bytes: ten digits, a space, five digits, a space, a type letter and a two-byte line end. Entry
  // 0 heads the free list, so Size is the object count plus one.
  QList<qsizetype> offsets;
  for (int i = 0; i < objects.size(); ++i) {
    offsets.append(pdf.size());
    pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const qsizetype xref = pdf.size();
  pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (qsizetype off : offsets)
    pdf += QByteArray::number(off).rightJustified(10, '0') + " 00000 n \n";
  pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) +
         " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
  return pdf;
}

// A character map sending each printable code to the one 47 places further on (ROT47).
QByteArray LyingToUnicode() {
  QByteArray map =
      "/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n"
      "/CMapName /Lying def /CMapType 2 def\n"
      "1 begincodespacerange <00> <FF> endcodespacerange\n"
      "94 beginbfchar\n";
  // Only codes 0x21 to 0x7E are mapped, which matches the 94 in beginbfchar, and the space keeps
  // its meaning. 'A' (0x41) gives 0x21 + (32 + 47) % 94 = 0x70, which is 'p'. '0' goes to '_', and
  // '~' (93 + 47 = 140, mod 94 = 46) goes to 'O'. Sources are written as one byte and targets as
  // four hex digits.
  for (int c = 0x21; c <= 0x7E; ++c) {
    const int to = 0x21 + (c - 0x21 + 47) % 94;
    map += "<" + QByteArray::number(c, 16).rightJustified(2, '0') + "> <" +
           QByteArray::number(to, 16).rightJustified(4, '0') + ">\n";
  }
  map += "endbfchar\nendcmap CMapName currentdict /CMap defineresource pop end end\n";
  return map;
}

}  // namespace

TPdfFixture::TPdfFixture() {
  // Starts with one 612×792-point page, the TFixturePage defaults, so Text can be called before
  // NewPage.
  FPages.append(TFixturePage());
}

TPdfFixture& TPdfFixture::NewPage(double width, double height) {
  TFixturePage page;
  page.width = width;
  page.height = height;
  FPages.append(page);
  return *this;
}

TPdfFixture& TPdfFixture::Text(const QString& text, double x, double baseline, double fontSize,
                               double rotation) {
  FPages.last().pieces.append(TPiece{text, x, baseline, fontSize, rotation});
  return *this;
}

TPdfFixture& TPdfFixture::Image(double x, double top, double width, double height) {
  FPages.last().images.append(TImage{x, top, width, height});
  return *this;
}

double TPdfFixture::TextWidth(const QString& text, double fontSize) {
  double units = 0;
  for (QChar c : text) {
    const ushort u = c.unicode();
    // A character outside printable ASCII counts as 556 units, so two of them at 10 points add
    // 11.12 points.
    units += (u >= 32 && u <= 126) ? kHelveticaWidths[u - 32] : 556;
  }
  return units * fontSize / 1000.0;
}

QByteArray TPdfFixture::Build() const {
  // Objects: 1 catalog, 2 page tree, 3 font, then a page and its content per page, then the one
  // image every picture shows.
  QList<QByteArray> objects;
  QByteArray kids;
  // With n pages, page i is object 4 + 2i, its content is 5 + 2i, and the image follows at 4 + 2n.
  // For n = 2 that gives pages 4 and 6, contents 5 and 7, image 8, and map 9 (8 when there are no
  // images).
  const int n = static_cast<int>(FPages.size());
  bool hasImages = false;
  for (const TFixturePage& page : FPages) hasImages = hasImages || !page.images.isEmpty();
  // Once any page has an image, every page gets the image resource, since all pages share this one
  // string.
  const QByteArray xobjects =
      hasImages ? " /XObject << /Im1 " + QByteArray::number(4 + 2 * n) + " 0 R >>" : "";
  for (int i = 0; i < n; ++i) kids += QByteArray::number(4 + 2 * i) + " 0 R ";
  objects.append("<< /Type /Catalog /Pages 2 0 R >>");
  objects.append("<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(n) + " >>");
  // The character map, when there is one, follows the image as the last object.
  const int mapObject = 4 + 2 * n + (hasImages ? 1 : 0);
  objects.append(
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding" +
      (FLyingCharacterMap ? " /ToUnicode " + QByteArray::number(mapObject) + " 0 R" : "") + " >>");
  for (int i = 0; i < n; ++i) {
    const TFixturePage& page = FPages[i];
    QByteArray content;
    for (const TPiece& p : page.pieces) {
      // The matrix [cos sin −sin cos x y] turns the text counter-clockwise about the start of its
      // baseline. y is flipped because PDF counts up from the bottom, so baseline 100 on a
      // 792-point page gives 692.
      const double a = p.rotation * M_PI / 180.0;
      const double c = std::cos(a), s = std::sin(a);
      content += "BT /F1 " + Num(p.fontSize) + " Tf " + Num(c) + " " + Num(s) + " " + Num(-s) +
                 " " + Num(c) + " " + Num(p.x) + " " + Num(page.height - p.baseline) + " Tm " +
                 PdfString(p.text) + " Tj ET\n";
    }
    for (const TImage& m : page.images) {
      // cm stretches the unit-square image to width×height with its lower-left corner at page
      // height − top − height: top 100 and height 50 on a 792-point page give 642.
      content += "q " + Num(m.width) + " 0 0 " + Num(m.height) + " " + Num(m.x) + " " +
                 Num(page.height - m.top - m.height) + " cm /Im1 Do Q\n";
    }
    objects.append("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + Num(page.width) + " " +
                   Num(page.height) + "] /Resources << /Font << /F1 3 0 R >>" + xobjects +
                   " >> /Contents " + QByteArray::number(5 + 2 * i) + " 0 R >>");
    // Length counts the content bytes, including the newline that ends the last operator line
    // before endstream.
    objects.append("<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content +
                   "endstream");
  }
  if (hasImages) {
    const QByteArray pixels("\x20\x80\x80\xE0", 4);
    objects.append(
        "<< /Type /XObject /Subtype /Image /Width 2 /Height 2 /ColorSpace /DeviceGray "
        "/BitsPerComponent 8 /Length 4 >>\nstream\n" +
        pixels + "\nendstream");
  }
  if (FLyingCharacterMap) {
    const QByteArray map = LyingToUnicode();
    objects.append("<< /Length " + QByteArray::number(map.size()) + " >>\nstream\n" + map +
                   "endstream");
  }

  return Assemble(objects);
}

QByteArray TPdfFixture::ImageOnly(const QList<QImage>& pictures, double dpi) {
  // Objects: 1 catalog, 2 page tree, then per page the page, its content and its picture.
  QList<QByteArray> objects;
  QByteArray kids;
  const int n = static_cast<int>(pictures.size());
  for (int i = 0; i < n; ++i) kids += QByteArray::number(3 + 3 * i) + " 0 R ";
  objects.append("<< /Type /Catalog /Pages 2 0 R >>");
  objects.append("<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(n) + " >>");
  for (int i = 0; i < n; ++i) {
    const QImage grey = pictures[i].convertToFormat(QImage::Format_Grayscale8);
    // Pixels become points at dpi: 1700 pixels at 200 dpi give 1700 × 72 / 200 = 612 points.
    const double width = grey.width() * 72.0 / dpi, height = grey.height() * 72.0 / dpi;
    QByteArray pixels;
    pixels.reserve(qsizetype(grey.width()) * grey.height());
    // Only width bytes are copied per row, because a QImage scanline may be padded past the width
    // and the stream must hold exactly width×height bytes.
    for (int y = 0; y < grey.height(); ++y)
      pixels.append(reinterpret_cast<const char*>(grey.constScanLine(y)), grey.width());
    // qCompress puts the length in front of a zlib stream, which is what FlateDecode reads.
    const QByteArray packed = qCompress(pixels, 6).mid(4);
    // The picture covers the whole page from the origin. With an empty list the page tree is
    // empty, as in WithoutPages.
    const QByteArray content = "q " + Num(width) + " 0 0 " + Num(height) + " 0 0 cm /Im1 Do Q\n";
    objects.append("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + Num(width) + " " + Num(height) +
                   "] /Resources << /XObject << /Im1 " + QByteArray::number(5 + 3 * i) +
                   " 0 R >> >> /Contents " + QByteArray::number(4 + 3 * i) + " 0 R >>");
    objects.append("<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content +
                   "endstream");
    objects.append("<< /Type /XObject /Subtype /Image /Width " + QByteArray::number(grey.width()) +
                   " /Height " + QByteArray::number(grey.height()) +
                   " /ColorSpace /DeviceGray /BitsPerComponent 8 /Filter /FlateDecode /Length " +
                   QByteArray::number(packed.size()) + " >>\nstream\n" + packed + "\nendstream");
  }
  return Assemble(objects);
}

QByteArray TPdfFixture::WithoutPages() {
  return Assemble({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [] /Count 0 >>"});
}

bool TPdfFixture::Write(const QString& path) const {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  // Build runs on every call, so text added after an earlier Write is written too. Returns false
  // when the file cannot be opened or is written short.
  const QByteArray data = Build();
  return f.write(data) == data.size();
}

bool EncryptPdf(const QString& source, const QString& target, const QString& userPassword,
                const QString& ownerPassword) {
  QProcess qpdf;
  // 256 is the key length, and "--" ends the encryption options before the input and output paths.
  qpdf.start(QStringLiteral("qpdf"), {QStringLiteral("--encrypt"), userPassword, ownerPassword,
                                      QStringLiteral("256"), QStringLiteral("--"), source, target});
  // waitForFinished also returns false when qpdf could not be started, which covers a missing
  // qpdf.
  if (!qpdf.waitForFinished(30000)) return false;
  return qpdf.exitStatus() == QProcess::NormalExit && qpdf.exitCode() == 0;
}
