#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filer/app/jump_dialog.h"
#include "filer/app/jump_dialog_ids.h"
#include "filer/app/jump_list.h"
#include "filer/app/popup_menu.h"
#include "tests/support/box_recorder.h"
#include "tests/support/modal_script.h"
#include "tests/support/scratch.h"

namespace {

using test_support::BoxRecorder;
using test_support::ReadFileBytes;
using test_support::WriteFileBytes;

class JumpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    config_ = test_support::ScratchDir("jump", name);
  }
  std::string config_;
};

// The second item of the menu, chosen with the keys a user would press.
TEST_F(JumpTest, ChosenItemGivesItsDirectory) {
  WriteFileBytes(config_ + "\\Jump.ini", "[TovakJumpFile 5.0]\r\nc C:\\first;\r\nd T:\\表\\second;\r\n");
  JumpList jumps(config_);
  std::string chosen;
  test_support::ModalScript script;
  script.Then([&] {
    HWND menu = test_support::FindMenuWindow();
    if (!menu) return false;
    PostMessageA(menu, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageA(menu, WM_KEYDOWN, VK_DOWN, 0);
    return PostMessageA(menu, WM_KEYDOWN, VK_RETURN, 0) != 0;
  });
  ASSERT_TRUE(script.Run([&] { chosen = jumps.Choose(nullptr, POINT{100, 100}); }));
  EXPECT_EQ("T:\\表\\second", chosen);
}

TEST_F(JumpTest, EmptyTreeSaysSoAndChoosesNothing) {
  JumpList jumps(config_);
  BoxRecorder boxes;
  EXPECT_EQ("", jumps.Choose(nullptr, POINT{100, 100}));
  ASSERT_EQ(1u, boxes.boxes.size());
  EXPECT_EQ("ディレクトリーが登録されていません", boxes.boxes[0].text);
  EXPECT_EQ("Error!!", boxes.boxes[0].caption);
}

// The settings dialog adds the current directory, a group and a separator; the tree is saved.
TEST_F(JumpTest, DialogEditsTheTreeAndTheListSavesIt) {
  JumpList jumps(config_);
  std::vector<jump_file::Item> items;
  test_support::ModalScript script;
  script.Then([&] {
    HWND d = test_support::FindDialog();
    if (!d) return false;
    SendMessageA(d, WM_COMMAND, IDC_JUMP_CURRENT, 0);
    SetDlgItemTextA(d, IDC_JUMP_KEY, "h");
    SendMessageA(d, WM_COMMAND, IDC_JUMP_SEPARATOR, 0);
    SendMessageA(d, WM_COMMAND, IDC_JUMP_GROUP, 0);
    SetDlgItemTextA(d, IDC_JUMP_TEXT, "A&B");
    return PostMessageA(d, WM_COMMAND, IDOK, 0) != 0;
  });
  bool ok = false;
  ASSERT_TRUE(script.Run([&] { ok = EditJumpTree(nullptr, &items, "T:\\here"); }));
  ASSERT_TRUE(ok);
  ASSERT_EQ(3u, items.size());
  EXPECT_EQ("T:\\here", items[0].text);
  EXPECT_EQ('h', items[0].key);
  EXPECT_EQ('-', items[1].key);
  EXPECT_TRUE(items[2].group);
  EXPECT_EQ("A&B", items[2].text);
  EXPECT_EQ(jump_file::kFirstId + 2, items[2].id);
  jumps.Items() = items;
  ASSERT_TRUE(jumps.Save());
  EXPECT_EQ("[TovakJumpFile 5.0]\r\nh T:\\here;\r\n- ;\r\n* A&B{\r\n}\r\n", ReadFileBytes(config_ + "\\Jump.ini"));
}

// A tree of more items than the pop-up menu has identifiers for: the menu says so and offers
// the first ones, the last of them with the last identifier the menu window accepts.
TEST_F(JumpTest, TreeBeyondTheMenuLimitIsCutWithAWord) {
  std::string file = "[TovakJumpFile 5.0]\r\n";
  for (size_t i = 0; i < jump_file::kMaxItems + 16; ++i) file += "* T:\\dir" + std::to_string(i) + ";\r\n";
  WriteFileBytes(config_ + "\\Jump.ini", file);
  JumpList jumps(config_);
  BoxRecorder boxes;
  int offered = -1;
  UINT lastId = 0;
  test_support::ModalScript script;
  script.Then([&] {
    HWND menu = test_support::FindMenuWindow();
    if (!menu) return false;
    HMENU items = reinterpret_cast<HMENU>(SendMessageA(menu, MN_GETHMENU, 0, 0));
    offered = GetMenuItemCount(items);
    lastId = GetMenuItemID(items, offered - 1);
    return PostMessageA(menu, WM_KEYDOWN, VK_ESCAPE, 0) != 0;
  });
  std::string chosen = "none";
  ASSERT_TRUE(script.Run([&] { chosen = jumps.Choose(nullptr, POINT{100, 100}); }));
  ASSERT_EQ(1u, boxes.boxes.size());
  EXPECT_EQ("ジャンプメニューに出せるのは先頭の 384 項目までです", boxes.boxes[0].text);
  EXPECT_EQ(static_cast<int>(jump_file::kMaxItems), offered);
  EXPECT_EQ(static_cast<UINT>(kLastPopupMenuId), lastId);
  EXPECT_EQ("", chosen);
}

// The editor takes no item beyond the limit and says why.
TEST_F(JumpTest, DialogRefusesItemsBeyondTheMenuLimit) {
  std::vector<jump_file::Item> items(jump_file::kMaxItems);
  for (size_t i = 0; i < items.size(); ++i) items[i].text = "T:\\dir" + std::to_string(i);
  BoxRecorder boxes;
  test_support::ModalScript script;
  script.Then([&] {
    HWND d = test_support::FindDialog();
    if (!d) return false;
    for (int button : {IDC_JUMP_NEW, IDC_JUMP_CURRENT, IDC_JUMP_GROUP, IDC_JUMP_SEPARATOR})
      SendMessageA(d, WM_COMMAND, button, 0);
    return PostMessageA(d, WM_COMMAND, IDOK, 0) != 0;
  });
  bool ok = false;
  ASSERT_TRUE(script.Run([&] { ok = EditJumpTree(nullptr, &items, "T:\\here"); }));
  ASSERT_TRUE(ok);
  EXPECT_EQ(jump_file::kMaxItems, items.size());
  ASSERT_EQ(4u, boxes.boxes.size());
  EXPECT_EQ("ジャンプ設定に登録できるのは 384 項目までです", boxes.boxes[0].text);
  EXPECT_EQ("Error!!", boxes.boxes[0].caption);
}

jump_file::Item Leaf(const std::string& text) {
  jump_file::Item item;
  item.text = text;
  return item;
}

// Selects a row of the tree dialog's list as a click would.
void SelectRow(HWND dialog, int row) {
  SendDlgItemMessageA(dialog, IDC_JUMP_LIST, LB_SETCURSEL, row, 0);
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_JUMP_LIST, LBN_SELCHANGE),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDC_JUMP_LIST)));
}

