#pragma once

#include <QString>
#include <QStringList>

// Diagnostic log hook of the recognisers and readers. Nothing is attached in the product, so a
// call costs one test; FX_LOG keeps the text from even being formatted then.
void SetLogSink(QStringList* sink);  // not owned; nullptr detaches
bool IsLogAttached();
void LogLine(const QString& text);  // appends "<time>:<text>" when a sink is attached
void LogLine(int number);           // appends the number alone

#define FX_LOG(text)                   \
  do {                                 \
    if (IsLogAttached()) LogLine(text); \
  } while (0)
