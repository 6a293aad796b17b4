#include "core/display_row.h"

#include <algorithm>

#include "core/sjis.h"

namespace display_row {

namespace {

constexpr char kLineEndMark[] = "\x81\xab";  // "↓" in Shift-JIS

// Writes into both strings at virtual column v (0 = first byte of the row), dropping what
// falls left of the window or beyond the width.
class RowWriter {
 public:
  RowWriter(uint32_t firstColumn, uint32_t width) : shift_(std::max<uint32_t>(firstColumn, 1) - 1) {
    row_.text.assign(1, ' ');
    row_.marks.assign(1, ' ');
    width_ = width;
  }
  // Position in the strings of virtual column v; 0 when it is left of the window.
  uint32_t Position(uint32_t v) const { return v < shift_ ? 0 : v - shift_ + 1; }
  bool Beyond(uint32_t v) const { return Position(v) >= width_; }
  void Put(uint32_t v, char c, char mark = ' ') {
    uint32_t pos = Position(v);
    if (pos == 0 || pos >= width_) return;
    Grow(pos + 1);
    row_.text[pos] = c;
    row_.marks[pos] = mark;
  }
  void PutPair(uint32_t v, char lead, char trail, const char* mark = nullptr) {
    uint32_t pos = Position(v);
    if (pos == 0 || pos + 1 >= width_) {  // cut by an edge: what shows of it is blank
      Put(v, ' ');
      Put(v + 1, ' ');
      return;
    }
    Grow(pos + 2);
    row_.text[pos] = lead;
    row_.text[pos + 1] = trail;
    if (mark) {
      row_.marks[pos] = mark[0];
      row_.marks[pos + 1] = mark[1];
    }
  }
  Row Take() { return std::move(row_); }

 private:
  void Grow(uint32_t size) {
    if (row_.text.size() < size) {
      row_.text.resize(size, ' ');
      row_.marks.resize(size, ' ');
    }
  }
  uint32_t shift_;
  uint32_t width_;
  Row row_;
};

}  // namespace

Row Build(const uint8_t* data, uint32_t start, uint32_t end, uint32_t firstColumn, uint32_t limit,
          uint32_t tabWidth) {
  uint32_t tab = std::max<uint32_t>(tabWidth, 1);
  RowWriter out(firstColumn, std::min(kMaxColumns, limit));
  uint32_t v = 0;
  bool afterLoneLead = false;
  for (uint32_t p = start; p < end && !out.Beyond(v); ) {
    uint8_t c = data[p];
    if (c == '\r' || c == '\n') {
      // The mark is a double-byte character; at the right edge only its blank shows.
      out.PutPair(v, ' ', ' ', kLineEndMark);
      break;
    }
    const bool pair = sjis::IsLead(c) && p + 1 < end && sjis::IsTrail(data[p + 1]);
    if (pair) {
      out.PutPair(v, char(c), char(data[p + 1]));
      v += 2;
      p += 2;
    } else if (c == '\t') {
      uint32_t next = afterLoneLead ? v + 1 : (v / tab + 1) * tab;
      out.Put(v, ' ', '>');
      for (uint32_t b = v + 1; b < next && !out.Beyond(b); ++b) out.Put(b, ' ');
      v = next;
      ++p;
    } else {
      out.Put(v, char(c));
      ++v;
      ++p;
    }
    afterLoneLead = !pair && sjis::IsLead(c);
  }
  return out.Take();
}

}  // namespace display_row
