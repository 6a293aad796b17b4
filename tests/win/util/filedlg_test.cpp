/*
 * Drives the save, open and print common dialogs for real. Drive resets g_driver and starts a 50
 * ms thread timer. While a dialog's modal loop runs, each tick calls DriveDialog, which types
 * g_driver.name into the first dialog it finds and posts the chosen button once. A window property
 * marks a dialog as done, so a dialog that is shown again counts once more in driven. TearDown
 * kills the timer and fails the test if the time limit had to cancel a dialog. Overwrite questions
 * are captured by a BoxRecorder.
 */
#include "framework/w_filedlg.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/box_recorder.h"
#include "tests/support/dialog_input.h"
#include "tests/support/modal_script.h"
#include "tests/support/scratch.h"

namespace {

using test_support::BoxRecorder;
using test_support::FindDialog;
using test_support::ScratchPath;
using test_support::SetFileDialogName;
using test_support::WriteFileBytes;

// Drives the common dialogs for real from a thread timer: each new dialog of this thread gets
// the name typed into its file-name field and the chosen button pressed. A dialog still open
// after the time limit is cancelled, so that a test fails instead of hanging.
struct DialogDriver {
  std::string name;
  int button = IDOK;
  // Counts the dialog instances the timer has filled in. It reaches 2 when a No answer shows the
  // save dialog again.
  int driven = 0;
  // Tick count taken in Drive; kDialogTimeLimitMs is measured from it.
  DWORD started = 0;
  bool timedOut = false;
};
DialogDriver g_driver;
constexpr char kDrivenMark[] = "TovakTestDriven";
constexpr DWORD kDialogTimeLimitMs = 30000;

// SetTimer was given no window, so this callback runs only when a message loop on the test thread,
// here the dialog's modal loop, dispatches WM_TIMER. The unsigned tick difference stays correct
// across a GetTickCount wrap.
void CALLBACK DriveDialog(HWND, UINT, UINT_PTR, DWORD) {
  HWND dialog = FindDialog();
  if (!dialog) return;
  if (GetTickCount() - g_driver.started > kDialogTimeLimitMs) {
    g_driver.timedOut = true;
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    return;
  }
  // Once a dialog is filled, later ticks that fire before it closes leave it alone. A dialog that
  // opens again is a new window without the property, so it is filled again.
  if (GetPropA(dialog, kDrivenMark)) return;
  SetPropA(dialog, kDrivenMark, reinterpret_cast<HANDLE>(1));
  ++g_driver.driven;
  SetFileDialogName(dialog, g_driver.name);
  // The click is posted, not sent, so the callback returns before the dialog acts on it. lParam
  // carries the button's handle, as a real BN_CLICKED would.
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(g_driver.button, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, g_driver.button)));
}

class FileDialogTest : public ::testing::Test {
 protected:
  void Drive(const std::string& name, int button = IDOK) {
    g_driver = DialogDriver{name, button, 0, GetTickCount(), false};
    timer_ = SetTimer(nullptr, 0, 50, DriveDialog);
  }
  // Killing the timer keeps it from driving the dialogs of a later test.
  void TearDown() override {
    if (timer_) KillTimer(nullptr, timer_);
    EXPECT_FALSE(g_driver.timedOut) << "a dialog was left open";
  }
  UINT_PTR timer_ = 0;
};

TEST_F(FileDialogTest, SaveOverExistingFileAsksAndNoShowsTheDialogAgain) {
  std::string path = ScratchPath("上書き表.txt");
  WriteFileBytes(path, "x");
  // The first box is answered No, which brings the save dialog back, and the second is answered
  // Yes. That gives two boxes and two driven dialogs, and the preset name is replaced by the
  // chosen path.
  BoxRecorder boxes({IDNO, IDYES}, IDCANCEL);
  Drive(path);
  char chosen[MAX_PATH] = "preset.txt";
  ASSERT_TRUE(W_SaveDlg(nullptr).Execute(chosen, sizeof chosen)) << CommDlgExtendedError();
  EXPECT_EQ(path, chosen);
  EXPECT_EQ(2, g_driver.driven) << "No shows the save dialog again";
  ASSERT_EQ(2u, boxes.boxes.size());
  EXPECT_EQ("同名のファイルが存在します。上書きで保存しますか？\n" + path, boxes.boxes[0].text);
  EXPECT_EQ("ファイルの上書き確認", boxes.boxes[0].caption);
  EXPECT_EQ(UINT(MB_YESNO), boxes.boxes[0].flags);
}

TEST_F(FileDialogTest, SaveUnderANewNameAsksNothing) {
  std::string path = ScratchPath("新しい.txt");
  BoxRecorder boxes({}, IDCANCEL);
  Drive(path);
  char chosen[MAX_PATH] = "";
  ASSERT_TRUE(W_SaveDlg(nullptr).Execute(chosen, sizeof chosen)) << CommDlgExtendedError();
  EXPECT_EQ(path, chosen);
  EXPECT_EQ(1, g_driver.driven);
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(FileDialogTest, OpenCopiesOutOnlyWhatFitsAndCancelKeepsThePath) {
  std::string path = ScratchPath("開く.txt");
  WriteFileBytes(path, "x");
  Drive(path);
  char chosen[MAX_PATH] = "";
  ASSERT_TRUE(W_OpenDlg(nullptr).Execute(chosen, sizeof chosen)) << CommDlgExtendedError();
  EXPECT_EQ(path, chosen);

  Drive(path);
  char small[6] = "keep";
  // Six bytes cannot hold the full path, so Execute returns false rather than copying a cut name.
  EXPECT_FALSE(W_OpenDlg(nullptr).Execute(small, sizeof small)) << "a cut path names another file";

  // After Cancel, the buffer still holds its old text.
  Drive(path, IDCANCEL);
  char kept[MAX_PATH] = "kept.txt";
  EXPECT_FALSE(W_OpenDlg(nullptr).Execute(kept, sizeof kept));
  EXPECT_STREQ("kept.txt", kept);
}

// Leaving the scope must free both global blocks and delete the DC put in the record. GlobalFlags
// then reports GMEM_INVALID_HANDLE, and GetObjectType returns 0 for the deleted DC.
TEST(PrintDialog, ReleasesItsBlocksAndPrinterDc) {
  HGLOBAL mode = GlobalAlloc(GMEM_MOVEABLE, 16), names = GlobalAlloc(GMEM_MOVEABLE, 16);
  HDC dc = CreateCompatibleDC(nullptr);
  {
    W_PrintDlg print(nullptr);
    print.Record().hDevMode = mode;
    print.Record().hDevNames = names;
    print.Record().hDC = dc;
  }
  EXPECT_EQ(UINT(GMEM_INVALID_HANDLE), GlobalFlags(mode));
  EXPECT_EQ(UINT(GMEM_INVALID_HANDLE), GlobalFlags(names));
  EXPECT_EQ(0u, GetObjectType(dc));
}

}  // namespace
