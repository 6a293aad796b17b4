// The window display settings dialog of a real filer, worked from another process: OK saves
// config\Tovak.ini and every instance lays itself out again; Cancel writes nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "filer/app/settings_dialog_ids.h"
#include "tests/e2e/tovak_processes.h"
#include "tests/support/scratch.h"

namespace {

using namespace e2e;

// Child ids under each main window; the tests compare the height and top of these children across
// the two instances.
constexpr int kButtonBarId = 513;
constexpr int kFileListId = 516;

int Height(HWND window) {
  RECT rc = WindowRect(window);
  return rc.bottom - rc.top;
}
int Top(HWND window) { return WindowRect(window).top; }

class SettingsDialogs : public ::testing::Test {
 protected:
  // Leftover filers are ended so the instance numbers start at 0, and the default settings are
  // written so the bar starts shown. Each start waits for its own instance, so both
  // WindowOfInstance(0) and (1) exist afterwards.
  void SetUp() override {
    EndAllInstances();
    ASSERT_EQ(CountTovakProcesses(), 0);
    dir_.WriteSettings(dir_.DefaultSettings());
    for (size_t n = 1; n <= 2; ++n) {
      ASSERT_TRUE(dir_.Start());
      ASSERT_TRUE(WaitForInstances(n)) << ScreenReport();
    }
    main_ = WindowOfInstance(0);
    other_ = WindowOfInstance(1);
    ASSERT_NE(nullptr, main_);
    ASSERT_NE(nullptr, other_);
  }
  void TearDown() override { EndAllInstances(); }

  // Opens "ウインドウ表示設定" of instance 0 through its command and clears the button bar
  // check box the way a click would (the new state, then the notification).
  HWND OpenAndClearToolBar() {
    // Posted, not sent: the command opens a dialog, and a send would not return until that dialog
    // closed.
    PostMessageA(main_, WM_COMMAND, 0xBC03, 0);
    HWND dialog = nullptr;
    if (!WaitFor([&] { return (dialog = ProcessDialog(main_, "ウインドウ表示設定")) != nullptr; })) return nullptr;
    HWND check = GetDlgItem(dialog, IDC_SETWIN_TOOLBAR);
    DWORD_PTR state = 0;
    // A timeout is used so a hung filer fails the check instead of blocking the test; if the call
    // fails, state stays 0 and the expectation fails.
    SendMessageTimeoutA(check, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 5000, &state);
    EXPECT_EQ(static_cast<DWORD_PTR>(BST_CHECKED), state) << "the dialog shows the bar as it is";
    // BM_SETCHECK only changes the box, so the BN_CLICKED notification, with the control's handle
    // in lParam, is sent next so the dialog reacts as it would to a click.
    SendMessageTimeoutA(check, BM_SETCHECK, BST_UNCHECKED, 0, SMTO_ABORTIFHUNG, 5000, nullptr);
    SendMessageTimeoutA(dialog, WM_COMMAND, MAKEWPARAM(IDC_SETWIN_TOOLBAR, BN_CLICKED),
                        reinterpret_cast<LPARAM>(check), SMTO_ABORTIFHUNG, 5000, nullptr);
    return dialog;
  }

  ProgramDir dir_{"setdlg"};
  HWND main_ = nullptr;
  HWND other_ = nullptr;
};

TEST_F(SettingsDialogs, OkSavesTheSettingAndBothInstancesDropTheButtonBar) {
  // Measured before the change, because the list has to move up by exactly this height.
  const int bar = Height(GetDlgItem(main_, kButtonBarId));
  ASSERT_GT(bar, 0);
  ASSERT_EQ(bar, Height(GetDlgItem(other_, kButtonBarId)));
  const int listTop = Top(GetDlgItem(main_, kFileListId));
  const int otherListTop = Top(GetDlgItem(other_, kFileListId));

  HWND dialog = OpenAndClearToolBar();
  ASSERT_NE(nullptr, dialog) << ScreenReport();
  PostMessageA(dialog, WM_COMMAND, IDOK, 0);

  const std::string ini = dir_.Config("Tovak.ini");
  // Polled, with CRLF on both sides so that only a whole line matches, since the filer writes the
  // file after the posted OK.
  EXPECT_TRUE(WaitFor([&] {
    return test_support::ReadFileBytes(ini).find("\r\nToolBar    = 0\r\n") != std::string::npos;
  })) << test_support::ReadFileBytes(ini);
  EXPECT_TRUE(WaitFor([&] { return Top(GetDlgItem(main_, kFileListId)) == listTop - bar; }))
      << "list top " << Top(GetDlgItem(main_, kFileListId)) << ", was " << listTop << ", bar " << bar;
  // The other instance got no command; it can only move its list by taking up the saved setting.
  EXPECT_TRUE(WaitFor([&] { return Top(GetDlgItem(other_, kFileListId)) == otherListTop - bar; }))
      << "the other instance did not take the saved setting up; list top "
      << Top(GetDlgItem(other_, kFileListId)) << ", was " << otherListTop;
  EXPECT_FALSE(IsWindow(dialog));
}

TEST_F(SettingsDialogs, CancelLeavesTheSettingsFileAndTheLayout) {
  const std::string ini = dir_.Config("Tovak.ini");
  const std::string before = test_support::ReadFileBytes(ini);
  ASSERT_FALSE(before.empty());
  const int listTop = Top(GetDlgItem(main_, kFileListId));

  HWND dialog = OpenAndClearToolBar();
  ASSERT_NE(nullptr, dialog) << ScreenReport();
  PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(dialog); }));
  // Whatever the command does after the dialog has been handled once the window answers.
  DWORD_PTR ignored;
  SendMessageTimeoutA(main_, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &ignored);
  SendMessageTimeoutA(other_, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &ignored);
  // Compared byte for byte with the content read before the dialog opened.
  EXPECT_EQ(before, test_support::ReadFileBytes(ini));
  EXPECT_EQ(listTop, Top(GetDlgItem(main_, kFileListId)));
  // The bar still has a height, so Cancel did not apply the cleared check box.
  EXPECT_GT(Height(GetDlgItem(main_, kButtonBarId)), 0);
}

}  // namespace
