#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/sjis.h"
#include "core/text_search.h"

namespace {

struct Case {
  const char* data;
  const char* needle;
  bool matchCase, down;
  int64_t start;
  bool found;
  uint32_t hit;
};

TEST(TextSearch, DownAndUpWithAndWithoutCase) {
  const Case cases[] = {
      {"abc Abc ABC", "abc", false, true, 0, true, 0},
      {"abc Abc ABC", "abc", false, true, 1, true, 4},
      {"abc Abc ABC", "ABC", true, true, 0, true, 8},
      {"abc Abc ABC", "abc", true, true, 1, false, 0},
      {"abc Abc ABC", "abc", false, false, 7, true, 4},
      {"abc Abc ABC", "abc", false, false, 100, true, 8},  // up from beyond the end
      {"abc Abc ABC", "abc", false, false, 3, true, 0},
      {"abc Abc ABC", "abc", true, false, 3, true, 0},
      {"abc", "abc", false, false, -1, false, 0},  // up past the start
      {"abc", "abc", false, true, 1, false, 0},    // down past the end
      {"abc", "", false, true, 0, false, 0},
      // Candidates of both cases interleave: failed ones of one case do not hide the other.
      {"aXc aBx Abc", "abc", false, true, 0, true, 8},
      {"AXc aBx abc", "abc", false, true, 0, true, 8},
      {"aXc aBx Abc", "abc", true, true, 0, false, 0},
      {"ab", "abc", false, true, 0, false, 0},
      // A hit starts where a character starts: not on the trail byte of ソ (0x83 0x5C), in either
      // direction, nor on the trail byte of a character whose lead byte is a trail byte too.
      {"ソ", "\\", false, true, 0, false, 0},
      {"ソ", "\\", false, false, 1, false, 0},
      {"ソ\\", "\\", false, true, 0, true, 2},
      {"\\ソ", "\\", false, false, 2, true, 0},
      {"\x88\x88\x88\x88\\", "\x88\\", false, true, 0, false, 0},  // 0x88 0x88 twice, then "\"
      {"\x88\x88\x88\\", "\x88\\", false, true, 0, true, 2},
      // Letters fold only as single-byte characters: イ (0x83 0x43 "C") and ツ (0x83 0x63 "c"),
      // ア (0x83 0x41 "A") and ヂ (0x83 0x61 "a") stay apart.
      {"ツ", "イ", false, true, 0, false, 0},
      {"ヂ", "ア", false, true, 0, false, 0},
      {"ツイ", "イ", false, true, 0, true, 2},
      {"イツ", "ツ", false, false, 3, true, 2},
      {"aツb", "Aツ", false, true, 0, true, 0},
      {"aイb", "Aツ", false, true, 0, false, 0},
      // Only single-byte letters fold: 0x82 0x60 (Ａ) and 0x82 0x81 (ａ) differ.
      {"\x82\x60", "\x82\x81", false, true, 0, false, 0},
  };
  for (const Case& c : cases) {
    std::string data = c.data;
    uint32_t hit = 12345;
    bool found = text_search::Find(reinterpret_cast<const uint8_t*>(data.data()), uint32_t(data.size()), c.needle,
                                   c.matchCase, c.down, c.start, &hit);
    EXPECT_EQ(c.found, found) << c.data << " / " << c.needle << " from " << c.start;
    if (found && c.found) EXPECT_EQ(c.hit, hit) << c.data << " / " << c.needle << " from " << c.start;
  }
}

// Long data is scanned a word at a time: hits at every alignment and near both ends are found.
TEST(TextSearch, HitsAtEveryPlaceOfLongData) {
  for (uint32_t at = 0; at < 40; ++at) {
    for (const char* form : {"aBc", "ABC", "abc"}) {
      std::string data = std::string(at, 'x') + "ab" + std::string(5, 'y') + form + std::string(40 - at, '@');
      uint32_t hit = 0;
      ASSERT_TRUE(text_search::Find(reinterpret_cast<const uint8_t*>(data.data()), uint32_t(data.size()), "abc", false,
                                    true, 0, &hit))
          << at << form;
      EXPECT_EQ(at + 7, hit) << at << form;
    }
  }
}

// In slices the search finds what the whole search finds, also matches across slice ends, in
// both directions, and stops when the progress answers false.
TEST(TextSearch, InSlicesTheSameHitsAndAStop) {
  std::string data = std::string(100, 'x') + "abc" + std::string(50, 'y') + "ABC" + std::string(30, 'z');
  const auto* bytes = reinterpret_cast<const uint8_t*>(data.data());
  const uint32_t size = uint32_t(data.size());
  for (uint32_t slice : {1u, 7u, 101u, 1000u}) {
    for (bool down : {true, false}) {
      for (int64_t start : {int64_t(0), int64_t(101), int64_t(150), int64_t(1000)}) {
        uint32_t whole = 0, sliced = 0;
        bool stopped = true;
        const bool foundWhole = text_search::Find(bytes, size, "abc", false, down, start, &whole);
        const bool foundSliced = text_search::FindInSlices(bytes, size, "abc", false, down, start, slice,
                                                           [](uint64_t, uint64_t) { return true; }, &sliced, &stopped);
        EXPECT_EQ(foundWhole, foundSliced) << slice << down << start;
        if (foundWhole && foundSliced) EXPECT_EQ(whole, sliced) << slice << down << start;
        EXPECT_FALSE(stopped);
      }
    }
  }
  uint32_t hit = 0;
  bool stopped = false;
  int calls = 0;
  uint64_t lastDone = 0, lastTotal = 0;
  EXPECT_FALSE(text_search::FindInSlices(bytes, size, "abc", true, true, 104, 10,
                                         [&](uint64_t done, uint64_t total) {
                                           lastDone = done;
                                           lastTotal = total;
                                           return ++calls < 3;
                                         },
                                         &hit, &stopped));
  EXPECT_TRUE(stopped);
  EXPECT_EQ(3, calls);
  EXPECT_EQ(30u, lastDone);
  EXPECT_EQ(uint64_t(size - 3 - 104 + 1), lastTotal);
}

}  // namespace

