/*
 * Tests SortListing and its comparison keys on fixed listings and against ReferenceSort, a slow
 * model made of stable insertion passes. Entry builds entries, Listing gives them read indexes in
 * list order, and Sorted returns the names after SortListing. Group settings reach SortOptions
 * through GroupsFromSettings. The random test turns the same options into an EffectiveSort with
 * EffectiveSortFor for the model and compares read indexes position by position.
 */
#include "core/sort_order.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

const std::string kHyo = "\x95\x5c";
const std::string kSo = "\x83\x5c";

// Defaults to an archive file with no class flags. A name of ".." always gets ClassParent, so
// callers never set it themselves.
FileEntry Entry(const std::string& name, uint32_t attributes = AttrArchive, uint32_t classFlags = 0) {
  FileEntry e;
  e.SetName(name);
  e.attributes = attributes;
  e.classFlags = classFlags;
  if (name == "..") e.classFlags |= ClassParent;
  return e;
}

// A listing in the given order with read indexes 0, 1, 2 ...
FileEntryList Listing(std::vector<FileEntry> entries, ListingMode mode = ListingMode::Directory) {
  FileEntryList list;
  list.mode = mode;
  uint32_t index = 0;
  for (FileEntry& e : entries) {
    e.readIndex = index++;
    list.Append(e);
  }
  return list;
}

std::vector<std::string> Names(const FileEntryList& list) {
  std::vector<std::string> names;
  for (const FileEntry& e : list.Entries()) names.push_back(e.name);
  return names;
}

// A default-constructed SortGroupSettings holds the default groups, so tests that want the sort
// key alone pass NoGroups().
SortOptions Options(int type, bool descending = false, SortGroupSettings groups = {}, bool dirTop = false) {
  SortOptions o;
  o.sortType = type;
  o.descending = descending;
  o.dirTop = dirTop;
  GroupsFromSettings(groups, &o.groupFirst, &o.groupLast);
  return o;
}

// Sets every group to 0. As the round trip below shows, 1 places a group before other entries and
// 2 places it after them.
SortGroupSettings NoGroups() {
  SortGroupSettings g;
  g.direc = g.system = g.hidden = g.rdOnly = g.packed = g.log = g.exe = 0;
  for (int& u : g.user) u = 0;
  return g;
}

std::vector<std::string> Sorted(std::vector<FileEntry> entries, const SortOptions& o,
                                ListingMode mode = ListingMode::Directory) {
  FileEntryList list = Listing(std::move(entries), mode);
  SortListing(list, o);
  return Names(list);
}

using Names_ = std::vector<std::string>;

// After "A", '.' sorts before '-' even though its byte value is higher, then come '1' and '_'.
// CompareExtensions weighs only '\', so '/' keeps its byte value and sorts after '.'.
TEST(SortKeys, NameWeightsSeparatorsAndDots) {
  EXPECT_EQ((Names_{"A.TXT", "A-1.TXT", "A1.TXT", "A_B.TXT"}),
            Sorted({Entry("A_B.TXT"), Entry("A1.TXT"), Entry("A-1.TXT"), Entry("A.TXT")}, Options(SortByName, false, NoGroups())));
  EXPECT_EQ(0, CompareNames("abc", "ABC"));
  EXPECT_LT(CompareNames("a\\z", "a!"), 0);   // a separator sorts before everything
  EXPECT_LT(CompareNames("a/z", "a.z"), 0);
  EXPECT_LT(CompareNames("ab", "abc"), 0);    // ending first sorts first
  EXPECT_LT(CompareNames("Z", kHyo), 0);      // lead bytes compare as they are
  EXPECT_LT(CompareNames(kSo, kHyo), 0);      // 0x83 before 0x95
  EXPECT_LT(CompareNames("\x95\x41", kHyo), 0);  // same lead: trail bytes, not upper-cased
  EXPECT_GT(CompareNames("\x95\x61", "\x95\x41"), 0);
  EXPECT_GT(CompareExtensions("/", "."), 0);  // the extension key weighs only '\'
  EXPECT_LT(CompareExtensions("\\", "!"), 0);
}

// "abc" and "ABC" are equal under case folding and keep read order. Descending reverses the whole
// list, ties included.
TEST(SortKeys, EqualNamesKeepReadOrder) {
  EXPECT_EQ((Names_{"abc", "ABC", "b"}), Sorted({Entry("abc"), Entry("b"), Entry("ABC")}, Options(SortByName, false, NoGroups())));
  // Reversed as a whole in descending order.
  EXPECT_EQ((Names_{"b", "ABC", "abc"}), Sorted({Entry("abc"), Entry("b"), Entry("ABC")}, Options(SortByName, true, NoGroups())));
}

