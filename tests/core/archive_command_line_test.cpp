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
    int version, level;
    unsigned flags;
    const char* expected;
  } packs[] = {
      {100, 0, 0, "rv  -f T:\\a.tar  f"},
      {200, 0, 0, "c  -f T:\\a.tar  f"},
      {250, 6, kFormatSwitch1, "c -z6  -f T:\\a.tar  f"},
      {250, 0, kFormatSwitch1 | kNoDirectories | kHideProgress,
       "c -z --use-directory=0 --display-dialog=0  -f T:\\a.tar  f"},
  };
  for (const auto& c : packs)
    EXPECT_EQ(TarPack(c.version, "T:\\a.tar", {"f"}, c.level, c.flags, ""), c.expected) << c.expected;
}

}  // namespace