// Through slices fetched one at a time (each a copy of its own, as a read window gives them)
// the search finds what the whole search finds, asks for no more than a slice and the text's
// overlap, and ends without a hit when a slice cannot be had.
TEST(TextSearch, ThroughFetchedSlicesTheSameHits) {
  std::string data = std::string(100, 'x') + "abc" + std::string(50, 'y') + "ABC" + std::string(30, 'z');
  const auto* bytes = reinterpret_cast<const uint8_t*>(data.data());
  const uint32_t size = uint32_t(data.size());
  for (uint32_t slice : {1u, 7u, 101u}) {
    std::string copy;
    uint32_t longest = 0;
    auto fetch = [&](uint32_t offset, uint32_t length) {
      longest = std::max(longest, length);
      copy.assign(data, offset, length);
      return reinterpret_cast<const uint8_t*>(copy.data());
    };
    for (bool down : {true, false}) {
      for (int64_t start : {int64_t(0), int64_t(101), int64_t(150), int64_t(1000)}) {
        uint32_t whole = 0, fetched = 0;
        bool stopped = true;
        const bool foundWhole = text_search::Find(bytes, size, "abc", false, down, start, &whole);
        const bool foundFetched = text_search::FindThroughSlices(
            fetch, size, "abc", false, down, start, slice, [](uint64_t, uint64_t) { return true; }, &fetched, &stopped);
        EXPECT_EQ(foundWhole, foundFetched) << slice << down << start;
        if (foundWhole && foundFetched) EXPECT_EQ(whole, fetched) << slice << down << start;
        EXPECT_FALSE(stopped);
      }
    }
    EXPECT_LE(longest, slice + 2 + text_search::kContextBytes) << slice;
  }
  uint32_t hit = 0;
  bool stopped = false;
  EXPECT_FALSE(text_search::FindThroughSlices([](uint32_t, uint32_t) -> const uint8_t* { return nullptr; }, size,
                                              "abc", false, true, 0, 10, [](uint64_t, uint64_t) { return true; },
                                              &hit, &stopped));
  EXPECT_FALSE(stopped);
}

