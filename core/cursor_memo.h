// Remembered cursor positions per directory: at most 32 records, oldest first.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

struct CursorMemo {
  char directory[304];
  char name[264];
  uint32_t firstVisible;
};

class CursorMemoList {
 public:
  static constexpr size_t kLimit = 32;

  // Replaces any record of the same directory (compared without case) by a new last one.
  void Remember(std::string_view directory, std::string_view name, uint32_t firstVisible);
  const CursorMemo* Find(std::string_view directory) const;
  size_t Count() const { return records_.size(); }
  const CursorMemo& At(size_t i) const { return records_[i]; }

 private:
  std::vector<CursorMemo> records_;
};
