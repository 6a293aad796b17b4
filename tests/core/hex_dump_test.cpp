#include <gtest/gtest.h>

#include <string>

#include "core/hex_dump.h"

namespace {

std::string Row(const std::string& bytes, uint32_t row) {
  return hex_dump::Line(reinterpret_cast<const uint8_t*>(bytes.data()), uint32_t(bytes.size()), row);
}
std::string Area(const std::string& line) { return line.substr(hex_dump::kCharColumn); }

TEST(HexDump, OffsetLabels) {
  EXPECT_EQ("00000: ", hex_dump::OffsetLabel(1));
  EXPECT_EQ("00010: ", hex_dump::OffsetLabel(2));
  EXPECT_EQ("0FFF0: ", hex_dump::OffsetLabel(0x1000));
  EXPECT_EQ("100000: ", hex_dump::OffsetLabel(65537));
}

// Twenty bytes: one full row with the separator, then four pairs without it.
TEST(HexDump, FullRowAndShortLastRow) {
  const std::string bytes = "0123456789ABCDEFwxyz";
  ASSERT_EQ(2u, hex_dump::RowCount(uint32_t(bytes.size())));
  EXPECT_EQ("30 31 32 33 34 35 36 37 - 38 39 41 42 43 44 45 46   0123456789ABCDEF", Row(bytes, 1));
  const std::string second = Row(bytes, 2);
  ASSERT_EQ(hex_dump::kLineChars, second.size());
  EXPECT_EQ("77 78 79 7A " + std::string(52 - 12, ' ') + "wxyz" + std::string(12, ' '), second);
  EXPECT_EQ("", Row(bytes, 3));
  EXPECT_EQ(0u, hex_dump::RowCount(0));
}

// Nine bytes still get the separator; eight do not.
TEST(HexDump, SeparatorOnlyWithMoreThanEightBytes) {
  EXPECT_EQ(" - ", Row(std::string(9, 'a'), 1).substr(23, 3));
  EXPECT_EQ("   ", Row(std::string(8, 'a'), 1).substr(23, 3));
}

TEST(HexDump, CharacterArea) {
  struct Case {
    std::string bytes;
    uint32_t row;
    std::string area;
  } cases[] = {
      // Controls, 0x7F, 0x80 and 0xA0 are dots; half-width kana show as themselves.
      {std::string("\x00\x1f\x7f\x80\xa0\xb1\xdf z", 9), 1, std::string(".....\xb1\xdf z") + std::string(7, ' ')},
      // A pair inside the row is kept whole.
      {"a\x82\xa0" "b", 1, "a\x82\xa0" "b" + std::string(12, ' ')},
      // A lead byte at the end of the data has no trail: a dot.
      {"abc\x82", 1, "abc." + std::string(12, ' ')},
      // A lead byte followed by no trail byte: a dot, the next byte on its own.
      {"\x82\x20", 1, ". " + std::string(14, ' ')},
      // The 16th byte is a lead byte: a dot there, and its trail at the start of the next row
      // is a dot too.
      {std::string(15, 'x') + "\x82\x60" + "y", 1, std::string(15, 'x') + "."},
      {std::string(15, 'x') + "\x82\x60" + "y", 2, ".y" + std::string(14, ' ')},
      // ... unless that byte starts a pair with the byte after it.
      {std::string(15, 'x') + "\x82\x88\x9f" + "y", 2, "\x88\x9fy" + std::string(13, ' ')},
      // The first row has no row above it.
      {"\x60", 1, "`" + std::string(15, ' ')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes) + " row " + std::to_string(c.row));
    EXPECT_EQ(c.area, Area(Row(c.bytes, c.row)));
  }
}

}  // namespace
