#pragma once

#include <QString>
#include <QStringView>

// Which reader takes a file. The window, the quiet conversion and the command-line options all
// ask here, so a file reads the same whichever way it was given.
enum class TInputKind {
  None,  // no reader takes it
  Pdf,   // the PDF statement recogniser
  Ofx,   // the OFX reader (OFX, QFX, QBO, OFC)
  Qif,   // the QIF reader
};

// The reader for a file whose text begins with head (decoded, at least its first few kilobytes):
// what the content says first, the extension of fileName when the content says nothing. Banks and
// other programs name OFX files ".xml", ".sgml" or ".txt", so the content wins over the name.
TInputKind InputKindOf(QStringView head, const QString& fileName);

// The same for a file on disk, from its first bytes; None when it cannot be read.
TInputKind InputKindOfFile(const QString& fileName);
