#pragma once

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <QThread>

#include <zip.h>

// A ZIP archive holding the given entries, deflated.
inline QByteArray MakeZip(const QMap<QString, QByteArray>& entries) {
  QTemporaryDir dir;
  const QString name = dir.filePath(QStringLiteral("a.zip"));
  int error = 0;
  zip_t* zip = zip_open(QFile::encodeName(name).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!zip) return {};
  for (auto it = entries.begin(); it != entries.end(); ++it) {
    // libzip reads the buffer when the archive is closed; the map outlives that.
    zip_source_t* source = zip_source_buffer(zip, it.value().constData(), it.value().size(), 0);
    const zip_int64_t index = zip_file_add(zip, it.key().toUtf8().constData(), source, 0);
    zip_set_file_compression(zip, index, ZIP_CM_DEFLATE, 0);
  }
  if (zip_close(zip) != 0) return {};
  QFile file(name);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool WriteFile(const QString& name, const QByteArray& data) {
  QFile file(name);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size();
}

inline QByteArray ReadFile(const QString& name) {
  QFile file(name);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A program that writes its parameters, one a line, into marker: it stands in for the new
// version, so a test sees whether and how it was started.
inline QByteArray MarkerScript(const QString& marker) {
  return "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + QFile::encodeName(marker) + ".part'\nmv '" +
         QFile::encodeName(marker) + ".part' '" + QFile::encodeName(marker) + "'\n";
}

// Waits for a started program's marker; false when it did not appear in time.
inline bool WaitForFile(const QString& name, int timeoutMs = 10000) {
  QElapsedTimer timer;
  timer.start();
  while (!QFileInfo::exists(name)) {
    if (timer.elapsed() > timeoutMs) return false;
    QThread::msleep(20);
  }
  return true;
}
