#include "core/row_index.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

#include "core/sjis.h"

#if defined(__i386__) || defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace {

// What a byte is to the row scan: one column that never ends or breaks a row, the lead byte of
// a possible pair, or one that needs a closer look (tab, CR, LF).
enum ByteKind : uint8_t { kPlainByte, kLeadByte, kSpecialByte };
struct ByteKinds {
  ByteKind kind[256];
  bool trail[256];
  constexpr ByteKinds() : kind(), trail() {
    for (int c = 0; c < 256; ++c) {
      kind[c] = sjis::IsLead(uint8_t(c))                      ? kLeadByte
                : (c == '\t' || c == '\r' || c == '\n') ? kSpecialByte
                                                           : kPlainByte;
      trail[c] = sjis::IsTrail(uint8_t(c));
    }
  }
};
constexpr ByteKinds kBytes;

// The first place in [from, limit) that holds a tab, CR or LF, or limit; sixteen places at a time
// where the processor can.
#if defined(__i386__) || defined(__x86_64__)
__attribute__((target("sse2"))) uint32_t NextSpecialWide(const uint8_t* data, uint32_t from, uint32_t limit) {
  const __m128i tab = _mm_set1_epi8('\t'), cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
  uint32_t p = from;
  for (; limit - p >= 16; p += 16) {
    const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + p));
    const __m128i any = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(here, tab), _mm_cmpeq_epi8(here, cr)),
                                     _mm_cmpeq_epi8(here, lf));
    const int hits = _mm_movemask_epi8(any);
    if (hits) return p + uint32_t(__builtin_ctz(unsigned(hits)));
  }
  for (; p < limit; ++p)
    if (kBytes.kind[data[p]] == kSpecialByte) return p;
  return limit;
}
bool HasWideScan() {
  static const bool has = __builtin_cpu_supports("sse2");
  return has;
}
#else
uint32_t NextSpecialWide(const uint8_t*, uint32_t, uint32_t limit) { return limit; }
bool HasWideScan() { return false; }
#endif

uint32_t NextSpecial(const uint8_t* data, uint32_t from, uint32_t limit) {
  if (HasWideScan()) return NextSpecialWide(data, from, limit);
  for (uint32_t p = from; p < limit; ++p)
    if (kBytes.kind[data[p]] == kSpecialByte) return p;
  return limit;
}

// Whether the byte before `at` is a lead byte without its trail, the bytes [from, at) starting
// at a character: the lead-range bytes before `at` pair up from the first of them.
bool LoneLeadBefore(const uint8_t* data, uint32_t from, uint32_t at) {
  uint32_t p = at;
  while (p > from && sjis::IsLead(data[p - 1])) --p;
  return (at - p) % 2 == 1;
}

struct RowScan {
  uint32_t end;      // first byte of the next row
  uint32_t columns;  // columns the row takes
  bool lineEnd;      // ended at CR, LF or CR LF
  bool hitLoadEnd;   // ran into the end of what is loaded
};

