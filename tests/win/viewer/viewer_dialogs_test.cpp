// The file choice and version dialogs of the viewer, driven as a user would.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "tests/support/dialog_input.h"
#include "tests/support/modal_script.h"
#include "tests/support/pump.h"
#include "tests/support/scratch.h"
#include "viewer/text_view.h"
#include "viewer/viewer_commands.h"
#include "viewer/viewer_frame.h"

namespace {

using test_support::Click;
using test_support::FindDialog;
using test_support::ModalScript;
using test_support::WaitFor;
using test_support::WriteFileBytes;

class ViewerDialogs : public testing::Test {
 protected:
  void SetUp() override {
    if (!W_TheApp.instance) W_TheApp.instance = GetModuleHandleA(nullptr);
    dir_ = test_support::ScratchDir("viewer", "dialogs");
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) ASSERT_TRUE(WriteFileBytes(dir_ + "\\" + name, name));
    commandLine_ = "/P=0,0,640,480 \"" + dir_ + "\\*.txt\"";
    frame_ = new ViewerFrame(dir_, commandLine_.c_str());
    ASSERT_NE(nullptr, frame_->hwnd);
    frame_->doNotQuit = 1;
    ASSERT_TRUE(WaitFor([&] { return view()->mode() == TextView::kText && !view()->Loading(); }, 10000));
  }
  void TearDown() override {
    if (frame_ && frame_->hwnd) DestroyWindow(frame_->hwnd);
    delete frame_;
  }
  TextView* view() { return frame_->view(); }

  std::string dir_, commandLine_;
  ViewerFrame* frame_ = nullptr;
};

TEST_F(ViewerDialogs, TheFileListDialogOpensTheChosenFile) {
  ASSERT_EQ(3u, view()->Files().Count());
  ModalScript script;
  script.Then([&] {
    HWND dialog = FindDialog();
    if (!dialog) return false;
    EXPECT_EQ(3, SendDlgItemMessageA(dialog, IDC_V_SELECT_LIST, LB_GETCOUNT, 0, 0));
    EXPECT_EQ(0, SendDlgItemMessageA(dialog, IDC_V_SELECT_LIST, LB_GETCURSEL, 0, 0));
    EXPECT_EQ(dir_ + "\\c.txt", test_support::ListLine(dialog, IDC_V_SELECT_LIST, 2));
    test_support::ChooseListItem(dialog, IDC_V_SELECT_LIST, 2);
    Click(dialog, IDOK);
    return true;
  });
  ASSERT_TRUE(script.Run([&] { SendMessageA(view()->hwnd, WM_KEYDOWN, 'S', 1); }));
  EXPECT_TRUE(WaitFor([&] { return view()->Files().Current() == 3 && !view()->Loading(); }));
  char title[1024];
  GetWindowTextA(frame_->hwnd, title, sizeof title);
  EXPECT_EQ("TovView - " + dir_ + "\\c.txt [     1/     2]  ( # 3 / 3 files )", std::string(title));
}

TEST_F(ViewerDialogs, TheVersionBoxTellsWhetherTheKanjiLibraryIsUsed) {
  // This process has no UNKANJ.DLL loaded unless another test left it; either text is fine.
  std::string shown;
  ModalScript script;
  script.Then([&] {
    HWND dialog = FindDialog();
    if (!dialog) return false;
    shown = test_support::ItemText(dialog, IDC_V_ABOUT_UNKANJ);
    Click(dialog, IDOK);
    return true;
  });
  ASSERT_TRUE(script.Run([&] { SendMessageA(frame_->hwnd, WM_COMMAND, IDM_V_ABOUT, 0); }));
  HMODULE loaded = GetModuleHandleA("unkanj.dll");
  EXPECT_EQ(loaded ? "UNKANJ.DLL  Ver.0.10" : "UNKANJ.DLL  不使用", shown);
}

}  // namespace
