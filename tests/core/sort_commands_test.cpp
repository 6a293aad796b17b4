/*
 * Checks the sort and show-items commands and the conversion between the stored Settings fields
 * and SortOptions. ApplySortCommand and ApplyShowItemsPreset return false for ids they do not
 * handle.
 */
#include "core/sort_commands.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/listing_settings.h"
#include "core/settings_record.h"

namespace {

// The sort-type ids are consecutive, and each one sets sortType to the id minus 0xB540. The id
// 0xB546 is refused.
TEST(SortCommands, TypesOrderAndGroups) {
  SortOptions o;
  for (uint16_t id = CmdSortByName; id <= CmdSortNone; ++id) {
    ASSERT_TRUE(ApplySortCommand(id, &o));
    EXPECT_EQ(id - 0xB540, o.sortType);
  }
  EXPECT_FALSE(ApplySortCommand(0xB546, &o));
  ASSERT_TRUE(ApplySortCommand(CmdSortToggleOrder, &o));
  EXPECT_TRUE(o.descending);
  ASSERT_TRUE(ApplySortCommand(CmdSortToggleAttributeGroups, &o));
  EXPECT_FALSE(o.groupByAttributes);

  // With both groups cleared, one CmdSortGroupDirectories puts directories in groupFirst only. A
  // second one also sets them in groupLast, and a directory's weight is still the "before" weight.
  o.groupFirst = o.groupLast = GroupBits{};
  ASSERT_TRUE(ApplySortCommand(CmdSortGroupDirectories, &o));
  EXPECT_EQ(uint32_t(AttrDirectory), o.groupFirst.attributes);
  EXPECT_EQ(0u, o.groupLast.attributes);
  ASSERT_TRUE(ApplySortCommand(CmdSortGroupDirectories, &o));
  EXPECT_EQ(uint32_t(AttrDirectory), o.groupLast.attributes);
  FileEntry dir;
  dir.SetName("d");
  dir.attributes = AttrDirectory;
  EXPECT_EQ(0x1010000u, GroupWeight(dir, o.groupFirst, o.groupLast, false));  // counts as "before"
}

// Each preset is applied to its own starting mask and must give the expected mask;
// CmdShowItemsUser is not handled.
TEST(SortCommands, ShowItemPresetsKeepCreationAndAccessItems) {
  struct Case { uint16_t id; uint32_t before, after; } cases[] = {
      {CmdShowItemsName, 0x13F7 , 0x3C1},
      {CmdShowItemsSize, 0x1001, 0x3},
      {CmdShowItemsDate, 0x1045, 0x53},
      {CmdShowItemsTime, 0x1205, 0x233},
      {CmdShowItemsAttributes, 0x1081, 0xB7},
      {CmdShowItemsOnePerLine, 0x3, 0x1003},
  };
  for (const Case& c : cases) {
    uint32_t items = c.before;
    ASSERT_TRUE(ApplyShowItemsPreset(c.id, &items));
    EXPECT_EQ(c.after, items) << std::hex << c.id;
  }
  uint32_t items = 1;
  EXPECT_FALSE(ApplyShowItemsPreset(CmdShowItemsUser, &items));
}

// Settings is zeroed, so every field not set below reads 0. SortHidden 2 moves hidden entries to
// groupLast and SortUser03 1 puts UserClass(3) in groupFirst. StoreSortOptions writes the same
// numbers back, with SortBySize stored as 3.
TEST(ListingSettings, ShowItemsAndSortValuesFromSettings) {
  Settings s;
  memset(&s, 0, sizeof s);
  s.FileSize = s.FileTimeA = s.FilePrec = 1;
  EXPECT_EQ(0x1203u, ShowItemsFromSettings(s, false));
  EXPECT_EQ(0x3F7u, ShowItemsFromSettings(s, true));
  s.SortType = 9;  // out of range: by name
  s.SortHidden = 2;
  s.SortUser03 = 1;
  s.SortDirTop = 1;
  SortOptions o = SortOptionsOf(s);
  EXPECT_EQ(SortByName, o.sortType);
  EXPECT_EQ(uint32_t(AttrHidden), o.groupLast.attributes);
  EXPECT_EQ(UserClass(3), o.groupFirst.classes);
  EXPECT_TRUE(o.dirTop);
  Settings back;
  memset(&back, 0, sizeof back);
  o.sortType = SortBySize;
  StoreSortOptions(&back, o);
  EXPECT_EQ(3, back.SortType);
  EXPECT_EQ(2, back.SortHidden);
  EXPECT_EQ(1, back.SortUser03);
  EXPECT_EQ(0, back.SortUser04);
}

}  // namespace
