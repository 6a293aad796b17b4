// A ZIP64 archive whose first member holds more than 4 GiB, read by the stand-in UNZIP32.DLL.
// The archive is written here byte by byte; the member's zeros are a hole of a sparse file, so
// the archive costs neither disk nor time. A small member behind it lies past 4 GiB.
#include <windows.h>
#include <zlib.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/zip_format.h"
#include "tests/support/scratch.h"
#include "tests/support/unix_tools.h"
#include "tests/win/archlib/standin_library.h"

namespace {

using archlib_test::Names;
using archlib_test::StandInLibrary;
using test_support::ReadFileBytes;
using test_support::RunUnix;

constexpr uint64_t kBigSize = (uint64_t(1) << 32) + 5;
// The CRC-32 of kBigSize zero bytes, worked out once by a plain pass over all of them (some
// seconds: too slow for every run).
constexpr uint32_t kBigCrc = 0xB1C2A1A3u;
constexpr uint32_t kFull32 = 0xFFFFFFFFu;
constexpr uint32_t kLocalSignature = 0x04034b50, kCentralSignature = 0x02014b50;
constexpr uint16_t kVersionZip64 = 45;
constexpr uint16_t kDosTime = 0x6000, kDosDate = 0x5A21;
const char kBigName[] = "zeros.bin";
const char kSmallName[] = "after.txt";
const char kSmallData[] = "the member behind the big one\r\n";

// The CRC-32 of count zero bytes, put together from runs of doubling length (crc32_combine
// takes a 32-bit length in this build, so runs stop at 1 GiB).
uint32_t CrcOfZeros(uint64_t count) {
  constexpr size_t kBlock = 1 << 16;
  constexpr long kLongestRun = 1L << 30;
  const std::vector<unsigned char> zeros(kBlock, 0);
  std::vector<uLong> runCrc{crc32(0, zeros.data(), kBlock)};
  std::vector<long> runLength{long(kBlock)};
  while (runLength.back() < kLongestRun) {
    runCrc.push_back(crc32_combine(runCrc.back(), runCrc.back(), runLength.back()));
    runLength.push_back(runLength.back() * 2);
  }
  uLong crc = crc32(0, nullptr, 0);
  for (size_t k = runLength.size(); k-- > 0;) {
    for (; count >= uint64_t(runLength[k]); count -= runLength[k]) crc = crc32_combine(crc, runCrc[k], runLength[k]);
  }
  return uint32_t(crc32(crc, zeros.data(), uInt(count)));
}

void Put(std::string* out, uint64_t value, int bytes) {
  for (int k = 0; k < bytes; ++k) out->push_back(char((value >> (8 * k)) & 0xFF));
}

// The ZIP64 extended information field with the given 64-bit values.
std::string Zip64Field(const std::vector<uint64_t>& values) {
  std::string f;
  Put(&f, 0x0001, 2);
  Put(&f, values.size() * 8, 2);
  for (uint64_t v : values) Put(&f, v, 8);
  return f;
}

struct Member {
  std::string name;
  uint64_t size;
  uint32_t crc;
  uint64_t offset;  // of its local header
};

// Sizes and the offset that do not fit 32 bits are written as all ones and given in the ZIP64
// field, in the order size, compressed size, offset.
std::string Header(uint32_t signature, const Member& m) {
  const bool bigSize = m.size >= kFull32, bigOffset = m.offset >= kFull32;
  const bool central = signature == kCentralSignature;
  std::vector<uint64_t> wide;
  if (bigSize) wide.insert(wide.end(), {m.size, m.size});
  if (bigOffset && central) wide.push_back(m.offset);
  const std::string extra = wide.empty() ? std::string() : Zip64Field(wide);
  std::string h;
  Put(&h, signature, 4);
  if (central) Put(&h, kVersionZip64, 2);  // made by: MS-DOS
  Put(&h, kVersionZip64, 2);
  Put(&h, 0, 2);  // flags
  Put(&h, 0, 2);  // stored
  Put(&h, kDosTime, 2);
  Put(&h, kDosDate, 2);
  Put(&h, m.crc, 4);
  Put(&h, bigSize ? kFull32 : m.size, 4);
  Put(&h, bigSize ? kFull32 : m.size, 4);
  Put(&h, m.name.size(), 2);
  Put(&h, extra.size(), 2);
  if (central) {
    Put(&h, 0, 2);     // comment
    Put(&h, 0, 2);     // disk
    Put(&h, 0, 2);     // internal attributes
    Put(&h, 0x20, 4);  // archive bit
    Put(&h, bigOffset ? kFull32 : m.offset, 4);
  }
  return h + m.name + extra;
}

// The ZIP64 end record, its locator and the end record for a directory past 4 GiB.
std::string EndRecords(uint64_t count, uint64_t dirOffset, uint64_t dirSize) {
  std::string r;
  Put(&r, 0x06064b50, 4);
  Put(&r, 44, 8);
  Put(&r, kVersionZip64, 2);
  Put(&r, kVersionZip64, 2);
  Put(&r, 0, 4);
  Put(&r, 0, 4);
  Put(&r, count, 8);
  Put(&r, count, 8);
  Put(&r, dirSize, 8);
  Put(&r, dirOffset, 8);
  Put(&r, 0x07064b50, 4);
  Put(&r, 0, 4);
  Put(&r, dirOffset + dirSize, 8);
  Put(&r, 1, 4);
  Put(&r, 0x06054b50, 4);
  Put(&r, 0, 2);
  Put(&r, 0, 2);
  Put(&r, count, 2);
  Put(&r, count, 2);
  Put(&r, dirSize, 4);
  Put(&r, kFull32, 4);
  Put(&r, 0, 2);
  return r;
}

bool WriteAt(HANDLE file, uint64_t offset, const std::string& bytes) {
  LARGE_INTEGER at;
  at.QuadPart = LONGLONG(offset);
  DWORD written = 0;
  return SetFilePointerEx(file, at, nullptr, FILE_BEGIN) &&
         WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr) && written == bytes.size();
}

