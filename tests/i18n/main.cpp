#include <gtest/gtest.h>

#include <QApplication>

// The dialog tests need a widget application for the whole run; it ends before the program does,
// so the toolkit frees what it holds.
int main(int argc, char** argv) {
  // Test listing runs without the tests' environment; no window is ever shown.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
