/*
 * Checks sfx_mark::HasLhaSfxMark on built file heads. The mark counts only when it starts at
 * offset 38 or earlier, it is matched case-sensitively, a head shorter than the mark fails, and a
 * head without "MZ" is still accepted.
 */
#include "core/sfx_mark.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string WithMarkAt(size_t at, size_t length = 48) {
  std::string head(length, '\0');
  head.replace(0, 2, "MZ");
  if (at + 9 <= length) head.replace(at, 9, "LHA's SFX");
  return head;
}

// Offsets 39 and 40 fail even though the 64-byte head holds the whole mark, so the limit is on
// where the mark starts.
TEST(SfxMark, MarkCountsOnlyWhenItStartsInTheFirstThirtyNineBytes) {
  struct Case {
    size_t at;
    bool found;
  } cases[] = {{2, true}, {28, true}, {38, true}, {39, false}, {40, false}};
  for (const Case& c : cases) EXPECT_EQ(c.found, sfx_mark::HasLhaSfxMark(WithMarkAt(c.at, 64))) << c.at;
}

TEST(SfxMark, ShortOrDifferentHeadsAreNotMarked) {
  EXPECT_FALSE(sfx_mark::HasLhaSfxMark(""));
  EXPECT_FALSE(sfx_mark::HasLhaSfxMark("LHA's SF"));
  EXPECT_TRUE(sfx_mark::HasLhaSfxMark("LHA's SFX"));
  EXPECT_FALSE(sfx_mark::HasLhaSfxMark(std::string("MZ\0\0lha's sfx", 13)));
  EXPECT_FALSE(sfx_mark::HasLhaSfxMark(std::string("PK\3\4") + std::string(44, 'x')));
}

}  // namespace
