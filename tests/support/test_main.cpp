// The entry point of every Windows test program without a main of its own: GoogleTest with an
// answerer that fails a test on a box it did not expect, so that no box can wait for a user.
#include <gtest/gtest.h>

#include "tests/support/unexpected_box.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  test_support::InstallUnexpectedBoxGuard();
  return RUN_ALL_TESTS();
}
