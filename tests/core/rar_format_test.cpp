/*
 * Checks the RAR 4 and RAR 5 readers against archives built by the test writers. ReadMembers must
 * list each member with its flags, sizes, CRC and data offset into the source, refuse damaged, cut
 * or foreign bytes, and stop at the end mark. JoinedVolumes is tested on hand-built member lists,
 * merging the pieces of a member that spans volumes.
 */
#include "core/rar_format.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/crc32.h"
#include "tests/support/rar_writer.h"

namespace {

using test_support::RarMember;

using zip::MemorySource;

// Pairs each writer with the version number the reader should report, so each test runs once per
// format.
struct Version {
  const char* label;
  std::string (*write)(const std::vector<RarMember>&);
  int number;
};
const Version kVersions[] = {{"RAR 4", test_support::WriteRar4, 4}, {"RAR 5", test_support::WriteRar5, 5}};

// Holds a directory, a stored text, an empty file and one member the writer marks as not stored;
// for that last member the reader is expected to report a size twice its packed size.
std::vector<RarMember> Sample() {
  RarMember dir{"dir", "", true};
  RarMember text{"dir/a.txt", "hello, stored world\n"};
  RarMember empty{"empty.txt", ""};
  RarMember packed{"packed.bin", "not really compressed", false, true};
  return {dir, text, empty, packed};
}

// 0xCBF43926 is the standard CRC-32 check value for these nine digits, starting from 0.
TEST(Crc32Test, KnownValue) { EXPECT_EQ(crc32::Update(0, "123456789", 9), 0xCBF43926u); }

TEST(RarFormatTest, MembersAreListedWithTheirData) {
  for (const Version& v : kVersions) {
    MemorySource source(v.write(Sample()));
    std::vector<rar::Member> members;
    ASSERT_TRUE(rar::ReadMembers(source, &members)) << v.label;
    ASSERT_EQ(members.size(), 4u) << v.label;
    EXPECT_TRUE(members[0].directory) << v.label;
    EXPECT_EQ(members[1].name, "dir/a.txt") << v.label;
    EXPECT_FALSE(members[1].directory) << v.label;
    EXPECT_TRUE(members[1].stored) << v.label;
    EXPECT_EQ(members[1].size, 20u) << v.label;
    // dataOffset and packedSize locate the member's raw bytes in the archive; for a stored member
    // those bytes are the content itself.
    EXPECT_EQ(source.Bytes().substr(members[1].dataOffset, members[1].packedSize), "hello, stored world\n") << v.label;
    EXPECT_TRUE(members[1].hasCrc) << v.label;
    EXPECT_EQ(members[1].crc, crc32::Update(0, "hello, stored world\n", 20)) << v.label;
    EXPECT_EQ(members[2].size, 0u) << v.label;
    EXPECT_FALSE(members[3].stored) << v.label;
    EXPECT_EQ(members[3].size, 2 * members[3].packedSize) << v.label;
    EXPECT_EQ(members[1].version, v.number) << v.label;
    EXPECT_EQ(members[1].utf8, v.number == 5) << v.label;
  }
}

TEST(RarFormatTest, TimesAreKeptInEachVersionsForm) {
  RarMember m{"t.txt", "x"};
  m.unixTime = 1262304000 + 3600 * 13 + 60 * 14 + 16;  // 2010-01-01 13:14:16
  std::vector<rar::Member> members;
  MemorySource v4(test_support::WriteRar4({m}));
  ASSERT_TRUE(rar::ReadMembers(v4, &members));
  // RAR 4 keeps a DOS date and time. The high half holds the year offset shifted by 9, the month
  // by 5, and the day. The low half holds the hour shifted by 11, the minute by 5, and the seconds
  // halved, so 16 becomes 8.
  EXPECT_EQ(members.at(0).dosDateTime, (((30u << 9) | (1u << 5) | 1u) << 16) | (13u << 11) | (14u << 5) | 8u);
  MemorySource v5(test_support::WriteRar5({m}));
  ASSERT_TRUE(rar::ReadMembers(v5, &members));
  EXPECT_TRUE(members.at(0).hasUnixTime);
  EXPECT_EQ(members.at(0).unixTime, m.unixTime);
}

TEST(RarFormatTest, DamageAndOtherFilesAreRefused) {
  for (const Version& v : kVersions) {
    const std::string good = v.write(Sample());
    struct Case {
      const char* label;
      std::string bytes;
    };
    std::string flipped = good;
    flipped[good.find("dir/a.txt")] ^= 0x20;  // the header's CRC no longer matches
    // Each case damages the archive differently: a changed header byte, a cut inside a name or
    // inside file data, another format's signature, or a cut inside the signature.
    const Case cases[] = {
        {"header changed", flipped},
        {"cut inside a header", good.substr(0, good.find("dir/a.txt") + 3)},
        {"cut inside data", good.substr(0, good.find("hello") + 3)},
        {"not an archive", "PK\x03\x04 something else entirely"},
        {"signature alone cut short", good.substr(0, 5)},
    };
    for (const Case& c : cases) {
      MemorySource source(c.bytes);
      std::vector<rar::Member> members;
      EXPECT_FALSE(rar::ReadMembers(source, &members)) << v.label << ": " << c.label;
    }
  }
}

TEST(RarFormatTest, NothingAfterTheEndMarkIsRead) {
  for (const Version& v : kVersions) {
    MemorySource source(v.write({RarMember{"a", "1"}}) + "trailing garbage");
    std::vector<rar::Member> members;
    EXPECT_TRUE(rar::ReadMembers(source, &members)) << v.label;
    EXPECT_EQ(members.size(), 1u) << v.label;
  }
}
}  // namespace

