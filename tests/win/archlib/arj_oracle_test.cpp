// The stand-in UNARJ32J.DLL against Debian's arj: archives of every method are listed and
// extracted byte for byte, with and without paths; damage, unknown methods and names that
// would leave the destination are refused without touching what is on disk.
#include <windows.h>

#include <gtest/gtest.h>
#include <zlib.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/scratch.h"
#include "tests/support/unix_tools.h"
#include "tests/win/archlib/sample_tree.h"
#include "tests/win/archlib/standin_library.h"

namespace {

using archlib_test::Names;
using archlib_test::Sorted;
using archlib_test::StandInLibrary;
using test_support::ReadFileBytes;
using test_support::RunUnix;
using test_support::WriteFileBytes;

// Result codes the library returns, named after what these tests provoke.
constexpr int kBadData = 0x8015, kBadArchive = 0x8016, kUnsupported = 0x8020;

struct File {
  const char* path;
  std::string bytes;
};

// Text of at least 30000 bytes, 3000 bytes from a linear congruential generator with seed 11 (bits
// 16 to 23 of each state), an empty file, and one file in sub; the same bytes come back on every
// call, so tests call this again to get the expected content.
std::vector<File> Files() {
  std::string text, noise(3000, '\0');
  for (int i = 0; text.size() < 30000; ++i) text += "line " + std::to_string(i * 7 % 1000) + " of the sample\r\n";
  unsigned seed = 11;
  for (char& c : noise) c = char((seed = seed * 1103515245u + 12345u) >> 16);
  return {{"a.txt", text}, {"rand.bin", noise}, {"empty.txt", ""}, {"sub\\b.txt", "below\r\n"}};
}

// The sorted names as the listing gives them, with backslash separators.
const std::vector<std::string> kNames = {"a.txt", "empty.txt", "rand.bin", "sub\\b.txt"};

// Little-endian 16-bit read; the result is uint32_t so that callers can shift it left by 16.
uint32_t Get16(const std::string& b, size_t at) { return uint8_t(b[at]) | uint8_t(b[at + 1]) << 8; }

// Where the basic header of member `index` starts (0 is the first after the main header).
size_t HeaderAt(const std::string& archive, int index) {
  // Each step skips 4 bytes of id and size, the basic header, a 4-byte CRC, a 2-byte
  // extended-header size and the compressed data, whose size is read in two halves at basic-header
  // offsets 12 and 14; for example a 40-byte main header puts member 0 at 50.
  size_t at = 0;
  for (int i = 0; i <= index; ++i) {
    const size_t size = Get16(archive, at + 2);
    const size_t compressed = i == 0 ? 0 : uint32_t(Get16(archive, at + 4 + 12) | Get16(archive, at + 4 + 14) << 16);
    at += 4 + size + 4 + 2 + compressed;  // no extended headers in these archives
  }
  return at;
}

size_t DataAt(const std::string& archive, int index) {
  const size_t at = HeaderAt(archive, index);
  // The data begins right after that member's basic header, its CRC and the 2-byte extended-header
  // size.
  return at + 4 + Get16(archive, at + 2) + 4 + 2;
}

// Changes the basic header of a member and writes its CRC-32 anew, so that only the change
// itself is wrong.
std::string EditMemberHeader(std::string archive, int index, const std::function<void(char* header)>& edit) {
  // The edit is made in place in the basic header, and the CRC-32 over its `size` bytes is then
  // written little-endian right after it.
  const size_t at = HeaderAt(archive, index), size = Get16(archive, at + 2);
  edit(&archive[at + 4]);
  const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(&archive[at + 4]), uInt(size));
  for (int k = 0; k < 4; ++k) archive[at + 4 + size + k] = char(crc >> (8 * k));
  return archive;
}

