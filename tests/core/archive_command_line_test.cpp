/*
 * Checks the argument strings that archive_cmd builds for each archiver by comparing whole command
 * lines with exact text. AppendPath and DirectoryArgument are tested first, because every later
 * expected line depends on their quoting and trailing backslash. The extract, pack, delete, rename
 * and self-extracting builders are then given versions, levels and flag sets. The spacing is
 * checked exactly: an empty extra-option string leaves a doubled blank where it is spliced in,
 * while "-v" leaves a single one.
 */
#include "core/archive_command_line.h"

#include <gtest/gtest.h>

namespace {

TEST(ArchiveCommandLine, PathQuoting) {
  // Each case gives the path, whether zip bracket escaping applies, and the exact text appended to
  // an empty string. A blank or any of , + = ; [ ] brings double quotes. "[x]" appears twice to
  // show that only the zip flag writes the opening bracket as [[]. A path already in quotes is not
  // quoted again.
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
    // out starts empty for each case, so the comparison sees only what AppendPath appended.
    std::string out;
    archive_cmd::AppendPath(&out, c.path, c.zip);
    EXPECT_EQ(out, c.expected) << c.path;
  }
}

// A bare drive or a path already ending in a backslash is left as it is; others gain one
// backslash. T:\ソ and T:\表 end in a 0x5C trail byte yet still gain one, so the test goes by
// characters, not by the last byte.
TEST(ArchiveCommandLine, DirectoryGetsTrailingBackslash) {
  const std::pair<const char*, const char*> cases[] = {
      {"T:\\", "T:\\"},     {"T:", "T:"},         {"T:\\out", "T:\\out\\"},
      {"T:\\out\\", "T:\\out\\"}, {"T:\\ソ", "T:\\ソ\\"},  {"T:\\表", "T:\\表\\"},
  };
  for (const auto& c : cases) EXPECT_EQ(archive_cmd::DirectoryArgument(c.first), c.second) << c.first;
}

