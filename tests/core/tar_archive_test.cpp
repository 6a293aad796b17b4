/*
 * Checks a ustar-style archive kept in memory: members are appended one at a time as a header
 * block followed by data padded to whole blocks, and an end mark of two zero blocks closes the
 * image. ReadListing walks the header blocks, records each member with the place of its data, and
 * sets endOffset to where the end mark starts, so new members can be appended there after
 * truncating. ParseHeader judges a single block the same way for a reader that meets blocks one at
 * a time. Damaged input is refused with an empty listing, and member names are checked before they
 * may become paths.
 */
#include "core/tar_archive.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "tests/core/oracle_tools.h"

namespace {

// Each member written by these tests gets the same time stamp unless one is given, so the
// read-back time can be compared.
tar::Member FileMember(const std::string& name, uint64_t mtime = 1700000000) {
  tar::Member m;
  m.name = name;
  m.mtime = mtime;
  return m;
}

std::string Archive(const std::vector<std::pair<std::string, std::string>>& files) {
  std::string image;
  // A refused append leaves the image as it was, so the failure is reported without stopping the
  // test.
  for (const auto& f : files) EXPECT_TRUE(tar::AppendMember(&image, FileMember(f.first), f.second)) << f.first;
  tar::AppendEndMark(&image);
  return image;
}

TEST(TarArchive, RoundTripKeepsNamesDataAndTimes) {
  // At 215 bytes the name exceeds the 100-byte name field, so it is stored split at the '/': 120
  // bytes in the prefix field and 94 in the name field.
  const std::string longName = std::string(120, 'a') + "/" + std::string(90, 'b') + ".txt";
  // "表" and "ソ" and "能" end in the byte 0x5C, which must not split or end a name part.
  const std::vector<std::pair<std::string, std::string>> files = {
      {"表示/ソフト能力.txt", "double-byte"}, {"empty", ""}, {longName, std::string(1500, 'z')},
      {"ソ", "x"}};
  std::string image = Archive(files);
  tar::Member dir = FileMember("表示");
  dir.directory = true;
  std::string withDir;
  ASSERT_TRUE(tar::AppendMember(&withDir, dir, ""));
  // The directory header goes in front so that it is the first member listed.
  image = withDir + image;
  // Headers and data padded to whole blocks keep the image a multiple of 512 bytes.
  EXPECT_EQ(image.size() % tar::kBlockSize, 0u);

  tar::Listing listing;
  ASSERT_TRUE(tar::ReadListing(image, &listing));
  ASSERT_EQ(listing.members.size(), files.size() + 1);
  EXPECT_TRUE(listing.members[0].directory);
  EXPECT_EQ(listing.members[0].name, "表示");
  for (size_t i = 0; i < files.size(); ++i) {
    const tar::Member& m = listing.members[i + 1];
    EXPECT_EQ(m.name, files[i].first);
    EXPECT_FALSE(m.directory);
    EXPECT_EQ(m.mtime, 1700000000u);
    EXPECT_EQ(tar::MemberData(image, m), files[i].second);
  }
  // The end mark is the two zero blocks at the end, and endOffset points at the first of them.
  EXPECT_EQ(listing.endOffset, image.size() - 2 * tar::kBlockSize);
}

TEST(TarArchive, AppendingAtTheEndMarkAddsMembers) {
  std::string image = Archive({{"one", "1"}});
  tar::Listing listing;
  ASSERT_TRUE(tar::ReadListing(image, &listing));
  // Cutting the image at endOffset drops the old end mark, so the new member follows the last one
  // and a fresh end mark is written after it.
  image.resize(listing.endOffset);
  ASSERT_TRUE(tar::AppendMember(&image, FileMember("two"), "22"));
  tar::AppendEndMark(&image);
  ASSERT_TRUE(tar::ReadListing(image, &listing));
  ASSERT_EQ(listing.members.size(), 2u);
  EXPECT_EQ(tar::MemberData(image, listing.members[1]), "22");
}

TEST(TarArchive, NameThatFitsNeitherFieldIsRefused) {
  std::string image;
  // 101 bytes with no '/' fit neither the name field nor a split.
  EXPECT_FALSE(tar::AppendMember(&image, FileMember(std::string(101, 'n')), "x"));
  // A prefix of 156 bytes is one too many for the 155-byte prefix field, and nothing is written to
  // the image.
  EXPECT_FALSE(tar::AppendMember(&image, FileMember(std::string(156, 'p') + "/" + "n"), "x"));
  EXPECT_TRUE(image.empty());
}

TEST(TarArchive, DamagedImagesAreRefused) {
  const std::string good = Archive({{"member.txt", std::string(700, 'd')}});
  struct Case {
    const char* what;
    std::string image;
  };
  std::string badSum = good;
  // Changing the first byte of the name without updating the checksum makes the header fail its
  // sum.
  badSum[0] = 'M';
  std::string badSize = good;
  // Offset 124 starts the size field; '9' is no octal digit.
  badSize[124] = '9';
  const Case cases[] = {
      {"empty", ""},
      {"cut in the data", good.substr(0, 512 + 300)},
      {"cut in the header", good.substr(0, 200)},
      {"checksum wrong", badSum},
      {"size not octal", badSize},
      {"not a tar", std::string(1024, 'x')},
  };
  for (const Case& c : cases) {
    tar::Listing listing;
    EXPECT_FALSE(tar::ReadListing(c.image, &listing)) << c.what;
    // A refused image also leaves no members behind from before the failure.
    EXPECT_TRUE(listing.members.empty()) << c.what;
  }
}

// Only zeros may follow the end mark: a file that merely starts with a zero block (a disk
// image, a preallocated file) is no archive, and packing into it would replace its content.
TEST(TarArchive, AfterMembersAnythingMayFollowTheTwoZeroBlocksOfTheEndMark) {
  const std::string good = Archive({{"member.txt", "data"}});
  std::string withData = good + std::string(tar::kBlockSize, '\0');
  // The byte lies in the block after the two zero blocks of the end mark, so the archive is still
  // accepted.
  withData[withData.size() - 10] = 'D';
  std::string image(8 * tar::kBlockSize, '\0');
  // Eight zero blocks with one nonzero byte in the fourth.
  image[3 * tar::kBlockSize] = '\x55';
  struct Case {
    const char* what;
    std::string image;
    bool accepted;
    size_t members;
  };
  const Case cases[] = {
      {"archive padded with zeros", good + std::string(20 * tar::kBlockSize, '\0'), true, 1},
      {"empty archive of zeros only", std::string(20 * tar::kBlockSize, '\0'), true, 0},
      {"data after the end mark", withData, true, 1},
      {"data after one zero block", good.substr(0, good.size() - tar::kBlockSize) + std::string(tar::kBlockSize, 'D'),
       false, 0},
      {"zero block, then data", image, false, 0},
      {"zero block, then a member", std::string(tar::kBlockSize, '\0') + good, false, 0},
  };
  for (const Case& c : cases) {
    tar::Listing listing;
    EXPECT_EQ(tar::ReadListing(c.image, &listing), c.accepted) << c.what;
    EXPECT_EQ(listing.members.size(), c.members) << c.what;
  }
}

TEST(TarArchive, SafeMemberNames) {
  const std::pair<const char*, bool> cases[] = {
      {"a/b.txt", true},  {"表示/ソフト能力.txt", true}, {"ソ/能", true},   {"../x", false},
      {"a/../x", false},  {"/etc/x", false},             {"C:/x", false},   {"a\\..\\x", false},
      {"", false},        {"./x", false},
  };
  // Parent-directory parts with either separator, absolute paths, drive letters, empty names and a
  // leading "./" are refused; double-byte names whose characters end in 0x5C are accepted.
  for (const auto& c : cases) EXPECT_EQ(tar::IsSafeMemberName(c.first), c.second) << c.first;
}

}  // namespace

