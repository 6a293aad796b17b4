#include <gtest/gtest.h>

#include <vector>

#include "framework/w_app.h"
#include "framework/w_dlg.h"
#include "framework/w_win.h"
#include "test_ids.h"

namespace {

// A main window whose OnIdle answers from a script and which ends the loop with WM_QUIT 7
// after three timer ticks, that is, after messages that came while the loop was waiting.
class LoopWin : public W_FrameWin {
 public:
  static std::vector<int> idleAnswers;
  static int idleCalls, ticks, posted;
  static HWND lastHwnd;

  LoopWin() : W_FrameWin("FwTestLoop") {
    doNotQuit = 1;
    if (Create()) SetTimer(hwnd, 1, 15, nullptr);
    lastHwnd = hwnd;
  }
  int OnIdle() override {
    int answer = idleCalls < static_cast<int>(idleAnswers.size()) ? idleAnswers[idleCalls] : 0;
    ++idleCalls;
    return answer;
  }
  int OnTimer(UINT_PTR) override {
    // Messages posted while the loop waits in GetMessage are still delivered.
    if (ticks == 0)
      for (int i = 0; i < 3; ++i) PostMessageA(hwnd, WM_USER + 1, 0, 0);
    if (++ticks == 3) {
      KillTimer(hwnd, 1);
      PostQuitMessage(7);
    }
    return 1;
  }
  int OnOtherMessage(W_Msg& m) override {
    if (m.message != WM_USER + 1) return 0;
    ++posted;
    return 1;
  }
};
std::vector<int> LoopWin::idleAnswers;
int LoopWin::idleCalls = 0, LoopWin::ticks = 0, LoopWin::posted = 0;
HWND LoopWin::lastHwnd = nullptr;

W_FrameWin* MakeLoopWin() { return new LoopWin; }

// Ends a loop that would otherwise never end, so that a fault fails instead of hanging.
void CALLBACK Watchdog(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  PostQuitMessage(99);
}

TEST(MessageLoop, OnIdleIsNeverCalledAgainAfterItReturnedZero) {
  struct Case {
    std::vector<int> answers;
    int expectedCalls;
  } cases[] = {{{0}, 1}, {{1, 1, 0}, 3}};
  for (const Case& c : cases) {
    LoopWin::idleAnswers = c.answers;
    LoopWin::idleCalls = LoopWin::ticks = LoopWin::posted = 0;
    long blocks = W_TheApp.globalBlocks;
    UINT_PTR watchdog = SetTimer(nullptr, 0, 5000, Watchdog);
    int code = W_TheApp.Run(MakeLoopWin);
    KillTimer(nullptr, watchdog);
    EXPECT_EQ(7, code);
    EXPECT_EQ(7, W_TheApp.exitCode);
    EXPECT_EQ(3, LoopWin::ticks);
    EXPECT_EQ(3, LoopWin::posted);
    EXPECT_EQ(c.expectedCalls, LoopWin::idleCalls);
    EXPECT_EQ(nullptr, W_TheApp.mainWindow);
    EXPECT_EQ(blocks, W_TheApp.globalBlocks) << "Run deletes the main window";
    DestroyWindow(LoopWin::lastHwnd);
  }
}

TEST(MessageLoop, ReturnsAtOnceWithoutAMainWindow) {
  W_TheApp.exitCode = 0;
  EXPECT_EQ(0, W_TheApp.Run([]() -> W_FrameWin* { return nullptr; }));
}

TEST(MessageLoop, FrameDestroyEndsTheLoopWithCodeZero) {
  struct Closing : public W_FrameWin {
    Closing() : W_FrameWin("FwTestClosing") {
      if (Create()) PostMessageA(hwnd, WM_COMMAND, 0x8064, 0);
    }
  };
  UINT_PTR watchdog = SetTimer(nullptr, 0, 5000, Watchdog);
  EXPECT_EQ(0, W_TheApp.Run([]() -> W_FrameWin* { return new Closing; }));
  KillTimer(nullptr, watchdog);
}

// Keys for a modeless dialog go through IsDialogMessage (Escape cancels it); the accelerator
// table "AppAccel" of the resources turns F7 into the command 0x9001 of the main window.
class KeyLoopWin : public W_FrameWin {
 public:
  static W_ModelessDlg* dialog;
  static int acceleratorCommands;
  KeyLoopWin() : W_FrameWin("FwTestKeyLoop") {
    doNotQuit = 1;
    if (!Create() || !dialog->Create()) return;
    PostMessageA(GetDlgItem(dialog->hwnd, IDC_NAME), WM_KEYDOWN, VK_ESCAPE, 1);
    PostMessageA(hwnd, WM_KEYDOWN, VK_F7, 1);
    SetTimer(hwnd, 1, 50, nullptr);
  }
  int OnCommand(int id, int code, LRESULT* result) override {
    if (id == 0x9001) ++acceleratorCommands;
    return W_FrameWin::OnCommand(id, code, result);
  }
  int OnTimer(UINT_PTR) override {
    KillTimer(hwnd, 1);
    PostQuitMessage(3);
    return 1;
  }
};
W_ModelessDlg* KeyLoopWin::dialog = nullptr;
int KeyLoopWin::acceleratorCommands = 0;

TEST(MessageLoop, ModelessDialogsAndAcceleratorsSeeTheirKeys) {
  W_TheApp.Init(GetModuleHandleA(nullptr), nullptr, "", SW_SHOWNORMAL);
  ASSERT_NE(nullptr, W_TheApp.accelerators);
  W_ModelessDlg dialog("TestDialogControls", nullptr);
  KeyLoopWin::dialog = &dialog;
  KeyLoopWin::acceleratorCommands = 0;
  HWND main = nullptr;
  UINT_PTR watchdog = SetTimer(nullptr, 0, 5000, Watchdog);
  EXPECT_EQ(3, W_TheApp.Run([]() -> W_FrameWin* { return new KeyLoopWin; }));
  KillTimer(nullptr, watchdog);
  EXPECT_EQ(nullptr, dialog.hwnd) << "Escape reached the dialog as a dialog key";
  EXPECT_EQ(1, KeyLoopWin::acceleratorCommands);
  main = FindWindowA("FwTestKeyLoop", nullptr);
  if (main) DestroyWindow(main);
  W_TheApp.accelerators = nullptr;
}

}  // namespace
