/*
 * Checks CommandTable in four ways. Its thirteen groups come in order, each with a heading, an
 * entry count and first and last identifiers. The 196 entries repeat no identifier. Label returns
 * nullptr for unknown identifiers, and Find reports a group and an entry index.
 */
#include "core/command_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(CommandTable, GroupsInOrderWithTheirSizes) {
  struct Group { const char* heading; size_t count; CommandId first, last; } expected[] = {
      {"システム", 8, 0xB00F, 0xB904},
      {"ファイル閲覧／編集／実行", 17, 0xB450, 0xB184},
      {"ファイル操作", 34, 0xB400, 0xB804},
      {"ディレクトリ", 20, 0xB606, 0xB607},
      {"ドライブ／ディスク操作", 6, 0xB608, 0xB703},
      {"画面表示", 22, 0xB500, 0xB100},
      {"ツール", 19, 0xB623, 0xB410},
      {"プラグイン（FPP）", 9, 0xB750, 0xB758},
      {"クリップボード", 3, 0xB720, 0xB722},
      {"カーソル", 21, 0xB210, 0xB350},
      {"ウインドウ", 7, 0xBA00, 0xBA12},
      {"オプション", 25, 0xBC03, 0xBC47},
      {"ヘルプ", 5, 0xBD01, 0xBD11},
  };
  CommandTable table;
  ASSERT_EQ(std::size(expected), table.GroupCount());
  std::set<CommandId> ids;
  size_t entries = 0;
  for (size_t g = 0; g < table.GroupCount(); ++g) {
    const CommandGroup& group = table.Group(g);
    EXPECT_STREQ(expected[g].heading, group.heading);
    // The count is asserted rather than expected because the next line indexes entries[count - 1].
    ASSERT_EQ(expected[g].count, group.count) << group.heading;
    EXPECT_EQ(expected[g].first, group.entries[0].id) << group.heading;
    // Entries are in listing order, not identifier order: the screen group starts at 0xB500 and
    // ends at 0xB100.
    EXPECT_EQ(expected[g].last, group.entries[group.count - 1].id) << group.heading;
    for (size_t e = 0; e < group.count; ++e) ids.insert(group.entries[e].id);
    entries += group.count;
  }
  // 196 is the sum of the thirteen expected counts.
  EXPECT_EQ(196u, entries);
  EXPECT_EQ(entries, ids.size()) << "no identifier is listed twice";
}

TEST(CommandTable, LabelsByIdentifier) {
  struct Case { CommandId id; const char* label; } cases[] = {
      {0xB00F, "（なし）"},
      {0xB530, "拡張子の分離表示  ON / OFF"},
      {0xB722, "ｶﾚﾝﾄﾃﾞｨﾚｸﾄﾘ全ﾌｧｲﾙ情報をｸﾘｯﾌﾟﾎﾞｰﾄﾞへ"},
      {0xB516, "表示項目：全項目表示＆ファイル１列"},
      {0xB350, "ｲﾝｸﾘﾒﾝﾀﾙｻｰﾁ ON"},
      {0xBD11, "シェル情報"},
  };
  CommandTable table;
  for (const Case& c : cases) {
    ASSERT_NE(nullptr, table.Label(c.id)) << std::hex << c.id;
    EXPECT_STREQ(c.label, table.Label(c.id));
  }
  EXPECT_STREQ("\x81\x69\x82\xc8\x82\xb5\x81\x6a", table.Label(kCmdNone)) << "Shift-JIS in the binary";
  // 0xB351 sits just past 0xB350, the last cursor entry, and still has no label.
  for (CommandId unknown : {0, 0xB351, 0xC999, 0xFFFF}) EXPECT_EQ(nullptr, table.Label(unknown));
  // Both outputs start at 99, beyond every group and entry, so the lookup below only passes if
  // Find wrote them.
  size_t group = 99, entry = 99;
  ASSERT_TRUE(table.Find(0xBC07, &group, &entry));
  EXPECT_STREQ("キーカスタマイズ", table.Group(group).entries[entry].label);
}

}  // namespace
