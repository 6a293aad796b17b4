// The key tests' program: GoogleTest, or, started with "--keys-instance=<program dir>", a small
// second process that keeps an active key map the way a filer instance does (see
// instance_process.h), for the tests that span two processes.
#include <gtest/gtest.h>

#include <cstring>

#include "instance_process.h"
#include "tests/support/unexpected_box.h"

int main(int argc, char** argv) {
  const char kInstanceFlag[] = "--keys-instance=";
  for (int i = 1; i < argc; ++i) {
    if (strncmp(argv[i], kInstanceFlag, sizeof kInstanceFlag - 1) == 0)
      return keys_test::RunInstance(argv[i] + sizeof kInstanceFlag - 1);
  }
  ::testing::InitGoogleTest(&argc, argv);
  test_support::InstallUnexpectedBoxGuard();
  return RUN_ALL_TESTS();
}
