/*
 * Formats the hex dump of a buffer one row at a time. Each row is built on its own, so a
 * double-byte character that crosses a row boundary is judged by looking at the byte just before
 * the row.
 */
#include "core/hex_dump.h"

#include <cstdio>

#include "core/sjis.h"

namespace hex_dump {
namespace {

// Printable ASCII and half-width katakana are the single bytes shown as themselves.
bool ShownAsItself(uint8_t b) { return (b >= 0x20 && b <= 0x7E) || (b >= 0xA1 && b <= 0xDF); }
bool IsTrail(uint8_t b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

void PutHex(std::string* line, uint32_t column, uint8_t b) {
  static const char kDigits[] = "0123456789ABCDEF";
  (*line)[column] = kDigits[b >> 4];
  (*line)[column + 1] = kDigits[b & 15];
}

}  // namespace

std::string OffsetLabel(uint32_t row) {
  char label[16];
  // row − 1 is printed and a literal 0 follows, so row 3 gives "00020: ", the label of offset
  // 0x20.
  snprintf(label, sizeof label, "%04lX0: ", static_cast<unsigned long>(row - 1));
  return label;
}

std::string Line(const uint8_t* data, uint32_t size, uint32_t row) {
  if (row == 0 || RowCount(size) < row) return std::string();
  const uint32_t start = (row - 1) * kBytesPerRow;
  const uint32_t count = size - start < kBytesPerRow ? size - start : kBytesPerRow;
  std::string line(kLineChars, ' ');
  // The first eight pairs sit at columns 0 to 21 and the rest from 26 on, where byte 15 ends at
  // 48. The gap at 23 gets " - " only when the second half has bytes.
  for (uint32_t i = 0; i < count; ++i) PutHex(&line, i < 8 ? i * 3 : 26 + (i - 8) * 3, data[start + i]);
  if (count > 8) line.replace(23, 3, " - ");
  for (uint32_t i = 0; i < count;) {
    const uint32_t at = start + i;
    const uint8_t b = data[at];
    // A byte right after a lead byte of the row above is that character's trail byte.
    const bool trailOfRowAbove = i == 0 && row > 1 && sjis::IsLead(data[at - 1]);
    char* area = &line[kCharColumn + i];
    // A byte that completes a character begun in the row above is shown as '.', even if printable.
    if (ShownAsItself(b) && !trailOfRowAbove) {
      area[0] = char(b);
      i += 1;
    } else if (sjis::IsLead(b) && i <= 14 && at + 1 < size && IsTrail(data[at + 1])) {
      area[0] = char(b);
      area[1] = char(data[at + 1]);
      i += 2;
    } else {
      area[0] = '.';
      i += 1;
    }
  }
  return line;
}

}  // namespace hex_dump