TEST(ArchiveCommandLine, TarCommands) {
  using namespace archive_cmd;
  // The output directory passes through DirectoryArgument, hence T:\out\. With no members the line
  // still ends in a blank after it.
  EXPECT_EQ(TarExtract("T:\\a.tar", "T:\\out", {}, kHideProgress, ""),
            "xv --display-dialog=0  -f T:\\a.tar -o T:\\out\\ ");
  // The quoted directory's closing quote comes after the added backslash, giving \\\" in the
  // literal. Members keep their order and are quoted only when they hold a blank.
  EXPECT_EQ(TarExtract("T:\\my a.tar", "T:\\o u", {"x y.txt", "z"}, kShowProgress, "-v"),
            "xv --display-dialog=1 -v -f \"T:\\my a.tar\" -o \"T:\\o u\\\" \"x y.txt\" z");
  // Version 100 appends with rv even for a new archive, while 200 creates a new one with c. At
  // 250, kFormatSwitch1 adds -z with the level right after it, or a bare -z for level 0.
  // kNoDirectories adds --use-directory=0 and kHideProgress adds --display-dialog=0.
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
  // actual is built as the array is initialised, so every builder has run before the first
  // comparison.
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

namespace {

// Every format's extraction, packing and conversion line, piece by piece.
TEST(ArchiveCommandLine, OtherFormatsCommands) {
  using namespace archive_cmd;
  // Zip version 5 extracts with -u and 6 with -x. kHideProgress gives --i and kShowProgress -i,
  // and member names get [[] escaping. Pack level -1 or 10 adds no level switch, while 0 to 9 give
  // -0 to -9. ARJ extraction follows the same version split with -u and -c. CAB level 18 gives
  // -ml:18 but 5 gives a bare -ml, and -mq takes its level only when it is non-zero. RAR versions
  // 4, 5 and 6 give -o-, -u and -o. ISH glues the directory to /f= with no blank.
  const struct {
    std::string actual;
    const char* expected;
  } cases[] = {
      {ZipExtract("T:\\a.zip", "T:\\out", {}, 5, 0, ""), "-u  T:\\a.zip T:\\out\\ "},
      {ZipExtract("T:\\a.zip", "T:\\out", {"x[1].txt", "d/e f"}, 6, kHideProgress, ""),
       "-x --i  T:\\a.zip T:\\out\\ \"x[[]1].txt\" \"d/e f\""},
      {ZipExtract("T:\\a b.zip", "T:\\", {}, 6, kShowProgress, "-j"), "-x -i -j \"T:\\a b.zip\" T:\\ "},
      {ZipPack("T:\\a.zip", "T:\\base", {"f", "[g]"}, -1, 0, ""), "-r  T:\\a.zip T:\\base\\ f \"[[]g]\""},
      {ZipPack("T:\\a.zip", "T:\\base", {"f"}, 9, kMoveIntoArchive | kHideProgress, ""),
       "-m -r -9 -q  T:\\a.zip T:\\base\\ f"},
      {ZipPack("T:\\a.zip", "T:\\base", {"f"}, 0, kFormatSwitch1 | kFormatSwitch2 | kNoDirectories, "-v"),
       "-r -0 -k -e -j -v T:\\a.zip T:\\base\\ f"},
      {ZipPack("T:\\a.zip", "T:\\base", {"f"}, 10, kShowProgress, ""), "-r  T:\\a.zip T:\\base\\ f"},
      {ZipSelfExtracting("T:\\a b.zip"), "--sfx \"T:\\a b.zip\""},
      {ArjExtract("T:\\a.arj", "T:\\out", {"f"}, 5, kShowProgress, ""), "x -u -jd  T:\\a.arj T:\\out\\ f"},
      {ArjExtract("T:\\a.arj", "T:\\out", {}, 6, kHideProgress, ""), "x -c -jd -i  T:\\a.arj T:\\out\\ "},
      {CabExtract("T:\\a.cab", "T:\\out", {}, 5, 0, ""), "-x -n  T:\\a.cab T:\\out\\ "},
      {CabExtract("T:\\a.cab", "T:\\out", {"[x]"}, 6, kHideProgress, ""), "-x -o -i  T:\\a.cab T:\\out\\ \"[x]\""},
      {CabPack("T:\\a.cab", {"f"}, 0, 0, ""), "-a -r  T:\\a.cab  f"},
      {CabPack("T:\\a.cab", {"f"}, 0, kFormatSwitch1 | kHideProgress, ""), "-a -r -mz -i  T:\\a.cab  f"},
      {CabPack("T:\\a.cab", {"f"}, 18, kFormatSwitch2, ""), "-a -r -ml:18  T:\\a.cab  f"},
      {CabPack("T:\\a.cab", {"f"}, 5, kFormatSwitch2, ""), "-a -r -ml  T:\\a.cab  f"},
      {CabPack("T:\\a.cab", {"f"}, 7, kFormatSwitch3, ""), "-a -r -mq:7  T:\\a.cab  f"},
      {CabPack("T:\\a.cab", {"f"}, 0, kFormatSwitch3, "-v"), "-a -r -mq -v T:\\a.cab  f"},
      {CabSelfExtracting("T:\\a.cab"), "-f T:\\a.cab"},
      {RarExtract("T:\\a.rar", "T:\\out", {}, 4, ""), "-x -o-  T:\\a.rar T:\\out\\ "},
      {RarExtract("T:\\a.rar", "T:\\out", {"f"}, 5, ""), "-x -u  T:\\a.rar T:\\out\\ f"},
      {RarExtract("T:\\a.rar", "T:\\out", {}, 6, "-y"), "-x -o -y T:\\a.rar T:\\out\\ "},
      {IshDecode("T:\\A.ISH", "T:\\out"), "/q T:\\A.ISH /f=T:\\out\\"},
      {IshEncode("T:\\DATA.BIN", "T:\\"), "/s T:\\DATA.BIN /f=T:\\"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

}  // namespace
