#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/settings_table.h"
#include "core/sjis.h"
#include "filer/app/process_state.h"
#include "filer/list/file_list_window.h"
#include "filer/list/sort_dialog_ids.h"
#include "filer/list/tree_dialog_ids.h"
#include "filer/ops/find_dialog_ids.h"
#include "filer/ops/find_files.h"
#include "filer/ops/find_status.h"
#include "filer/ops/tree_walk.h"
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
  // Sends the search command with the dialog filled by fill, then OK; inResults (when given)
  // acts in the results window once it shows and must close it.
  bool Search(const std::function<void(HWND)>& fill, const std::function<bool(HWND)>& inResults = nullptr) {
    test_support::ModalScript script;
    script.Then([&] {
      HWND d = test_support::FindDialog();
      if (!d) return false;
      fill(d);
      return PostMessageA(d, WM_COMMAND, IDOK, 0) != 0;
    });
    if (inResults) script.Then([&] {
      HWND results = test_support::DialogWith(IDC_LISTUP_FILE_INFO);
      return results && inResults(results);
    });
    return script.Run([&] { SendMessageA(list_->hwnd, WM_COMMAND, 0xB623, 0); });
  }
  static FileListControl* ResultsList(HWND results) {
    return static_cast<FileListControl*>(W_Win::GetWin(GetDlgItem(results, IDC_LISTUP_LIST)));
  }
  static std::vector<std::string> Shown(const FileListControl* list) {
    std::vector<std::string> names;
    for (int i = 1; i <= list->Count(); ++i)
      if (!list->EntryAt(i)->IsParent()) names.emplace_back(list->EntryAt(i)->Name());
    std::sort(names.begin(), names.end());
    return names;
  }
  // Notes the mode and the hits of the results window, then closes it with the button.
  std::function<bool(HWND)> NoteAndClose(ListingMode* mode, std::vector<std::string>* shown, int button = IDCANCEL) {
    return [=](HWND results) {
      FileListControl* list = ResultsList(results);
      if (!list) return false;
      *mode = list->Mode();
      *shown = Shown(list);
      return PostMessageA(results, WM_COMMAND, button, 0) != 0;
    };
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

// The walk names each entry by its path below the top, whatever order the directories list
// their entries in, and visits a directory before what it holds.
TEST_F(FindTest, TheWalkNamesEveryEntryByItsPathBelowTheTop) {
  const std::string top = dir_ + "\\walk";
  const std::vector<std::string> tree = {"d1\\", "d1\\e1\\", "d1\\e1\\deep.txt", "d1\\e2\\", "d1\\one.txt",
                                         "d2\\", "d2\\two.txt", "d3\\", "top.txt", "z.txt"};
  CreateDirectoryA(top.c_str(), nullptr);
  for (const std::string& path : tree) {
    if (path.back() == '\\')
      ASSERT_TRUE(CreateDirectoryA((top + "\\" + path).c_str(), nullptr)) << path;
    else
      ASSERT_TRUE(WriteFileBytes(top + "\\" + path, "x")) << path;
  }
  std::vector<std::string> visited;
  ASSERT_TRUE(WalkTree(top, [&](const std::string& relative, const WIN32_FIND_DATAA& data) {
    visited.push_back(relative + ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? "\\" : ""));
    return true;
  }));
  for (const std::string& path : visited) {
    const size_t cut = path.find_last_of('\\', path.size() - 2);
    if (cut == std::string::npos) continue;
    const auto parent = std::find(visited.begin(), visited.end(), path.substr(0, cut + 1));
    EXPECT_TRUE(parent != visited.end() && parent < std::find(visited.begin(), visited.end(), path)) << path;
  }
  std::sort(visited.begin(), visited.end());
  EXPECT_EQ(tree, visited);
}

TEST_F(FindTest, MarkedDirectoriesKeepTheirHitsApart) {
  find_rules::Criteria c;
  c.patterns = "x.txt";
  std::vector<std::string> hits = FindFiles({dir_ + "\\A", dir_ + "\\B"}, dir_, c, false, false);
  EXPECT_EQ((std::vector<std::string>{"A\\x.txt", "B\\x.txt"}), hits);
}

