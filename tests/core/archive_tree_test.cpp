/*
 * Tests how archive_tree turns a flat member list into a browsable tree. AddMadeUpDirectories
 * appends directory entries for folders that member paths only imply, and made-up entries are the
 * ones whose real field is 0. ParentKey gives the upper-case, backslash-separated key of the
 * folder a member lies in. Level, NearestDirectory and ShownName then use those keys and entries
 * to build one folder's view. Each test builds a list with Members, adds the made-up directories,
 * then queries.
 */
#include "core/archive_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// The list looks like a freshly read archive: the ".." parent entry comes first, then one entry
// per path with read indices counting up from 0. Only the path of each item is set.
FileEntryList Members(const Names& paths) {
  FileEntryList list;
  FileEntry parent;
  parent.SetName("..");
  parent.classFlags = ClassParent | ClassPacked;
  list.Append(parent);
  uint32_t index = 0;
  for (const std::string& path : paths) {
    ArchiveItem item;
    item.path = path;
    list.Append(FileEntry::FromArchiveItem(item, index++, ClassifyOptions()));
  }
  return list;
}

// The made-up entries' names, in the order they were added.
Names MadeUp(const FileEntryList& list) {
  Names names;
  for (const FileEntry& e : list.Entries())
    if (e.real == 0) names.emplace_back(e.name);
  return names;
}

Names NamesOf(const FileEntryList& list) {
  Names names;
  for (const FileEntry& e : list.Entries()) names.emplace_back(e.name);
  return names;
}

TEST(ArchiveTree, DirectoriesNamedOnlyAsPrefixesAreMadeUpOnce) {
  struct Case {
    Names members;
    Names madeUp;
  };
  const Case cases[] = {
      {{"a/b/c.txt"}, {"a/", "a/b/"}},
      // A directory member of its own is real; only the level below it is made up.
      {{"a/", "a/b/c.txt"}, {"a/b/"}},
      {{"x\\y.txt"}, {"x\\"}},
      // Either separator and any case name the same directory: the first spelling is kept.
      {{"Doc/a.txt", "doc\\b.txt", "DOC/c.txt"}, {"Doc/"}},
      {{"doc/a.txt", "DOC/"}, {}},
      // Trail bytes 0x5C ("表" 95 5C, "ソ" 83 5C) are no separators.
      {{"表/ソ.txt"}, {"表/"}},
      {{"表\\ソ\\能.txt"}, {"表\\", "表\\ソ\\"}},
      {{"ソ表.txt"}, {}},
      // A leading separator names no directory.
      {{"/abs/x.txt"}, {"/abs/"}},
      {{"a/b/c.txt", "a/b/c.txt"}, {"a/", "a/b/"}},
      {{"top.txt", "sub/"}, {}},
  };
  // Every made-up entry must be a directory and must never be taken for a second parent entry.
  for (const Case& c : cases) {
    FileEntryList list = Members(c.members);
    archive_tree::AddMadeUpDirectories(list);
    EXPECT_EQ(c.madeUp, MadeUp(list)) << c.members[0];
    for (const FileEntry& e : list.Entries()) {
      if (e.real != 0) continue;
      EXPECT_TRUE(e.IsDirectory()) << e.name;
      EXPECT_FALSE(e.IsParent()) << e.name;
    }
  }
}

// Made-up entries go after all members, in the order their first member was read. Their read
// indices keep rising past the last member, and treeIndent counts the directories above a name:
// a/b/c.txt has 2, a/ has 0, a/b/ has 1.
TEST(ArchiveTree, MadeUpEntriesComeAfterTheMembersInReadOrderWithTheirDepth) {
  FileEntryList list = Members({"a/b/c.txt", "z.txt", "表/ソ/d.txt"});
  archive_tree::AddMadeUpDirectories(list);
  std::vector<std::pair<std::string, uint32_t>> seen;
  uint32_t lastIndex = 0;
  bool first = true;
  for (const FileEntry& e : list.Entries()) {
    if (e.IsParent()) continue;
    if (!first) {
      EXPECT_GT(e.readIndex, lastIndex) << e.name;
    }
    first = false;
    lastIndex = e.readIndex;
    seen.emplace_back(e.name, e.treeIndent);
  }
  const std::vector<std::pair<std::string, uint32_t>> expected = {
      {"a/b/c.txt", 2}, {"z.txt", 0}, {"表/ソ/d.txt", 2}, {"a/", 0}, {"a/b/", 1}, {"表/", 0}, {"表/ソ/", 1}};
  EXPECT_EQ(expected, seen);
}

