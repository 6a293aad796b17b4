// The delete command run from a request made by hand on a test tree, with no file list window:
// what leaves the disk, and what the window is told to do with its listing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "delete_fixture.h"
#include "filer/ops/delete_command.h"
#include "filer/ops/delete_dialog_ids.h"
#include "tests/support/box_recorder.h"
#include "tests/support/dialog_input.h"
#include "tests/support/modal_script.h"
#include "tests/support/operation_request_builder.h"
#include "tests/support/scratch.h"

namespace delete_test {
namespace {

using test_support::IsFile;
using test_support::ModalScript;

// Reports every path as a fixed drive, so the command's drive check does not depend on where the
// scratch folders lie.
UINT FixedDrive(const char*) { return DRIVE_FIXED; }

class DeleteRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DeleteCommandHooks hooks;
    hooks.driveType = FixedDrive;
    // The hooks in force before are kept and put back in TearDown, so the fixed-drive hook never
    // reaches other tests.
    previous_ = SetDeleteCommandHooks(hooks);
  }
  void TearDown() override { SetDeleteCommandHooks(previous_); }

  static std::string MakeTree(const char* name) { return MakeCommandTree("delete_request", name); }

  // Runs the command with the question (by its caption) answered by act.
  static OperationOutcome RunAnswering(const OperationRequest& request, const char* caption,
                                       const std::function<void(HWND)>& act) {
    OperationOutcome outcome;
    HWND dialog = nullptr;
    ModalScript script;
    // dialog is captured by reference: the first step stores the window it finds and the second
    // step hands that same window to act; the second step reports success whatever act does.
    script.Then([&] { return (dialog = FindDialogTitled(caption)) != nullptr; }).Then([&] {
      act(dialog);
      return true;
    });
    EXPECT_TRUE(script.Run([&] { outcome = RunDeleteCommand(request); }));
    return outcome;
  }

 private:
  DeleteCommandHooks previous_;
};

TEST_F(DeleteRequestTest, DirectoryRequestDeletesTheMarkedEntriesAndAsksForARead) {
  const std::string dir = MakeTree("directory");
  // Marks 表.txt and sub and leaves a.txt unmarked; 表.txt carries the trail byte 0x5C.
  OperationRequest request = test_support::DirectoryRequest(dir, {"表.txt", "sub"});
  // ChkDelDir is false and ChkDelSys true, the remaining delete keys keeping their defaults.
  request.settings = DeleteSettings(false, true);
  const OperationOutcome outcome =
      RunAnswering(request, "ﾌｧｲﾙ削除確認", [](HWND d) { test_support::Click(d, IDC_DELCF_DELETE); });
  EXPECT_FALSE(IsFile(dir + "\\表.txt"));
  EXPECT_FALSE(test_support::IsDirectory(dir + "\\sub"));
  EXPECT_TRUE(IsFile(dir + "\\a.txt"));
  // From a directory the window reads its listing again, and neither removed lines nor a drop of
  // the chosen entries is reported.
  EXPECT_EQ(OperationOutcome::Refresh::Reread, outcome.refresh);
  EXPECT_TRUE(outcome.removedLines.empty());
  EXPECT_FALSE(outcome.dropChosen);
}

TEST_F(DeleteRequestTest, ListFileRequestReportsWhatLeavesTheList) {
  struct Case {
    const char* name;
    int choice;
    bool fileStays;
    bool dropChosen;
    OperationOutcome::Refresh refresh;
    bool lineRemoved;
  };
  const Case cases[] = {
      // Only the list changes: the window drops the entries itself.
      {"list_only", IDC_DELLOG_LIST_ONLY, true, true, OperationOutcome::Refresh::None, false},
      // Deleted: the line of the vanished file leaves the list, and the window checks it.
      {"delete", IDC_DELLOG_DELETE, false, false, OperationOutcome::Refresh::Check, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dir = MakeTree(c.name);
    const std::string target = dir + "\\a.txt";
    OperationRequest request = test_support::ListFileRequest(dir, dir + "\\found.tfl", {target});
    request.settings = DeleteSettings();
    const OperationOutcome outcome = RunAnswering(request, "削除／消去", [&](HWND d) {
      test_support::Click(d, c.choice);
      // The click only picks the option; the posted IDOK confirms it.
      PostMessageA(d, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(c.fileStays, IsFile(target));
    EXPECT_EQ(c.dropChosen, outcome.dropChosen);
    EXPECT_EQ(c.refresh, outcome.refresh);
    // The deleted case reports exactly the target's line; the list-only case reports none.
    EXPECT_EQ(c.lineRemoved ? std::vector<std::string>{target} : std::vector<std::string>{}, outcome.removedLines);
    // The unmarked file stays on disk in both cases.
    EXPECT_TRUE(IsFile(dir + "\\表.txt"));
  }
}

TEST_F(DeleteRequestTest, NothingHappensOnTheParentEntryOrUnderTheLock) {
  const std::string dir = MakeTree("refused");
  OperationRequest parent = test_support::DirectoryRequest(dir, {}, false);
  // The cursor is put on the listing's first entry, which is the parent entry this test expects
  // the command to ignore.
  parent.cursor = parent.listing->Entries().front();
  test_support::BoxRecorder boxes;
  ModalScript none;
  OperationOutcome outcome;
  // A script with no steps and a 2000 ms limit: the command has to finish without any dialog for
  // the run to pass.
  EXPECT_TRUE(none.Run([&] { outcome = RunDeleteCommand(parent); }, 2000));
  EXPECT_EQ(nullptr, FindDialogTitled("ﾌｧｲﾙ削除確認"));
  EXPECT_TRUE(boxes.boxes.empty());

  // a.txt is marked, yet under the lock the only result is one message box with the caption
  // "Information!", the file left on disk and no refresh.
  OperationRequest locked = test_support::DirectoryRequest(dir, {"a.txt"});
  locked.operationLock = true;
  outcome = RunDeleteCommand(locked);
  EXPECT_EQ(std::vector<std::string>{"ファイル処理禁止モードでは 削除 はできません\n解除するにはファイルメニューで「ファイル処理禁止モード」を切り替えて下さい"},
            boxes.TextsWithCaption("Information!"));
  EXPECT_EQ(OperationOutcome::Refresh::None, outcome.refresh);
  EXPECT_TRUE(IsFile(dir + "\\a.txt"));
}

}  // namespace
}  // namespace delete_test
