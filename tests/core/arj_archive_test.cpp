// The ARJ reader against Debian's arj: archives it writes with every method are read back byte
// for byte; damaged data, unknown methods and files that are no archives are told apart.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "core/arj_archive.h"
#include "core/crc32.h"
#include "tests/core/oracle_tools.h"

namespace {

using oracle_tools::ReadFile;
using oracle_tools::Scratch;
using oracle_tools::Shell;
using oracle_tools::WriteFile;

// Skips rather than fails when the tool is absent, since the archives under test are the ones it
// writes.
#define REQUIRE_ARJ() \
  if (!oracle_tools::HaveTool("arj")) GTEST_SKIP() << "arj is not installed (scripts/bootstrap.sh installs it)"

// Text with repeats near and far (past the fast method's reach), noise, and an empty file.
std::map<std::string, std::string> Files() {
  // A fixed seed makes the same files on each run. 70000 bytes of six words give repeats both near
  // and far apart.
  std::mt19937 rng(7);
  static const char* const kWords[] = {"alpha ", "beta ", "gamma\n", "delta ", "0123456789 ", "epsilon "};
  std::string text;
  while (text.size() < 70000) text += kWords[rng() % 6];
  std::string noise(5000, '\0');
  for (char& c : noise) c = char(rng());
  return {{"text.txt", text}, {"noise.bin", noise}, {"empty.txt", ""}};
}

// ok turns false at the first main-header, member-header or decode failure; the maps then hold
// only the members decoded so far.
struct ReadBack {
  std::map<std::string, std::string> files;
  std::map<std::string, int> methods;
  bool ok = true;
};

ReadBack ReadAll(const std::string& archive) {
  ReadBack r;
  bytes::ViewSource in(archive);
  arj::Member main;
  // The comma expression sets ok and returns r in one statement. The main header must be read
  // before any member header.
  if (!arj::ReadMainHeader(in, &main)) return r.ok = false, r;
  // One Member is reused for every header, and the loop ends only at kEnd. Each member header is
  // followed straight away by Decode on the same source.
  for (arj::Member m;;) {
    const arj::HeaderResult h = arj::ReadMemberHeader(in, &m);
    if (h == arj::HeaderResult::kEnd) break;
    if (h == arj::HeaderResult::kDamaged) return r.ok = false, r;
    std::string data;
    bytes::StringSink out(&data);
    if (arj::Decode(m, in, out) != arj::DecodeResult::kOk) return r.ok = false, r;
    r.files[m.name] = data;
    r.methods[m.name] = m.method;
  }
  return r;
}

class ArjOracle : public ::testing::TestWithParam<int> {};

TEST_P(ArjOracle, EveryMemberComesBackByteForByte) {
  REQUIRE_ARJ();
  Scratch s("arj_oracle");
  const auto files = Files();
  std::string names;
  for (const auto& [name, data] : files) {
    WriteFile(s.Path(name), data);
    names += " " + name;
  }
  const std::string archive = s.Path("test.arj");
  // Running in the scratch directory stores the members under bare names, which ReadAll then keys
  // the map by.
  ASSERT_EQ(0, Shell("cd '" + s.Path("") + "' && arj a -y -m" + std::to_string(GetParam()) + " test.arj" + names));
  const ReadBack r = ReadAll(ReadFile(archive));
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(files, r.files);
  // The member's header must carry the method number the tool was asked for.
  EXPECT_EQ(GetParam(), r.methods.at("text.txt"));
}

INSTANTIATE_TEST_SUITE_P(Methods, ArjOracle, ::testing::Values(0, 1, 2, 3, 4));

TEST(ArjArchive, ChangedDataFailsItsCheck) {
  REQUIRE_ARJ();
  Scratch s("arj_oracle");
  WriteFile(s.Path("a.txt"), Files().at("text.txt").substr(0, 6000));
  for (int method : {0, 1, 4}) {
    // The archive is removed before each run, so t.arj holds just this method's single member.
    ASSERT_EQ(0, Shell("cd '" + s.Path("") + "' && rm -f t.arj && arj a -y -m" + std::to_string(method) + " t.arj a.txt"));
    std::string archive = ReadFile(s.Path("t.arj"));
    bytes::ViewSource in(archive);
    arj::Member m;
    ASSERT_TRUE(arj::ReadMainHeader(in, &m));
    ASSERT_EQ(arj::HeaderResult::kMember, arj::ReadMemberHeader(in, &m));
    // The member's data are the bytes before the end mark (four bytes).
    archive[archive.size() - 4 - m.compressedSize / 2] ^= 0x10;
    // The changed bytes are read again from the start with a fresh source and the same Member.
    bytes::ViewSource changed(archive);
    ASSERT_TRUE(arj::ReadMainHeader(changed, &m));
    ASSERT_EQ(arj::HeaderResult::kMember, arj::ReadMemberHeader(changed, &m));
    std::string data;
    bytes::StringSink out(&data);
    // Decode must report kDamaged, so the one flipped bit has to be caught by the member's check.
    EXPECT_EQ(arj::DecodeResult::kDamaged, arj::Decode(m, changed, out)) << "method " << method;
  }
}

// A hand-made archive: main header, one member of the given method and flags, end mark.
std::string Header(uint8_t method, uint8_t flags, uint8_t type, const std::string& name, uint32_t size) {
  // The first byte holds the 30-byte size of the fixed part. Bytes 4, 5 and 6 take the flags,
  // method and type, and the size goes little-endian into both four-byte fields at 12 and 16.
  std::string h(30, '\0');
  h[0] = 30;
  h[4] = char(flags);
  h[5] = char(method);
  h[6] = char(type);
  for (int k = 0; k < 4; ++k) h[size_t(12 + k)] = h[size_t(16 + k)] = char(size >> (8 * k));
  // The name and an empty comment follow, each ended by a zero byte.
  h += name + '\0' + '\0';
  // The CRC covers exactly the header bytes that follow the two marker bytes and the two-byte
  // length.
  const uint32_t crc = crc32::Update(0, h.data(), h.size());
  std::string out = "\x60\xEA";
  out += char(h.size() & 0xFF);
  out += char(h.size() >> 8);
  out += h;
  for (int k = 0; k < 4; ++k) out += char(crc >> (8 * k));
  return out + std::string(2, '\0');  // no extended header
}

TEST(ArjArchive, HeadersTellWhatTheReaderCannotDo) {
  struct Case {
    uint8_t method, flags;
    bool decodable;
  };
  const Case cases[] = {{0, 0, true}, {4, 0, true}, {5, 0, false}, {1, arj::kFlagGarbled, false}};
  for (const Case& c : cases) {
    // The main header is typed as a comment, then comes one three-byte member. A header of length
    // zero closes the archive.
    const std::string archive =
        Header(0, 0, arj::kTypeComment, "x.arj", 0) + Header(c.method, c.flags, 0, "dir/name", 3) + "abc" +
        std::string("\x60\xEA\0\0", 4);
    bytes::ViewSource in(archive);
    arj::Member m;
    ASSERT_TRUE(arj::ReadMainHeader(in, &m));
    ASSERT_EQ(arj::HeaderResult::kMember, arj::ReadMemberHeader(in, &m));
    // A slash in a stored name comes back as a backslash.
    EXPECT_EQ("dir\\name", m.name);
    EXPECT_EQ(c.decodable, arj::CanDecode(m)) << int(c.method);
  }
}

TEST(ArjArchive, OtherFilesAndBrokenHeadersAreRefused) {
  const std::string good = Header(0, 0, arj::kTypeComment, "x.arj", 0);
  std::string badCrc = good;
  // This byte lies inside the CRC-covered part (the type byte), so flipping it breaks the check.
  badCrc[10] ^= 1;
  const std::string cases[] = {"", "PK\3\4 not arj at all", badCrc, good.substr(0, 20),
                               Header(0, 0, arj::kTypeBinary, "not-main", 0)};
  for (const std::string& bytesIn : cases) {
    bytes::ViewSource in(bytesIn);
    arj::Member m;
    EXPECT_FALSE(arj::ReadMainHeader(in, &m)) << bytesIn.size();
  }
  // A member header cut after 12 bytes counts as damage, not as the end of the archive.
  const std::string cut = good + Header(0, 0, 0, "a", 0).substr(0, 12);
  bytes::ViewSource truncated(cut);
  arj::Member m;
  ASSERT_TRUE(arj::ReadMainHeader(truncated, &m));
  EXPECT_EQ(arj::HeaderResult::kDamaged, arj::ReadMemberHeader(truncated, &m));
}

}  // namespace
