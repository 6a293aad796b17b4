// Tests that need something the machine may lack (the small volume, a started Tovak.exe, a
// mounted file system) skip saying why on a developer's machine; a CI run (CI=true) must have
// all of it, so there the same case fails instead of passing unseen.
#pragma once
#include <gtest/gtest.h>

namespace test_support {

// Whether this run must have everything its tests need (the environment says CI=true).
bool EveryResourceRequired();

}  // namespace test_support

// Ends the current test when `available` is false: a skip with `reason`, or under CI=true a
// failure with it. Used in the test body (or a fixture's SetUp), as GTEST_SKIP is.
#define SKIP_OR_FAIL_UNLESS_AVAILABLE(available, reason)                                  \
  do {                                                                                     \
    if (!(available)) {                                                                    \
      if (::test_support::EveryResourceRequired()) {                                       \
        GTEST_FAIL() << "CI=true needs what this test needs, but: " << reason;             \
      } else {                                                                             \
        GTEST_SKIP() << reason;                                                            \
      }                                                                                    \
    }                                                                                      \
  } while (0)
