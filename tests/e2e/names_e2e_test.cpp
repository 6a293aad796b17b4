// Names the code page cannot hold, with a real Tovak.exe. A Unicode program made each file
// beside the file whose name the ANSI functions would hand for it (a¥b.txt beside a\b.txt,
// café.txt beside cafe.txt, ü.txt beside u.txt, a full-width quote, Hangul beside x.txt).
// Each command works on the exact files the user chose: afterwards every other file is byte
// for byte as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "filer/ops/entry_edit_ids.h"
#include "filer/ops/sync_dialog_ids.h"
#include "framework/w_exact.h"
#include "tests/support/availability.h"
#include "tests/support/scratch.h"
#include "tests/support/wide_files.h"
#include "tovak_processes.h"

namespace {

using namespace e2e;
using test_support::ExactContent;
using test_support::LookAlike;
using test_support::LookAlikeContent;
using test_support::LookAlikes;
using test_support::ReadWide;
using test_support::Wide;

constexpr int kPromptPath = 5351;
constexpr int kDeleteButton = 242;

std::string Written(const LookAlike& pair) { return ExactFromWide(pair.exact); }

// Whether a listing row shows the name: its base, blanks up to the extension column, and its
// extension (the rows show the two apart).
bool RowShows(const std::string& row, const std::string& name) {
  const size_t dot = name.rfind('.');
  const std::string base = name.substr(0, dot), extension = dot == std::string::npos ? "" : name.substr(dot);
  size_t at = row.find_first_not_of(' ');
  if (at == std::string::npos || row.compare(at, base.size(), base) != 0) return false;
  at += base.size();
  if (!extension.empty()) {
    at = row.find_first_not_of(' ', at);
    if (at == std::string::npos || row.compare(at, extension.size(), extension) != 0) return false;
    at += extension.size();
  }
  return at == row.size() || row[at] == ' ';
}

class NamesE2e : public ::testing::Test {
 protected:
  void TearDown() override { EndAllInstances(); }

  void Start(const std::string& dir) {
    ASSERT_TRUE(program_.Start("\"" + dir + "\"") && WaitForInstances(1)) << ScreenReport();
    main = MainWindows()[0];
    list = FindWindowExA(main, nullptr, "FileListControl", nullptr);
    ASSERT_NE(nullptr, list);
    ASSERT_TRUE(WaitFor([&] { return Caption(main) == "Tovak - " + dir; })) << Caption(main);
  }

  // The row of each written name in the list (1 is the parent entry), from the listing the
  // filer copies to the clipboard: one line for the location, then one per row.
  int RowOf(const std::string& name) {
    const std::string text = CopiedListing(main);
    int row = 0;
    for (size_t at = 0; at < text.size(); ++row) {
      const size_t end = text.find("\r\n", at);
      const std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
      if (row > 0 && RowShows(line, name)) return row;
      at = end == std::string::npos ? text.size() : end + 2;
    }
    ADD_FAILURE() << name << " is not listed:\n" << text;
    return -1;
  }

  void MarkRow(int row) {
    ASSERT_GT(row, 1);
    PostMessageA(list, WM_COMMAND, 0xB210, 0);
    for (int i = 1; i < row; ++i) PostMessageA(list, WM_COMMAND, 0xB201, 0);
    PostMessageA(list, WM_COMMAND, 0xB301, 0);
  }

  void CursorOnRow(int row) {
    ASSERT_GT(row, 1);
    PostMessageA(list, WM_COMMAND, 0xB210, 0);
    for (int i = 1; i < row; ++i) PostMessageA(list, WM_COMMAND, 0xB201, 0);
  }

  // Marks the exact name of every pair.
  void MarkExactNames() {
    std::vector<int> rows;
    for (const LookAlike& pair : LookAlikes()) rows.push_back(RowOf(Written(pair)));
    for (int row : rows) ASSERT_NO_FATAL_FAILURE(MarkRow(row));
  }

