// The file list's entries as the portable mark and search code sees them.
#pragma once
#include <vector>

#include "core/file_entry.h"
#include "core/incremental_search.h"
#include "core/list_marks.h"

class ListingAdapter : public list_marks::MarkableList, public incremental_search::NameList {
 public:
  // archive: members whose real flag is 0 cannot be marked.
  ListingAdapter(const std::vector<FileEntry*>& entries, bool archive)
      : entries_(entries), archive_(archive) {}
  size_t Count() const override { return entries_.size(); }
  bool IsMarkable(size_t i) const override {
    const FileEntry& e = *entries_[i - 1];
    return !e.IsParent() && (!archive_ || e.real != 0);
  }
  bool IsDirectory(size_t i) const override { return entries_[i - 1]->IsDirectory(); }
  double Size(size_t i) const override { return entries_[i - 1]->size; }
  std::string_view NamePart(size_t i) const override { return entries_[i - 1]->NamePart(); }
  uint32_t MarkSeq(size_t i) const override { return entries_[i - 1]->markSeq; }
  void SetMarkSeq(size_t i, uint32_t seq) override { entries_[i - 1]->markSeq = seq; }

 private:
  const std::vector<FileEntry*>& entries_;
  bool archive_;
};
