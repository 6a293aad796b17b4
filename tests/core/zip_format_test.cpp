#include "core/zip_format.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using zip::MemorySource;

zip::Entry Stored(const std::string& name, const std::string& data) {
  zip::Entry e;
  e.name = name;
  e.size = e.compressedSize = data.size();
  e.crc = 0x12345678;
  e.dosDate = 0x5A21;
  e.dosTime = 0x6000;
  e.hasUnixTime = true;
  e.unixTime = 1700000000;
  return e;
}

// An archive of stored members, laid out by the writer's functions, behind a prefix.
std::string Archive(const std::string& prefix, std::vector<std::pair<zip::Entry, std::string>> members) {
  std::string bytes = prefix, directory;
  for (auto& m : members) {
    m.first.localHeaderOffset = bytes.size();
    bytes += zip::LocalHeader(m.first) + m.second;
    directory += zip::CentralHeader(m.first);
  }
  const uint64_t at = bytes.size();
  return bytes + directory + zip::EndRecords(members.size(), at, directory.size());
}

TEST(ZipFormat, WrittenDirectoryReadsBack) {
  for (const std::string& prefix : {std::string(), std::string(1000, 'M')}) {
    MemorySource source(Archive(prefix, {{Stored("表示/ソフト.txt", "abc"), "abc"}, {Stored("dir/", ""), ""}}));
    std::vector<zip::Entry> entries;
    ASSERT_TRUE(zip::ReadDirectory(source, &entries));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "表示/ソフト.txt");
    EXPECT_FALSE(entries[0].utf8);
    EXPECT_EQ(entries[0].size, 3u);
    EXPECT_EQ(entries[0].crc, 0x12345678u);
    EXPECT_EQ(entries[0].dosDate, 0x5A21);
    EXPECT_TRUE(entries[0].hasUnixTime);
    EXPECT_EQ(entries[0].unixTime, 1700000000u);
    EXPECT_FALSE(entries[0].IsDirectory());
    EXPECT_TRUE(entries[1].IsDirectory());
    // The stub in front shifts the offsets; the data is found all the same.
    uint64_t offset = 0;
    ASSERT_TRUE(zip::DataOffset(source, entries[0], &offset));
    char data[3];
    ASSERT_TRUE(source.ReadAt(offset, data, 3));
    EXPECT_EQ(std::string(data, 3), "abc") << prefix.size();
  }
}

void Put16(std::string* s, uint32_t v) { s->append({char(v & 0xFF), char(v >> 8 & 0xFF)}); }
void Put32(std::string* s, uint32_t v) { Put16(s, v & 0xFFFF), Put16(s, v >> 16); }
void Put64(std::string* s, uint64_t v) { Put32(s, uint32_t(v)), Put32(s, uint32_t(v >> 32)); }

// A central header whose sizes live in the ZIP64 field, as tools write members of 4 GiB.
TEST(ZipFormat, Zip64SizesAndUnicodePathAreRead) {
  zip::Entry e = Stored("big", "");
  e.hasUnixTime = false;
  std::string bytes = zip::LocalHeader(e);
  std::string central;
  Put32(&central, 0x02014b50);
  Put16(&central, 0x031E);
  Put16(&central, 45);
  Put16(&central, 0);
  Put16(&central, 8);
  Put32(&central, 0), Put32(&central, 0);
  Put32(&central, 0xFFFFFFFF), Put32(&central, 0xFFFFFFFF);
  const std::string name = "x";
  std::string extra;
  Put16(&extra, 0x0001), Put16(&extra, 16), Put64(&extra, 5000000000ULL), Put64(&extra, 4000000000ULL);
  // The Unicode path field, checked against the CRC of the stored name "x".
  const std::string utf8 = "\xE8\xA1\xA8.txt";
  Put16(&extra, 0x7075), Put16(&extra, uint32_t(5 + utf8.size()));
  extra.push_back(1), Put32(&extra, 0x8CDC1683), extra += utf8;
  Put16(&central, uint32_t(name.size())), Put16(&central, uint32_t(extra.size())), Put16(&central, 0);
  Put16(&central, 0), Put16(&central, 0), Put32(&central, 0), Put32(&central, 0);
  central += name + extra;
  const uint64_t at = bytes.size();
  bytes += central + zip::EndRecords(1, at, central.size());
  MemorySource source(bytes);
  std::vector<zip::Entry> entries;
  ASSERT_TRUE(zip::ReadDirectory(source, &entries));
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].size, 5000000000ULL);
  EXPECT_EQ(entries[0].compressedSize, 4000000000ULL);
  EXPECT_EQ(entries[0].name, utf8);
  EXPECT_TRUE(entries[0].utf8);
}

