#pragma once

#include <QByteArray>
#include <QString>

#include "support/pdf_fixture.h"

// A statement as a scanner would give it: each page of the text PDF drawn by the page layer
// (Poppler) at dpi and wrapped into a PDF that holds the pictures and no text.
QByteArray ScannedPdf(const QString& textPdf, double dpi);
QByteArray ScannedPdf(const TPdfFixture& pdf, double dpi);
