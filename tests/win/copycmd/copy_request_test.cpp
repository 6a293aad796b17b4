// The copy and move commands run from a request made by hand on a test tree, with the real
// copy engine and no file list window: what lands where, and what the window is told.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "core/history.h"
#include "filer/list/tree_dialog_ids.h"
#include "filer/ops/copy_commands.h"
#include "filer/ops/dir_prompt_ids.h"
#include "filer/ops/directory_commands.h"
#include "tests/support/box_recorder.h"
#include "tests/support/dialog_input.h"
#include "tests/support/modal_script.h"
#include "tests/support/operation_request_builder.h"
#include "tests/support/scratch.h"

namespace {

using test_support::BoxRecorder;
using test_support::FindDialog;
using test_support::IsFile;
using test_support::MakeDir;
using test_support::MakeFile;
using test_support::ModalScript;
using test_support::ScratchDir;

constexpr int kCopy = 0xB400, kMove = 0xB405, kCopyByTree = 0xB402;

HistoryList g_history;
HistoryList* TestHistory() { return &g_history; }

class CopyRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_history.Clear();
    CopyCommandHooks hooks;  // the real engine; the path history of the test
    hooks.pathHistory = TestHistory;
    previous_ = SetCopyCommandHooks(hooks);
  }
  void TearDown() override { SetCopyCommandHooks(previous_); }

  // a.txt, 表.txt, sub\inner.txt and an empty dest.
  static std::string MakeTree(const char* name) {
    const std::string dir = ScratchDir("copy_request", name);
    MakeFile(dir, "a.txt", 1);
    MakeFile(dir, "表.txt", 2);
    MakeDir(dir, "sub");
    MakeFile(dir, "sub\\inner.txt", 3);
    MakeDir(dir, "dest");
    return dir;
  }

  // Runs the command with the prompt answered by answer and OK.
  static OperationOutcome RunAnswering(const std::function<OperationOutcome()>& command, const std::string& answer) {
    OperationOutcome outcome;
    HWND prompt = nullptr;
    ModalScript script;
    script.Then([&] { return (prompt = FindDialog()) != nullptr; }).Then([&] {
      SetDlgItemTextA(prompt, IDC_DIRPROMPT_PATH, answer.c_str());
      return PostMessageA(prompt, WM_COMMAND, IDOK, 0) != 0;
    });
    EXPECT_TRUE(script.Run([&] { outcome = command(); }));
    return outcome;
  }
  static OperationOutcome RunAnswering(const OperationRequest& request, int id, const std::string& answer) {
    return RunAnswering([&] { return RunCopyCommand(request, id); }, answer);
  }

 private:
  CopyCommandHooks previous_;
};

struct CopyCase {
  const char* name;
  int command;
  bool fromList;      // a shown list file naming the files by full path
  bool sourcesStay;
};

TEST_F(CopyRequestTest, ChosenEntriesLandInTheTypedDirectory) {
  const CopyCase cases[] = {
      {"copy", kCopy, false, true},
      {"move", kMove, false, false},
      {"list_copy", kCopy, true, true},
      {"list_move", kMove, true, false},
  };
  for (const CopyCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dir = MakeTree(c.name);
    const std::vector<std::string> names = {"表.txt", "sub"};
    OperationRequest request;
    if (c.fromList) {
      request = test_support::ListFileRequest(dir, dir + "\\found.tfl", {dir + "\\表.txt", dir + "\\sub"});
    } else {
      request = test_support::DirectoryRequest(dir, names);
    }
    BoxRecorder boxes;
    // A relative answer is completed against the request's directory.
    const OperationOutcome outcome = RunAnswering(request, c.command, "dest");
    EXPECT_TRUE(IsFile(dir + "\\dest\\表.txt"));
    EXPECT_TRUE(IsFile(dir + "\\dest\\sub\\inner.txt"));
    EXPECT_EQ(c.sourcesStay, IsFile(dir + "\\表.txt"));
    EXPECT_EQ(c.sourcesStay, IsFile(dir + "\\sub\\inner.txt"));
    EXPECT_TRUE(IsFile(dir + "\\a.txt")) << "an entry that was not chosen";
    EXPECT_EQ(OperationOutcome::Refresh::Reread, outcome.refresh);
    EXPECT_TRUE(boxes.boxes.empty());
  }
}

