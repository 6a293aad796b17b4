// The text view's row index and display rows on arbitrary bytes: an index grown chunk by chunk
// equals the one built at once, an index of checkpoints finds the same rows again in the text,
// every byte lies in a row, and each row is built without reading outside the text. The first
// bytes choose the layout and the chunk size.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/display_row.h"
#include "core/row_index.h"

namespace {

// The text in a buffer of its own with the two zero bytes the view keeps after it, so that the
// sanitizer sees any read beyond them.
std::vector<uint8_t> Held(const uint8_t* text, uint32_t size) {
  std::vector<uint8_t> held(text, text + size);
  held.push_back(0);
  held.push_back(0);
  return held;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3 || size > 1u << 16) return 0;
  RowLayout layout;
  layout.wrap = data[0] & 1;
  layout.wrapColumns = data[0] >> 1;
  layout.tabWidth = data[1] & 15;
  const uint32_t chunk = data[2] + 1u;
  const uint8_t* text = data + 3;
  const uint32_t n = uint32_t(size - 3);
  const std::vector<uint8_t> whole = Held(text, n);
  RowIndex once(1, 1);
  int32_t widestOnce = 0;
  ExtendRowIndex(whole.data(), n, false, layout, &once, &widestOnce);
  // Checkpoints every few rows and bytes: the rows between are scanned again from the text.
  RowIndex sparse(3, 16);
  sparse.SetSource([&whole, n](uint32_t offset, uint32_t wanted, uint32_t* got) -> const uint8_t* {
    *got = offset < n ? (wanted < n - offset ? wanted : n - offset) : 0;
    return whole.data() + offset;
  });
  int32_t widestSparse = 0;
  ExtendRowIndex(whole.data(), n, false, layout, &sparse, &widestSparse);
  RowIndex grown(1, 1);
  int32_t widestGrown = 0;
  for (uint32_t loaded = chunk; loaded < n; loaded += chunk) {
    const std::vector<uint8_t> part = Held(text, loaded);
    ExtendRowIndex(part.data(), loaded, true, layout, &grown, &widestGrown);
  }
  ExtendRowIndex(whole.data(), n, false, layout, &grown, &widestGrown);
  if (once.Count() != grown.Count() || widestOnce != widestGrown || once.Count() != sparse.Count()) __builtin_trap();
  for (uint32_t r = 1; r <= once.Count(); ++r) {
    const RowEntry& a = once.At(r);
    if (a.offset != grown.At(r).offset || a.line != grown.At(r).line) __builtin_trap();
    if (a.offset != sparse.At(r).offset || a.line != sparse.At(r).line || sparse.RowOf(a.offset) != r) __builtin_trap();
    const uint32_t end = r < once.Count() ? once.At(r + 1).offset : n;
    if (end < a.offset || (r < once.Count() && end == a.offset)) __builtin_trap();
    const display_row::Row row = display_row::Build(whole.data(), a.offset, end, 1 + (data[1] >> 4), 200, layout.tabWidth);
    if (row.text.size() != row.marks.size()) __builtin_trap();
  }
  // The last row starts at the end of the text: nothing is left out.
  if (once.At(once.Count()).offset != n) __builtin_trap();
  return 0;
}
