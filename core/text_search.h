// The viewer's search: a byte-by-byte scan of the shown data for a text, down or up, without
// regard to double-byte characters; single-byte letters match in either case unless asked
// otherwise.
#pragma once
#include <cstdint>
#include <string_view>

namespace text_search {

// Searches data[0, size) for needle from position start, moving one byte at a time down
// (towards the end) or up (towards the start). Returns true with *hit at the first match;
// false when the scan runs past either end (also for a start outside the data or an empty
// needle).
bool Find(const uint8_t* data, uint32_t size, std::string_view needle, bool matchCase, bool down, int64_t start,
          uint32_t* hit);

}  // namespace text_search
