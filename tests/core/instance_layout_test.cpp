/*
 * Tests the instances helpers that number, offset and place several windows of the program: the
 * next number after those in use, the staggered start offset, grid sizes, four arrangements inside
 * a work area, and the choice of the next or previous window by handle. Arrange takes the area as
 * left, top, right and bottom and returns placements as left, top, width and height, as the 600 x
 * 600 case shows.
 */
#include "core/instance_layout.h"

#include <gtest/gtest.h>

namespace {

using instances::Arrangement;
using instances::Placement;

TEST(InstanceLayout, NumberIsLargestAnswerPlusOne) {
  EXPECT_EQ(instances::NextInstanceNumber({}), 0);
  // The result is one above the largest number in use, whatever the order, and never the first
  // gap.
  EXPECT_EQ(instances::NextInstanceNumber({0, 2}), 3);
  EXPECT_EQ(instances::NextInstanceNumber({2, 0}), 3);
}

TEST(InstanceLayout, OffsetRepeatsEveryFive) {
  const int expected[] = {0, 20, 40, 60, 80, 0, 20};
  // StartOffset(n, 20) is (n mod 5) * 20, so the sixth window starts at 0 again, as does the
  // eleventh.
  for (int n = 0; n < 7; ++n) EXPECT_EQ(instances::StartOffset(n, 20), expected[n]) << n;
  EXPECT_EQ(instances::StartOffset(10, 20), 0);
}

TEST(InstanceLayout, GridIsSmallestSquareThatHoldsAll) {
  struct {
    int n, columns, rows;
  } cases[] = {{1, 1, 1}, {2, 2, 1}, {3, 2, 2}, {4, 2, 2}, {5, 3, 2}, {7, 3, 3}, {10, 4, 3}};
  for (auto c : cases) {
    EXPECT_EQ(instances::GridColumns(c.n), c.columns) << c.n;
    EXPECT_EQ(instances::GridRows(c.n), c.rows) << c.n;
  }
}

TEST(InstanceLayout, ArrangeGeometry) {
  const instances::Area area{100, 50, 700, 650};  // 600 x 600
  EXPECT_EQ(instances::Arrange(Arrangement::Rows, area, 3, 0),
            (std::vector<Placement>{{100, 50, 600, 200}, {100, 250, 600, 200}, {100, 450, 600, 200}}));
  EXPECT_EQ(instances::Arrange(Arrangement::Columns, area, 2, 0),
            (std::vector<Placement>{{100, 50, 300, 600}, {400, 50, 300, 600}}));
  std::vector<Placement> cascade = instances::Arrange(Arrangement::Cascade, area, 6, 10);
  // Cascade steps each window by 10 across and down, so the fifth sits at 100 + 4 * 10; the sixth
  // starts over at the corner of the area.
  EXPECT_EQ(cascade[4], (Placement{140, 90, 600, 600}));
  EXPECT_EQ(cascade[5], (Placement{100, 50, 600, 600}));
  std::vector<Placement> grid = instances::Arrange(Arrangement::Grid, area, 5, 0);
  // Five windows in a 3 x 2 grid: each cell is 600 / 3 = 200 wide and 600 / 2 = 300 tall, and the
  // last row is left part empty.
  EXPECT_EQ(grid, (std::vector<Placement>{{100, 50, 200, 300},
                                          {300, 50, 200, 300},
                                          {500, 50, 200, 300},
                                          {100, 350, 200, 300},
                                          {300, 350, 200, 300}}));
  EXPECT_TRUE(instances::Arrange(Arrangement::Grid, area, 0, 0).empty());
}

TEST(InstanceLayout, NeighbourByUnsignedHandleOrderWithWrap) {
  // 0x80000010 is above every small handle when compared unsigned.
  const std::vector<uint32_t> h = {0x300, 0x80000010u, 0x100, 0x200};
  struct {
    uint32_t self;
    bool next;
    size_t expected;
  } cases[] = {
      {0x100, true, 3},        {0x200, true, 0},        {0x300, true, 1},
      {0x80000010u, true, 2},  // largest wraps to smallest
      {0x100, false, 1},       // smallest wraps to largest
      {0x300, false, 3},       {0x80000010u, false, 0},
  };
  // Neighbour returns the index in h of the handle just above (next) or just below self, wrapping
  // at the ends; with one handle there is no other, so it returns kNone.
  for (auto c : cases) EXPECT_EQ(instances::Neighbour(h, c.self, c.next), c.expected) << std::hex << c.self;
  EXPECT_EQ(instances::Neighbour({0x100}, 0x100, true), instances::kNone);
}

}  // namespace
