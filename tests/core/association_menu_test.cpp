/*
 * Checks association_menu::Lines. It turns a group's programs into menu labels with each &
 * doubled, and the viewer and editor gain a tab and their role text. A last line names only the
 * file name of the Windows program and carries program -1.
 */
#include "core/association_menu.h"

#include <gtest/gtest.h>

namespace {

using association_menu::Lines;

TEST(AssociationMenu, ProgramsWithTheirMarksThenTheWindowsProgram) {
  association_file::Group group;
  group.programs = {{"ﾒﾓ&帳", "memo.exe", "", "", 0}, {"表示", "view.exe", "", "", 0}, {"編集", "edit.exe", "", "", 0}};
  group.viewer = 1;
  group.editor = 2;
  const auto lines = Lines(&group, "C:\\Program Files\\表\\tool.exe");
  ASSERT_EQ(4u, lines.size());
  EXPECT_EQ("ﾒﾓ&&帳", lines[0].label);
  EXPECT_EQ(0, lines[0].program);
  EXPECT_EQ("表示 \tﾃﾞﾌｫﾙﾄﾋﾞｭﾜｰ", lines[1].label);
  EXPECT_EQ("編集 \tﾃﾞﾌｫﾙﾄｴﾃﾞｨﾀｰ", lines[2].label);
  EXPECT_EQ(" \tWindows 関連付 : tool.exe", lines[3].label);
  EXPECT_EQ(-1, lines[3].program);
}

// With no group and an empty Windows program there is no line at all.
TEST(AssociationMenu, NothingWithoutAGroupOrAWindowsProgram) {
  EXPECT_TRUE(Lines(nullptr, "").empty());
  const auto lines = Lines(nullptr, "notepad.exe");
  ASSERT_EQ(1u, lines.size());
  EXPECT_EQ(" \tWindows 関連付 : notepad.exe", lines[0].label);
}

}  // namespace
