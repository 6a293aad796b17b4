/*
 * Drives the list control's entry-editing commands (rename, upper case, attributes, time stamps
 * and new directory) against real files in a scratch folder made for each test. Each test opens a
 * list through the fixture and puts the cursor or marks on entries. Run then sends the command
 * with SendMessageA while a ModalScript gives one scripted step to each dialog that opens, in
 * turn. BoxRecorder collects the message boxes shown and is built with the answers a test means to
 * give. The tests check both the texts shown and the state the files are left in.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/settings_record.h"
#include "core/settings_table.h"
#include "filer/ops/copy_dialog_ids.h"
#include "filer/ops/entry_edit_ids.h"
#include "framework/w_path.h"
#include "tests/support/box_recorder.h"
#include "tests/support/dialog_input.h"
#include "tests/support/list_host.h"
#include "tests/support/modal_script.h"
#include "tests/support/scratch.h"
#include "tests/win/entryedit/dialog_acts.h"

namespace {

using test_support::BoxRecorder;
using test_support::IsDirectory;
using test_support::IsFile;
using test_support::WriteFileBytes;

// Command identifiers sent to the list window as the WM_COMMAND wParam; each test passes one of
// them to Run.
constexpr int kRename = 0xB480, kUpper = 0xB481, kTimeStamps = 0xB485, kAttributes = 0xB501, kMakeDirectory = 0xB606;

// Reads a window title into a 256-byte buffer, so a longer title comes back cut to 255 bytes plus
// the terminator.
std::string Caption(HWND window) {
  char text[256] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

// The name a folder holds for a file, in the spelling the file system keeps.
std::string StoredName(const std::string& path) { return StoredFileName(path.c_str()); }

// Fixture for the entry-edit tests: each test gets its own scratch folder, default settings it may
// change before Open, and a ListHost that holds the list windows.
class EntryEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The scratch folder is keyed by the running test's name, so tests never see one another's
    // files.
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    dir_ = test_support::ScratchDir("entryedit", name);
    ApplySettingsDefaults(SettingsKeyTable(), &settings_);
    host_ = new test_support::ListHost();
  }
  void TearDown() override {
    // The host goes first, then the process's current directory moves to the drive root so it no
    // longer rests in the scratch folder.
    delete host_;
    SetCurrentDirectoryA("C:\\");
  }
  // Opens a list on the path with this fixture's settings and stores it in list_, the window Run
  // sends its commands to; Open must come before Run.
  FileListControl* Open(const std::string& where) { return list_ = host_->Open(where, &settings_); }
  // Sends the command; each step acts on the newest dialog of this thread.
  bool Run(int id, const std::vector<std::function<void(HWND)>>& acts) {
    test_support::ModalScript script;
    test_support::ActOnEachDialog(script, acts);
    // SendMessageA returns only once the command and any modal dialog it opened have finished, so
    // the scripted steps run inside that dialog's loop; Run returns what script.Run reports.
    return script.Run([&] { SendMessageA(list_->hwnd, WM_COMMAND, id, 0); });
  }
  std::string dir_;
  Settings settings_{};
  // Created in SetUp and deleted in TearDown.
  test_support::ListHost* host_ = nullptr;
  FileListControl* list_ = nullptr;
};

// With Ren_woExt set, only the 6 letters of "readme" are selected in "readme.txt"; with it
// cleared, all 10 are. "Makefile" has no dot, so all 8 are selected even with the setting on.
TEST_F(EntryEditTest, RenameDialogSelectsTheBaseNameAndRenames) {
  WriteFileBytes(dir_ + "\\readme.txt", "r");
  WriteFileBytes(dir_ + "\\Makefile", "m");
  struct Case {
    const char* name;
    bool keepExtension;
    DWORD selectionEnd;
  };
  for (const Case c : {Case{"readme.txt", true, 6}, Case{"readme.txt", false, 10}, Case{"Makefile", true, 8}}) {
    SCOPED_TRACE(c.name);
    settings_.Ren_woExt = c.keepExtension;
    Open(dir_);
    test_support::PutCursorOn(list_, c.name);
    std::string title, label, field;
    // 99 lies outside every expected range, so a step that never ran fails the start and end
    // checks instead of passing on zero.
    DWORD start = 99, end = 99;
    ASSERT_TRUE(Run(kRename, {[&](HWND d) {
      title = Caption(d);
      label = test_support::ItemText(d, IDC_RENAME_LABEL);
      field = test_support::ItemText(d, IDC_RENAME_NAME);
      // The selection is made by a message posted at the start, which runs before any timer.
      SendDlgItemMessageA(d, IDC_RENAME_NAME, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
      // Cancel closes the dialog and leaves the file unchanged for the next case.
      PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
    }}));
    EXPECT_EQ("ファイル名変更", title);
    EXPECT_EQ("変更ファイル : " + dir_ + "\\" + c.name, label);
    EXPECT_EQ(c.name, field);
    EXPECT_EQ(0u, start);
    EXPECT_EQ(c.selectionEnd, end);
  }
  // The upper-case button, then OK: the file takes the new spelling.
  Open(dir_);
  test_support::PutCursorOn(list_, "readme.txt");
  ASSERT_TRUE(Run(kRename, {[&](HWND d) {
    test_support::Click(d, IDC_RENAME_UPPER);
    PostMessageA(d, WM_COMMAND, IDOK, 0);
  }}));
  // StoredName is given the lower-case path but returns the spelling kept on disk; this works
  // because the file system matches names regardless of case.
  EXPECT_EQ("README.TXT", StoredName(dir_ + "\\readme.txt"));
}

// a.txt is marked first and renamed onto the existing taken.txt, so the failure box comes first
// and the continue question second. Cancel stops the run before b.txt's dialog opens; OK goes on
// to b.txt, which the second step renames to b2.txt.
TEST_F(EntryEditTest, FailedRenameIsReportedAndTheRestFollowsTheAnswer) {
  for (const char* name : {"a.txt", "b.txt", "c.txt", "taken.txt"}) WriteFileBytes(dir_ + "\\" + name, name);
  for (int answer : {IDCANCEL, IDOK}) {
    SCOPED_TRACE(answer);
    Open(dir_);
    test_support::Mark(list_, "a.txt");
    test_support::Mark(list_, "b.txt");
    // The error box gets IDOK and the continue question gets the answer under test.
    BoxRecorder boxes({IDOK, answer});
    std::vector<std::function<void(HWND)>> acts = {[&](HWND d) {
      SetDlgItemTextA(d, IDC_RENAME_NAME, "taken.txt");
      PostMessageA(d, WM_COMMAND, IDOK, 0);
    }};
    // A second rename dialog opens only after OK, so only then is a second step supplied.
    if (answer == IDOK)
      acts.push_back([&](HWND d) {
        SetDlgItemTextA(d, IDC_RENAME_NAME, "b2.txt");
        PostMessageA(d, WM_COMMAND, IDOK, 0);
      });
    ASSERT_TRUE(Run(kRename, acts));
    ASSERT_GE(boxes.boxes.size(), 2u);
    EXPECT_EQ("ファイル名が変更できません\n\n" + dir_ + "\\a.txt\n→ " + dir_ + "\\taken.txt", boxes.boxes[0].text);
    EXPECT_EQ("Error!", boxes.boxes[0].caption);
    EXPECT_EQ("残りのファイル処理を続行します\n（CALCEL すると全て中断します）", boxes.boxes[1].text);
    // a.txt keeps its name in both rounds because its rename onto taken.txt failed.
    EXPECT_TRUE(IsFile(dir_ + "\\a.txt"));
    EXPECT_EQ(answer == IDOK, IsFile(dir_ + "\\b2.txt"));
  }
}

// Both marked files are renamed with no dialog and no box. The second name starts with a
// double-byte katakana character, and only the ASCII letters after it change case.
TEST_F(EntryEditTest, UpperCaseCommandRenamesEveryMarkedFile) {
  WriteFileBytes(dir_ + "\\Mixed.Txt", "m");
  WriteFileBytes(dir_ + "\\ヂa.txt", "d");
  Open(dir_);
  test_support::Mark(list_, "Mixed.Txt");
  test_support::Mark(list_, "ヂa.txt");
  BoxRecorder boxes;
  // An empty step list, because this command opens no dialog.
  ASSERT_TRUE(Run(kUpper, {}));
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ("MIXED.TXT", StoredName(dir_ + "\\mixed.txt"));
  EXPECT_EQ("ヂA.TXT", StoredName(dir_ + "\\ヂa.txt"));
}

// one.txt carries only the archive bit and is under the cursor, so the dialog starts from its
// attributes. Read-only and hidden are then ticked, and the result goes to both marked files with
// archive still set.
TEST_F(EntryEditTest, AttributesStartFromTheCursorEntryAndGoToEveryMarkedOne) {
  WriteFileBytes(dir_ + "\\one.txt", "1");
  WriteFileBytes(dir_ + "\\two.txt", "2");
  SetFileAttributesA((dir_ + "\\one.txt").c_str(), FILE_ATTRIBUTE_ARCHIVE);
  Open(dir_);
  test_support::Mark(list_, "one.txt");
  test_support::Mark(list_, "two.txt");
  test_support::PutCursorOn(list_, "one.txt");
  bool archiveChecked = false;
  ASSERT_TRUE(Run(kAttributes, {[&](HWND d) {
    archiveChecked = IsDlgButtonChecked(d, IDC_ATTR_ARCHIVE) == BST_CHECKED;
    test_support::Click(d, IDC_ATTR_READONLY);
    test_support::Click(d, IDC_ATTR_HIDDEN);
    PostMessageA(d, WM_COMMAND, IDOK, 0);
  }}));
  EXPECT_TRUE(archiveChecked);
  for (const char* name : {"one.txt", "two.txt"}) {
    const DWORD a = GetFileAttributesA((dir_ + "\\" + name).c_str());
    EXPECT_EQ(DWORD(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE), a & 0x27) << name;
    // Read-only and hidden are cleared so later runs can rewrite or remove the scratch files.
    SetFileAttributesA((dir_ + "\\" + name).c_str(), FILE_ATTRIBUTE_NORMAL);
  }
}

// IDOK is sent, not posted, for the 1981 values, so the refusal is handled before the step goes
// on; the dialog stays open for the second set of values, which is then posted. Two boxes are
// recorded in that order, and the stamp still becomes 2001-02-03 04:05:06.
TEST_F(EntryEditTest, TimeStampOfATickedRowIsSetAndEarlyYearsAreRefused) {
  const std::string file = dir_ + "\\stamp.txt";
  WriteFileBytes(file, "s");
  CreateDirectoryA((dir_ + "\\sub").c_str(), nullptr);
  Open(dir_);
  test_support::PutCursorOn(list_, "stamp.txt");
  // Writes the seven fields in order, starting at IDC_STAMP_FIELD; values must hold at least seven
  // entries.
  auto fill = [](HWND d, const std::vector<const char*>& values) {
    for (int f = 0; f < 7; ++f) SetDlgItemTextA(d, IDC_STAMP_FIELD + f, values[f]);
  };
  BoxRecorder boxes;
  std::string title;
  ASSERT_TRUE(Run(kTimeStamps, {[&](HWND d) {
    title = Caption(d);
    test_support::Click(d, IDC_STAMP_CHECK);
    fill(d, {"1981", "1", "1", "0", "0", "0", "0"});
    SendMessageA(d, WM_COMMAND, IDOK, 0);  // refused: the dialog stays
    fill(d, {"2001", "2", "3", "4", "5", "6", "000"});
    PostMessageA(d, WM_COMMAND, IDOK, 0);
  }}));
  EXPECT_EQ("ﾀｲﾑｽﾀﾝﾌﾟ変更", title);
  ASSERT_EQ(2u, boxes.boxes.size());
  EXPECT_EQ("1981以前には設定できません", boxes.boxes[0].text);
  EXPECT_EQ("入力時間が不適切です", boxes.boxes[1].text);
  WIN32_FILE_ATTRIBUTE_DATA data;
  ASSERT_TRUE(GetFileAttributesExA(file.c_str(), GetFileExInfoStandard, &data));
  FILETIME local;
  SYSTEMTIME t;
  // The stored write time is in UTC, so it is turned into local time before its fields are
  // compared with what was typed.
  FileTimeToLocalFileTime(&data.ftLastWriteTime, &local);
  FileTimeToSystemTime(&local, &t);
  EXPECT_EQ(2001, t.wYear);
  EXPECT_EQ(2, t.wMonth);
  EXPECT_EQ(3, t.wDay);
  EXPECT_EQ(4, t.wHour);
  EXPECT_EQ(5, t.wMinute);
  EXPECT_EQ(6, t.wSecond);
  // A directory's stamps are not changed.
  test_support::PutCursorOn(list_, "sub");
  // No step is given because for a directory only the refusal box appears; back() reads it after
  // the two earlier boxes.
  ASSERT_TRUE(Run(kTimeStamps, {}));
  EXPECT_EQ("ﾃﾞｨﾚｸﾄﾘのﾀｲﾑｽﾀﾝﾌﾟは変更できません", boxes.boxes.back().text);
}

// A marked file that cannot be changed (here: removed after it was listed) is named in one box
// after the others were changed.
TEST_F(EntryEditTest, AttributeAndTimeChangesThatFailAreReported) {
  // Each case pairs a command with the dialog step that applies a change, the headline of its
  // failure box, and a check that the change reached the file that still exists.
  const struct {
    const char* name;
    int command;
    std::function<void(HWND)> act;
    const char* headline;
    std::function<bool(const std::string&)> changed;
  } cases[] = {
      {"attributes", kAttributes,
       [](HWND d) {
         test_support::Click(d, IDC_ATTR_HIDDEN);
         PostMessageA(d, WM_COMMAND, IDOK, 0);
       },
       "ファイル属性が変更できませんでした",
       [](const std::string& path) { return (GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_HIDDEN) != 0; }},
      {"time stamps", kTimeStamps,
       [](HWND d) {
         test_support::Click(d, IDC_STAMP_CHECK);
         const char* values[7] = {"2001", "2", "3", "4", "5", "6", "0"};
         for (int f = 0; f < 7; ++f) SetDlgItemTextA(d, IDC_STAMP_FIELD + f, values[f]);
         PostMessageA(d, WM_COMMAND, IDOK, 0);
       },
       "タイムスタンプが変更できませんでした",
       [](const std::string& path) {
         WIN32_FILE_ATTRIBUTE_DATA data;
         SYSTEMTIME t = {};
         FILETIME local;
         return GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data) &&
                FileTimeToLocalFileTime(&data.ftLastWriteTime, &local) && FileTimeToSystemTime(&local, &t) &&
                t.wYear == 2001;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each command gets its own folder, named by the command's number, so the second case does not
    // start with the first case's changed kept.txt.
    const std::string dir = test_support::ScratchDir("entryedit", "failed_" + std::to_string(c.command));
    WriteFileBytes(dir + "\\kept.txt", "k");
    WriteFileBytes(dir + "\\gone.txt", "g");
    Open(dir);
    test_support::Mark(list_, "gone.txt");
    test_support::Mark(list_, "kept.txt");
    // gone.txt is deleted after it was listed and marked, so the list still holds an entry whose
    // file no longer exists.
    ASSERT_TRUE(DeleteFileA((dir + "\\gone.txt").c_str()));
    BoxRecorder boxes;
    ASSERT_TRUE(Run(c.command, {c.act}));
    // Exactly one box: the failure is gathered into a single report that names only gone.txt.
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ(std::string(c.headline) + "\n\n" + dir + "\\gone.txt", boxes.boxes[0].text);
    EXPECT_EQ("Error!", boxes.boxes[0].caption);
    EXPECT_TRUE(c.changed(dir + "\\kept.txt"));
    // Clears hidden again so the folder can be reused; in the time-stamp case this changes
    // nothing.
    SetFileAttributesA((dir + "\\kept.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
  }
}

// The same relative path, whose first level has a double-byte name, is asked for twice. The first
// round makes all three levels with no box; the second finds the last level already there and
// reports it once as information.
TEST_F(EntryEditTest, NewDirectoryGetsEveryMissingLevelOnce) {
  Open(dir_);
  for (int round = 0; round < 2; ++round) {
    BoxRecorder boxes;
    ASSERT_TRUE(Run(kMakeDirectory, {[&](HWND d) {
      // A relative path, which is made below the directory the list shows.
      SetDlgItemTextA(d, IDC_GETFN_EDIT, "表\\b\\c");
      PostMessageA(d, WM_COMMAND, IDOK, 0);
    }}));
    EXPECT_TRUE(IsDirectory(dir_ + "\\表\\b\\c"));
    if (round == 1) {
      ASSERT_EQ(1u, boxes.boxes.size());
      EXPECT_EQ("ディレクトリは既に存在します\n\n" + dir_ + "\\表\\b\\c", boxes.boxes[0].text);
      EXPECT_EQ("Information!", boxes.boxes[0].caption);
    } else {
      EXPECT_TRUE(boxes.boxes.empty());
    }
  }
}

// A list file names entries in different folders by full path. After one is renamed, the entry at
// the same index holds the new full path instead of moving or dropping out.
TEST_F(EntryEditTest, ListWindowKeepsTheRenamedEntryInItsPlace) {
  const std::string other = dir_ + "\\other";
  CreateDirectoryA(other.c_str(), nullptr);
  WriteFileBytes(other + "\\old.txt", "o");
  WriteFileBytes(dir_ + "\\z.txt", "z");
  const std::string listFile = dir_ + "\\names.TFL";
  // A header line followed by full paths, each ending in CRLF; the Mode check confirms the list
  // reads this as a list file.
  WriteFileBytes(listFile, "[TovakListFile]\r\n" + dir_ + "\\z.txt\r\n" + other + "\\old.txt\r\n");
  Open(listFile);
  ASSERT_EQ(ListingMode::ListFile, list_->Mode());
  test_support::PutCursorOn(list_, other + "\\old.txt");
  // The index is taken before the rename and read again after it, which shows that the entry kept
  // its place.
  const int index = list_->Cursor();
  ASSERT_TRUE(Run(kRename, {[&](HWND d) {
    SetDlgItemTextA(d, IDC_RENAME_NAME, "new.txt");
    PostMessageA(d, WM_COMMAND, IDOK, 0);
  }}));
  EXPECT_TRUE(IsFile(other + "\\new.txt"));
  ASSERT_NE(nullptr, list_->EntryAt(index));
  EXPECT_EQ(other + "\\new.txt", std::string(list_->EntryAt(index)->Name()));
}

}  // namespace
