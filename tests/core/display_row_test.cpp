#include <gtest/gtest.h>

#include <string>

#include "core/display_row.h"

namespace {

display_row::Row Build(const std::string& text, uint32_t first, uint32_t limit, uint32_t tab = 4) {
  std::string b = text + std::string(2, '\0');
  return display_row::Build(reinterpret_cast<const uint8_t*>(b.data()), 0, uint32_t(text.size()), first, limit,
                            tab);
}

TEST(DisplayRow, ColumnsMarksAndEdges) {
  struct Case {
    std::string text;
    uint32_t first, limit;
    std::string chars;
    std::string marks;
  } cases[] = {
      {"abc", 1, 80, " abc", "    "},
      {"abc\r\n", 1, 80, " abc  ", "    ↓"},
      {"a\tb", 1, 80, " a   b", "  >   "},
      {"\x81\tz", 1, 80, " \x81 z", "  > "},  // a tab after a lead byte takes one column
      {"表示", 1, 80, " 表示", "     "},
      {"表示", 2, 80, "  示", "    "},  // the cut half of 表 is a blank
      {"abcdef", 3, 80, " cdef", "     "},
      {"abcdef", 1, 4, " abc", "    "},
      {"ab表", 1, 4, " ab ", "    "},  // no room for both halves
      {"ab\n", 1, 4, " ab ", "    "},  // nor for the line-end mark
      {std::string("a\0b\n", 4), 1, 80, std::string(" a\0b  ", 6), "    ↓"},  // zero: copied
      {"字\tz", 1, 80, " 字  z", "   >  "},  // 8E 9A: the trail byte is no lead byte
      {"\x9a\tz", 1, 80, " \x9a z", "  > "},
      {"\x01\x7f", 1, 80, " \x01\x7f", "   "},
  };
  for (const Case& c : cases) {
    display_row::Row row = Build(c.text, c.first, c.limit);
    EXPECT_EQ(c.chars, row.text) << testing::PrintToString(c.text);
    EXPECT_EQ(c.marks, row.marks) << testing::PrintToString(c.text);
    EXPECT_EQ(row.text.size(), row.marks.size());
  }
}

TEST(DisplayRow, NeverWiderThan1023Columns) {
  display_row::Row row = Build(std::string(5000, 'x'), 1, 100000);
  EXPECT_EQ(display_row::kMaxColumns, row.text.size());
  row = Build(std::string(5000, '\t'), 1, 100000, 8);
  EXPECT_EQ(display_row::kMaxColumns, row.marks.size());
}

}  // namespace