class ArjOracleTest : public ::testing::Test {
 protected:
  // Each test has its own scratch folder, and the source tree is written from Files().
  void SetUp() override {
    work_ = test_support::ScratchDir("archlib", ::testing::UnitTest::GetInstance()->current_test_info()->name());
    ASSERT_TRUE(arj_.Loaded());
    CreateDirectoryA((work_ + "\\src").c_str(), nullptr);
    CreateDirectoryA((work_ + "\\src\\sub").c_str(), nullptr);
    for (const File& f : Files()) ASSERT_TRUE(WriteFileBytes(work_ + "\\src\\" + f.path, f.bytes));
  }
  // Packs the sample with arj; its files dated long ago.
  std::string Pack(int method) {
    const std::string name = "m" + std::to_string(method) + ".arj";
    const int r = RunUnix(work_, "cd src && find . -exec touch -d 2001-02-03T04:05:06 {} + && arj a -r -y -m" +
                                     std::to_string(method) + " ../" + name + " '*'");
    EXPECT_EQ(r, 0) << ReadFileBytes(work_ + "\\.unix_output");
    return work_ + "\\" + name;
  }
  // The place of a member in the archive's order.
  int IndexOf(const std::string& archive, const std::string& name) {
    const std::vector<std::string> names = Names(arj_.List(archive));
    int i = 0;
    while (i < int(names.size()) && names[size_t(i)] != name) ++i;
    return i;
  }
  std::string work_;
  StandInLibrary arj_{"UNARJ32J.DLL", "Unarj"};
};

TEST_F(ArjOracleTest, EveryMethodIsListedAndExtractedByteForByte) {
  // Methods 0 through 4 are packed and checked in turn.
  for (int method = 0; method <= 4; ++method) {
    const std::string archive = Pack(method);
    const std::string label = "method " + std::to_string(method);
    EXPECT_TRUE(arj_.CheckArchive(archive)) << label;
    EXPECT_EQ(Sorted(Names(arj_.List(archive))), kNames) << label;
    const std::string out = work_ + "\\out" + std::to_string(method);
    // x keeps paths; a result of 0 means every member came out.
    ASSERT_EQ(arj_.Run("x -c -i " + archive + " " + out + "\\"), 0) << label;
    for (const File& f : Files()) {
      bool exists = false;
      EXPECT_EQ(ReadFileBytes(out + "\\" + f.path, &exists), f.bytes) << label << ": " << f.path;
      EXPECT_TRUE(exists) << label << ": " << f.path;
    }
    // The member's time must survive extraction to the second.
    EXPECT_EQ(archlib_test::UnixSeconds(out + "\\a.txt"), archlib_test::UnixSeconds(work_ + "\\src\\a.txt")) << label;
    // The listing gives the same time as a local DOS date and time.
    WIN32_FILE_ATTRIBUTE_DATA source;
    FILETIME local;
    WORD date = 0, time = 0;
    ASSERT_TRUE(GetFileAttributesExA((work_ + "\\src\\a.txt").c_str(), GetFileExInfoStandard, &source));
    // The expected DOS date and time come from the source file's write time turned into local
    // time, so the listing must report local time.
    ASSERT_TRUE(FileTimeToLocalFileTime(&source.ftLastWriteTime, &local) && FileTimeToDosDateTime(&local, &date, &time));
    for (const ArchiveEntryRecord& r : arj_.List(archive)) {
      if (std::string(r.fileName) != "a.txt") continue;
      EXPECT_EQ(r.dosDate, date) << label;
      EXPECT_EQ(r.dosTime, time) << label;
    }
  }
}

TEST_F(ArjOracleTest, CommandEExtractsWithoutPathsAndKeepsNewerFiles) {
  const std::string archive = Pack(1);
  const std::string out = work_ + "\\flat";
  CreateDirectoryA(out.c_str(), nullptr);
  // This file is newer than the members' fixed time, so -u must leave it alone.
  ASSERT_TRUE(WriteFileBytes(out + "\\a.txt", "newer"));  // written now, after the members' time
  ASSERT_EQ(arj_.Run("e -u -jd -i " + archive + " " + out + "\\"), 0);
  EXPECT_EQ(ReadFileBytes(out + "\\a.txt"), "newer");
  EXPECT_EQ(ReadFileBytes(out + "\\b.txt"), "below\r\n");
  // e drops paths: sub's file lands as b.txt directly in the output folder and no sub folder is
  // made.
  EXPECT_EQ(GetFileAttributesA((out + "\\sub").c_str()), INVALID_FILE_ATTRIBUTES);
  // With -c and a.txt named, the newer file is now overwritten with the member's bytes.
  ASSERT_EQ(arj_.Run("e -c -jd -i " + archive + " " + out + "\\ a.txt"), 0);
  EXPECT_EQ(ReadFileBytes(out + "\\a.txt"), Files()[0].bytes);
}

