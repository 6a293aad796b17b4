/*
 * Tests reading and writing LHA member headers and whole members. BuildHeader and ReadHeader must
 * agree at levels 0 to 2, and level 2 and 3 headers built by hand check the reader against the
 * published layout, UTF-16 name parts included. Other tests cover DOS time conversion, member name
 * safety and WriteMember, which stores data that does not shrink. They also cover
 * FindArchiveStart, which finds an archive that follows program bytes. Names use double-byte
 * characters whose second byte equals the backslash.
 */
#include "core/lha_header.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/lha_member_writer.h"

namespace {

// A file header with fixed sizes, CRC, time and attribute, so each field can be checked after
// reading. The method is always -lh5-.
lha::Header Named(const std::string& name, int level) {
  lha::Header h;
  h.name = name;
  h.level = level;
  h.method = "-lh5-";
  h.compressedSize = 1234;
  h.originalSize = 5678;
  h.crc = 0xA55A;
  h.mtime = 1700000000;  // even seconds: level 0 and 1 keep two-second steps
  h.attribute = 0x21;
  return h;
}

// raw, when given, receives the header's bytes as they were read.
lha::ReadStatus Read(const std::string& bytes, lha::Header* h, std::string* raw = nullptr) {
  bytes::ViewSource in(bytes);
  return lha::ReadHeader(in, h, raw);
}

TEST(LhaHeader, EveryLevelKeepsWhatItWrites) {
  // "表" and "ソ" end in 0x5C, which must stay part of their characters.
  for (const std::string name : {"plain.txt", "表示/ソフト.txt", "a/b/c/ソ", "ソ"}) {
    for (int level : {0, 1, 2}) {
      SCOPED_TRACE(name + " level " + std::to_string(level));
      std::string bytes;
      ASSERT_TRUE(lha::BuildHeader(Named(name, level), &bytes));
      lha::Header h;
      std::string raw;
      // The raw bytes equal the built ones, so the reader stops at the header's end and leaves the
      // trailing data unread.
      ASSERT_EQ(Read(bytes + "data", &h, &raw), lha::ReadStatus::kHeader);
      EXPECT_EQ(raw, bytes);
      EXPECT_EQ(h.name, name);
      EXPECT_EQ(h.method, "-lh5-");
      EXPECT_EQ(h.level, level);
      EXPECT_EQ(h.compressedSize, 1234u);
      EXPECT_EQ(h.originalSize, 5678u);
      EXPECT_EQ(h.crc, 0xA55A);
      EXPECT_EQ(h.mtime, 1700000000u);
      EXPECT_EQ(h.attribute, 0x21);
    }
  }
}

TEST(LhaHeader, DirectoriesKeepTheirWholePath) {
  for (int level : {0, 1, 2}) {
    lha::Header d = Named("表示/下", level);
    d.method = std::string(lha::kDirectoryMethod);
    d.compressedSize = d.originalSize = 0;
    std::string bytes;
    ASSERT_TRUE(lha::BuildHeader(d, &bytes));
    lha::Header h;
    ASSERT_EQ(Read(bytes, &h), lha::ReadStatus::kHeader) << level;
    EXPECT_TRUE(h.IsDirectory());
    EXPECT_EQ(h.name, "表示/下") << level;
  }
}

TEST(LhaHeader, Level2HeaderLengthNeverEndsInAZeroByte) {
  // The header's first byte is the low byte of its length; zero would read as the end mark.
  for (size_t n = 1; n < 300; ++n) {
    std::string bytes;
    ASSERT_TRUE(lha::BuildHeader(Named(std::string(n, 'n'), 2), &bytes));
    ASSERT_NE(bytes[0], '\0') << n;
    lha::Header h;
    ASSERT_EQ(Read(bytes, &h), lha::ReadStatus::kHeader) << n;
    EXPECT_EQ(h.name.size(), n);
  }
}

TEST(LhaHeader, NamesTooLongForTheLevelAreRefused) {
  std::string bytes;
  // Levels 0 and 1 keep their header length in one byte, which a 240-byte name overflows. Level 2
  // has two bytes for it.
  EXPECT_FALSE(lha::BuildHeader(Named(std::string(240, 'n'), 0), &bytes));
  EXPECT_FALSE(lha::BuildHeader(Named(std::string(240, 'n'), 1), &bytes));
  EXPECT_TRUE(lha::BuildHeader(Named(std::string(240, 'n'), 2), &bytes));
}

TEST(LhaHeader, DamageIsSeen) {
  for (int level : {0, 1, 2}) {
    std::string bytes;
    ASSERT_TRUE(lha::BuildHeader(Named("name.txt", level), &bytes));
    std::string bad = bytes;
    bad[12] = char(bad[12] ^ 1);  // inside the sizes: checksum (0, 1) or header CRC (2)
    lha::Header h;
    EXPECT_EQ(Read(bad, &h), lha::ReadStatus::kDamaged) << level;
    // A header cut short by one byte counts as damage, not as the end of the archive.
    EXPECT_EQ(Read(bytes.substr(0, bytes.size() - 1), &h), lha::ReadStatus::kDamaged) << level;
  }
}

// A level 2 or 3 header laid out by hand after the published format (no writer here makes
// level 3, which some Unix archivers write): the base fields, then the extended headers (type
// byte and data each), each one's size at the end of the one before, in 2 bytes (level 2) or 4
// (level 3); no header CRC. declaredTotal, when not 0, is the total the header states.
std::string HandMade(int level, const std::string& method, uint32_t packed, uint32_t size, uint32_t time,
                     uint16_t crc, const std::vector<std::string>& exts, uint32_t declaredTotal = 0) {
  // Appends v as n little-endian bytes.
  auto le = [](std::string* b, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b->push_back(char((v >> (8 * i)) & 0xFF));
  };
  const int sizeWidth = level == 3 ? 4 : 2;
  // Level 2 has 2 size bytes, 5 method bytes, three 4-byte fields, attribute, level, two CRC bytes
  // and an OS byte, plus the first 2-byte next size: 26 in all. Level 3 widens the next size to 4
  // and adds a 4-byte total, giving 32.
  uint32_t total = level == 3 ? 32 : 26;
  for (const std::string& e : exts) total += uint32_t(e.size()) + uint32_t(sizeWidth);
  if (declaredTotal) total = declaredTotal;
  std::string b;
  // Level 3 puts 4, its size-field width, where level 2 puts the total. Level 3 states the total
  // after the OS byte instead.
  le(&b, level == 3 ? 4 : total, 2);
  b += method;
  le(&b, packed, 4);
  le(&b, size, 4);
  le(&b, time, 4);
  b += char(0x20);
  b += char(level);
  le(&b, crc, 2);
  b += 'U';
  if (level == 3) le(&b, total, 4);
  for (const std::string& e : exts) {
    // The size written before each extension's data closes the header before it. It counts that
    // extension's data plus the size field that follows it.
    le(&b, uint32_t(e.size()) + uint32_t(sizeWidth), sizeWidth);
    b += e;
  }
  // A next size of zero ends the chain.
  le(&b, 0, sizeWidth);
  return b;
}

std::string Level3(uint32_t declaredTotal) {
  // Type 1 holds the file name and type 2 the directory, with 0xFF between parts. With these the
  // total is 32 + 13 + 7 = 52, so a stated total of 40 stops inside the extensions.
  const std::vector<std::string> exts = {std::string(1, '\x01') + "file.txt", std::string(1, '\x02') + "d\xFF"};
  return HandMade(3, "-lh5-", 100, 200, 1700000001, 0xBEEF, exts, declaredTotal);
}

TEST(LhaHeader, Level3IsRead) {
  lha::Header h;
  ASSERT_EQ(Read(Level3(0) + "rest", &h), lha::ReadStatus::kHeader);
  EXPECT_EQ(h.level, 3);
  EXPECT_EQ(h.method, "-lh5-");
  EXPECT_EQ(h.compressedSize, 100u);
  EXPECT_EQ(h.originalSize, 200u);
  EXPECT_EQ(h.mtime, 1700000001u);
  EXPECT_EQ(h.crc, 0xBEEF);
  // The trailing 0xFF of the directory part becomes the '/' before the file name.
  EXPECT_EQ(h.name, "d/file.txt");
  // A total that cuts the extended headers, or one past any sound header, is damage.
  EXPECT_EQ(Read(Level3(40), &h), lha::ReadStatus::kDamaged);
  EXPECT_EQ(Read(Level3(0x7FFFFFFF), &h), lha::ReadStatus::kDamaged);
}

// A stored level 2 header with zero sizes, carrying the given extended headers.
std::string Level2With(const std::vector<std::string>& exts) { return HandMade(2, "-lh0-", 0, 0, 1700000000, 0, exts); }

// Names given twice: in the code page (with '_' for what it lacks) and in UTF-16 (0x44 name,
// 0x45 directory, 0xFFFF between parts). Each part given in UTF-16 is taken from there.
TEST(LhaHeader, Utf16NamesAreKeptBesideTheCodePageOnes) {
  auto utf16 = [](const std::u16string& text) {
    std::string b;
    // Each UTF-16 unit is written low byte first.
    for (char16_t c : text) b += {char(c & 0xFF), char(c >> 8)};
    return b;
  };
  const std::string name = std::string(1, '\x01') + "na_ve _.txt", dir = std::string(1, '\x02') + "_ber\xFF";
  const std::string wideName = std::string(1, '\x44') + utf16(u"na\u00EFve \u00E4.txt");
  const std::string wideDir = std::string(1, '\x45') + utf16(u"\u00DCber\uFFFF");
  // The UTF-16 parts come back marked with brackets, each character as '#' past ASCII.
  const auto convert = [](const std::u16string& wide) {
    std::string out = "[";
    for (char16_t c : wide) out += c < 0x80 ? char(c) : '#';
    return out + "]";
  };
  struct Case {
    const char* label;
    std::vector<std::string> exts;
    const char* name;
  } cases[] = {
      {"both parts", {name, dir, wideName, wideDir}, "[#ber]/[na#ve #.txt]"},
      {"the file only", {name, dir, wideName}, "_ber/[na#ve #.txt]"},
      {"the directory only", {name, dir, wideDir}, "[#ber]/na_ve _.txt"},
      {"a file without a directory", {name, wideName}, "[na#ve #.txt]"},
      {"no UTF-16 part", {name, dir}, "_ber/na_ve _.txt"},
  };
  for (const Case& c : cases) {
    lha::Header h;
    ASSERT_EQ(Read(Level2With(c.exts), &h), lha::ReadStatus::kHeader) << c.label;
    const bool withDirectory = std::find(c.exts.begin(), c.exts.end(), dir) != c.exts.end();
    EXPECT_EQ(h.name, withDirectory ? "_ber/na_ve _.txt" : "na_ve _.txt") << c.label;
    // "[#ber]" shows no '#' for the trailing 0xFFFF, so it is dropped before conversion. h.name
    // itself comes from the code page parts in every case.
    EXPECT_EQ(lha::NameWithWideParts(h, convert), c.name) << c.label;
  }
}

TEST(LhaHeader, EndMarkAndEndOfStreamEndTheArchive) {
  lha::Header h;
  // A lone zero byte is the end mark, and running out of bytes where a header would start also
  // ends the archive.
  EXPECT_EQ(Read(std::string(1, '\0'), &h), lha::ReadStatus::kEnd);
  EXPECT_EQ(Read("", &h), lha::ReadStatus::kEnd);
  EXPECT_EQ(Read("not an archive at all, no", &h), lha::ReadStatus::kDamaged);
}

TEST(LhaHeader, DosTimesRoundTripInTwoSecondSteps) {
  for (uint32_t t : {315532800u, 1000000000u, 1700000001u, 4000000000u}) {
    // Odd seconds round down, so 1700000001 comes back as 1700000000. 315532800 is the start of
    // 1980, the first DOS time.
    EXPECT_EQ(lha::SecondsFromDosTime(lha::DosTimeFromSeconds(t)), t & ~1u) << t;
  }
  // 2000-02-29 12:34:56 is date 0x285D, time 0x645C.
  EXPECT_EQ(lha::DosTimeFromSeconds(951827696), 0x285D645Cu);
  EXPECT_EQ(lha::DosTimeFromSeconds(0), lha::DosTimeFromSeconds(315532800));  // before 1980
}

TEST(LhaHeader, SafeNames) {
  struct {
    const char* name;
    bool safe;
  } const kCases[] = {{"a.txt", true},     {"表示/ソ", true},      {"../x", false}, {"a/../x", false},
                      {"/abs", false},     {"c:x", false},         {"a\\b", false}, {"", false},
                      {"a//b", false},     {"./a", false}};
  // Refused names include parent parts, a leading '/', a drive colon, a backslash, empty names,
  // empty parts and '.' parts. The backslash byte inside a double-byte character is allowed.
  for (const auto& c : kCases) EXPECT_EQ(lha::IsSafeMemberName(c.name), c.safe) << c.name;
}

TEST(LhaMemberWriter, MembersReadBackWithSizesAndCrc) {
  std::string archive;
  bytes::StringSink out(&archive);
  const std::string data(5000, 'q');
  bytes::ViewSource in(data);
  lha::Header h = Named("表示/q.txt", 2);
  h.method = "-lh7-";
  // The member is compressed with -lh7-, and its 5000 equal bytes end up well under 100.
  ASSERT_TRUE(lha::WriteMember(h, &in, out));
  // A null source writes a directory member.
  ASSERT_TRUE(lha::WriteMember(Named("表示", 1), nullptr, out));
  bytes::ViewSource none("");
  // An empty source is written stored, with -lh0-, though Named asks for -lh5-.
  ASSERT_TRUE(lha::WriteMember(Named("empty", 0), &none, out));
  ASSERT_TRUE(lha::WriteEndMark(out));

  bytes::ViewSource back(archive);
  lha::Header r;
  ASSERT_EQ(lha::ReadHeader(back, &r), lha::ReadStatus::kHeader);
  EXPECT_EQ(r.method, "-lh7-");
  EXPECT_EQ(r.originalSize, data.size());
  EXPECT_LT(r.compressedSize, 100u);
  // ReadHeader leaves the stream at the member data, which is then skipped by its compressed size.
  ASSERT_TRUE(bytes::SkipBytes(back, r.compressedSize));
  ASSERT_EQ(lha::ReadHeader(back, &r), lha::ReadStatus::kHeader);
  EXPECT_TRUE(r.IsDirectory());
  EXPECT_EQ(r.name, "表示");
  ASSERT_EQ(lha::ReadHeader(back, &r), lha::ReadStatus::kHeader);
  EXPECT_EQ(r.method, "-lh0-");
  EXPECT_EQ(r.originalSize, 0u);
  EXPECT_EQ(lha::ReadHeader(back, &r), lha::ReadStatus::kEnd);
}

TEST(LhaMemberWriter, AFullSinkFails) {
  std::string archive;
  // The sink accepts at most 100 bytes.
  bytes::StringSink out(&archive, 100);
  const std::string data(50000, 'q');
  bytes::ViewSource in(data);
  lha::Header h = Named("q", 2);
  EXPECT_FALSE(lha::WriteMember(h, &in, out));
}

}  // namespace

