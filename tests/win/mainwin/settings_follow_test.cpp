// Settings changed in their dialogs reach the window that is open (and, through the reload they
// are sent, the windows of the other instances): the cursor memory, the path history of every
// visit, the temporary directory kept out of the histories, the extension lists and the order
// of directories against the other groups.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/history.h"
#include "filer/app/settings_dialog_ids.h"
#include "filer/list/file_list_window.h"
#include "filer/list/sort_dialog_ids.h"
#include "main_window_fixture.h"
#include "tests/support/list_host.h"
#include "tests/support/modal_script.h"

namespace {

using namespace test_support;
using mainwin_test::MainWindowInProcess;

constexpr int kPathSettings = 0xBC02, kDefaultSortSettings = 0xBC05, kLibrarySettings = 0xBC3F;
constexpr int kReadCommand = 0xB100, kParentCommand = 0xB602;

class SettingsFollow : public MainWindowInProcess {
 protected:
  void SetUp() override {
    MainWindowInProcess::SetUp();
    tree_ = ScratchDir("mainwin", "follow");
  }

  // Runs a settings command, lets act change its dialog and presses OK.
  bool Edit(int command, int control, const std::function<void(HWND)>& act) {
    ModalScript script;
    script.Then([&] {
      HWND dialog = DialogWith(control);
      if (!dialog) return false;
      act(dialog);
      return PostMessageA(dialog, WM_COMMAND, IDOK, 0) != 0;
    });
    return script.Run([&] { SendMessageA(window_->hwnd, WM_COMMAND, command, 0); });
  }
  bool SetChecks(int command, std::vector<std::pair<int, bool>> boxes) {
    return Edit(command, boxes.front().first, [&](HWND d) {
      for (const auto& box : boxes) CheckDlgButton(d, box.first, box.second ? BST_CHECKED : BST_UNCHECKED);
    });
  }

  FileListControl* List() { return window_->fileList(); }
  std::string CursorName() {
    const FileEntry* e = List()->CursorEntry();
    return e ? std::string(e->NamePart()) : std::string("(none)");
  }
  std::vector<std::string> Shown() {
    std::vector<std::string> names;
    for (int i = 1; i <= List()->Count(); ++i) names.emplace_back(List()->EntryAt(i)->NamePart());
    return names;
  }
  const FileEntry* Entry(const std::string& name) {
    for (int i = 1; i <= List()->Count(); ++i)
      if (List()->EntryAt(i)->NamePart() == name) return List()->EntryAt(i);
    return nullptr;
  }
  std::vector<std::string> Visited() {
    DirHistory& history = List()->Navigator().History();
    std::vector<std::string> locations;
    for (size_t i = 0; i < history.Count(); ++i) locations.push_back(history.At(i));
    return locations;
  }

