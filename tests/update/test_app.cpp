#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

// The network needs an application object; one serves every test.
class TApplicationEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "test_update";
    static char* argv[] = {name, nullptr};
    FApp = new QCoreApplication(argc, argv);
  }
  void TearDown() override { delete FApp; }

 private:
  QCoreApplication* FApp = nullptr;
};

const auto* const gEnvironment = ::testing::AddGlobalTestEnvironment(new TApplicationEnvironment);

}  // namespace