namespace {

// A RAR 4 file header need not carry the data-size flag: its packed size says where the next
// header starts all the same.
TEST(RarFormatTest, Rar4FileDataIsSkippedWithoutTheSizeFlag) {
  std::string bytes = test_support::WriteRar4({RarMember{"a", "1"}, RarMember{"b", "2"}});
  // The first file header follows the 7-byte marker and the 13-byte archive header, and is 32
  // bytes plus its one-byte name.
  const size_t header = 7 + 13, size = 32 + 1;
  // Byte 4 is the high byte of the little-endian header flags, so masking with 0x7F drops the
  // 0x8000 flag.
  bytes[header + 4] = char(static_cast<unsigned char>(bytes[header + 4]) & 0x7F);
  // The header CRC covers everything after its own two bytes and only its low 16 bits are stored,
  // so it is recomputed to keep the edited header valid.
  const uint32_t crc = crc32::Update(0, bytes.data() + header + 2, size - 2);
  bytes[header] = char(crc & 0xFF);
  bytes[header + 1] = char((crc >> 8) & 0xFF);
  MemorySource source(bytes);
  std::vector<rar::Member> members;
  ASSERT_TRUE(rar::ReadMembers(source, &members));
  ASSERT_EQ(members.size(), 2u);
  EXPECT_EQ(members[1].name, "b");
}
}  // namespace

namespace {

// Builds one volume's entry for a member; split is true when the member continues in either
// direction.
rar::Member Piece(const char* name, bool fromPrevious, bool intoNext, uint64_t packed, uint32_t crc) {
  rar::Member m;
  m.name = name;
  m.fromPrevious = fromPrevious;
  m.intoNext = intoNext;
  m.split = fromPrevious || intoNext;
  m.packedSize = packed;
  m.hasCrc = true;
  m.crc = crc;
  return m;
}

TEST(RarFormatTest, PiecesOfAMemberInFollowingVolumesAreJoinedWithTheLastPiecesCrc) {
  struct Case {
    const char* label;
    std::vector<std::vector<rar::Member>> volumes;
    std::vector<std::string> names;
    std::vector<bool> split;
    std::vector<uint64_t> packed;
    std::vector<uint32_t> crcs;
  };
  // Joined pieces sum their packed sizes and keep the last piece's CRC, as in 10 + 10 + 5 = 25
  // with CRC 3. A member stays split when its chain lacks a start or an end. A continuation joins
  // only when the name matches and it is the volume's first member.
  const Case cases[] = {
      {"three volumes",
       {{Piece("a", false, true, 10, 1)}, {Piece("a", true, true, 10, 2)}, {Piece("a", true, false, 5, 3)}},
       {"a"},
       {false},
       {25},
       {3}},
      {"members beside the split one",
       {{Piece("x", false, false, 1, 7), Piece("a", false, true, 10, 1)},
        {Piece("a", true, false, 4, 3), Piece("y", false, false, 2, 8)}},
       {"x", "a", "y"},
       {false, false, false},
       {1, 14, 2},
       {7, 3, 8}},
      {"the last volume missing",
       {{Piece("a", false, true, 10, 1)}, {Piece("a", true, true, 10, 2)}},
       {"a"},
       {true},
       {20},
       {2}},
      {"a set read from a middle volume",
       {{Piece("a", true, false, 10, 1), Piece("b", false, false, 3, 9)}},
       {"a", "b"},
       {true, false},
       {10, 3},
       {1, 9}},
      {"another name is another member",
       {{Piece("a", false, true, 10, 1)}, {Piece("b", true, false, 10, 2)}},
       {"a", "b"},
       {true, true},
       {10, 10},
       {1, 2}},
      {"only a volume's first member continues",
       {{Piece("a", false, false, 1, 1)}, {Piece("b", false, false, 1, 2), Piece("a", true, false, 1, 3)}},
       {"a", "b", "a"},
       {false, false, true},
       {1, 1, 1},
       {1, 2, 3}},
  };
  for (const Case& c : cases) {
    const std::vector<rar::Member> joined = rar::JoinedVolumes(c.volumes);
    ASSERT_EQ(joined.size(), c.names.size()) << c.label;
    for (size_t i = 0; i < joined.size(); ++i) {
      EXPECT_EQ(joined[i].name, c.names[i]) << c.label << " " << i;
      EXPECT_EQ(joined[i].split, c.split[i]) << c.label << " " << i;
      EXPECT_EQ(joined[i].packedSize, c.packed[i]) << c.label << " " << i;
      EXPECT_EQ(joined[i].crc, c.crcs[i]) << c.label << " " << i;
    }
  }
}

}  // namespace