// Scans one row from state.next (columns counted so far in state) and leaves in state where
// the scan stopped when it ran into the end of what is loaded.
RowScan ScanRow(const uint8_t* data, uint32_t loaded, RowScanState* state, const RowLayout& layout) {
  const uint32_t wrapAt = std::max<uint32_t>(layout.wrapColumns, 1);
  const uint32_t tab = std::max<uint32_t>(layout.tabWidth, 1);
  RowScan scan{0, state->columns, false, false};
  bool afterLoneLead = state->afterLoneLead;
  uint32_t p = state->next;
  const uint32_t columnLimit = layout.wrap ? wrapAt : UINT32_MAX;
  while (true) {
    // The row goes at once to the next tab, CR or LF when that lies within the room left: every
    // byte before it takes one column (a pair is two bytes and two columns, a lead byte without
    // its trail one), so no wrap falls before it.
    {
      const uint32_t room = scan.columns >= columnLimit ? 0 : columnLimit - scan.columns;
      const uint32_t limit = loaded - p > room ? p + room : loaded;
      const uint32_t q = NextSpecial(data, p, limit);
      uint32_t to = p;
      if (q < limit && (!layout.wrap || scan.columns + (q - p) < wrapAt)) {
        to = q;
      } else if (q == loaded && !layout.wrap && loaded - p >= 2) {
        // No line end in what is loaded: on to the character that holds the last byte, which
        // the steps below take (it may be completed by the next chunk).
        const uint32_t last = loaded - 1;
        to = LoneLeadBefore(data, p, last) && sjis::IsTrail(data[last]) ? last - 1 : last;
      }
      if (to > p) {
        afterLoneLead = LoneLeadBefore(data, p, to);
        scan.columns += to - p;
        p = to;
      }
    }
    // The common characters in a tight loop: single-column bytes and complete pairs (the last
    // loaded byte is left to the careful steps below). Both take as many columns as bytes, so
    // the room left in the row is a room in bytes; a pair may start in its last column.
    const uint32_t runStart = p;
    const uint32_t room = scan.columns >= columnLimit ? 0 : columnLimit - scan.columns;
    const uint32_t runEnd = p + 1 >= loaded ? p : loaded - 1 - p > room ? p + room : loaded - 1;
    while (p < runEnd) {
      // Four single-byte characters at once when none is high or below 0x0E (tab, LF and CR
      // are below it; other control bytes just take the byte-by-byte way).
      if (runEnd - p >= 4) {
        uint32_t word;
        std::memcpy(&word, data + p, 4);
        if (((word & 0x80808080u) | ((word - 0x0E0E0E0Eu) & ~word & 0x80808080u)) == 0) {
          p += 4;
          continue;
        }
      }
      const ByteKind kind = kBytes.kind[data[p]];
      if (kind == kPlainByte) ++p;
      else if (kind == kLeadByte && kBytes.trail[data[p + 1]]) p += 2;
      else break;
    }
    scan.columns += p - runStart;
    if (p != runStart) afterLoneLead = false;
    if (layout.wrap && scan.columns >= wrapAt) break;
    if (p >= loaded) {
      scan.hitLoadEnd = true;
      break;
    }
    const uint8_t c = data[p];
    // A CR or lead byte at the end of what is loaded may be completed by the next chunk.
    if ((c == '\r' || sjis::IsLead(c)) && p + 1 >= loaded) {
      scan.hitLoadEnd = true;
      if (c == '\r') {
        p += 1;
        scan.lineEnd = true;
      } else {
        scan.columns += 1;
        p += 1;
      }
      // What follows is only known with the next chunk: the scan is kept before this byte.
      state->next = p - 1;
      state->columns = c == '\r' ? scan.columns : scan.columns - 1;
      state->afterLoneLead = afterLoneLead;
      scan.end = p;
      return scan;
    }
    if (c == '\r') {
      p += data[p + 1] == '\n' ? 2 : 1;
      scan.lineEnd = true;
      break;
    }
    if (c == '\n') {
      ++p;
      scan.lineEnd = true;
      break;
    }
    const bool pair = sjis::IsLead(c) && sjis::IsTrail(data[p + 1]);
    if (pair) {
      scan.columns += 2;
      p += 2;
    } else if (c == '\t') {
      scan.columns = afterLoneLead ? scan.columns + 1 : (scan.columns / tab + 1) * tab;
      ++p;
    } else {
      ++scan.columns;
      ++p;
    }
    afterLoneLead = !pair && sjis::IsLead(c);
  }
  scan.end = p;
  state->next = p;
  state->columns = scan.columns;
  state->afterLoneLead = afterLoneLead;
  return scan;
}

}  // namespace

void RowIndex::Clear() {
  blocks_.clear();
  checkpoints_ = 0;
  count_ = 0;
  last_ = RowEntry{0, 0};
  full_ = false;
  pending_ = RowScanState();
  for (Stretch& s : stretches_) s = Stretch();
}