TEST_F(ArjOracleTest, ADamagedMemberLeavesTheExistingFileAsItWas) {
  for (int method : {0, 1, 4}) {
    const std::string packed = Pack(method);
    std::string bytes = ReadFileBytes(packed);
    // XORs byte 200 of a.txt's data with 0x21, so the data no longer matches its CRC.
    bytes[DataAt(bytes, IndexOf(packed, "a.txt")) + 200] ^= 0x21;
    const std::string archive = work_ + "\\damaged.arj";
    ASSERT_TRUE(WriteFileBytes(archive, bytes));
    const std::string out = work_ + "\\kept" + std::to_string(method);
    CreateDirectoryA(out.c_str(), nullptr);
    ASSERT_TRUE(WriteFileBytes(out + "\\a.txt", "before"));
    // The result must be kBadData, and the file already there must still read "before".
    EXPECT_EQ(arj_.Run("x -c -i " + archive + " " + out + "\\ a.txt"), kBadData) << method;
    EXPECT_EQ(ReadFileBytes(out + "\\a.txt"), "before") << method;
    WIN32_FIND_DATAA found;
    HANDLE h = FindFirstFileA((out + "\\*.*").c_str(), &found);
    int count = 0;
    // Counts the entries that do not start with '.', which skips "." and ".."; only a.txt may
    // remain.
    for (bool more = h != INVALID_HANDLE_VALUE; more; more = FindNextFileA(h, &found))
      count += found.cFileName[0] != '.';
    if (h != INVALID_HANDLE_VALUE) FindClose(h);
    EXPECT_EQ(count, 1) << "no temporary file stays behind, method " << method;
  }
}

TEST_F(ArjOracleTest, UnknownMethodsAndEscapingNamesAreRefused) {
  const std::string path = Pack(1), packed = ReadFileBytes(path);
  // The method of a.txt becomes 7.
  const std::string unknown = EditMemberHeader(packed, IndexOf(path, "a.txt"), [](char* h) { h[5] = 7; });
  ASSERT_TRUE(WriteFileBytes(work_ + "\\unknown.arj", unknown));
  EXPECT_TRUE(arj_.CheckArchive(work_ + "\\unknown.arj"));
  // The unknown method gives kUnsupported, yet the other members are still extracted.
  EXPECT_EQ(arj_.Run("x -c -i " + work_ + "\\unknown.arj " + work_ + "\\u\\"), kUnsupported);
  EXPECT_EQ(ReadFileBytes(work_ + "\\u\\rand.bin"), Files()[1].bytes) << "the other members still come out";
  // The name "sub/b.txt" becomes "../bb.txt", one level above the destination.
  std::string escaping = packed;
  const size_t name = escaping.find("sub/b.txt");
  ASSERT_NE(name, std::string::npos);
  // Nine bytes replaced by nine, so no size or offset changes; the stored name uses a forward
  // slash, and the no-op edit that follows only recomputes the header's CRC.
  escaping.replace(name, 9, "../bb.txt");
  escaping = EditMemberHeader(escaping, IndexOf(path, "sub\\b.txt"), [](char*) {});
  ASSERT_TRUE(WriteFileBytes(work_ + "\\escaping.arj", escaping));
  CreateDirectoryA((work_ + "\\e").c_str(), nullptr);
  // The destination is e\in\, so the escaping name would land in e\bb.txt; the run gives
  // kBadArchive, nothing appears there, and a.txt still comes out.
  EXPECT_EQ(arj_.Run("x -c -i " + work_ + "\\escaping.arj " + work_ + "\\e\\in\\"), kBadArchive);
  EXPECT_EQ(GetFileAttributesA((work_ + "\\e\\bb.txt").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(ReadFileBytes(work_ + "\\e\\in\\a.txt"), Files()[0].bytes);
}

}  // namespace
