// The directory tree window and its dialog on a scratch tree: what they show, their keys, the
// directories they make and rename, and the tree command of the file list.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/settings_table.h"
#include "filer/archive/archivers.h"
#include "filer/list/file_list_window.h"
#include "filer/list/tree_dialog.h"
#include "filer/list/tree_dialog_ids.h"
#include "filer/list/tree_list_win.h"
#include "filer/ops/dir_prompt_ids.h"
#include "framework/w_dlg.h"
#include "tests/support/archiver_support.h"
#include "tests/support/box_recorder.h"
#include "tests/support/dialog_input.h"
#include "tests/support/list_host.h"
#include "tests/support/modal_script.h"
#include "tests/support/pump.h"
#include "tests/support/scratch.h"

namespace {

using namespace test_support;

class TreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    root_ = ScratchDir("tree", name);
    for (const char* dir : {"A", "A\\A1", "A\\A2", "B", "表", "表\\sub", "hid"}) MakeDir(root_, dir);
    SetFileAttributesA((root_ + "\\hid").c_str(), FILE_ATTRIBUTE_HIDDEN);
    MakeFile(root_, "f.txt", 3);
    ApplySettingsDefaults(SettingsKeyTable(), &settings_);
    settings_.FileHidden = 0;
    settings_.FileSystem = 0;
  }
  void TearDown() override {
    delete tree_;
    delete host_;
  }
  // A tree window with the current settings (one made before goes).
  TreeListWin* Make() {
    if (!host_) host_ = new ListHost(400, 300);
    delete tree_;
    tree_ = new TreeListWin(host_, 1, settings_);
    EXPECT_TRUE(tree_->Create());
    MoveWindow(tree_->hwnd, 0, 0, 400, 300, TRUE);
    return tree_;
  }
  void Key(WPARAM key) { SendMessageA(tree_->hwnd, WM_KEYDOWN, key, 0); }
  void Char(char c) { SendMessageA(tree_->hwnd, WM_CHAR, static_cast<unsigned char>(c), 0); }
  // Whether a node of the path is shown.
  bool Shows(const std::string& path) const {
    const auto& nodes = tree_->Model().Nodes();
    return std::any_of(nodes.begin(), nodes.end(), [&](const dir_tree::Node& n) { return n.path == path; });
  }

  std::string root_;
  Settings settings_{};
  ListHost* host_ = nullptr;
  TreeListWin* tree_ = nullptr;
};

// The tree opens down to the start directory; the levels on the way show their directories
// (hidden ones by the switch), never plain files.
TEST_F(TreeTest, OpensDownToTheStartWithTheDirectoriesOnTheWay) {
  Make();
  tree_->BuildFor(root_ + "\\A\\A2");
  EXPECT_EQ(root_ + "\\A\\A2", tree_->SelectedPath());
  for (const char* dir : {"\\A", "\\A\\A1", "\\B", "\\表"}) EXPECT_TRUE(Shows(root_ + dir)) << dir;
  EXPECT_FALSE(Shows(root_ + "\\表\\sub")) << "a level off the way stays closed";
  EXPECT_FALSE(Shows(root_ + "\\hid"));
  EXPECT_FALSE(Shows(root_ + "\\f.txt"));
  EXPECT_EQ(root_.substr(0, 3), tree_->Model().Nodes()[0].path) << "the drive's root heads the tree";
  settings_.FileHidden = 1;
  Make();
  tree_->BuildFor(root_ + "\\A");
  EXPECT_TRUE(Shows(root_ + "\\hid"));
}

TEST_F(TreeTest, MissingStartShowsItsNearestExistingAncestor) {
  Make();
  tree_->BuildFor(root_ + "\\B\\gone\\deeper");
  EXPECT_EQ(root_ + "\\B", tree_->SelectedPath());
}

// Left closes an open node, a second Left climbs; Right opens; Backspace climbs; the cursor
// keys move; every move is told to the parent.
TEST_F(TreeTest, KeysOpenCloseAndClimb) {
  Make();
  tree_->BuildFor(root_ + "\\A");
  ASSERT_TRUE(Shows(root_ + "\\A\\A1"));
  host_->notifications.clear();
  Key(VK_LEFT);
  EXPECT_FALSE(Shows(root_ + "\\A\\A1"));
  EXPECT_EQ(root_ + "\\A", tree_->SelectedPath());
  Key(VK_RIGHT);
  EXPECT_TRUE(Shows(root_ + "\\A\\A1"));
  Key(VK_DOWN);
  EXPECT_EQ(root_ + "\\A\\A1", tree_->SelectedPath());
  Key(VK_BACK);
  EXPECT_EQ(root_ + "\\A", tree_->SelectedPath());
  Key(VK_LEFT);
  Key(VK_LEFT);
  EXPECT_EQ(root_, tree_->SelectedPath());
  Key(VK_HOME);
  EXPECT_EQ(root_.substr(0, 3), tree_->SelectedPath());
  EXPECT_NE(host_->notifications.end(), std::find(host_->notifications.begin(), host_->notifications.end(), kTreeCursorMoved));
}

