// The synchronisation command run from a request made by hand on a test tree, with no file list
// window: the dialog starts from the request's directory, the run keeps its checks, and the
// window is told to read again.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "core/sjis.h"
#include "filer/app/process_state.h"
#include "filer/ops/sync.h"
#include "filer/ops/sync_dialog_ids.h"
#include "tests/support/box_recorder.h"
#include "tests/support/modal_script.h"
#include "tests/support/operation_request_builder.h"
#include "tests/support/scratch.h"

namespace {

using test_support::BoxRecorder;
using test_support::ModalScript;
using test_support::ReadFileBytes;
using test_support::WriteFileBytes;

class SyncRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    top_ = test_support::ScratchDir("sync_request", name);
    one_ = top_ + "\\one";
    two_ = top_ + "\\two";
    CreateDirectoryA(one_.c_str(), nullptr);
    CreateDirectoryA(two_.c_str(), nullptr);
    WriteFileBytes(one_ + "\\a.txt", "from one");
    WriteFileBytes(two_ + "\\extra.txt", "only in two");
    // The pairs the dialog offers are kept apart from other runs.
    const std::string config = top_ + "\\config";
    CreateDirectoryA(config.c_str(), nullptr);
    saved_ = g_process.configDir;
    sjis::CopyBounded(g_process.configDir, sizeof g_process.configDir, config);
  }
  void TearDown() override { sjis::CopyBounded(g_process.configDir, sizeof g_process.configDir, saved_); }

  // Runs the command with the dialog answered: Dir-2 typed, one way with the deletion option,
  // then OK. *dir1 gets what the dialog offered as Dir-1.
  static OperationOutcome RunAnswering(const OperationRequest& request, const std::string& dir2, std::string* dir1) {
    OperationOutcome outcome;
    ModalScript script;
    script.Then([&] {
      HWND sync = test_support::FindDialog();
      if (!sync) return false;
      char text[304] = {};
      GetDlgItemTextA(sync, IDC_SYNC_DIR1, text, sizeof text);
      *dir1 = text;
      return true;
    });
    script.Then([&] {
      HWND sync = test_support::FindDialog();
      if (!sync) return false;
      if (dir1->empty()) SetDlgItemTextA(sync, IDC_SYNC_DIR1, request.directory.c_str());
      SetDlgItemTextA(sync, IDC_SYNC_DIR2, dir2.c_str());
      SendDlgItemMessageA(sync, IDC_SYNC_ONE_TO_TWO, BM_CLICK, 0, 0);
      SendDlgItemMessageA(sync, IDC_SYNC_DELETE, BM_CLICK, 0, 0);
      return PostMessageA(sync, WM_COMMAND, IDOK, 0) != 0;
    });
    EXPECT_TRUE(script.Run([&] { outcome = RunSyncCommand(request); }));
    return outcome;
  }

  std::string top_, one_, two_, saved_;
};

// A directory listing offers its directory as Dir-1, a list file offers nothing; either way
// the run brings Dir-2 into step and the window is to be read again.
TEST_F(SyncRequestTest, TheDialogStartsFromTheRequestAndTheRunIsApplied) {
  const std::string listFile = top_ + "\\list.tfl";
  WriteFileBytes(listFile, one_ + "\\a.txt\r\n");
  struct Case {
    const char* what;
    OperationRequest request;
    std::string offered;
  };
  OperationRequest listed = test_support::ListFileRequest(one_, listFile, {one_ + "\\a.txt"});
  const Case cases[] = {
      {"directory", test_support::DirectoryRequest(one_, {"a.txt"}, false), one_},
      {"list file", listed, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFileBytes(two_ + "\\extra.txt", "only in two");
    DeleteFileA((two_ + "\\a.txt").c_str());
    BoxRecorder boxes;
    std::string dir1;
    const OperationOutcome outcome = RunAnswering(c.request, two_, &dir1);
    EXPECT_EQ(c.offered, dir1);
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ("from one", ReadFileBytes(two_ + "\\a.txt"));
    EXPECT_FALSE(test_support::IsFile(two_ + "\\extra.txt")) << "what the source lacks is deleted";
    EXPECT_EQ(OperationOutcome::Refresh::Reread, outcome.refresh);
  }
}

// The safety checks of the run hold when it starts from a request: sides that overlap are
// refused and nothing is deleted.
TEST_F(SyncRequestTest, OverlappingSidesAreRefusedFromTheRequestToo) {
  CreateDirectoryA((one_ + "\\sub").c_str(), nullptr);
  BoxRecorder boxes({IDOK});
  std::string dir1;
  RunAnswering(test_support::DirectoryRequest(one_, {"a.txt"}, false), one_ + "\\sub", &dir1);
  ASSERT_EQ(1u, boxes.boxes.size());
  EXPECT_EQ(0u, boxes.boxes[0].text.find("Dir-1 と Dir-2 が同じディレクトリか、一方が他方の中にあります\n同期できません"));
  EXPECT_EQ("from one", ReadFileBytes(one_ + "\\a.txt"));
  EXPECT_EQ("only in two", ReadFileBytes(two_ + "\\extra.txt"));
}

// The lock of the request refuses the command before the dialog.
TEST_F(SyncRequestTest, TheLockRefusesBeforeTheDialog) {
  OperationRequest locked = test_support::DirectoryRequest(one_, {"a.txt"}, false);
  locked.operationLock = true;
  BoxRecorder boxes;
  OperationOutcome outcome;
  // No steps: a dialog that opened would be cancelled at the limit and fail the run.
  EXPECT_TRUE(ModalScript().Run([&] { outcome = RunSyncCommand(locked); }, 3000));
  ASSERT_EQ(1u, boxes.boxes.size());
  EXPECT_EQ(
      "ファイル処理禁止モードでは ディレクトリの同期 はできません\n解除するにはファイルメニューで「ファイル処理禁止モード」を切り替えて下さい",
      boxes.boxes[0].text);
  EXPECT_EQ(OperationOutcome::Refresh::None, outcome.refresh);
  EXPECT_EQ("only in two", ReadFileBytes(two_ + "\\extra.txt"));
}

}  // namespace