// The tree as "text{children}" words, for comparing shapes.
std::string Shape(const std::vector<jump_file::Item>& items) {
  std::string out;
  for (const jump_file::Item& item : items) {
    out += item.text;
    if (item.group) out += "{" + Shape(item.children) + "}";
    out += " ";
  }
  return out;
}

// Items move into the group above and out to the parent level; cut, copy and paste take an
// item (a group with its items) to the place after the selected row.
TEST_F(JumpTest, DialogMovesItemsBetweenGroupsAndCutsCopiesAndPastes) {
  std::vector<jump_file::Item> items = {Leaf("a"), Leaf("G"), Leaf("c")};
  items[1].group = true;
  items[1].children = {Leaf("b")};
  std::vector<std::string> shapes;
  test_support::ModalScript script;
  script.Then([&] {
    HWND d = test_support::FindDialog();
    if (!d) return false;
    // Rows: a, G, b, c.
    const struct {
      int row, button;
    } steps[] = {{3, IDC_JUMP_TO_CHILD}, {2, IDC_JUMP_TO_PARENT}, {0, IDC_JUMP_CUT}, {2, IDC_JUMP_PASTE},
                 {0, IDC_JUMP_COPY},     {3, IDC_JUMP_PASTE},     {0, IDC_JUMP_TO_PARENT}, {0, IDC_JUMP_TO_CHILD}};
    for (const auto& step : steps) {
      SelectRow(d, step.row);
      SendMessageA(d, WM_COMMAND, step.button, 0);
    }
    return PostMessageA(d, WM_COMMAND, IDOK, 0) != 0;
  });
  bool ok = false;
  ASSERT_TRUE(script.Run([&] { ok = EditJumpTree(nullptr, &items, "T:\\here"); }));
  ASSERT_TRUE(ok);
  // c into G after b; b out after G; a cut and pasted after b; G copied and pasted after a;
  // the top level's first item has no parent and no group above it: both leave it.
  EXPECT_EQ("G{c } b a G{c } ", Shape(items));
  EXPECT_EQ(jump_file::kFirstId + 5, items[3].children[0].id) << "numbered afresh";
}