// Writes the archive: the big member's data is never written, only skipped.
bool WriteSparseArchive(const std::string& path) {
  const Member big{kBigName, kBigSize, CrcOfZeros(kBigSize), 0};
  const std::string bigLocal = Header(kLocalSignature, big);
  const uInt smallSize = sizeof kSmallData - 1;
  const uint32_t smallCrc = uint32_t(crc32(0, reinterpret_cast<const Bytef*>(kSmallData), smallSize));
  const Member small{kSmallName, smallSize, smallCrc, bigLocal.size() + kBigSize};
  const std::string smallPart = Header(kLocalSignature, small) + kSmallData;
  const std::string directory = Header(kCentralSignature, big) + Header(kCentralSignature, small);
  const uint64_t dirOffset = small.offset + smallPart.size();
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool ok = WriteAt(file, 0, bigLocal) &&
                  WriteAt(file, small.offset, smallPart + directory + EndRecords(2, dirOffset, directory.size()));
  CloseHandle(file);
  return ok;
}

// The archive file as the directory reader sees it.
class FileBytes : public zip::Source {
 public:
  explicit FileBytes(const std::string& path)
      : file_(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr)) {}
  ~FileBytes() override { CloseHandle(file_); }
  uint64_t Size() override {
    LARGE_INTEGER size{};
    return GetFileSizeEx(file_, &size) ? uint64_t(size.QuadPart) : 0;
  }
  bool ReadAt(uint64_t offset, void* buffer, size_t size) override {
    LARGE_INTEGER at;
    at.QuadPart = LONGLONG(offset);
    DWORD read = 0;
    return SetFilePointerEx(file_, at, nullptr, FILE_BEGIN) && ReadFile(file_, buffer, DWORD(size), &read, nullptr) &&
           read == size;
  }

 private:
  HANDLE file_;
};

class Zip64LargeMemberTest : public ::testing::Test {
 protected:
  void SetUp() override {
    work_ = test_support::ScratchDir("archlib", ::testing::UnitTest::GetInstance()->current_test_info()->name());
    archive_ = work_ + "\\big.zip";
    ASSERT_TRUE(unzip_.Loaded());
    ASSERT_TRUE(WriteSparseArchive(archive_));
  }
  void TearDown() override { test_support::RemoveTree(work_); }
  std::string work_, archive_;
  StandInLibrary unzip_{"UNZIP32.DLL", "UnZip"};
};

