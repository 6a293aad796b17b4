// The launcher menu and the numbered launchers, with the recorder tool as the program they run.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "core/launcher_file.h"
#include "core/sjis.h"
#include "filer/app/launch.h"
#include "filer/app/launcher.h"
#include "filer/app/process_state.h"
#include "filer/app/launcher_dialog_ids.h"
#include "filer/app/launcher_dialogs.h"
#include "tests/support/box_recorder.h"
#include "tests/support/dialog_input.h"
#include "tests/support/modal_script.h"
#include "tests/support/pump.h"
#include "tests/support/scoped_value.h"
#include "tests/support/scratch.h"

namespace {

using test_support::BoxRecorder;
using test_support::ReadFileBytes;
using test_support::WriteFileBytes;

// Each test gets a scratch folder named after itself, holding a config folder for the launcher
// files and a records folder where the recorder writes, so one test's records never show up in
// another's.
class LauncherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    dir_ = test_support::ScratchDir("launcher", name);
    config_ = dir_ + "\\config";
    records_ = dir_ + "\\records";
    CreateDirectoryA(config_.c_str(), nullptr);
    CreateDirectoryA(records_.c_str(), nullptr);
    recorder_ = test_support::BuildOutput("tests\\recorder.exe");
  }
  // Puts the process back in a fixed directory, so a later test does not start from one this test
  // left it in.
  void TearDown() override { SetCurrentDirectoryA("C:\\"); }
  // An entry line that runs the recorder with the parameters.
  std::string RecorderLine(const char* name, char key, unsigned flags, const std::string& dir, const std::string& params) {
    // Builds "[name]=K flags dir|recorder|\"records\" params;\r\n" with the flags in hex;
    // RecorderLine("記録", 'R', 0, config_, "$P") gives "[記録]=R 0 <config>|<recorder>|\"<records>\"
    // $P;\r\n".
    char head[64];
    snprintf(head, sizeof head, "]=%c %x ", key, flags);
    return std::string("[") + name + head + dir + "|" + recorder_ + "|\"" + records_ + "\" " + params + ";\r\n";
  }
  // What the recorder wrote (command line|directory), waiting for it.
  std::string Recorded() {
    std::string text;
    // Only the first rec*.tmp found is read, so each test starts at most one recorder. The file
    // may exist before anything is written to it, so an empty read keeps waiting; on timeout the
    // text stays empty and the caller's check fails.
    test_support::WaitFor([&] {
      WIN32_FIND_DATAA found;
      HANDLE h = FindFirstFileA((records_ + "\\rec*.tmp").c_str(), &found);
      if (h == INVALID_HANDLE_VALUE) return false;
      FindClose(h);
      text = ReadFileBytes(records_ + "\\" + found.cFileName);
      return !text.empty();
    }, test_support::kProgramStartLimitMs);
    return text;
  }
  std::string dir_, config_, records_, recorder_;
};

TEST_F(LauncherTest, MissingFileOffersTheDefaultsAndWritesThem) {
  Launcher launcher(config_);
  // Asking for the entries with no Launch.ini raises one box; OK accepts the defaults, which are
  // written out in the launcher file format.
  BoxRecorder boxes({IDOK});
  const auto& entries = launcher.Entries(nullptr);
  ASSERT_EQ(1u, boxes.boxes.size());
  EXPECT_EQ("既存のﾗﾝﾁｬｰ環境ﾌｧｲﾙが無いもしくは無効なので、ﾃﾞﾌｫﾙﾄ設定します", boxes.boxes[0].text);
  EXPECT_EQ("Tovak:Setup", boxes.boxes[0].caption);
  EXPECT_EQ(launcher_file::DefaultLauncher().size(), entries.size());
  EXPECT_EQ(launcher_file::FormatLauncher(launcher_file::DefaultLauncher()), ReadFileBytes(config_ + "\\Launch.ini"));
}

TEST_F(LauncherTest, DeclinedDefaultsLeaveNoProgramsToChoose) {
  Launcher launcher(config_);
  // Cancel on the defaults question leaves the launcher empty: the menu then reports that no
  // programs are registered, and nothing is written.
  BoxRecorder boxes({IDCANCEL});
  launcher.ShowMenu(nullptr, POINT{100, 100}, {dir_});
  ASSERT_EQ(2u, boxes.boxes.size());
  EXPECT_EQ("プログラムが登録されていません", boxes.boxes[1].text);
  EXPECT_FALSE(test_support::IsFile(config_ + "\\Launch.ini"));
}

