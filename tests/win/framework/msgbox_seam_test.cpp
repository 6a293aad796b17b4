/*
 * Checks that message boxes and process exits go through replaceable function pointers. Each test
 * installs a recording function, calls the framework, checks what that function received, and then
 * puts the previous function back so later tests get the normal behaviour. The assertion test also
 * checks that the OK or Cancel answer decides whether an exit is requested.
 */
#include "framework/w_msgbox.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Holds the last box seen by either answerer in this file; every call overwrites it.
struct Recorded {
  HWND owner;
  std::string text, caption;
  UINT flags;
} g_last;

int Answer(HWND owner, const char* text, const char* caption, UINT flags) {
  g_last = {owner, text, caption, flags};
  return IDRETRY;
}

// No test passes 12345 to W_ExitProcess, so an unchanged value shows that no exit was requested.
int g_exitCode = 12345;
void RecordExit(int code) { g_exitCode = code; }

TEST(MessageBoxSeam, ScriptedAnswererSeesEveryField) {
  W_MessageBoxFn previous = W_SetMessageBoxFn(Answer);
  EXPECT_EQ(IDRETRY, W_MessageBox(nullptr, "テキスト", "Error!", MB_RETRYCANCEL | MB_ICONEXCLAMATION));
  EXPECT_EQ("テキスト", g_last.text);
  EXPECT_EQ("Error!", g_last.caption);
  EXPECT_EQ(UINT(MB_RETRYCANCEL | MB_ICONEXCLAMATION), g_last.flags);
  W_SetMessageBoxFn(previous);
}

TEST(MessageBoxSeam, ExitRequestsGoThroughTheSeam) {
  W_ExitProcessFn previous = W_SetExitProcessFn(RecordExit);
  W_ExitProcess(-1);
  EXPECT_EQ(-1, g_exitCode);
  W_SetExitProcessFn(previous);
}

TEST(Platform, RunsWithJapaneseCodePage) { EXPECT_EQ(932u, GetACP()); }

}  // namespace

#include "framework/w_assert.h"

namespace {

int g_assertAnswer = IDOK;
int AnswerAssert(HWND owner, const char* text, const char* caption, UINT flags) {
  g_last = {owner, text, caption, flags};
  return g_assertAnswer;
}

TEST(Assertion, ReportsLineUnitAndExpressionAndContinuesOnOk) {
  W_MessageBoxFn previous = W_SetMessageBoxFn(AnswerAssert);
  W_ExitProcessFn previousExit = W_SetExitProcessFn(RecordExit);
  g_exitCode = 12345;
  g_assertAnswer = IDOK;
  // W_ASSERT reports the line it is written on, which is the next one, so moving either line
  // breaks the expected text.
  int line = __LINE__ + 1;
  W_ASSERT(1 == 2);
  EXPECT_EQ("ASSERTION FAILURE", g_last.caption);
  EXPECT_EQ("at line " + std::to_string(line) + " in file msgbox_seam_test.cpp: \"1 == 2\"", g_last.text);
  EXPECT_EQ(UINT(MB_OKCANCEL | MB_DEFBUTTON2 | MB_ICONSTOP | MB_TASKMODAL), g_last.flags);
  EXPECT_EQ(12345, g_exitCode) << "OK goes on";
  // With Cancel, the assertion requests exit code -1, and RecordExit stores it instead of ending
  // the test process.
  g_assertAnswer = IDCANCEL;
  W_ASSERT_TEXT(false, "win");
  EXPECT_EQ(-1, g_exitCode) << "Cancel ends the process with -1";
  W_SetExitProcessFn(previousExit);
  W_SetMessageBoxFn(previous);
}

}  // namespace