TEST(SortKeys, ExtensionThenName) {
  EXPECT_EQ((Names_{"C.A", "A.C", "B.C"}), Sorted({Entry("B.C"), Entry("A.C"), Entry("C.A")}, Options(SortByExtension, false, NoGroups())));
}

// Only the milliseconds differ, so they decide: 500 against 10 puts a after b in ascending order.
TEST(SortKeys, DatesUseMillisecondsForEqualStamps) {
  FileEntry a = Entry("a"), b = Entry("b");
  a.writeTimeSys.year = b.writeTimeSys.year = 2000;
  a.writeTimeSys.milliseconds = 500;
  b.writeTimeSys.milliseconds = 10;
  EXPECT_GT(CompareDates(a, b), 0);
  EXPECT_EQ((Names_{"b", "a"}), Sorted({a, b}, Options(SortByDate, false, NoGroups())));
}

// With the default groups, descending by size reverses only the files. ".." stays first and the
// directory stays ahead of the files.
TEST(SortOrder, DescendingBySizeKeepsParentAndDirectoriesFirst) {
  FileEntry big = Entry("big"), small = Entry("small"), dir = Entry("dir", AttrDirectory);
  big.size = 100;
  small.size = 1;
  EXPECT_EQ((Names_{"..", "dir", "big", "small"}),
            Sorted({Entry("..", AttrDirectory), small, dir, big}, Options(SortBySize, true)));
}

// Hidden is placed after (2), and the group order is applied after the reversal, so A is last in
// both directions.
TEST(SortOrder, HiddenAfterOrdinaryFilesEvenDescending) {
  SortGroupSettings g = NoGroups();
  g.hidden = 2;
  for (bool descending : {false, true}) {
    std::vector<std::string> names =
        Sorted({Entry("A", AttrHidden), Entry("B"), Entry("C")}, Options(SortByName, descending, g));
    EXPECT_EQ("A", names.back()) << descending;
  }
}

// Directories and system entries both go before the rest. Without dirTop the system entry
// outweighs the directory; with dirTop the directory leads.
TEST(SortOrder, DirTopDecidesBetweenSystemAndDirectoryGroups) {
  SortGroupSettings g = NoGroups();
  g.direc = g.system = 1;
  std::vector<FileEntry> entries = {Entry("a", AttrDirectory), Entry("b", AttrSystem), Entry("c")};
  EXPECT_EQ((Names_{"b", "a", "c"}), Sorted(entries, Options(SortByName, false, g, false)));
  EXPECT_EQ((Names_{"a", "b", "c"}), Sorted(entries, Options(SortByName, false, g, true)));
}

// With the default groups, SortNone keeps read order outright. SortByAttributes moves directories
// first but keeps read order inside each group.
TEST(SortOrder, NoneIgnoresGroupingAndAttributesOnlyKeepsReadOrderInGroups) {
  std::vector<FileEntry> entries = {Entry("z"), Entry("d1", AttrDirectory), Entry("a"), Entry("d0", AttrDirectory)};
  EXPECT_EQ((Names_{"z", "d1", "a", "d0"}), Sorted(entries, Options(SortNone)));
  EXPECT_EQ((Names_{"d1", "d0", "z", "a"}), Sorted(entries, Options(SortByAttributes)));
}

// In archive mode the directory entry is sorted by name like a file, so "a.txt" comes first.
TEST(SortOrder, ArchiveListingsDoNotGroupDirectories) {
  std::vector<FileEntry> entries = {Entry("b/", AttrDirectory), Entry("a.txt")};
  EXPECT_EQ((Names_{"a.txt", "b/"}), Sorted(entries, Options(SortByName), ListingMode::Archive));
  EXPECT_EQ((Names_{"b/", "a.txt"}), Sorted(entries, Options(SortByName), ListingMode::Directory));
}

// Without sortListFull only the name part is compared, so y.txt puts b first. With it, the whole
// paths decide.
TEST(SortOrder, ListFilesCompareNamesOrFullPaths) {
  std::vector<FileEntry> entries = {Entry("a\\z.txt"), Entry("b\\y.txt")};
  SortOptions o = Options(SortByName, false, NoGroups());
  EXPECT_EQ((Names_{"b\\y.txt", "a\\z.txt"}), Sorted(entries, o, ListingMode::ListFile));
  o.sortListFull = true;
  EXPECT_EQ((Names_{"a\\z.txt", "b\\y.txt"}), Sorted(entries, o, ListingMode::ListFile));
}

