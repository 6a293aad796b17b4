// The "参照..." buttons: a program through the file dialog, a directory through the folder
// browser; the choice lands in the field beside the button and, on OK, in the record.
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <string>

#include "core/sjis.h"
#include "filer/app/settings_dialog_ids.h"
#include "tests/support/dialog_input.h"
#include "tests/support/scratch.h"
#include "tests/win/setdlg/settings_dialog_run.h"

namespace {

using setdlg_test::DialogRun;
using setdlg_test::SameBytes;
using test_support::AcceptFileDialog;
using test_support::FindDialog;
using test_support::MakeFile;
using test_support::ScratchDir;

// Opens the chooser of a browse button and waits for it.
void PressBrowse(DialogRun& run, int button, HWND* chooser) {
  // The click is posted rather than sent: SendMessage would not return until the chooser closed,
  // so the next step could never reach the chooser; that step stores the chooser's handle once a
  // dialog owned by the settings dialog appears.
  run.Then([&run, button] { return PostMessageA(run.dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0) != 0; })
      .Then([&run, chooser] { return (*chooser = FindDialog(run.dialog)) != nullptr; });
}

TEST(BrowseButtons, ProgramChosenInTheFileDialogBecomesTheViewer) {
  const std::string dir = ScratchDir("setdlg", "program");
  MakeFile(dir, "viewer.exe");
  DialogRun run(0xBC06);
  HWND chooser = nullptr;
  std::string shown;
  PressBrowse(run, IDC_SETVE_VIEWER_BROWSE, &chooser);
  // The full path is given to the file dialog and accepted, as a user picking the file would.
  run.Then([&] { return AcceptFileDialog(chooser, dir + "\\viewer.exe"); })
      .Then([&] {
        // The field is read only once no dialog owned by the settings dialog remains, that is
        // after the chooser has closed.
        if (FindDialog(run.dialog)) return false;
        shown = run.Text(IDC_SETVE_VIEWER_FILE);
        return true;
      });
  ASSERT_TRUE(run.Close(IDOK));
  EXPECT_EQ(dir + "\\viewer.exe", shown);
  Settings expected = run.before;
  // The expected record is built with the same bounded copy, so it matches the field's bytes
  // exactly.
  sjis::CopyBounded(expected.ViewerFile, sizeof expected.ViewerFile, shown);
  EXPECT_TRUE(SameBytes(expected, run.settings));
}

// The browser is steered the way its owner steers it (BFFM_SETSELECTION), then confirmed.
TEST(BrowseButtons, DirectoryChosenInTheBrowserBecomesTheNumberJump) {
  const std::string dir = ScratchDir("setdlg", "jump3");
  DialogRun run(0xBC23);
  HWND chooser = nullptr;
  std::string shown;
  // Offset 2 selects the third browse button, which pairs with IDC_SETNUM_DIR + 2 and NumDir3.
  PressBrowse(run, IDC_SETNUM_BROWSE + 2, &chooser);
  run.Then([&] {
        // With wParam TRUE, BFFM_SETSELECTION takes lParam as a path string rather than an item
        // list.
        SendMessageA(chooser, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(dir.c_str()));
        return PostMessageA(chooser, WM_COMMAND, IDOK, 0) != 0;
      })
      .Then([&] {
        if (FindDialog(run.dialog)) return false;
        shown = run.Text(IDC_SETNUM_DIR + 2);
        return true;
      });
  ASSERT_TRUE(run.Close(IDOK));
  EXPECT_EQ(dir, shown);
  Settings expected = run.before;
  sjis::CopyBounded(expected.NumDir3, sizeof expected.NumDir3, dir);
  EXPECT_TRUE(SameBytes(expected, run.settings));
}

TEST(BrowseButtons, CancelledChooserLeavesTheField) {
  DialogRun run(0xBC02);
  HWND chooser = nullptr;
  std::string before, after;
  run.Then([&] {
    before = run.Text(IDC_SETPATH_TFL_EXCL_DIR);
    return true;
  });
  PressBrowse(run, IDC_SETPATH_TFL_EXCL_DIR_BROWSE, &chooser);
  run.Then([&] { return PostMessageA(chooser, WM_COMMAND, IDCANCEL, 0) != 0; })
      .Then([&] {
        if (FindDialog(run.dialog)) return false;
        after = run.Text(IDC_SETPATH_TFL_EXCL_DIR);
        return true;
      });
  ASSERT_TRUE(run.Close(IDOK));
  // The default field is the program directory "T:\prog\" given to Defaults().
  EXPECT_EQ("T:\\prog\\", before);
  EXPECT_EQ(before, after);
  EXPECT_TRUE(SameBytes(run.before, run.settings));
}

}  // namespace