  HWND WaitForDialog(const char* title) {
    HWND dialog = nullptr;
    EXPECT_TRUE(WaitFor([&] { return (dialog = ProcessDialog(main, title)) != nullptr; })) << ScreenReport();
    return dialog;
  }

  void AnswerPrompt(const char* title, const std::string& target) {
    const HWND prompt = WaitForDialog(title);
    ASSERT_NE(nullptr, prompt);
    const HWND edit = FindWindowExA(GetDlgItem(prompt, kPromptPath), nullptr, "Edit", nullptr);
    ASSERT_NE(nullptr, edit);
    SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(target.c_str()));
    PostMessageA(prompt, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(prompt); })) << ScreenReport();
  }

  ProgramDir program_{"names_e2e"};
  HWND main = nullptr, list = nullptr;
};

// Every look-alike (the one a wrong name would have reached) is as it was.
void ExpectLookAlikesUntouched(const std::wstring& dir) {
  for (const LookAlike& pair : LookAlikes())
    EXPECT_EQ(ReadWide(dir + L"\\" + pair.lookAlike), LookAlikeContent(pair)) << ExactFromWide(pair.lookAlike);
}

// Waits until each exact file is in (or gone from) dir with its content.
bool ExactFilesAre(const std::wstring& dir, bool present) {
  for (const LookAlike& pair : LookAlikes()) {
    bool exists = false;
    const std::string content = ReadWide(dir + L"\\" + pair.exact, &exists);
    if (exists != present || (present && content != ExactContent(pair))) return false;
  }
  return true;
}

std::string FreshTree(const char* name) {
  const std::string dir = test_support::ScratchPath("names_e2e\\") + name;
  test_support::MakeDirWide(Wide(test_support::ScratchPath("names_e2e")));
  test_support::RemoveTreeWide(Wide(dir));
  EXPECT_TRUE(test_support::MakeLookAlikes(Wide(dir)));
  return dir;
}

std::string FreshEmpty(const std::string& dir) {
  test_support::RemoveTreeWide(Wide(dir));
  EXPECT_TRUE(test_support::MakeDirWide(Wide(dir)));
  return dir;
}

TEST_F(NamesE2e, DeletingTheExactNamesLeavesEveryLookAlike) {
  const std::string dir = FreshTree("delete");
  Settings settings = program_.DefaultSettings();
  settings.ChkDelDir = 0;
  program_.WriteSettings(settings);
  ASSERT_NO_FATAL_FAILURE(Start(dir));
  ASSERT_NO_FATAL_FAILURE(MarkExactNames());
  PostMessageA(main, WM_COMMAND, 0xB406, 0);
  const HWND question = WaitForDialog("ﾌｧｲﾙ削除確認");
  ASSERT_NE(nullptr, question);
  PostMessageA(question, WM_COMMAND, kDeleteButton, 0);
  EXPECT_TRUE(WaitFor([&] { return ExactFilesAre(Wide(dir), false); })) << ScreenReport();
  ExpectLookAlikesUntouched(Wide(dir));
}