// user[4] maps to UserClass(5), and user[11] keeps its default of 1. The hidden entry gets a lower
// weight than a plain file, and ByWeight puts higher weights first, so it sorts after. A
// ClassUser12 entry weighs one more than a plain file.
TEST(SortGroups, WeightsAndSettingsRoundTrip) {
  SortGroupSettings s;  // the defaults: everything before, user groups 1 and 12 before
  s.hidden = 2;
  s.user[4] = 2;
  GroupBits first, last;
  GroupsFromSettings(s, &first, &last);
  EXPECT_EQ(uint32_t(AttrDirectory | AttrSystem | AttrReadOnly), first.attributes);
  EXPECT_EQ(uint32_t(AttrHidden), last.attributes);
  EXPECT_EQ(uint32_t(UserClass(5)), last.classes);
  SortGroupSettings back = SettingsFromGroups(first, last);
  EXPECT_EQ(2, back.hidden);
  EXPECT_EQ(2, back.user[4]);
  EXPECT_EQ(1, back.user[11]);
  EXPECT_EQ(0x1000000u, GroupWeight(Entry("plain"), first, last, false));
  EXPECT_EQ(0x40000u, GroupWeight(Entry("h", AttrHidden), first, last, false));
  EXPECT_EQ(0x1100000u | 0x80000u, GroupWeight(Entry("d", AttrDirectory | AttrSystem), first, last, true));
  EXPECT_EQ(0x1000001u, GroupWeight(Entry("t", AttrArchive, ClassUser12), first, last, false));
}

// ---- The order as literally defined: repeated stable insertion passes. ----

using Compare = int (*)(const FileEntry&, const FileEntry&, const EffectiveSort&);

// namePartOnly picks the name part over the full stored name as the name key.
std::string_view KeyName(const FileEntry& e, const EffectiveSort& s) { return s.namePartOnly ? e.NamePart() : e.Name(); }
int ByName(const FileEntry& a, const FileEntry& b, const EffectiveSort& s) { return CompareNames(KeyName(a, s), KeyName(b, s)); }
int ByExt(const FileEntry& a, const FileEntry& b, const EffectiveSort&) { return CompareExtensions(a.Extension(), b.Extension()); }
int ByDate(const FileEntry& a, const FileEntry& b, const EffectiveSort&) { return CompareDates(a, b); }
int BySize(const FileEntry& a, const FileEntry& b, const EffectiveSort&) { return CompareSizes(a, b); }
int ByRead(const FileEntry& a, const FileEntry& b, const EffectiveSort&) { return CompareReadOrder(a, b); }
// Inverted so that a higher weight compares as smaller and sorts earlier.
int ByWeight(const FileEntry& a, const FileEntry& b, const EffectiveSort& s) {
  uint32_t wa = GroupWeight(a, s.first, s.last, s.dirTop), wb = GroupWeight(b, s.first, s.last, s.dirTop);
  return wa > wb ? -1 : (wa < wb ? 1 : 0);
}

// A stable insertion sort. An entry moves back only while it is strictly smaller, so equal entries
// keep their current order, and it never passes a parent entry, so ".." stays in front. Because
// each pass is stable, a later pass gives the main key and the earlier passes break its ties.
void InsertionPass(std::vector<FileEntry>& v, Compare cmp, const EffectiveSort& s) {
  for (size_t i = 1; i < v.size(); ++i) {
    if (cmp(v[i], v[i - 1], s) >= 0) continue;
    FileEntry moving = v[i];
    size_t j = i;
    while (j > 0 && !v[j - 1].IsParent() && cmp(moving, v[j - 1], s) < 0) {
      v[j] = v[j - 1];
      --j;
    }
    v[j] = moving;
  }
}

// For SortByExtension the passes {ByName, ByExt} order by extension and then by name. Descending
// reverses the result, ties included, and rotates a trailing ".." back to the front. The group
// pass runs after that, so group order never flips. Other types, such as SortNone and
// SortByAttributes, keep read order before grouping.
std::vector<FileEntry> ReferenceSort(std::vector<FileEntry> v, const EffectiveSort& s) {
  std::vector<Compare> passes;
  switch (s.sortType) {
    case SortByName: passes = {ByName}; break;
    case SortByExtension: passes = {ByName, ByExt}; break;
    case SortByDate: passes = {ByName, ByDate}; break;
    case SortBySize: passes = {ByName, BySize}; break;
    default: passes = {ByRead}; break;
  }
  for (Compare c : passes) InsertionPass(v, c, s);
  if (s.descending) {
    std::reverse(v.begin(), v.end());
    if (!v.empty() && v.back().IsParent()) std::rotate(v.begin(), v.end() - 1, v.end());
  }
  if (s.first.Any() || s.last.Any()) InsertionPass(v, ByWeight, s);
  return v;
}

