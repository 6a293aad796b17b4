// The LHA core against two independent LHA programs: archives they write are read byte for
// byte, and archives the core writes pass their tests and extract to the same bytes.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <algorithm>
#include <map>
#include <random>
#include <sstream>

#include "core/crc16.h"
#include "core/lha_coder.h"
#include "core/lha_header.h"
#include "core/lha_member_writer.h"
#include "tests/core/lha_tool_support.h"

namespace {

using namespace lha_tool;

// Expands to a bare if statement, so it has to stand as its own statement at the top of a test.
// GTEST_SKIP returns from the test body, so nothing after it runs when the program is missing.
#define REQUIRE_TOOL(name) \
  if (!HaveTool(name)) GTEST_SKIP() << name << " is not installed (scripts/bootstrap.sh installs it)"

// The members of the tests: text longer than the largest dictionary, with repeats far apart,
// a short binary file and a file in a directory.
std::map<std::string, std::string> Files() {
  // A fixed seed gives the same words and noise on every run, so a failing archive can be made
  // again.
  std::mt19937 rng(3);
  std::string text;
  static const char* const kWords[] = {"alpha ", "beta ", "gamma\n", "delta ", "0123456789 ", "epsilon "};
  while (text.size() < 90000) text += kWords[rng() % 6];
  // The random bytes sit between the two copies of the text, so each repeat in the second copy
  // lies at least 90000 + 40000 = 130000 bytes behind its first appearance.
  std::string noise(40000, '\0');
  for (char& c : noise) c = char(rng());
  std::string binary;
  // Gives 3000 bytes, each the value of i*i mod 251, so every byte lies in 0..250.
  for (int i = 0; i < 3000; ++i) binary += char(i * i % 251);
  // The sub/ key needs the sub directory that WriteTree creates and that the core archives name as
  // their directory member.
  return {{"text.txt", text + noise + text}, {"bin.dat", binary}, {"sub/inner.txt", text.substr(0, 5000)}};
}

void WriteTree(const Scratch& s, const std::string& root, const std::map<std::string, std::string>& files) {
  // Errors from mkdir are ignored, so an existing root is reused. The sub directory must exist
  // before WriteFile writes sub/inner.txt into it.
  mkdir(s.Path(root).c_str(), 0755);
  mkdir(s.Path(root + "/sub").c_str(), 0755);
  for (const auto& f : files) WriteFile(s.Path(root + "/" + f.first), f.second);
}

// Every file member of an archive decoded by the core, checked against its CRC.
std::map<std::string, std::string> DecodeAll(const std::string& archive, std::vector<std::string>* methods) {
  std::map<std::string, std::string> out;
  bytes::ViewSource in(archive);
  lha::Header h;
  lha::ReadStatus status;
  // Headers are read in sequence from one source. Each file's stored bytes must be consumed by
  // Decode before the next ReadHeader, and directory members are skipped without reading any data.
  while ((status = lha::ReadHeader(in, &h)) == lha::ReadStatus::kHeader) {
    if (h.IsDirectory()) continue;
    std::string data;
    bytes::StringSink sink(&data);
    uint16_t crc = 0;
    // Decode fills crc over the bytes it writes, and the next check compares that value with the
    // CRC stored in the header.
    EXPECT_EQ(lha::Decode(h.method, in, h.compressedSize, h.originalSize, sink, &crc), lha::DecodeResult::kOk) << h.name;
    EXPECT_EQ(crc, h.crc) << h.name;
    out[h.name] = data;
    methods->push_back(h.method);
  }
  // Any final status other than kEnd, such as a header that cannot be read, fails the test.
  EXPECT_EQ(status, lha::ReadStatus::kEnd);
  return out;
}

TEST(LhaOracle, ArchivesOfAnotherWriterDecodeByteForByte) {
  REQUIRE_TOOL("jlha");
  Scratch s("lha_oracle");
  const auto files = Files();
  WriteTree(s, "in", files);
  for (int level : {0, 1, 2}) {
    for (int method : {5, 6, 7}) {
      SCOPED_TRACE("level " + std::to_string(level) + " lh" + std::to_string(method));
      const std::string archive = s.Path("w" + std::to_string(level) + std::to_string(method) + ".lzh");
      // The other program's add command is built from the level and method. For example, level 1
      // with method 6 gives the switches a1o6q.
      ASSERT_EQ(Shell("cd '" + s.Path("in") + "' && jlha a" + std::to_string(level) + "o" + std::to_string(method) +
                    "q '" + archive + "' text.txt bin.dat sub/inner.txt"),
                0);
      const std::string image = ReadFile(archive);
      // Byte 20 of an LHA header holds its header level. This shows that the other program wrote
      // the level that was asked for.
      ASSERT_EQ(image[20], char(level));
      std::vector<std::string> methods;
      const auto decoded = DecodeAll(image, &methods);
      EXPECT_TRUE(decoded == files);
      // Each of the three decoded members must carry the method that was asked for, for example
      // "-lh6-".
      EXPECT_EQ(std::count(methods.begin(), methods.end(), "-lh" + std::to_string(method) + "-"), 3);
    }
  }
}

std::string CoreArchive(int level, const char* method, const std::map<std::string, std::string>& files) {
  return lha_tool::CoreArchive(level, method, "sub", files);
}

bool SameTree(const Scratch& s, const std::string& root, const std::map<std::string, std::string>& files) {
  for (const auto& f : files)
    if (ReadFile(s.Path(root + "/" + f.first)) != f.second) return false;
  return true;
}

TEST(LhaOracle, CoreArchivesPassAnotherReadersTestAndExtractTheSame) {
  REQUIRE_TOOL("lhasa");
  Scratch s("lha_oracle");
  const auto files = Files();
  for (int level : {0, 1, 2}) {
    for (const char* method : {"-lh5-", "-lh6-", "-lh7-"}) {
      SCOPED_TRACE("level " + std::to_string(level) + " " + method);
      // method + 1 skips the leading '-' and keeps three characters. So level 1 with "-lh6-" gives
      // the name "c1lh6".
      const std::string name = "c" + std::to_string(level) + std::string(method + 1, 3);
      const std::string archive = s.Path(name + ".lzh");
      const std::string image = CoreArchive(level, method, files);
      WriteFile(archive, image);
      EXPECT_EQ(Shell("lhasa t '" + archive + "'"), 0);
      mkdir(s.Path(name).c_str(), 0755);
      ASSERT_EQ(Shell("cd '" + s.Path(name) + "' && lhasa xf '" + archive + "'"), 0);
      EXPECT_TRUE(SameTree(s, name, files));
      // The test sees damage: a flipped byte in the last member's data fails it.
      std::string bad = image;
      // XOR with 0x10 always changes the byte, so the damaged image can never equal the good one.
      bad[bad.size() - 10] = char(bad[bad.size() - 10] ^ 0x10);
      WriteFile(archive, bad);
      EXPECT_NE(Shell("lhasa t '" + archive + "'"), 0);
    }
  }
}

TEST(LhaOracle, CoreArchivesExtractWithAnotherWriter) {
  REQUIRE_TOOL("jlha");
  Scratch s("lha_oracle");
  const auto files = Files();
  for (const char* method : {"-lh5-", "-lh6-", "-lh7-"}) {
    SCOPED_TRACE(method);
    // The name is 'j' followed by the method without its leading dash, for example "jlh5-".
    const std::string name = std::string("j") + (method + 1);
    const std::string archive = s.Path(name + ".lzh");
    // Only header level 2 is written here.
    WriteFile(archive, CoreArchive(2, method, files));
    mkdir(s.Path(name).c_str(), 0755);
    ASSERT_EQ(Shell("cd '" + s.Path(name) + "' && jlha xqf '" + archive + "'"), 0);
    EXPECT_TRUE(SameTree(s, name, files));
  }
}

}  // namespace
