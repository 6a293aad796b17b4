// Reading a directory into a listing for the file list: enumeration with the visibility
// switches, the parent entry, classification and the sort of the settings.
#pragma once
#include "core/file_entry_list.h"
#include "core/settings_record.h"
#include "core/sort_order.h"

// The sort values of a window as the settings give them.
SortOptions SortOptionsFromSettings(const Settings& settings);
ClassifyOptions ClassifyOptionsFromSettings(const Settings& settings);

// Reads directory (without a trailing separator, except a drive root) into *out, sorted. False
// when the directory cannot be enumerated; *out is then unchanged.
bool ReadDirectoryListing(const char* directory, const Settings& settings, FileEntryList* out);
