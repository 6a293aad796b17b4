/*
 * Tests for viewer_cmdline::Parse, which turns one command-line string into an Options value
 * holding the maximize, minimize and pictures flags, an optional window rectangle and the file
 * names. Options are recognized with either a '/' or '-' prefix and in either case, while quoted
 * words and unknown options are kept as names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/viewer_command_line.h"

namespace {

using Names = std::vector<std::string>;

TEST(ViewerCommandLine, OptionsAndNames) {
  // One line mixes both prefixes, both cases, a double blank and a quoted name with a space and a
  // double-byte character, so every option and every name must still come out.
  viewer_cmdline::Options o =
      viewer_cmdline::Parse("/P=10,20,300,400 -mx a.txt \"C:\\My Files\\表.txt\" -G  b*.c /MN");
  EXPECT_TRUE(o.hasRect);
  EXPECT_EQ(10, o.rect.left);
  EXPECT_EQ(20, o.rect.top);
  EXPECT_EQ(300, o.rect.right);
  EXPECT_EQ(400, o.rect.bottom);
  EXPECT_TRUE(o.maximize);
  EXPECT_TRUE(o.minimize);
  EXPECT_TRUE(o.pictures);
  EXPECT_EQ((Names{"a.txt", "C:\\My Files\\表.txt", "b*.c"}), o.names);
}

TEST(ViewerCommandLine, RectangleNeedsARightEdgeAboveZeroAndFourNumbers) {
  // These fail in turn for a right edge of zero, three numbers, words instead of numbers and a
  // negative right edge.
  const char* without[] = {"-P=1,2,0,4", "/P=1,2,3", "/P=a,b,c,d", "/P=1,2,-5,4"};
  for (const char* line : without) EXPECT_FALSE(viewer_cmdline::Parse(line).hasRect) << line;
  // Negative left and top are accepted as long as the right edge is above zero.
  EXPECT_TRUE(viewer_cmdline::Parse("-p=-5,-5,1,1").hasRect);
}

TEST(ViewerCommandLine, QuotedWordsAreNamesEvenWhenTheyLookLikeOptions) {
  // An unclosed quote runs to the end of the line, giving the name "x y".
  EXPECT_EQ((Names{"/MX", "x y"}), viewer_cmdline::Parse("\"/MX\" \"x y").names);
  EXPECT_FALSE(viewer_cmdline::Parse("\"/MX\"").maximize);
  EXPECT_EQ((Names{"-Q", "/MXX"}), viewer_cmdline::Parse("-Q /MXX").names);
}

TEST(ViewerCommandLine, ANameTooLongIsLeftOutNotCut) {
  std::string fits(viewer_cmdline::kMaxNameBytes, 'a');
  std::string over(viewer_cmdline::kMaxNameBytes + 1, 'b');
  // The name one byte over the limit is dropped whole, while the name of exactly kMaxNameBytes is
  // kept.
  EXPECT_EQ((Names{fits, "c"}), viewer_cmdline::Parse("\"" + over + "\" " + fits + " c").names);
}

TEST(ViewerCommandLine, DoubleByteTrailBytesAreNoQuotesOrBlanks) {
  // "ソ" is 0x83 0x5C; no Shift-JIS trail byte equals '"' or ' ', so only the separator matters.
  EXPECT_EQ((Names{"ソ\\x y.txt"}), viewer_cmdline::Parse("\"ソ\\x y.txt\"").names);
  EXPECT_TRUE(viewer_cmdline::Parse("").names.empty());
}

}  // namespace
