// The split and combine commands run from a request made by hand on a test tree, with no file
// list window: what they make, what they refuse, and what the window is told.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filer/ops/copy_dialog_ids.h"
#include "filer/ops/split_commands.h"
#include "filer/ops/split_dialog_ids.h"
#include "tests/support/box_recorder.h"
#include "tests/support/dialog_input.h"
#include "tests/support/modal_script.h"
#include "tests/support/operation_request_builder.h"
#include "tests/support/scratch.h"

namespace {

using test_support::BoxRecorder;
using test_support::FindDialog;
using test_support::IsFile;
using test_support::ModalScript;
using test_support::ReadFileBytes;
using test_support::WriteFileBytes;

constexpr int kSplit = 0xB440, kCombine = 0xB441, kCombineMarked = 0xB442;

class SplitRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    dir_ = test_support::ScratchDir("split_request", name);
    parts_ = dir_ + "\\parts";
    CreateDirectoryA(parts_.c_str(), nullptr);
    SetSplitPathHistory(nullptr);
  }
  void TearDown() override { SetCurrentDirectoryA("C:\\"); }

  // Runs the command with the divide dialog answered: pieces of 1K into the directory into.
  static OperationOutcome SplitAnswering(const OperationRequest& request, const char* into) {
    OperationOutcome outcome;
    ModalScript script;
    script.Then([&] {
      HWND dialog = FindDialog();
      if (!dialog) return false;
      SetDlgItemTextA(dialog, IDC_DIVIDE_PATH, into);
      test_support::Click(dialog, IDC_DIVIDE_SIZE_FIRST + 4);
      SetDlgItemTextA(dialog, IDC_DIVIDE_CUSTOM, "1k");
      return PostMessageA(dialog, WM_COMMAND, IDOK, 0) != 0;
    });
    EXPECT_TRUE(script.Run([&] { outcome = RunSplitCommand(request, kSplit); }));
    return outcome;
  }

  std::string dir_, parts_;
};

// The cursor entry alone, or every marked file, is cut into pieces below the typed directory,
// which is named relative to the request's directory; the window is to be read again.
TEST_F(SplitRequestTest, ChosenFilesAreSplitIntoTheTypedDirectory) {
  WriteFileBytes(dir_ + "\\big.bin", std::string(2500, 'b'));
  WriteFileBytes(dir_ + "\\more.bin", std::string(1500, 'm'));
  struct Case {
    const char* what;
    bool marked;
    const char* into;  // a directory of its own below dir_
    bool moreSplit;
  };
  const Case cases[] = {{"cursor entry", false, "one", false}, {"marked files", true, "both", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string into = dir_ + "\\" + c.into;
    CreateDirectoryA(into.c_str(), nullptr);
    BoxRecorder boxes;
    const OperationOutcome outcome =
        SplitAnswering(test_support::DirectoryRequest(dir_, {"big.bin", "more.bin"}, c.marked), c.into);
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(OperationOutcome::Refresh::Reread, outcome.refresh);
    EXPECT_EQ(1024u, ReadFileBytes(into + "\\big.000").size());
    EXPECT_EQ(452u, ReadFileBytes(into + "\\big.002").size());
    EXPECT_EQ(c.moreSplit, IsFile(into + "\\more.000"));
    EXPECT_EQ("b", ReadFileBytes(dir_ + "\\big.bin").substr(0, 1)) << "the source stays";
  }
}

// The marked files are joined in the request's order, which is the order of marking.
TEST_F(SplitRequestTest, MarkedFilesAreJoinedInTheRequestsOrder) {
  WriteFileBytes(dir_ + "\\a.part", "AAA");
  WriteFileBytes(dir_ + "\\b.part", "BB");
  BoxRecorder boxes({IDYES});
  OperationOutcome outcome;
  ModalScript script;
  script.Then([&] {
    HWND dialog = FindDialog();
    if (!dialog) return false;
    SetDlgItemTextA(dialog, IDC_GETFN_EDIT, "joined.bin");  // below the request's directory
    return PostMessageA(dialog, WM_COMMAND, IDOK, 0) != 0;
  });
  const OperationRequest request = test_support::DirectoryRequest(dir_, {"b.part", "a.part"});
  ASSERT_TRUE(script.Run([&] { outcome = RunSplitCommand(request, kCombineMarked); }));
  ASSERT_EQ(1u, boxes.boxes.size());
  EXPECT_EQ("マーク順にファイルを結合します", boxes.boxes[0].text);
  EXPECT_EQ("BBAAA", ReadFileBytes(dir_ + "\\joined.bin"));
  EXPECT_EQ(OperationOutcome::Refresh::Reread, outcome.refresh);
}

// What the request says refuses the command before any dialog, with the reason, and leaves the
// window as it is.
TEST_F(SplitRequestTest, RefusalsComeFromTheRequestAlone) {
  const std::string file = dir_ + "\\big.bin";
  WriteFileBytes(file, std::string(2500, 'b'));
  const std::string listFile = dir_ + "\\list.tfl";
  WriteFileBytes(listFile, file + "\r\n");

  OperationRequest archive = test_support::DirectoryRequest(dir_, {"big.bin"}, false);
  archive.mode = ListingMode::Archive;
  OperationRequest locked = test_support::DirectoryRequest(dir_, {"big.bin"}, false);
  locked.operationLock = true;
  const OperationRequest listed = test_support::ListFileRequest(dir_, listFile, {file});
  OperationRequest parent = test_support::DirectoryRequest(dir_, {}, false);
  parent.cursor = parent.listing->Entries().front();  // the cursor on the parent entry

  struct Case {
    const char* what;
    const OperationRequest* request;
    int command;
    std::string box;  // "" when nothing is said
  };
  const Case cases[] = {
      {"archive", &archive, kSplit, "書庫直視中は実行できません"},
      {"lock", &locked, kSplit,
       "ファイル処理禁止モードでは ファイル分割 はできません\n解除するにはファイルメニューで「ファイル処理禁止モード」を切り替えて下さい"},
      {"lock, combine", &locked, kCombine,
       "ファイル処理禁止モードでは ファイル結合 はできません\n解除するにはファイルメニューで「ファイル処理禁止モード」を切り替えて下さい"},
      {"list file", &listed, kCombine, "リストモードではファイル結合は行えません\n\n" + file},
      {"parent entry", &parent, kSplit, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BoxRecorder boxes;
    OperationOutcome outcome;
    // No steps: a dialog that opened would be cancelled at the limit and fail the run.
    EXPECT_TRUE(ModalScript().Run([&] { outcome = RunSplitCommand(*c.request, c.command); }, 3000));
    if (c.box.empty()) {
      EXPECT_TRUE(boxes.boxes.empty());
    } else {
      ASSERT_EQ(1u, boxes.boxes.size());
      EXPECT_EQ(c.box, boxes.boxes[0].text);
    }
    EXPECT_EQ(OperationOutcome::Refresh::None, outcome.refresh);
    EXPECT_FALSE(IsFile(parts_ + "\\big.000"));
  }
}

}  // namespace
