// One display row of the text view as a character string and a parallel string of marks
// (">" for a tab, "↓" for a line end), both of the same length.
#pragma once
#include <cstdint>
#include <string>

namespace display_row {

constexpr uint32_t kMaxColumns = 1023;

struct Row {
  std::string text;
  std::string marks;
};

// Builds the row whose bytes are data[start, end) (end: the start of the next row). Column 0
// is always a blank; byte columns before firstColumn (1-based horizontal position) are left
// out, so that with firstColumn 1 the row's first byte lands in column 1. At most
// min(1023, limit) columns are built. A double-byte character cut by the left edge leaves a
// blank; a tab is a blank with ">" in the marks, then blanks up to the next tab stop (one
// column right after a lead byte without its trail byte); CR or LF end the row with "↓" in the
// marks; every other byte, the zero byte included, is copied as it is.
Row Build(const uint8_t* data, uint32_t start, uint32_t end, uint32_t firstColumn, uint32_t limit,
          uint32_t tabWidth);

// The wrap width of wrapping at the window's edge, for a window of windowColumns text columns:
// one column stays free for the second half of a double-byte character that starts in the last
// column, which keeps its row one column wider than the wrap width.
inline uint32_t EdgeWrapColumns(uint32_t windowColumns) { return windowColumns > 1 ? windowColumns - 1 : 1; }

// The limit a row is built with (column 0 included) in a window of windowColumns text columns:
// a wrapped row is built through the column after its wrap width, so that a double-byte
// character starting in the last column is drawn; nothing is built beyond the window.
inline uint32_t RowLimit(bool wrap, uint32_t wrapColumns, uint32_t windowColumns) {
  const uint32_t window = windowColumns + 1;
  return wrap && wrapColumns + 2 < window ? wrapColumns + 2 : window;
}

}  // namespace display_row
