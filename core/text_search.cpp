#include "core/text_search.h"

#include <cstring>

namespace text_search {

namespace {

uint8_t Fold(uint8_t c) { return (c >= 'a' && c <= 'z') ? uint8_t(c - 'a' + 'A') : c; }

bool MatchesAt(const uint8_t* data, std::string_view needle, bool matchCase, uint32_t at) {
  for (size_t i = 0; i < needle.size(); ++i) {
    uint8_t a = data[at + i], b = uint8_t(needle[i]);
    if (matchCase ? a != b : Fold(a) != Fold(b)) return false;
  }
  return true;
}

// The next place at or after `from` (up to `last`) whose byte is `c`, or -1.
int64_t NextByte(const uint8_t* data, int64_t from, int64_t last, uint8_t c) {
  if (from > last) return -1;
  const void* found = std::memchr(data + from, c, size_t(last - from + 1));
  return found ? static_cast<const uint8_t*>(found) - data : -1;
}

// Down: the candidates are the places of the first byte (in either case when it is a letter
// and case does not count), found with memchr, so that the scan runs at its speed.
bool FindDown(const uint8_t* data, std::string_view needle, bool matchCase, int64_t start, int64_t last,
              uint32_t* hit) {
  const uint8_t first = uint8_t(needle[0]);
  const uint8_t upper = Fold(first);
  const uint8_t lower = uint8_t(upper >= 'A' && upper <= 'Z' ? upper - 'A' + 'a' : upper);
  const bool twoCases = !matchCase && lower != upper;
  int64_t nextUpper = NextByte(data, start, last, twoCases ? upper : first);
  int64_t nextLower = twoCases ? NextByte(data, start, last, lower) : -1;
  while (nextUpper >= 0 || nextLower >= 0) {
    const bool takeUpper = nextLower < 0 || (nextUpper >= 0 && nextUpper < nextLower);
    const int64_t p = takeUpper ? nextUpper : nextLower;
    if (MatchesAt(data, needle, matchCase, uint32_t(p))) {
      *hit = uint32_t(p);
      return true;
    }
    if (takeUpper) nextUpper = NextByte(data, p + 1, last, twoCases ? upper : first);
    else nextLower = NextByte(data, p + 1, last, lower);
  }
  return false;
}

}  // namespace

bool Find(const uint8_t* data, uint32_t size, std::string_view needle, bool matchCase, bool down, int64_t start,
          uint32_t* hit) {
  if (needle.empty() || needle.size() > size) return false;
  const int64_t last = int64_t(size) - int64_t(needle.size());
  if (start < 0 || start > last) {
    // Up from beyond the last place a match fits starts at that place.
    if (down || start < 0) return false;
    start = last;
  }
  if (down) return FindDown(data, needle, matchCase, start, last, hit);
  const uint8_t first = matchCase ? uint8_t(needle[0]) : Fold(uint8_t(needle[0]));
  for (int64_t p = start; p >= 0; --p) {
    if ((matchCase ? data[p] : Fold(data[p])) == first && MatchesAt(data, needle, matchCase, uint32_t(p))) {
      *hit = uint32_t(p);
      return true;
    }
  }
  return false;
}

}  // namespace text_search
