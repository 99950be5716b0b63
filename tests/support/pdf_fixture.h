#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

// Writes small PDF files from a description of text pieces, so that a test states its page
// layout in a few lines. Text is set in the standard Helvetica font (no font file needed),
// positions are in points from the top-left corner of the page to the left end of the baseline.
//
//   TPdfFixture pdf;
//   pdf.Text("Date", 72, 100).Text("Amount", 400, 100);
//   pdf.NewPage().Text("Page two", 72, 100, 12);
//   pdf.Write(path);
class TPdfFixture {
 public:
  struct TPiece {
    QString text;
    double x = 0;
    double baseline = 0;
    double fontSize = 10;
    double rotation = 0;  // degrees, counter-clockwise
  };
  // A picture without text, as a scanned page holds: a small grey image stretched over the box.
  struct TImage {
    double x = 0;
    double top = 0;
    double width = 0;
    double height = 0;
  };
  struct TFixturePage {
    double width = 612;
    double height = 792;
    QList<TPiece> pieces;
    QList<TImage> images;
  };

  TPdfFixture();

  // Starts a further page (the first page exists from the start).
  TPdfFixture& NewPage(double width = 612, double height = 792);
  // Adds text to the current page. Characters outside Latin-1 are written as "?", except
  // the euro sign and the en and em dashes, which the font's encoding has.
  TPdfFixture& Text(const QString& text, double x, double baseline, double fontSize = 10,
                    double rotation = 0);
  // Adds an image to the current page; x and top are its top-left corner.
  TPdfFixture& Image(double x, double top, double width, double height);
  // The font's character map gives other characters than those drawn (each code of a printable
  // character shifted by 47 within the printable range): the pages look right, their text reads
  // as nonsense without a digit.
  TPdfFixture& LyingCharacterMap() {
    FLyingCharacterMap = true;
    return *this;
  }

  // The pages as described so far, for changes that move or add pieces after the fact.
  QList<TFixturePage>& Pages() { return FPages; }
  const QList<TFixturePage>& Pages() const { return FPages; }

  QByteArray Build() const;
  // A well-formed document whose page tree is empty.
  static QByteArray WithoutPages();
  // A scanned document: one page per picture, each page holding its picture (in grey) and no
  // text, sized so that the picture has dpi dots per inch.
  static QByteArray ImageOnly(const QList<QImage>& pictures, double dpi);
  bool Write(const QString& path) const;

  // Width of text in Helvetica at fontSize, in points (standard font metrics).
  static double TextWidth(const QString& text, double fontSize);

 private:
  QList<TFixturePage> FPages;
  bool FLyingCharacterMap = false;
};

// Makes an encrypted copy of a PDF with qpdf (AES-256, user password userPassword).
// Returns false when qpdf is missing or fails.
bool EncryptPdf(const QString& source, const QString& target, const QString& userPassword,
                const QString& ownerPassword);
