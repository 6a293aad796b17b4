// The filer's main window built in this process, the whole start-up included, on a program
// directory of its own: what it does with its menus and settings after commands.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "core/keymap_file.h"
#include "core/status_file.h"
#include "filer/app/config_file_store.h"
#include "filer/app/main_window.h"
#include "filer/app/settings_dialog_ids.h"
#include "filer/archive/archive_listing.h"
#include "filer/list/file_list_window.h"
#include "filer/list/tree_dialog_ids.h"
#include "filer/ops/dir_prompt_ids.h"
#include "framework/w_app.h"
#include "tests/support/box_recorder.h"
#include "tests/support/modal_script.h"
#include "tests/support/pump.h"
#include "tests/support/scratch.h"
#include "main_window_fixture.h"

namespace {

using namespace test_support;
using mainwin_test::MainWindowInProcess;

// The file-operation lock of the list shows as a check mark in the menu bar and in the copy of
// the menus in the system menu, and goes again when the lock is lifted.
TEST_F(MainWindowInProcess, OperationLockIsCheckedInBothMenus) {
  ASSERT_NO_FATAL_FAILURE(Start());
  HWND main = window_->hwnd;
  HMENU bar = GetMenu(main), system = GetSystemMenu(main, FALSE);
  ASSERT_NE(nullptr, bar);
  ASSERT_NE(nullptr, system);
  EXPECT_FALSE(Checked(bar, 0xB804));
  PostMessageA(main, WM_COMMAND, 0xB804, 0);
  EXPECT_TRUE(WaitFor([&] { return Checked(bar, 0xB804) && Checked(system, 0xB804); }));
  PostMessageA(main, WM_COMMAND, 0xB804, 0);
  EXPECT_TRUE(WaitFor([&] { return !Checked(bar, 0xB804) && !Checked(system, 0xB804); }));
}

// A settings file that cannot be written: the failure box, and the values just edited stay in
// force instead of being read back from the old file.
TEST_F(MainWindowInProcess, EditedSettingsStayWhenTheFileCannotBeWritten) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_GT(ButtonBarHeight(), 0);
  // The file holds every setting (the button bar on); then it is held open without sharing
  // writes, so it reads as before but cannot be rewritten.
  const std::string ini = Config("Tovak.ini");
  SendMessageA(window_->hwnd, WM_COMMAND, 0xB111, 0);
  ASSERT_NE(std::string::npos, ReadFileBytes(ini).find("ToolBar    = 1"));
  HANDLE held = CreateFileA(ini.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, held);
  BoxRecorder boxes;
  HWND dialog = nullptr;
  ModalScript script;
  script.Then([&] { return (dialog = FindDialog(window_->hwnd)) != nullptr; })
      .Then([&] { return SendMessageA(GetDlgItem(dialog, IDC_SETWIN_TOOLBAR), BM_CLICK, 0, 0) == 0; })
      .Then([&] { return PostMessageA(dialog, WM_COMMAND, IDOK, 0) != 0; });
  const bool finished = script.Run([&] { SendMessageA(window_->hwnd, WM_COMMAND, 0xBC03, 0); });
  CloseHandle(held);
  ASSERT_TRUE(finished);
  ASSERT_EQ(1u, boxes.boxes.size());
  EXPECT_EQ("環境ﾌｧｲﾙ が保存できません", boxes.boxes[0].text);
  EXPECT_EQ(0, window_->environment()->settings().ToolBar);
  EXPECT_TRUE(WaitFor([&] { return ButtonBarHeight() == 0; }));
}

