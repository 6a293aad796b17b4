// The delete command of a file list: the question of directory and list windows driven in the
// real dialogs, the recycle button by drive kind, and list-only removal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "delete_fixture.h"
#include "filer/ops/delete_command.h"
#include "filer/ops/delete_dialog_ids.h"
#include "tests/shared/screenshot.h"
#include "tests/support/box_recorder.h"
#include "tests/support/dialog_input.h"
#include "tests/support/modal_script.h"
#include "tests/support/pump.h"
#include "tests/support/scratch.h"

namespace delete_test {
namespace {

using test_support::BoxRecorder;
using test_support::IsFile;
using test_support::ModalScript;

// Drive kind reported by TestDriveType for every path. Tests that depend on the bin set it before
// opening their tree; as a global its value carries over from earlier cases and tests.
UINT g_driveType = DRIVE_FIXED;
// Replaces the real drive query. The path argument is ignored, so every target in one run looks as
// if it lies on the same kind of drive.
UINT TestDriveType(const char*) { return g_driveType; }

// Adds the drive hook to DeleteTest: SetUp installs it after the base setup, and TearDown restores
// the earlier hooks before the base teardown, so the hook never outlives a test.
class DeleteCommandTest : public DeleteTest {
 protected:
  void SetUp() override {
    DeleteTest::SetUp();
    DeleteCommandHooks hooks;
    hooks.driveType = TestDriveType;
    // SetDeleteCommandHooks returns the hooks it replaced; keeping them lets TearDown put them
    // back.
    previous_ = SetDeleteCommandHooks(hooks);
  }
  void TearDown() override {
    SetDeleteCommandHooks(previous_);
    DeleteTest::TearDown();
  }

  std::string MakeTree(const char* name) { return MakeCommandTree("delete_cmd", name); }

  // A tree of MakeTree shown through a list file naming dir\a.txt (returned) and dir\表.txt.
  std::string OpenListOf(const std::string& dir) {
    const std::string listFile = dir + "\\found.tfl";
    const std::string target = dir + "\\a.txt";
    // The list header and each name end in CR LF. The list names only two files of the tree.
    EXPECT_TRUE(test_support::WriteFileBytes(listFile, "[TovakListFile]\r\n" + target + "\r\n" + dir + "\\表.txt\r\n"));
    Open(dir, DeleteSettings());
    // Reading a list file path switches the window into list mode. EXPECT rather than ASSERT is
    // used because this helper returns a value; a failure is still reported and the caller's
    // checks go on.
    EXPECT_TRUE(list->ReadDirectory(listFile.c_str()));
    EXPECT_EQ(ListingMode::ListFile, list->Mode());
    // With nothing marked, the command targets the cursor entry, which here is a.txt.
    PutCursorOn(target);
    return target;
  }

  // Runs the command with the question answered by `act` (which posts the answer); the
  // command ends with the question or goes on, so no step waits for it to close.
  bool RunAnswering(const char* caption, const std::function<void(HWND)>& act) {
    // Set by the first step and read by the second; both lambdas capture it by reference while the
    // script runs.
    HWND dialog = nullptr;
    ModalScript script;
    // The first step polls until a dialog with the caption exists. The second hands it to act once
    // and ends, because the dialog may already be gone when the command returns.
    script.Then([&] { return (dialog = FindDialogTitled(caption)) != nullptr; })
        .Then([&] {
          act(dialog);
          return true;
        });
    // The request is built from the window and the result applied back to it inside Run, so the
    // question's modal loop happens while the script's steps are polling.
    return script.Run([this] { list->Apply(RunDeleteCommand(list->MakeRequest())); });
  }

