#include "framework/w_msgbox.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Recorded {
  HWND owner;
  std::string text, caption;
  UINT flags;
} g_last;

int Answer(HWND owner, const char* text, const char* caption, UINT flags) {
  g_last = {owner, text, caption, flags};
  return IDRETRY;
}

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
