#include "core/row_index.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "core/sjis.h"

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
  count_ = 0;
  pending_ = RowScanState();
}

bool RowIndex::Append(RowEntry entry) {
  if (Full()) return false;
  uint32_t block = count_ / kBlockRows;
  if (block == blocks_.size()) blocks_.emplace_back(new RowEntry[kBlockRows]);
  blocks_[block][count_ % kBlockRows] = entry;
  ++count_;
  return true;
}

const RowEntry& RowIndex::At(uint32_t row) const {
  // Row n is in block (n + 511) / 512 (from 1) at position (n + 511) mod 512.
  return blocks_[(row + kBlockRows - 1) / kBlockRows - 1][(row + kBlockRows - 1) % kBlockRows];
}

uint32_t RowIndex::RowOf(uint32_t offset) const {
  uint32_t lo = 1, hi = count_;
  if (hi == 0) return 1;
  while (lo < hi) {  // the last row whose start is <= offset
    uint32_t mid = lo + (hi - lo + 1) / 2;
    if (At(mid).offset <= offset) lo = mid;
    else hi = mid - 1;
  }
  return lo;
}

uint32_t RowIndex::ResumeOffset() const {
  if (count_ == 0) return 0;
  const uint32_t last = At(count_).offset;
  return pending_.rowStart == last && pending_.next != 0 ? pending_.next : last;
}

void ExtendRowIndex(const uint8_t* data, uint32_t loaded, bool moreToCome, const RowLayout& layout,
                    RowIndex* index, int32_t* widest) {
  ExtendRowIndex(data, 0, loaded, moreToCome, layout, index, widest);
}

void ExtendRowIndex(const uint8_t* data, uint32_t base, uint32_t loaded, bool moreToCome, const RowLayout& layout,
                    RowIndex* index, int32_t* widest) {
  if (index->Count() == 0) index->Append({0, 1});
  RowScanState& pending = index->PendingScan();
  RowEntry last = index->At(index->Count());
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
    index->Append(last);
  }
}