TEST_F(LauncherTest, OldFileIsAskedAboutAndRewritten) {
  WriteFileBytes(config_ + "\\Launch.ini", "[Tovak.prg 1.0]\r\nold\r\n");
  Launcher launcher(config_);
  // Yes on the old-version question rewrites the file; Cancel on the second box takes no defaults,
  // so only the current header is written.
  BoxRecorder boxes({IDYES, IDCANCEL});
  launcher.Entries(nullptr);
  ASSERT_EQ(2u, boxes.boxes.size());
  EXPECT_EQ("Tovak ｴﾗｰ", boxes.boxes[0].caption);
  EXPECT_EQ(0u, boxes.boxes[0].text.find("環境ファイル \"Tovak.prg\" のバージョンが古い可能性があり"));
  EXPECT_EQ("[TovakLauncherFile 5.0]\r\n", ReadFileBytes(config_ + "\\Launch.ini"));
}

// The defaults the user accepted could not be written: said, and the old file kept.
TEST_F(LauncherTest, DefaultsThatCannotBeWrittenAreReportedAndTheOldFileKept) {
  const std::string ini = config_ + "\\Launch.ini";
  const std::string old = "[Tovak.prg 1.0]\r\nold\r\n";
  WriteFileBytes(ini, old);
  // A read-only file makes every save fail, so the four boxes are: version question (Yes), save
  // error, defaults offer (OK), and a second save error.
  ASSERT_TRUE(SetFileAttributesA(ini.c_str(), FILE_ATTRIBUTE_READONLY));
  Launcher launcher(config_);
  BoxRecorder boxes({IDYES, IDOK});
  launcher.Entries(nullptr);
  // Restored before any ASSERT can return early, so a failing test does not leave the file
  // read-only.
  SetFileAttributesA(ini.c_str(), FILE_ATTRIBUTE_NORMAL);
  ASSERT_EQ(4u, boxes.boxes.size());
  EXPECT_EQ("環境ﾌｧｲﾙ が保存できません", boxes.boxes[1].text);
  EXPECT_EQ("Error!", boxes.boxes[1].caption);
  EXPECT_EQ("Tovak:Setup", boxes.boxes[2].caption);
  EXPECT_EQ("環境ﾌｧｲﾙ が保存できません", boxes.boxes[3].text);
  EXPECT_EQ(old, ReadFileBytes(ini));
}

// The chosen entry runs in its own directory with $P replaced by the current directory.
TEST_F(LauncherTest, ChosenEntryRunsWithTheCurrentPath) {
  // The entry's directory is config_ and its parameters are "$P"; the recorder writes "command
  // line|directory", so the expected text is "\" <dir_>|<config_>".
  WriteFileBytes(config_ + "\\Launch.ini", "[TovakLauncherFile 5.0]\r\n" + RecorderLine("記録", 'R', 0, config_, "$P"));
  Launcher launcher(config_);
  BoxRecorder boxes;
  test_support::ModalScript script;
  script.Then([&] {
    HWND menu = test_support::FindMenuWindow();
    // The 'r' character picks the entry by its key R.
    return menu && PostMessageA(menu, WM_CHAR, 'r', 0);
  });
  ASSERT_TRUE(script.Run([&] { launcher.ShowMenu(nullptr, POINT{100, 100}, {dir_}); }));
  EXPECT_TRUE(boxes.boxes.empty());
  const std::string text = Recorded();
  EXPECT_NE(std::string::npos, text.find("\" " + dir_ + "|" + config_)) << text;
}

TEST_F(LauncherTest, NumberedEntryRunsInTheCurrentDirectoryWhenItHasNone) {
  std::string numbered = "[TovakNumLauncherFile 5.0]\r\n";
  // Only the third of the nine slots has a program, and it names no directory; the rest are empty
  // entries.
  for (int i = 1; i <= 9; ++i) numbered += i == 3 ? RecorderLine("三", '3', 0, "", "three") : "[]=* 0 ||;\r\n";
  WriteFileBytes(config_ + "\\NumLaunc.ini", numbered);
  WriteFileBytes(config_ + "\\Launch.ini", "[TovakLauncherFile 5.0]\r\n");
  Launcher launcher(config_);
  // Cancel answers any box the empty slot might raise.
  BoxRecorder boxes({IDCANCEL});
  // RunNumbered counts from 1: number 3 runs the slot built with i == 3, and number 2 is an empty
  // one.
  launcher.RunNumbered(nullptr, 2, {dir_});  // empty: nothing runs
  launcher.RunNumbered(nullptr, 3, {dir_});
  const std::string text = Recorded();
  EXPECT_NE(std::string::npos, text.find("\" three|" + dir_)) << text;
}

