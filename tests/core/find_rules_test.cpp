/*
 * Checks the find criteria: size texts with units, date rows, and IsHit, which passes a name only
 * when every criterion that is switched on holds.
 */
#include "core/find_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace find_rules;

// K means 1024 and M 1048576 in either case, and spaces around the text are dropped, so "1.5K" is
// 1536. An empty text, a unit alone, a sign, another unit or an inner space is refused.
TEST(FindRules, SizesWithTheirUnits) {
  const struct {
    const char* text;
    double bytes;  // -1: refused
  } cases[] = {{"1K", 1024}, {"1M", 1048576}, {"0", 0}, {"1k", 1024}, {" 2 ", 2}, {"1.5K", 1536},
               {"", -1},     {"K", -1},       {"-1", -1}, {"1X", -1}, {"1 2", -1}};
  for (const auto& c : cases) {
    double bytes = -2;
    EXPECT_EQ(c.bytes >= 0, ParseSize(c.text, &bytes)) << c.text;
    if (c.bytes >= 0) {
      EXPECT_EQ(c.bytes, bytes) << c.text;
    }
  }
}

// Years before 1980, month 13 and non-digit fields are refused.
TEST(FindRules, DateRowsFrom1980) {
  uint32_t v[6];
  const std::string ok[6] = {"1980", "1", "1", "0", "0", "0"};
  EXPECT_TRUE(ParseDateRow(ok, v));
  const std::string early[6] = {"1979", "12", "31", "0", "0", "0"};
  EXPECT_FALSE(ParseDateRow(early, v));
  const std::string month[6] = {"2000", "13", "1", "0", "0", "0"};
  EXPECT_FALSE(ParseDateRow(month, v));
  const std::string text[6] = {"2000", "x", "1", "0", "0", "0"};
  EXPECT_FALSE(ParseDateRow(text, v));
}

TEST(FindRules, HitsMatchEveryCriterionThatIsOn) {
  Criteria c;
  // Patterns are split at ';', a trailing ';' is allowed, and they match regardless of case.
  c.patterns = "*.TXT;*.DOC;";
  EXPECT_TRUE(IsHit(c, "a.txt", false, 0, 0, 0));
  EXPECT_TRUE(IsHit(c, "b.doc", false, 0, 0, 0));
  EXPECT_FALSE(IsHit(c, "c.bin", false, 0, 0, 0));
  EXPECT_FALSE(IsHit(c, "d.txt", true, 0, 0, 0)) << "directories only when asked for";
  c.includeDirs = true;
  EXPECT_TRUE(IsHit(c, "d.txt", true, 0, 0, 0));
  c.sizeOn = true;
  c.sizeMin = 1024;
  c.sizeMax = 1048576;
  // Both size bounds count as inside the range.
  EXPECT_TRUE(IsHit(c, "a.txt", false, 0, 1024, 0));
  EXPECT_TRUE(IsHit(c, "a.txt", false, 0, 1048576, 0));
  EXPECT_FALSE(IsHit(c, "a.txt", false, 0, 1023, 0));
  c.sizeOn = false;
  c.dateOn = true;
  c.dateFrom = 100;
  c.dateTo = 200;
  EXPECT_TRUE(IsHit(c, "a.txt", false, 100, 0, 0));
  EXPECT_FALSE(IsHit(c, "a.txt", false, 201, 0, 0));
  c.dateOn = false;
  c.attrOn = true;
  c.attrMask = 0x2 | 0x1;
  // A mask of 0x3 passes 0x21, which shares only the bit 0x1, so one common bit is enough; 0x20
  // shares none.
  EXPECT_TRUE(IsHit(c, "a.txt", false, 0, 0, 0x21));
  EXPECT_FALSE(IsHit(c, "a.txt", false, 0, 0, 0x20));
}

}  // namespace
