/*
 * Record truncates the forward part of the list, appends unless the location repeats the last
 * entry, and moves to the end. Back and Forward only move position_ within the list.
 */
#include "core/dir_history.h"

#include "core/sjis.h"

void DirHistory::Record(std::string_view location) {
  // E.g. with entries A B C at position 0, Record(D) leaves A D, so nothing is left forward after
  // a new visit.
  if (!entries_.empty()) entries_.resize(position_ + 1);
  if (entries_.empty() || !sjis::EqualNoCase(entries_.back(), location)) entries_.emplace_back(location);
  while (entries_.size() > kLimit) entries_.erase(entries_.begin());
  // After the oldest entries are trimmed, the position is set to the newest entry.
  position_ = entries_.size() - 1;
}

bool DirHistory::Back(std::string* location) {
  if (entries_.empty() || position_ == 0) return false;
  *location = entries_[--position_];
  return true;
}

bool DirHistory::Forward(std::string* location) {
  if (position_ + 1 >= entries_.size()) return false;
  *location = entries_[++position_];
  return true;
}
