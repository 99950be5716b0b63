#pragma once

#include <QString>

// The product's pages on the maker's web site. Everything derives from the one home address, so
// moving the site changes one line; the window, the translator and the updater share these.
namespace WebAddresses {

inline const QString kHome = QStringLiteral("https://www.quillbrook.example/fennolix/");

inline QString Home() { return kHome; }
inline QString DownloadPage() { return kHome + QStringLiteral("download/"); }
inline QString ManualPage() { return kHome + QStringLiteral("manual/"); }
inline QString SupportPage() { return kHome + QStringLiteral("support/"); }
// The version file and the setup archive the update check reads.
inline QString VersionFile() { return kHome + QStringLiteral("version.txt"); }
inline QString SetupArchive() { return kHome + QStringLiteral("Fennolix.zip"); }
// Where finished translations are sent, and where to mail them when sending fails.
inline QString TranslationUpload() { return kHome + QStringLiteral("lib/translate.php"); }
inline QString SupportEmail() { return QStringLiteral("support@quillbrook.example"); }

}  // namespace WebAddresses
