// The file choice, version and settings dialogs of the viewer, driven as a user would.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "tests/support/availability.h"
#include "tests/support/box_recorder.h"
#include "tests/support/dialog_input.h"
#include "tests/support/full_volume.h"
#include "tests/support/modal_script.h"
#include "tests/support/pump.h"
#include "tests/support/scratch.h"
#include "tests/support/wide_files.h"
#include "tests/shared/screenshot.h"
#include "viewer/text_view.h"
#include "viewer/viewer_commands.h"
#include "viewer/viewer_frame.h"

namespace {

using test_support::Click;
using test_support::FindDialog;
using test_support::ModalScript;
using test_support::WaitFor;
using test_support::WriteFileBytes;

// Each test gets a scratch directory with three text files and a viewer frame opened on "*.txt"
// there. The frame is placed at 0,0 and sized 640×480. SetUp waits up to 10 s for the view to show
// text and finish loading.
class ViewerDialogs : public testing::Test {
 protected:
  void SetUp() override {
    // Set only when unset, so a value set earlier in the process is kept.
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
    // frame_ stays null if SetUp stopped before creating the frame.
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
  // A step that finds no dialog returns false, and the script runs it again. Only a step that
  // returns true moves the script on.
  script.Then([&] {
    HWND dialog = FindDialog();
    if (!dialog) return false;
    EXPECT_EQ(3, SendDlgItemMessageA(dialog, IDC_V_SELECT_LIST, LB_GETCOUNT, 0, 0));
    EXPECT_EQ(0, SendDlgItemMessageA(dialog, IDC_V_SELECT_LIST, LB_GETCURSEL, 0, 0));
    EXPECT_EQ(dir_ + "\\c.txt", test_support::ListLine(dialog, IDC_V_SELECT_LIST, 2));
    // The list holds the three files with the first selected. Choosing index 2 selects c.txt,
    // which becomes file 3 in the view's one-based Current.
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

// The open dialog is asked wide: "caf\u00E9.txt" opens itself, not "cafe.txt", the name the code
// page would make of it.
TEST_F(ViewerDialogs, TheOpenDialogOpensAFileWhoseNameTheCodePageCannotHold) {
  // cafe.txt is also written, so if the name were narrowed through the code page, a different file
  // would open and its title would not match.
  const std::wstring accented = test_support::Wide(dir_) + L"\\caf\u00E9.txt";
  ASSERT_TRUE(test_support::WriteWide(accented, "accented"));
  ASSERT_TRUE(WriteFileBytes(dir_ + "\\cafe.txt", "plain"));
  ModalScript script;
  script.Then([&] {
    HWND dialog = FindDialog();
    if (!dialog) return false;
    bool named = false;
    for (int id : {0x47C, 0x480})  // the name's combo box (explorer style) or edit box
      if (GetDlgItem(dialog, id)) named = SetDlgItemTextW(dialog, id, accented.c_str()) || named;
    EXPECT_TRUE(named);
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    return true;
  });
  ASSERT_TRUE(script.Run([&] { SendMessageA(frame_->hwnd, WM_COMMAND, IDM_V_OPEN, 0); }));
  const std::string shown = dir_ + "\\caf<U+00E9>.txt";
  char title[1024];
  // The wait's result is not used. The title is read once more afterwards so that a failure prints
  // what was actually shown.
  WaitFor([&] {
    GetWindowTextA(frame_->hwnd, title, sizeof title);
    return std::string(title).find(shown) != std::string::npos && !view()->Loading();
  });
  GetWindowTextA(frame_->hwnd, title, sizeof title);
  EXPECT_NE(std::string::npos, std::string(title).find(shown)) << title;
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
  // Checks whether the library is already in the process without loading it, so the expected text
  // follows whatever an earlier test left.
  HMODULE loaded = GetModuleHandleA("unkanj.dll");
  EXPECT_EQ(loaded ? "UNKANJ.DLL  Ver.0.10" : "UNKANJ.DLL  不使用", shown);
}

}  // namespace

namespace {

using test_support::BoxRecorder;

TEST_F(ViewerDialogs, SettingsDialogChecksTheKanjiSampleAndLimitsTheRest) {
  BoxRecorder boxes;
  ModalScript script;
  // Each step runs on the dialog that is open at that moment. "abc" is rejected with a box and the
  // dialog stays open. "5119", below the 5120 minimum, raises the second box. The third step sets
  // values that are then stored within limits: " 6000 " as 6000, tab 0 as 1, scroll 50 as 20 and
  // 70000 as 65536.
  script
      .Then([] {
        HWND dialog = FindDialog();
        if (!dialog) return false;
        EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(dialog, IDC_V_CFG_RET_AUTO));
        EXPECT_EQ("5120", test_support::ItemText(dialog, IDC_V_CFG_CHKKNJLEN));
        SetDlgItemTextA(dialog, IDC_V_CFG_CHKKNJLEN, "abc");
        Click(dialog, IDOK);
        return true;
      })
      .Then([] {
        HWND dialog = FindDialog();
        if (!dialog) return false;
        SetDlgItemTextA(dialog, IDC_V_CFG_CHKKNJLEN, "5119");
        Click(dialog, IDOK);
        return true;
      })
      .Then([] {
        HWND dialog = FindDialog();
        if (!dialog) return false;
        SetDlgItemTextA(dialog, IDC_V_CFG_CHKKNJLEN, " 6000 ");
        SetDlgItemTextA(dialog, IDC_V_CFG_TAB1, "0");
        SetDlgItemTextA(dialog, IDC_V_CFG_SCROLLLINE, "50");
        SetDlgItemTextA(dialog, IDC_V_CFG_RETLEN, "70000");
        // Choosing manual wrap sets ManuRet to 1 and AutoRet to 0. The line-number click leaves
        // LineNum at 0, and SPI3 stores UseSpi as 3.
        Click(dialog, IDC_V_CFG_RET_MANU);
        Click(dialog, IDC_V_CFG_LINENUM);
        Click(dialog, IDC_V_CFG_SPI3);
        test_screenshot::Save(dialog, "viewer_settings_dialog");
        Click(dialog, IDOK);
        return true;
      });
  ASSERT_TRUE(script.Run([&] { SendMessageA(frame_->hwnd, WM_COMMAND, IDM_V_CONFIG, 0); }));
  ASSERT_EQ(2u, boxes.boxes.size());
  EXPECT_EQ("漢字コード判定字数を入力してください", boxes.boxes[0].text);
  EXPECT_EQ("漢字コード判定字数は 5120 文字以上にしてください", boxes.boxes[1].text);
  const ViewerSettings& s = frame_->settings();
  EXPECT_EQ(6000, s.ChkKnjLen);
  EXPECT_EQ(1, s.TabSize1);
  EXPECT_EQ(20u, s.ScrollLine);
  EXPECT_EQ(65536, s.RetLen);
  EXPECT_EQ(0, s.AutoRet);
  EXPECT_EQ(1, s.ManuRet);
  EXPECT_EQ(0, s.LineNum);
  EXPECT_EQ(3, s.UseSpi);
  // Written at once and applied to the view.
  std::string ini = test_support::ReadFileBytes(dir_ + "\\Config\\TovView.ini");
  // OK writes the file at once. The keys must appear on consecutive CRLF lines in this order, and
  // ChkKnjLen has two spaces before its "=".
  EXPECT_NE(std::string::npos, ini.find("\r\nManuRet = 1\r\nRetLen = 65536\r\nLineNum = 0\r\n")) << ini;
  EXPECT_NE(std::string::npos, ini.find("\r\nChkKnjLen  = 6000\r\n")) << ini;
  EXPECT_TRUE(view()->ManuRet());
  EXPECT_EQ(1u, view()->TabWidth());
}

TEST_F(ViewerDialogs, SettingsThatCannotBeWrittenAreReportedAndStillApplied) {
  std::string ini = dir_ + "\\Config\\TovView.ini";
  DeleteFileA(ini.c_str());
  // A directory stands at the settings file's path, so the write fails and one box reports it. The
  // choice is still applied to the view, so both wrap flags are off.
  ASSERT_TRUE(CreateDirectoryA(ini.c_str(), nullptr));
  BoxRecorder boxes;
  ModalScript script;
  script.Then([] {
    HWND dialog = FindDialog();
    if (!dialog) return false;
    Click(dialog, IDC_V_CFG_RET_NONE);
    Click(dialog, IDOK);
    return true;
  });
  ASSERT_TRUE(script.Run([&] { SendMessageA(frame_->hwnd, WM_COMMAND, IDM_V_CONFIG, 0); }));
  // The directory is removed after the dialog has run. Reading the path afterwards gives no text,
  // which shows that Cancel wrote no file.
  RemoveDirectoryA(ini.c_str());
  ASSERT_EQ(1u, boxes.boxes.size());
  EXPECT_EQ("環境ﾌｧｲﾙ が保存できません", boxes.boxes[0].text);
  EXPECT_FALSE(view()->AutoRet());
  EXPECT_FALSE(view()->ManuRet());

  // Cancel changes nothing.
  ModalScript cancel;
  cancel.Then([] {
    HWND dialog = FindDialog();
    if (!dialog) return false;
    // Auto wrap is clicked and the dialog is then cancelled, so AutoRet stays 0.
    Click(dialog, IDC_V_CFG_RET_AUTO);
    Click(dialog, IDCANCEL);
    return true;
  });
  ASSERT_TRUE(cancel.Run([&] { SendMessageA(frame_->hwnd, WM_COMMAND, IDM_V_CONFIG, 0); }));
  EXPECT_EQ(0, frame_->settings().AutoRet);
  EXPECT_EQ("", test_support::ReadFileBytes(ini));
}

}  // namespace

namespace {

TEST_F(ViewerDialogs, F1ShowsTheKeys) {
  std::string keys;
  ModalScript script;
  script.Then([&] {
    HWND dialog = FindDialog();
    if (!dialog) return false;
    keys = test_support::ItemText(dialog, IDC_V_KEYHELP_TEXT);
    Click(dialog, IDOK);
    return true;
  });
  // F1 opens the key help. The text is read before OK closes the box and must mention Shift+Enter.
  ASSERT_TRUE(script.Run([&] { SendMessageA(view()->hwnd, WM_KEYDOWN, VK_F1, 1); }));
  EXPECT_NE(std::string::npos, keys.find("Shift+Enter")) << keys;
}

// The settings file of a viewer whose program folder is on a full volume: the write fails and
// the old file stays byte for byte (writing in place would have replaced it).
TEST(ViewerSettingsFile, OnAFullVolumeTheOldFileIsKept) {
  const std::string small = test_support::SmallDriveDir("viewer");
  // An empty result means the run has no small volume, and the macro then skips or fails the test.
  SKIP_OR_FAIL_UNLESS_AVAILABLE(!small.empty(), "no small volume in this run");
  if (!W_TheApp.instance) W_TheApp.instance = GetModuleHandleA(nullptr);
  ASSERT_TRUE(CreateDirectoryA((small + "\\Config").c_str(), nullptr));
  const std::string ini = small + "\\Config\\TovView.ini";
  const std::string old = "[TovView.ini]\r\nTabSize1 = 4\r\n";
  ASSERT_TRUE(WriteFileBytes(ini, old));
  ASSERT_TRUE(WriteFileBytes(small + "\\a.txt", "a"));
  const std::string commandLine = "/P=0,0,640,480 \"" + small + "\\a.txt\"";
  ViewerFrame* frame = new ViewerFrame(small, commandLine.c_str());
  ASSERT_NE(nullptr, frame->hwnd);
  frame->doNotQuit = 1;
  EXPECT_TRUE(WaitFor([&] { return !frame->view()->Loading(); }, 10000));
  {
    // While full is in scope, the volume has no room left. SaveSettings must return false and
    // leave the old file byte for byte. Once the scope ends, there is room again and the save
    // succeeds with changed contents.
    test_support::FullVolume full(small + "\\filler");
    EXPECT_TRUE(full.Full());
    EXPECT_FALSE(frame->SaveSettings());
    EXPECT_EQ(old, test_support::ReadFileBytes(ini));
  }
  EXPECT_TRUE(frame->SaveSettings()) << "with room again";
  EXPECT_NE(old, test_support::ReadFileBytes(ini));
  DestroyWindow(frame->hwnd);
  delete frame;
  test_support::RemoveTree(small);
}

}  // namespace