bool RowIndex::Append(RowEntry entry) {
  if (full_) return false;
  const bool checkpoint = checkpoints_ == 0 || count_ + 1 - CheckpointAt(checkpoints_ - 1).row >= checkpointRows_ ||
                          entry.offset - CheckpointAt(checkpoints_ - 1).entry.offset >= checkpointBytes_;
  if (checkpoint) {
    if (checkpoints_ == blocks_.size() * kBlockCheckpoints) {
      std::unique_ptr<Checkpoint[]> block(new (std::nothrow) Checkpoint[kBlockCheckpoints]);
      if (block) {
        try {
          blocks_.push_back(std::move(block));
        } catch (const std::bad_alloc&) {
          block.reset();
        }
      }
      if (!block && checkpoints_ == blocks_.size() * kBlockCheckpoints) {
        full_ = true;
        return false;
      }
    }
    blocks_[checkpoints_ / kBlockCheckpoints][checkpoints_ % kBlockCheckpoints] = Checkpoint{count_ + 1, entry};
    ++checkpoints_;
  }
  ++count_;
  last_ = entry;
  return true;
}

size_t RowIndex::CheckpointOfRow(uint32_t row) const {
  size_t lo = 0, hi = checkpoints_ - 1;
  while (lo < hi) {
    const size_t mid = lo + (hi - lo + 1) / 2;
    if (CheckpointAt(mid).row <= row) lo = mid;
    else hi = mid - 1;
  }
  return lo;
}

size_t RowIndex::CheckpointOfOffset(uint32_t offset) const {
  size_t lo = 0, hi = checkpoints_ - 1;
  while (lo < hi) {
    const size_t mid = lo + (hi - lo + 1) / 2;
    if (CheckpointAt(mid).entry.offset <= offset) lo = mid;
    else hi = mid - 1;
  }
  return lo;
}

// Scans the rows of the stretch from its checkpoint: all of them start within checkpointBytes_
// of it, so a few kilobytes tell them; the two stretches asked for last are kept.
const RowIndex::Stretch* RowIndex::Resolve(size_t checkpoint) const {
  const Checkpoint& from = CheckpointAt(checkpoint);
  const bool lastStretch = checkpoint + 1 == checkpoints_;
  const uint32_t endRow = lastStretch ? count_ : CheckpointAt(checkpoint + 1).row;
  const uint32_t endOffset = lastStretch ? last_.offset : CheckpointAt(checkpoint + 1).entry.offset;
  const uint32_t rows = endRow - from.row;
  for (Stretch& s : stretches_) {
    if (s.checkpoint == checkpoint && s.rows == rows && !s.entries.empty() && s.entries[0].offset == from.entry.offset) {
      s.lastUse = ++uses_;
      return &s;
    }
  }
  if (!source_) return nullptr;
  // Two bytes past the stretch tell a CR LF or a pair that ends at its last row's start.
  const uint32_t wanted = std::min(endOffset - from.entry.offset + 2, checkpointBytes_ + 16);
  uint32_t got = 0;
  const uint8_t* bytes = source_(from.entry.offset, wanted, &got);
  if (!bytes) return nullptr;
  std::vector<uint8_t> text(bytes, bytes + std::min(got, wanted));
  const uint32_t length = uint32_t(text.size());
  text.resize(length + 2, 0);
  Stretch& s = stretches_[0].lastUse <= stretches_[1].lastUse ? stretches_[0] : stretches_[1];
  s.checkpoint = SIZE_MAX;
  s.entries.clear();
  s.entries.reserve(rows);
  RowEntry row = from.entry;
  s.entries.push_back(row);
  for (uint32_t i = 1; i < rows; ++i) {
    RowScanState state{0, row.offset - from.entry.offset, 0, false};
    const RowScan scan = ScanRow(text.data(), length, &state, layout_);
    if (scan.end <= row.offset - from.entry.offset) return nullptr;
    row = RowEntry{from.entry.offset + scan.end, row.line + (scan.lineEnd ? 1 : 0)};
    s.entries.push_back(row);
  }
  s.checkpoint = checkpoint;
  s.rows = rows;
  s.lastUse = ++uses_;
  return &s;
}

