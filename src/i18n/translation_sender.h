#pragma once

#include <QString>
#include <QUrl>

// A finished translation on its way to the maker.
struct TTranslationUpload {
  QUrl Url;             // the upload page ("lib/translate.php" under the product's home address)
  QString ProductName;  // form field "type"
  QString Version;      // form field "version"
  QString Language;     // form field "language"
  QString FileName;     // sent as the file part "file"
};

struct TSendResult {
  bool Ok = false;
  QString Response;  // the body the server answered
  QString Error;     // what went wrong, when not Ok
};

// Posts a translation as a multipart form. Runs a local event loop until the answer comes, so
// window messages go on meanwhile, as during a load.
class TTranslationSender {
 public:
  static constexpr int DefaultTimeoutMs = 30000;

  // Only https addresses leave the machine; plain http is accepted for this machine alone,
  // where nothing can read or change the upload on its way.
  static bool IsAllowedAddress(const QUrl& url);

  static TSendResult Send(const TTranslationUpload& upload, int timeoutMs = DefaultTimeoutMs);
};
