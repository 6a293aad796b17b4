// The key tests' program: GoogleTest, or, started with "--keys-instance=<program dir>", a small
// second process that keeps an active key map the way a filer instance does (see
// instance_process.h), for the tests that span two processes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "framework/w_msgbox.h"
#include "instance_process.h"

namespace {

// A box no test expected would wait for a user: it fails the test and is answered with Cancel.
int UnexpectedBox(HWND, const char* text, const char* caption, UINT) {
  if (::testing::UnitTest::GetInstance()->current_test_info())
    ADD_FAILURE() << "unexpected box \"" << caption << "\": " << text;
  else
    std::fprintf(stderr, "unexpected box \"%s\": %s\n", caption, text);
  return IDCANCEL;
}

}  // namespace

int main(int argc, char** argv) {
  const char kInstanceFlag[] = "--keys-instance=";
  for (int i = 1; i < argc; ++i) {
    if (strncmp(argv[i], kInstanceFlag, sizeof kInstanceFlag - 1) == 0)
      return keys_test::RunInstance(argv[i] + sizeof kInstanceFlag - 1);
  }
  ::testing::InitGoogleTest(&argc, argv);
  W_SetMessageBoxFn(UnexpectedBox);
  return RUN_ALL_TESTS();
}