// A file the user edited in its dialog that cannot be written (read-only here): the failure is
// said and the old file stays as it was.
TEST_F(MainWindowInProcess, EditedFilesThatCannotBeWrittenAreReportedAndKept) {
  MakeDir(dir_, "fpp");
  const struct {
    int command;
    std::string file;
  } cases[] = {
      {0xBC20, Config("Launch.ini")}, {0xBC21, Config("NumLaunc.ini")},        {0xBC22, Config("Jump.ini")},
      {0xBC24, Config("AutoExt.ini")}, {0xBC60, dir_ + "\\fpp\\FPP.ini"},
  };
  ASSERT_NO_FATAL_FAILURE(Start());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string kept = "[old]\r\n";
    ASSERT_TRUE(WriteFileBytes(c.file, kept));
    ASSERT_TRUE(SetFileAttributesA(c.file.c_str(), FILE_ATTRIBUTE_READONLY));
    BoxRecorder boxes;
    ModalScript script;
    script.Then([&] {
      HWND dialog = FindDialog(window_->hwnd);
      return dialog && PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
    const bool finished = script.Run([&] { SendMessageA(window_->hwnd, WM_COMMAND, c.command, 0); });
    SetFileAttributesA(c.file.c_str(), FILE_ATTRIBUTE_NORMAL);
    ASSERT_TRUE(finished);
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ("環境ﾌｧｲﾙ が保存できません", boxes.boxes[0].text);
    EXPECT_EQ("Error!", boxes.boxes[0].caption);
    EXPECT_EQ(kept, ReadFileBytes(c.file));
  }
}

// The launcher and association files are read with the environment: at start-up, where a first
// start offers the default launchers, and again at every reload, where files that became
// unreadable are reported.
TEST_F(MainWindowInProcess, LauncherAndAssociationFilesAreReadAtStartUpAndOnReload) {
  ASSERT_TRUE(DeleteFileA(Config("Launch.ini").c_str()));
  {
    BoxRecorder boxes({IDOK});
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ("Tovak:Setup", boxes.boxes[0].caption);
    EXPECT_EQ("既存のﾗﾝﾁｬｰ環境ﾌｧｲﾙが無いもしくは無効なので、ﾃﾞﾌｫﾙﾄ設定します", boxes.boxes[0].text);
  }
  EXPECT_EQ(0u, ReadFileBytes(Config("Launch.ini")).find("[TovakLauncherFile 5.0]\r\n[DOS窓 (Win95)]=D 0 "));

  ASSERT_TRUE(WriteFileBytes(Config("Launch.ini"), "[Tovak.prg 1.0]\r\n"));
  ASSERT_TRUE(WriteFileBytes(Config("AutoExt.ini"), "[Tovak.ext 1.0]\r\n"));
  BoxRecorder boxes({IDNO, IDCANCEL, IDOK});
  SendMessageA(window_->hwnd, WM_COMMAND, 0xB110, 0);
  ASSERT_EQ(3u, boxes.boxes.size());
  EXPECT_NE(std::string::npos, boxes.boxes[0].text.find("環境ファイル \"Tovak.prg\" のバージョンが古い可能性があり"));
  EXPECT_EQ("Tovak:Setup", boxes.boxes[1].caption);
  EXPECT_NE(std::string::npos, boxes.boxes[2].text.find("環境ファイル \"Tovak.ext\" のバージョンが古い可能性があり"));
  // Declined: the files stay as they were.
  EXPECT_EQ("[Tovak.prg 1.0]\r\n", ReadFileBytes(Config("Launch.ini")));
}

// With TreePos on, the tree dialog's place is written to config\\TovTree.pos when it closes and
// taken again the next time it opens.
TEST_F(MainWindowInProcess, TreeDialogKeepsItsPlaceWithTreePos) {
  ASSERT_TRUE(WriteFileBytes(Config("Tovak.ini"), "[Tovak.ini  Ver.2]\r\nTreePos   = 1\r\n-- end of tovak.ini --\r\n"));
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_TRUE(window_->environment()->settings().TreePos);
  HWND list = GetDlgItem(window_->hwnd, 516);
  ASSERT_NE(nullptr, list);
  auto openTree = [&](const std::function<bool(HWND)>& act) {
    ModalScript script;
    script.Then([&] {
      HWND d = FindDialog(window_->hwnd);
      return d && GetDlgItem(d, IDC_TREE_LIST) && act(d);
    });
    return script.Run([&] { SendMessageA(list, WM_COMMAND, 0xB620, 0); });
  };
  ASSERT_TRUE(openTree([](HWND d) {
    SetWindowPos(d, nullptr, 37, 41, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    return PostMessageA(d, WM_COMMAND, IDCANCEL, 0) != 0;
  }));
  StatusRecord saved = {};
  ConfigFileStore store;
  ASSERT_TRUE(ReadStatus(&saved, Config("TovTree.pos"), store));
  EXPECT_EQ(37, saved.WindowsPosL);
  EXPECT_EQ(41, saved.WindowsPosT);
  RECT placed = {};
  ASSERT_TRUE(openTree([&](HWND d) {
    GetWindowRect(d, &placed);
    return PostMessageA(d, WM_COMMAND, IDCANCEL, 0) != 0;
  }));
  EXPECT_EQ(37, placed.left);
  EXPECT_EQ(41, placed.top);
}

// The jump button of the directory prompt shows the main window's jump menu; the chosen
// directory fills the field. DefDirInput 4 presses it at once.
TEST_F(MainWindowInProcess, PromptJumpButtonFillsTheFieldFromTheJumpMenu) {
  const std::string target = dir_ + "\\跳先";
  CreateDirectoryA(target.c_str(), nullptr);
  ASSERT_TRUE(WriteFileBytes(Config("Jump.ini"), "[TovakJumpFile 5.0]\r\nj " + target + ";\r\n"));
  for (const char* defDirInput : {"0", "4"}) {
    SCOPED_TRACE(defDirInput);
    ASSERT_TRUE(WriteFileBytes(Config("Tovak.ini"), std::string("[Tovak.ini  Ver.2]\r\nDefDirInput= ") + defDirInput +
                                                        "\r\n-- end of tovak.ini --\r\n"));
    ASSERT_NO_FATAL_FAILURE(Start());
    HWND list = GetDlgItem(window_->hwnd, 516);
    std::string field;
    HWND prompt = nullptr;
    ModalScript script;
    script.Then([&] { return (prompt = FindDialog(window_->hwnd)) != nullptr && GetDlgItem(prompt, IDC_DIRPROMPT_PATH); })
        .Then([&] {
          if (defDirInput[0] == '4') return true;
          return PostMessageA(prompt, WM_COMMAND, IDC_DIRPROMPT_JUMP, 0) != 0;
        })
        .Then([&] {
          HWND menu = FindMenuWindow();
          if (!menu) return false;
          PostMessageA(menu, WM_KEYDOWN, VK_DOWN, 0);
          return PostMessageA(menu, WM_KEYDOWN, VK_RETURN, 0) != 0;
        })
        .Then([&] {
          char text[512] = {};
          GetDlgItemTextA(prompt, IDC_DIRPROMPT_PATH, text, sizeof text);
          field = text;
          return field == target;
        })
        .Then([&] { return PostMessageA(prompt, WM_COMMAND, IDCANCEL, 0) != 0; });
    ASSERT_TRUE(script.Run([&] {
      // A file to copy, so that the copy command asks for its target.
      SendMessageA(list, WM_COMMAND, 0xB201, 0);
      SendMessageA(list, WM_COMMAND, 0xB400, 0);
    }));
    EXPECT_EQ(target, field);
    DestroyWindow(window_->hwnd);
    delete window_;
    window_ = nullptr;
  }
}

// An archiver that takes every file and lists one member.
class AnyArchive : public ArchiveBinding {
 public:
  bool Usable() override { return true; }
  bool AcceptsFile(const char*) override { return true; }
  bool Enumerate(const char*, const std::function<bool(const ArchiveItem&)>& member) override {
    ArchiveItem item;
    item.path = "readme.txt";
    item.originalSize = 5;
    member(item);
    return true;
  }
};
AnyArchive g_anyArchive;
ArchiveBinding* FindAnyArchive(const char*) { return &g_anyArchive; }

// A program with the mark of the LHA self-extractor on the command line: announced, then shown
// as an archive when an archiver can open it.
TEST_F(MainWindowInProcess, SelfExtractingArchiveOnTheCommandLineIsAnnouncedAndShown) {
  const std::string sfx = dir_ + "\\自己解凍.exe";
  std::string head(48, ' ');
  head.replace(0, 2, "MZ");
  head.replace(30, 9, "LHA's SFX");
  ASSERT_TRUE(WriteFileBytes(sfx, head));
  const ArchiveBindingLookup previous = SetArchiveBindingLookup(FindAnyArchive);
  BoxRecorder boxes;
  Start("\"" + sfx + "\"");
  SetArchiveBindingLookup(previous);
  ASSERT_NE(nullptr, window_->hwnd);
  ASSERT_EQ(1u, boxes.boxes.size());
  EXPECT_EQ("Information!", boxes.boxes[0].caption);
  EXPECT_EQ("Tovak で自己解凍圧縮ファイルを閲覧します\n\n" + sfx, boxes.boxes[0].text);
  EXPECT_EQ(static_cast<UINT>(MB_ICONINFORMATION), boxes.boxes[0].flags & MB_ICONMASK);
  EXPECT_EQ(sfx, window_->fileList()->CurrentDirectory());
}

}  // namespace

namespace {

// Another instance's request to read the environment again (it rebuilds the windows) waits
// while a command of the list runs, and is carried out once the list is idle.
TEST_F(MainWindowInProcess, ReloadRequestedWhileTheListWorksWaitsForIt) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_TRUE(WriteFileBytes(Config("Launch.ini"), "[Tovak.prg 1.0]\r\n"));  // the reload reports it
  BoxRecorder boxes({IDNO, IDCANCEL}, IDOK);
  size_t boxesDuring = 0;
  HWND running = nullptr;
  ModalScript script;
  script.Then([&] {
          if (!(running = FindDialog())) return false;
          PostMessageA(window_->hwnd, WM_COMMAND, 0xB110, 0);
          return true;
        })
      .Then([&] {
        boxesDuring = boxes.boxes.size();
        PostMessageA(running, WM_COMMAND, IDCANCEL, 0);
        return true;
      });
  FileListControl* list = window_->fileList();
  ASSERT_TRUE(script.Run([&] { SendMessageA(list->hwnd, WM_COMMAND, 0xB313, 0); }));  // "ワイルドカードマーク"
  EXPECT_EQ(0u, boxesDuring) << "the environment was read again under the running command";
  EXPECT_TRUE(WaitFor([&] { return !boxes.boxes.empty(); })) << "the reload was lost";
  ASSERT_FALSE(boxes.boxes.empty());
  EXPECT_NE(std::string::npos, boxes.boxes[0].text.find("Tovak.prg"));
}

}  // namespace