namespace {

TEST(LhaHeader, ArchiveStartIsFoundAfterAProgram) {
  std::string archive;
  bytes::StringSink out(&archive);
  bytes::ViewSource data("member text member text");
  lha::Header h;
  h.name = "a.txt";
  ASSERT_TRUE(lha::WriteMember(h, &data, out));
  ASSERT_TRUE(lha::WriteEndMark(out));
  // A program whose bytes hold a method name that is no header.
  const std::string program = "MZ\x90" + std::string(300, '\0') + "xx-lh5- not a header" + std::string(100, 'p');
  EXPECT_EQ(lha::FindArchiveStart(program + archive), program.size());
  EXPECT_EQ(lha::FindArchiveStart(archive), 0u);
  // npos means no archive was found.
  EXPECT_EQ(lha::FindArchiveStart(program), std::string_view::npos);
  // A lone header in the program's bytes, followed by no member, is passed over.
  std::string lone;
  lha::Header fake;
  fake.name = "x";
  fake.level = 0;
  fake.compressedSize = 4;
  // A level 0 header claiming 4 bytes of data, which "code" fills. After it come bytes that are
  // neither a header nor the end mark.
  ASSERT_TRUE(lha::BuildHeader(fake, &lone));
  const std::string tricky = program + lone + "code" + "more program bytes";
  EXPECT_EQ(lha::FindArchiveStart(tricky + archive), tricky.size());
}

}  // namespace

namespace {

TEST(LhaMemberWriter, DataThatDoesNotShrinkIsStored) {
  std::string noise(3000, '\0');
  uint32_t x = 99;
  // A linear congruential sequence, keeping the top byte of each step, gives bytes that do not
  // compress.
  for (char& c : noise) c = char((x = x * 1103515245u + 12345u) >> 24);
  std::string archive;
  bytes::StringSink out(&archive);
  bytes::ViewSource in(noise);
  lha::Header h;
  h.name = "noise.bin";
  ASSERT_TRUE(lha::WriteMember(h, &in, out));
  bytes::ViewSource back(archive);
  lha::Header r;
  ASSERT_EQ(lha::ReadHeader(back, &r), lha::ReadStatus::kHeader);
  EXPECT_EQ(r.method, "-lh0-");
  // Stored data is copied whole, so its compressed size equals the input size.
  EXPECT_EQ(r.compressedSize, noise.size());
  std::string data(noise.size(), '\0');
  ASSERT_TRUE(bytes::ReadExactly(back, &data[0], data.size()));
  EXPECT_TRUE(data == noise);
  char rest;
  EXPECT_EQ(back.Read(&rest, 1), 0u) << "nothing of the compressed try is left";
}

}  // namespace
