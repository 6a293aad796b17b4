// Synchronising with a real Tovak.exe: the sync dialog filled in the other process with sides
// that overlap and "delete what the source lacks"; the filer refuses before anything changes.
#include <gtest/gtest.h>

#include <string>

#include "filer/ops/sync_dialog_ids.h"
#include "tests/support/scratch.h"
#include "tovak_processes.h"

namespace {

using namespace e2e;

// Posted to the file list, not to the main window, to open the sync dialog.
constexpr int kSyncCommand = 0xB410;

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

class SyncE2e : public ::testing::Test {
 protected:
  void TearDown() override { EndAllInstances(); }
};

TEST_F(SyncE2e, OverlappingSidesAreRefusedAndNothingIsDeleted) {
  const std::string outer = test_support::ScratchDir("sync_e2e", "outer");
  const std::string source = outer + "\\src";
  CreateDirectoryA(source.c_str(), nullptr);
  // One file lives in src and one only in the outer folder; with deletion checked, a sync that
  // went ahead would remove target-only.txt, since the source lacks it.
  const char* const files[] = {"\\src\\own.txt", "\\target-only.txt"};
  for (const char* f : files) ASSERT_TRUE(test_support::WriteFileBytes(outer + f, "keep")) << f;
  struct Case {
    const char* what;
    std::string dir1, dir2;
  };
  const Case cases[] = {
      {"the source inside the target", source, outer},
      {"one folder under two drive letters", outer, "U" + outer.substr(1)},
  };

  ProgramDir program("sync_e2e");
  ASSERT_TRUE(program.Start("\"" + outer + "\"") && WaitForInstances(1)) << ScreenReport();
  const HWND main = MainWindows()[0];
  const HWND list = FindWindowExA(main, nullptr, "FileListControl", nullptr);
  ASSERT_NE(nullptr, list);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PostMessageA(list, WM_COMMAND, kSyncCommand, 0);
    HWND dialog = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (dialog = ProcessDialog(main, "ﾃﾞｨﾚｸﾄﾘの同期")) != nullptr; })) << ScreenReport();
    SetDlgItemTextA(dialog, IDC_SYNC_DIR1, c.dir1.c_str());
    SetDlgItemTextA(dialog, IDC_SYNC_DIR2, c.dir2.c_str());
    // Only one-to-two copying is left on, together with deletion and overwrite, so the refusal has
    // to come from the overlap alone.
    for (int id : {IDC_SYNC_BOTH, IDC_SYNC_TWO_TO_ONE})
      SendDlgItemMessageA(dialog, id, BM_SETCHECK, BST_UNCHECKED, 0);
    for (int id : {IDC_SYNC_ONE_TO_TWO, IDC_SYNC_DELETE, IDC_SYNC_OVERWRITE})
      SendDlgItemMessageA(dialog, id, BM_SETCHECK, BST_CHECKED, 0);
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    HWND refusal = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (refusal = ProcessDialog(main, "Error!")) != nullptr; })) << ScreenReport();
    EXPECT_NE(std::string::npos, ChildTexts(refusal).find("Dir-1 と Dir-2 が同じディレクトリか、一方が他方の中にあります"))
        << ChildTexts(refusal);
    // Checked while the refusal box is still open, which shows that nothing was deleted before the
    // refusal.
    for (const char* f : files) EXPECT_TRUE(Exists(outer + f)) << f;
    PostMessageA(refusal, WM_COMMAND, IDOK, 0);
    // Waiting until the process shows no dialog keeps the next case from finding this refusal box
    // again.
    ASSERT_TRUE(WaitFor([&] { return !ProcessDialog(main); })) << ScreenReport();
  }
  // Both files still exist once both cases are done.
  for (const char* f : files) EXPECT_TRUE(Exists(outer + f)) << f;
}

}  // namespace
