// Starting programs from the file list. The viewer and editor are the recorder tool, which
// writes the command line it got into a file of its own; command lines run cmd.exe.
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/settings_record.h"
#include "core/settings_table.h"
#include "core/sjis.h"
#include "filer/app/drop_open.h"
#include "filer/app/launch.h"
#include "filer/app/launch_commands.h"
#include "filer/app/launcher.h"
#include "filer/app/process_state.h"
#include "filer/archive/archivers.h"
#include "filer/archive/archive_dialog_ids.h"
#include "filer/ops/copy_dialog_ids.h"
#include "tests/support/box_recorder.h"
#include "tests/support/list_host.h"
#include "tests/support/modal_script.h"
#include "tests/support/operation_request_builder.h"
#include "tests/support/processes.h"
#include "tests/support/pump.h"
#include "tests/support/scratch.h"
#include "tests/support/scoped_value.h"
#include "tests/support/archiver_support.h"

namespace {

using test_support::BoxRecorder;
using test_support::FindDialog;
using test_support::ReadFileBytes;
using test_support::WriteFileBytes;

constexpr int kView = 0xB450, kDefaultView = 0xB452, kEditAsk = 0xB457;
constexpr char kNoProgram[] = "拡張子に対応づけられたアプリケーションがありません";

class LaunchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    dir_ = test_support::ScratchDir("launch", name);
    out_ = dir_ + "\\out.txt";
    ApplySettingsDefaults(SettingsKeyTable(), &settings_);
    // The viewer and editor write what they get into the records folder, a file per start.
    UseRecorder(settings_.ViewerFile, sizeof settings_.ViewerFile, settings_.ViewerOpti, sizeof settings_.ViewerOpti, "view");
    UseRecorder(settings_.EditorFile, sizeof settings_.EditorFile, settings_.EditorOpti, sizeof settings_.EditorOpti, "edit");
    host_ = new test_support::ListHost();
  }
  void TearDown() override {
    delete host_;
    archivers::UnloadArchivers();
    // A test that named a configuration folder of its own has had it put back by now.
    launch::ReloadAssociations(nullptr);
    SetCurrentDirectoryA("C:\\");
  }
  void UseRecorder(char* program, size_t programSize, char* options, size_t optionsSize, const char* tag) {
    const std::string records = dir_ + "\\records";
    CreateDirectoryA(records.c_str(), nullptr);
    sjis::CopyBounded(program, programSize, test_support::BuildOutput("tests\\recorder.exe"));
    sjis::CopyBounded(options, optionsSize, "\"" + records + "\" " + tag);
  }
  FileListControl* Open(const std::string& where) { return list_ = host_->Open(where, &settings_); }
  // Everything the started programs wrote so far.
  std::string AllRecorded() {
    std::string text = ReadFileBytes(out_);
    WIN32_FIND_DATAA found;
    HANDLE h = FindFirstFileA((dir_ + "\\records\\rec*.tmp").c_str(), &found);
    if (h == INVALID_HANDLE_VALUE) return text;
    do text += ReadFileBytes(dir_ + "\\records\\" + found.cFileName);
    while (FindNextFileA(h, &found));
    FindClose(h);
    return text;
  }
  // Everything the started programs wrote, once every one of them has ended. A program started
  // by mistake writes only seconds later under Wine: looking at once would miss it.
  std::string RecordedOnceAllEnded() {
    EXPECT_TRUE(test_support::WaitUntilNoneRuns("recorder.exe", test_support::kProgramStartLimitMs))
        << "a started program did not end";
    return AllRecorded();
  }
  // Waits until the programs wrote the expected text (they run on their own).
  std::string Recorded(const std::string& expected) {
    std::string text;
    EXPECT_TRUE(test_support::WaitFor([&] { return (text = AllRecorded()).find(expected) != std::string::npos; },
                                      test_support::kProgramStartLimitMs))
        << expected << "\n" << text;
    return text;
  }
  bool Send(int id) {
    test_support::ModalScript script;
    return script.Run([&] { SendMessageA(list_->hwnd, WM_COMMAND, id, 0); }, 5000);
  }
  std::string dir_, out_;
  Settings settings_{};
  test_support::ListHost* host_ = nullptr;
  FileListControl* list_ = nullptr;
};

