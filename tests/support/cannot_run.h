#pragma once
// A test that cannot run here for want of something the project makes or
// installs: a build product (the player, the tool, a helper), a program, the
// test media, an X server of its own. On a developer's machine it is
// skipped; in CI (CI=true), where scripts/test has installed and built all
// of them, it fails, so that a broken build never passes as skips.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace tandomo::test {

inline bool InContinuousIntegration() {
  const char* ci = std::getenv("CI");
  return ci != nullptr && (std::strcmp(ci, "true") == 0 || std::strcmp(ci, "1") == 0);
}

}  // namespace tandomo::test

// Ends the test (or its SetUp) as a skip, or in CI as a failure, with why.
#define TANDOMO_CANNOT_RUN(why)                                         \
  do {                                                                  \
    if (::tandomo::test::InContinuousIntegration())                     \
      GTEST_FAIL() << "cannot run, which CI does not allow: " << (why); \
    GTEST_SKIP() << (why);                                              \
  } while (false)
