/*
 * Reads listings through ReadListing and ReadDirectory into a FileEntryList and checks entries,
 * counts, byte totals, classes and recorded message boxes for directories, drive roots, wildcards,
 * system and hidden files, list files and archives. The Read helper fills a ReadRequest whose path
 * points into the caller's string, so that string must outlive the call. SortedNames sorts with
 * the default grouping before comparing, so results do not depend on the order of reading.
 * Archives go through FakeArchive, bound for one test with SetArchiveBindingLookup and the
 * previous lookup put back after the read.
 */
#include <algorithm>
#include <string>

#include "core/sort_order.h"
#include "filer/archive/archive_listing.h"
#include "filer/list/listing_read.h"
#include "listing_fixture.h"

namespace {

using Names = std::vector<std::string>;

// Multibyte names go into every path, so a name holding such a byte must not be split as if the
// byte were a separator.
const std::string kHyo = "表";  // trail byte 0x5C
const std::string kSo = "ソ";
const std::string kNou = "能";

class ListingRead : public ListingFixture {
 protected:
  bool Read(FileEntryList& list, const std::string& path, const char* wildcard = "*.*", bool system = false,
            bool hidden = false) {
    ReadRequest r;
    // r.path borrows the buffer of path, so the request is only valid during this call.
    r.path = path.c_str();
    r.wildcard = wildcard;
    r.showSystem = system;
    r.showHidden = hidden;
    r.classes = &classes_;
    return ReadListing(list, r);
  }
  static Names SortedNames(FileEntryList& list) {
    SortOptions byName;  // directories first, as the default settings group them
    GroupsFromSettings(SortGroupSettings{}, &byName.groupFirst, &byName.groupLast);
    SortListing(list, byName);
    return NamesOf(list);
  }
  ClassifyOptions classes_;
};

TEST_F(ListingRead, SubdirectoryHasParentFirstAndJapaneseNamesWithTrailBackslash) {
  MakeDir(kSo + "dir");
  MakeFile(kHyo + ".txt", "12345");
  MakeFile(kNou + kHyo + ".HLP", "1");
  MakeFile("X.TFL", "[TovakListFile]\r\n");
  FileEntryList list;
  ASSERT_TRUE(Read(list, root_));
  EXPECT_EQ(ListingMode::Directory, list.mode);
  EXPECT_EQ("..", std::string(list.Entries().front().name));
  EXPECT_TRUE(list.Entries().front().IsParent());
  // Five entries: the parent, the directory and the three files.
  EXPECT_EQ(5u, list.Count());
  EXPECT_EQ(4u, list.fileCount);     // without the parent
  // 5 + 1 + 17 bytes: the two data files plus X.TFL, whose header line with its CRLF is 17 bytes.
  EXPECT_EQ(5.0 + 1 + 17, list.totalBytes);  // without directories
  for (const FileEntry& e : list.Entries()) {
    if (std::string(e.name) == kHyo + ".txt") {
      EXPECT_EQ(kHyo, std::string(e.baseName));
      EXPECT_EQ("txt", std::string(e.Extension()));
      // A plain name has no directory part, so its name starts at offset 0.
      EXPECT_EQ(0u, e.nameOffset);
    }
    if (std::string(e.name) == kNou + kHyo + ".HLP") {
      // With default classes_, the .HLP file falls in ClassUser01 and X.TFL in ClassLog.
      EXPECT_EQ(uint32_t(ClassUser01), e.classFlags);
    }
    if (std::string(e.name) == "X.TFL") {
      EXPECT_EQ(uint32_t(ClassLog), e.classFlags);
    }
  }
  EXPECT_EQ(root_, std::string(list.path));
}

TEST_F(ListingRead, RootHasNoParent) {
  FileEntryList list;
  // The first three characters of root_, such as "T:\\", name the drive root, whose listing has no
  // parent entry.
  const std::string root = root_.substr(0, 3);
  ASSERT_TRUE(Read(list, root));
  for (const FileEntry& e : list.Entries()) EXPECT_NE("..", std::string(e.name));
}

TEST_F(ListingRead, WildcardKeepsDirectoriesInDirectoryListings) {
  MakeDir("SUB");
  MakeFile("A.TXT");
  MakeFile("B.DOC");
  MakeFile("README");
  FileEntryList list;
  ASSERT_TRUE(Read(list, root_, "*.TXT"));
  // Directories pass any wildcard; "*." keeps only names with no extension, and a semicolon joins
  // patterns.
  EXPECT_EQ((Names{"..", "SUB", "A.TXT"}), SortedNames(list));
  ASSERT_TRUE(Read(list, root_, "*."));
  EXPECT_EQ((Names{"..", "SUB", "README"}), SortedNames(list));
  ASSERT_TRUE(Read(list, root_, "*.DOC;*.TXT"));
  EXPECT_EQ((Names{"..", "SUB", "A.TXT", "B.DOC"}), SortedNames(list));
}

TEST_F(ListingRead, SystemAndHiddenFilesOnlyWithTheirSwitches) {
  MakeFile("plain.txt");
  MakeFile("sys.txt");
  MakeFile("hid.txt");
  // Some file systems drop these bits; the read-back in SetAttr then makes the test skip instead
  // of fail.
  if (!SetAttr("sys.txt", FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_READONLY) || !SetAttr("hid.txt", FILE_ATTRIBUTE_HIDDEN))
    GTEST_SKIP() << "the test drive keeps no DOS attributes";
  FileEntryList list;
  ASSERT_TRUE(Read(list, root_));
  EXPECT_EQ((Names{"..", "plain.txt"}), SortedNames(list));
  ASSERT_TRUE(Read(list, root_, "*.*", true, false));
  EXPECT_EQ((Names{"..", "sys.txt", "plain.txt"}), SortedNames(list));  // system files grouped first
  ASSERT_TRUE(Read(list, root_, "*.*", true, true));
  // With both switches on, all four entries show, parent included.
  EXPECT_EQ(4u, list.Count());
  // Read-only is cleared, since DeleteFile refuses a read-only file.
  SetAttr("sys.txt", FILE_ATTRIBUTE_NORMAL);
}

TEST_F(ListingRead, MissingDirectoryIsReportedAndLeavesTheListing) {
  MakeFile("a");
  FileEntryList list;
  ASSERT_TRUE(Read(list, root_));
  const uint32_t before = list.Count();
  EXPECT_FALSE(Read(list, At("nope\\deeper")));
  ASSERT_EQ(0u, Boxes().size()) << "a path that is no directory is tried as an archive, which fails quietly";
  // ReadDirectory called directly on a missing directory does report, with exactly one box naming
  // the path.
  ReadRequest r;
  const std::string missing = At("nope");
  r.path = missing.c_str();
  EXPECT_FALSE(ReadDirectory(list, r));
  ASSERT_EQ(1u, Boxes().size());
  EXPECT_EQ("ディレクトリが正しくありません\n  " + missing, Boxes()[0].text);
  // The failed reads leave the earlier listing's entries in place.
  EXPECT_EQ(before, list.Count());
}

TEST_F(ListingRead, ListFileResolvesAgainstItsBaseAndReportsMissingNames) {
  MakeDir("base");
  MakeDir("base\\sub");
  MakeFile("base\\sub\\" + kSo + ".txt", "abc");
  MakeFile("abs.dat", "12");
  // The header names the base in angle brackets; the relative line resolves against it, the
  // absolute line stands alone, and two lines name nothing that exists: a missing file and a
  // 350-character name.
  MakeFile("list.tfl", "[TovakListFile]  <" + At("base") + ">\r\nsub\\" + kSo + ".txt\r\n" + At("abs.dat") +
                           "\r\nsub\\gone.txt\r\n" + std::string(350, 'L') + "\r\n");
  FileEntryList list;
  ASSERT_TRUE(Read(list, At("list.tfl")));
  EXPECT_EQ(ListingMode::ListFile, list.mode);
  EXPECT_EQ(At("base"), std::string(list.listBase));
  // Names are kept as the list file writes them, relative or absolute.
  EXPECT_EQ((Names{"..", "sub\\" + kSo + ".txt", At("abs.dat")}), NamesOf(list));
  EXPECT_EQ(uint32_t(ClassParent | ClassLog), list.Entries().front().classFlags);
  // 3 bytes of the found relative file plus 2 of the absolute one.
  EXPECT_EQ(5.0, list.totalBytes);
  ASSERT_EQ(1u, Boxes().size());
  EXPECT_EQ("Message!", Boxes()[0].caption);
  // Missing names are listed one per line, and the long one appears cut to its first 303
  // characters.
  EXPECT_EQ("リストファイル\n    " + At("list.tfl") + "\nの中の下のファイルは存在しません\n\nsub\\gone.txt\n" +
                std::string(303, 'L') + "\n",
            Boxes()[0].text);
}

TEST_F(ListingRead, ListFileWithManyMissingNamesEndsInDots) {
  std::string text = "[TovakListFile]\r\n";
  for (int i = 0; i < 50; ++i) text += "missing_" + std::to_string(i) + ".txt\r\n";
  MakeFile("many.TFL", text);
  FileEntryList list;
  ASSERT_TRUE(Read(list, At("many.TFL")));
  ASSERT_EQ(1u, Boxes().size());
  const std::string& shown = Boxes()[0].text;
  // With 50 missing names the list is cut off: the last name does not appear and the text ends in
  // twelve dots.
  EXPECT_EQ("............", shown.substr(shown.size() - 12));
  EXPECT_EQ(std::string::npos, shown.find("missing_49"));
  EXPECT_EQ(1u, list.Count());  // only the parent entry
}

TEST_F(ListingRead, BadListFilesFailAndLeaveTheListing) {
  MakeFile("keep.txt");
  MakeFile("noheader.tfl", "C:\\x.txt\r\n");
  // A file not starting with the header, one of binary bytes, and a path that does not exist must
  // all fail, and none of them shows a box.
  MakeFile("binary.tfl", std::string("\x89PNG\r\n\x1a\n\0\0\xff\x95", 12));
  FileEntryList list;
  ASSERT_TRUE(Read(list, root_));
  const Names before = NamesOf(list);
  EXPECT_FALSE(Read(list, At("noheader.tfl")));
  EXPECT_FALSE(Read(list, At("binary.tfl")));
  EXPECT_FALSE(Read(list, At("absent.tfl")));
  EXPECT_EQ(before, NamesOf(list));
  EXPECT_TRUE(Boxes().empty());
}

// A stand-in archiver with fixed members.
class FakeArchive : public ArchiveBinding {
 public:
  bool Usable() override { return true; }
  bool AcceptsFile(const char*) override { return true; }
  // Four members including the directory entry "doc/", each 100 bytes packed into 40; the walk
  // stops early when the callback returns false.
  bool Enumerate(const char*, const std::function<bool(const ArchiveItem&)>& member) override {
    for (const char* path : {"doc/", "doc/a.txt", "b.TXT", "c.bin"}) {
      ArchiveItem item;
      item.path = path;
      item.originalSize = 100;
      item.compressedSize = 40;
      // A DOS date: year 1980 + 20 in bits 9 and up, month 1 from bit 5, day 1 in the low bits.
      item.dosDate = uint16_t((20 << 9) | (1 << 5) | 1);
      if (!member(item)) break;
    }
    return true;
  }
};
FakeArchive g_fake;
// Binds every path to the single fake archiver.
ArchiveBinding* FakeLookup(const char*) { return &g_fake; }

TEST_F(ListingRead, ArchivesFailQuietlyWithoutABindingAndFilterDirectoriesToo) {
  MakeFile("pack.lzh", "not really");
  FileEntryList list;
  // No binding is set yet, so reading the archive fails, and with no box.
  EXPECT_FALSE(Read(list, At("pack.lzh")));
  EXPECT_TRUE(Boxes().empty());

  ArchiveBindingLookup previous = SetArchiveBindingLookup(FakeLookup);
  ASSERT_TRUE(Read(list, At("pack.lzh"), "*.TXT"));
  SetArchiveBindingLookup(previous);
  EXPECT_EQ(ListingMode::Archive, list.mode);
  // *.TXT matches doc/a.txt and b.TXT whatever the case, and drops both the directory doc/ and
  // c.bin.
  EXPECT_EQ((Names{"..", "doc/a.txt", "b.TXT"}), NamesOf(list));
  const FileEntry& summary = list.Entries().front();
  EXPECT_EQ(uint32_t(ClassParent | ClassPacked), summary.classFlags);
  EXPECT_EQ(0u, summary.attributes);
  // The parent entry sums only the members kept: 2 × 100 = 200 bytes, 2 × 40 = 80 packed, and 80
  // of 200 appears as a ratio of 400.
  EXPECT_EQ(200.0, summary.size);
  EXPECT_EQ(80.0, summary.packedSize);
  EXPECT_EQ(400, summary.ratio);
}

}  // namespace