TEST_F(LaunchTest, FilesWithoutAnAssociatedProgramGoToTheDefaultViewerWithTheirFullPath) {
  WriteFileBytes(dir_ + "\\a.zzq", "a");
  WriteFileBytes(dir_ + "\\b.zzq", "b");
  Open(dir_);
  test_support::Mark(list_, "a.zzq");
  test_support::Mark(list_, "b.zzq");
  BoxRecorder boxes;
  ASSERT_TRUE(Send(kView));
  // Each file gets a program of its own, and they write in any order: wait for both.
  Recorded("view " + dir_ + "\\b.zzq");
  Recorded("view " + dir_ + "\\a.zzq");
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(LaunchTest, ViewerThatCannotStartIsReportedForTheFile) {
  WriteFileBytes(dir_ + "\\a.zzq", "a");
  sjis::CopyBounded(settings_.ViewerFile, sizeof settings_.ViewerFile, dir_ + "\\missing.exe");
  Open(dir_);
  test_support::PutCursorOn(list_, "a.zzq");
  BoxRecorder boxes;
  ASSERT_TRUE(Send(kDefaultView));
  ASSERT_EQ(2u, boxes.boxes.size());
  EXPECT_EQ("ビュワーが起動できません", boxes.boxes[0].text);
  EXPECT_EQ("Error!!", boxes.boxes[0].caption);
  EXPECT_EQ(kNoProgram, boxes.boxes[1].text);
}

// The confirmed edit takes the typed name; a file that is not there is created after the question.
TEST_F(LaunchTest, EditingANewFileAsksAndCreatesIt) {
  WriteFileBytes(dir_ + "\\a.zzq", "a");
  settings_.EditBlankMeth = 2;
  Open(dir_);
  test_support::PutCursorOn(list_, "a.zzq");
  BoxRecorder boxes({IDOK});
  test_support::ModalScript script;
  script.Then([&] {
    HWND dialog = FindDialog();
    if (!dialog) return false;
    SetDlgItemTextA(dialog, IDC_GETFN_EDIT, "new.zzq");
    return PostMessageA(dialog, WM_COMMAND, IDOK, 0) != 0;
  });
  ASSERT_TRUE(script.Run([&] { SendMessageA(list_->hwnd, WM_COMMAND, kEditAsk, 0); }));
  ASSERT_EQ(1u, boxes.boxes.size());
  EXPECT_EQ("ファイルは存在しません\n\n" + dir_ + "\\new.zzq\n\n新規作成しますか？", boxes.boxes[0].text);
  EXPECT_TRUE(test_support::IsFile(dir_ + "\\new.zzq"));
  Recorded("edit " + dir_ + "\\new.zzq");
}

TEST_F(LaunchTest, CommandLinesFallBackToAppPathsAndReportWhatCannotStart) {
  HKEY key;
  const char* subkey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\tovakprobe.EXE";
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_LOCAL_MACHINE, subkey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr));
  char system[MAX_PATH];
  GetSystemDirectoryA(system, sizeof system);
  const std::string cmd = std::string(system) + "\\cmd.exe";
  RegSetValueExA(key, "", 0, REG_SZ, reinterpret_cast<const BYTE*>(cmd.c_str()), DWORD(cmd.size() + 1));
  RegCloseKey(key);
  BoxRecorder boxes;
  EXPECT_TRUE(launch::RunCommandLine(nullptr, "tovakprobe", "/c echo registered>\"" + out_ + "\"", dir_, false));
  Recorded("registered");
  RegDeleteKeyA(HKEY_LOCAL_MACHINE, subkey);
  EXPECT_TRUE(boxes.boxes.empty());

  EXPECT_FALSE(launch::RunCommandLine(nullptr, "tovak_no_such_program", "x", dir_, false));
  EXPECT_FALSE(launch::RunCommandLine(nullptr, "cmd.exe", "", dir_ + "\\missing", false));
  ASSERT_EQ(2u, boxes.boxes.size());
  EXPECT_EQ("ｺﾏﾝﾄﾞを実行できませんでした\n  tovak_no_such_program x", boxes.boxes[0].text);
  EXPECT_EQ("実行時ディレクトリーの指定が不適切です\nディレクトリー：\"" + dir_ + "\\missing\"", boxes.boxes[1].text);
}

