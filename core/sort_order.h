// The order of a listing: comparison keys, grouping weights and the sort itself.
//
// The order is defined as successive stable passes (the last key primary, the earlier keys
// breaking its ties), an optional reversal for descending order, and a stable pass by group
// weight, with the parent entry always first. SortListing produces exactly that order with
// one n log n sort over a composite key.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/file_entry.h"
#include "core/file_entry_list.h"

enum SortType : int {
  SortByName = 0,
  SortByExtension = 1,
  SortByDate = 2,
  SortBySize = 3,
  SortByAttributes = 4,  // read order inside the groups
  SortNone = 5,          // read order, no grouping
};

// Classes placed before (groupFirst) or after (groupLast) the rest: attribute bits
// (directory, system, hidden, read-only) and class bits (ClassPacked ... ClassUser12).
struct GroupBits {
  uint32_t attributes = 0;
  uint32_t classes = 0;
  bool Any() const { return attributes != 0 || classes != 0; }
};

// The per-window sort values (filled from the settings when a window is made).
struct SortOptions {
  int sortType = SortByName;
  bool descending = false;
  bool sortListFull = false;      // list files: compare full paths rather than names
  GroupBits groupFirst, groupLast;
  bool groupByAttributes = true;  // off: only the directory grouping applies
  bool dirTop = false;            // program-wide: the directory group before everything
};

// The grouping settings, each 0 (not grouped), 1 (before the others) or 2 (after them).
struct SortGroupSettings {
  int direc = 1, system = 1, hidden = 1, rdOnly = 1, packed = 1, log = 1, exe = 1;
  int user[12] = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
};
void GroupsFromSettings(const SortGroupSettings& settings, GroupBits* first, GroupBits* last);
SortGroupSettings SettingsFromGroups(const GroupBits& first, const GroupBits& last);

// The parameters a sort actually uses for a listing of the given mode.
struct EffectiveSort {
  int sortType;
  bool descending;
  bool namePartOnly;  // compare only the name part (list files without sortListFull)
  GroupBits first, last;
  bool dirTop;
};
EffectiveSort EffectiveSortFor(const SortOptions& options, ListingMode mode);

// Grouping weight: larger sorts first; 0x1000000 for an entry of no grouped class.
uint32_t GroupWeight(const FileEntry& entry, const GroupBits& first, const GroupBits& last, bool dirTop);

// Comparison keys; each returns <0 (before), 0 or >0 (after).
int CompareNames(std::string_view a, std::string_view b);       // '\' '/' weigh 1, '.' 2
int CompareExtensions(std::string_view a, std::string_view b);  // only '\' weighs 1
int CompareDates(const FileEntry& a, const FileEntry& b);
int CompareSizes(const FileEntry& a, const FileEntry& b);
int CompareReadOrder(const FileEntry& a, const FileEntry& b);
int CompareMarkOrder(const FileEntry& a, const FileEntry& b);

// The order of `entries` as indices into it.
std::vector<uint32_t> SortedOrder(const std::vector<const FileEntry*>& entries, const EffectiveSort& sort);

// Sorts the listing in place; the current position is reset.
void SortListing(FileEntryList& list, const SortOptions& options);
