// The framework tests run with an answerer that never blocks: a box that no test expected is
// reported as a failure (or, after the tests, on stderr) and answered with OK.
#include <gtest/gtest.h>

#include <cstdio>

#include "framework/w_msgbox.h"

namespace {

int UnexpectedBox(HWND, const char* text, const char* caption, UINT) {
  if (::testing::UnitTest::GetInstance()->current_test_info())
    ADD_FAILURE() << "unexpected box \"" << caption << "\": " << text;
  else
    std::fprintf(stderr, "unexpected box \"%s\": %s\n", caption, text);
  return IDOK;
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  W_SetMessageBoxFn(UnexpectedBox);
  return RUN_ALL_TESTS();
}
