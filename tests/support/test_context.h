#pragma once

#include "model/read_context.h"

// The read context of the tests' own calls and of the pages and tables they build in code, one
// per test binary. Fixtures set it up as a read would start its own (FixedLocaleTest: month-first,
// year 2025); a test that runs a whole statement gives the parser a context of its own.
inline TReadContext& TestContext() {
  static TReadContext context = TReadContext::FromLocale();
  return context;
}
