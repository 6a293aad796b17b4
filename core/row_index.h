// The row index of the text view: where each display row starts in the text and which logical
// line it belongs to. Rows are numbered from 1. Only checkpoints are kept: the first row, then
// a row at most every kCheckpointRows rows and every row that starts kCheckpointBytes or more
// after the checkpoint before it; the rows between two checkpoints are found again when asked
// for by scanning the text from the nearer one (a few kilobytes at most). So the index of a
// file of any size takes a small part of it (12 bytes per 1024 rows or 16 KiB), and nothing caps
// the rows it can hold but memory.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct RowEntry {
  uint32_t offset;  // first byte of the row
  uint32_t line;    // logical line number, from 1
};

// How rows are cut: wrapping after `wrapColumns` columns when wrap is on, tabs to the next
// multiple of tabWidth.
struct RowLayout {
  bool wrap = false;
  uint32_t wrapColumns = 80;  // taken as at least 1
  uint32_t tabWidth = 8;      // taken as at least 1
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
  static constexpr uint32_t kCheckpointRows = 1024;
  static constexpr uint32_t kCheckpointBytes = 16384;
  // The text the rows are found again in: up to `wanted` bytes from `offset` (fewer at the end
  // of the text), their number in *got; nullptr when they cannot be had.
  using Source = std::function<const uint8_t*(uint32_t offset, uint32_t wanted, uint32_t* got)>;

  // Checkpoints at most every checkpointRows rows and at rows checkpointBytes after the one
  // before (1 and 1 keep every row).
  explicit RowIndex(uint32_t checkpointRows = kCheckpointRows, uint32_t checkpointBytes = kCheckpointBytes)
      : checkpointRows_(checkpointRows ? checkpointRows : 1), checkpointBytes_(checkpointBytes ? checkpointBytes : 1) {}
  RowIndex(const RowIndex&) = delete;
  RowIndex& operator=(const RowIndex&) = delete;

  // Empties the index; the source stays.
  void Clear();
  void SetSource(Source source) { source_ = std::move(source); }
  // The layout the rows are cut with (ExtendRowIndex sets it).
  void UseLayout(const RowLayout& layout) { layout_ = layout; }
  uint32_t Count() const { return count_; }
  // Memory ran out for a checkpoint: nothing after the last row is indexed.
  bool Full() const { return full_; }
  // False (and nothing stored) when the index is full or memory runs out.
  bool Append(RowEntry entry);
  // Row n, 1 <= n <= Count(); a row between checkpoints is found through the source (an entry
  // of offset and line 0 when the source cannot give its bytes).
  RowEntry At(uint32_t row) const;
  RowEntry Last() const { return last_; }
  // The row (1-based) that contains byte offset; 1 for an empty index.
  uint32_t RowOf(uint32_t offset) const;
  // Keeps the first `rows` rows (at least 1 when there were any): the rows after them are to
  // be indexed again.
  void TruncateTo(uint32_t rows);
  // The scan of the unfinished last row (see ExtendRowIndex).
  RowScanState& PendingScan() { return pending_; }
  // The first byte the next extension reads: where the unfinished last row's scan goes on, or
  // the start of the last row.
  uint32_t ResumeOffset() const;
  // What the checkpoints take.
  size_t MemoryBytes() const { return blocks_.size() * kBlockCheckpoints * sizeof(Checkpoint); }

 private:
  struct Checkpoint {
    uint32_t row;
    RowEntry entry;
  };
  // The rows of one stretch from a checkpoint to the row before the next (or before the last).
  struct Stretch {
    size_t checkpoint = SIZE_MAX;
    uint32_t rows = 0;
    std::vector<RowEntry> entries;
    uint64_t lastUse = 0;
  };
  static constexpr size_t kBlockCheckpoints = 4096;
  const Checkpoint& CheckpointAt(size_t i) const { return blocks_[i / kBlockCheckpoints][i % kBlockCheckpoints]; }
  // The last checkpoint whose row is at most row / whose offset is at most offset.
  size_t CheckpointOfRow(uint32_t row) const;
  size_t CheckpointOfOffset(uint32_t offset) const;
  const Stretch* Resolve(size_t checkpoint) const;

  uint32_t checkpointRows_;
  uint32_t checkpointBytes_;
  std::vector<std::unique_ptr<Checkpoint[]>> blocks_;
  size_t checkpoints_ = 0;
  uint32_t count_ = 0;
  RowEntry last_{0, 0};
  bool full_ = false;
  RowScanState pending_;
  RowLayout layout_;
  Source source_;
  mutable Stretch stretches_[2];
  mutable uint64_t uses_ = 0;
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
