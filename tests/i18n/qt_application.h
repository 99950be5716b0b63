#pragma once

#include <QCoreApplication>

// Widgets and network replies need an application object: the test program's main makes one.
inline void EnsureApplication() {
  Q_ASSERT(QCoreApplication::instance());
}
