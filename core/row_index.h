// The row index of the text view: where each display row starts in the text and which logical
// line it belongs to, kept in blocks of 512 entries so that a long file grows without moving
// what is indexed already. Rows are numbered from 1.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

struct RowEntry {
  uint32_t offset;  // first byte of the row
  uint32_t line;    // logical line number, from 1
};

class RowIndex {
 public:
  static constexpr uint32_t kBlockRows = 512;
  static constexpr uint32_t kMaxRows = 0x800000;

  void Clear();
  uint32_t Count() const { return count_; }
  bool Full() const { return count_ >= kMaxRows; }
  // False (and nothing stored) when the index is full.
  bool Append(RowEntry entry);
  // Row n, 1 <= n <= Count().
  const RowEntry& At(uint32_t row) const;
  // The row (1-based) that contains byte offset; 1 for an empty index.
  uint32_t RowOf(uint32_t offset) const;

 private:
  std::vector<std::unique_ptr<RowEntry[]>> blocks_;
  uint32_t count_ = 0;
};

// How rows are cut: wrapping after `wrapColumns` columns when wrap is on, tabs to the next
// multiple of tabWidth.
struct RowLayout {
  bool wrap = false;
  uint32_t wrapColumns = 80;  // taken as at least 1
  uint32_t tabWidth = 8;      // taken as at least 1
};

// Extends the index over data[0, loaded) from its last row (an empty index starts with row 1
// at offset 0, line 1). Each scanned row appends the start of the next one; the last row of a
// completely loaded text is the one at which no further progress is possible (the end of the
// data or a zero byte). While more data is to come, a row that reaches the end of what is
// loaded stays the last one, to be scanned again after the next chunk.
// data must hold at least loaded + 1 bytes, the byte at `loaded` being zero.
// *widest receives the widest row seen (columns - 1) when it grows.
void ExtendRowIndex(const uint8_t* data, uint32_t loaded, bool moreToCome, const RowLayout& layout,
                    RowIndex* index, int32_t* widest);

// Whether a row that starts at offset is the end row (nothing left to show there).
inline bool IsEndRow(const uint8_t* data, uint32_t loaded, uint32_t offset) {
  return offset >= loaded || data[offset] == 0;
}