// A candidate after a run of lead-range bytes longer than the bytes fetched before its slice is
// judged by reading further back: inside a character after an odd run, a character of its own
// after an even one, in both directions and at every slice size.
TEST(TextSearch, ThroughSlicesALongRunOfLeadBytesIsFollowedBack) {
  for (uint32_t run : {100u, 101u, 4097u, 4098u}) {
    const std::string data = "z" + std::string(run, '\x88') + "A" + std::string(30, 'y') + "zA";
    const uint32_t expected = run % 2 ? uint32_t(data.size() - 1) : run + 1;
    for (uint32_t slice : {7u, 50u, 5000u}) {
      for (bool down : {true, false}) {
        std::string copy;
        auto fetch = [&](uint32_t offset, uint32_t length) {
          copy.assign(data, offset, length);
          return reinterpret_cast<const uint8_t*>(copy.data());
        };
        uint32_t hit = 0, whole = 0;
        bool stopped = false;
        const int64_t start = down ? 0 : int64_t(data.size());
        ASSERT_TRUE(text_search::FindThroughSlices(fetch, uint32_t(data.size()), "A", false, down, start, slice,
                                                   [](uint64_t, uint64_t) { return true; }, &hit, &stopped))
            << run << " " << slice << down;
        ASSERT_TRUE(text_search::Find(reinterpret_cast<const uint8_t*>(data.data()), uint32_t(data.size()), "a",
                                      false, down, start, &whole));
        // Down meets the first character "A", up the last; after an odd run only the last is one.
        EXPECT_EQ(down ? expected : uint32_t(data.size() - 1), hit) << run << " " << slice << down;
        EXPECT_EQ(hit, whole) << run << " " << slice << down;
      }
    }
  }
}

// The scan tests places sixteen at a time for two bytes at once: from every start it finds what a
// plain test of place after place finds, over data where the needle's bytes, their other cases and
// bytes that differ from them only in the case bit ('\r' and '-', '@' and '`') lie mixed.
TEST(TextSearch, DownAgreesWithAPlainScanFromEveryStart) {
  const std::string alphabet = "aAbB-\r@`\x83x";
  std::string data;
  for (uint32_t i = 0, seed = 7; i < 300; ++i) {
    seed = seed * 1103515245u + 12345u;
    data += alphabet[(seed >> 16) % alphabet.size()];
  }
  const auto* bytes = reinterpret_cast<const uint8_t*>(data.data());
  auto fold = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
  // Where the characters start, read from the first byte: a lead byte and a trail byte pair up.
  auto starts = [](const std::string& text) {
    std::vector<bool> start(text.size() + 1, false);
    for (size_t i = 0; i < text.size(); ++i) {
      start[i] = true;
      if (sjis::IsLead(text[i]) && i + 1 < text.size() && sjis::IsTrail(uint8_t(text[i + 1]))) ++i;
    }
    return start;
  };
  const std::vector<bool> dataStarts = starts(data);
  auto plain = [&](const std::string& needle, bool matchCase, uint32_t start) -> int64_t {
    const std::vector<bool> needleStarts = starts(needle);
    for (uint32_t p = start; p + needle.size() <= data.size(); ++p) {
      bool same = dataStarts[p];
      for (size_t i = 0; i < needle.size() && same; ++i) {
        const bool single = needleStarts[i] && (i + 1 == needle.size() || needleStarts[i + 1]);
        same = matchCase || !single ? data[p + i] == needle[i] : fold(data[p + i]) == fold(needle[i]);
      }
      if (same) return p;
    }
    return -1;
  };
  for (const std::string needle : {"ab", "aB-", "-a", "A@", "@`", "\x83" "A", "b\r", "BaA", "x-b"}) {
    for (bool matchCase : {false, true}) {
      for (uint32_t start = 0; start < data.size(); ++start) {
        uint32_t hit = 0;
        const bool found = text_search::Find(bytes, uint32_t(data.size()), needle, matchCase, true, start, &hit);
        EXPECT_EQ(plain(needle, matchCase, start), found ? int64_t(hit) : -1) << needle << matchCase << start;
      }
    }
  }
}
