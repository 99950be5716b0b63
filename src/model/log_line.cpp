/*
 * Holds one pointer to a caller-owned string list; while it is set, LogLine appends timestamped
 * text or a bare number to it.
 */
#include "model/log_line.h"

#include <QTime>

namespace {
QStringList* gSink = nullptr;
}

void SetLogSink(QStringList* sink) { gSink = sink; }

bool IsLogAttached() { return gSink != nullptr; }

void LogLine(const QString& text) {
  if (!gSink) return;
  gSink->append(QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz")) + u':' + text);
}

void LogLine(int number) {
  if (gSink) gSink->append(QString::number(number));
}
