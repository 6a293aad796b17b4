#include <gtest/gtest.h>

#include <string>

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
      // Double-byte characters are not respected: the trail byte of ソ (0x83 0x5C) matches "\".
      {"ソ", "\\", false, true, 0, true, 1},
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

}  // namespace