// A member of a shown archive is viewed through a copy in a temporary directory of the window,
// which goes with the window.
TEST_F(LaunchTest, ArchiveMemberIsViewedFromATemporaryCopy) {
  archiver_test::MakeProgramDir("launch_prog");
  archivers::LoadArchivers(settings_);
  const std::string temp = dir_ + "\\temp";
  CreateDirectoryA(temp.c_str(), nullptr);
  sjis::CopyBounded(settings_.TempDir, sizeof settings_.TempDir, temp);
  ASSERT_TRUE(archiver_test::WriteTar(dir_ + "\\a.tar", {{"doc/inner.zzq", "inside"}}));
  Open(dir_ + "\\a.tar");
  ASSERT_EQ(ListingMode::Archive, list_->Mode());
  test_support::PutCursorOn(list_, "doc/inner.zzq");
  BoxRecorder boxes;
  ASSERT_TRUE(Send(kDefaultView));
  const std::string text = Recorded("inner.zzq");
  EXPECT_NE(std::string::npos, text.find("view " + temp + "\\")) << text;
  EXPECT_NE(std::string::npos, text.find("\\doc\\inner.zzq")) << text;
  EXPECT_NE(std::string::npos, text.find("|" + dir_ + "\n")) << "it runs in the archive's folder: " << text;
  EXPECT_TRUE(boxes.boxes.empty());
  host_->Open(dir_, &settings_);  // the archive's window goes
  WIN32_FIND_DATAA found;
  HANDLE h = FindFirstFileA((temp + "\\tov*").c_str(), &found);
  if (h != INVALID_HANDLE_VALUE) FindClose(h);
  EXPECT_EQ(INVALID_HANDLE_VALUE, h) << "the temporary copy is removed";
}

// A file whose extension has a viewer in the association list goes to that program first.
TEST_F(LaunchTest, AssociatedViewerComesBeforeTheDefault) {
  const std::string config = dir_ + "\\config";
  CreateDirectoryA(config.c_str(), nullptr);
  const test_support::ScopedValue<decltype(g_process.configDir)> keepConfigDir(g_process.configDir);
  sjis::CopyBounded(g_process.configDir, sizeof g_process.configDir, config);
  const std::string recorder = test_support::BuildOutput("tests\\recorder.exe");
  WriteFileBytes(config + "\\AutoExt.ini", "[TovakExtFile 2.4]\r\n\r\n[ZZQ]\r\nV =記録|" + recorder + "|\"" + dir_ +
                                                "\\records\" assoc||0000\r\n\r\n");
  launch::ReloadAssociations(nullptr);
  WriteFileBytes(dir_ + "\\a.zzq", "a");
  Open(dir_);
  test_support::PutCursorOn(list_, "a.zzq");
  BoxRecorder boxes;
  ASSERT_TRUE(Send(kView));
  Recorded("assoc " + dir_ + "\\a.zzq");
  EXPECT_EQ(std::string::npos, RecordedOnceAllEnded().find("view ")) << "the default viewer is not started";
}

