#pragma once

#include <QByteArray>
#include <QString>

#include "support/pdf_fixture.h"

// A statement as a scanner would give it: each page of the text PDF drawn by the page layer at
// dpi and wrapped into a PDF that holds the pictures and no text. MuPDF draws them: it carries
// its own faces of the standard fonts the fixtures use without embedding, so the picture, and
// what text recognition reads from it, does not depend on the fonts installed on the machine.
QByteArray ScannedPdf(const QString& textPdf, double dpi);
QByteArray ScannedPdf(const TPdfFixture& pdf, double dpi);
