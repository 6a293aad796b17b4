#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/dir_path.h"
#include "core/settings_table.h"
#include "core/sjis.h"
#include "core/sync_rules.h"
#include "filer/app/process_state.h"
#include "filer/list/browse_dialog_ids.h"
#include "filer/ops/copy_dialog_ids.h"
#include "filer/ops/path_search_status_ids.h"
#include "filer/ops/sync_dialog_ids.h"
#include "filer/ops/sync.h"
#include "filer/ops/sync_status.h"
#include "tests/support/box_recorder.h"
#include "tests/support/dialog_input.h"
#include "tests/support/fault_drive.h"
#include "tests/support/list_host.h"
#include "tests/support/modal_script.h"
#include "tests/support/scoped_value.h"
#include "tests/support/scratch.h"
#include "tests/support/wide_files.h"

namespace {

using test_support::BoxRecorder;
using test_support::IsFile;
using test_support::ReadFileBytes;

// Writes a file with its last-write time a number of days after 2001-01-01.
void Make(const std::string& path, const std::string& data, int day) {
  ASSERT_TRUE(test_support::WriteFileBytes(path, data)) << path;
  SYSTEMTIME t = {2001, 1, 0, 1, 0, 0, 0, 0};
  FILETIME f;
  SystemTimeToFileTime(&t, &f);
  ULARGE_INTEGER u = {{f.dwLowDateTime, f.dwHighDateTime}};
  u.QuadPart += uint64_t(day) * 864000000000ull;
  f.dwLowDateTime = u.LowPart;
  f.dwHighDateTime = u.HighPart;
  HANDLE h = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  SetFileTime(h, nullptr, nullptr, &f);
  CloseHandle(h);
}

class SyncTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    const std::string top = test_support::ScratchDir("sync", name);
    one_ = top + "\\one";
    two_ = top + "\\two";
    CreateDirectoryA(one_.c_str(), nullptr);
    CreateDirectoryA(two_.c_str(), nullptr);
    CreateDirectoryA((one_ + "\\sub").c_str(), nullptr);
    Make(one_ + "\\new.txt", "one new", 20);
    Make(one_ + "\\old.txt", "one old", 10);
    Make(one_ + "\\sub\\inner.txt", "inner", 10);
    Make(two_ + "\\new.txt", "two old", 10);
    Make(two_ + "\\old.txt", "two new", 20);
    Make(two_ + "\\extra.txt", "extra", 10);
  }
  std::string one_, two_;
};

TEST_F(SyncTest, OneWayCopiesTheNewerFilesAndWhatTheTargetLacks) {
  BoxRecorder boxes;
  ASSERT_EQ(1, Synchronize(nullptr, one_, two_, sync_rules::kOneToTwo, 0));
  EXPECT_EQ("one new", ReadFileBytes(two_ + "\\new.txt"));
  EXPECT_EQ("two new", ReadFileBytes(two_ + "\\old.txt")) << "a newer target file stays";
  EXPECT_EQ("inner", ReadFileBytes(two_ + "\\sub\\inner.txt"));
  EXPECT_TRUE(IsFile(two_ + "\\extra.txt"));
  EXPECT_FALSE(IsFile(one_ + "\\extra.txt")) << "one way only";
}

// A synchronised copy carries the read-only, hidden and system marks of its source, for files
// new on the other side, files that replace older ones, and directories made there.
TEST_F(SyncTest, CopiesKeepReadOnlyHiddenAndSystem) {
  struct Case {
    const char* name;
    DWORD attributes;
    bool directory;
  } cases[] = {
      {"ro.txt", FILE_ATTRIBUTE_READONLY, false},
      {"hidden.txt", FILE_ATTRIBUTE_HIDDEN, false},
      {"system.txt", FILE_ATTRIBUTE_SYSTEM, false},
      {"new.txt", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM, false},  // replaces
      {"hdir", FILE_ATTRIBUTE_HIDDEN, true},
  };
  constexpr DWORD kMarks = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  for (const Case& c : cases) {
    const std::string path = one_ + "\\" + c.name;
    if (c.directory)
      ASSERT_TRUE(CreateDirectoryA(path.c_str(), nullptr));
    else if (std::string(c.name) != "new.txt")
      Make(path, c.name, 30);
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), c.attributes)) << c.name;
  }
  BoxRecorder boxes;
  ASSERT_EQ(1, Synchronize(nullptr, one_, two_, sync_rules::kOneToTwo, 0));
  for (const Case& c : cases) {
    const DWORD copied = GetFileAttributesA((two_ + "\\" + c.name).c_str());
    ASSERT_NE(INVALID_FILE_ATTRIBUTES, copied) << c.name;
    EXPECT_EQ(c.attributes, copied & kMarks) << c.name;
  }
  EXPECT_EQ("one new", ReadFileBytes(two_ + "\\new.txt"));
  EXPECT_TRUE(boxes.boxes.empty());
  for (const Case& c : cases) {
    SetFileAttributesA((one_ + "\\" + c.name).c_str(), FILE_ATTRIBUTE_NORMAL);
    SetFileAttributesA((two_ + "\\" + c.name).c_str(), FILE_ATTRIBUTE_NORMAL);
  }
}