// A directory whose name ends in a trail byte that is a separator's byte ("表") keeps a
// separator of its own before the names below it.
TEST_F(FindTest, NamesEndingInASeparatorByteKeepTheirSeparator) {
  ASSERT_TRUE(CreateDirectoryA((dir_ + "\\表").c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryA((dir_ + "\\表\\表").c_str(), nullptr));
  WriteFileBytes(dir_ + "\\表\\表\\y.txt", "y");
  find_rules::Criteria c;
  c.patterns = "y.txt";
  const std::vector<std::string> hits = FindFiles({dir_}, dir_, c, false, false);
  ASSERT_EQ((std::vector<std::string>{"表\\表\\y.txt"}), hits);
  EXPECT_TRUE(test_support::IsFile(dir_ + "\\" + hits[0]));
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

// The hits are shown in the results window as a list file whose names are relative to the
// searched directory; Cancel leaves the main list where it is.
TEST_F(FindTest, DialogSearchShowsTheHitsAsAListFile) {
  list_ = host_->Open(dir_, &settings_);
  BoxRecorder boxes;
  ListingMode mode = ListingMode::Directory;
  std::vector<std::string> shown;
  ASSERT_TRUE(Search([](HWND d) { SetDlgItemTextA(d, IDC_FIND_PATTERNS, "*.doc;*.bin"); }, NoteAndClose(&mode, &shown)));
  EXPECT_TRUE(boxes.boxes.empty());
  ASSERT_EQ(ListingMode::ListFile, mode);
  EXPECT_EQ((std::vector<std::string>{"sub\\b.doc", "sub\\c.bin"}), shown);
  EXPECT_EQ(ListingMode::Directory, list_->Mode());
  EXPECT_EQ(dir_, list_->CurrentDirectory());
  // The last result opens again without a search; Esc in its list closes the window.
  shown.clear();
  ASSERT_TRUE(Search([](HWND d) { SendDlgItemMessageA(d, IDC_FIND_LAST_RESULT, BM_CLICK, 0, 0); },
                     [&](HWND results) {
                       FileListControl* list = ResultsList(results);
                       mode = list->Mode();
                       shown = Shown(list);
                       return PostMessageA(list->hwnd, WM_COMMAND, 0xB905, 0) != 0;
                     }));
  EXPECT_EQ(ListingMode::ListFile, mode);
  EXPECT_EQ((std::vector<std::string>{"sub\\b.doc", "sub\\c.bin"}), shown);
  EXPECT_EQ(ListingMode::Directory, list_->Mode());
}

// A kept result opened again shows the hits that are still there, without a word about those
// that have gone since.
TEST_F(FindTest, LastResultLeavesGoneHitsOutQuietly) {
  list_ = host_->Open(dir_, &settings_);
  ListingMode mode = ListingMode::Directory;
  std::vector<std::string> shown;
  ASSERT_TRUE(Search([](HWND d) { SetDlgItemTextA(d, IDC_FIND_PATTERNS, "*.doc;*.bin"); }, NoteAndClose(&mode, &shown)));
  ASSERT_EQ((std::vector<std::string>{"sub\\b.doc", "sub\\c.bin"}), shown);
  ASSERT_TRUE(DeleteFileA((dir_ + "\\sub\\c.bin").c_str()));
  BoxRecorder boxes;
  shown.clear();
  ASSERT_TRUE(Search([](HWND d) { SendDlgItemMessageA(d, IDC_FIND_LAST_RESULT, BM_CLICK, 0, 0); },
                     NoteAndClose(&mode, &shown)));
  EXPECT_TRUE(boxes.boxes.empty()) << boxes.boxes.front().text;
  EXPECT_EQ(ListingMode::ListFile, mode);
  EXPECT_EQ((std::vector<std::string>{"sub\\b.doc"}), shown);
}

// The three lines describe the cursor hit; OK takes the main list to the hit's directory with
// the cursor on it.
TEST_F(FindTest, OkHandsTheCursorHitToTheMainList) {
  list_ = host_->Open(dir_, &settings_);
  BoxRecorder boxes;
  std::string lines[3];
  bool placed = false;
  // The list tells the window of the move by a posted note: the lines are read a step later.
  ASSERT_TRUE(Search([](HWND d) { SetDlgItemTextA(d, IDC_FIND_PATTERNS, "*.doc;*.bin"); },
                     [&](HWND results) {
                       if (!placed) {
                         test_support::PutCursorOn(ResultsList(results), "sub\\c.bin");
                         placed = true;
                         return false;
                       }
                       const int ids[] = {IDC_LISTUP_DIR_NAME, IDC_LISTUP_FILE_NAME, IDC_LISTUP_FILE_INFO};
                       for (int i = 0; i < 3; ++i) lines[i] = test_support::ItemText(results, ids[i]);
                       return PostMessageA(results, WM_COMMAND, IDOK, 0) != 0;
                     }));
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ("Dir : " + dir_ + "\\sub", lines[0]);
  EXPECT_EQ("File: c.bin", lines[1]);
  EXPECT_EQ("      2000 byte", lines[2]);
  EXPECT_EQ(ListingMode::Directory, list_->Mode());
  EXPECT_TRUE(sjis::EqualNoCase(dir_ + "\\sub", list_->CurrentDirectory())) << list_->CurrentDirectory();
  ASSERT_NE(nullptr, list_->CursorEntry());
  EXPECT_EQ("c.bin", list_->CursorEntry()->Name());
  // The hits as the window showed them stay in the results file.
  const std::string kept = test_support::ReadFileBytes(dir_ + "\\config\\TovFind.TFL");
  EXPECT_NE(std::string::npos, kept.find("sub\\b.doc\r\n"));
  EXPECT_NE(std::string::npos, kept.find("sub\\c.bin\r\n"));
}

// Enter on a directory hit asks before it hands the directory back; the main list enters it.
TEST_F(FindTest, EnterOnADirectoryHitAsksAndEntersIt) {
  list_ = host_->Open(dir_, &settings_);
  BoxRecorder boxes({IDCANCEL, IDOK});
  ASSERT_TRUE(Search(
      [](HWND d) {
        SetDlgItemTextA(d, IDC_FIND_PATTERNS, "su*");
        SendDlgItemMessageA(d, IDC_FIND_DIRS, BM_CLICK, 0, 0);
      },
      [&](HWND results) {
        FileListControl* hits = ResultsList(results);
        test_support::PutCursorOn(hits, "sub");
        SendMessageA(hits->hwnd, WM_COMMAND, 0xB181, 0);  // answered Cancel: the window stays
        SendMessageA(hits->hwnd, WM_COMMAND, 0xB181, 0);
        return true;
      }));
  ASSERT_EQ(2u, boxes.boxes.size());
  for (const test_support::RecordedBox& box : boxes.boxes) {
    EXPECT_EQ("指定のディレクトリ／圧縮ファイルに移ります\n\n" + dir_ + "\\sub", box.text);
    EXPECT_EQ("カレントディレクトリ変更確認", box.caption);
  }
  EXPECT_TRUE(sjis::EqualNoCase(dir_ + "\\sub", list_->CurrentDirectory())) << list_->CurrentDirectory();
}

// Without a kept result there is nothing to open: no results window stays, and the main list
// stays where it is.
TEST_F(FindTest, LastResultWithoutTheFileOpensNothing) {
  list_ = host_->Open(dir_, &settings_);
  BoxRecorder boxes;
  DeleteFileA((dir_ + "\\config\\TovFind.TFL").c_str());
  ASSERT_TRUE(Search([](HWND d) { SendDlgItemMessageA(d, IDC_FIND_LAST_RESULT, BM_CLICK, 0, 0); }));
  EXPECT_EQ(nullptr, test_support::DialogWith(IDC_LISTUP_FILE_INFO));
  EXPECT_EQ(ListingMode::Directory, list_->Mode());
  EXPECT_EQ(dir_, list_->CurrentDirectory());
}

// The two buttons are the results list's own commands: sorting opens the sort dialog, saving
// offers to overwrite the results file.
TEST_F(FindTest, SortAndSaveButtonsWorkOnTheResults) {
  list_ = host_->Open(dir_, &settings_);
  BoxRecorder boxes({IDCANCEL});
  HWND results = nullptr;
  bool sortShown = false;
  test_support::ModalScript script;
  script
      .Then([&] {
        HWND d = test_support::FindDialog();
        if (!d) return false;
        SetDlgItemTextA(d, IDC_FIND_PATTERNS, "*.doc");
        return PostMessageA(d, WM_COMMAND, IDOK, 0) != 0;
      })
      .Then([&] {
        results = test_support::DialogWith(IDC_LISTUP_FILE_INFO);
        return results && PostMessageA(results, WM_COMMAND, IDC_LISTUP_SORT, 0) != 0;
      })
      .Then([&] {
        HWND sort = test_support::DialogWith(IDC_SORT_ASCENDING);
        if (!sort) return false;
        sortShown = true;
        return PostMessageA(sort, WM_COMMAND, IDCANCEL, 0) != 0;
      })
      .Then([&] {
        if (test_support::DialogWith(IDC_SORT_ASCENDING)) return false;
        SendMessageA(results, WM_COMMAND, IDC_LISTUP_SAVE, 0);
        return PostMessageA(results, WM_COMMAND, IDCANCEL, 0) != 0;
      });
  ASSERT_TRUE(script.Run([&] { SendMessageA(list_->hwnd, WM_COMMAND, 0xB623, 0); }));
  EXPECT_TRUE(sortShown);
  ASSERT_EQ(1u, boxes.boxes.size());
  EXPECT_EQ(0u, boxes.boxes[0].text.find("リストファイルに上書き保存しますか？")) << boxes.boxes[0].text;
  EXPECT_NE(std::string::npos, boxes.boxes[0].text.find("TovFind.TFL")) << boxes.boxes[0].text;
}

// The tree button fills the directory field with the directory chosen in the tree.
TEST_F(FindTest, TreeButtonChoosesTheDirectorySearched) {
  list_ = host_->Open(dir_, &settings_);
  HWND find = nullptr;
  ListingMode mode = ListingMode::Directory;
  std::vector<std::string> shown;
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
      })
      .Then([&] {
        HWND results = test_support::DialogWith(IDC_LISTUP_FILE_INFO);
        return results && NoteAndClose(&mode, &shown)(results);
      });
  ASSERT_TRUE(script.Run([&] { SendMessageA(list_->hwnd, WM_COMMAND, 0xB623, 0); }));
  EXPECT_EQ((std::vector<std::string>{"x.txt"}), shown);
}

