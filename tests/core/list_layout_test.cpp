#include "core/list_layout.h"

#include <gtest/gtest.h>

namespace {

using list_layout::ListView;

// 25 entries in 10 rows, 3 columns wide enough for all.
ListView MultiColumn(int count, int rows, int columns) {
  ListView v;
  v.count = count;
  v.multiColumn = true;
  v.lineWidth = 10;
  // One pixel per character and per line, no margins: the client size is in cells.
  v.Resize(columns * 10, rows, 1, 1, 0, 0);
  return v;
}

TEST(ListLayout, ColumnMovesWithShortLastColumn) {
  struct Case { int from; bool next; bool wrap; int to; } cases[] = {
      {8, true, true, 18},   // plain next column
      {18, true, false, 25}, // the last column is short: to the last entry, wrap or not
      {24, true, true, 4},   // in the last column: wraps to the same row of the first
      {24, true, false, 0},  // … but not without wrap
      {3, false, true, 23},  // previous from the first column wraps to the same row
      {7, false, true, 25},  // … or to the last entry when that row is missing
      {7, false, false, 0},
      {15, false, true, 5},
  };
  for (const auto& c : cases) {
    ListView v = MultiColumn(25, 10, 3);
    v.cursor = c.from;
    int to = c.next ? v.NextColumnTarget(c.wrap) : v.PreviousColumnTarget(c.wrap);
    EXPECT_EQ(c.to, to) << c.from << (c.next ? " next" : " previous") << " wrap " << c.wrap;
  }
}

TEST(ListLayout, ColumnMovesWithFullLastColumn) {
  ListView v = MultiColumn(20, 10, 3);
  v.cursor = 3;
  EXPECT_EQ(13, v.PreviousColumnTarget(true));  // count a multiple of rows: count − rows
  v.cursor = 14;
  EXPECT_EQ(4, v.NextColumnTarget(true));
}

TEST(ListLayout, UpAndDownWrapOnlyWhenAllowed) {
  ListView v = MultiColumn(25, 10, 3);
  v.cursor = 1;
  EXPECT_EQ(25, v.UpTarget(true));
  EXPECT_EQ(0, v.UpTarget(false));
  v.cursor = 25;
  EXPECT_EQ(1, v.DownTarget(true));
  EXPECT_EQ(0, v.DownTarget(false));
  ListView empty = MultiColumn(0, 10, 3);
  EXPECT_EQ(0, empty.DownTarget(true));
  EXPECT_EQ(0, empty.PageDown(false));
}

TEST(ListLayout, RangesAndNoEmptyColumnsAtTheRight) {
  ListView v = MultiColumn(25, 10, 2);
  EXPECT_EQ(2, v.columns);
  EXPECT_EQ(1, v.hRange);  // 3 columns of entries, 2 on screen
  v.cursor = 25;
  EXPECT_EQ(1, v.EnsureCursorVisible());
  EXPECT_EQ(11, v.FirstVisible());
  EXPECT_EQ(25, v.LastVisible());
  v.cursor = 3;
  EXPECT_EQ(-1, v.EnsureCursorVisible());
  // A window wider than the entries never scrolls right of the first column.
  ListView wide = MultiColumn(25, 10, 6);
  wide.firstColumn = 2;
  wide.cursor = 25;
  wide.EnsureCursorVisible();
  EXPECT_EQ(0, wide.firstColumn);
}

TEST(ListLayout, PagesMultiColumn) {
  ListView v = MultiColumn(100, 10, 2);
  v.cursor = 5;
  v.cursor = v.PageDown(false);
  EXPECT_EQ(25, v.cursor);
  EXPECT_EQ(2, v.firstColumn);
  v.EnsureCursorVisible();
  EXPECT_EQ(21, v.FirstVisible());
  v.cursor = 95;
  EXPECT_EQ(100, v.PageDown(false));  // past the end: the last entry
  v.cursor = 12;
  v.firstColumn = 1;
  EXPECT_EQ(1, v.PageUp(false));
  EXPECT_EQ(0, v.firstColumn);
}

TEST(ListLayout, PagesOneColumnHalfAndWhole) {
  ListView v;
  v.count = 50;
  v.multiColumn = false;
  v.lineWidth = 60;
  v.Resize(40, 10, 1, 1, 0, 0);
  EXPECT_EQ(40, v.vRange);
  EXPECT_EQ(23, v.hRange);  // 60 − 40 + 3
  v.cursor = 1;
  v.cursor = v.PageDown(true);
  EXPECT_EQ(6, v.cursor);
  EXPECT_EQ(5, v.topLine);
  v.cursor = v.PageDown(false);
  EXPECT_EQ(16, v.cursor);
  EXPECT_EQ(15, v.topLine);
  v.cursor = 48;
  v.topLine = 38;
  v.cursor = v.PageDown(false);
  EXPECT_EQ(50, v.cursor);
  v.EnsureCursorVisible();
  EXPECT_EQ(40, v.topLine);  // no empty lines at the bottom
  EXPECT_EQ(41, v.FirstVisible());
}

TEST(ListLayout, OneColumnSidewaysScrollStaysInRange) {
  ListView v;
  v.count = 3;
  v.multiColumn = false;
  v.lineWidth = 50;
  v.Resize(48, 10, 1, 1, 0, 0);
  EXPECT_EQ(5, v.hRange);
  EXPECT_TRUE(v.ScrollSideways(2));
  EXPECT_TRUE(v.ScrollSideways(2));
  EXPECT_TRUE(v.ScrollSideways(2));
  EXPECT_EQ(5, v.firstColumn);
  EXPECT_FALSE(v.ScrollSideways(2));
  EXPECT_TRUE(v.ScrollSideways(-10));
  EXPECT_EQ(0, v.firstColumn);
}

TEST(ListLayout, ClickMapping) {
  ListView v = MultiColumn(25, 10, 3);
  // Margins 8 px and 5 px, cells 8 px wide and 16 px high, entries 10 cells wide.
  v.Resize(8 + 3 * 80, 5 + 10 * 16, 16, 8, 8, 5);
  EXPECT_EQ(1, v.IndexAt(8, 5, 8, 5, 16, 8));
  EXPECT_EQ(13, v.IndexAt(8 + 80 + 3, 5 + 2 * 16, 8, 5, 16, 8));
  EXPECT_EQ(0, v.IndexAt(7, 5, 8, 5, 16, 8));             // left of the margin
  EXPECT_EQ(0, v.IndexAt(8 + 160, 5 + 9 * 16, 8, 5, 16, 8));  // beyond the last entry
  EXPECT_EQ(1, v.CellOf(13).column);
  EXPECT_EQ(2, v.CellOf(13).row);
}

TEST(ListLayout, FieldWidths) {
  using namespace list_layout;
  WidthSettings s;  // auto, head 14, ext 4, dir end mark
  ListingMaxima m;
  m.maxBaseLen = 6;
  m.maxExtLen = 3;
  m.maxTailLen = 20;  // a long directory name
  // 6 + 3 + 1 <= 20: name = min(14, 20 − 3 − 1) = 14, ext = min(20 − 14 − 1, 4) = 4; the size
  // column is hidden, so one more for the end mark.
  FieldWidths w = ComputeFieldWidths(ListingKind::Directory, kShowName | kShowDate, 0, s, m);
  EXPECT_EQ(15, w.nameWidth);
  EXPECT_EQ(4, w.extWidth);
  EXPECT_EQ(15 + 4 + 1 + 9 + 3, w.lineWidth);
  // Short names: at least 8 and 3.
  m.maxTailLen = 5;
  m.maxBaseLen = 3;
  m.maxExtLen = 1;
  w = ComputeFieldWidths(ListingKind::Directory, kShowName | kShowSize, 0, s, m);
  EXPECT_EQ(8, w.nameWidth);
  EXPECT_EQ(3, w.extWidth);
  EXPECT_EQ(12 + 10 + 3, w.lineWidth);
  // One entry per line: 37 fixed, creation date 10, short names 17, then 1.
  m.shortNamesDiffer = true;
  w = ComputeFieldWidths(ListingKind::Directory, kShowOnePerLine | kShowCreateDate, 0, s, m);
  EXPECT_EQ(12 + 37 + 10 + 17 + 1, w.lineWidth);
  // Fixed widths.
  s.fileLenAuto = false;
  w = ComputeFieldWidths(ListingKind::Directory, kShowName, 0, s, m);
  EXPECT_EQ(14, w.nameWidth);
  EXPECT_EQ(4, w.extWidth);
  // List files add the directory field.
  m.currentDirLen = 10;
  m.maxDirPrefix = 30;
  w = ComputeFieldWidths(ListingKind::ListFile, kShowName, 0, s, m);
  EXPECT_EQ(24, w.dirWidth);
  EXPECT_EQ(19 + 24 + 4 + 37 + 17 + 1, w.lineWidth);
}

TEST(ListLayout, ArchiveWidthsByPathMode) {
  using namespace list_layout;
  WidthSettings s;
  s.fileLenAuto = false;  // name 14, extension 4
  s.logDirLen = 10;
  ListingMaxima m;
  m.maxDirPrefix = 16;
  m.treeWidth = 7;
  struct Case {
    int mode, dirWidth, lineWidth;
  };
  const Case cases[] = {
      {0, 16 + 2, 19 + 59 + 16 + 2},  // the path before the name, two blanks after it
      {1, 10, 19 + 59 + 10 + 1},      // a directory field of at most LogDirLen
      {2, 7, 19 + 59 + 7},            // the longest shown name part
  };
  for (const Case& c : cases) {
    const FieldWidths w = ComputeFieldWidths(ListingKind::Archive, kShowName, c.mode, s, m);
    EXPECT_EQ(c.dirWidth, w.dirWidth) << c.mode;
    EXPECT_EQ(c.lineWidth, w.lineWidth) << c.mode;
  }
}

}  // namespace
