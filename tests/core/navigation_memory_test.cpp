/*
 * Checks navigation memory and path helpers. DirHistory keeps the newest 32 visited directories
 * with back and forward moves. CursorMemoList keeps at most 32 per-directory cursor records.
 * dirpath splits, joins and classifies drive and network paths, where a double-byte trail byte
 * 0x5C is never a separator.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/cursor_memo.h"
#include "core/dir_history.h"
#include "core/dir_path.h"

namespace {

TEST(DirHistory, KeepsTheNewest32) {
  DirHistory h;
  // After 33 records the oldest is dropped: entry 0 is D2, and the position rests on the newest,
  // index 31.
  for (int i = 1; i <= 33; ++i) h.Record("C:\\D" + std::to_string(i));
  EXPECT_EQ(32u, h.Count());
  EXPECT_EQ("C:\\D2", h.At(0));
  EXPECT_EQ(31u, h.Position());
}

TEST(DirHistory, ChangingDirectoryAfterGoingBackDropsTheForwardEntries) {
  DirHistory h;
  for (const char* d : {"C:\\A", "C:\\B", "C:\\C"}) h.Record(d);
  std::string where;
  ASSERT_TRUE(h.Back(&where));
  EXPECT_EQ("C:\\B", where);
  // Recording after going back drops everything past the position, then appends: A, B, X.
  h.Record("C:\\X");
  EXPECT_EQ(3u, h.Count());
  EXPECT_FALSE(h.Forward(&where));
  ASSERT_TRUE(h.Back(&where));
  EXPECT_EQ("C:\\B", where);
  ASSERT_TRUE(h.Forward(&where));
  EXPECT_EQ("C:\\X", where);
  // Paths compare without regard to case, so a record equal to the current entry adds nothing.
  h.Record("c:\\x");  // the same as the last one
  EXPECT_EQ(3u, h.Count());
  ASSERT_TRUE(h.Back(&where));
  ASSERT_TRUE(h.Back(&where));
  // A failed Back leaves the out value as it was: "C:\A" from the previous step.
  EXPECT_FALSE(h.Back(&where));
  EXPECT_EQ("C:\\A", where);
}

TEST(CursorMemoList, OneRecordPerDirectoryAndAtMost32) {
  CursorMemoList memo;
  memo.Remember("C:\\A", "x.txt", 3);
  // The directory matches regardless of case, so the second call replaces the first record.
  memo.Remember("c:\\a", "y.txt", 5);
  ASSERT_EQ(1u, memo.Count());
  EXPECT_STREQ("y.txt", memo.Find("C:\\A")->name);
  for (int i = 0; i < 40; ++i) memo.Remember("C:\\D" + std::to_string(i), "n", uint32_t(i));
  EXPECT_EQ(32u, memo.Count());
  // After 40 more directories only 32 records remain, and A, remembered first, is gone.
  EXPECT_EQ(nullptr, memo.Find("C:\\A"));
  EXPECT_EQ(39u, memo.Find("C:\\D39")->firstVisible);
  std::string longName(400, 'n');
  memo.Remember("C:\\L", longName, 0);
  // The name is cut to 263 characters.
  EXPECT_EQ(263u, std::string(memo.Find("C:\\L")->name).size());
}

TEST(DirPath, FormsOfPaths) {
  // Drive and share roots count with or without a separator, and the parent of a root is itself.
  // "\\srv" alone is neither root nor subdirectory, and its last part is "srv". A trailing
  // separator is ignored.
  struct Case { std::string path; bool root, sub; std::string parent, last; } cases[] = {
      {"C:\\", true, false, "C:\\", ""},
      {"C:", true, false, "C:", ""},
      {"C:\\A", false, true, "C:\\", "A"},
      {"C:\\A\\B\\", false, true, "C:\\A", "B"},
      {"\\\\srv\\share", true, false, "\\\\srv\\share", ""},
      {"\\\\srv\\share\\", true, false, "\\\\srv\\share", ""},
      {"\\\\srv\\share\\d", false, true, "\\\\srv\\share", "d"},
      {"\\\\srv", false, false, "\\\\srv", "srv"},
      {"C:\\\x95\x5c\\\x83\x5c", false, true, "C:\\\x95\x5c", "\x83\x5c"},
      {"C:\\\x95\x5c", false, true, "C:\\", "\x95\x5c"},  // the trail byte is no separator
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.root, dirpath::IsRoot(c.path)) << c.path;
    EXPECT_EQ(c.sub, dirpath::IsSubdirectory(c.path)) << c.path;
    EXPECT_EQ(c.parent, dirpath::ParentOf(c.path)) << c.path;
    EXPECT_EQ(c.last, dirpath::LastComponent(c.path)) << c.path;
  }
  // RootOf keeps the letter's case, while DriveLetter gives it in upper case.
  EXPECT_EQ("c:\\", dirpath::RootOf("c:\\x\\y"));
  EXPECT_EQ("\\\\srv\\share", dirpath::RootOf("\\\\srv\\share\\x"));
  EXPECT_EQ('C', dirpath::DriveLetter("c:\\x"));
}

TEST(DirPath, JoinTable) {
  // An absolute name replaces dir, and a name starting with '\' joins to dir's root: the drive, or
  // the share for a network path. An empty dir gives the name alone.
  struct Case { std::string dir, name, joined; } cases[] = {
      {"C:\\", "a", "C:\\a"},
      {"C:\\d", "a", "C:\\d\\a"},
      {"C:\\\x95\x5c", "a", "C:\\\x95\x5c\\a"},  // ends in a trail byte, not a separator
      {"D:\\base", "E:\\x", "E:\\x"},
      {"D:\\base", "\\x", "D:\\x"},
      {"\\\\s\\sh", "\\x", "\\\\s\\sh\\x"},
      {"\\\\s\\\x83\x5c\\d", "\\x", "\\\\s\\\x83\x5c\\x"},  // a share "ソ": its trail byte stays
      {"", "x", "x"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.joined, dirpath::Join(c.dir, c.name)) << c.dir << " + " << c.name;
}

// A separator is added unless the path ends in one of its own: the trail byte 0x5C of "表"
// is no separator.
TEST(DirPath, WithSeparator) {
  struct Case {
    const char* path;
    const char* with;
  } cases[] = {
      {"", ""},
      {"C:", "C:\\"},
      {"C:\\", "C:\\"},
      {"\\\\srv\\share", "\\\\srv\\share\\"},
      {"\\\\srv\\\x95\x5c", "\\\\srv\\\x95\x5c\\"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.with, dirpath::WithSeparator(c.path)) << c.path;
  EXPECT_EQ("C:\\", dirpath::RootWithSeparator("C:\\a\\b"));
  EXPECT_EQ("\\\\srv\\\x95\x5c\\", dirpath::RootWithSeparator("\\\\srv\\\x95\x5c\\x"));
  // A relative path has no root, so the result is empty.
  EXPECT_EQ("", dirpath::RootWithSeparator("relative"));
}

}  // namespace
