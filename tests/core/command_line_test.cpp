/*
 * Checks cmdline::Parse on whole command lines. It covers the /H= and /D= directories in / or -
 * form and either case, quoted values with blanks, the /P= rectangle and the -mx and /MN window
 * flags. Words that are not options become paths.
 */
#include "core/command_line.h"

#include <gtest/gtest.h>

namespace {

using cmdline::Parse;

TEST(CommandLine, EachOptionInEverySpelling) {
  struct Case {
    const char* line;
    const char* programDir;
    const char* startDir;
  } cases[] = {
      {"/H=C:\\Tov /D=D:\\work", "C:\\Tov", "D:\\work"},
      {"-h=C:\\Tov -d=D:\\work", "C:\\Tov", "D:\\work"},
      {"/h=\"C:\\My Tov\" -D=\"D:\\a b\"", "C:\\My Tov", "D:\\a b"},
      // The first spelling in the fixed order wins over an earlier position in the line.
      {"-H=second /H=first", "first", ""},
  };
  // Every case sets the program directory and leaves no path word, so each quoted option value is
  // taken whole. The last case has no /D= and expects an empty start directory.
  for (const Case& c : cases) {
    cmdline::Options o = Parse(c.line);
    EXPECT_TRUE(o.hasProgramDir) << c.line;
    EXPECT_EQ(o.programDir, c.programDir) << c.line;
    EXPECT_EQ(o.startDir, c.startDir) << c.line;
    EXPECT_TRUE(o.paths.empty()) << c.line;
  }
}

TEST(CommandLine, RectangleAndWindowFlags) {
  cmdline::Options o = Parse("/P=10,20,500,400 -mx");
  ASSERT_TRUE(o.hasRect);
  EXPECT_EQ(o.rect.left, 10);
  EXPECT_EQ(o.rect.top, 20);
  EXPECT_EQ(o.rect.right, 500);
  EXPECT_EQ(o.rect.bottom, 400);
  EXPECT_TRUE(o.maximize);
  EXPECT_FALSE(o.minimize);
  EXPECT_TRUE(Parse("/MN").minimize);
  // A rectangle needs four numbers: three numbers, or four words that are not numbers, leave
  // hasRect false.
  EXPECT_FALSE(Parse("/P=10,20,500").hasRect);
  EXPECT_FALSE(Parse("/P=a,b,c,d").hasRect);
  cmdline::Rect r;
  ASSERT_TRUE(cmdline::ParseRect("-5,-6,7,8", &r));
  EXPECT_EQ(r.left, -5);
  EXPECT_EQ(r.top, -6);
}

TEST(CommandLine, PathWordsSkipOptionsAndKeepQuotedBlanks) {
  // The quoted word after /H=C:\T is a path of its own with its quotes removed, and -mx is not a
  // path.
  cmdline::Options o = Parse("/H=C:\\T \"C:\\Program Files\" /D=\"D:\\x y\" T:\\表 -mx T:\\b");
  ASSERT_EQ(o.paths.size(), 3u);
  EXPECT_EQ(o.paths[0], "C:\\Program Files");
  EXPECT_EQ(o.paths[1], "T:\\表");
  EXPECT_EQ(o.paths[2], "T:\\b");
  EXPECT_EQ(o.startDir, "D:\\x y");
}

TEST(CommandLine, ValueWithTrailByteBackslashIsWhole) {
  // The start directory ends in double-byte characters whose trail byte is a backslash. The value
  // still ends at the blank, and the next word is one path.
  cmdline::Options o = Parse("/D=T:\\ソ\\能 T:\\表示");
  EXPECT_EQ(o.startDir, "T:\\ソ\\能");
  ASSERT_EQ(o.paths.size(), 1u);
  EXPECT_EQ(o.paths[0], "T:\\表示");
}

TEST(CommandLine, UnclosedQuoteRunsToTheEnd) {
  cmdline::Options o = Parse("\"C:\\open end");
  ASSERT_EQ(o.paths.size(), 1u);
  EXPECT_EQ(o.paths[0], "C:\\open end");
  // An unclosed quote in an option value also runs to the end, and an empty line gives no paths.
  EXPECT_EQ(Parse("/D=\"x").startDir, "x");
  EXPECT_TRUE(Parse("").paths.empty());
}

}  // namespace