 private:
  // Hooks that were in force before SetUp, put back in TearDown.
  DeleteCommandHooks previous_;
};

// Taken while the question is open, because the window is destroyed once it is answered.
struct QuestionView {
  std::string text;
  bool recycleEnabled = false;
  int defaultId = 0;
};

QuestionView LookAtQuestion(HWND dialog) {
  QuestionView v;
  v.text = test_support::ItemText(dialog, IDC_DELCF_TEXT);
  v.recycleEnabled = IsWindowEnabled(GetDlgItem(dialog, IDC_DELCF_RECYCLE)) != 0;
  // DM_GETDEFID returns the default button's id in the low word, so LOWORD keeps only the id.
  v.defaultId = LOWORD(SendMessageA(dialog, DM_GETDEFID, 0, 0));
  return v;
}

TEST_F(DeleteCommandTest, QuestionOffersTheBinOnFixedDrivesOnly) {
  struct Case {
    const char* name;
    UINT driveType;
    int delDefKey;
    bool recycleEnabled;
    int defaultId;
  };
  // delDefKey picks the starting default button. On a removable drive the bin button is disabled,
  // and the default falls to IDCANCEL even though delDefKey 1 chooses the bin on a fixed drive.
  const Case cases[] = {
      {"removable_bin_default", DRIVE_REMOVABLE, 1, false, IDCANCEL},
      {"fixed_bin_default", DRIVE_FIXED, 1, true, 241},
      {"fixed_delete_default", DRIVE_FIXED, 2, true, 242},
      {"fixed_cancel_default", DRIVE_FIXED, 0, true, IDCANCEL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dir = MakeTree(c.name);
    // Set before Open so the hook answers with this kind when the command asks.
    g_driveType = c.driveType;
    Open(dir, DeleteSettings(true, true, 0, 0, c.delDefKey));
    PutCursorOn("表.txt");
    QuestionView view;
    ASSERT_TRUE(RunAnswering("ﾌｧｲﾙ削除確認", [&](HWND d) {
      view = LookAtQuestion(d);
      if (c.driveType == DRIVE_REMOVABLE) test_screenshot::Save(d, "delete_confirm_removable");
      // Posted rather than sent, so act returns before the dialog handles the cancel.
      PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
    }));
    EXPECT_EQ("表.txt を削除します", view.text);
    EXPECT_EQ(c.recycleEnabled, view.recycleEnabled);
    EXPECT_EQ(c.defaultId, view.defaultId);
    EXPECT_TRUE(IsFile(dir + "\\表.txt")) << "cancel deletes nothing";
  }
}

TEST_F(DeleteCommandTest, DeleteAnswerDeletesTheMarkedEntriesAndReads) {
  const std::string dir = MakeTree("marked");
  Open(dir, DeleteSettings(false, true));
  Mark("a.txt");
  Mark("sub");
  // Two entries are marked, so after the reread the list should be two entries shorter.
  const int before = list->Count();
  QuestionView view;
  ASSERT_TRUE(RunAnswering("ﾌｧｲﾙ削除確認", [&](HWND d) {
    view = LookAtQuestion(d);
    test_screenshot::Save(d, "delete_confirm");
    test_support::Click(d, IDC_DELCF_DELETE);
  }));
  // With marks present, the question names the marked files together instead of one name.
  EXPECT_EQ("マークファイル を削除します", view.text);
  EXPECT_FALSE(IsFile(dir + "\\a.txt"));
  EXPECT_FALSE(test_support::IsDirectory(dir + "\\sub"));
  EXPECT_TRUE(IsFile(dir + "\\表.txt"));
  EXPECT_EQ(before - 2, list->Count()) << "the directory was read again";
}

TEST_F(DeleteCommandTest, RecycleAnswerTakesTheFileFromItsPlace) {
  const std::string dir = MakeTree("recycle");
  g_driveType = DRIVE_FIXED;
  Open(dir, DeleteSettings());
  PutCursorOn("a.txt");
  BoxRecorder boxes;
  // Clicking the bin button is the whole answer; no OK is posted.
  ASSERT_TRUE(RunAnswering("ﾌｧｲﾙ削除確認", [](HWND d) { test_support::Click(d, IDC_DELCF_RECYCLE); }));
  EXPECT_FALSE(IsFile(dir + "\\a.txt"));
  EXPECT_TRUE(boxes.boxes.empty()) << "a plain file needs no second question";
}

TEST_F(DeleteCommandTest, ListWindowRemovesFromTheListOrDeletes) {
  struct Case {
    const char* name;
    int choice;
    bool fileStays;
  };
  // LIST_ONLY drops just the entry; DELETE removes the file and the refresh drops the entry.
  const Case cases[] = {
      {"listonly", IDC_DELLOG_LIST_ONLY, true},  // only the list changes
      {"listdelete", IDC_DELLOG_DELETE, false},  // deleted, and the refresh drops the entry
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dir = MakeTree(c.name);
    const std::string target = OpenListOf(dir);
    const int before = list->Count();
    bool noneChecked = false;
    std::string shown;
    ASSERT_TRUE(RunAnswering("削除／消去", [&](HWND d) {
      // Records which option starts checked before the script changes it.
      noneChecked = IsChecked(d, IDC_DELLOG_NONE);
      shown = test_support::ItemText(d, IDC_DELLOG_TARGET);
      if (c.fileStays) test_screenshot::Save(d, "delete_confirm_list");
      test_support::Click(d, c.choice);
      PostMessageA(d, WM_COMMAND, IDOK, 0);
    }));
    EXPECT_TRUE(noneChecked);
    // The list question shows the target's full path, where the directory question shows the bare
    // name.
    EXPECT_EQ(target + " を削除します", shown);
    EXPECT_EQ(c.fileStays, IsFile(target));
    // The list is updated after the command returns, so the count is polled until it has dropped
    // by one.
    EXPECT_TRUE(test_support::WaitFor([&] { return list->Count() == before - 1; }));
    for (int i = 1; i <= list->Count(); ++i) EXPECT_NE(target, std::string(list->EntryAt(i)->Name()));
    EXPECT_EQ(ListingMode::ListFile, list->Mode());
    EXPECT_TRUE(IsFile(dir + "\\表.txt"));
  }
}

// A list names files on any drive; the recycle bin of a removable or network drive deletes
// for good, so the list's question offers the bin only when every target lies on a fixed disk.
TEST_F(DeleteCommandTest, ListWindowOffersTheBinOnFixedDrivesOnly) {
  struct Case {
    const char* name;
    UINT driveType;
    bool recycleEnabled;
  };
  const Case cases[] = {
      {"list_removable", DRIVE_REMOVABLE, false},
      {"list_remote", DRIVE_REMOTE, false},
      {"list_fixed", DRIVE_FIXED, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_driveType = c.driveType;
    // The hook is set first, since it answers for every path the list names.
    const std::string target = OpenListOf(MakeTree(c.name));
    BoxRecorder boxes;
    bool enabled = false;
    ASSERT_TRUE(RunAnswering("削除／消去", [&](HWND d) {
      enabled = IsWindowEnabled(GetDlgItem(d, IDC_DELLOG_RECYCLE)) != 0;
      PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
    }));
    EXPECT_EQ(c.recycleEnabled, enabled) << "the bin of this drive would delete for good";
    EXPECT_TRUE(IsFile(target));
  }
  // Put back to fixed so later tests that never set it see a fixed drive.
  g_driveType = DRIVE_FIXED;
}

TEST_F(DeleteCommandTest, NothingHappensWithoutATargetOrUnderTheLock) {
  const std::string dir = MakeTree("refused");
  Open(dir, DeleteSettings());
  {
    // The cursor on the parent entry and nothing marked: no question at all.
    SendMessageA(list->hwnd, WM_COMMAND, 0xB210, 0);
    // Confirms the command really left the cursor on the parent before the empty run.
    ASSERT_TRUE(list->CursorEntry()->IsParent());
    BoxRecorder boxes;
    ModalScript none;
    // The script has no steps. Any dialog that appears is cancelled at the 2000 ms limit and fails
    // the run.
    EXPECT_TRUE(none.Run([this] { list->Apply(RunDeleteCommand(list->MakeRequest())); }, 2000));
    EXPECT_EQ(nullptr, FindDialogTitled("ﾌｧｲﾙ削除確認"));
    EXPECT_TRUE(boxes.boxes.empty());
  }
  PutCursorOn("a.txt");
  SendMessageA(list->hwnd, WM_COMMAND, 0xB804, 0);  // the operation lock
  BoxRecorder boxes;
  // Run without a script: the lock refusal is a message box, which the recorder captures.
  list->Apply(RunDeleteCommand(list->MakeRequest()));
  EXPECT_EQ(std::vector<std::string>{"ファイル処理禁止モードでは 削除 はできません\n解除するにはファイルメニューで「ファイル処理禁止モード」を切り替えて下さい"},
            boxes.TextsWithCaption("Information!"));
  EXPECT_TRUE(IsFile(dir + "\\a.txt"));
}

}  // namespace
}  // namespace delete_test
