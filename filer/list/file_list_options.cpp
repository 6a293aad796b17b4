/*
 * Converts the settings record into what a file list window uses: sort options with their
 * attribute groups, each class's extension lists, and the bit set of shown items. Each function
 * only reads the settings and returns a new value.
 */
#include "filer/list/file_list_options.h"

#include "core/list_layout.h"

SortOptions SortOptionsFromSettings(const Settings& s) {
  SortOptions options;
  options.sortType = s.SortType;
  options.descending = s.SortOrder != 0;
  options.sortListFull = s.SortLogFull != 0;
  options.groupByAttributes = s.SortFileAtr != 0;
  options.dirTop = s.SortDirTop != 0;
  SortGroupSettings groups;
  groups.direc = s.SortDirec;
  groups.system = s.SortSystem;
  groups.hidden = s.SortHidden;
  groups.rdOnly = s.SortRDOnly;
  groups.packed = s.SortPacked;
  groups.log = s.SortLog;
  groups.exe = s.SortExe;
  // Member pointers let the twelve numbered user fields be read by index. Their order must match
  // groups.user.
  static constexpr int32_t Settings::*kUserGroups[12] = {
      &Settings::SortUser01, &Settings::SortUser02, &Settings::SortUser03, &Settings::SortUser04,
      &Settings::SortUser05, &Settings::SortUser06, &Settings::SortUser07, &Settings::SortUser08,
      &Settings::SortUser09, &Settings::SortUser10, &Settings::SortUser11, &Settings::SortUser12};
  for (int k = 0; k < 12; ++k) groups.user[k] = s.*kUserGroups[k];
  GroupsFromSettings(groups, &options.groupFirst, &options.groupLast);
  return options;
}

ClassifyOptions ClassifyOptionsFromSettings(const Settings& s) {
  ClassifyOptions classes;
  classes.execExtensions = s.SortExecStr;
  // This table does the same for the twelve user extension lists, each a 261-char array.
  static constexpr char(Settings::*kUserLists[12])[261] = {
      &Settings::SortUserS01, &Settings::SortUserS02, &Settings::SortUserS03, &Settings::SortUserS04,
      &Settings::SortUserS05, &Settings::SortUserS06, &Settings::SortUserS07, &Settings::SortUserS08,
      &Settings::SortUserS09, &Settings::SortUserS10, &Settings::SortUserS11, &Settings::SortUserS12};
  for (int k = 0; k < 12; ++k) classes.userExtensions[k] = s.*kUserLists[k];
  return classes;
}

uint32_t ShowItemsFromSettings(const Settings& s) {
  struct Item {
    uint8_t Settings::*flag;
    uint32_t bit;
  };
  static constexpr Item kItems[] = {
      {&Settings::FileSize, list_layout::kShowSize},
      {&Settings::FileAttr, list_layout::kShowAttributes},
      {&Settings::FileDate, list_layout::kShowDate},
      {&Settings::FileTime, list_layout::kShowTime},
      {&Settings::FileDateC, list_layout::kShowCreateDate},
      {&Settings::FileTimeC, list_layout::kShowCreateTime},
      {&Settings::FileDateA, list_layout::kShowAccessDate},
      {&Settings::FileTimeA, list_layout::kShowAccessTime},
      {&Settings::FilePrec, list_layout::kShowOnePerLine},
  };
  // The name is always shown, and each flag that is set adds its bit. With only FileSize and
  // FileDate set, the result is kShowName | kShowSize | kShowDate.
  uint32_t items = list_layout::kShowName;
  for (const Item& item : kItems)
    if (s.*item.flag) items |= item.bit;
  return items;
}
