/*
 * Remember removes any record of the same directory, appends a new one and drops records from the
 * front past 32, so the list runs from least to most recently remembered. Find scans for a
 * case-insensitive directory match.
 */
#include "core/cursor_memo.h"

#include "core/sjis.h"

void CursorMemoList::Remember(std::string_view directory, std::string_view name, uint32_t firstVisible) {
  for (auto it = records_.begin(); it != records_.end(); ++it) {
    if (sjis::EqualNoCase(it->directory, directory)) {
      records_.erase(it);
      // Only one match is removed, since Remember never leaves two records of one directory.
      break;
    }
  }
  CursorMemo memo{};
  // The strings are copied into fixed-size fields, so records can be stored by value in the
  // vector.
  sjis::CopyBounded(memo.directory, sizeof memo.directory, directory);
  sjis::CopyBounded(memo.name, sizeof memo.name, name);
  memo.firstVisible = firstVisible;
  records_.push_back(memo);
  while (records_.size() > kLimit) records_.erase(records_.begin());
}

const CursorMemo* CursorMemoList::Find(std::string_view directory) const {
  for (const CursorMemo& m : records_)
    if (sjis::EqualNoCase(m.directory, directory)) return &m;
  return nullptr;
}
