#include "core/text_search.h"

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
  for (int64_t p = start; p >= 0 && p <= last; p += down ? 1 : -1) {
    if (MatchesAt(data, needle, matchCase, uint32_t(p))) {
      *hit = uint32_t(p);
      return true;
    }
  }
  return false;
}

}  // namespace text_search