// The numbered launcher dialog edits the nine slots; what it saves reads back.
TEST_F(LauncherTest, NumberedLauncherDialogEditsAndSavesTheSlots) {
  // An existing Launch.ini keeps the launcher from asking about defaults while the slots are read.
  WriteFileBytes(config_ + "\\Launch.ini", "[TovakLauncherFile 5.0]\r\n");
  Launcher launcher(config_);
  // A copy: the dialog edits it, and the launcher sees the change only once it is assigned back.
  std::vector<launcher_file::Entry> slots = launcher.Numbered(nullptr);
  ASSERT_EQ(9u, slots.size());
  std::string title;
  test_support::ModalScript script;
  script.Then([&] {
    HWND dialog = test_support::FindDialog();
    if (!dialog) return false;
    char text[64] = {};
    GetWindowTextA(dialog, text, sizeof text);
    title = text;
    // Each control id plus the slot index addresses that slot's row, so "+ 1" edits slots[1].
    SetDlgItemTextA(dialog, IDC_NUMLAUNCH_NAME + 1, "電卓");
    SetDlgItemTextA(dialog, IDC_NUMLAUNCH_PROGRAM + 1, "calc.exe");
    SetDlgItemTextA(dialog, IDC_NUMLAUNCH_PARAMS + 1, "$P");
    SendDlgItemMessageA(dialog, IDC_NUMLAUNCH_CONFIRM + 1, BM_CLICK, 0, 0);
    return PostMessageA(dialog, WM_COMMAND, IDOK, 0) != 0;
  });
  bool ok = false;
  ASSERT_TRUE(script.Run([&] { ok = EditNumberedLaunchers(nullptr, &slots); }));
  ASSERT_TRUE(ok);
  EXPECT_EQ("ナンバーランチャー設定", title);
  EXPECT_EQ("電卓", slots[1].name);
  EXPECT_EQ("calc.exe", slots[1].program);
  // Bit 0 of the flags is what the confirm check box sets.
  EXPECT_EQ(1u, slots[1].flags & 1u) << "asks before running";
  launcher.Numbered(nullptr) = slots;
  // Saving writes NumLaunc.ini, which is then parsed on its own to show the file round-trips.
  ASSERT_TRUE(launcher.SaveNumbered());
  std::vector<launcher_file::Entry> back;
  ASSERT_EQ(launcher_file::Parse::kOk, launcher_file::ParseNumbered(ReadFileBytes(config_ + "\\NumLaunc.ini"), &back));
  EXPECT_EQ("calc.exe", back[1].program);
  EXPECT_EQ("$P", back[1].parameters);
}