TEST_F(NamesE2e, CopyAndMoveAcrossDrivesKeepTheExactNames) {
  struct Case {
    const char* what;
    int command;
    const char* title;
    std::string target;
    bool move;
  };
  const std::string small = test_support::SmallDriveDir("names");
  std::vector<Case> cases = {
      {"copy", 0xB400, "ﾌｧｲﾙ ｺﾋﾟｰ", test_support::ScratchPath("names_e2e\\copied"), false},
      {"move to another volume", 0xB405, "ﾌｧｲﾙ 移動", small, true},
  };
  SKIP_OR_FAIL_UNLESS_AVAILABLE(!small.empty(), "no small volume for the move across drives");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string dir = FreshTree(c.move ? "move" : "copy");
    FreshEmpty(c.target);
    ASSERT_NO_FATAL_FAILURE(Start(dir));
    ASSERT_NO_FATAL_FAILURE(MarkExactNames());
    PostMessageA(main, WM_COMMAND, c.command, 0);
    ASSERT_NO_FATAL_FAILURE(AnswerPrompt(c.title, c.target));
    if (c.move) {
      // Across drives the sources go after the question, once every copy is complete.
      const HWND question = WaitForDialog("移動確認");
      ASSERT_NE(nullptr, question);
      PostMessageA(question, WM_COMMAND, IDYES, 0);
    }
    EXPECT_TRUE(WaitFor([&] {
      return ExactFilesAre(Wide(c.target), true) && (!c.move || ExactFilesAre(Wide(dir), false));
    })) << ScreenReport();
    EXPECT_TRUE(ExactFilesAre(Wide(dir), !c.move));
    // Only the chosen files arrived, under their own names.
    std::vector<std::wstring> expected;
    for (const LookAlike& pair : LookAlikes()) expected.push_back(pair.exact);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(test_support::WideNamesIn(Wide(c.target)), expected);
    ExpectLookAlikesUntouched(Wide(dir));
    EndAllInstances();
  }
  test_support::RemoveTreeWide(Wide(small));  // the small volume is shared by later tests
}

TEST_F(NamesE2e, RenamingTheExactFileLeavesItsLookAlike) {
  const std::string dir = FreshTree("rename");
  ASSERT_NO_FATAL_FAILURE(Start(dir));
  for (const LookAlike& pair : LookAlikes()) {
    SCOPED_TRACE(Written(pair));
    ASSERT_NO_FATAL_FAILURE(CursorOnRow(RowOf(Written(pair))));
    PostMessageA(main, WM_COMMAND, 0xB480, 0);
    const HWND dialog = WaitForDialog("ファイル名変更");
    ASSERT_NE(nullptr, dialog);
    // The field holds the written name; the user adds to it.
    char shown[512] = {};
    GetDlgItemTextA(dialog, IDC_RENAME_NAME, shown, sizeof shown);
    EXPECT_EQ(Written(pair), shown);
    const std::string renamed = Written(pair) + ".renamed";
    SetDlgItemTextA(dialog, IDC_RENAME_NAME, renamed.c_str());
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(WaitFor([&] { return ReadWide(Wide(dir) + L"\\" + pair.exact + L".renamed") == ExactContent(pair); }))
        << ScreenReport();
    EXPECT_FALSE(test_support::ExistsWide(Wide(dir) + L"\\" + pair.exact));
  }
  ExpectLookAlikesUntouched(Wide(dir));
}

TEST_F(NamesE2e, SyncCopiesTheExactNames) {
  const std::string dir = FreshTree("sync");
  const std::string target = FreshEmpty(test_support::ScratchPath("names_e2e\\synced"));
  ASSERT_NO_FATAL_FAILURE(Start(dir));
  PostMessageA(list, WM_COMMAND, 0xB410, 0);
  const HWND dialog = WaitForDialog("ﾃﾞｨﾚｸﾄﾘの同期");
  ASSERT_NE(nullptr, dialog);
  SetDlgItemTextA(dialog, IDC_SYNC_DIR1, dir.c_str());
  SetDlgItemTextA(dialog, IDC_SYNC_DIR2, target.c_str());
  for (int id : {IDC_SYNC_BOTH, IDC_SYNC_TWO_TO_ONE, IDC_SYNC_DELETE})
    SendDlgItemMessageA(dialog, id, BM_SETCHECK, BST_UNCHECKED, 0);
  for (int id : {IDC_SYNC_ONE_TO_TWO, IDC_SYNC_OVERWRITE}) SendDlgItemMessageA(dialog, id, BM_SETCHECK, BST_CHECKED, 0);
  PostMessageA(dialog, WM_COMMAND, IDOK, 0);
  EXPECT_TRUE(WaitFor([&] { return ExactFilesAre(Wide(target), true); })) << ScreenReport();
  ExpectLookAlikesUntouched(Wide(target));
  ExpectLookAlikesUntouched(Wide(dir));
  EXPECT_TRUE(ExactFilesAre(Wide(dir), true));
}

}  // namespace
