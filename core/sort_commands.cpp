#include "core/sort_commands.h"

bool ApplySortCommand(uint16_t id, SortOptions* o) {
  if (id >= CmdSortByName && id <= CmdSortNone) {
    o->sortType = id - CmdSortByName;
    return true;
  }
  switch (id) {
    case CmdSortToggleOrder:
      o->descending = !o->descending;
      return true;
    case CmdSortGroupDirectories:
      // Already "before": the bit also goes into groupLast, where "before" still wins.
      if (o->groupFirst.attributes & AttrDirectory) o->groupLast.attributes |= AttrDirectory;
      o->groupFirst.attributes |= AttrDirectory;
      return true;
    case CmdSortToggleAttributeGroups:
      o->groupByAttributes = !o->groupByAttributes;
      return true;
    default:
      return false;
  }
}

bool ApplyShowItemsPreset(uint16_t id, uint32_t* items) {
  // Each preset clears some items and sets others; creation and access items stay.
  static const struct { uint16_t id; uint32_t clear, set; } kPresets[] = {
      {CmdShowItemsName, 0x1036, 0x1},  {CmdShowItemsSize, 0x1034, 0x3},
      {CmdShowItemsDate, 0x1024, 0x13}, {CmdShowItemsTime, 0x1004, 0x33},
      {CmdShowItemsAttributes, 0x1000, 0x37}, {CmdShowItemsOnePerLine, 0, 0x1000},
  };
  for (const auto& p : kPresets) {
    if (p.id != id) continue;
    *items = (*items & ~p.clear) | p.set;
    return true;
  }
  return false;
}