// "@" starts the search; typed letters jump to the next name that starts with them, a double-
// byte name included; a failure beeps and leaves the cursor; Esc ends it.
TEST_F(TreeTest, IncrementalSearchJumpsByName) {
  Make();
  tree_->BuildFor(root_);
  Char('@');
  ASSERT_TRUE(tree_->Searching());
  Char('b');
  EXPECT_EQ(root_ + "\\B", tree_->SelectedPath());
  Char('\b');
  const std::string kanji = "表";
  for (char c : kanji) Char(c);
  EXPECT_EQ(root_ + "\\表", tree_->SelectedPath());
  Char('z');
  EXPECT_EQ(root_ + "\\表", tree_->SelectedPath());
  Key(VK_ESCAPE);
  EXPECT_FALSE(tree_->Searching());
  Key('S');  // outside the search a letter is a command again: sort by name
  EXPECT_EQ(root_ + "\\表", tree_->SelectedPath());
}

// K makes a directory below the cursor and puts the cursor on it; N renames the cursor's
// directory, and its subtree follows.
TEST_F(TreeTest, MakesAndRenamesDirectories) {
  Make();
  tree_->BuildFor(root_ + "\\A");
  auto answer = [](const char* text) {
    return [text] {
      HWND d = FindDialog();
      if (!d) return false;
      SetDlgItemTextA(d, W_GetStringDlg::kEditId, text);
      return PostMessageA(d, WM_COMMAND, IDOK, 0) != 0;
    };
  };
  {
    ModalScript script;
    script.Then(answer("新しい表"));
    ASSERT_TRUE(script.Run([&] { Key('K'); }));
  }
  EXPECT_TRUE(IsDirectory(root_ + "\\A\\新しい表"));
  EXPECT_EQ(root_ + "\\A\\新しい表", tree_->SelectedPath());
  tree_->BuildFor(root_ + "\\A");
  {
    ModalScript script;
    script.Then(answer("改名"));
    ASSERT_TRUE(script.Run([&] { Key('N'); }));
  }
  EXPECT_TRUE(IsDirectory(root_ + "\\改名\\A1"));
  EXPECT_FALSE(IsDirectory(root_ + "\\A"));
  EXPECT_EQ(root_ + "\\改名", tree_->SelectedPath());
  EXPECT_TRUE(Shows(root_ + "\\改名\\A2"));
}

TEST_F(TreeTest, ArchivesAreLeavesOnlyWhenAsked) {
  archiver_test::MakeProgramDir("tree_archives");
  archivers::LoadArchivers(archiver_test::DefaultSettings());
  ASSERT_TRUE(archiver_test::WriteTar(root_ + "\\B\\pack.tar", {{"m.txt", "member"}}));
  settings_.TreeLZH = 0;
  Make();
  tree_->BuildFor(root_ + "\\B");
  EXPECT_FALSE(Shows(root_ + "\\B\\pack.tar"));
  settings_.TreeLZH = 1;
  Make();
  tree_->BuildFor(root_ + "\\B");
  EXPECT_TRUE(Shows(root_ + "\\B\\pack.tar"));
}

// The dialog shows the cursor's path above the tree and gives it back on OK; Cancel gives
// nothing.
TEST_F(TreeTest, DialogReturnsThePathOfTheCursor) {
  std::string chosen;
  bool ok = false;
  HWND dialog = nullptr;
  ModalScript script;
  script.Then([&] { return (dialog = FindDialog()) != nullptr; })
      .Then([&] { return ItemText(dialog, IDC_TREE_PATH) == root_ + "\\A\\A2"; })
      .Then([&] {
        HWND tree = GetDlgItem(dialog, IDC_TREE_LIST);
        SetFocus(tree);
        PostMessageA(tree, WM_KEYDOWN, VK_LEFT, 0);
        return PostMessageA(tree, WM_KEYDOWN, VK_LEFT, 0) != 0;
      })
      .Then([&] { return ItemText(dialog, IDC_TREE_PATH) == root_ + "\\A"; })
      .Then([&] { return PostMessageA(dialog, WM_COMMAND, IDOK, 0) != 0; });
  ASSERT_TRUE(script.Run([&] { ok = ChooseDirectoryByTree(nullptr, root_ + "\\A\\A2", &chosen); }));
  EXPECT_TRUE(ok);
  EXPECT_EQ(root_ + "\\A", chosen);

  ModalScript cancel;
  cancel.Then([&] { return (dialog = FindDialog()) != nullptr; })
      .Then([&] { return PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0) != 0; });
  chosen.clear();
  ASSERT_TRUE(cancel.Run([&] { ok = ChooseDirectoryByTree(nullptr, root_, &chosen); }));
  EXPECT_FALSE(ok);
  EXPECT_TRUE(chosen.empty());
}

