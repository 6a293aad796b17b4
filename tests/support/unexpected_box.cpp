#include "tests/support/unexpected_box.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "framework/w_msgbox.h"

namespace test_support {

namespace {

// Inside a test the fault belongs to it; before or after the tests only stderr can tell.
void Report(const char* what, const char* detail) {
  if (::testing::UnitTest::GetInstance()->current_test_info())
    ADD_FAILURE() << what << detail;
  else
    std::fprintf(stderr, "%s%s\n", what, detail);
}

int UnexpectedBox(HWND, const char* text, const char* caption, UINT flags) {
  std::string detail = std::string("\"") + (caption ? caption : "(null)") + "\": " + (text ? text : "(null)");
  Report("unexpected box ", detail.c_str());
  return HarmlessAnswer(flags);
}

void UnexpectedExit(int code) {
  std::string detail = std::to_string(code);
  Report("unexpected request to end the process with code ", detail.c_str());
}

}  // namespace

int HarmlessAnswer(UINT flags) {
  switch (flags & MB_TYPEMASK) {
    case MB_OKCANCEL:  // the assertion box: Cancel would end the program
    case MB_OK:
      return IDOK;
    case MB_YESNO:  // "Exit ?" and every "do it?" question
      return IDNO;
    case MB_ABORTRETRYIGNORE:
      return IDIGNORE;
    default:  // Yes/No/Cancel, Retry/Cancel: Cancel stops without looping
      return IDCANCEL;
  }
}

void InstallUnexpectedBoxGuard() {
  W_SetMessageBoxFn(UnexpectedBox);
  W_SetExitProcessFn(UnexpectedExit);
}

}  // namespace test_support
