#include <gtest/gtest.h>

#include <string>

#include "core/display_row.h"
#include "core/row_index.h"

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

// What a drawn row shows of the file: its characters from column 1 on, a tab for each tab mark;
// the blanks a tab fills and the line-end marks are left out (the texts below hold no blank).
std::string DrawnBytes(const display_row::Row& row) {
  std::string bytes;
  for (size_t i = 1; i < row.text.size(); ++i) {
    if (row.marks[i] == '>') bytes += '\t';
    else if (row.text[i] != ' ') bytes += row.text[i];
  }
  return bytes;
}

// Rows of long Japanese lines, cut by the row index and drawn as the view draws them, show every
// character of the file once, in order, at every window width and tab width; a character that
// starts in a row's last column is drawn on that row and inside the window.
TEST(DisplayRow, WrappedJapaneseLinesShowEveryCharacterOnce) {
  std::string kanji;
  for (int i = 0; i < 120; ++i) kanji += i % 3 ? "事于云" + std::to_string(i % 10) : "互\t";
  const std::string text = kanji + "\r\nx" + kanji + "\n" + kanji.substr(0, 301) + "\r\n" + kanji;
  std::string expected;
  for (char c : text)
    if (c != '\r' && c != '\n') expected += c;
  const std::string held = text + std::string(2, '\0');
  const auto* data = reinterpret_cast<const uint8_t*>(held.data());
  for (uint32_t window = 2; window <= 90; ++window) {
    for (uint32_t tab : {4u, 8u}) {
      // Wrapping at the window's edge, and after a fixed width narrower than the window.
      for (uint32_t wrapAt : {display_row::EdgeWrapColumns(window), window / 2}) {
        RowLayout layout;
        layout.wrap = true;
        layout.wrapColumns = wrapAt;
        layout.tabWidth = tab;
        RowIndex index(1, 1);  // every row kept
        int32_t widest = 0;
        ExtendRowIndex(data, uint32_t(text.size()), false, layout, &index, &widest);
        std::string drawn;
        for (uint32_t r = 1; r < index.Count(); ++r) {
          const uint32_t start = index.At(r).offset, end = index.At(r + 1).offset;
          const display_row::Row row = display_row::Build(
              data, start, end, 1, display_row::RowLimit(true, wrapAt, window), tab);
          EXPECT_LE(row.text.size(), window + 1) << window << " " << wrapAt << " row " << r;
          drawn += DrawnBytes(row);
        }
        ASSERT_TRUE(expected == drawn) << "window " << window << " wrap " << wrapAt << " tab " << tab;
      }
    }
  }
}

}  // namespace