// The stop button of the status window pressed as the search meets its 100th entry.
void StopAtEntry100(HWND status, unsigned long entries) {
  if (entries == 100 && status) SendMessageA(status, WM_COMMAND, IDCANCEL, 0);
}

// The stop button, confirmed, ends the search there: what was found so far is shown, and no
// "nothing found" box appears.
TEST_F(FindTest, StopEndsTheSearchEarly) {
  constexpr int kDirectories = 60, kFilesEach = 10;
  CreateDirectoryA((dir_ + "\\many").c_str(), nullptr);
  for (int d = 0; d < kDirectories; ++d) {
    const std::string sub = dir_ + "\\many\\d" + std::to_string(d);
    ASSERT_TRUE(CreateDirectoryA(sub.c_str(), nullptr));
    for (int f = 0; f < kFilesEach; ++f) WriteFileBytes(sub + "\\f" + std::to_string(f) + ".dat", "");
  }
  list_ = host_->Open(dir_, &settings_);
  const FindEntryHook previous = SetFindEntryHook(StopAtEntry100);
  BoxRecorder boxes({IDYES});
  ListingMode mode = ListingMode::Directory;
  std::vector<std::string> shown;
  ASSERT_TRUE(Search([](HWND d) { SetDlgItemTextA(d, IDC_FIND_PATTERNS, "*.dat"); }, NoteAndClose(&mode, &shown)));
  SetFindEntryHook(previous);
  ASSERT_EQ(1u, boxes.boxes.size());
  EXPECT_EQ("検索を中止します", boxes.boxes[0].text);
  EXPECT_EQ("検索", boxes.boxes[0].caption);
  // At most 100 entries were met: fewer hits than that, and at least the files of the first
  // directory entered below "many" (every directory there holds only hits).
  EXPECT_EQ(ListingMode::ListFile, mode);
  EXPECT_GT(shown.size(), 0u);
  EXPECT_LT(shown.size(), 100u);
  EXPECT_EQ(nullptr, test_support::DialogWith(IDC_FINDST_FILES)) << "the status window is gone";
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
