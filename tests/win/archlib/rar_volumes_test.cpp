// The stand-in UNRAR32.DLL on RAR 4 sets of volumes the archiver itself wrote (libarchive's
// samples), whose members are stored and split across volumes: given the first volume, it
// extracts every member whole from the volumes that follow, and a member whose data a later
// volume holds changed is damaged and not written. The listing tells each such member's whole
// packed size and CRC.
#include <windows.h>

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "tests/support/scratch.h"
#include "tests/win/archlib/libarchive_samples.h"
#include "tests/win/archlib/standin_library.h"

namespace {

using archlib_test::LibarchiveSample;
using archlib_test::StandInLibrary;
using test_support::ReadFileBytes;
using test_support::WriteFileBytes;

constexpr int kBadData = 0x8015;

// Every file of these sets is a copy of one page: its size and the CRC the archiver wrote into
// the header of each member's last piece.
constexpr size_t kPageSize = 20111;
constexpr uLong kPageCrc = 0x5E05A663;

struct VolumeSet {
  const char* stem;  // the volumes are STEM.partN.rar
  int volumes;
  int digits;  // of N
  std::vector<std::string> files;
  std::string damagedFile;  // the file whose data the middle of the second volume holds
};
const VolumeSet kSets[] = {
    {"test_rar_multivolume_single_file", 3, 1, {"LibarchiveAddingTest.html"}, "LibarchiveAddingTest.html"},
    {"test_rar_multivolume_multiple_files",
     6,
     1,
     {"LibarchiveAddingTest2.html", "LibarchiveAddingTest.html"},
     "LibarchiveAddingTest2.html"},
    {"test_rar_multivolume_uncompressed_files",
     10,
     2,
     {"testdir\\LibarchiveAddingTest2.html", "testdir\\testsubdir\\LibarchiveAddingTest2.html",
      "LibarchiveAddingTest2.html", "testdir\\LibarchiveAddingTest.html", "testdir\\testsubdir\\LibarchiveAddingTest.html",
      "LibarchiveAddingTest.html"},
     "testdir\\LibarchiveAddingTest2.html"},
};

std::string VolumeName(const VolumeSet& set, int n) {
  std::string number = std::to_string(n);
  number.insert(0, size_t(set.digits) - number.size(), '0');
  return std::string(set.stem) + ".part" + number + ".rar";
}

class RarVolumesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    work_ = test_support::ScratchDir("archlib", ::testing::UnitTest::GetInstance()->current_test_info()->name());
    ASSERT_TRUE(rar_.Loaded());
    ASSERT_FALSE(archlib_test::LibarchiveSampleDir().empty()) << "libarchive's source package is not unpacked";
  }
  // Writes the set's volumes into a folder of their own, the second one changed when asked;
  // returns the first volume's path.
  std::string WriteSet(const VolumeSet& set, const std::string& folder, bool changeSecond) {
    const std::string dir = work_ + "\\" + folder;
    CreateDirectoryA(dir.c_str(), nullptr);
    for (int n = 1; n <= set.volumes; ++n) {
      std::string bytes = LibarchiveSample(VolumeName(set, n));
      EXPECT_FALSE(bytes.empty()) << VolumeName(set, n);
      if (n == 2 && changeSecond && !bytes.empty()) bytes[bytes.size() / 2] ^= 0x20;
      EXPECT_TRUE(WriteFileBytes(dir + "\\" + VolumeName(set, n), bytes));
    }
    return dir + "\\" + VolumeName(set, 1);
  }
  static void ExpectPage(const std::string& path, const std::string& label) {
    bool exists = false;
    const std::string bytes = ReadFileBytes(path, &exists);
    ASSERT_TRUE(exists) << label;
    EXPECT_EQ(bytes.size(), kPageSize) << label;
    EXPECT_EQ(crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), uInt(bytes.size())), kPageCrc) << label;
  }
  std::string work_;
  StandInLibrary rar_{"UNRAR32.DLL", "Unrar"};
};

TEST_F(RarVolumesTest, StoredMembersSplitAcrossVolumesExtractWhole) {
  for (const VolumeSet& set : kSets) {
    const std::string first = WriteSet(set, set.stem, false);
    const std::string out = work_ + "\\out_" + set.stem;
    EXPECT_EQ(rar_.Run("-x -o " + first + " " + out + "\\"), 0) << set.stem;
    for (const std::string& file : set.files) ExpectPage(out + "\\" + file, std::string(set.stem) + ": " + file);
  }
}

// Stored pieces add up to the file; the CRC is the one of the whole file, not of a piece.
TEST_F(RarVolumesTest, TheListingTellsASplitMembersWholePackedSizeAndCrc) {
  for (const VolumeSet& set : kSets) {
    const std::string first = WriteSet(set, set.stem, false);
    size_t pages = 0;
    for (const ArchiveEntryRecord& r : rar_.List(first)) {
      const std::string name = r.fileName;
      if (name.size() < 5 || name.compare(name.size() - 5, 5, ".html") != 0) continue;
      ++pages;
      EXPECT_EQ(r.originalSize, kPageSize) << set.stem << ": " << name;
      EXPECT_EQ(r.compressedSize, kPageSize) << set.stem << ": " << name;
      EXPECT_EQ(r.crc, kPageCrc) << set.stem << ": " << name;
    }
    EXPECT_EQ(pages, set.files.size()) << set.stem;
  }
}

TEST_F(RarVolumesTest, AStoredMemberWhosePieceInALaterVolumeChangedIsDamagedAndNotWritten) {
  for (const VolumeSet& set : kSets) {
    const std::string first = WriteSet(set, std::string("changed_") + set.stem, true);
    const std::string out = work_ + "\\out_" + set.stem;
    EXPECT_EQ(rar_.Run("-x -o " + first + " " + out + "\\"), kBadData) << set.stem;
    EXPECT_FALSE(test_support::IsFile(out + "\\" + set.damagedFile)) << set.stem;
    for (const std::string& file : set.files)
      if (file != set.damagedFile) ExpectPage(out + "\\" + file, std::string(set.stem) + ": " + file);
  }
}

}  // namespace
