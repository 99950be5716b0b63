#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

#include "pdf/page/page.h"
#include "pdf/page/pdf_page_renderer.h"

// Handed from Process to Parse and PostParse for a visual front end; the extractors never call it.
using TPDFVisualParseCallback = std::function<void(TTextElement* element)>;

// Asks the user for the password of an encrypted document, showing prompt. Returns false when
// the user cancels (or when there is no one to ask).
using TPdfPasswordCallback = std::function<bool(const QString& prompt, QString& password)>;

// Page-unit values from library doubles: damaged files report huge or undefined coordinates, so
// values are kept within a hundred million units (NaN reads as 0) before they become integers.
int TruncToUnitInt(double units);  // toward zero
int RoundToUnitInt(double units);  // to the nearest, halves to the even neighbour

inline const QString kPdfPasswordPrompt = QStringLiteral("PDF Password:");

// A document the PDF library cannot open (damaged, encrypted without the right password).
class EPdfError : public std::runtime_error {
 public:
  explicit EPdfError(const std::string& message) : std::runtime_error(message) {}
};

// An encrypted document that stayed locked: no password was given, or the one given was wrong.
class EPdfLockedError : public EPdfError {
 public:
  explicit EPdfLockedError(bool passwordGiven)
      : EPdfError(passwordGiven ? "Wrong password for the PDF document"
                                : "The PDF document is locked with a password"),
        PasswordGiven(passwordGiven) {}
  bool PasswordGiven;
};

class TPDFExtractor;
struct TReadContext;

// Reads the text of pages from their pictures where the text layer is missing or does not read.
// The extractor calls it between its two stages, so the pieces it puts in a page's Chars go
// through the same grouping into lines and words as those of the text layer.
class TPageRecognizer {
 public:
  virtual ~TPageRecognizer() = default;
  // May replace the Chars of any page of fileName; extractor draws the pages (OpenRenderer). The
  // pieces are read in context, the read's own.
  virtual void Recognize(TPDFExtractor& extractor, const QString& fileName, TPageList& pages,
                         TReadContext& context) = 0;
};

// Turns a PDF file into pages of positioned words. A library stage (Parse, in a descendant) reads
// raw text pieces into each page's Chars; the common stage (PostParse) groups them into visual
// lines and words in Texts. The pieces are classified in the context the caller's read owns; the
// words made of them keep it.
class TPDFExtractor {
 public:
  explicit TPDFExtractor(TPdfPasswordCallback askPassword = {});
  virtual ~TPDFExtractor() = default;
  TPDFExtractor(const TPDFExtractor&) = delete;
  TPDFExtractor& operator=(const TPDFExtractor&) = delete;

  // Parse, then PostParse. Errors of Parse propagate.
  void Process(const QString& fileName, TPageList& pages, TReadContext& context,
               const TPDFVisualParseCallback& visualparsecallback = {});
  // Appends one page per readable PDF page, with its raw pieces in Chars.
  virtual void Parse(const QString& fileName, TPageList& pages, TReadContext& context,
                     const TPDFVisualParseCallback& visualparsecallback);
  // Fills Lines and Texts of every page from its Chars.
  void PostParse(TPageList& pages, const TPDFVisualParseCallback& visualparsecallback = {});
  // Opens fileName for drawing its pages with this extractor's library, asking for a password as
  // Parse does. Throws EPdfLockedError when the document stays locked and EPdfError when it
  // cannot be opened (missing, damaged, or no library stage).
  virtual std::unique_ptr<TPDFPageRenderer> OpenRenderer(const QString& fileName);

  // Process hands the pages to recognizer between Parse and PostParse; nullptr for none.
  void SetRecognizer(std::shared_ptr<TPageRecognizer> recognizer) {
    FRecognizer = std::move(recognizer);
  }

 protected:
  // Asks through the callback; false without one or when the user cancels.
  bool AskPassword(QString& password) const;
  // "<prefix><page>:<text>;(t:..;b:..;l:..;r:..;h:..;t:<type>)"
  static QString ElementLogLine(const QString& prefix, int pageNumber, const TTextElement& e);
  // Points to page units, to the integer nearest (halves to the even neighbour).
  static int NearestUnits(double points);

 private:
  void PostParsePage(TPage& page);
  TPdfPasswordCallback FAskPassword;
  std::shared_ptr<TPageRecognizer> FRecognizer;
  // The password last given through the callback. While the recognizer of Process opens the file
  // again it is handed over without asking: one file, one question.
  mutable std::optional<QString> FGivenPassword;
  bool FReplayPassword = false;
};