TEST_F(CopyRequestTest, CursorEntryAloneWhenNothingIsMarked) {
  const std::string dir = MakeTree("cursor");
  const OperationRequest request = test_support::DirectoryRequest(dir, {"a.txt", "表.txt"}, false);
  RunAnswering(request, kCopy, dir + "\\dest");
  EXPECT_TRUE(IsFile(dir + "\\dest\\a.txt"));
  EXPECT_FALSE(IsFile(dir + "\\dest\\表.txt"));
}

TEST_F(CopyRequestTest, DroppedPathsGoIntoTheRequestDirectory) {
  const std::string dir = MakeTree("dropped");
  const OperationRequest request = test_support::DirectoryRequest(dir + "\\dest", {});
  const OperationOutcome outcome = CopyDroppedFiles(request, {dir + "\\a.txt"}, true);
  EXPECT_TRUE(IsFile(dir + "\\dest\\a.txt"));
  EXPECT_FALSE(IsFile(dir + "\\a.txt"));
  EXPECT_EQ(OperationOutcome::Refresh::Reread, outcome.refresh);
}

TEST_F(CopyRequestTest, NothingRunsUnderTheLockOrOnTheParentEntry) {
  const std::string dir = MakeTree("refused");
  OperationRequest locked = test_support::DirectoryRequest(dir, {"a.txt"});
  locked.operationLock = true;
  BoxRecorder boxes;
  ModalScript none;
  OperationOutcome outcome;
  EXPECT_TRUE(none.Run([&] { outcome = RunCopyCommand(locked, kCopy); }, 3000));
  EXPECT_EQ(std::vector<std::string>{"ファイル処理禁止モードでは コピー／移動 はできません\n解除するにはファイルメニューで「ファイル処理禁止モード」を切り替えて下さい"},
            boxes.TextsWithCaption("Information!"));
  EXPECT_EQ(OperationOutcome::Refresh::None, outcome.refresh);

  // Only the parent entry under the cursor: no prompt at all.
  OperationRequest parent = test_support::DirectoryRequest(dir, {}, false);
  parent.cursor = parent.listing->Entries().front();
  ModalScript noPrompt;
  EXPECT_TRUE(noPrompt.Run([&] { outcome = RunCopyCommand(parent, kMove); }, 3000));
  EXPECT_EQ(nullptr, FindDialog());
  EXPECT_EQ(OperationOutcome::Refresh::None, outcome.refresh);
  EXPECT_TRUE(IsFile(dir + "\\a.txt"));
}

// The tree the request carries chooses the target (its cursor moved to "dest" by searching);
// no list window is needed for the chooser either.
TEST_F(CopyRequestTest, TreeCommandCopiesToTheDirectoryChosenInTheRequestsTree) {
  const std::string dir = MakeTree("bytree");
  const OperationRequest request = test_support::DirectoryRequest(dir, {"a.txt"});
  HWND tree = nullptr;
  ModalScript script;
  script
      .Then([&] {
        HWND d = FindDialog();
        if (!d || !(tree = GetDlgItem(d, IDC_TREE_LIST))) return false;
        SetFocus(tree);
        for (char ch : std::string("@dest")) PostMessageA(tree, WM_CHAR, ch, 0);
        return true;
      })
      .Then([&] {
        HWND d = GetParent(tree);
        if (test_support::ItemText(d, IDC_TREE_PATH) != dir + "\\dest") return false;
        return PostMessageA(d, WM_COMMAND, IDOK, 0) != 0;
      });
  BoxRecorder boxes;
  OperationOutcome outcome;
  ASSERT_TRUE(script.Run([&] { outcome = RunCopyCommand(request, kCopyByTree); }));
  EXPECT_TRUE(IsFile(dir + "\\dest\\a.txt"));
  EXPECT_TRUE(IsFile(dir + "\\a.txt"));
  ASSERT_EQ(1u, g_history.Count());
  EXPECT_EQ(dir + "\\dest", g_history.At(0));
  EXPECT_EQ(OperationOutcome::Refresh::Reread, outcome.refresh);
  EXPECT_TRUE(boxes.boxes.empty());
}

// The directory prompt shares the copy prompt; the move it asks for is left to the window.
TEST_F(CopyRequestTest, ChangeDirectoryAnswerComesBackAsTheMove) {
  const std::string dir = MakeTree("chdir");
  const OperationRequest request = test_support::DirectoryRequest(dir, {"a.txt"});
  const OperationOutcome outcome = RunAnswering([&] { return RunDirectoryCommand(request, 0xB601); }, "sub");
  EXPECT_EQ(dir + "\\sub", outcome.moveTo);
  EXPECT_EQ(0, outcome.drive);
  EXPECT_EQ(OperationOutcome::Refresh::None, outcome.refresh);
}

}  // namespace