// Editing a member warns first; Cancel edits nothing, and the check box leaves the warning out
// from then on.
TEST_F(LaunchTest, EditingAnArchiveMemberWarnsUntilToldNotTo) {
  archiver_test::MakeProgramDir("launch_edit_prog");
  archivers::LoadArchivers(settings_);
  settings_.MsgEditPacked = 1;
  ASSERT_TRUE(archiver_test::WriteTar(dir_ + "\\a.tar", {{"m.zzq", "member"}}));
  Open(dir_ + "\\a.tar");
  test_support::PutCursorOn(list_, "m.zzq");
  auto editWith = [&](int button, bool noMore) {
    test_support::ModalScript script;
    script.Then([&] {
      HWND d = FindDialog();
      if (!d) return false;
      if (noMore) SendDlgItemMessageA(d, IDC_EDITPACKED_NOMORE, BM_CLICK, 0, 0);
      return PostMessageA(d, WM_COMMAND, button, 0) != 0;
    });
    return script.Run([&] { SendMessageA(list_->hwnd, WM_COMMAND, 0xB458, 0); });
  };
  BoxRecorder boxes;
  ASSERT_TRUE(editWith(IDCANCEL, false));
  EXPECT_EQ(std::string::npos, RecordedOnceAllEnded().find("edit ")) << "nothing was edited";
  ASSERT_TRUE(editWith(IDOK, true));
  Recorded("m.zzq");
  EXPECT_EQ(0, list_->CurrentSettings().MsgEditPacked);
  ASSERT_TRUE(Send(0xB458)) << "no warning any more";
  EXPECT_TRUE(boxes.boxes.empty());
}

// The same commands from a request made by hand, without a list window.
TEST_F(LaunchTest, MarkedFilesOfARequestGoToTheViewerAndTheCursorFileToTheEditor) {
  WriteFileBytes(dir_ + "\\a.zzq", "a");
  WriteFileBytes(dir_ + "\\b.zzq", "b");
  OperationRequest marked = test_support::DirectoryRequest(dir_, {"b.zzq", "a.zzq"});
  marked.settings = settings_;
  OperationRequest cursor = test_support::DirectoryRequest(dir_, {"a.zzq", "b.zzq"}, false);
  cursor.settings = settings_;
  BoxRecorder boxes;
  test_support::ModalScript views;
  ASSERT_TRUE(views.Run([&] { RunLaunchCommand(marked, kView); }, 5000));
  Recorded("view " + dir_ + "\\b.zzq");
  Recorded("view " + dir_ + "\\a.zzq");
  // The editor only once the viewers wrote: no more programs at once than the test above starts.
  test_support::ModalScript edit;
  ASSERT_TRUE(edit.Run([&] { AutoOpenFile(cursor, 0xB184); }, 5000));
  Recorded("edit " + dir_ + "\\a.zzq");
  EXPECT_EQ(std::string::npos, RecordedOnceAllEnded().find("edit " + dir_ + "\\b.zzq"))
      << "only the cursor file is edited";
  EXPECT_TRUE(boxes.boxes.empty());
}

// One warning for several marked members: its check box holds for the rest of the command, and
// the outcome hands the changed setting to the window.
TEST_F(LaunchTest, EditingMembersOfARequestWarnsOnceWhenToldNotTo) {
  archiver_test::MakeProgramDir("launch_request_prog");
  archivers::LoadArchivers(settings_);
  settings_.MsgEditPacked = 1;
  const std::string temp = dir_ + "\\tmp";
  CreateDirectoryA(temp.c_str(), nullptr);
  sjis::CopyBounded(settings_.TempDir, sizeof settings_.TempDir, temp);
  ASSERT_TRUE(archiver_test::WriteTar(dir_ + "\\a.tar", {{"m.zzq", "m"}, {"n.zzq", "n"}}));
  OperationRequest request = test_support::ArchiveRequest(dir_ + "\\a.tar", {"m.zzq", "n.zzq"}, {"m.zzq", "n.zzq"});
  request.settings = settings_;
  test_support::RecordingSite site;
  request.site = &site;
  int warnings = 0;
  OperationOutcome outcome;
  test_support::ModalScript script;
  script.Then([&] {
    HWND d = FindDialog();
    if (!d) return false;
    ++warnings;
    SendDlgItemMessageA(d, IDC_EDITPACKED_NOMORE, BM_CLICK, 0, 0);
    return PostMessageA(d, WM_COMMAND, IDOK, 0) != 0;
  });
  BoxRecorder boxes;
  ASSERT_TRUE(script.Run([&] { outcome = RunLaunchCommand(request, 0xB458); }));
  Recorded("m.zzq");
  Recorded("n.zzq");
  EXPECT_EQ(1, warnings);
  EXPECT_EQ(nullptr, FindDialog()) << "no second warning";
  ASSERT_TRUE(outcome.settings.has_value());
  EXPECT_EQ(0, outcome.settings->MsgEditPacked);
  EXPECT_EQ(2u, site.temporaries.size()) << "each member's copy is left to the window to remove";
  EXPECT_TRUE(boxes.boxes.empty());
}