namespace {

// Header blocks read one at a time, as a streaming reader meets them.
TEST(TarArchive, HeadersReadOneAtATime) {
  std::string image;
  tar::Member file, dir;
  file.name = "表示/ソフト.txt";
  file.mtime = 1700000000;
  dir.name = "d";
  dir.directory = true;
  ASSERT_TRUE(tar::AppendMember(&image, file, "abc"));
  ASSERT_TRUE(tar::AppendMember(&image, dir, ""));
  // A symbolic link with its checksum made anew: passed over; a changed block is damaged.
  std::string link = image.substr(0, tar::kBlockSize);
  // Offset 156 is the type flag; '2' marks a symbolic link.
  link[156] = '2';
  const std::string changed = link;
  unsigned sum = 0;
  // The checksum is the sum of all bytes with the eight checksum bytes counted as spaces.
  for (size_t i = 0; i < tar::kBlockSize; ++i) sum += i >= 148 && i < 156 ? ' ' : static_cast<unsigned char>(link[i]);
  char digits[8];
  snprintf(digits, sizeof digits, "%06o", sum);
  // Six octal digits and the NUL from snprintf replace bytes 148 to 154, leaving byte 155 as it
  // was.
  link.replace(148, 7, digits, 7);
  tar::Member m;
  uint64_t size = 0;
  EXPECT_EQ(tar::ParseHeader(image.substr(0, tar::kBlockSize), &m, &size), tar::HeaderKind::kMember);
  EXPECT_EQ(m.name, file.name);
  EXPECT_EQ(size, 3u);
  // Three bytes of data are padded to one whole block of 512.
  EXPECT_EQ(tar::PaddedSize(size), tar::kBlockSize);
  // The directory header is at block 2 because the file's three bytes take block 1.
  EXPECT_EQ(tar::ParseHeader(image.substr(2 * tar::kBlockSize, tar::kBlockSize), &m, &size), tar::HeaderKind::kMember);
  EXPECT_TRUE(m.directory);
  EXPECT_EQ(tar::ParseHeader(link, &m, &size), tar::HeaderKind::kSkipped);
  EXPECT_EQ(size, 3u) << "its data is passed over";
  EXPECT_EQ(tar::ParseHeader(changed, &m, &size), tar::HeaderKind::kDamaged);
  EXPECT_EQ(tar::ParseHeader(std::string(tar::kBlockSize, '\0'), &m, &size), tar::HeaderKind::kEnd);
  // A block shorter than 512 bytes is damaged.
  EXPECT_EQ(tar::ParseHeader(std::string(100, 'x'), &m, &size), tar::HeaderKind::kDamaged);
}

}  // namespace

