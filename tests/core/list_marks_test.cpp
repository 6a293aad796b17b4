/*
 * Tests the mark helpers against FakeList, a MarkableList over a vector of Items that is indexed
 * from 1. A mark is a nonzero sequence number stored per entry. MarkBook keeps the marked count,
 * the marked bytes and the next number to hand out, and MarkOrder lists the marked indices by
 * their sequence numbers.
 */
#include "core/list_marks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace list_marks;

struct Item {
  std::string name;
  bool directory = false;
  bool parent = false;
  double size = 0;
  uint32_t seq = 0;
};

class FakeList : public MarkableList {
 public:
  std::vector<Item> items;
  size_t Count() const override { return items.size(); }
  // Indices start at 1, hence i - 1. Only the parent entry refuses a mark.
  bool IsMarkable(size_t i) const override { return !items[i - 1].parent; }
  bool IsDirectory(size_t i) const override { return items[i - 1].directory; }
  double Size(size_t i) const override { return items[i - 1].size; }
  std::string_view NamePart(size_t i) const override { return items[i - 1].name; }
  uint32_t MarkSeq(size_t i) const override { return items[i - 1].seq; }
  void SetMarkSeq(size_t i, uint32_t seq) override { items[i - 1].seq = seq; }
};

FakeList Sample() {
  FakeList l;
  // Index 1 is the parent, 2 is a directory, and 3 to 5 are files of 10, 20 and 30 bytes.
  l.items = {{"..", true, true, 0},  {"sub", true, false, 0}, {"A.txt", false, false, 10},
             {"B.txt", false, false, 20}, {"C.doc", false, false, 30}};
  return l;
}

TEST(ListMarks, MarkOrderFollowsTheOrderOfMarking) {
  FakeList l = Sample();
  MarkBook book;
  ASSERT_TRUE(ToggleMark(l, book, 3));  // A
  ASSERT_TRUE(ToggleMark(l, book, 5));  // C
  ASSERT_TRUE(ToggleMark(l, book, 4));  // B
  EXPECT_EQ((std::vector<size_t>{3, 5, 4}), MarkOrder(l));
  EXPECT_EQ(3u, book.markedCount);
  // 10 + 30 + 20 = 60 bytes. Unmarking C at 30 bytes leaves 30.
  EXPECT_DOUBLE_EQ(60, book.markedBytes);
  ASSERT_TRUE(ToggleMark(l, book, 5));
  EXPECT_EQ((std::vector<size_t>{3, 4}), MarkOrder(l));
  EXPECT_DOUBLE_EQ(30, book.markedBytes);
  EXPECT_FALSE(ToggleMark(l, book, 1));  // the parent entry is never marked
}

TEST(ListMarks, MarkAllTwiceLeavesNothingMarked) {
  FakeList l = Sample();
  MarkBook book;
  MarkAllOrNone(l, book, true);
  // Four entries are marked, every one except the parent. A second call with everything marked
  // unmarks them all and restarts the numbering at 1.
  EXPECT_EQ(4u, book.markedCount);
  EXPECT_EQ(0u, l.items[0].seq);
  MarkAllOrNone(l, book, true);
  EXPECT_EQ(0u, book.markedCount);
  EXPECT_DOUBLE_EQ(0, book.markedBytes);
  EXPECT_EQ(1u, book.nextMark);
  EXPECT_TRUE(MarkOrder(l).empty());
}

TEST(ListMarks, DirectoriesStayUnmarkedWithoutMarkDirecButCanBeToggled) {
  FakeList l = Sample();
  MarkBook book;
  MarkAllOrNone(l, book, false);
  EXPECT_EQ(0u, l.items[1].seq);
  // Without the directory flag, only the three files are marked.
  EXPECT_EQ(3u, book.markedCount);
  EXPECT_TRUE(ToggleMark(l, book, 2));
  EXPECT_NE(0u, l.items[1].seq);
  // Inverting unmarks the directory and the files; nothing is left to mark but directories.
  InvertMarks(l, book, false);
  EXPECT_EQ(0u, book.markedCount);
  InvertMarks(l, book, true);
  EXPECT_EQ((std::vector<size_t>{2, 3, 4, 5}), MarkOrder(l));
}

TEST(ListMarks, RangeTogglesEachEntryAndEmptyRangesDoNothing) {
  FakeList l = Sample();
  MarkBook book;
  ToggleMark(l, book, 4);
  // Of indices 1 to 4, the parent is skipped, 2 and 3 are marked, and 4 is unmarked, so three
  // entries change.
  EXPECT_EQ(3u, MarkRange(l, book, 1, 4));  // parent skipped, B unmarked
  EXPECT_EQ((std::vector<size_t>{2, 3}), MarkOrder(l));
  // A range that starts after its end changes nothing, and an end past the list stops at the last
  // entry.
  EXPECT_EQ(0u, MarkRange(l, book, 5, 4));
  EXPECT_EQ(1u, MarkRange(l, book, 5, 99));
}

TEST(ListMarks, MarkingByNameNeverUnmarksOrTakesDirectories) {
  FakeList l = Sample();
  l.items[1].name = "sub.txt";
  MarkBook book;
  ToggleMark(l, book, 5);
  // Names longer than four bytes match. The directory is never taken, C stays marked, and only A
  // and B are newly marked.
  size_t marked = MarkMatching(l, book, [](std::string_view n) { return n.size() > 4; });
  EXPECT_EQ(2u, marked);
  EXPECT_EQ((std::vector<size_t>{5, 3, 4}), MarkOrder(l));
}

}  // namespace
