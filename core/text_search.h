// The viewer's search: a byte-by-byte scan of the shown data for a text, down or up, without
// regard to double-byte characters; single-byte letters match in either case unless asked
// otherwise.
#pragma once
#include <algorithm>
#include <cstdint>
#include <string_view>

namespace text_search {

// Searches data[0, size) for needle from position start, moving one byte at a time down
// (towards the end) or up (towards the start). Returns true with *hit at the first match;
// false when the scan runs past either end (also for a start outside the data or an empty
// needle).
bool Find(const uint8_t* data, uint32_t size, std::string_view needle, bool matchCase, bool down, int64_t start,
          uint32_t* hit);

// The same search in slices of sliceBytes places, calling progress(done, total) in bytes
// between slices; a false answer stops the search (false is returned, *stopped set).
template <typename Progress>
bool FindInSlices(const uint8_t* data, uint32_t size, std::string_view needle, bool matchCase, bool down,
                  int64_t start, uint32_t sliceBytes, Progress progress, uint32_t* hit, bool* stopped);

// The same over data of `size` bytes that is not held whole: fetch(offset, length) gives the
// bytes [offset, offset + length) of one slice (at most sliceBytes + needle size - 1 of them),
// or nullptr when it cannot, which ends the search without a hit.
template <typename Fetch, typename Progress>
bool FindThroughSlices(Fetch fetch, uint32_t size, std::string_view needle, bool matchCase, bool down, int64_t start,
                       uint32_t sliceBytes, Progress progress, uint32_t* hit, bool* stopped);

}  // namespace text_search

namespace text_search {

template <typename Progress>
bool FindInSlices(const uint8_t* data, uint32_t size, std::string_view needle, bool matchCase, bool down,
                  int64_t start, uint32_t sliceBytes, Progress progress, uint32_t* hit, bool* stopped) {
  return FindThroughSlices([data](uint32_t offset, uint32_t) { return data + offset; }, size, needle, matchCase, down,
                           start, sliceBytes, progress, hit, stopped);
}

template <typename Fetch, typename Progress>
bool FindThroughSlices(Fetch fetch, uint32_t size, std::string_view needle, bool matchCase, bool down, int64_t start,
                       uint32_t sliceBytes, Progress progress, uint32_t* hit, bool* stopped) {
  *stopped = false;
  if (needle.empty() || needle.size() > size) return false;
  const int64_t last = int64_t(size) - int64_t(needle.size());
  if (start > last && !down) start = last;  // up from beyond the end, as Find does
  if (start < 0 || start > last) return false;
  const int64_t slice = sliceBytes ? sliceBytes : 1;
  const int64_t total = down ? last - start + 1 : start + 1;
  for (int64_t from = start, done = 0; from >= 0 && from <= last;) {
    // The slice's places are [from, to] (down) or [to, from] (up); a match may run past them.
    const int64_t to = down ? std::min(last, from + slice - 1) : std::max<int64_t>(0, from - slice + 1);
    const int64_t low = down ? from : to, high = down ? to : from;
    const uint32_t span = uint32_t(high - low + int64_t(needle.size()));
    const uint8_t* bytes = fetch(uint32_t(low), span);
    if (!bytes) return false;
    if (Find(bytes, span, needle, matchCase, down, down ? 0 : high - low, hit)) {
      *hit += uint32_t(low);
      return true;
    }
    done += high - low + 1;
    from = down ? to + 1 : to - 1;
    if (from >= 0 && from <= last && !progress(uint64_t(done), uint64_t(total))) {
      *stopped = true;
      return false;
    }
  }
  return false;
}

}  // namespace text_search