TEST(Zip64CrcOfZerosTest, RunsOfDoublingLengthMakeThePlainCrc) {
  const std::vector<unsigned char> zeros(5 * (1 << 16) + 7, 0);
  EXPECT_EQ(CrcOfZeros(zeros.size()), crc32(0, zeros.data(), uInt(zeros.size())));
  EXPECT_EQ(CrcOfZeros(0), 0u);
  EXPECT_EQ(CrcOfZeros(kBigSize), kBigCrc);
}

// The zeros are a hole: the test stays light on any disk.
TEST_F(Zip64LargeMemberTest, ArchiveTakesNoDiskForTheZeros) {
  ASSERT_EQ(RunUnix(work_, "test $(du -k big.zip | cut -f1) -lt 1024"), 0) << ReadFileBytes(work_ + "\\.unix_output");
}

TEST_F(Zip64LargeMemberTest, ToolsReadTheHandMadeArchive) {
  ASSERT_EQ(RunUnix(work_, "unzip -l big.zip"), 0) << ReadFileBytes(work_ + "\\.unix_output");
  const std::string listing = ReadFileBytes(work_ + "\\.unix_output");
  EXPECT_NE(listing.find("\n4294967301 "), std::string::npos) << listing;
  ASSERT_EQ(RunUnix(work_, "zipinfo -v big.zip zeros.bin"), 0) << ReadFileBytes(work_ + "\\.unix_output");
  const std::string info = ReadFileBytes(work_ + "\\.unix_output");
  EXPECT_NE(info.find("4294967301 bytes"), std::string::npos) << info;
  EXPECT_NE(info.find("b1c2a1a3"), std::string::npos) << info;
  ASSERT_EQ(RunUnix(work_, "unzip -p big.zip after.txt"), 0);
  EXPECT_EQ(ReadFileBytes(work_ + "\\.unix_output"), kSmallData);
}

TEST_F(Zip64LargeMemberTest, StandInListsAndChecksWithoutReadingTheData) {
  EXPECT_TRUE(unzip_.CheckArchive(archive_));
  const std::vector<ArchiveEntryRecord> records = unzip_.List(archive_);
  ASSERT_EQ(Names(records), (std::vector<std::string>{kBigName, kSmallName}));
  const ArchiveEntryRecord& big = records[0];
  // The record's sizes have 32 bits: a bigger size stays at the largest, never wraps to 5.
  EXPECT_EQ(big.originalSize, kFull32);
  EXPECT_EQ(big.compressedSize, kFull32);
  EXPECT_EQ(big.crc, kBigCrc);
  EXPECT_EQ(big.ratio, 1000);
  EXPECT_STREQ(big.method, "Stored");
  EXPECT_EQ(records[1].originalSize, sizeof kSmallData - 1);
}

// What the stand-in reads before it narrows the sizes for the record.
TEST_F(Zip64LargeMemberTest, DirectoryReaderTakesTheSixtyFourBitFields) {
  FileBytes file(archive_);
  std::vector<zip::Entry> entries;
  ASSERT_TRUE(zip::ReadDirectory(file, &entries));
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].size, kBigSize);
  EXPECT_EQ(entries[0].compressedSize, kBigSize);
  uint64_t data = 0;
  EXPECT_TRUE(zip::DataOffset(file, entries[0], &data));
  EXPECT_EQ(data, 30u + sizeof kBigName - 1 + 20);  // the local header, its name and ZIP64 field
  EXPECT_EQ(entries[1].localHeaderOffset, data + kBigSize);
  EXPECT_EQ(entries[1].size, sizeof kSmallData - 1);
}

TEST_F(Zip64LargeMemberTest, StandInExtractsTheMemberPastFourGiB) {
  const std::string out = work_ + "\\out";
  ASSERT_EQ(unzip_.Run("-x --i " + archive_ + " " + out + "\\ " + kSmallName), 0);
  EXPECT_EQ(ReadFileBytes(out + "\\" + kSmallName), kSmallData);
  EXPECT_FALSE(test_support::IsFile(out + "\\" + kBigName));
}

}  // namespace
