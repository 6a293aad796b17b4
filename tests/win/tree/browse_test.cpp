// The browse dialog on a scratch tree: its texts, choosing a file with Enter and a directory
// with Shift+Enter, Esc, and a button that runs the list's own command.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "filer/list/browse_dialog.h"
#include "filer/list/browse_dialog_ids.h"
#include "filer/list/file_list_window.h"
#include "filer/ops/copy_dialog_ids.h"
#include "tests/support/dialog_input.h"
#include "tests/support/list_host.h"
#include "tests/support/modal_script.h"
#include "tests/support/scratch.h"

namespace {

using namespace test_support;

class BrowseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    root_ = ScratchDir("browse", name);
    MakeDir(root_, "A");
    MakeFile(root_, "f.txt", 3);
    MakeFile(root_, "A\\inner.txt", 3);
  }
  static FileListControl* ListOf(HWND dialog) {
    HWND list = GetDlgItem(dialog, IDC_BROWSE_LIST);
    return list ? static_cast<FileListControl*>(W_Win::GetWin(list)) : nullptr;
  }
  // Runs the browse dialog with the steps; the dialog's handle is in dialog_.
  bool Run(const BrowseRequest& request, std::string* chosen, const std::vector<ModalScript::Step>& steps) {
    ModalScript script;
    script.Then([&] { return (dialog_ = FindDialog()) != nullptr && ListOf(dialog_); });
    for (const auto& step : steps) script.Then(step);
    bool ok = false;
    if (!script.Run([&] { ok = Browse(nullptr, request, chosen); })) return false;
    return ok;
  }
  std::string root_;
  HWND dialog_ = nullptr;
};

// File mode: its caption and hint, the free space with the wildcard, Enter on a directory
// enters it and Enter on a file chooses it.
TEST_F(BrowseTest, EnterChoosesTheCursorFile) {
  BrowseRequest request;
  request.start = root_;
  std::string chosen, caption, hint, info;
  ASSERT_TRUE(Run(request, &chosen,
                  {[&] {
                     caption = WindowText(dialog_);
                     hint = ItemText(dialog_, IDC_BROWSE_HINT);
                     info = ItemText(dialog_, IDC_BROWSE_INFO);
                     PutCursorOn(ListOf(dialog_), "A");
                     return PostMessageA(ListOf(dialog_)->hwnd, WM_COMMAND, 0xB181, 0) != 0;
                   },
                   [&] { return ItemText(dialog_, IDC_BROWSE_PATH) == root_ + "\\A"; },
                   [&] {
                     PutCursorOn(ListOf(dialog_), "inner.txt");
                     return PostMessageA(ListOf(dialog_)->hwnd, WM_COMMAND, 0xB181, 0) != 0;
                   }}));
  EXPECT_EQ(root_ + "\\A\\inner.txt", chosen);
  EXPECT_EQ("ﾌｧｲﾙ選択", caption);
  EXPECT_EQ("[Enter] で ｶｰｿﾙ上の ﾌｧｲﾙ確定", hint);
  EXPECT_EQ(0u, info.find("空き容量:")) << info;
  EXPECT_NE(std::string::npos, info.find("kB   【*.*】")) << info;
}

// Directory mode: Shift+Enter chooses the current directory; Esc (the program's quit key)
// only cancels the dialog.
TEST_F(BrowseTest, ShiftEnterChoosesTheDirectoryAndEscCancels) {
  BrowseRequest request;
  request.start = root_ + "\\A";
  request.chooseDirectory = true;
  std::string chosen, caption;
  ASSERT_TRUE(Run(request, &chosen, {[&] {
                    caption = WindowText(dialog_);
                    return PostMessageA(ListOf(dialog_)->hwnd, WM_COMMAND, 0xB182, 0) != 0;
                  }}));
  EXPECT_EQ(root_ + "\\A", chosen);
  EXPECT_EQ("ﾃﾞｨﾚｸﾄﾘ選択", caption);
  chosen.clear();
  EXPECT_FALSE(Run(request, &chosen, {[&] { return PostMessageA(ListOf(dialog_)->hwnd, WM_COMMAND, 0xB905, 0) != 0; }}));
  EXPECT_TRUE(chosen.empty());
  EXPECT_FALSE(IsWindow(dialog_));
}

// A button runs the list's own command: "ﾃﾞｨﾚｸﾄﾘ作成" asks for the name and makes it.
TEST_F(BrowseTest, ButtonRunsTheListsCommand) {
  BrowseRequest request;
  request.start = root_;
  request.chooseDirectory = true;
  std::string chosen;
  ASSERT_TRUE(Run(request, &chosen,
                  {[&] { return PostMessageA(dialog_, WM_COMMAND, IDC_BROWSE_MAKE_DIR, 0) != 0; },
                   [&] {
                     HWND ask = FindDialog(dialog_);
                     if (!ask || !GetDlgItem(ask, IDC_GETFN_EDIT)) return false;
                     SetDlgItemTextA(ask, IDC_GETFN_EDIT, "作った");
                     return PostMessageA(ask, WM_COMMAND, IDOK, 0) != 0;
                   },
                   [&] { return IsDirectory(root_ + "\\作った"); },
                   [&] { return PostMessageA(dialog_, WM_COMMAND, IDOK, 0) != 0; }}));
  EXPECT_EQ(root_, chosen) << "OK takes the path field, which shows the current directory";
}

}  // namespace
