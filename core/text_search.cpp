#include "core/text_search.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "core/sjis.h"

#if defined(__i386__) || defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace text_search {

namespace {

uint8_t Fold(uint8_t c) { return (c >= 'a' && c <= 'z') ? uint8_t(c - 'a' + 'A') : c; }

// The needle with, for each byte, whether it is a single-byte character: only those match in
// either case (the second byte of "ツ" is "c", of "イ" "C").
class Needle {
 public:
  Needle(std::string_view bytes, bool matchCase) : bytes_(bytes), single_(bytes.size(), !matchCase) {
    for (size_t i = 0; i < bytes.size(); ++i) {
      if (sjis::IsLead(bytes[i]) && i + 1 < bytes.size() && sjis::IsTrail(uint8_t(bytes[i + 1]))) {
        single_[i] = single_[i + 1] = false;
        ++i;
      }
    }
  }
  size_t size() const { return bytes_.size(); }
  uint8_t operator[](size_t i) const { return uint8_t(bytes_[i]); }
  bool Folds(size_t i) const { return single_[i]; }

 private:
  std::string_view bytes_;
  std::vector<bool> single_;  // false throughout when the case counts
};

bool MatchesAt(const uint8_t* data, const Needle& needle, uint32_t at) {
  for (size_t i = 0; i < needle.size(); ++i) {
    uint8_t a = data[at + i], b = needle[i];
    if (needle.Folds(i) ? Fold(a) != Fold(b) : a != b) return false;
  }
  return true;
}

// The next place at or after `from` (up to `last`) whose byte is `c`, or -1.
int64_t NextByte(const uint8_t* data, int64_t from, int64_t last, uint8_t c) {
  if (from > last) return -1;
  const void* found = std::memchr(data + from, c, size_t(last - from + 1));
  return found ? static_cast<const uint8_t*>(found) - data : -1;
}

// The next place at or after `from` (up to `last`) of the letter in either case, or -1; four
// bytes at a time: a byte with 0x20 set in is the lower-case letter exactly for the two cases.
int64_t NextLetter(const uint8_t* data, int64_t from, int64_t last, uint8_t lower) {
  int64_t p = from;
  for (; p <= last && (reinterpret_cast<uintptr_t>(data + p) & 3) != 0; ++p)
    if ((data[p] | 0x20) == lower) return p;
  const uint32_t pattern = 0x01010101u * lower;
  for (; p + 3 <= last; p += 4) {
    uint32_t word;
    std::memcpy(&word, data + p, 4);
    const uint32_t diff = (word | 0x20202020u) ^ pattern;
    if (((diff - 0x01010101u) & ~diff & 0x80808080u) != 0) break;
  }
  for (; p <= last; ++p)
    if ((data[p] | 0x20) == lower) return p;
  return -1;
}

// One byte of the needle as the wide scan tests it: the place's byte with `fold` set in is `byte`
// (fold is 0x20 for a letter in either case, which then stands in lower case).
struct Probe {
  uint8_t byte;
  uint8_t fold;
};

Probe ProbeOf(uint8_t c, bool folds) {
  const uint8_t upper = Fold(c);
  if (!folds || upper < 'A' || upper > 'Z') return {c, 0};
  return {uint8_t(upper | 0x20), 0x20};
}

bool Passes(uint8_t c, Probe probe) { return (c | probe.fold) == probe.byte; }

#if defined(__i386__) || defined(__x86_64__)
// The next place at or after `from` (up to `last`) whose byte passes `first` and whose next byte
// passes `second`, or -1; sixteen places at a time. Testing two bytes keeps the candidates few
// where the first alone is common (a letter in either case is also the second byte of many
// double-byte characters). The caller has a byte after `last`.
__attribute__((target("sse2"))) int64_t NextPair(const uint8_t* data, int64_t from, int64_t last, Probe first,
                                                 Probe second) {
  const __m128i firstByte = _mm_set1_epi8(char(first.byte)), firstFold = _mm_set1_epi8(char(first.fold));
  const __m128i secondByte = _mm_set1_epi8(char(second.byte)), secondFold = _mm_set1_epi8(char(second.fold));
  int64_t p = from;
  for (; p + 15 <= last; p += 16) {
    const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + p));
    const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + p + 1));
    const __m128i both = _mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(here, firstFold), firstByte),
                                       _mm_cmpeq_epi8(_mm_or_si128(next, secondFold), secondByte));
    const int hits = _mm_movemask_epi8(both);
    if (hits) return p + __builtin_ctz(unsigned(hits));
  }
  for (; p <= last; ++p)
    if (Passes(data[p], first) && Passes(data[p + 1], second)) return p;
  return -1;
}

