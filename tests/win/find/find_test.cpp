#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/settings_table.h"
#include "core/sjis.h"
#include "filer/app/process_state.h"
#include "filer/list/tree_dialog_ids.h"
#include "filer/ops/find_dialog_ids.h"
#include "filer/ops/find_files.h"
#include "tests/support/box_recorder.h"
#include "tests/support/dialog_input.h"
#include "tests/support/list_host.h"
#include "tests/support/modal_script.h"
#include "tests/support/scratch.h"

namespace {

using test_support::BoxRecorder;
using test_support::WriteFileBytes;

class FindTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    dir_ = test_support::ScratchDir("find", name);
    for (const char* sub : {"\\sub", "\\A", "\\B", "\\config"}) CreateDirectoryA((dir_ + sub).c_str(), nullptr);
    for (const char* file : {"\\a.txt", "\\sub\\b.doc", "\\sub\\c.bin", "\\A\\x.txt", "\\B\\x.txt"})
      WriteFileBytes(dir_ + file, std::string(2000, 'x'));
    saved_ = g_process.configDir;
    sjis::CopyBounded(g_process.configDir, sizeof g_process.configDir, dir_ + "\\config");
    SetFindHistories(nullptr, nullptr);
    ApplySettingsDefaults(SettingsKeyTable(), &settings_);
    host_ = new test_support::ListHost();
  }
  void TearDown() override {
    delete host_;
    sjis::CopyBounded(g_process.configDir, sizeof g_process.configDir, saved_);
  }
  // Sends the search command with the dialog filled by fill, then OK.
  bool Search(const std::function<void(HWND)>& fill) {
    test_support::ModalScript script;
    script.Then([&] {
      HWND d = test_support::FindDialog();
      if (!d) return false;
      fill(d);
      return PostMessageA(d, WM_COMMAND, IDOK, 0) != 0;
    });
    return script.Run([&] { SendMessageA(list_->hwnd, WM_COMMAND, 0xB623, 0); });
  }
  std::vector<std::string> Shown() {
    std::vector<std::string> names;
    for (int i = 1; i <= list_->Count(); ++i)
      if (!list_->EntryAt(i)->IsParent()) names.emplace_back(list_->EntryAt(i)->Name());
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string dir_, saved_;
  Settings settings_{};
  test_support::ListHost* host_ = nullptr;
  FileListControl* list_ = nullptr;
};

TEST_F(FindTest, PatternListFindsEveryKindBelowTheRoot) {
  find_rules::Criteria c;
  c.patterns = "*.TXT;*.DOC;";
  std::vector<std::string> hits = FindFiles({dir_}, dir_, c, false, false);
  std::sort(hits.begin(), hits.end());
  EXPECT_EQ((std::vector<std::string>{"A\\x.txt", "B\\x.txt", "a.txt", "sub\\b.doc"}), hits);
}

TEST_F(FindTest, MarkedDirectoriesKeepTheirHitsApart) {
  find_rules::Criteria c;
  c.patterns = "x.txt";
  std::vector<std::string> hits = FindFiles({dir_ + "\\A", dir_ + "\\B"}, dir_, c, false, false);
  EXPECT_EQ((std::vector<std::string>{"A\\x.txt", "B\\x.txt"}), hits);
}

// Links are not entered: what one leads to is not below the root, and a loop would recurse.
TEST_F(FindTest, LinksAreNotEntered) {
  const std::string outside = test_support::ScratchDir("find", "LinksAreNotEntered_outside");
  WriteFileBytes(outside + "\\far.txt", "far");
  ASSERT_TRUE(test_support::MakeLink(dir_ + "\\sub\\ln", outside));
  ASSERT_TRUE(test_support::MakeLink(dir_ + "\\sub\\loop", dir_));
  find_rules::Criteria c;
  c.patterns = "*.txt";
  std::vector<std::string> hits = FindFiles({dir_}, dir_, c, false, false);
  std::sort(hits.begin(), hits.end());
  EXPECT_EQ((std::vector<std::string>{"A\\x.txt", "B\\x.txt", "a.txt"}), hits);
  c.patterns = "l*";
  c.includeDirs = true;
  hits = FindFiles({dir_}, dir_, c, false, false);
  std::sort(hits.begin(), hits.end());
  EXPECT_EQ((std::vector<std::string>{"sub\\ln", "sub\\loop"}), hits) << "a link is still an entry of its directory";
}

