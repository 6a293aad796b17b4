#include "core/archive_command_line.h"

#include <gtest/gtest.h>

namespace {

TEST(ArchiveCommandLine, PathQuoting) {
  const struct {
    const char* path;
    bool zip;
    const char* expected;
  } cases[] = {
      {"T:\\a\\b.tar", false, "T:\\a\\b.tar"},
      {"T:\\with blank.tar", false, "\"T:\\with blank.tar\""},
      {"a,b", false, "\"a,b\""},
      {"a+b", false, "\"a+b\""},
      {"a=b", false, "\"a=b\""},
      {"a;b", false, "\"a;b\""},
      {"[x]", false, "\"[x]\""},
      {"[x]", true, "\"[[]x]\""},
      {"\"already quoted\"", false, "\"already quoted\""},
      {"表示\\ソフト能力.txt", false, "表示\\ソフト能力.txt"},
  };
  for (const auto& c : cases) {
    std::string out;
    archive_cmd::AppendPath(&out, c.path, c.zip);
    EXPECT_EQ(out, c.expected) << c.path;
  }
}

TEST(ArchiveCommandLine, DirectoryGetsTrailingBackslash) {
  const std::pair<const char*, const char*> cases[] = {
      {"T:\\", "T:\\"},     {"T:", "T:"},         {"T:\\out", "T:\\out\\"},
      {"T:\\out\\", "T:\\out\\"}, {"T:\\ソ", "T:\\ソ\\"},  {"T:\\表", "T:\\表\\"},
  };
  for (const auto& c : cases) EXPECT_EQ(archive_cmd::DirectoryArgument(c.first), c.second) << c.first;
}

TEST(ArchiveCommandLine, TarCommands) {
  using namespace archive_cmd;
  EXPECT_EQ(TarExtract("T:\\a.tar", "T:\\out", {}, kHideProgress, ""),
            "xv --display-dialog=0  -f T:\\a.tar -o T:\\out\\ ");
  EXPECT_EQ(TarExtract("T:\\my a.tar", "T:\\o u", {"x y.txt", "z"}, kShowProgress, "-v"),
            "xv --display-dialog=1 -v -f \"T:\\my a.tar\" -o \"T:\\o u\\\" \"x y.txt\" z");
  const struct {
    int version;
    bool exists;
    int level;
    unsigned flags;
    const char* expected;
  } packs[] = {
      {100, false, 0, 0, "rv  -f T:\\a.tar  f"},
      {200, false, 0, 0, "c  -f T:\\a.tar  f"},
      {200, true, 0, 0, "rv  -f T:\\a.tar  f"},  // "c" would drop the members already there
      {250, false, 6, kFormatSwitch1, "c -z6  -f T:\\a.tar  f"},
      {250, false, 0, kFormatSwitch1 | kNoDirectories | kHideProgress,
       "c -z --use-directory=0 --display-dialog=0  -f T:\\a.tar  f"},
  };
  for (const auto& c : packs)
    EXPECT_EQ(TarPack(c.version, c.exists, "T:\\a.tar", {"f"}, c.level, c.flags, ""), c.expected) << c.expected;
}

}  // namespace

namespace {

TEST(ArchiveCommandLine, LhaCommands) {
  using namespace archive_cmd;
  const struct {
    std::string actual;
    const char* expected;
  } cases[] = {
      {LhaExtract("T:\\a.lzh", "T:\\out", {}, 4, 0, ""), "x -jn1 -a2r2x1  T:\\a.lzh T:\\out\\ "},
      {LhaExtract("T:\\a.lzh", "T:\\", {"f g"}, 5, kNoPaths | kHideProgress, ""),
       "x -c0 -a2r2x1 -jf0 -n1  T:\\a.lzh T:\\ \"f g\""},
      {LhaExtract("T:\\a.lzh", "T:\\o", {}, 6, kShowProgress, "-x"), "x -c1 -a2r2x1 -n0 -x T:\\a.lzh T:\\o\\ "},
      {LhaPack("T:\\a.lzh", "T:\\base", {"f"}, 5, 6, 0, ""), "u -c0 -a2r2x1 -jm3  T:\\a.lzh T:\\base\\ f"},
      {LhaPack("T:\\a.lzh", "T:\\base", {"f"}, 6, 0, kMoveIntoArchive | kNoDirectories | kFormatSwitch1, ""),
       "m -c1 -a2r2x0 -ji1  T:\\a.lzh T:\\base\\ f"},
      {LhaPack("T:\\a.lzh", "T:\\base", {"f"}, 4, 7, 0, ""), "u -jn1 -a2r2x1 -jm4  T:\\a.lzh T:\\base\\ f"},
      {LhaDelete("T:\\a b.lzh", {"x", "y"}), "d -a2r0x1p1 \"T:\\a b.lzh\" x y"},
      {LhaRename("T:\\a.lzh", "old/new/"), "n -a2r0x1 T:\\a.lzh -gbold/new/"},
      {LhaRename("T:\\a.lzh", "old new"), "n -a2r0x1 T:\\a.lzh old new"},
      {LhaSelfExtracting("T:\\a.lzh", 1), "s -jw0 -a2r2x1 T:\\a.lzh"},
      {LhaSelfExtracting("T:\\a.lzh", 3), "s -jw1 -a2r2x1 T:\\a.lzh"},
      {LhaSelfExtracting("T:\\a.lzh", 6), "s -gw1 -a2r2x1 T:\\a.lzh"},
      {LhaUnpackSelfExtracting("T:\\a b.LZH", "T:\\a b.exe"), "j \"T:\\a b.LZH\" \"T:\\a b.exe\""},
      {LhaSelfExtracting("T:\\a.lzh", 9), "s -jw0 -a2r2x1 T:\\a.lzh"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

}  // namespace