// More members than the 16-bit count holds go to the ZIP64 end record, whose count is read:
// here it promises members the directory does not have.
TEST(ZipFormat, Zip64EndRecordCountIsHonoured) {
  const std::string bytes = zip::EndRecords(0x10000, 0, 0);
  EXPECT_EQ(bytes.size(), 56u + 20u + 22u);
  MemorySource source(bytes);
  std::vector<zip::Entry> entries;
  EXPECT_FALSE(zip::ReadDirectory(source, &entries));
  MemorySource empty(zip::EndRecords(0, 0, 0));
  EXPECT_TRUE(zip::ReadDirectory(empty, &entries));
  EXPECT_TRUE(entries.empty());
}

// Names made on Unix that are well-formed UTF-8 are taken as UTF-8; MS-DOS and Windows names
// and names that are not UTF-8 stay as they are (Shift-JIS).
TEST(ZipFormat, UnflaggedUtf8NamesFromOtherSystems) {
  const struct {
    uint16_t madeBy;
    const char* name;
    bool utf8;
  } cases[] = {
      {0x0314, "\xE8\xA1\xA8.txt", true},   // Unix, UTF-8
      {0x0314, "表示.txt", false},            // Unix, Shift-JIS: 0x95 0x5C is no UTF-8
      {0x0014, "\xE8\xA1\xA8.txt", false},  // MS-DOS: the code page's
      {0x0B14, "\xE8\xA1\xA8.txt", false},  // NTFS
      {0x0314, "plain.txt", false},
      {0x0314, "\xC0\xAF", false},           // an overlong form is not UTF-8
  };
  for (const auto& c : cases) {
    zip::Entry e = Stored(c.name, "");
    e.madeBy = c.madeBy;
    MemorySource source(Archive("", {{e, ""}}));
    std::vector<zip::Entry> entries;
    ASSERT_TRUE(zip::ReadDirectory(source, &entries));
    EXPECT_EQ(entries[0].utf8, c.utf8) << c.name << " " << c.madeBy;
  }
}

TEST(ZipFormat, DamagedArchivesAreRefused) {
  const std::string good = Archive("", {{Stored("a", "x"), "x"}});
  std::vector<zip::Entry> entries;
  for (size_t cut : {size_t(0), size_t(10), good.size() - 30, good.size() - 1}) {
    MemorySource source(good.substr(0, cut));
    EXPECT_FALSE(zip::ReadDirectory(source, &entries)) << cut;
  }
  std::string badDirectory = good;
  badDirectory[good.find("PK\x01\x02") + 2] = 'X';
  MemorySource source(badDirectory);
  EXPECT_FALSE(zip::ReadDirectory(source, &entries));
}

TEST(ZipFormat, SafeRelativeNames) {
  const std::pair<const char*, const char*> cases[] = {
      {"a/b.txt", "a/b.txt"},   {"a\\b.txt", "a/b.txt"}, {"./a", "a"},         {"dir/", "dir"},
      {"/etc/passwd", ""},      {"\\x", ""},              {"C:\\x", ""},        {"c:x", ""},
      {"a/../../x", ""},        {"..", ""},               {"a//b", ""},         {"a/./b", ""},
      {"ソ\\表", "ソ/表"},  // the trail bytes 0x5C are not separators
      {"表\\x", "表/x"},
  };
  for (const auto& c : cases) EXPECT_EQ(zip::SafeRelativeName(c.first), c.second) << c.first;
}

}  // namespace
