/*
 * Checks that FileEntry splits names into directory, base and extension without breaking
 * double-byte characters, and that it fills entries from directory search data and archive items,
 * classes them by extension lists and packs time stamps. FileEntryList is checked for its
 * one-based cursor, the name-length maxima it keeps as entries are appended, and its read guard.
 * The last test turns DOS dates into times with DosDateTimeToTimes and checks that
 * BreakDownFileTime gives back the same calendar fields.
 */
#include "core/file_entry.h"

#include <gtest/gtest.h>

#include <string>

#include "core/file_entry_list.h"

namespace {

// Both are double-byte characters whose trail byte 0x5C equals '\\', so no name split may take it
// for a path separator.
const std::string kHyo = "\x95\x5c";
const std::string kSo = "\x83\x5c";

// Builds an entry as a directory listing would, with read index 0 and the given class lists.
FileEntry Found(const std::string& name, uint32_t attributes, const ClassifyOptions& classes = {}) {
  FoundFile f;
  f.name = name;
  f.attributes = attributes;
  return FileEntry::FromFound(f, 0, classes);
}

// nameOffset is where the last path part starts, and the base ends at that part's last '.'. A
// closing '/' starts no part, so "dir/sub/" gives 4; kHyo plus '\\' gives 2 + 1 = 3.
TEST(FileEntry, NameSplitTable) {
  struct Case { std::string name; uint32_t nameOffset; std::string base, ext; } cases[] = {
      {"A.TXT", 0, "A", "TXT"},
      {"README", 0, "README", ""},
      {"a.tar.gz", 0, "a.tar", "gz"},
      {"..", 0, "..", ""},
      {"dir\\sub\\f.c", 8, "f", "c"},
      {"dir/sub/", 4, "sub/", ""},
      {kHyo + "\\" + kSo + ".txt", 3, kSo, "txt"},
      {kHyo + kSo, 0, kHyo + kSo, ""},             // trail bytes are no separators
      {"x\\" + kHyo + "." + kSo, 2, kHyo, kSo},
  };
  for (const Case& c : cases) {
    FileEntry e;
    e.SetName(c.name);
    EXPECT_EQ(c.nameOffset, e.nameOffset) << c.name;
    EXPECT_EQ(c.base, std::string(e.baseName)) << c.name;
    EXPECT_EQ(c.ext, std::string(e.Extension())) << c.name;
  }
}

TEST(FileEntry, LongNamesAreCutOnCharacterBoundaries) {
  std::string name = "a";
  while (name.size() < 400) name += kHyo;
  FileEntry e;
  e.SetName(name);
  EXPECT_EQ(303u, strlen(e.name));  // 1 + 151 characters of 2 bytes
  EXPECT_LE(strlen(e.baseName), 261u);
  // The cut base name never ends in the lead byte 0x95 without its trail byte.
  EXPECT_NE('\x95', e.baseName[strlen(e.baseName) - 1]);
}

TEST(FileEntry, FromFoundData) {
  FoundFile f;
  f.name = "LongFileName.Text";
  f.sizeHigh = 1;
  f.sizeLow = 5;
  f.attributes = 0;
  FileEntry e = FileEntry::FromFound(f, 7, ClassifyOptions{});
  // The size is sizeHigh times 2^32 plus sizeLow: 4294967296 + 5.
  EXPECT_EQ(4294967301.0, e.size);
  EXPECT_EQ("LongFileName.Te", std::string(e.shortName));  // first 15 bytes
  EXPECT_EQ(uint32_t(AttrNormal), e.attributes);
  EXPECT_EQ(7u, e.readIndex);
  EXPECT_EQ(1u, e.real);
  EXPECT_EQ(uint32_t(ClassParent), Found("..", AttrDirectory).classFlags);
}

// OLD.BAK gets ClassUser12 though no list names BAK, TFL goes to ClassLog ahead of the user list,
// and ZIP counts as packed only once its archive library is marked loaded.
TEST(FileEntry, ClassificationTable) {
  ClassifyOptions classes;
  classes.userExtensions[0] = "HLP;TFL";
  classes.archiveExtensions[1] = "ZIP;JAR";
  struct Case { std::string name; uint32_t attributes; uint32_t classFlags; } cases[] = {
      {"X.HLP", 0x20, ClassUser01},
      {"X.TFL", 0x20, ClassLog},     // even though TFL is also in a user list
      {"x.tfl", 0x20, ClassLog},
      {"RUN.EXE", 0x20, ClassExe},
      {"OLD.BAK", 0x20, ClassUser12},
      {"A.ZIP", 0x20, 0},            // no archive library is loaded
      {"SUB.EXE", 0x10, ClassExe},   // directories are classified the same way
      {"PLAIN.TXT", 0x20, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.classFlags, Found(c.name, c.attributes, classes).classFlags) << c.name;
  classes.archiveLoaded[1] = true;
  EXPECT_EQ(uint32_t(ClassPacked), Found("A.ZIP", 0x20, classes).classFlags);
}

// Flags of 8 or more are left as they are; below 8 the extension lists still add their class.
TEST(FileEntry, ClassAlreadySetInTheLowBitsIsKept) {
  ClassifyOptions classes;
  FileEntry e;
  e.SetName("X.EXE");
  e.classFlags = ClassUser12;  // 0x10: already >= 8
  ClassifyEntry(e, classes);
  EXPECT_EQ(uint32_t(ClassUser12), e.classFlags);
  e.classFlags = ClassParent | ClassLog;  // 5: below 8, so the lists still apply
  ClassifyEntry(e, classes);
  EXPECT_EQ(uint32_t(ClassParent | ClassLog | ClassExe), e.classFlags);
}

TEST(FileEntry, PackedStampCountsEveryMonthAs31Days) {
  EntrySystemTime t;
  t.year = 2000; t.month = 2; t.day = 29; t.hour = 12; t.minute = 34; t.second = 56; t.milliseconds = 999;
  // The year counts from 1980, every month is taken as 31 days, and milliseconds are dropped.
  const uint32_t expected = (((((20u * 12 + 2) * 31 + 29) * 24 + 12) * 60 + 34) * 60 + 56);
  EXPECT_EQ(expected, PackTimeStamp(t));
  // Only the year is set, so the expected value needs every other field to add zero: a year offset
  // of -1 gives -12*31*24*3600, taken modulo 2^32.
  EntrySystemTime before1980;
  before1980.year = 1979;
  EXPECT_EQ(uint32_t(-12 * 31 * 24 * 3600), PackTimeStamp(before1980));  // wraps around
}

TEST(FileEntry, FromArchiveItem) {
  ArchiveItem item;
  item.path = "src/" + kSo + "/";
  item.attribute = "--rA";
  item.method = "-lh5-TOOLONG";
  item.originalSize = 1000;
  item.compressedSize = 400;
  item.ratio = 400;
  item.dosDate = uint16_t(((2001 - 1980) << 9) | (3 << 5) | 4);
  item.dosTime = uint16_t((5 << 11) | (6 << 5) | 7);
  FileEntry e = FileEntry::FromArchiveItem(item, 3, ClassifyOptions{});
  // The path ends in '/' and the entry comes back as a directory; "--rA" adds read-only and
  // archive.
  EXPECT_EQ(uint32_t(AttrDirectory | AttrReadOnly | AttrArchive), e.attributes);
  EXPECT_EQ(4u, e.nameOffset);
  EXPECT_EQ("", std::string(e.shortName));
  EXPECT_EQ("-lh5-TOO", std::string(e.archiveMethod));
  EXPECT_EQ(2001, e.writeTimeSys.year);
  // DOS times hold seconds halved, so the stored 7 reads back as 14.
  EXPECT_EQ(14, e.writeTimeSys.second);
  EXPECT_EQ(400.0, e.packedSize);
  // 2001-03-04 05:06:14 in 100 ns units since 1601.
  const uint64_t ticks = (uint64_t(e.writeTime.high) << 32) | e.writeTime.low;
  EXPECT_EQ(126281559740000000ull, ticks);
}

// Seek is one-based, so with three entries 0 and 4 are refused. The maxima come from
// "dir\\longer.c": name 12, prefix 4, tail 8, base 6.
TEST(FileEntryList, PositionAndMaxima) {
  FileEntryList list;
  for (const char* n : {"a.txt", "dir\\longer.c", "b"}) {
    FileEntry e;
    e.SetName(n);
    list.Append(e);
  }
  EXPECT_EQ(12u, list.maxNameLen);
  EXPECT_EQ(4u, list.maxDirPrefix);
  EXPECT_EQ(8u, list.maxTailLen);
  EXPECT_EQ(6u, list.maxBaseLen);
  EXPECT_EQ(3u, list.maxExtLen);
  EXPECT_FALSE(list.Seek(0));
  EXPECT_FALSE(list.Seek(4));
  ASSERT_TRUE(list.Seek(3));
  EXPECT_FALSE(list.Next());
  FileEntry parent;
  parent.SetName("..");
  ASSERT_TRUE(list.Seek(1));
  // Inserting ".." before the first entry moves the current one to index 2.
  list.InsertBefore(parent);
  EXPECT_EQ(2u, list.CurrentIndex());
  EXPECT_EQ("a.txt", std::string(list.Current()->name));
  ASSERT_TRUE(list.Seek(1));
  EXPECT_EQ("..", std::string(list.Current()->name));
  ASSERT_TRUE(list.Seek(3));
  // Removing the current entry makes the one after it current.
  EXPECT_TRUE(list.RemoveCurrent());
  EXPECT_EQ("b", std::string(list.Current()->name));
  EXPECT_TRUE(list.Previous());
  EXPECT_EQ("a.txt", std::string(list.Current()->name));
  // FindName ignores case and returns the one-based index.
  EXPECT_EQ(3u, list.FindName("B"));
  list.Clear();
  EXPECT_EQ(0u, list.Count());
  EXPECT_EQ(0u, list.maxNameLen);
  EXPECT_EQ(nullptr, list.Current());
}

// A second guard on a list that is already held is not acquired; once both guards end, idle reads
// 1.
TEST(FileEntryList, ReadGuardRefusesReentry) {
  FileEntryList list;
  {
    ListReadGuard outer(list);
    EXPECT_TRUE(outer.Acquired());
    ListReadGuard inner(list);
    EXPECT_FALSE(inner.Acquired());
  }
  EXPECT_EQ(1u, list.idle);
}

}  // namespace

namespace {

// The years run up to 2107, the last one a 7-bit DOS year can hold, and 2000-02-29 and 2100-03-01
// test the leap-year rules.
TEST(FileTimes, BreakDownMatchesTheCalendar) {
  struct Case { int year, month, day, hour, minute, second; } cases[] = {
      {1980, 1, 1, 0, 0, 0}, {2000, 2, 29, 23, 59, 58}, {2001, 3, 4, 5, 6, 14},
      {2026, 12, 12, 13, 26, 46}, {2100, 3, 1, 12, 0, 0}, {2107, 12, 31, 23, 59, 58},
  };
  for (const Case& c : cases) {
    EntryFileTime ft;
    EntrySystemTime expected;
    DosDateTimeToTimes(uint16_t(((c.year - 1980) << 9) | (c.month << 5) | c.day),
                       uint16_t((c.hour << 11) | (c.minute << 5) | (c.second / 2)), &ft, &expected);
    const EntrySystemTime t = BreakDownFileTime(ft);
    EXPECT_EQ(expected.year, t.year) << c.year;
    EXPECT_EQ(expected.month, t.month) << c.year;
    EXPECT_EQ(expected.day, t.day) << c.year;
    EXPECT_EQ(expected.dayOfWeek, t.dayOfWeek) << c.year;
    EXPECT_EQ(expected.hour, t.hour) << c.year;
    EXPECT_EQ(expected.minute, t.minute) << c.year;
    EXPECT_EQ(expected.second, t.second) << c.year;
  }
  const EntrySystemTime start = BreakDownFileTime(EntryFileTime{10000u * 1234u, 0});  // 1.234 s in
  EXPECT_EQ(1601, start.year);
  EXPECT_EQ(1, start.dayOfWeek);  // a Monday
  EXPECT_EQ(1, start.second);
  EXPECT_EQ(234, start.milliseconds);
}

}  // namespace
