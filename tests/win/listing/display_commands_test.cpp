// The file list's own dialogs for one window: "ファイルの並べ方を指定" re-sorts with the values
// chosen (the cursor stays on its file), "表示項目：任意指定" sets the columns and the display
// forms; Cancel changes nothing.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/list_layout.h"
#include "filer/list/file_list_window.h"
#include "filer/list/show_items_ids.h"
#include "filer/list/sort_dialog_ids.h"
#include "tests/support/dialog_input.h"
#include "tests/support/list_host.h"
#include "tests/support/modal_script.h"
#include "tests/support/scratch.h"

namespace {

using namespace test_support;

// Collects the entry names in the listing's own order, so comparing two results checks the order
// as well as the contents.
std::vector<std::string> Shown(const FileListControl* list) {
  std::vector<std::string> names;
  for (const FileEntry& e : list->Listing().Entries()) names.emplace_back(e.Name());
  return names;
}

// Runs the command of the list with one step acting on the dialog that holds the control.
bool RunDialog(FileListControl* list, int command, int control, const std::function<int(HWND)>& act) {
  ModalScript script;
  // The step finds the dialog by a control only that dialog holds and returns false when none is
  // found; otherwise the id that act returns is posted as WM_COMMAND, so IDOK or IDCANCEL decides
  // how the dialog closes.
  script.Then([&] {
    HWND dialog = DialogWith(control);
    if (!dialog) return false;
    return PostMessageA(dialog, WM_COMMAND, act(dialog), 0) != 0;
  });
  // The command is sent rather than posted, so the window handles it, dialog included, within
  // script.Run, whose result RunDialog returns.
  return script.Run([&] { SendMessageA(list->hwnd, WM_COMMAND, command, 0); });
}

class DisplayCommands : public testing::Test {
 protected:
  void SetUp() override {
    // Each test gets its own scratch directory; the three files have sizes (30, 10, 20 bytes) that
    // differ from their name order, so a sort by size is visible.
    dir_ = ScratchDir("listing", testing::UnitTest::GetInstance()->current_test_info()->name());
    MakeFile(dir_, "a.txt", 30);
    MakeFile(dir_, "b.txt", 10);
    MakeFile(dir_, "c.txt", 20);
    list_ = host_.Open(dir_);
    ASSERT_NE(nullptr, list_);
  }
  std::string dir_;
  ListHost host_{640, 400};
  FileListControl* list_ = nullptr;
};

TEST_F(DisplayCommands, SortDialogResortsAndKeepsTheCursorFile) {
  // b.txt sits in the middle by name but last by descending size, so keeping the cursor on it
  // shows the cursor followed the file.
  PutCursorOn(list_, "b.txt");
  const std::vector<std::string> before = Shown(list_);
  // First pass: a choice is made and then cancelled, and the order must stay the one taken before.
  ASSERT_TRUE(RunDialog(list_, 0xB500, IDC_SORT_METHOD_FIRST, [](HWND d) {
    Click(d, IDC_SORT_METHOD_FIRST);  // name: only to show Cancel keeps the order
    return IDCANCEL;
  }));
  EXPECT_EQ(before, Shown(list_));
  ASSERT_TRUE(RunDialog(list_, 0xB500, IDC_SORT_METHOD_FIRST, [](HWND d) {
    // A size sort, descending, gives a.txt (30 bytes), c.txt (20), b.txt (10).
    CheckRadioButton(d, IDC_SORT_METHOD_FIRST, IDC_SORT_METHOD_FIRST + 5, IDC_SORT_METHOD_FIRST + 3);  // size
    CheckRadioButton(d, IDC_SORT_ASCENDING, IDC_SORT_DESCENDING, IDC_SORT_DESCENDING);
    return IDOK;
  }));
  const std::vector<std::string> after = Shown(list_);
  // Only the last three names are compared, so whatever the listing holds before the files is left
  // out of the check.
  ASSERT_GE(after.size(), 3u);
  EXPECT_EQ((std::vector<std::string>{"a.txt", "c.txt", "b.txt"}),
            std::vector<std::string>(after.end() - 3, after.end()));
  ASSERT_NE(nullptr, list_->CursorEntry());
  EXPECT_EQ("b.txt", std::string(list_->CursorEntry()->Name()));
}

TEST_F(DisplayCommands, ShowItemsDialogSetsColumnsAndForms) {
  const uint32_t before = list_->ShowItems();
  // Checking a box and then cancelling must leave the bit set exactly as it was.
  ASSERT_TRUE(RunDialog(list_, 0xB503, IDC_SHOWITEM_SIZE, [](HWND d) {
    CheckDlgButton(d, IDC_SHOWITEM_TIME_A, BST_CHECKED);
    return IDCANCEL;
  }));
  EXPECT_EQ(before, list_->ShowItems());

  bool sizeShown = false;
  ASSERT_TRUE(RunDialog(list_, 0xB503, IDC_SHOWITEM_SIZE, [&](HWND d) {
    // The size box is read before the step changes it, to check that the dialog opens mirroring
    // the kShowSize bit held before.
    sizeShown = IsDlgButtonChecked(d, IDC_SHOWITEM_SIZE) == BST_CHECKED;
    CheckDlgButton(d, IDC_SHOWITEM_SIZE, BST_UNCHECKED);
    CheckDlgButton(d, IDC_SHOWITEM_ATTR, BST_CHECKED);
    CheckDlgButton(d, IDC_SHOWITEM_TIME_A, BST_CHECKED);
    CheckRadioButton(d, IDC_SHOWITEM_ARCHIVE, IDC_SHOWITEM_ARCHIVE + 2, IDC_SHOWITEM_ARCHIVE + 2);
    CheckDlgButton(d, IDC_SHOWITEM_LIST_FULL, BST_CHECKED);
    return IDOK;
  }));
  EXPECT_EQ((before & list_layout::kShowSize) != 0, sizeShown);
  const uint32_t items = list_->ShowItems();
  // The unchecked size box clears its bit, the two checked boxes set theirs, and the name bit,
  // never touched, stays set.
  EXPECT_EQ(0u, items & list_layout::kShowSize);
  EXPECT_NE(0u, items & list_layout::kShowAttributes);
  EXPECT_NE(0u, items & list_layout::kShowAccessTime);
  EXPECT_NE(0u, items & list_layout::kShowName);
  // The radio at IDC_SHOWITEM_ARCHIVE + 2 shows up as archive mode 2, and the checked full-path
  // box as list mode 1.
  EXPECT_EQ(2, list_->ArchivePathMode());
  EXPECT_EQ(1, list_->ListPathMode());
}

}  // namespace
