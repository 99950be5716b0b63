#pragma once

#include <QString>

// The program inside a setup archive: the archive's name without its extension ("Fennolix.zip"
// holds "Fennolix"; on Windows "Fennolix.exe").
QString ProgramEntryName(const QString& archiveName);

// The SHA-256 of a file as lower-case hex; empty when the file cannot be read.
QString FileSha256(const QString& fileName);

// Copies the entry of a ZIP archive into target, replacing an older file there, and makes it
// executable by its owner. Any failure leaves no file at target and puts the reason in error.
bool ExtractArchiveEntry(const QString& archive, const QString& entryName, const QString& target,
                         QString& error);