bool HasPairScan() {
  static const bool has = __builtin_cpu_supports("sse2");
  return has;
}
#else
int64_t NextPair(const uint8_t*, int64_t, int64_t, Probe, Probe) { return -1; }
bool HasPairScan() { return false; }
#endif

// Whether data[p] starts a character (see StartsCharacter); unsure when the run of lead-range
// bytes before it reaches data[0] and bytes before data[0] exist.
bool StartsHere(const uint8_t* data, uint32_t p, uint32_t base, bool* unsure) {
  if (!detail::CanBeTrail(data[p])) return true;
  bool reachedStart = false;
  const uint32_t run = detail::LeadRunBefore(data, p, &reachedStart);
  *unsure = reachedStart && base > 0;
  return *unsure || run % 2 == 0;
}

// Down: the candidates are the places of the needle's first two bytes, sixteen places at a time
// (or of its first byte, found with memchr or four bytes at a time for a letter in either case,
// where the processor lacks the wide compare), so that the scan runs near the speed of memory.
bool FindDown(const uint8_t* data, uint32_t base, const Needle& needle, int64_t start, int64_t last, uint32_t* hit,
              bool* unsure) {
  const uint8_t first = needle[0];
  const uint8_t upper = Fold(first);
  const uint8_t lower = uint8_t(upper >= 'A' && upper <= 'Z' ? upper - 'A' + 'a' : upper);
  const bool twoCases = needle.Folds(0) && lower != upper;
  const bool pairs = needle.size() >= 2 && HasPairScan();
  const Probe firstProbe = ProbeOf(first, needle.Folds(0));
  const Probe secondProbe = ProbeOf(pairs ? needle[1] : 0, pairs && needle.Folds(1));
  auto next = [&](int64_t from) {
    if (pairs) return NextPair(data, from, last, firstProbe, secondProbe);
    return twoCases ? NextLetter(data, from, last, lower) : NextByte(data, from, last, first);
  };
  for (int64_t p = next(start); p >= 0; p = next(p + 1)) {
    if (MatchesAt(data, needle, uint32_t(p)) && StartsHere(data, uint32_t(p), base, unsure)) {
      *hit = uint32_t(p);
      return true;
    }
  }
  return false;
}

bool FindUp(const uint8_t* data, uint32_t base, const Needle& needle, int64_t start, int64_t limit, uint32_t* hit,
            bool* unsure) {
  const uint8_t first = needle.Folds(0) ? Fold(needle[0]) : needle[0];
  for (int64_t p = start; p >= limit; --p) {
    if ((needle.Folds(0) ? Fold(data[p]) : data[p]) == first && MatchesAt(data, needle, uint32_t(p)) &&
        StartsHere(data, uint32_t(p), base, unsure)) {
      *hit = uint32_t(p);
      return true;
    }
  }
  return false;
}

}  // namespace

namespace detail {

bool CanBeTrail(uint8_t c) { return sjis::IsTrail(c); }

uint32_t LeadRunBefore(const uint8_t* data, uint32_t at, bool* reachedStart) {
  uint32_t p = at;
  while (p > 0 && sjis::IsLead(data[p - 1])) --p;
  *reachedStart = p == 0;
  return at - p;
}

bool FindFrom(const uint8_t* data, uint32_t size, uint32_t base, std::string_view needle, bool matchCase, bool down,
              int64_t start, int64_t limit, uint32_t* hit, bool* unsure) {
  *unsure = false;
  if (needle.empty() || needle.size() > size) return false;
  const int64_t last = int64_t(size) - int64_t(needle.size());
  const Needle prepared(needle, matchCase);
  if (down) {
    start = std::max<int64_t>(start, 0);
    limit = std::min(limit, last);
    return start <= limit && FindDown(data, base, prepared, start, limit, hit, unsure);
  }
  start = std::min(start, last);
  limit = std::max<int64_t>(limit, 0);
  return start >= limit && FindUp(data, base, prepared, start, limit, hit, unsure);
}

}  // namespace detail

bool Find(const uint8_t* data, uint32_t size, std::string_view needle, bool matchCase, bool down, int64_t start,
          uint32_t* hit) {
  if (needle.empty() || needle.size() > size) return false;
  const int64_t last = int64_t(size) - int64_t(needle.size());
  if (start < 0 || start > last) {
    // Up from beyond the last place a match fits starts at that place.
    if (down || start < 0) return false;
    start = last;
  }
  bool unsure = false;
  return detail::FindFrom(data, size, 0, needle, matchCase, down, start, down ? last : 0, hit, &unsure);
}

}  // namespace text_search
