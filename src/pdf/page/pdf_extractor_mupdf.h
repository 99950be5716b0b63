#pragma once

#include "pdf/page/pdf_extractor.h"

// Library stage over MuPDF's structured text: text runs (lines) with their boxes, sorted into
// reading order, then cut into words where a character starts far right of the word before it.
class TPDFExtractorMuPDF : public TPDFExtractor {
 public:
  using TPDFExtractor::TPDFExtractor;

  // A missing file yields no pages. A document that cannot be opened leads to one password
  // question; without a password, or when the second opening fails, EPdfError is thrown.
  void Parse(const QString& fileName, TPageList& pages, TReadContext& context,
             const TPDFVisualParseCallback& visualparsecallback) override;
  std::unique_ptr<TPDFPageRenderer> OpenRenderer(const QString& fileName) override;

  // One character of a page: its code and horizontal extent in points.
  struct TCharBox {
    char32_t code = 0;
    double left = 0;
    double right = 0;
  };
  // Cuts element e (a run whose characters are chars) into words where a character starts more
  // than e's height to the right of the word so far; the words replace e in page.Chars.
  static void SplitRun(TPage& page, TTextElement* e, const QList<TCharBox>& chars);
};