// The pieces include two-byte characters whose trail byte is a backslash, so the name keys meet
// them. With withPath, a folder prefix using either separator is added.
std::string RandomName(std::mt19937& rng, bool withPath) {
  static const char* const kPieces[] = {"a", "A", "b", "B", ".", "-", "_", "1", "~", "\xb1",
                                        "\x95\x5c", "\x83\x5c", "\x94\x5c", "\x88\x9f", "txt", "TXT", "c"};
  static const char* const kDirs[] = {"", "d\\", "D/", "\x95\x5c\\", "d\\\x83\x5c\\"};
  std::string name;
  if (withPath) name = kDirs[rng() % 5];
  int n = 1 + int(rng() % 4);
  for (int i = 0; i < n; ++i) name += kPieces[rng() % (sizeof kPieces / sizeof *kPieces)];
  return name == ".." ? "..." : name;  // the parent entry is only ever the first one
}

// Each round draws a mode, an optional "..", up to 39 entries and random options, so ties in name,
// size and date are common. A quarter of the rounds clear the groups, so no weight pass runs.
TEST(SortOrder, EqualsTheLiteralInsertionPassesOnRandomListings) {
  std::mt19937 rng(20261212);
  ClassifyOptions classes;
  classes.userExtensions[1] = "txt;c";
  classes.userExtensions[4] = "1";
  const uint32_t kAttributes[] = {AttrArchive, AttrDirectory, AttrHidden, AttrSystem, AttrReadOnly,
                                  AttrHidden | AttrSystem, AttrDirectory | AttrHidden, 0};
  for (int round = 0; round < 3000; ++round) {
    const ListingMode mode = ListingMode(1 + rng() % 3);
    std::vector<FileEntry> entries;
    const bool parent = rng() % 3 != 0;
    if (parent) entries.push_back(Entry("..", AttrDirectory));
    const int n = int(rng() % 40);
    for (int i = 0; i < n; ++i) {
      FileEntry e = Entry(RandomName(rng, mode != ListingMode::Directory), kAttributes[rng() % 8]);
      ClassifyEntry(e, classes);
      // Sizes are 0 to 3, either as they are or times 2^32, so two entries can differ only above
      // the low 32 bits.
      e.size = double(rng() % 4) * (rng() % 2 ? 1.0 : 4294967296.0);
      e.writeTimeSys.year = uint16_t(1999 + rng() % 2);
      e.writeTimeSys.second = uint16_t(rng() % 2);
      e.writeTimeSys.milliseconds = uint16_t(rng() % 2 * 500);
      entries.push_back(e);
    }
    for (uint32_t i = 0; i < entries.size(); ++i) entries[i].readIndex = i;

    SortGroupSettings groups;
    for (int* v : {&groups.direc, &groups.system, &groups.hidden, &groups.rdOnly, &groups.packed, &groups.log, &groups.exe})
      *v = int(rng() % 3);
    for (int& u : groups.user) u = int(rng() % 3);
    SortOptions o = Options(int(rng() % 6), rng() % 2 != 0, groups, rng() % 2 != 0);
    o.groupByAttributes = rng() % 2 != 0;
    o.sortListFull = rng() % 2 != 0;
    if (rng() % 4 == 0) o.groupFirst = o.groupLast = GroupBits{};

    const std::vector<FileEntry> expected = ReferenceSort(entries, EffectiveSortFor(o, mode));
    FileEntryList list = Listing(entries, mode);
    SortListing(list, o);
    // Sorting again from the sorted order (a re-sort) must give the reference of that order.
    std::vector<FileEntry> once(list.Entries().begin(), list.Entries().end());
    ASSERT_EQ(expected.size(), once.size());
    for (size_t i = 0; i < once.size(); ++i)
      ASSERT_EQ(expected[i].readIndex, once[i].readIndex)
          << "round " << round << " type " << o.sortType << " desc " << o.descending << " at " << i;
    // A descending sort has reversed the ties, so sorting that order again can differ from the
    // first result. The reference is therefore rebuilt from once.
    if (o.descending) {
      const std::vector<FileEntry> again = ReferenceSort(once, EffectiveSortFor(o, mode));
      SortListing(list, o);
      size_t i = 0;
      for (const FileEntry& e : list.Entries()) ASSERT_EQ(again[i++].readIndex, e.readIndex) << "re-sort, round " << round;
    }
  }
}

}  // namespace