// The labels of the open pop-up menu's items.
std::vector<std::string> MenuLabels(HWND menuWindow) {
  std::vector<std::string> labels;
  HMENU items = reinterpret_cast<HMENU>(SendMessageA(menuWindow, MN_GETHMENU, 0, 0));
  for (int i = 0; i < GetMenuItemCount(items); ++i) {
    char label[128] = {};
    GetMenuStringA(items, static_cast<UINT>(i), label, sizeof label, MF_BYPOSITION);
    labels.push_back(label);
  }
  return labels;
}

// The position of the open pop-up menu's highlighted item, or -1.
int HighlightedItem() {
  HWND menu = test_support::FindMenuWindow();
  HMENU items = menu ? reinterpret_cast<HMENU>(SendMessageA(menu, MN_GETHMENU, 0, 0)) : nullptr;
  for (int i = 0; items && i < GetMenuItemCount(items); ++i)
    if (GetMenuState(items, static_cast<UINT>(i), MF_BYPOSITION) & MF_HILITE) return i;
  return -1;
}

// A step that moves down the open pop-up menu to the item at position, a key at a time once
// the one before has taken effect, and chooses it with Enter; a negative position closes the
// menu with Esc.
void ChooseMenuItem(test_support::ModalScript& script, const std::function<int()>& position) {
  auto before = std::make_shared<int>(-2);  // the highlight when the last key went; -2: none yet
  script.Then([=] {
    HWND menu = test_support::FindMenuWindow();
    if (!menu) return false;
    const int target = position();
    if (target < 0) return PostMessageA(menu, WM_KEYDOWN, VK_ESCAPE, 0) != 0;
    const int now = HighlightedItem();
    if (*before != -2 && now == *before) return false;  // the last key is still on its way
    if (now == target) return PostMessageA(menu, WM_KEYDOWN, VK_RETURN, 0) != 0;
    *before = now;
    PostMessageA(menu, WM_KEYDOWN, VK_DOWN, 0);
    return false;
  });
}

