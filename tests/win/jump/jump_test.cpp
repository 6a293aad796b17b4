#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filer/app/jump_dialog.h"
#include "filer/app/jump_dialog_ids.h"
#include "filer/app/jump_list.h"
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

}  // namespace
