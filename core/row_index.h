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

// How far the last row was scanned when the loaded data ran out, so that the next chunk goes
// on from there instead of scanning a long row again from its start.
struct RowScanState {
  uint32_t rowStart = 0;   // the row this belongs to
  uint32_t next = 0;       // first byte not scanned yet; 0 when nothing is kept
  uint32_t columns = 0;    // columns up to there
  bool afterLoneLead = false;  // the byte before `next` is a lead byte without its trail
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
  // The scan of the unfinished last row (see ExtendRowIndex).
  RowScanState& PendingScan() { return pending_; }
  // The first byte the next extension reads: where the unfinished last row's scan goes on, or
  // the start of the last row.
  uint32_t ResumeOffset() const;

 private:
  std::vector<std::unique_ptr<RowEntry[]>> blocks_;
  uint32_t count_ = 0;
  RowScanState pending_;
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
// completely loaded text is the one at the end of the data. A zero byte is a character like
// any other control byte, so every byte of the data lies in some row. While more data is to
// come, a row that reaches the end of what is loaded stays the last one; its scan goes on from
// where it stopped after the next chunk, so a long row costs its length once.
// A tab moves to the next multiple of the tab width, except right after a lead byte that has
// no trail byte, where it counts one column.
// data must hold at least loaded + 1 bytes, the byte at `loaded` being zero.
// *widest receives the widest row seen (columns - 1) when it grows.
void ExtendRowIndex(const uint8_t* data, uint32_t loaded, bool moreToCome, const RowLayout& layout,
                    RowIndex* index, int32_t* widest);

// The same over a stretch of the text that does not start at its beginning: data holds the
// bytes [base, loaded) and a zero byte after them. Nothing happens while index->ResumeOffset()
// lies before base (the bytes it needs are not there).
void ExtendRowIndex(const uint8_t* data, uint32_t base, uint32_t loaded, bool moreToCome, const RowLayout& layout,
                    RowIndex* index, int32_t* widest);

// Whether a row that starts at offset is the end row (nothing left to show there).
inline bool IsEndRow(uint32_t loaded, uint32_t offset) { return offset >= loaded; }
