/*
 * Tests ParseCommand, which reads an LHA-style command line into an lha::Command. The line holds a
 * verb, switches, the archive, an optional output directory and file names. Arguments may be
 * quoted and may hold double-byte characters whose second byte equals the backslash.
 */
#include "core/lha_command_line.h"

#include <gtest/gtest.h>

namespace {

TEST(LhaCommandLine, ExtractLineOfTheFiler) {
  lha::Command c;
  // Doubled blanks are skipped. The backslash before the closing quote of the directory stays part
  // of it.
  ASSERT_TRUE(lha::ParseCommand("x -c0 -a2r2x1 -n1  \"C:\\my files\\a.lzh\" \"D:\\out dir\\\" 表\\ソ.txt b.txt", &c));
  EXPECT_EQ(c.verb, 'x');
  EXPECT_EQ(c.overwrite, lha::Overwrite::kWhenNewer);
  EXPECT_TRUE(c.withPaths);
  EXPECT_EQ(c.archive, "C:\\my files\\a.lzh");
  EXPECT_EQ(c.directory, "D:\\out dir\\");
  EXPECT_EQ(c.files, (std::vector<std::string>{"表\\ソ.txt", "b.txt"}));
}

TEST(LhaCommandLine, SwitchesByTable) {
  // -c0 gives kWhenNewer, -c1 gives kAlways and -jn1 gives kNever. x1 in the -a group keeps paths
  // and x0 drops them. -jm3 gives method 6 and -jm4 gives 7, while -jm2 or no -jm leaves 5.
  struct {
    const char* line;
    lha::Overwrite overwrite;
    bool withPaths;
    int method;
  } const kCases[] = {
      {"x -c1 -a2r2x1 a.lzh d\\", lha::Overwrite::kAlways, true, 5},
      {"x -jn1 -a2r2x1 a.lzh d\\", lha::Overwrite::kNever, true, 5},
      {"u -c1 -a2r2x0 -jm3 a.lzh d\\ f", lha::Overwrite::kAlways, false, 6},
      {"m -c0 -a2r2x1 -jm4 a.lzh d\\ f", lha::Overwrite::kWhenNewer, true, 7},
      {"u -c1 -a2r2x1 -jm2 a.lzh d\\ f", lha::Overwrite::kAlways, true, 5},
      {"x -c1 -a2r2x1 -jf0 a.lzh d\\", lha::Overwrite::kAlways, true, 5},
      {"x -c1 -a2r2x0 a.lzh d\\", lha::Overwrite::kAlways, false, 5},
  };
  for (const auto& k : kCases) {
    lha::Command c;
    ASSERT_TRUE(lha::ParseCommand(k.line, &c)) << k.line;
    EXPECT_EQ(c.overwrite, k.overwrite) << k.line;
    EXPECT_EQ(c.withPaths, k.withPaths) << k.line;
    EXPECT_EQ(c.method, k.method) << k.line;
    EXPECT_EQ(c.directory, "d\\") << k.line;
  }
}

TEST(LhaCommandLine, DirectoryOnlyRightAfterTheArchive) {
  lha::Command c;
  // "表" ends in 0x5C: not a directory argument.
  ASSERT_TRUE(lha::ParseCommand("d -a2r0x1p1 a.lzh 表 sub\\", &c));
  EXPECT_EQ(c.verb, 'd');
  EXPECT_EQ(c.directory, "");
  EXPECT_EQ(c.files, (std::vector<std::string>{"表", "sub\\"}));
}

TEST(LhaCommandLine, NoArchiveIsRefused) {
  lha::Command c;
  EXPECT_FALSE(lha::ParseCommand("x -c1", &c));
  EXPECT_FALSE(lha::ParseCommand("", &c));
}

}  // namespace
