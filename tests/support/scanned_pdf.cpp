/*
 * Turns a text PDF, given as a file or built from a fixture, into image-only PDF bytes by
 * rendering each page at dpi.
 */
#include "support/scanned_pdf.h"

#include <QTemporaryFile>

#include "pdf/page/pdf_extractor_mupdf.h"

QByteArray ScannedPdf(const QString& textPdf, double dpi) {
  const std::unique_ptr<TPDFPageRenderer> renderer = TPDFExtractorMuPDF().OpenRenderer(textPdf);
  QList<QImage> pictures;
  for (int page = 1; page <= renderer->PageCount(); ++page)
    pictures.append(renderer->RenderPage(page, dpi));
  return TPdfFixture::ImageOnly(pictures, dpi);
}

QByteArray ScannedPdf(const TPdfFixture& pdf, double dpi) {
  QTemporaryFile text;
  // Gives an empty array when the temporary file cannot be opened.
  if (!text.open()) return {};
  text.write(pdf.Build());
  text.close();
  return ScannedPdf(text.fileName(), dpi);
}