TEST(ArchiveTree, ParentKeyIsTheDirectoryAMemberLiesIn) {
  // The member's own last part is dropped, then slashes become backslashes and ASCII letters upper
  // case, so a/b/c.txt gives A\B. /abs/x keeps its leading separator as \ABS, yet /abs/ itself
  // lies at the root.
  const std::pair<const char*, const char*> cases[] = {
      {"a/b/c.txt", "A\\B"}, {"a/b/", "A"},    {"a/", ""},         {"top.txt", ""},
      {"x\\y.txt", "X"},     {"表/ソ.txt", "表"}, {"表\\ソ\\", "表"}, {"/abs/x", "\\ABS"},
      {"/abs/", ""},         {"ソ", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.second, archive_tree::ParentKey(c.first)) << c.first;
}

TEST(ArchiveTree, LevelHoldsTheParentAndWhatLiesDirectlyInside) {
  FileEntryList all = Members({"a/", "a/b/c.txt", "a/d.txt", "x\\y.txt", "top.txt", "表/ソ.txt", "A\\e.txt"});
  archive_tree::AddMadeUpDirectories(all);
  all.totalBytes = 1234;
  struct Case {
    const char* key;
    Names names;
  };
  // The rest of the order is not fixed, so each list is sorted from its second name on, with ".."
  // kept first. A\e.txt joins a's level because the keys fold case, and an unknown key gives only
  // "..".
  const Case cases[] = {
      {"", {"..", "a/", "top.txt", "x\\", "表/"}},
      {"A", {"..", "a/d.txt", "A\\e.txt", "a/b/"}},
      {"A\\B", {"..", "a/b/c.txt"}},
      {"表", {"..", "表/ソ.txt"}},
      {"NOWHERE", {".."}},
  };
  for (const Case& c : cases) {
    FileEntryList level = archive_tree::Level(all, c.key);
    Names names = NamesOf(level);
    std::sort(names.begin() + 1, names.end());
    Names expected = c.names;
    std::sort(expected.begin() + 1, expected.end());
    EXPECT_EQ(expected, names) << c.key;
    // Level carries the whole archive's totalBytes into each level unchanged.
    EXPECT_EQ(1234, level.totalBytes);
  }
  // The maxima are those of the level: the longest name part here is "ソ.txt".
  EXPECT_EQ(std::string("ソ.txt").size(), archive_tree::Level(all, "表").maxTailLen);
}

TEST(ArchiveTree, NearestDirectoryFallsBackToTheClosestAncestorThere) {
  FileEntryList all = Members({"a/", "a/b/c.txt", "表/ソ/能.txt"});
  archive_tree::AddMadeUpDirectories(all);
  // The lookup climbs from the key until a directory entry with that key exists and returns its
  // name as spelled. A\B\GONE falls back to a/b/, and GONE\DEEP finds nothing and gives "".
  const std::pair<const char*, const char*> cases[] = {
      {"A\\B", "a/b/"}, {"A\\B\\GONE", "a/b/"}, {"A", "a/"}, {"GONE\\DEEP", ""}, {"", ""},
      {"表\\ソ", "表/ソ/"}, {"表\\X", "表/"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.second, archive_tree::NearestDirectory(all, c.first)) << c.first;
}

TEST(ArchiveTree, ShownNameIsTheLastPartWithoutTheDirectorySeparator) {
  const std::pair<const char*, const char*> cases[] = {
      {"a/b/c.txt", "c.txt"}, {"a/b/", "b"}, {"a/", "a"}, {"表\\", "表"}, {"x\\表", "表"},
      {"ソ/", "ソ"},          {"top", "top"}, {"..", ".."},
  };
  for (const auto& c : cases) EXPECT_EQ(c.second, archive_tree::ShownName(c.first)) << c.first;
}

}  // namespace
