// F4 (0xB803 in the default key map) lists the windows of the running programs and brings the
// chosen one to the front.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "filer/list/file_list_window.h"
#include "main_window_fixture.h"
#include "tests/support/modal_script.h"

namespace {

using namespace test_support;
using mainwin_test::MainWindowInProcess;

// Control id of the switcher's list box; the script finds the dialog by it and reads and selects
// the entries through it.
constexpr int kInstanceList = 601;

class TaskSwitcher : public MainWindowInProcess {};

// Collects every entry of the list box in its order, so the test can check which windows were
// offered.
std::vector<std::string> ListedCaptions(HWND dialog) {
  std::vector<std::string> captions;
  HWND list = GetDlgItem(dialog, kInstanceList);
  const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    char text[320] = {};
    // LB_GETTEXT writes without a size limit, so text is fetched only when it fits with its
    // terminator; a longer entry is kept as an empty string.
    if (SendMessageA(list, LB_GETTEXTLEN, i, 0) < LRESULT(sizeof text))
      SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
    captions.emplace_back(text);
  }
  return captions;
}

TEST_F(TaskSwitcher, F4ListsTheRunningProgramsAndActivatesTheChosenOne) {
  ASSERT_NO_FATAL_FAILURE(Start("\"" + ScratchDir("mainwin", "tasks") + "\""));
  // Another program's window; and a hidden one, which the task bar would not show either.
  HWND other = CreateWindowExA(0, "STATIC", "別のプログラム", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 100,
                               nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  // Created without WS_VISIBLE, so it stands for a window the switcher must leave out.
  HWND hidden = CreateWindowExA(0, "STATIC", "隠れたウィンドウ", WS_OVERLAPPEDWINDOW, 10, 10, 200, 100, nullptr,
                                nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_TRUE(other && hidden);
  // The filer has to be in front first, so that the other window coming to the front afterwards
  // shows the switcher activated it.
  SetForegroundWindow(window_->hwnd);
  Pump();

  std::string title;
  std::vector<std::string> listed;
  ModalScript script;
  script.Then([&] {
    HWND dialog = DialogWith(kInstanceList);
    if (!dialog) return false;
    char caption[128] = {};
    GetWindowTextA(dialog, caption, sizeof caption);
    title = caption;
    listed = ListedCaptions(dialog);
    // A start of -1 searches the whole list; if the caption is missing, LB_ERR clears the
    // selection and the final foreground check fails.
    const LRESULT at = SendDlgItemMessageA(dialog, kInstanceList, LB_FINDSTRINGEXACT, WPARAM(-1),
                                           reinterpret_cast<LPARAM>("別のプログラム"));
    SendDlgItemMessageA(dialog, kInstanceList, LB_SETCURSEL, at, 0);
    return PostMessageA(dialog, WM_COMMAND, IDOK, 0) != 0;
  });
  EXPECT_TRUE(script.Run([&] {
    HWND list = window_->fileList()->hwnd;
    SetFocus(list);
    // The F4 key goes to the focused file list, whose key map turns it into the switcher command.
    SendMessageA(list, WM_KEYDOWN, VK_F4, 0);
    Pump();
  }));
  // Lets the activation settle before the foreground window is read.
  Pump();
  EXPECT_EQ("タスクスイッチャー", title);
  const auto has = [&](const char* caption) {
    for (const std::string& c : listed)
      if (c == caption) return true;
    return false;
  };
  EXPECT_TRUE(has("別のプログラム"));
  EXPECT_FALSE(has("隠れたウィンドウ"));
  char own[256] = {};
  GetWindowTextA(window_->hwnd, own, sizeof own);
  EXPECT_FALSE(has(own)) << "the filer's own window is not offered";
  EXPECT_EQ(other, GetForegroundWindow());
  DestroyWindow(hidden);
  DestroyWindow(other);
}

}  // namespace
