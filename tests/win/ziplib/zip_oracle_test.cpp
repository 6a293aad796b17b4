// The stand-in ZIP libraries against independent tools: archives those tools make are listed
// and extracted byte for byte, and archives the stand-ins make are read by the tools byte for
// byte with names and times intact.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/scratch.h"
#include "tests/support/unix_tools.h"
#include "tests/win/ziplib/zip_libraries.h"

namespace {

using test_support::ReadFileBytes;
using test_support::RunUnix;
using test_support::WriteFileBytes;
using ziplib_test::Names;
using ziplib_test::ZipLibraries;

// Compressible text, bytes that do not compress, an empty file, a name with trail bytes 0x5C
// and an empty directory.
const std::vector<std::pair<std::string, std::string>>& SampleFiles() {
  static const auto files = [] {
    std::string text, noise;
    for (int i = 0; i < 3000; ++i) text += "line " + std::to_string(i) + " of the sample text\r\n";
    uint32_t x = 2463534242u;
    for (int i = 0; i < 65536; ++i) {
      x ^= x << 13, x ^= x >> 17, x ^= x << 5;
      noise += char(x & 0xFF);
    }
    return std::vector<std::pair<std::string, std::string>>{
        {"a.txt", text}, {"rand.bin", noise}, {"empty.txt", ""}, {"表示\\ソフト能力.txt", "能力\r\n"}};
  }();
  return files;
}

const std::vector<std::string> kSampleNames = {"a.txt", "empty.txt", "rand.bin", "空/", "表示/", "表示/ソフト能力.txt"};

void MakeSample(const std::string& dir) {
  CreateDirectoryA(dir.c_str(), nullptr);
  test_support::MakeDir(dir, "表示");
  test_support::MakeDir(dir, "空");
  for (const auto& f : SampleFiles()) ASSERT_TRUE(WriteFileBytes(dir + "\\" + f.first, f.second)) << f.first;
}

void ExpectSameFiles(const std::string& out, const std::string& label) {
  for (const auto& f : SampleFiles()) {
    bool exists = false;
    EXPECT_EQ(ReadFileBytes(out + "\\" + f.first, &exists), f.second) << label << ": " << f.first;
    EXPECT_TRUE(exists) << label << ": " << f.first;
  }
  EXPECT_TRUE(test_support::IsDirectory(out + "\\空")) << label;
}

std::vector<std::string> Sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

// Seconds since 1970 of a file's modification time.
long long UnixSeconds(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return -1;
  const unsigned long long t =
      (static_cast<unsigned long long>(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
  return static_cast<long long>((t - 116444736000000000ULL) / 10000000ULL);
}

class ZipOracleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    work_ = test_support::ScratchDir("ziplib", ::testing::UnitTest::GetInstance()->current_test_info()->name());
    ASSERT_TRUE(libs_.Loaded());
    MakeSample(work_ + "\\src");
  }
  std::string work_;
  ZipLibraries libs_;
};

TEST_F(ZipOracleTest, ToolArchivesAreListedAndExtractedByteForByte) {
  const struct {
    const char* archive;
    const char* command;  // run in the sample folder
  } tools[] = {
      {"stored.zip", "zip -q -r -0 ../stored.zip ."},
      {"deflated.zip", "zip -q -r -9 ../deflated.zip ."},
      {"zip64.zip", "zip -q -r -fz ../zip64.zip ."},  // ZIP64 records for small members
      {"7z.zip", "7z a -tzip ../7z.zip . > /dev/null"},
      {"shiftjis.zip", "bsdtar --format zip --options zip:hdrcharset=CP932 -cf ../shiftjis.zip *"},
  };
  for (const auto& t : tools) {
    ASSERT_EQ(RunUnix(work_, std::string("cd src && ") + t.command), 0) << t.command;
    const std::string archive = work_ + "\\" + t.archive;
    EXPECT_TRUE(libs_.CheckArchive(archive)) << t.archive;
    EXPECT_EQ(Sorted(Names(libs_.List(archive))), kSampleNames) << t.archive;
    const std::string out = work_ + "\\out_" + t.archive;
    EXPECT_EQ(libs_.UnZip("-x --i " + archive + " " + out + "\\"), 0) << t.archive;
    ExpectSameFiles(out, t.archive);
  }
}

TEST_F(ZipOracleTest, StandInArchivesAreReadByTheTools) {
  for (const char* level : {"-0", "-9", "-1"}) {
    const std::string name = std::string("ours") + level + ".zip";
    const std::string archive = work_ + "\\" + name;
    ASSERT_EQ(libs_.Zip(std::string("-r ") + level + " -q " + archive + " " + work_ + "\\src\\ a.txt rand.bin empty.txt 表示 空"), 0);
    EXPECT_EQ(Sorted(Names(libs_.List(archive))), kSampleNames) << name;
    // Info-ZIP's unzip takes the names of an MS-DOS archive for the OEM code page: it checks
    // the data and times of the plain names. bsdtar reads the names as Shift-JIS; 7-Zip tests.
    const std::string out = std::string("out") + level, bsd = std::string("bsd") + level;
    ASSERT_EQ(RunUnix(work_, "unzip -q " + name + " a.txt rand.bin empty.txt -d " + out), 0)
        << ReadFileBytes(work_ + "\\.unix_output");
    ASSERT_EQ(RunUnix(work_, "mkdir " + bsd + " && bsdtar -xf " + name + " --options hdrcharset=CP932 -C " + bsd), 0)
        << ReadFileBytes(work_ + "\\.unix_output");
    ExpectSameFiles(work_ + "\\" + bsd, name + " (bsdtar)");
    for (const auto& f : SampleFiles()) {
      const long long source = UnixSeconds(work_ + "\\src\\" + f.first);
      EXPECT_EQ(UnixSeconds(work_ + "\\" + bsd + "\\" + f.first), source) << f.first;
      if (f.first.find('\\') != std::string::npos) continue;
      EXPECT_EQ(ReadFileBytes(work_ + "\\" + out + "\\" + f.first), f.second) << f.first;
      EXPECT_EQ(UnixSeconds(work_ + "\\" + out + "\\" + f.first), source) << f.first;
    }
    EXPECT_EQ(RunUnix(work_, "7z t " + name), 0) << ReadFileBytes(work_ + "\\.unix_output");
  }
}

}  // namespace
