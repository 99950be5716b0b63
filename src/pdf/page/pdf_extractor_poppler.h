#pragma once

#include "pdf/page/pdf_extractor.h"

namespace poppler {
class document;
}

// Library stage over Poppler: text blocks are runs of words on one baseline, read with their
// corner points; rotated blocks are left out.
class TPDFExtractorPoppler : public TPDFExtractor {
 public:
  using TPDFExtractor::TPDFExtractor;

  // A missing, unreadable or still locked document yields no pages and no error.
  void Parse(const QString& fileName, TPageList& pages, TReadContext& context,
             const TPDFVisualParseCallback& visualparsecallback) override;
  std::unique_ptr<TPDFPageRenderer> OpenRenderer(const QString& fileName) override;

  // One text block: its text and corner points in page units (point 1 top-left, clockwise, y
  // measured upward from the bottom of the page as PDF does).
  struct TTextBlock {
    QString text;
    double x[4] = {0, 0, 0, 0};
    double y[4] = {0, 0, 0, 0};
  };
  // The element a block becomes on a page of the given size, or nullptr when the block is
  // skipped (empty, over 1000 characters, rotated).
  static TTextElement* BlockElement(const TTextBlock& block, int pageNumber, int pageWidth,
                                    int pageHeight, TReadContext& context);

 private:
  // The document, asking for the password of a locked one; nullptr when the file is missing or
  // cannot be read. Throws EPdfLockedError when it stays locked.
  std::unique_ptr<poppler::document> OpenDocument(const QString& fileName) const;
};
