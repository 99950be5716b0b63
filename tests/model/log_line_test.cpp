/*
 * Checks that logging costs nothing without a sink: FX_LOG does not even evaluate its argument.
 * With a sink attached, FX_LOG writes its text after a prefix ending in ':', LogLine writes a
 * number as its digits, and lines logged after the sink is detached are dropped.
 */
#include <gtest/gtest.h>

#include "model/log_line.h"

namespace {

TEST(LogLineTest, WritesOnlyWhenASinkIsAttached) {
  int formatted = 0;
  auto text = [&formatted] {
    ++formatted;
    return QStringLiteral("parse");
  };
  FX_LOG(text());
  EXPECT_EQ(formatted, 0);  // nothing attached: not even formatted

  QStringList sink;
  SetLogSink(&sink);
  FX_LOG(text());
  LogLine(42);
  SetLogSink(nullptr);
  LogLine(QStringLiteral("dropped"));

  ASSERT_EQ(sink.size(), 2);
  EXPECT_TRUE(sink[0].endsWith(QStringLiteral(":parse")));
  EXPECT_EQ(sink[1], "42");
  EXPECT_EQ(formatted, 1);
}

}  // namespace