// "新規追加" and "設定" open the item dialog: a directory taken from the running filers' list, a
// key typed; a group's title has no choosers.
TEST_F(JumpTest, ItemDialogSetsTheKeyAndTheDirectory) {
  std::vector<jump_file::Item> items = {Leaf("T:\\old"), Leaf("Group")};
  items[1].group = true;
  bool groupChoosers = true;
  test_support::ModalScript script;
  HWND tree = nullptr, item = nullptr;
  auto openItem = [&](int row, int button) {
    script.Then([&, row, button] {
      if (!(tree = test_support::FindDialog())) return false;
      SelectRow(tree, row);
      return PostMessageA(tree, WM_COMMAND, button, 0) != 0;
    });
    script.Then([&] { return (item = test_support::FindDialog(tree)) != nullptr; });
  };
  auto closeItem = [&] {
    script.Then([&] { return PostMessageA(item, WM_COMMAND, IDOK, 0) != 0; });
    script.Then([&] { return test_support::FindDialog(tree) == nullptr; });
  };
  openItem(0, IDC_JUMP_EDIT);
  script.Then([&] {
    SendDlgItemMessageA(item, IDC_JUMPDATA_RUNNING, LB_SETCURSEL, 0, 0);
    SendMessageA(item, WM_COMMAND, MAKEWPARAM(IDC_JUMPDATA_RUNNING, LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(GetDlgItem(item, IDC_JUMPDATA_RUNNING)));
    return SetDlgItemTextA(item, IDC_JUMPDATA_KEY, "z") != 0;
  });
  closeItem();
  openItem(0, IDC_JUMP_NEW);
  script.Then([&] {
    SetDlgItemTextA(item, IDC_JUMPDATA_KEY, "t");
    return SetDlgItemTextA(item, IDC_JUMPDATA_PATH, "T:\\typed") != 0;
  });
  closeItem();
  openItem(2, IDC_JUMP_EDIT);
  script.Then([&] {
    groupChoosers = IsWindowEnabled(GetDlgItem(item, IDC_JUMPDATA_BROWSE)) || IsWindowEnabled(GetDlgItem(item, IDC_JUMPDATA_TREE));
    return SetDlgItemTextA(item, IDC_JUMPDATA_PATH, "Renamed") != 0;
  });
  closeItem();
  script.Then([&] { return PostMessageA(tree, WM_COMMAND, IDOK, 0) != 0; });
  bool ok = false;
  ASSERT_TRUE(script.Run([&] { ok = EditJumpTree(nullptr, &items, "T:\\here"); }));
  ASSERT_TRUE(ok);
  ASSERT_EQ(3u, items.size());
  EXPECT_EQ("T:\\here", items[0].text) << "this instance's directory, from the running list";
  EXPECT_EQ('z', items[0].key);
  EXPECT_EQ("T:\\typed", items[1].text);
  EXPECT_EQ('t', items[1].key);
  EXPECT_EQ("Renamed", items[2].text);
  EXPECT_TRUE(items[2].group);
  EXPECT_FALSE(groupChoosers);
}

}  // namespace
