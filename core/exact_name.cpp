/*
 * Writes and reads the "<U+XXXX>" pieces: AppendPiece writes one, PieceAt recognises one at a
 * position, and HasPiece and CutLength go through PieceAt to step over a piece as a unit.
 */
#include "core/exact_name.h"

namespace exactname {

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;  // lower-case digits are never written, so they are not read either
}

}  // namespace

void AppendPiece(std::string& out, uint32_t codePoint) {
  static const char kDigits[] = "0123456789ABCDEF";
  char digits[8];
  int n = 0;
  do {
    digits[n++] = kDigits[codePoint & 0xF];
    codePoint >>= 4;
  } while (codePoint != 0 && n < 6);
  while (n < 4) digits[n++] = '0';
  out += "<U+";
  while (n > 0) out += digits[--n];
  out += '>';
}

bool PieceAt(std::string_view s, size_t i, uint32_t* codePoint, size_t* length) {
  if (s.substr(i, 3) != "<U+") return false;
  uint32_t value = 0;
  size_t j = i + 3;
  int digits = 0;
  // Up to 7 digits are read so that a run longer than 6 is seen and rejected.
  for (; j < s.size() && digits <= 6; ++j, ++digits) {
    const int d = HexValue(s[j]);
    if (d < 0) break;
    value = value * 16 + uint32_t(d);
  }
  if (digits < 4 || digits > 6 || j >= s.size() || s[j] != '>' || value > 0x10FFFF) return false;
  // Only the shortest spelling is a piece: one text, one name.
  if (digits > 4 && s[i + 3] == '0') return false;
  *codePoint = value;
  *length = j + 1 - i;
  return true;
}

bool HasPiece(std::string_view s) {
  bool found = false;
  ForEachPart(s, [](std::string_view) {}, [&](uint32_t) { found = true; });
  return found;
}

size_t CutLength(std::string_view s, size_t maxBytes) {
  if (s.size() <= maxBytes) return s.size();
  size_t i = 0, kept = 0;
  while (i < s.size()) {
    uint32_t codePoint = 0;
    size_t length = 0;
    const size_t step = (s[i] == '<' && PieceAt(s, i, &codePoint, &length)) ? length : sjis::CharLen(s, i);
    // For "ab<U+00E9>" with maxBytes 5 only "ab" is kept, length 2.
    if (i + step > maxBytes) break;
    i += step;
    kept = i;
  }
  return kept;
}

}  // namespace exactname
