#pragma once

#include <QString>

// The rules of the convert step that need no window: file names, the target's date format and
// the message shown after writing. Targets are named by their list texts ("Regular CSV", ...).

// fileName with the part from its last "." replaced by ext (ext is appended when there is none).
// A dot in a folder name does not count.
QString ChangeFileExt(const QString& fileName, const QString& ext);

// The folder-less name of a path.
QString ExtractFileName(const QString& path);

// ".xls" and ".xlsx" for the two workbook targets, ".ofx", ".qfx" and ".qbo" for the OFX ones,
// ".csv" for every other one.
QString TargetExtension(const QString& target);

// The name the save dialog proposes: the input file's name with the target's extension ("-new"
// inserted when that is the input's own name), "file1" with it when no input is named.
// inputFileName is the text of the file-name box ("" when it is empty or shows the placeholder).
QString ProposedSaveName(const QString& inputFileName, const QString& target);

// The output date format after the target was chosen; shortDateFormat is the regional one.
QString DateFormatForTarget(const QString& target, const QString& dateFormat,
                            const QString& shortDateFormat);

// The import instructions shown after a successful write ("" for targets without one).
QString TargetMessage(const QString& target);

// Shown when the writer could not save.
QString CannotSaveMessage();