  std::string tree_;
};

// With KeepCurPos the cursor comes back to the file it was on when the directory was left;
// with NotKeepCur as well, going to the parent puts it on the directory just left.
TEST_F(SettingsFollow, CursorMemoryFollowsThePathSettings) {
  MakeDir(tree_, "a");
  MakeFile(tree_, "x1.txt", 1);
  MakeFile(tree_, "x2.txt", 2);
  ASSERT_NO_FATAL_FAILURE(Start("\"" + tree_ + "\""));
  const struct {
    bool keep, notKeep;
    const char* cursorBack;
  } cases[] = {{true, false, "x2.txt"}, {false, false, "a"}, {true, true, "a"}, {true, false, "x2.txt"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("KeepCurPos ") + (c.keep ? "on" : "off") + ", NotKeepCur " + (c.notKeep ? "on" : "off"));
    ASSERT_TRUE(SetChecks(kPathSettings, {{IDC_SETPATH_KEEP_CUR_POS, c.keep}, {IDC_SETPATH_NOT_KEEP_CUR, c.notKeep}}));
    PutCursorOn(List(), "x2.txt");
    ASSERT_TRUE(List()->ReadDirectory((tree_ + "\\a").c_str()));
    SendMessageA(List()->hwnd, WM_COMMAND, kParentCommand, 0);
    ASSERT_EQ(tree_, List()->CurrentDirectory());
    EXPECT_EQ(c.cursorBack, CursorName());
  }
}

// Another instance's save makes this one read the settings again (0xB110). What the user set in
// this window (display items, extension column, display forms, system and hidden files) stays;
// a setting that the save did change is taken.
TEST_F(SettingsFollow, AReloadKeepsWhatWasSetInThisWindow) {
  MakeFile(tree_, "plain.txt", 1);
  MakeFile(tree_, "hidden.txt", 1, FILE_ATTRIBUTE_HIDDEN);
  ASSERT_NO_FATAL_FAILURE(Start("\"" + tree_ + "\""));
  const uint32_t defaultItems = List()->ShowItems();
  constexpr int kShowAttributes = 0xB515, kExtSeparate = 0xB530, kSystemHidden = 0xB531;
  for (int command : {kShowAttributes, kExtSeparate, kSystemHidden}) SendMessageA(List()->hwnd, WM_COMMAND, command, 0);
  List()->SetDisplayForms(1, 1);
  Pump();
  const uint32_t items = List()->ShowItems();
  ASSERT_NE(defaultItems, items);
  ASSERT_FALSE(List()->ExtSeparate());
  ASSERT_TRUE(Entry("hidden.txt"));

  SendMessageA(window_->hwnd, WM_COMMAND, 0xB110, 0);
  Pump();
  EXPECT_EQ(items, List()->ShowItems());
  EXPECT_FALSE(List()->ExtSeparate());
  EXPECT_EQ(1, List()->ArchivePathMode());
  EXPECT_EQ(1, List()->ListPathMode());
  EXPECT_TRUE(List()->Navigator().ShowHidden());
  SendMessageA(List()->hwnd, WM_COMMAND, kReadCommand, 0);
  Pump();
  EXPECT_TRUE(Entry("hidden.txt")) << "hidden files are still shown after the next read";

  // The other instance turned the extension column off and back on: the window takes it.
  ASSERT_TRUE(WriteFileBytes(Config("Tovak.ini"), "[Tovak.ini  Ver.2]\r\nExtSeparate= 0\r\n-- end of tovak.ini --\r\n"));
  SendMessageA(window_->hwnd, WM_COMMAND, 0xB110, 0);
  ASSERT_TRUE(WriteFileBytes(Config("Tovak.ini"), "[Tovak.ini  Ver.2]\r\nExtSeparate= 1\r\n-- end of tovak.ini --\r\n"));
  SendMessageA(window_->hwnd, WM_COMMAND, 0xB110, 0);
  Pump();
  EXPECT_TRUE(List()->ExtSeparate());
  EXPECT_EQ(items, List()->ShowItems());
}

// With PathHistAll every directory left goes into the path history, which is saved.
TEST_F(SettingsFollow, PathHistoryOfEveryVisitFollowsTheSetting) {
  MakeDir(tree_, "one");
  MakeDir(tree_, "two");
  ASSERT_NO_FATAL_FAILURE(Start("\"" + tree_ + "\""));
  ASSERT_TRUE(List()->ReadDirectory((tree_ + "\\one").c_str()));
  HistoryList& paths = window_->environment()->History(settings_io::kPathHistory);
  EXPECT_EQ(0u, paths.Count()) << "off: visits are not recorded";

  ASSERT_TRUE(SetChecks(kPathSettings, {{IDC_SETPATH_HIST_ALL, true}}));
  ASSERT_TRUE(List()->ReadDirectory((tree_ + "\\two").c_str()));
  ASSERT_EQ(1u, paths.Count());
  EXPECT_EQ(tree_ + "\\one", paths.At(0)) << "the directory left";
  EXPECT_EQ(tree_ + "\\one\r\n", ReadFileBytes(Config("PathHist.ini")));

  ASSERT_TRUE(SetChecks(kPathSettings, {{IDC_SETPATH_HIST_ALL, false}}));
  ASSERT_TRUE(List()->ReadDirectory(tree_.c_str()));
  EXPECT_EQ(1u, paths.Count());
}

// PathHistAll read at start-up: the window's first location leaves no directory behind; the
// first move records the start directory.
TEST_F(SettingsFollow, PathHistoryOfEveryVisitFromStartUp) {
  MakeDir(tree_, "one");
  ASSERT_TRUE(WriteFileBytes(Config("Tovak.ini"), "[Tovak.ini  Ver.2]\r\nPathHistAll= 1\r\n-- end of tovak.ini --\r\n"));
  ASSERT_NO_FATAL_FAILURE(Start("\"" + tree_ + "\""));
  HistoryList& paths = window_->environment()->History(settings_io::kPathHistory);
  EXPECT_EQ(0u, paths.Count());
  ASSERT_TRUE(List()->ReadDirectory((tree_ + "\\one").c_str()));
  ASSERT_EQ(1u, paths.Count());
  EXPECT_EQ(tree_, paths.At(0));
}

// The temporary directory is left out of the back/forward list: the program's TovTemp while
// TempDir is empty, the configured one once TempDir names it.
TEST_F(SettingsFollow, TemporaryDirectoryInForceIsLeftOutOfTheHistory) {
  MakeDir(dir_, "TovTemp");
  MakeDir(dir_ + "\\TovTemp", "member");
  MakeDir(tree_, "own_temp");
  MakeDir(tree_ + "\\own_temp", "member");
  MakeDir(tree_, "plain");
  ASSERT_NO_FATAL_FAILURE(Start("\"" + tree_ + "\""));
  const std::string programTemp = dir_ + "\\TovTemp\\member", ownTemp = tree_ + "\\own_temp\\member";
  auto visited = [&](const std::string& where) {
    const std::vector<std::string> v = Visited();
    return std::find(v.begin(), v.end(), where) != v.end();
  };
  ASSERT_TRUE(List()->ReadDirectory(programTemp.c_str()));
  ASSERT_TRUE(List()->ReadDirectory(ownTemp.c_str()));
  EXPECT_FALSE(visited(programTemp)) << "below the program's TovTemp";
  EXPECT_TRUE(visited(ownTemp));

  ASSERT_TRUE(Edit(kPathSettings, IDC_SETPATH_TEMP_DIR, [&](HWND d) {
    SetDlgItemTextA(d, IDC_SETPATH_TEMP_DIR, (tree_ + "\\own_temp").c_str());
  }));
  ASSERT_TRUE(List()->ReadDirectory((tree_ + "\\plain").c_str()));
  ASSERT_TRUE(List()->ReadDirectory(programTemp.c_str()));
  ASSERT_TRUE(List()->ReadDirectory(ownTemp.c_str()));
  const std::vector<std::string> v = Visited();
  ASSERT_FALSE(v.empty());
  EXPECT_EQ(programTemp, v.back()) << "no longer the temporary directory";
}

// The extension lists classify the entries of the next read.
TEST_F(SettingsFollow, ExtensionListsClassifyTheNextRead) {
  MakeFile(tree_, "notes.abc", 1);
  ASSERT_NO_FATAL_FAILURE(Start("\"" + tree_ + "\""));
  ASSERT_NE(nullptr, Entry("notes.abc"));
  EXPECT_EQ(0u, Entry("notes.abc")->classFlags & ClassUser01);
  ASSERT_TRUE(Edit(kDefaultSortSettings, IDC_SORT_EXT_USER_FIRST,
                   [](HWND d) { SetDlgItemTextA(d, IDC_SORT_EXT_USER_FIRST, "HLP;ABC"); }));
  SendMessageA(List()->hwnd, WM_COMMAND, kReadCommand, 0);
  ASSERT_NE(nullptr, Entry("notes.abc"));
  EXPECT_EQ(static_cast<uint32_t>(ClassUser01), Entry("notes.abc")->classFlags & ClassUser01);
}

// An archive format counts only while its library is loaded: the library chosen off in its
// settings, a read no longer takes the format's files for archives; chosen on, it does again.
TEST_F(SettingsFollow, ArchiveClassFollowsTheLibrariesInUse) {
  ASSERT_TRUE(CopyFileA(BuildOutput("standins\\TAR32.DLL").c_str(), (dir_ + "\\TAR32.DLL").c_str(), FALSE));
  MakeFile(tree_, "pack.tar", 1);
  ASSERT_NO_FATAL_FAILURE(Start("\"" + tree_ + "\""));
  constexpr int kTarUse = IDC_SETDLL_USE + 4;
  for (bool use : {false, true}) {
    SCOPED_TRACE(use ? "TAR32.DLL in use" : "TAR32.DLL not in use");
    ASSERT_TRUE(SetChecks(kLibrarySettings, {{kTarUse, use}}));
    SendMessageA(List()->hwnd, WM_COMMAND, kReadCommand, 0);
    ASSERT_NE(nullptr, Entry("pack.tar"));
    EXPECT_EQ(use ? static_cast<uint32_t>(ClassPacked) : 0u, Entry("pack.tar")->classFlags & ClassPacked);
  }
}

// SortDirTop is one order for the whole program: the open listing is ordered again at once.
TEST_F(SettingsFollow, DirectoryOrderIsTakenAtOnce) {
  MakeDir(tree_, "dir");
  MakeFile(tree_, "locked.txt", 1, FILE_ATTRIBUTE_READONLY);
  ASSERT_NO_FATAL_FAILURE(Start("\"" + tree_ + "\""));
  // Directories and read-only files both grouped before the rest (the defaults).
  ASSERT_EQ((std::vector<std::string>{"..", "locked.txt", "dir"}), Shown()) << "read-only before directories";
  ASSERT_TRUE(Edit(kDefaultSortSettings, IDC_SORT_DIR_TOP,
                   [](HWND d) { CheckRadioButton(d, IDC_SORT_SYSTEM_TOP, IDC_SORT_DIR_TOP, IDC_SORT_DIR_TOP); }));
  EXPECT_EQ((std::vector<std::string>{"..", "dir", "locked.txt"}), Shown());
  SetFileAttributesA((tree_ + "\\locked.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
}

}  // namespace
