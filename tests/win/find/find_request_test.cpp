// The search command run from a request made by hand on a test tree, with no file list window:
// the marked directories of the request are the roots, and the window is told to show the hits.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "core/sjis.h"
#include "filer/app/process_state.h"
#include "filer/list/file_list_window.h"
#include "filer/ops/find_dialog_ids.h"
#include "filer/ops/find_files.h"
#include "tests/support/box_recorder.h"
#include "tests/support/list_host.h"
#include "tests/support/modal_script.h"
#include "tests/support/operation_request_builder.h"
#include "tests/support/scratch.h"

namespace {

using test_support::BoxRecorder;
using test_support::ReadFileBytes;
using test_support::WriteFileBytes;

class FindRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    dir_ = test_support::ScratchDir("find_request", name);
    for (const char* sub : {"\\A", "\\B", "\\C", "\\config"}) CreateDirectoryA((dir_ + sub).c_str(), nullptr);
    for (const char* file : {"\\A\\x.txt", "\\B\\x.txt", "\\C\\x.txt"}) WriteFileBytes(dir_ + file, "x");
    saved_ = g_process.configDir;
    sjis::CopyBounded(g_process.configDir, sizeof g_process.configDir, dir_ + "\\config");
    SetFindHistories(nullptr, nullptr);
  }
  void TearDown() override { sjis::CopyBounded(g_process.configDir, sizeof g_process.configDir, saved_); }

  // Runs the command with the pattern typed and OK; *root gets the root the dialog offered.
  // When the results window shows, the cursor goes to choose and the window closes with OK.
  static OperationOutcome SearchFor(const OperationRequest& request, const char* pattern, std::string* root,
                                    const char* choose = nullptr) {
    OperationOutcome outcome;
    test_support::ModalScript script;
    script.Then([&] {
      HWND d = test_support::FindDialog();
      if (!d) return false;
      char text[304] = {};
      GetDlgItemTextA(d, IDC_FIND_DIR, text, sizeof text);
      *root = text;
      SetDlgItemTextA(d, IDC_FIND_PATTERNS, pattern);
      return PostMessageA(d, WM_COMMAND, IDOK, 0) != 0;
    });
    if (choose) script.Then([&] {
      HWND results = test_support::DialogWith(IDC_LISTUP_FILE_INFO);
      if (!results) return false;
      test_support::PutCursorOn(static_cast<FileListControl*>(W_Win::GetWin(GetDlgItem(results, IDC_LISTUP_LIST))),
                                choose);
      return PostMessageA(results, WM_COMMAND, IDOK, 0) != 0;
    });
    EXPECT_TRUE(script.Run([&] { outcome = RunFindCommand(request); }));
    return outcome;
  }

  std::string dir_, saved_;
};

// The marked directories (A and B, not C) are searched; the hits go to the results file and
// the results window, and the hit chosen there is where the window is told to go.
TEST_F(FindRequestTest, MarkedDirectoriesAreTheRootsAndTheHitsAreShown) {
  BoxRecorder boxes;
  std::string root;
  const OperationOutcome outcome =
      SearchFor(test_support::DirectoryRequest(dir_, {"A", "B"}), "x.txt", &root, "B\\x.txt");
  EXPECT_EQ(kMarkedRoots, root);
  EXPECT_TRUE(boxes.boxes.empty());
  const std::string results = dir_ + "\\config\\TovFind.TFL";
  EXPECT_TRUE(sjis::EqualNoCase(dir_ + "\\B", outcome.moveTo)) << outcome.moveTo;
  EXPECT_EQ("x.txt", outcome.moveSelect);
  const std::string lines = ReadFileBytes(results);
  EXPECT_NE(std::string::npos, lines.find("A\\x.txt"));
  EXPECT_NE(std::string::npos, lines.find("B\\x.txt"));
  EXPECT_EQ(std::string::npos, lines.find("C\\x.txt"));
}

// With no mark the request's directory is offered; a search without hits says so and leaves
// the window where it is.
TEST_F(FindRequestTest, NoHitsLeaveTheWindowWhereItIs) {
  BoxRecorder boxes;
  std::string root;
  const OperationOutcome outcome =
      SearchFor(test_support::DirectoryRequest(dir_, {"A"}, false), "nothing.here", &root);
  EXPECT_EQ(dir_, root);
  ASSERT_EQ(1u, boxes.boxes.size());
  EXPECT_EQ(0u, boxes.boxes[0].text.find("検索ファイルは見つかりませんでした"));
  EXPECT_TRUE(outcome.moveTo.empty());
  EXPECT_EQ(OperationOutcome::Refresh::None, outcome.refresh);
}

}  // namespace
