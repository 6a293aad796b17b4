// The box about names of a list file that do not exist is modal: while it is up the window
// paints, so it must already hold the new listing, not the entries the read has freed.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "filelist_support.h"
#include "framework/w_msgbox.h"
#include "tests/support/dialog_input.h"
#include "tests/support/modal_script.h"

namespace {

using namespace filelist_test;
using test_support::FindDialog;
using test_support::ModalScript;

// The window's entries are those of the listing it owns, one for one.
bool WindowHoldsTheListing(const FileListControl* list) {
  if (list->Count() != static_cast<int>(list->Listing().Count())) return false;
  int i = 1;
  for (const FileEntry& e : list->Listing().Entries())
    if (list->EntryAt(i++) != &e) return false;
  return true;
}

TEST(ListReadBox, MissingNamesAreShownOverTheNewListing) {
  const std::string dir = ScratchDir("filelist", "missing_box");
  for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"}) MakeFile(dir, name, 1);
  const std::string listFile = dir + "\\few.TFL";
  ASSERT_TRUE(test_support::WriteFileBytes(listFile, "[TovakListFile]\r\n" + dir + "\\a.txt\r\n" + dir + "\\gone.txt\r\n"));
  ListHost host(640, 400);
  FileListControl* list = host.Open(dir);
  ASSERT_EQ(7, list->Count());
  bool consistent = false;
  std::string caption;
  ModalScript script;
  script.Then([&] {
    HWND box = FindDialog();
    if (!box) return false;
    caption = test_support::WindowText(box);
    // The user sees the window behind the box: it paints now.
    RedrawWindow(list->hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    consistent = WindowHoldsTheListing(list);
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    return true;
  });
  const W_MessageBoxFn guard = W_SetMessageBoxFn(nullptr);  // the real, modal box
  const bool ran = script.Run([&] { list->ReadDirectory(listFile.c_str()); });
  W_SetMessageBoxFn(guard);
  ASSERT_TRUE(ran);
  EXPECT_EQ("Message!", caption);
  EXPECT_TRUE(consistent) << "the window painted entries the read had freed";
  EXPECT_EQ(ListingMode::ListFile, list->Mode());
  EXPECT_EQ(2, list->Count());
  EXPECT_TRUE(WindowHoldsTheListing(list));
}

}  // namespace
