#include "core/cab_format.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using zip::MemorySource;

std::string StoredCabinet(const std::vector<cab::File>& files, const std::string& data) {
  const std::string block = cab::DataBlockHeader(data, uint16_t(data.size())) + data;
  const size_t headers = cab::HeaderRecords(0, cab::kNone, 1, files).size();
  return cab::HeaderRecords(uint32_t(headers + block.size()), cab::kNone, 1, files) + block;
}

TEST(CabFormat, WrittenTablesReadBack) {
  cab::File a, b;
  a.name = "表示\\ソフト.txt";
  a.size = 3;
  a.dosDate = 0x5A21;
  a.attributes = 0x20;
  b.name = "b";
  b.size = 2;
  b.folderOffset = 3;
  MemorySource source(StoredCabinet({a, b}, "abcde"));
  cab::Cabinet cabinet;
  ASSERT_TRUE(cab::ReadCabinet(source, &cabinet));
  ASSERT_EQ(cabinet.folders.size(), 1u);
  EXPECT_EQ(cabinet.folders[0].Type(), cab::kNone);
  EXPECT_EQ(cabinet.folders[0].dataCount, 1);
  ASSERT_EQ(cabinet.files.size(), 2u);
  EXPECT_EQ(cabinet.files[0].name, a.name);
  EXPECT_EQ(cabinet.files[0].dosDate, 0x5A21);
  EXPECT_EQ(cabinet.files[1].folderOffset, 3u);
  cab::DataHeader data;
  ASSERT_TRUE(cab::ReadDataHeader(source, cabinet.folders[0].firstData, &data));
  EXPECT_EQ(data.compressed, 5);
  EXPECT_EQ(data.uncompressed, 5);
}

// The checksum: words XORed, the tail's first byte highest, then the two sizes folded in.
TEST(CabFormat, DataChecksum) {
  EXPECT_EQ(cab::DataChecksum("", 0), 0u);
  // "abcd" is the word 0x64636261; the sizes 4 and 4 are the word 0x00040004.
  EXPECT_EQ(cab::DataChecksum("abcd", 4), 0x64636261u ^ 0x00040004u);
  // A tail of "ab": 0x6162; sizes 2 and 9: 0x00090002.
  EXPECT_EQ(cab::DataChecksum("ab", 9), 0x6162u ^ 0x00090002u);
  const std::string header = cab::DataBlockHeader("abcd", 4);
  EXPECT_EQ(header.substr(0, 4), std::string("\x65\x62\x67\x64", 4));
}

TEST(CabFormat, DamagedOrContinuedCabinetsAreRefused) {
  cab::File a;
  a.name = "a";
  a.size = 1;
  const std::string good = StoredCabinet({a}, "x");
  cab::Cabinet cabinet;
  std::string notCab = good;
  notCab[0] = 'X';
  std::string continued = good;
  continued[30] = 0x2;  // a next cabinet
  std::string nameless = good.substr(0, good.find('a', 44));  // the name runs into the end
  for (const std::string& bytes : {notCab, continued, nameless, good.substr(0, 20)}) {
    MemorySource source(bytes);
    EXPECT_FALSE(cab::ReadCabinet(source, &cabinet));
  }
}

}  // namespace
