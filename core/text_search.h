// The viewer's search: a scan of the shown data for a text, down or up. A hit starts where a
// character starts (never on the second byte of a double-byte character), and without the case
// flag only single-byte letters match in either case: the bytes of double-byte characters are
// compared as they are.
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
// bytes [offset, offset + length) of one slice (at most sliceBytes + needle size - 1 of them and
// kContextBytes before them), or nullptr when it cannot, which ends the search without a hit.
// A hit after a long run of lead-range bytes is judged by fetching further back.
template <typename Fetch, typename Progress>
bool FindThroughSlices(Fetch fetch, uint32_t size, std::string_view needle, bool matchCase, bool down, int64_t start,
                       uint32_t sliceBytes, Progress progress, uint32_t* hit, bool* stopped);

// The bytes before a slice that come with it, to tell where its characters start.
constexpr uint32_t kContextBytes = 64;

// Whether the byte at `at` (of value byteAt) starts a character, from the bytes before it: a
// byte that cannot be a trail byte always does; else the run of lead-range bytes right before it
// pairs up from its start (the byte before the run ends a character), and `at` starts one when
// the run is of even length. fetch(offset, length) gives bytes before `at`, followed back as far
// as the run goes.
template <typename Fetch>
bool StartsCharacter(Fetch fetch, uint8_t byteAt, uint32_t at);

namespace detail {

// The search over data holding the bytes [base, base + size) of the text, between the places
// start and limit (offsets into data, limit the last place tried). A candidate whose run of
// lead-range bytes reaches data[0] while base > 0 cannot be judged here: it is returned with
// *unsure set, for the caller to judge with StartsCharacter.
bool FindFrom(const uint8_t* data, uint32_t size, uint32_t base, std::string_view needle, bool matchCase, bool down,
              int64_t start, int64_t limit, uint32_t* hit, bool* unsure);

// Lead-range bytes right before data[at], counted back towards data[0]; *reachedStart when the
// run goes on to data[0].
uint32_t LeadRunBefore(const uint8_t* data, uint32_t at, bool* reachedStart);

bool CanBeTrail(uint8_t c);

}  // namespace detail

template <typename Fetch>
bool StartsCharacter(Fetch fetch, uint8_t byteAt, uint32_t at) {
  if (!detail::CanBeTrail(byteAt)) return true;
  constexpr uint32_t kStep = 4096;
  uint32_t run = 0;
  for (uint32_t from = at; from > 0;) {
    const uint32_t bytes = std::min(from, kStep);
    const uint8_t* before = fetch(from - bytes, bytes);
    if (!before) break;
    bool reachedStart = false;
    run += detail::LeadRunBefore(before, bytes, &reachedStart);
    if (!reachedStart) break;
    from -= bytes;
  }
  return run % 2 == 0;
}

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
    const int64_t base = low - std::min<int64_t>(low, kContextBytes);
    const uint32_t span = uint32_t(high - base + int64_t(needle.size()));
    const uint8_t* bytes = fetch(uint32_t(base), span);
    if (!bytes) return false;
    bool unsure = false;
    uint32_t place = 0;
    if (detail::FindFrom(bytes, span, uint32_t(base), needle, matchCase, down, from - base, to - base, &place,
                         &unsure)) {
      const uint32_t at = uint32_t(base) + place;
      if (!unsure || StartsCharacter(fetch, bytes[place], at)) {
        *hit = at;
        return true;
      }
      // Inside a character: the search goes on past it.
      done += down ? int64_t(at) - from + 1 : from - int64_t(at) + 1;
      from = down ? int64_t(at) + 1 : int64_t(at) - 1;
      continue;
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