// The hits are shown as a list file whose names are relative to the searched directory.
TEST_F(FindTest, DialogSearchShowsTheHitsAsAListFile) {
  list_ = host_->Open(dir_, &settings_);
  BoxRecorder boxes;
  ASSERT_TRUE(Search([](HWND d) { SetDlgItemTextA(d, IDC_FIND_PATTERNS, "*.doc;*.bin"); }));
  EXPECT_TRUE(boxes.boxes.empty());
  ASSERT_EQ(ListingMode::ListFile, list_->Mode());
  EXPECT_EQ((std::vector<std::string>{"sub\\b.doc", "sub\\c.bin"}), Shown());
  // The last result opens again without a search.
  list_ = host_->Open(dir_, &settings_);
  ASSERT_TRUE(Search([](HWND d) { SendDlgItemMessageA(d, IDC_FIND_LAST_RESULT, BM_CLICK, 0, 0); }));
  EXPECT_EQ((std::vector<std::string>{"sub\\b.doc", "sub\\c.bin"}), Shown());
}

// The tree button fills the directory field with the directory chosen in the tree.
TEST_F(FindTest, TreeButtonChoosesTheDirectorySearched) {
  list_ = host_->Open(dir_, &settings_);
  HWND find = nullptr;
  test_support::ModalScript script;
  script.Then([&] { return (find = test_support::FindDialog()) != nullptr; })
      .Then([&] { return PostMessageA(find, WM_COMMAND, IDC_FIND_TREE, 0) != 0; })
      .Then([&] {
        HWND tree = nullptr;
        HWND d = test_support::FindDialog(find);
        if (!d || !(tree = GetDlgItem(d, IDC_TREE_LIST))) return false;
        SetFocus(tree);
        PostMessageA(tree, WM_CHAR, '@', 0);
        return PostMessageA(tree, WM_CHAR, 'b', 0) != 0;
      })
      .Then([&] {
        HWND d = test_support::FindDialog(find);
        if (!d || test_support::ItemText(d, IDC_TREE_PATH) != dir_ + "\\B") return false;
        return PostMessageA(d, WM_COMMAND, IDOK, 0) != 0;
      })
      .Then([&] { return test_support::ItemText(find, IDC_FIND_DIR) == dir_ + "\\B"; })
      .Then([&] {
        SetDlgItemTextA(find, IDC_FIND_PATTERNS, "x.txt");
        return PostMessageA(find, WM_COMMAND, IDOK, 0) != 0;
      });
  ASSERT_TRUE(script.Run([&] { SendMessageA(list_->hwnd, WM_COMMAND, 0xB623, 0); }));
  EXPECT_EQ((std::vector<std::string>{"x.txt"}), Shown());
}

TEST_F(FindTest, CriteriaThatCannotBeReadKeepTheDialogOpen) {
  list_ = host_->Open(dir_, &settings_);
  BoxRecorder boxes;
  ASSERT_TRUE(Search([](HWND d) {
    SendDlgItemMessageA(d, IDC_FIND_SIZE_ON, BM_CLICK, 0, 0);
    SetDlgItemTextA(d, IDC_FIND_SIZE_MIN, "2K");
    SetDlgItemTextA(d, IDC_FIND_SIZE_MAX, "1K");
    SendMessageA(d, WM_COMMAND, IDOK, 0);
    SetDlgItemTextA(d, IDC_FIND_SIZE_MIN, "1K");
    SendDlgItemMessageA(d, IDC_FIND_DATE_ON, BM_CLICK, 0, 0);
    SetDlgItemTextA(d, IDC_FIND_DATE_FROM, "1979");
    SendMessageA(d, WM_COMMAND, IDOK, 0);
    SetDlgItemTextA(d, IDC_FIND_DATE_FROM, "1980");
    SetDlgItemTextA(d, IDC_FIND_PATTERNS, "*.zzz");
  }));
  ASSERT_EQ(3u, boxes.boxes.size());
  EXPECT_EQ("サイズの入力が不適切です", boxes.boxes[0].text);
  EXPECT_EQ("日付の入力が不適切です\n（年は1980以降としてください）", boxes.boxes[1].text);
  EXPECT_EQ("検索ファイルは見つかりませんでした\nFile : *.zzz\nPath :" + dir_, boxes.boxes[2].text);
  EXPECT_EQ(ListingMode::Directory, list_->Mode());
}

}  // namespace
