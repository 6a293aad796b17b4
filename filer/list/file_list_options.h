// The per-window values a file list takes from the settings: sort, classes and shown items.
#pragma once
#include <cstdint>

#include "core/file_entry.h"
#include "core/settings_record.h"
#include "core/sort_order.h"

SortOptions SortOptionsFromSettings(const Settings& settings);
ClassifyOptions ClassifyOptionsFromSettings(const Settings& settings);
// The shown items at window creation: FilePrec adds one entry per line.
uint32_t ShowItemsFromSettings(const Settings& settings);
