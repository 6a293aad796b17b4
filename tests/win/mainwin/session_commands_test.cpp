// Log-off, restart, shutdown and hibernate with the system calls replaced: the confirmation,
// the flags, the privilege handling and the failure texts. Nothing real is ever called.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filer/app/frame_commands.h"
#include "filer/app/instances.h"
#include "filer/app/process_state.h"
#include "filer/app/system_power.h"
#include "framework/w_msgbox.h"

namespace {

// One recorded message-box call.
struct Box {
  std::string text, caption;
  UINT flags;
};

// State shared by the fakes and the tests; SetUp resets every value.
std::vector<Box> g_boxes;
int g_answer = IDOK;
std::vector<std::string> g_calls;
BOOL g_result = TRUE;

// Stands in for the message box: records the call, storing a null text or caption as empty, and
// returns g_answer so a test chooses confirm or cancel.
int ScriptedBox(HWND, const char* text, const char* caption, UINT flags) {
  g_boxes.push_back({text ? text : "", caption ? caption : "", flags});
  return g_answer;
}

// Logs "exit" followed by the flags, for example "exit 8" for shutdown from version 500, and
// returns g_result.
BOOL WINAPI FakeExitWindows(UINT flags, DWORD) {
  g_calls.push_back("exit " + std::to_string(flags));
  return g_result;
}

// Logs "power <suspend> <force>"; hibernate is expected to give "power 0 0".
BOOL WINAPI FakePowerState(BOOL suspend, BOOL force) {
  g_calls.push_back("power " + std::to_string(suspend) + " " + std::to_string(force));
  return g_result;
}

void FakePrivilege(bool enable) { g_calls.push_back(enable ? "enable" : "disable"); }

class SessionCommands : public ::testing::Test {
 protected:
  // Installs the fakes and keeps the previous ones, which TearDown restores in reverse order. A
  // version of 500 makes shutdown pass flags 8; the next test uses 400 to get flags 1.
  void SetUp() override {
    previousCalls_ = SetSystemPowerCalls({FakeExitWindows, FakePowerState, FakePrivilege});
    previousBox_ = W_SetMessageBoxFn(ScriptedBox);
    g_boxes.clear();
    g_calls.clear();
    g_answer = IDOK;
    g_result = TRUE;
    ResetProcessState();
    g_process.windowsVersion = 500;
    // A stand-in for this instance's main window, to see what is posted to it.
    window_ = CreateWindowA("STATIC", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    SetOwnMainWindow(window_);
  }
  void TearDown() override {
    SetOwnMainWindow(nullptr);
    DestroyWindow(window_);
    W_SetMessageBoxFn(previousBox_);
    SetSystemPowerCalls(previousCalls_);
  }

  // Removes a pending WM_CLOSE for the window, so each close is counted once and cannot carry over
  // to the next loop case.
  bool ClosePosted() {
    MSG msg;
    return PeekMessageA(&msg, window_, WM_CLOSE, WM_CLOSE, PM_REMOVE) != 0;
  }

  HWND window_ = nullptr;
  SystemPowerCalls previousCalls_;
  W_MessageBoxFn previousBox_;
};

TEST_F(SessionCommands, ConfirmedCommandsCallWithPrivilegeAndCloseTheWindow) {
  struct {
    int id;
    const char* confirmation;
    std::vector<std::string> calls;
    bool closes;
  } cases[] = {
      {0xB902, "ログオフします", {"enable", "exit 0", "disable"}, true},
      {0xB903, "Windowsを再起動します", {"enable", "exit 2", "disable"}, true},
      {0xB904, "Windowsを終了します", {"enable", "exit 8", "disable"}, true},  // EWX_POWEROFF from 500
      {0xB906, "休止状態に入ります", {"power 0 0"}, false},
  };
  // Every confirmed command shows one OK/Cancel box. Log-off, restart and shutdown wrap the exit
  // call between enabling and disabling the privilege, then close the window; hibernate makes only
  // the power call and keeps the window.
  for (const auto& c : cases) {
    g_boxes.clear();
    g_calls.clear();
    ASSERT_TRUE(RunFrameCommand(c.id));
    ASSERT_EQ(g_boxes.size(), 1u) << std::hex << c.id;
    EXPECT_EQ(g_boxes[0].text, c.confirmation);
    EXPECT_EQ(g_boxes[0].caption, "Windows");
    EXPECT_EQ(g_boxes[0].flags, static_cast<UINT>(MB_OKCANCEL | MB_ICONINFORMATION));
    EXPECT_EQ(g_calls, c.calls) << std::hex << c.id;
    EXPECT_EQ(ClosePosted(), c.closes) << std::hex << c.id;
  }
}

TEST_F(SessionCommands, ShutdownBelowVersion500UsesPlainShutdown) {
  g_process.windowsVersion = 400;
  RunFrameCommand(0xB904);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"enable", "exit 1", "disable"}));
}

TEST_F(SessionCommands, CancelCallsNothing) {
  g_answer = IDCANCEL;
  for (int id : {0xB902, 0xB903, 0xB904, 0xB906}) RunFrameCommand(id);
  EXPECT_TRUE(g_calls.empty());
  EXPECT_FALSE(ClosePosted());
}

TEST_F(SessionCommands, FailuresShowTheirTextsAndKeepTheWindow) {
  g_result = FALSE;
  struct {
    int id;
    const char* failure;
  } cases[] = {
      {0xB902, "ログオフ出来ません。"},
      {0xB903, "Windowsシャットダウンの権限がありません。"},
      {0xB904, "Windowsシャットダウンの権限がありません。"},
      {0xB906, "休止状態に入れません"},
  };
  // The second box is the failure text; restart and shutdown share the same text.
  for (const auto& c : cases) {
    g_boxes.clear();
    RunFrameCommand(c.id);
    ASSERT_EQ(g_boxes.size(), 2u) << std::hex << c.id;
    EXPECT_EQ(g_boxes[1].text, c.failure);
    EXPECT_EQ(g_boxes[1].caption, "");
    EXPECT_EQ(g_boxes[1].flags, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
    EXPECT_FALSE(ClosePosted());
  }
}

TEST_F(SessionCommands, CloseAndNonFrameCommands) {
  // 0xB900 posts a close to the window; 0xB400 is not a frame command and returns false.
  EXPECT_TRUE(RunFrameCommand(0xB900));
  EXPECT_TRUE(ClosePosted());
  EXPECT_FALSE(RunFrameCommand(0xB400));  // file copy is the list's own
  EXPECT_TRUE(g_calls.empty());
}

}  // namespace