RowEntry RowIndex::At(uint32_t row) const {
  if (row == count_) return last_;
  if (row == 0 || row > count_) return RowEntry{0, 0};
  const size_t checkpoint = CheckpointOfRow(row);
  const Checkpoint& from = CheckpointAt(checkpoint);
  if (from.row == row) return from.entry;
  const Stretch* stretch = Resolve(checkpoint);
  return stretch ? stretch->entries[row - from.row] : RowEntry{0, 0};
}

uint32_t RowIndex::RowOf(uint32_t offset) const {
  if (count_ == 0) return 1;
  if (offset >= last_.offset) return count_;
  const size_t checkpoint = CheckpointOfOffset(offset);
  const Checkpoint& from = CheckpointAt(checkpoint);
  const Stretch* stretch = Resolve(checkpoint);
  if (!stretch) return from.row;
  // The last row of the stretch whose start is <= offset.
  const auto after = std::upper_bound(stretch->entries.begin(), stretch->entries.end(), offset,
                                      [](uint32_t o, const RowEntry& e) { return o < e.offset; });
  return from.row + uint32_t(after - stretch->entries.begin()) - 1;
}

void RowIndex::TruncateTo(uint32_t rows) {
  if (rows >= count_) return;
  rows = std::max<uint32_t>(rows, 1);
  const RowEntry kept = At(rows);
  while (checkpoints_ > 0 && CheckpointAt(checkpoints_ - 1).row > rows) --checkpoints_;
  blocks_.resize((checkpoints_ + kBlockCheckpoints - 1) / kBlockCheckpoints);
  count_ = rows;
  last_ = kept;
  full_ = false;
  pending_ = RowScanState();
  for (Stretch& s : stretches_) s = Stretch();
}

uint32_t RowIndex::ResumeOffset() const {
  if (count_ == 0) return 0;
  const uint32_t last = last_.offset;
  return pending_.rowStart == last && pending_.next != 0 ? pending_.next : last;
}

void ExtendRowIndex(const uint8_t* data, uint32_t loaded, bool moreToCome, const RowLayout& layout,
                    RowIndex* index, int32_t* widest) {
  ExtendRowIndex(data, 0, loaded, moreToCome, layout, index, widest);
}

void ExtendRowIndex(const uint8_t* data, uint32_t base, uint32_t loaded, bool moreToCome, const RowLayout& layout,
                    RowIndex* index, int32_t* widest) {
  index->UseLayout(layout);
  if (index->Count() == 0 && !index->Append({0, 1})) return;
  RowScanState& pending = index->PendingScan();
  RowEntry last = index->Last();
  while (!index->Full()) {
    if (last.offset >= loaded) return;
    if (pending.rowStart != last.offset || pending.next == 0) pending = RowScanState{last.offset, last.offset, 0, false};
    if (pending.next < base) return;
    // The scan works on offsets into data; the state keeps offsets into the text.
    RowScanState relative = pending;
    relative.next -= base;
    RowScan scan = ScanRow(data, loaded - base, &relative, layout);
    scan.end += base;
    pending.next = relative.next + base;
    pending.columns = relative.columns;
    pending.afterLoneLead = relative.afterLoneLead;
    if (scan.end == last.offset) return;
    if (moreToCome && scan.hitLoadEnd) return;
    if (int32_t(scan.columns) - 1 > *widest) *widest = int32_t(scan.columns) - 1;
    pending = RowScanState();
    last = RowEntry{scan.end, last.line + (scan.lineEnd ? 1 : 0)};
    if (!index->Append(last)) return;
  }
}
