// The file window's sort and display-item commands as changes of its values; the window
// re-sorts or lays out again after a command that was handled.
#pragma once
#include <cstdint>

#include "core/sort_order.h"

enum SortCommandId : uint16_t {
  CmdSortByName = 0xB540,
  CmdSortByExtension = 0xB541,
  CmdSortByDate = 0xB542,
  CmdSortBySize = 0xB543,
  CmdSortByAttributes = 0xB544,
  CmdSortNone = 0xB545,
  CmdSortToggleOrder = 0xB548,
  CmdSortGroupDirectories = 0xB550,
  CmdSortToggleAttributeGroups = 0xB551,
  CmdShowItemsUser = 0xB510,
  CmdShowItemsName = 0xB511,
  CmdShowItemsSize = 0xB512,
  CmdShowItemsDate = 0xB513,
  CmdShowItemsTime = 0xB514,
  CmdShowItemsAttributes = 0xB515,
  CmdShowItemsOnePerLine = 0xB516,
};

// Applies one of 0xB540-0xB551; false for other identifiers.
bool ApplySortCommand(uint16_t id, SortOptions* options);

// Applies one of 0xB511-0xB516 (0xB510 is ShowItemsFromSettings(settings, true)); false for
// other identifiers.
bool ApplyShowItemsPreset(uint16_t id, uint32_t* showItems);
