#pragma once

#include <gtest/gtest.h>

#include <QString>

#include <ostream>

#include "model/date_helper.h"
#include "model/locale_info.h"
#include "support/test_context.h"

// An English month-first locale with "." as decimal mark, year 2025, dots counting as date
// separators; restored after each test because classification switches that setting off.
class FixedLocaleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestContext() = TReadContext::FromLocale();
    TestContext().SetPreferredDateFormat("m/d/y");
    TestContext().CurrentYear = 2025;
    TestContext().DefaultYear = 2025;
  }
  void TearDown() override { TestContext() = TReadContext::FromLocale(); }

  TFixedLocaleInfo locale;
  TScopedLocaleInfo scoped{&locale};
};

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
  *os << '"' << s.toStdString() << '"';
}
