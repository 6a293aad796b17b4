// The listing container: an ordered, doubly linked list of FileEntry records with a current
// position (node and 1-based index), the counters of the last read and the column maxima.
#pragma once
#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "core/file_entry.h"

enum class ListingMode : uint32_t { None = 0, Directory = 1, Archive = 2, ListFile = 3 };

// What a listing knows besides its entries.
struct ListingInfo {
  // Counters of the read.
  uint32_t fileCount = 0;
  double totalBytes = 0;
  uint32_t newestStamp = 0;
  // Column maxima, kept by Append.
  uint32_t maxNameLen = 0, maxDirPrefix = 0, maxTailLen = 0, maxBaseLen = 0, maxExtLen = 0;

  uint32_t idle = 1;  // 0 while a read is running
  ListingMode mode = ListingMode::None;
  char path[FileEntry::kNameSize] = {};
  char wildcard[FileEntry::kNameSize] = {};
  char listBase[FileEntry::kNameSize] = {};
  bool showSystem = false, showHidden = false;
  void* owner = nullptr;  // the window that owns the listing (a HWND on the Windows side)
};

class FileEntryList : public ListingInfo {
 public:
  using Nodes = std::list<FileEntry>;

  FileEntryList() = default;
  // Copies and moves take the entries and the values; the copy has no current position.
  FileEntryList(const FileEntryList& other) : ListingInfo(other), nodes_(other.nodes_) {}
  FileEntryList(FileEntryList&& other) noexcept : ListingInfo(other), nodes_(std::move(other.nodes_)) {
    other.ResetPosition();
  }
  FileEntryList& operator=(const FileEntryList& other) {
    ListingInfo::operator=(other);
    nodes_ = other.nodes_;
    ResetPosition();
    return *this;
  }
  FileEntryList& operator=(FileEntryList&& other) noexcept {
    ListingInfo::operator=(other);
    nodes_ = std::move(other.nodes_);
    ResetPosition();
    other.ResetPosition();
    return *this;
  }

  // Removes every entry and resets counters, maxima, newestStamp and listBase.
  void Clear();
  // Copies the entry to the end and updates the five length maxima.
  void Append(const FileEntry& entry);
  // Appends the entry made by `make` in place (no copy of the record), then updates the maxima.
  template <typename Make>
  void AppendMade(Make make) {
    nodes_.emplace_back();
    make(nodes_.back());
    UpdateMaxima(nodes_.back());
  }
  // Copies the entry before the current position (at the front when there is none).
  void InsertBefore(const FileEntry& entry);
  // Deletes the current entry; the position moves to the following one (none at the end).
  bool RemoveCurrent();
  bool ReplaceCurrent(const FileEntry& entry);
  bool Seek(uint32_t index);
  bool Next();
  bool Previous();

  uint32_t Count() const { return static_cast<uint32_t>(nodes_.size()); }
  uint32_t CurrentIndex() const { return currentIndex_; }  // 0 when there is none
  FileEntry* Current() { return currentIndex_ ? &*current_ : nullptr; }
  const FileEntry* Current() const { return currentIndex_ ? &*current_ : nullptr; }
  // The entry at 1-based index i (makes it current), or null.
  FileEntry* At(uint32_t index) { return Seek(index) ? Current() : nullptr; }
  // 1-based index of the first entry whose name equals `name` without regard to case, or 0.
  uint32_t FindName(std::string_view name) const;

  // Counts an entry read from the source (fileCount, totalBytes, newestStamp).
  void CountRead(const FileEntry& entry, bool addSize);

  // Reorders the entries to the given sequence of nodes (a permutation of all of them).
  void Reorder(const std::vector<Nodes::iterator>& order);
  Nodes& Entries() { return nodes_; }
  const Nodes& Entries() const { return nodes_; }
  void ResetPosition() {
    current_ = nodes_.end();
    currentIndex_ = 0;
  }

 private:
  void UpdateMaxima(const FileEntry& entry);
  Nodes nodes_;
  Nodes::iterator current_ = nodes_.end();
  uint32_t currentIndex_ = 0;
};

// Marks the list busy for the life of the guard; a list that is already busy is refused,
// and the flag comes back on every exit.
class ListReadGuard {
 public:
  explicit ListReadGuard(FileEntryList& list) : list_(list), acquired_(list.idle != 0) {
    if (acquired_) list_.idle = 0;
  }
  ~ListReadGuard() {
    if (acquired_) list_.idle = 1;
  }
  ListReadGuard(const ListReadGuard&) = delete;
  ListReadGuard& operator=(const ListReadGuard&) = delete;
  bool Acquired() const { return acquired_; }

 private:
  FileEntryList& list_;
  bool acquired_;
};