// "アプリを選択して閲覧": the association menu offers the group's programs, the viewer marked; the
// one chosen views the file. A file no program is known for is reported.
TEST_F(LaunchTest, ChosenProgramOfTheAssociationMenuViewsTheFile) {
  const std::string config = dir_ + "\\config";
  CreateDirectoryA(config.c_str(), nullptr);
  const test_support::ScopedValue<decltype(g_process.configDir)> keepConfigDir(g_process.configDir);
  sjis::CopyBounded(g_process.configDir, sizeof g_process.configDir, config);
  const std::string recorder = test_support::BuildOutput("tests\\recorder.exe");
  const std::string records = "|\"" + dir_ + "\\records\" ";
  WriteFileBytes(config + "\\AutoExt.ini", "[TovakExtFile 2.4]\r\n\r\n[ZZQ]\r\nV =記録|" + recorder + records +
                                                "assoc||0000\r\n--=別|" + recorder + records + "other||0000\r\n\r\n");
  launch::ReloadAssociations(nullptr);
  WriteFileBytes(dir_ + "\\a.zzq", "a");
  WriteFileBytes(dir_ + "\\b.qqz9", "b");
  Open(dir_);
  test_support::PutCursorOn(list_, "a.zzq");
  std::vector<std::string> labels;
  test_support::ModalScript script;
  script.Then([&] {
    HWND menu = test_support::FindMenuWindow();
    if (menu) labels = MenuLabels(menu);
    return menu != nullptr;
  });
  ChooseMenuItem(script, [] { return 1; });
  {
    BoxRecorder boxes;
    ASSERT_TRUE(script.Run([&] { SendMessageA(list_->hwnd, WM_COMMAND, 0xB465, 0); }, 5000));
    EXPECT_TRUE(boxes.boxes.empty());
  }
  ASSERT_LE(2u, labels.size());
  EXPECT_EQ("記録 \tﾃﾞﾌｫﾙﾄﾋﾞｭﾜｰ", labels[0]);
  EXPECT_EQ("別", labels[1]);
  Recorded("other " + dir_ + "\\a.zzq");
  EXPECT_EQ(std::string::npos, RecordedOnceAllEnded().find("assoc ")) << "the viewer was not the one chosen";
  test_support::PutCursorOn(list_, "b.qqz9");
  {
    BoxRecorder boxes;
    SendMessageA(list_->hwnd, WM_COMMAND, 0xB465, 0);
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ(kNoProgram, boxes.boxes[0].text);
  }
}

// A running program's window that takes dropped files, recording the paths it got.
std::vector<std::string> g_dropped;
LRESULT CALLBACK DropReceiver(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DROPFILES) {
    HDROP drop = reinterpret_cast<HDROP>(wParam);
    const UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
      char path[MAX_PATH] = {};
      DragQueryFileA(drop, i, path, sizeof path);
      g_dropped.push_back(path);
    }
    DragFinish(drop);
    return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

// "動作中のアプリで開く": the windows that take dropped files are offered by their captions, and
// the marked files are dropped on the one chosen.
TEST_F(LaunchTest, MarkedFilesAreDroppedOnTheRunningProgramChosen) {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = DropReceiver;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "LaunchTestDropReceiver";
  RegisterClassA(&wc);
  HWND receiver = CreateWindowExA(WS_EX_ACCEPTFILES, wc.lpszClassName, "受け取り&窓", WS_OVERLAPPEDWINDOW, 50, 50, 200,
                                  100, nullptr, nullptr, wc.hInstance, nullptr);
  ASSERT_NE(nullptr, receiver);
  ShowWindow(receiver, SW_SHOWNA);
  g_dropped.clear();
  WriteFileBytes(dir_ + "\\a.zzq", "a");
  WriteFileBytes(dir_ + "\\b.zzq", "b");
  Open(dir_);
  test_support::Mark(list_, "a.zzq");
  test_support::Mark(list_, "b.zzq");
  const std::vector<HWND> targets = launch::DropTargets(list_->hwnd);
  EXPECT_NE(targets.end(), std::find(targets.begin(), targets.end(), receiver)) << targets.size();
  EXPECT_EQ(targets.end(), std::find(targets.begin(), targets.end(), host_->hwnd)) << "not the list's own window";
  int position = -1;
  test_support::ModalScript script;
  script.Then([&] {
    HWND menu = test_support::FindMenuWindow();
    if (!menu) return false;
    const std::vector<std::string> labels = MenuLabels(menu);
    position = static_cast<int>(std::find(labels.begin(), labels.end(), "受け取り&&窓") - labels.begin());
    if (position == static_cast<int>(labels.size())) position = -1;
    return true;
  });
  ChooseMenuItem(script, [&] { return position; });
  ASSERT_TRUE(script.Run([&] { SendMessageA(list_->hwnd, WM_COMMAND, 0xB466, 0); }, 5000));
  EXPECT_GE(position, 0) << "the receiver is offered by its caption";
  EXPECT_TRUE(test_support::WaitFor([&] { return g_dropped.size() == 2; }));
  EXPECT_EQ((std::vector<std::string>{dir_ + "\\a.zzq", dir_ + "\\b.zzq"}), g_dropped);
  DestroyWindow(receiver);
  UnregisterClassA(wc.lpszClassName, wc.hInstance);
}

}  // namespace

