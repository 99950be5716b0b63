#include <gtest/gtest.h>

#include <QCoreApplication>

// The translator's tests and the upload's replies need an application object for the whole run;
// it ends before the program does, so the toolkit frees what it holds.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
