#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "core/settings_table.h"
#include "core/sjis.h"
#include "core/sync_rules.h"
#include "filer/app/process_state.h"
#include "filer/ops/copy_dialog_ids.h"
#include "filer/ops/sync_dialog_ids.h"
#include "filer/ops/sync.h"
#include "tests/support/box_recorder.h"
#include "tests/support/list_host.h"
#include "tests/support/modal_script.h"
#include "tests/support/scratch.h"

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
  const std::string saved = g_process.configDir;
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
  sjis::CopyBounded(g_process.configDir, sizeof g_process.configDir, saved);
  ASSERT_GE(boxes.boxes.size(), 1u);
  EXPECT_EQ("Dir-1、Dir-2 をフルパスで入力して下さい", boxes.boxes[0].text);
  EXPECT_EQ("[TovakSynchronizeDir1.0]\r\n\r\n[組]=1 0\r\n" + one_ + "\r\n" + two_ + "\r\n",
            ReadFileBytes(config + "\\Synchro.ini"));
  EXPECT_EQ("one new", ReadFileBytes(two_ + "\\new.txt"));
}

}  // namespace
