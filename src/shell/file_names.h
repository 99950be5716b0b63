#pragma once

#include <QString>
#include <QStringList>

// A file name as a message on a terminal may show it: control characters (a newline, an
// escape that would move the cursor or recolour the terminal) are written as escapes ("\n",
// "\x1b"), so a name cannot forge or hide a line of the program's output.
QString PrintableName(const QString& name);

// Whether a and b name one file: the same path once links are followed, or the same file
// reached through another name (a hard link, a second mount). False when either does not exist.
bool IsSameFile(const QString& a, const QString& b);

// The first of inputs that output would replace, or an empty string.
QString InputReplacedBy(const QStringList& inputs, const QString& output);
