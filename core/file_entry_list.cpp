/*
 * Implements the listing container over a std::list of entries, keeping a current node with its
 * 1-based index. Index 0 means there is no position, and the node is then end(). Append and
 * AppendMade keep the column maxima, CountRead keeps the read counters, and Clear and Reorder drop
 * the position. Every positional edit (InsertBefore, RemoveCurrent, ReplaceCurrent) works relative
 * to whatever Seek, Next or Previous last chose.
 */
#include "core/file_entry_list.h"

#include <algorithm>
#include <cstring>

#include "core/sjis.h"

void FileEntryList::Clear() {
  nodes_.clear();
  current_ = nodes_.end();
  currentIndex_ = 0;
  fileCount = 0;
  totalBytes = 0;
  newestStamp = 0;
  maxNameLen = maxDirPrefix = maxTailLen = maxBaseLen = maxExtLen = 0;
  // Only listBase is reset here; path, wildcard, mode and the other ListingInfo fields keep their
  // values.
  listBase[0] = '\0';
}

void FileEntryList::UpdateMaxima(const FileEntry& e) {
  const uint32_t nameLen = static_cast<uint32_t>(strlen(e.name));
  maxNameLen = std::max(maxNameLen, nameLen);
  maxDirPrefix = std::max(maxDirPrefix, e.nameOffset);
  // The min keeps a nameOffset beyond the name's length from wrapping the subtraction; such a name
  // counts as a tail of 0.
  maxTailLen = std::max(maxTailLen, nameLen - std::min(nameLen, e.nameOffset));
  // Directories widen only the name and prefix maxima, never the base-name or extension columns.
  if (!e.IsDirectory()) {
    maxBaseLen = std::max(maxBaseLen, static_cast<uint32_t>(strlen(e.baseName)));
    maxExtLen = std::max(maxExtLen, static_cast<uint32_t>(e.Extension().size()));
  }
}

void FileEntryList::Append(const FileEntry& entry) {
  nodes_.push_back(entry);
  UpdateMaxima(entry);
}

// std::list::insert keeps current_ valid, so only its index needs shifting; with no position, the
// entry goes to the front.
void FileEntryList::InsertBefore(const FileEntry& entry) {
  if (currentIndex_ == 0) {
    nodes_.push_front(entry);
    return;
  }
  nodes_.insert(current_, entry);
  ++currentIndex_;  // the current entry moved one place on
}

bool FileEntryList::RemoveCurrent() {
  if (currentIndex_ == 0) return false;
  // erase returns the following node, and the same index now names it. Removing entry 5 of 5
  // returns end() and leaves no position (index 0).
  current_ = nodes_.erase(current_);
  if (current_ == nodes_.end()) currentIndex_ = 0;
  return true;
}

bool FileEntryList::ReplaceCurrent(const FileEntry& entry) {
  if (currentIndex_ == 0) return false;
  *current_ = entry;
  return true;
}

// Steps along the shortest walk. With n = 100, current 40 and index 45: fromFront 44, fromBack 55,
// fromCurrent 5, so it moves five nodes forward. With no position, fromCurrent is UINT32_MAX and
// never wins.
bool FileEntryList::Seek(uint32_t index) {
  const uint32_t n = Count();
  if (index < 1 || index > n) return false;
  // Walk from the nearest known place: the front, the back or the current node.
  uint32_t fromFront = index - 1, fromBack = n - index;
  uint32_t fromCurrent = currentIndex_ ? (index > currentIndex_ ? index - currentIndex_ : currentIndex_ - index)
                                       : UINT32_MAX;
  if (fromCurrent <= fromFront && fromCurrent <= fromBack) {
    std::advance(current_, static_cast<long>(index) - static_cast<long>(currentIndex_));
  } else if (fromFront <= fromBack) {
    current_ = std::next(nodes_.begin(), fromFront);
  } else {
    // For index n, fromBack is 0, and one step back from end() is the last node.
    current_ = std::prev(nodes_.end(), fromBack + 1);
  }
  currentIndex_ = index;
  return true;
}

bool FileEntryList::Next() {
  // At the last entry, or with no position, nothing moves and false comes back.
  if (currentIndex_ == 0 || currentIndex_ >= Count()) return false;
  ++current_;
  ++currentIndex_;
  return true;
}

bool FileEntryList::Previous() {
  if (currentIndex_ <= 1) return false;
  --current_;
  --currentIndex_;
  return true;
}

// A linear scan from the front, so the lowest matching index wins.
uint32_t FileEntryList::FindName(std::string_view name) const {
  uint32_t i = 1;
  for (const FileEntry& e : nodes_) {
    if (sjis::EqualNoCase(e.Name(), name)) return i;
    ++i;
  }
  return 0;
}

void FileEntryList::CountRead(const FileEntry& entry, bool addSize) {
  ++fileCount;
  if (addSize) totalBytes += entry.size;
  // newestStamp only grows: it keeps the largest PackedStamp seen since the last Clear.
  newestStamp = std::max(newestStamp, entry.PackedStamp());
}

// splice moves each node to the end in turn without copying the record, so afterwards the list
// follows `order`. The old index would no longer match current_, so the position is dropped.
void FileEntryList::Reorder(const std::vector<Nodes::iterator>& order) {
  for (Nodes::iterator it : order) nodes_.splice(nodes_.end(), nodes_, it);
  current_ = nodes_.end();
  currentIndex_ = 0;
}
