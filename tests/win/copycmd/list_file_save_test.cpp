#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/list_file.h"
#include "core/settings_table.h"
#include "filer/ops/copy_dialog_ids.h"
#include "filer/ops/delete_dialog_ids.h"
#include "tests/support/box_recorder.h"
#include "tests/support/list_host.h"
#include "tests/support/modal_script.h"
#include "tests/support/scratch.h"

namespace {

using test_support::BoxRecorder;
using test_support::ReadFileBytes;
using test_support::WriteFileBytes;

class ListFileSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    dir_ = test_support::ScratchDir("listsave", name);
    ApplySettingsDefaults(SettingsKeyTable(), &settings_);
    host_ = new test_support::ListHost();
  }
  void TearDown() override { delete host_; }
  // Sends "リストファイル保存" and types each name in turn into the name dialog.
  bool SaveTyping(const std::vector<std::string>& names) {
    test_support::ModalScript script;
    HWND previous = nullptr;
    for (const std::string& name : names) {
      script.Then([&, name] {
        HWND d = test_support::FindDialog();
        if (!d || d == previous) return false;
        previous = d;
        SetDlgItemTextA(d, IDC_GETFN_EDIT, name.c_str());
        return PostMessageA(d, WM_COMMAND, IDOK, 0) != 0;
      });
    }
    return script.Run([&] { SendMessageA(list_->hwnd, WM_COMMAND, 0xBF00, 0); });
  }
  std::string dir_;
  Settings settings_{};
  test_support::ListHost* host_ = nullptr;
  FileListControl* list_ = nullptr;
};

// A relative name is refused; a full one gets ".TFL" and the listing's full paths.
TEST_F(ListFileSaveTest, DirectoryListingIsSavedUnderAFullName) {
  WriteFileBytes(dir_ + "\\a.txt", "a");
  WriteFileBytes(dir_ + "\\表.txt", "b");
  list_ = host_->Open(dir_, &settings_);
  BoxRecorder boxes;
  ASSERT_TRUE(SaveTyping({"relative", dir_ + "\\saved"}));
  ASSERT_EQ(1u, boxes.boxes.size());
  EXPECT_EQ("ファイル名はフルパスで入力して下さい", boxes.boxes[0].text);
  ListFileContent content;
  ASSERT_TRUE(ParseListFile(ReadFileBytes(dir_ + "\\saved.TFL"), &content));
  EXPECT_EQ(2u, content.lines.size());
  for (const std::string& line : content.lines) EXPECT_EQ(0u, line.find(dir_ + "\\")) << line;
}

// A shown list file can be written back under its own name.
TEST_F(ListFileSaveTest, ShownListIsOverwrittenWhenAsked) {
  WriteFileBytes(dir_ + "\\a.txt", "a");
  const std::string listFile = dir_ + "\\keep.TFL";
  WriteFileBytes(listFile, "[TovakListFile]\n" + dir_ + "\\a.txt\n");  // LF only: rewritten with CR LF
  list_ = host_->Open(listFile, &settings_);
  ASSERT_EQ(ListingMode::ListFile, list_->Mode());
  BoxRecorder boxes({IDYES});
  ASSERT_TRUE(SaveTyping({}));
  ASSERT_EQ(1u, boxes.boxes.size());
  EXPECT_EQ(FormatListFile("", {dir_ + "\\a.txt"}), ReadFileBytes(listFile));
}

}  // namespace

