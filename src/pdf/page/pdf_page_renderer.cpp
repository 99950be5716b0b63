/*
 * Checks whether a page's picture at a given dpi stays within the renderer's pixel limit.
 */
#include "pdf/page/pdf_page_renderer.h"

#include <cmath>

bool TPDFPageRenderer::SizeAllowed(double widthPt, double heightPt, double dpi) {
  if (!(dpi > 0) || !std::isfinite(dpi) || !(widthPt > 0) || !(heightPt > 0)) return false;
  // Points become pixels at 72 points per inch, rounded up: 595 pt at 600 dpi gives 4959.
  const double w = std::ceil(widthPt * dpi / 72.0);
  const double h = std::ceil(heightPt * dpi / 72.0);
  return std::isfinite(w) && std::isfinite(h) && w * h <= static_cast<double>(kMaxPixels);
}