// The file list's tree command: the directory chosen becomes the current one; one that has
// gone by then is reported and the list stays.
TEST_F(TreeTest, FileListChangesToTheChosenDirectory) {
  ListHost host(500, 300);
  FileListControl* list = host.Open(root_);
  auto chooseB = [&](ModalScript& script, bool removeFirst) {
    script.Then([&] { return FindDialog() != nullptr; })
        .Then([&] {
          HWND dialog = FindDialog();
          HWND tree = GetDlgItem(dialog, IDC_TREE_LIST);
          SetFocus(tree);
          PostMessageA(tree, WM_CHAR, '@', 0);
          return PostMessageA(tree, WM_CHAR, 'b', 0) != 0;
        })
        .Then([&] { return ItemText(FindDialog(), IDC_TREE_PATH) == root_ + "\\B"; })
        .Then([&, removeFirst] {
          if (removeFirst) RemoveDirectoryA((root_ + "\\B").c_str());
          return PostMessageA(FindDialog(), WM_COMMAND, IDOK, 0) != 0;
        });
  };
  {
    ModalScript script;
    chooseB(script, false);
    ASSERT_TRUE(script.Run([&] { SendMessageA(list->hwnd, WM_COMMAND, 0xB620, 0); }));
  }
  EXPECT_EQ(root_ + "\\B", list->CurrentDirectory());
  ASSERT_TRUE(list->ReadDirectory(root_.c_str()));
  BoxRecorder boxes;
  {
    ModalScript script;
    chooseB(script, true);
    ASSERT_TRUE(script.Run([&] { SendMessageA(list->hwnd, WM_COMMAND, 0xB620, 0); }));
  }
  ASSERT_EQ(1u, boxes.boxes.size());
  EXPECT_EQ("指定されたﾃﾞｨﾚｸﾄﾘに移動できません\n" + root_ + "\\B", boxes.boxes[0].text);
  EXPECT_EQ(root_, list->CurrentDirectory());
}

// "ディレクトリ変更" takes the directory typed in the prompt; "ドライブ変更" the drive chosen from the
// list of present drives.
TEST_F(TreeTest, DirectoryAndDriveCommandsAskFirst) {
  ListHost host(500, 300);
  FileListControl* list = host.Open(root_);
  std::string message;
  {
    ModalScript script;
    script.Then([&] {
      HWND d = FindDialog();
      if (!d || !GetDlgItem(d, IDC_DIRPROMPT_PATH)) return false;
      message = ItemText(d, IDC_DIRPROMPT_MESSAGE);
      SetDlgItemTextA(d, IDC_DIRPROMPT_PATH, "表");
      return PostMessageA(d, WM_COMMAND, IDOK, 0) != 0;
    });
    ASSERT_TRUE(script.Run([&] { SendMessageA(list->hwnd, WM_COMMAND, 0xB601, 0); }));
  }
  EXPECT_EQ("ｶﾚﾝﾄﾃﾞｨﾚｸﾄﾘ： " + root_, message);
  EXPECT_EQ(root_ + "\\表", list->CurrentDirectory());
  std::vector<std::string> drives;
  {
    ModalScript script;
    script.Then([&] {
      HWND d = FindDialog();
      if (!d || !GetDlgItem(d, IDC_TREE_DRIVES)) return false;
      const int count = static_cast<int>(SendDlgItemMessageA(d, IDC_TREE_DRIVES, LB_GETCOUNT, 0, 0));
      for (int i = 0; i < count; ++i) drives.push_back(ListLine(d, IDC_TREE_DRIVES, i));
      const int c = FindListLine(d, IDC_TREE_DRIVES, "C:");
      if (c < 0) return false;
      ChooseListItem(d, IDC_TREE_DRIVES, c);
      return PostMessageA(d, WM_COMMAND, IDOK, 0) != 0;
    });
    ASSERT_TRUE(script.Run([&] { SendMessageA(list->hwnd, WM_COMMAND, 0xB600, 0); }));
  }
  EXPECT_NE(drives.end(), std::find(drives.begin(), drives.end(), root_.substr(0, 2))) << "the test drive is offered";
  EXPECT_EQ('C', list->CurrentDirectory()[0]);
}

}  // namespace