namespace {

// A list file whose listing does not show every line: "c.dat" is hidden by the wildcard and
// "gone.txt" names no file. The first name's trail byte is 0x5C.
class ShownListTest : public ListFileSaveTest {
 protected:
  // In a fresh folder named after the case.
  void OpenList(const std::string& name) {
    dir_ = test_support::ScratchDir("listsave", name);
    WriteFileBytes(dir_ + "\\表.txt", "a");
    WriteFileBytes(dir_ + "\\b.txt", "b");
    WriteFileBytes(dir_ + "\\c.dat", "c");
    lines_ = {dir_ + "\\表.txt", dir_ + "\\b.txt", dir_ + "\\c.dat", dir_ + "\\gone.txt"};
    listFile_ = dir_ + "\\found.TFL";
    WriteFileBytes(listFile_, FormatListFile("", lines_));
    list_ = host_->Open(dir_, &settings_);
    list_->Navigator().SetWildcard("*.txt");
    BoxRecorder missing;  // "...存在しません" for gone.txt
    ASSERT_TRUE(list_->ReadDirectory(listFile_.c_str()));
    ASSERT_EQ(ListingMode::ListFile, list_->Mode());
    ASSERT_EQ(3, list_->Count()) << "the parent, 表.txt and b.txt";
  }
  // Takes the cursor entry out of the list through the delete question.
  void RemoveFromTheList(const std::string& line) {
    test_support::PutCursorOn(list_, line);
    test_support::ModalScript script;
    script.Then([] {
      HWND d = test_support::FindDialog();
      if (!d) return false;
      SendMessageA(GetDlgItem(d, IDC_DELLOG_LIST_ONLY), BM_CLICK, 0, 0);
      return PostMessageA(d, WM_COMMAND, IDOK, 0) != 0;
    });
    ASSERT_TRUE(script.Run([&] { SendMessageA(list_->hwnd, WM_COMMAND, 0xB406, 0); }));
  }
  void RenameToUpperCase(const std::string& line) {
    test_support::PutCursorOn(list_, line);
    SendMessageA(list_->hwnd, WM_COMMAND, 0xB481, 0);
  }
  std::string Question() const {
    return "リストファイル(TFL)の内容が変更されています。\n画面を更新する前に今の状態を上書き保存しますか？\n\n" + listFile_ +
           "\n\nワイルドカード【*.txt】";
  }
  std::vector<std::string> lines_;
  std::string listFile_;
};

// Renaming an entry or taking it out of the list changes the list: before the list is left,
// read again or given another wildcard the user is asked, and Yes writes every line the
// change did not touch.
TEST_F(ShownListTest, ChangedListIsSavedWhenLeftOnYes) {
  struct Case {
    const char* name;
    bool rename;  // else removed from the list
    int answer;
    int leave;  // the command that leaves or reads the list
  };
  const Case cases[] = {
      {"rename_yes_parent", true, IDYES, 0xB602},  {"remove_yes_read", false, IDYES, 0xB100},
      {"remove_no_parent", false, IDNO, 0xB602},    {"rename_cancel_parent", true, IDCANCEL, 0xB602},
      {"remove_cancel_wildcard", false, IDCANCEL, 0xB502},  // asked before the wildcard prompt
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenList(std::string("shown_") + c.name);
    std::vector<std::string> changed = lines_;
    if (c.rename) {
      RenameToUpperCase(dir_ + "\\b.txt");
      ASSERT_TRUE(test_support::IsFile(dir_ + "\\B.TXT"));
      changed[1] = dir_ + "\\B.TXT";
    } else {
      RemoveFromTheList(dir_ + "\\b.txt");
      ASSERT_EQ(2, list_->Count());
      changed.erase(changed.begin() + 1);
    }
    BoxRecorder boxes({c.answer, IDOK});
    SendMessageA(list_->hwnd, WM_COMMAND, c.leave, 0);
    const std::vector<std::string> asked = boxes.TextsWithCaption("リストファイル確認");
    ASSERT_EQ(1u, asked.size());
    EXPECT_EQ(Question(), asked[0]);
    EXPECT_EQ(static_cast<UINT>(MB_YESNOCANCEL | MB_ICONINFORMATION), boxes.boxes[0].flags);
    EXPECT_EQ(FormatListFile("", c.answer == IDYES ? changed : lines_), ReadFileBytes(listFile_));
    const bool left = c.leave == 0xB602 && c.answer != IDCANCEL;
    EXPECT_EQ(left ? ListingMode::Directory : ListingMode::ListFile, list_->Mode());
  }
}

// Saving a shown list over itself keeps the lines its listing does not show; a line taken out
// of the list leaves it.
TEST_F(ShownListTest, OverwriteKeepsTheLinesTheListingHides) {
  struct Case {
    const char* name;
    bool removeFirst;
  };
  for (const Case& c : {Case{"unchanged", false}, Case{"one_removed", true}}) {
    SCOPED_TRACE(c.name);
    OpenList(std::string("overwrite_") + c.name);
    std::vector<std::string> expected = lines_;
    if (c.removeFirst) {
      RemoveFromTheList(dir_ + "\\表.txt");
      expected.erase(expected.begin());
    }
    BoxRecorder boxes({IDYES});
    ASSERT_TRUE(SaveTyping({}));
    EXPECT_EQ(FormatListFile("", expected), ReadFileBytes(listFile_));
  }
}

}  // namespace
