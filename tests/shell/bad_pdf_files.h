#pragma once

#include <QFile>
#include <QList>
#include <QRandomGenerator>
#include <QString>

#include <optional>

#include "support/pdf_fixture.h"

// PDF files a user may pick that hold no statement the program can read, and the locked copies
// of a good statement, written into one folder. The session and the quiet conversion run each of
// them; every unreadable one must end in a message, never in a crash or a silent success. A
// library may repair a cut-off file: then it gives the leading rows with their dates and amounts.
struct TBadPdf {
  QString label{};
  QString path{};
  bool readable = false;              // a sound document without text: both libraries open it
  bool cutOff = false;                // a library may repair it and give the rows it still holds
  bool locked = false;                // the library asks for a password
  std::optional<QString> password{};  // the user's answer; none: the user cancels
  bool converts = false;              // gives the statement's transactions with that answer
  bool convertsQuietly = false;       // gives them with no one to ask
  QString says{};                     // a part of the message it ends in, where one is sure
};

// The good statement the locked copies and the damaged files are made from: seven transactions.
inline const QString kGoodStatement =
    QStringLiteral(FX_SOURCE_DIR "/examples/checking-statement.pdf");
inline constexpr int kGoodStatementTransactions = 7;

inline bool WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

inline QByteArray ReadBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes the files into folder; an empty list when one of them cannot be made.
inline QList<TBadPdf> WriteBadPdfs(const QString& folder) {
  QFile source(kGoodStatement);
  if (!source.open(QIODevice::ReadOnly)) return {};
  const QByteArray good = source.readAll();

  QRandomGenerator random(20261213);
  QByteArray noise(20000, '\0');
  for (char& c : noise) c = static_cast<char>(random.bounded(256));

  TPdfFixture scan;
  scan.Image(36, 36, 540, 720);
  TPdfFixture blankPages;
  blankPages.NewPage();

  const QList<std::pair<TBadPdf, QByteArray>> files{
      {{.label = "cut off in the middle", .cutOff = true}, good.left(good.size() / 2)},
      {{.label = "cut off after the header"}, good.left(100)},
      {{.label = "noise after the header"}, "%PDF-1.7\n" + noise},
      {{.label = "empty file", .says = QStringLiteral("is empty")}, QByteArray()},
      // (A statement export named .pdf is read by its content; plain text is no statement.)
      {{.label = "text file named .pdf"}, "Statements to convert\r\n- March\r\n- April\r\n"},
      {{.label = "header and trailer only"}, "%PDF-1.4\ntrailer\n<< /Root 1 0 R >>\n%%EOF\n"},
      {{.label = "image only", .readable = true}, scan.Build()},
      {{.label = "blank pages", .readable = true}, blankPages.Build()},
      {{.label = "no pages", .readable = true}, TPdfFixture::WithoutPages()},
  };
  QList<TBadPdf> list;
  for (const auto& [file, bytes] : files) {
    list.append(file);
    list.last().path = folder + QStringLiteral("/bad%1.pdf").arg(list.size());
    if (!WriteBytes(list.last().path, bytes)) return {};
  }

  const QString locked = folder + QStringLiteral("/locked.pdf");
  const QString ownerOnly = folder + QStringLiteral("/owner-only.pdf");
  if (!EncryptPdf(kGoodStatement, locked, "open sesame", "owner") ||
      !EncryptPdf(kGoodStatement, ownerOnly, "", "owner"))
    return {};
  list.append({.label = "locked, the user cancels", .path = locked, .locked = true});
  list.append({.label = "locked, a wrong password",
               .path = locked,
               .locked = true,
               .password = QStringLiteral("open says me")});
  list.append({.label = "locked, an empty password",
               .path = locked,
               .locked = true,
               .password = QString()});
  list.append({.label = "locked, the right password",
               .path = locked,
               .locked = true,
               .password = QStringLiteral("open sesame"),
               .converts = true});
  list.append({.label = "only an owner password",
               .path = ownerOnly,
               .converts = true,
               .convertsQuietly = true});
  return list;
}
