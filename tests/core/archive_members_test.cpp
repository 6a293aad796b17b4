#include "core/archive_members.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using archive_members::DiskPath;
using archive_members::IsSameOrBelow;
using archive_members::NameList;
using archive_members::WithoutNested;

TEST(ArchiveMembers, DiskPathDropsOneLeadingSeparatorAndTurnsSlashes) {
  const std::pair<const char*, const char*> cases[] = {
      {"/doc/a.txt", "doc\\a.txt"},
      {"\\doc\\a.txt", "doc\\a.txt"},
      {"doc/sub/a.txt", "doc\\sub\\a.txt"},
      {"a.txt", "a.txt"},
      {"doc/sub/", "doc\\sub"},
      // "表" ends in 0x5C: no separator to drop.
      {"doc/表", "doc\\表"},
      // "ソ" is 0x83 0x5C and "ｿ/" stays as it is beside it: only real slashes change.
      {"ソ/表.txt", "ソ\\表.txt"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(DiskPath(c.first), c.second) << c.first;
}

TEST(ArchiveMembers, SameOrBelowComparesWholeComponentsWithEitherSeparator) {
  struct Case {
    const char* path;
    const char* above;
    bool below;
  };
  const Case cases[] = {
      {"doc/a.txt", "doc", true},
      {"doc\\a.txt", "doc/", true},
      {"DOC/a.txt", "doc", true},
      {"doc", "doc", true},
      {"docs/a.txt", "doc", false},
      {"do", "doc", false},
      // The trail byte 0x5C of "表" is no separator: "表示" is not below "表".
      {"表示/a", "表", false},
      {"表/a", "表", true},
      {"a", "", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsSameOrBelow(c.path, c.above), c.below) << c.path << " / " << c.above;
}

TEST(ArchiveMembers, PackListKeepsEachFileOnce) {
  const std::vector<std::string> chosen = {"src/a.c", "src", "readme", "src/sub/b.c", "表示", "表", "readme"};
  EXPECT_EQ(WithoutNested(chosen), (std::vector<std::string>{"src", "readme", "表示", "表"}));
}

// The lookups by key answer as comparing every pair with IsSameOrBelow would, on paths that
// differ in case, separator, trailing separator, leading separator and Shift-JIS characters
// whose trail byte is '\\' (表 = 0x95 0x5C, ソ = 0x83 0x5C).
TEST(ArchiveMembers, KeyedLookupsAgreeWithPairwiseComparison) {
  const std::vector<std::string> paths = {
      "src",     "SRC/a.c",   "src\\sub\\b.c", "src/sub/",  "srcx/c.c", "/src/d.c", "\\src", "表",
      "表/x",    "表示/y",    "ソ/表.txt",     "ソ",        "ｿ/z",      "readme",   "README",  "a\\\\b",
      "a",       "",          "/",             "doc/表/",   "doc/表/in", "doc",     "Doc/x/y/z"};
  std::vector<std::string_view> views(paths.begin(), paths.end());
  const auto below = archive_members::PathsBelow(views, views);
  for (size_t a = 0; a < paths.size(); ++a) {
    std::vector<size_t> expected;
    for (size_t i = 0; i < paths.size(); ++i)
      if (IsSameOrBelow(paths[i], paths[a])) expected.push_back(i);
    EXPECT_EQ(expected, below[a]) << "below \"" << paths[a] << "\"";
  }
  // A set of any one path, and of all of them, against the same pairs.
  const archive_members::PathSet all(paths);
  for (size_t i = 0; i < paths.size(); ++i) {
    bool anyAbove = false;
    for (size_t a = 0; a < paths.size(); ++a) {
      const bool above = IsSameOrBelow(paths[i], paths[a]);
      anyAbove = anyAbove || above;
      EXPECT_EQ(above, archive_members::PathSet({paths[a]}).HoldsSameOrAbove(paths[i]))
          << "\"" << paths[i] << "\" in {\"" << paths[a] << "\"}";
    }
    EXPECT_EQ(anyAbove, all.HoldsSameOrAbove(paths[i])) << "\"" << paths[i] << "\" in all";
  }
  // WithoutNested against its definition: a path goes when another lies strictly above it, or
  // when an equal one comes first.
  std::vector<std::string> expected;
  for (size_t i = 0; i < paths.size(); ++i) {
    bool nested = false;
    for (size_t j = 0; j < paths.size(); ++j)
      if (j != i && IsSameOrBelow(paths[i], paths[j]) && (!IsSameOrBelow(paths[j], paths[i]) || j < i)) nested = true;
    if (!nested) expected.push_back(paths[i]);
  }
  EXPECT_EQ(expected, WithoutNested(paths));
}

TEST(ArchiveMembers, NameListStopsBeforeTheBudget) {
  EXPECT_EQ(NameList({}), "");
  EXPECT_EQ(NameList({"a.txt", "b.txt"}), "\"a.txt\" \"b.txt\" ");
  // Eight names of eight bytes take 11 each: five fit (55), the sixth would reach 66.
  const std::vector<std::string> many(8, "name.txt");
  const std::string text = NameList(many);
  std::string expected;
  for (int i = 0; i < 5; ++i) expected += "\"name.txt\" ";
  EXPECT_EQ(text, expected + "...");
  EXPECT_LT(text.size() - 3, archive_members::kNameListBudget);
  // One name too long for the budget alone gives only the dots.
  EXPECT_EQ(NameList({std::string(70, 'x')}), "...");
}

TEST(ArchiveMembers, WithExtensionReplacesOnlyTheLastComponentsExtension) {
  const std::pair<const char*, const char*> cases[] = {
      {"T:\\a\\pack.lzh", "T:\\a\\pack.exe"},
      {"T:\\a.dir\\pack", "T:\\a.dir\\pack.exe"},
      {"T:\\a\\x.tar.gz", "T:\\a\\x.tar.exe"},
      // "表" ends in 0x5C: the name is "表.lzh", not ".lzh" after a separator.
      {"T:\\表.lzh", "T:\\表.exe"},
      {"pack", "pack.exe"},
  };
  for (const auto& c : cases) EXPECT_EQ(archive_members::WithExtension(c.first, ".exe"), c.second) << c.first;
}

}  // namespace

namespace {

TEST(ArchiveMembers, OutputNamesOnlyWholeMemberPathsAtTheEndOfALine) {
  const std::string output = "Melted ソ/十/b.bin\r\n  inflating: doc\\A.TXT\nx 表\\能力.txt\nExtracting xb.bin\n";
  const struct {
    const char* diskPath;
    bool named;
  } cases[] = {
      {"ソ\\十\\b.bin", true},
      {"doc\\a.txt", true},       // ASCII letters in any case
      {"表\\能力.txt", true},
      {"十\\b.bin", true},        // a tail of components still names it
      {"b.bin", true},
      {"xb.bin", true},
      {"c.bin", false},
      {"能力.txt", true},
      {"力.txt", false},          // part of a component only
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(archive_members::OutputNames(output, c.diskPath), c.named) << c.diskPath;
  // "ソ" ends in the byte of '\': the name after it is not a component of its own.
  EXPECT_FALSE(archive_members::OutputNames("Melted ソb.bin\n", "b.bin"));
}

}  // namespace
