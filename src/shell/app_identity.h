#pragma once

#include <QString>

// The program's name, version and window caption.
namespace AppIdentity {

// "Fennolix".
QString Name();
// The build's version; when "origin.txt" beside the program has a non-empty first line, "-" and
// that line (trimmed, at most 50 characters) follow.
QString Version();
// Version with the origin file looked up in folder instead of the program's.
QString VersionWithOrigin(const QString& folder);
// Name + " (" + Version + ")".
QString Caption();
// The task-bar title before the main window exists.
QString StartTitle();

}  // namespace AppIdentity