namespace {

// Sizes of 8 GiB and more do not fit the eleven octal digits of the size field: cutting the
// digits off stored another size. GNU tar reads the header (its data need not follow to list it).
TEST(TarArchive, SizesOfEightGiBAndMoreAreStoredWhole) {
  // 8 GiB is 2 to the 33rd, which is 8 to the 11th: the first size that needs twelve octal digits,
  // so the sizes straddle the largest value that eleven digits can hold.
  const uint64_t sizes[] = {(uint64_t(8) << 30) - 1, uint64_t(8) << 30, (uint64_t(8) << 30) + 1, uint64_t(100) << 30};
  for (const uint64_t size : sizes) {
    const std::string header = tar::HeaderBlock(FileMember("big.bin"), size);
    ASSERT_EQ(header.size(), tar::kBlockSize);
    tar::Member m;
    uint64_t read = 0;
    ASSERT_EQ(tar::ParseHeader(header, &m, &read), tar::HeaderKind::kMember) << size;
    EXPECT_EQ(read, size);
    // The check against the system tar runs only where that tool is present; the parse check above
    // always runs.
    if (!oracle_tools::HaveTool("tar")) continue;
    oracle_tools::Scratch scratch("tarsize");
    oracle_tools::WriteFile(scratch.Path("big.tar"), header);
    // LC_ALL=C keeps tar's listing in the plain locale, and the size is looked for as a separate
    // word in it.
    oracle_tools::Shell("(LC_ALL=C tar tvf '" + scratch.Path("big.tar") + "' > '" + scratch.Path("out.txt") + "' 2>&1)");
    const std::string listing = oracle_tools::ReadFile(scratch.Path("out.txt"));
    EXPECT_NE(listing.find(" " + std::to_string(size) + " "), std::string::npos) << listing;
  }
}

// "tar cf x.tar ." stores "./" and "./a/b.txt": the members are "a/b.txt", the folder "." none.
TEST(TarArchive, LeadingDotPartsAreNotPartOfTheName) {
  std::string image;
  tar::Member dot = FileMember("./");  // written as tar writes it: a directory named "./"
  dot.directory = true;
  dot.name = ".";
  // The "." directory is written first, as tar writes the archive folder itself.
  ASSERT_TRUE(tar::AppendMember(&image, dot, ""));
  ASSERT_TRUE(tar::AppendMember(&image, FileMember("./a/b.txt"), "b"));
  ASSERT_TRUE(tar::AppendMember(&image, FileMember("././c.txt"), "c"));
  tar::AppendEndMark(&image);
  tar::Listing listing;
  ASSERT_TRUE(tar::ReadListing(image, &listing));
  std::vector<std::string> names;
  for (const tar::Member& m : listing.members) names.push_back(m.name);
  // Reading drops the "." directory and strips every leading "./", also when it repeats.
  EXPECT_EQ(names, (std::vector<std::string>{"a/b.txt", "c.txt"}));
  for (const tar::Member& m : listing.members) EXPECT_TRUE(tar::IsSafeMemberName(m.name)) << m.name;
}

}  // namespace
