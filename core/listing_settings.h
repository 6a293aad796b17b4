// The listing values a file window takes from the settings record, and the settings the
// default-sort dialog writes back.
#pragma once
#include <cstdint>

#include "core/file_entry.h"
#include "core/sort_order.h"

struct Settings;

SortGroupSettings GroupSettingsOf(const Settings& settings);
SortOptions SortOptionsOf(const Settings& settings);
// Writes sort type, direction, list-file option, groupings and SortDirTop.
void StoreSortOptions(Settings* settings, const SortOptions& options);
// The extension lists (archive libraries count as not loaded; the archiver layer sets them).
ClassifyOptions ClassifyOptionsOf(const Settings& settings);

// Display items: 0x1 name, 0x2 size, 0x4 attributes, 0x10 date, 0x20 time, 0x40 creation date,
// 0x80 creation time, 0x100 access date, 0x200 access time, 0x1000 one entry per line.
// At window creation FilePrec means one entry per line; for the "user settings" command it
// means all items (0x3F7).
uint32_t ShowItemsFromSettings(const Settings& settings, bool userCommand);