namespace {

// A typed command line (X) and a numbered launcher run from a list file's view or an archive's
// view run in the place of that view, whatever directory the process last had: a list's base
// directory (which the user is told of when the program names no directory of its own), an
// archive's folder; "$P" stands for that place.
TEST_F(LaunchTest, CommandsFromAListOrAnArchiveRunInItsPlace) {
  archiver_test::MakeProgramDir("launch_place_prog");
  archivers::LoadArchivers(settings_);
  const std::string base = dir_ + "\\base", folder = dir_ + "\\packed";
  CreateDirectoryA(base.c_str(), nullptr);
  CreateDirectoryA(folder.c_str(), nullptr);
  WriteFileBytes(base + "\\hit.txt", "hit");
  const std::string list = dir_ + "\\found.TFL";
  WriteFileBytes(list, "[TovakListFile]  <" + base + ">\r\nhit.txt\r\n");
  ASSERT_TRUE(archiver_test::WriteTar(folder + "\\a.tar", {{"inner.txt", "inside"}}));
  const std::string recorder = test_support::BuildOutput("tests\\recorder.exe");
  const struct {
    const char* what;
    std::string view, place;
    bool told;
  } cases[] = {{"list file", list, base, true}, {"archive", folder + "\\a.tar", folder, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Open(c.view);
    ASSERT_NE(ListingMode::Directory, list_->Mode());
    SetCurrentDirectoryA("C:\\");  // where the process happens to stand
    DeleteFileA((c.place + "\\here.txt").c_str());
    // A program without a directory: the place is named first (in the list's view).
    BoxRecorder boxes({IDOK});
    test_support::ModalScript script;
    script.Then([&] {
      HWND dialog = FindDialog();
      return dialog && SetDlgItemTextA(dialog, IDC_GETFN_EDIT, "cmd /c cd>here.txt") &&
             PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
    ASSERT_TRUE(script.Run([&] { SendMessageA(list_->hwnd, WM_COMMAND, 0xB470, 0); }));
    EXPECT_TRUE(test_support::WaitFor([&] { return ReadFileBytes(c.place + "\\here.txt").find(c.place) == 0; },
                                      test_support::kProgramStartLimitMs))
        << "ran in " << ReadFileBytes(c.place + "\\here.txt");
    if (c.told) {
      ASSERT_EQ(1u, boxes.boxes.size());
      EXPECT_EQ("下のディレクトリで実行します\n\n" + c.place, boxes.boxes[0].text);
    } else {
      EXPECT_TRUE(boxes.boxes.empty()) << boxes.boxes[0].text;
    }
    // A numbered launcher: "$P" is the place, and the program runs there.
    launcher_file::Entry entry;
    entry.name = "here";
    entry.program = recorder;
    entry.parameters = "\"" + dir_ + "\\records\" place=$P";
    WriteFileBytes(dir_ + "\\Launch.ini", "[TovakLauncherFile 5.0]\r\n");
    WriteFileBytes(dir_ + "\\NumLaunc.ini", "[TovakNumLauncherFile 5.0]\r\n");
    Launcher launcher(dir_);
    launcher.Numbered(nullptr).assign(9, launcher_file::Entry());
    launcher.Numbered(nullptr)[0] = entry;
    launcher.RunNumbered(nullptr, 1, RunPlaceOf(list_->MakeRequest()));
    Recorded("place=" + c.place + "|" + c.place + "\n");
  }
}

}  // namespace
