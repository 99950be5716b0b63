#pragma once

#include <QImage>

#include "pdf/page/text_element.h"

// Draws the pages of one open PDF document, one page at a time, with the library that read its
// text, so that the picture and the page units agree: a point at page units (x, y) lies at pixel
// (x, y) * PixelsPerUnit(dpi) of the page's picture. The document stays open until the renderer
// is destroyed. Made by TPDFExtractor::OpenRenderer.
class TPDFPageRenderer {
 public:
  virtual ~TPDFPageRenderer() = default;

  virtual int PageCount() const = 0;
  // Page pageNumber (from 1, as TPage::Number) at dpi dots per inch on white paper, in
  // QImage::Format_RGB888. A null image for a page out of range, a dpi that is not positive, a
  // page the library cannot draw, or a picture of more than kMaxPixels.
  virtual QImage RenderPage(int pageNumber, double dpi) = 0;

  static double PixelsPerUnit(double dpi) { return dpi / 72.0 / kPageUnitsPerPoint; }
  // A damaged file may claim a page of kilometres; its picture is refused rather than allocated.
  static constexpr qint64 kMaxPixels = 60'000'000;  // an A4 page at 600 dpi holds 35 million

 protected:
  // Whether a page of widthPt x heightPt points may be drawn at dpi: positive and not too large.
  static bool SizeAllowed(double widthPt, double heightPt, double dpi);
};