TEST_F(SyncTest, OptionsDeleteWhatTheSourceLacksAndOverwriteWhatever) {
  SetFileAttributesA((two_ + "\\extra.txt").c_str(), FILE_ATTRIBUTE_READONLY);
  BoxRecorder boxes;
  ASSERT_EQ(1, Synchronize(nullptr, one_, two_, sync_rules::kOneToTwo,
                           sync_rules::kDeleteMissing | sync_rules::kOverwriteAlways));
  EXPECT_FALSE(IsFile(two_ + "\\extra.txt")) << "deleted without a question for protected files";
  EXPECT_EQ("one old", ReadFileBytes(two_ + "\\old.txt")) << "an older source file replaces a newer target";
  EXPECT_TRUE(IsFile(two_ + "\\new.txt"));
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(SyncTest, BothWaysBringTheNewerFileToEachSide) {
  BoxRecorder boxes;
  ASSERT_EQ(1, Synchronize(nullptr, one_, two_, sync_rules::kBothWays, 0));
  EXPECT_EQ("one new", ReadFileBytes(two_ + "\\new.txt"));
  EXPECT_EQ("two new", ReadFileBytes(one_ + "\\old.txt"));
  EXPECT_EQ("extra", ReadFileBytes(one_ + "\\extra.txt"));
  EXPECT_EQ("inner", ReadFileBytes(two_ + "\\sub\\inner.txt"));
}

TEST_F(SyncTest, MissingDirectoryIsMadeAfterTheQuestionAndNameClashesStop) {
  const std::string three = two_ + "\\..\\three\\deep";
  BoxRecorder boxes({IDOK});
  ASSERT_EQ(1, Synchronize(nullptr, one_, three, sync_rules::kOneToTwo, 0));
  EXPECT_EQ(0u, boxes.boxes[0].text.find("ディレクトリが存在しません。\n作成しますか？"));
  EXPECT_EQ("one new", ReadFileBytes(three + "\\new.txt"));
  CreateDirectoryA((two_ + "\\clash").c_str(), nullptr);
  Make(one_ + "\\clash", "file", 1);
  BoxRecorder clash;
  EXPECT_EQ(0, Synchronize(nullptr, one_, two_, sync_rules::kOneToTwo, 0));
  ASSERT_EQ(1u, clash.boxes.size());
  EXPECT_EQ(0u, clash.boxes[0].text.find("同期先に同一の名前で各々ファイルとディレクトリが存在します"));
  EXPECT_EQ("two old", ReadFileBytes(two_ + "\\new.txt")) << "nothing changed";
}

// The dialog refuses relative directories, registers the pair under a name and runs it.
TEST_F(SyncTest, DialogRegistersThePairAndRuns) {
  const std::string config = one_ + "\\..\\config";
  CreateDirectoryA(config.c_str(), nullptr);
  const test_support::ScopedValue<decltype(g_process.configDir)> keepConfigDir(g_process.configDir);
  sjis::CopyBounded(g_process.configDir, sizeof g_process.configDir, config);
  Settings settings{};
  ApplySettingsDefaults(SettingsKeyTable(), &settings);
  test_support::ListHost host;
  FileListControl* list = host.Open(one_, &settings);
  BoxRecorder boxes;
  test_support::ModalScript script;
  HWND sync = nullptr;
  script.Then([&] {
    if (!(sync = test_support::FindDialog())) return false;
    SetDlgItemTextA(sync, IDC_SYNC_DIR2, "two");
    SendMessageA(sync, WM_COMMAND, IDOK, 0);  // refused: not a full path
    SetDlgItemTextA(sync, IDC_SYNC_DIR2, two_.c_str());
    SendDlgItemMessageA(sync, IDC_SYNC_ONE_TO_TWO, BM_CLICK, 0, 0);
    return PostMessageA(sync, WM_COMMAND, IDC_SYNC_REGISTER, 0) != 0;
  });
  script.Then([&] {
    HWND name = test_support::FindDialog(sync);
    if (!name) return false;
    SetDlgItemTextA(name, IDC_GETFN_EDIT, "組");
    return PostMessageA(name, WM_COMMAND, IDOK, 0) != 0;
  });
  script.Then([&] { return !test_support::FindDialog(sync) && PostMessageA(sync, WM_COMMAND, IDOK, 0) != 0; });
  ASSERT_TRUE(script.Run([&] { SendMessageA(list->hwnd, WM_COMMAND, 0xB410, 0); }));
  ASSERT_GE(boxes.boxes.size(), 1u);
  EXPECT_EQ("Dir-1、Dir-2 をフルパスで入力して下さい", boxes.boxes[0].text);
  EXPECT_EQ("[TovakSynchronizeDir1.0]\r\n\r\n[組]=1 0\r\n" + one_ + "\r\n" + two_ + "\r\n",
            ReadFileBytes(config + "\\Synchro.ini"));
  EXPECT_EQ("one new", ReadFileBytes(two_ + "\\new.txt"));
}

// Everything SetUp made is still in place, untouched.
void ExpectUntouched(const std::string& one, const std::string& two) {
  EXPECT_EQ("one new", ReadFileBytes(one + "\\new.txt"));
  EXPECT_EQ("one old", ReadFileBytes(one + "\\old.txt"));
  EXPECT_EQ("inner", ReadFileBytes(one + "\\sub\\inner.txt"));
  EXPECT_EQ("two old", ReadFileBytes(two + "\\new.txt"));
  EXPECT_EQ("two new", ReadFileBytes(two + "\\old.txt"));
  EXPECT_EQ("extra", ReadFileBytes(two + "\\extra.txt"));
}

// The same folder under the second drive letter of the run (U: reaches what T: reaches).
std::string OtherLetter(const std::string& path) { return "U" + path.substr(1); }

// Sides that are one directory or one inside the other are refused before anything changes,
// whatever the spelling: with the deletion option the source itself would go.
TEST_F(SyncTest, OverlappingSidesAreRefusedBeforeAnythingChanges) {
  const uint32_t wipe = sync_rules::kDeleteMissing | sync_rules::kOverwriteAlways;
  struct Case {
    const char* what;
    std::string dir1, dir2;
    uint32_t mode;
  };
  const Case cases[] = {
      {"source inside the target", one_ + "\\sub", one_, sync_rules::kOneToTwo},
      {"target inside the source", one_, one_ + "\\sub", sync_rules::kOneToTwo},
      {"source inside the target, backwards", one_, one_ + "\\sub", sync_rules::kTwoToOne},
      {"one directory", one_, one_, sync_rules::kOneToTwo},
      {"two letters for one directory", one_, OtherLetter(one_), sync_rules::kOneToTwo},
      {"inside under another letter", OtherLetter(one_) + "\\sub", one_, sync_rules::kOneToTwo},
      {"a missing directory inside the other", one_, one_ + "\\made", sync_rules::kBothWays},
  };
  for (const Case& c : cases) {
    BoxRecorder boxes({IDOK});
    EXPECT_EQ(0, Synchronize(nullptr, c.dir1, c.dir2, c.mode, wipe)) << c.what;
    ASSERT_EQ(1u, boxes.boxes.size()) << c.what;
    EXPECT_EQ(0u, boxes.boxes[0].text.find("Dir-1 と Dir-2 が同じディレクトリか、一方が他方の中にあります\n同期できません"))
        << c.what << ": " << boxes.boxes[0].text;
    ExpectUntouched(one_, two_);
    EXPECT_FALSE(test_support::IsDirectory(one_ + "\\made")) << c.what << ": nothing is made either";
  }
}

// A side reached where its path does not tell: through a drive letter whose root is a folder
// of the other side (as SUBST makes), or through a link to such a folder. The scans find the
// other side's directory and the run stops before anything changes.
TEST_F(SyncTest, SidesNestedThroughADriveRootOrALinkAreRefused) {
  const uint32_t wipe = sync_rules::kDeleteMissing | sync_rules::kOverwriteAlways;
  const std::string root = test_support::MapDriveLetter(one_ + "\\sub");
  ASSERT_FALSE(root.empty()) << "no drive letter could be mapped";
  const std::string link = one_ + "\\..\\to_sub";
  ASSERT_TRUE(test_support::MakeLink(link, one_ + "\\sub"));
  const struct {
    const char* what;
    std::string dir1, dir2;
  } cases[] = {
      {"a drive root inside the target", root, one_},
      {"a drive root inside the source", one_, root},
      {"a link into the target", link, one_},
      {"a link into the source", one_, link},
  };
  for (const auto& c : cases) {
    BoxRecorder boxes({IDOK});
    EXPECT_EQ(0, Synchronize(nullptr, c.dir1, c.dir2, sync_rules::kOneToTwo, wipe)) << c.what;
    ASSERT_EQ(1u, boxes.boxes.size()) << c.what;
    EXPECT_EQ(0u, boxes.boxes[0].text.find("Dir-1 と Dir-2 が同じディレクトリか、一方が他方の中にあります\n同期できません"))
        << c.what << ": " << boxes.boxes[0].text;
    ExpectUntouched(one_, two_);
  }
  test_support::UnmapDriveLetter(root);
  test_support::RemoveTree(link);
}

// A drive letter that leads nowhere (a drive not ready, a removed disk).
std::string UnmappedRoot() {
  const DWORD drives = GetLogicalDrives();
  for (char letter = 'Q'; letter <= 'S'; ++letter)
    if (!(drives & (1u << (letter - 'A')))) return std::string(1, letter) + ":\\";
  return std::string();
}

// A side that cannot be read is not an empty side: nothing is deleted on the strength of it.
TEST_F(SyncTest, ASideThatCannotBeReadStopsTheRun) {
  const std::string gone = UnmappedRoot();
  ASSERT_FALSE(gone.empty());
  BoxRecorder boxes({IDOK});
  EXPECT_EQ(0, Synchronize(nullptr, gone, two_, sync_rules::kOneToTwo, sync_rules::kDeleteMissing));
  ASSERT_EQ(1u, boxes.boxes.size());
  EXPECT_EQ(0u, boxes.boxes[0].text.find("ディレクトリを読み込めません\n同期を中止しました（何も変更していません）\n\n" + gone))
      << boxes.boxes[0].text;
  ExpectUntouched(one_, two_);
}

// Makes a directory wherever its path runs, beyond the length the ANSI calls can name.
bool MakeLongDirectory(const std::string& path) {
  const std::wstring wide = L"\\\\?\\" + std::wstring(path.begin(), path.end());
  return CreateDirectoryW(wide.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

// A subdirectory whose path runs past the length the ANSI calls can name is read through the
// wide calls like any other: the run compares below it, so that what the target holds there
// and the source lacks is deleted only because the source was read, and the source's file
// arrives.
TEST_F(SyncTest, ASubdirectoryPastThePathLimitIsSynchronisedLikeAnyOther) {
  const std::string deep = std::string(120, 'd'), deeper = std::string(60, 'e');
  const std::string source = one_ + "\\" + std::string(100, 's');
  ASSERT_TRUE(MakeLongDirectory(source));
  ASSERT_TRUE(MakeLongDirectory(source + "\\" + deep));
  ASSERT_GT(source.size() + deep.size() + 3, size_t(MAX_PATH)) << "its listing is past the ANSI limit";
  const std::wstring wideSource = L"\\\\?\\" + std::wstring(source.begin(), source.end()) + L"\\" +
                                  std::wstring(deep.begin(), deep.end()) + L"\\new.txt";
  ASSERT_TRUE(test_support::WriteWide(wideSource, "new"));
  const std::string target = test_support::ScratchDir("s", "t");
  CreateDirectoryA((target + "\\" + deep).c_str(), nullptr);
  CreateDirectoryA((target + "\\" + deep + "\\" + deeper).c_str(), nullptr);
  const std::string extra = target + "\\" + deep + "\\" + deeper + "\\extra.txt";
  Make(extra, "extra", 10);
  BoxRecorder boxes({IDOK});
  EXPECT_EQ(1, Synchronize(nullptr, source, target, sync_rules::kOneToTwo, sync_rules::kDeleteMissing));
  EXPECT_EQ("new", ReadFileBytes(target + "\\" + deep + "\\new.txt"));
  EXPECT_FALSE(IsFile(extra));
  EXPECT_TRUE(test_support::ExistsWide(wideSource));
}

// A source that had to be made (it vanished, or its name was mistyped) is empty: the deletion
// option would empty the target, so nothing is deleted.
TEST_F(SyncTest, ASourceMadeJustNowDeletesNothing) {
  const std::string made = dirpath::Join(dirpath::ParentOf(one_), "made");
  for (uint32_t mode : {sync_rules::kOneToTwo, sync_rules::kTwoToOne}) {
    const bool backwards = mode == sync_rules::kTwoToOne;
    BoxRecorder boxes({IDOK});
    EXPECT_EQ(0, Synchronize(nullptr, backwards ? two_ : made, backwards ? made : two_, mode, sync_rules::kDeleteMissing));
    ASSERT_EQ(2u, boxes.boxes.size()) << mode;
    EXPECT_EQ(0u, boxes.boxes[0].text.find("ディレクトリが存在しません。\n作成しますか？"));
    EXPECT_EQ("同期元のディレクトリは作成したばかりで空です\n同期先からは何も削除しません\n\n" + made, boxes.boxes[1].text);
    ExpectUntouched(one_, two_);
    RemoveDirectoryA(made.c_str());
  }
}

// Closes the copy engine's error log (a modal text window) when it comes.
bool CloseLogWindow() {
  HWND log = test_support::DialogWith(IDC_EDITBOX_TEXT);
  return log && PostMessageA(log, WM_COMMAND, IDOK, 0) != 0;
}

// A file whose copy failed keeps the deletions from running, and the run says so.
TEST_F(SyncTest, AFailedCopyKeepsTheDeletionsBackAndIsReported) {
  // The older target file is held open without sharing: it cannot be replaced.
  HANDLE held = CreateFileA((two_ + "\\new.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, held);
  BoxRecorder boxes;
  test_support::ModalScript script;
  script.Then(CloseLogWindow);
  int result = -1;
  script.Run([&] { result = Synchronize(nullptr, one_, two_, sync_rules::kOneToTwo, sync_rules::kDeleteMissing); });
  CloseHandle(held);
  EXPECT_EQ(0, result) << "not reported as done";
  EXPECT_EQ("extra", ReadFileBytes(two_ + "\\extra.txt")) << "nothing deleted after a failed copy";
  EXPECT_EQ("inner", ReadFileBytes(two_ + "\\sub\\inner.txt")) << "what could be copied was";
  const std::vector<std::string> ends = boxes.TextsWithCaption("ディレクトリ同期");
  ASSERT_EQ(1u, ends.size());
  EXPECT_EQ("1 個のファイル・ディレクトリを同期できませんでした\n同期先からの削除は行っていません\n", ends[0]);
}

// Links on either side are not entered, copied through or emptied; a loop does not recurse.
TEST_F(SyncTest, LinksAreNeitherFollowedNorEmptied) {
  const std::string outside = dirpath::Join(dirpath::ParentOf(one_), "outside");
  CreateDirectoryA(outside.c_str(), nullptr);
  Make(outside + "\\precious.txt", "precious", 5);
  ASSERT_TRUE(test_support::MakeLink(one_ + "\\ln", outside));
  ASSERT_TRUE(test_support::MakeLink(one_ + "\\sub\\loop", one_));
  ASSERT_TRUE(test_support::MakeLink(two_ + "\\tl", outside));
  CreateDirectoryA((two_ + "\\holder").c_str(), nullptr);
  Make(two_ + "\\holder\\other.txt", "other", 5);
  ASSERT_TRUE(test_support::MakeLink(two_ + "\\holder\\inner", outside));
  BoxRecorder boxes;
  int result = -1;
  test_support::ModalScript whenLogged;  // a walk through the loop ends in copy failures
  whenLogged.Then(CloseLogWindow);
  whenLogged.Run([&] { result = Synchronize(nullptr, one_, two_, sync_rules::kOneToTwo, sync_rules::kDeleteMissing); });
  EXPECT_EQ(1, result);
  EXPECT_EQ("precious", ReadFileBytes(outside + "\\precious.txt")) << "nothing deleted through a link";
  EXPECT_TRUE(test_support::IsLink(two_ + "\\tl")) << "a link of the target stays";
  EXPECT_TRUE(test_support::IsLink(two_ + "\\holder\\inner"));
  EXPECT_FALSE(test_support::IsFile(two_ + "\\holder\\other.txt")) << "the rest of the target is mirrored";
  EXPECT_FALSE(test_support::IsDirectory(two_ + "\\ln")) << "a link of the source is not copied as a tree";
  EXPECT_FALSE(test_support::IsDirectory(two_ + "\\sub\\loop"));
  EXPECT_EQ("inner", ReadFileBytes(two_ + "\\sub\\inner.txt"));
  const std::vector<std::string> ends = boxes.TextsWithCaption("ディレクトリ同期");
  ASSERT_EQ(1u, ends.size());
  EXPECT_EQ(0u, ends[0].find("リンク（ジャンクション・シンボリックリンク）は同期しません\n")) << ends[0];
  for (const char* link : {"\n  ln\n", "\n  sub\\loop\n", "\n  tl\n", "\n  holder\\inner\n"})
    EXPECT_NE(std::string::npos, ends[0].find(link)) << link << " in " << ends[0];
}

// The run's stop button pressed as the copy reaches its fourth entry; what the run's window
// showed then.
std::string g_stageShown, g_dir1Shown;
void StopAtFourthCopy(HWND status, bool copying, size_t index) {
  if (!copying || index != 3 || !status) return;
  g_stageShown = test_support::ItemText(status, IDC_SYNCST_STAGE);
  g_dir1Shown = test_support::ItemText(status, IDC_SYNCST_DIR1);
  SendMessageA(status, WM_COMMAND, IDCANCEL, 0);
}

// A stop button pressed as the scan meets its second entry, and again at its fourth: the run
// window's "中止" or the scan window's own "中断"; the directory the scan window showed at the
// first press.
std::string g_scanShown;
bool g_pressScanWindow = false;
void StopWhileScanning(HWND status, bool copying, size_t index) {
  if (copying || (index != 1 && index != 3) || !status) return;
  const HWND scan = test_support::DialogWith(IDC_SEARCHST_PATH);
  if (index == 1) {
    g_scanShown = test_support::ItemText(scan, IDC_SEARCHST_PATH);
    g_stageShown = test_support::ItemText(status, IDC_SYNCST_STAGE);
  }
  SendMessageA(g_pressScanWindow ? scan : status, WM_COMMAND, IDCANCEL, 0);
}

// The first press answered No lets the scan go on; the second, answered Yes, stops it before
// anything changed, and the run says so. The scan window is the program's one template of
// that name (its button is "中断"), and its button stops the run like the run window's.
TEST_F(SyncTest, StopDuringTheScanChangesNothing) {
  for (const bool scanWindow : {false, true}) {
    SCOPED_TRACE(scanWindow ? "the scan window's button" : "the run window's button");
    g_pressScanWindow = scanWindow;
    g_scanShown.clear();
    const SyncEntryHook previous = SetSyncEntryHook(StopWhileScanning);
    BoxRecorder boxes({IDNO, IDYES});
    const int result = Synchronize(nullptr, one_, two_, sync_rules::kBothWays, 0);
    SetSyncEntryHook(previous);
    EXPECT_EQ(0, result);
    ASSERT_EQ(3u, boxes.boxes.size());
    EXPECT_EQ("同期を中止します", boxes.boxes[0].text);
    EXPECT_EQ("同期", boxes.boxes[0].caption);
    EXPECT_EQ("同期を中止します", boxes.boxes[1].text);
    EXPECT_EQ("同期を中止しました（何も変更していません）", boxes.boxes[2].text);
    EXPECT_EQ(one_, g_scanShown) << "the scan window shows the directory being read";
    EXPECT_EQ("ディレクトリを検索・比較中", g_stageShown);
    ExpectUntouched(one_, two_);
    EXPECT_FALSE(IsFile(two_ + "\\sub\\inner.txt"));
    EXPECT_FALSE(IsFile(one_ + "\\extra.txt"));
  }
}

// A run stopped between files keeps what it copied, leaves the rest (and every deletion)
// undone, and says how much of each there was.
TEST_F(SyncTest, StopBetweenFilesReportsWhatWasDoneAndLeavesTheRest) {
  constexpr int kMore = 20;
  for (int i = 0; i < kMore; ++i) Make(one_ + "\\f" + std::to_string(i) + ".txt", "more", 30);
  const SyncEntryHook previous = SetSyncEntryHook(StopAtFourthCopy);
  BoxRecorder boxes({IDYES});
  const int result = Synchronize(nullptr, one_, two_, sync_rules::kOneToTwo, sync_rules::kDeleteMissing);
  SetSyncEntryHook(previous);
  EXPECT_EQ(0, result);
  // Three of the 23 entries to copy arrived; the 20 others and the one deletion did not happen.
  const std::vector<std::string> ends = boxes.TextsWithCaption("ディレクトリ同期");
  ASSERT_EQ(1u, ends.size());
  EXPECT_EQ("同期を中止しました\n\n3 個のファイル・ディレクトリを同期しました\n21 個は同期していません\n"
            "同期先からの削除は行っていません\n",
            ends[0]);
  int arrived = IsFile(two_ + "\\sub\\inner.txt") ? 1 : 0;
  if (ReadFileBytes(two_ + "\\new.txt") == "one new") ++arrived;
  for (int i = 0; i < kMore; ++i) arrived += IsFile(two_ + "\\f" + std::to_string(i) + ".txt") ? 1 : 0;
  EXPECT_GE(arrived, 2) << "what was copied before the stop stays";
  EXPECT_LE(arrived, 3);
  EXPECT_EQ("extra", ReadFileBytes(two_ + "\\extra.txt")) << "nothing deleted after a stop";
  EXPECT_EQ("ファイル処理中", g_stageShown);
  EXPECT_EQ("Dir-1 : " + one_, g_dir1Shown);
  EXPECT_EQ("two new", ReadFileBytes(two_ + "\\old.txt"));
  EXPECT_EQ(nullptr, test_support::DialogWith(IDC_SYNCST_STAGE)) << "the status window is gone";
}

// What the target held when the run's comparison ended (see TheTreesAreComparedWholeFirst).
std::string g_watchedTarget;
int g_comparedCalls = 0;
bool g_targetUntouchedWhenCompared = false;
void NoteTargetWhenCompared() {
  ++g_comparedCalls;
  g_targetUntouchedWhenCompared = ReadFileBytes(g_watchedTarget + "\\new.txt") == "two old" &&
                                  IsFile(g_watchedTarget + "\\extra.txt") &&
                                  GetFileAttributesA((g_watchedTarget + "\\sub").c_str()) == INVALID_FILE_ATTRIBUTES;
}

// Both trees are read and compared whole before the run changes anything: when the comparison
// ends the target is as it was, and the run then brings it into step.
TEST_F(SyncTest, TheTreesAreComparedWholeFirst) {
  g_watchedTarget = two_;
  g_comparedCalls = 0;
  g_targetUntouchedWhenCompared = false;
  const SyncComparedHook previous = SetSyncComparedHook(NoteTargetWhenCompared);
  BoxRecorder boxes;
  const int result = Synchronize(nullptr, one_, two_, sync_rules::kOneToTwo, sync_rules::kDeleteMissing);
  SetSyncComparedHook(previous);
  EXPECT_EQ(1, result);
  EXPECT_EQ(1, g_comparedCalls);
  EXPECT_TRUE(g_targetUntouchedWhenCompared);
  EXPECT_EQ("one new", ReadFileBytes(two_ + "\\new.txt"));
  EXPECT_EQ("inner", ReadFileBytes(two_ + "\\sub\\inner.txt"));
  EXPECT_FALSE(IsFile(two_ + "\\extra.txt"));
}

// The browse buttons fill the directory fields with the directory chosen in the browse dialog.
TEST_F(SyncTest, BrowseButtonsChooseTheDirectories) {
  test_support::ListHost host;
  FileListControl* list = host.Open(one_);
  BoxRecorder boxes;
  HWND sync = nullptr;
  std::string field;
  test_support::ModalScript script;
  script.Then([&] { return (sync = test_support::FindDialog()) && PostMessageA(sync, WM_COMMAND, IDC_SYNC_BROWSE2, 0); })
      .Then([&] {
        HWND browse = test_support::DialogWith(IDC_BROWSE_PATH);
        if (!browse) return false;
        SetDlgItemTextA(browse, IDC_BROWSE_PATH, two_.c_str());
        return PostMessageA(browse, WM_COMMAND, IDOK, 0) != 0;
      })
      .Then([&] {
        if (test_support::DialogWith(IDC_BROWSE_PATH)) return false;
        char text[304] = {};
        GetDlgItemTextA(sync, IDC_SYNC_DIR2, text, sizeof text);
        field = text;
        return PostMessageA(sync, WM_COMMAND, IDCANCEL, 0) != 0;
      });
  ASSERT_TRUE(script.Run([&] { SendMessageA(list->hwnd, WM_COMMAND, 0xB410, 0); }));
  EXPECT_EQ(two_, field);
}

// A side whose listing breaks off, a file that cannot be read, written or removed, a file that
// goes between the listing and the copy (the fault drive of the test run): nothing is deleted
// on the strength of a side that was not fully read, no file loses its content, and the run
// reports that it did not complete.
// Every file below dir (relative path -> content).
void Collect(const std::string& dir, const std::string& prefix, std::map<std::string, std::string>* out) {
  for (const std::string& name : test_support::NamesIn(dir)) {
    const std::string path = dir + "\\" + name;
    if (test_support::IsDirectory(path))
      Collect(path, prefix + name + "\\", out);
    else
      (*out)[prefix + name] = ReadFileBytes(path);
  }
}

TEST(SyncFaults, NothingIsLostAndTheRunSaysItDidNotComplete) {
  REQUIRE_FAULT_DRIVE();
  using sync_rules::kBothWays;
  using sync_rules::kDeleteMissing;
  using sync_rules::kOneToTwo;
  using sync_rules::kTwoToOne;
  struct Case {
    const char* what;
    uint32_t mode, options;
    const char* rule;  // %s: the pattern of the sync folder
    // Files of either side ("one\\old.txt") that must keep their content.
    std::vector<const char*> kept;
  } cases[] = {
      {"one way with deletion, the source lists nothing", kOneToTwo, kDeleteMissing, "list %s/one 0",
       {"two\\new.txt", "two\\old.txt", "two\\sub\\inner.txt"}},
      {"one way with deletion, the source listing breaks off", kOneToTwo, kDeleteMissing, "list %s/one 1",
       {"two\\old.txt", "two\\extra.txt"}},
      {"backwards with deletion, the source lists nothing", kTwoToOne, kDeleteMissing, "list %s/two 0",
       {"one\\new.txt", "one\\old.txt", "one\\sub\\inner.txt"}},
      {"one way with deletion, a source file cannot be read", kOneToTwo, kDeleteMissing, "read %s/one/new.txt 2",
       {"two\\new.txt", "two\\extra.txt"}},
      {"one way, a source file cannot be read", kOneToTwo, 0, "read %s/one/new.txt 2", {"two\\new.txt"}},
      {"one way with deletion, a source file vanished", kOneToTwo, kDeleteMissing, "vanish %s/one/new.txt",
       {"two\\new.txt", "two\\extra.txt"}},
      {"one way with deletion, the target disk is full", kOneToTwo, kDeleteMissing, "write %s/two/* 2 ENOSPC",
       {"two\\new.txt", "two\\extra.txt"}},
      {"one way with deletion, a target file refuses removal", kOneToTwo, kDeleteMissing,
       "unlink %s/two/extra.txt EACCES", {"two\\extra.txt"}},
      {"both ways, a file cannot be read", kBothWays, 0, "read %s/two/old.txt 2", {"one\\old.txt"}},
      {"both ways, a side lists nothing", kBothWays, 0, "list %s/two 0",
       {"one\\new.txt", "one\\old.txt", "two\\new.txt", "two\\old.txt"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string top = test_support::FaultDriveDir("sync_faults");
    const std::string one = top + "\\one", two = top + "\\two";
    for (const std::string& d : {one, two, one + "\\sub", two + "\\sub"}) CreateDirectoryA(d.c_str(), nullptr);
    Make(one + "\\new.txt", "one new", 20);
    Make(one + "\\old.txt", "one old", 10);
    Make(one + "\\sub\\inner.txt", "inner one", 20);
    Make(two + "\\new.txt", "two old", 10);
    Make(two + "\\old.txt", "two new", 20);
    Make(two + "\\extra.txt", "extra", 10);
    Make(two + "\\sub\\inner.txt", "inner two", 10);
    std::map<std::string, std::string> before;
    Collect(top, "", &before);
    char rule[200];
    snprintf(rule, sizeof rule, c.rule, test_support::FaultPattern(top).c_str());
    BoxRecorder boxes;
    std::vector<std::string> logs;
    test_support::ModalScript closeLogs;  // the copy's error log, whenever it comes
    closeLogs.Then([&] {
      if (HWND log = test_support::DialogWith(IDC_EDITBOX_TEXT)) {
        logs.push_back(test_support::ItemText(log, IDC_EDITBOX_TEXT));
        PostMessageA(log, WM_COMMAND, IDOK, 0);
      }
      return false;
    });
    int result = -1;
    {
      test_support::FaultRules faults({rule});
      ASSERT_TRUE(faults.Armed());
      closeLogs.Run([&] { result = Synchronize(nullptr, one, two, c.mode, c.options); });
    }
    std::map<std::string, std::string> after;
    Collect(top, "", &after);
    for (const char* path : c.kept) {
      const auto now = after.find(path);
      EXPECT_TRUE(now != after.end() && now->second == before[path]) << path << " lost its content";
    }
    // No file anywhere holds anything but one of the contents there were.
    for (const auto& file : after) {
      bool known = false;
      for (const auto& was : before) known = known || was.second == file.second;
      EXPECT_TRUE(known) << file.first << " holds " << file.second;
    }
    EXPECT_EQ(0, result) << "the run was reported done";
    EXPECT_FALSE(boxes.TextsWithCaption("ディレクトリ同期").empty()) << "the run did not say how it ended";
  }
}

}  // namespace