// The launcher dialog adds an entry after the selected one, a group, moves and deletes; OK
// gives the edited tree.
TEST_F(LauncherTest, LauncherDialogEditsTheTree) {
  std::vector<launcher_file::Entry> entries(2);
  entries[0].name = "一";
  entries[0].program = "one.exe";
  entries[1].name = "二";
  entries[1].program = "two.exe";
  std::string title;
  test_support::ModalScript script;
  script.Then([&] {
    HWND d = test_support::FindDialog();
    if (!d) return false;
    char text[64] = {};
    GetWindowTextA(d, text, sizeof text);
    title = text;
    // LB_SETCURSEL sends no notification, so the selection change is passed to the dialog by hand.
    auto select = [&](int row) {
      SendDlgItemMessageA(d, IDC_LAUNCH_LIST, LB_SETCURSEL, row, 0);
      SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDC_LAUNCH_LIST, LBN_SELCHANGE), 0);
    };
    // Trace: [一, 二] → add after 一: [一, 新, 二] → up: [新, 一, 二] → group after 二: [新, 一, 二, ツール] →
    // delete 一: [新, 二, ツール].
    select(0);
    SendMessageA(d, WM_COMMAND, IDC_LAUNCH_ADD, 0);  // after "一": row 1
    SetDlgItemTextA(d, IDC_LAUNCH_NAME, "新");
    SetDlgItemTextA(d, IDC_LAUNCH_KEY, "N");
    SetDlgItemTextA(d, IDC_LAUNCH_PROGRAM, "new.exe");
    SendMessageA(d, WM_COMMAND, IDC_LAUNCH_UP, 0);  // before "一"
    select(2);                                     // "二"
    SendMessageA(d, WM_COMMAND, IDC_LAUNCH_ADD_GROUP, 0);
    SetDlgItemTextA(d, IDC_LAUNCH_NAME, "ツール");
    select(1);                                     // "一"
    SendMessageA(d, WM_COMMAND, IDC_LAUNCH_DELETE, 0);
    return PostMessageA(d, WM_COMMAND, IDOK, 0) != 0;
  });
  bool ok = false;
  ASSERT_TRUE(script.Run([&] { ok = EditLauncherTree(nullptr, &entries); }));
  ASSERT_TRUE(ok);
  EXPECT_EQ("ランチャー設定", title);
  ASSERT_EQ(3u, entries.size());
  EXPECT_EQ("新", entries[0].name);
  EXPECT_EQ('N', entries[0].key);
  EXPECT_EQ("new.exe", entries[0].program);
  EXPECT_EQ("二", entries[1].name);
  EXPECT_EQ("ツール", entries[2].name);
  EXPECT_TRUE(entries[2].group);
}

// The association dialog adds a program to a group and makes it the editor, adds a group,
// and what it gives is saved and read back.
TEST_F(LauncherTest, AssociationDialogEditsGroupsAndTheirPrograms) {
  // One TXT group whose only program, index 0, is its viewer; the added program becomes index 1
  // and the editor.
  std::vector<association_file::Group> groups(1);
  groups[0].extensions = "TXT";
  groups[0].programs = {{"表示", "v.exe", "", "", 0}};
  groups[0].viewer = 0;
  test_support::ModalScript script;
  script.Then([&] {
    HWND d = test_support::FindDialog();
    if (!d) return false;
    SendMessageA(d, WM_COMMAND, IDC_ASSOC_ADD, 0);
    SetDlgItemTextA(d, IDC_ASSOC_NAME, "編集");
    SetDlgItemTextA(d, IDC_ASSOC_PROGRAM, "e.exe");
    SendDlgItemMessageA(d, IDC_ASSOC_EDITOR, BM_CLICK, 0, 0);
    // The group is added after the name, program and editor choice are set, so those fields still
    // belong to the first group's new program.
    SendMessageA(d, WM_COMMAND, IDC_ASSOC_ADD_GROUP, 0);
    SetDlgItemTextA(d, IDC_ASSOC_EXTENSIONS, "BMP;PNG");
    return PostMessageA(d, WM_COMMAND, IDOK, 0) != 0;
  });
  bool ok = false;
  ASSERT_TRUE(script.Run([&] { ok = EditAssociations(nullptr, &groups); }));
  ASSERT_TRUE(ok);
  ASSERT_EQ(2u, groups.size());
  ASSERT_EQ(2u, groups[0].programs.size());
  EXPECT_EQ("e.exe", groups[0].programs[1].program);
  EXPECT_EQ(0, groups[0].viewer);
  EXPECT_EQ(1, groups[0].editor);
  EXPECT_EQ("BMP;PNG", groups[1].extensions);

  // The configuration folder is pointed at config_ for the save and reload, and is put back when
  // the test ends.
  const test_support::ScopedValue<decltype(g_process.configDir)> keepConfigDir(g_process.configDir);
  sjis::CopyBounded(g_process.configDir, sizeof g_process.configDir, config_);
  ASSERT_TRUE(launch::SaveAssociations(groups));
  // The reload must raise no box: the saved file reads back whole.
  BoxRecorder boxes;
  launch::ReloadAssociations(nullptr);
  const std::vector<association_file::Group> back = launch::Associations(nullptr);
  EXPECT_TRUE(boxes.boxes.empty());
  ASSERT_EQ(2u, back.size());
  EXPECT_EQ(1, back[0].editor);
}

}  // namespace
