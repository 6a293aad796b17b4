// The stand-in CAB32.DLL against gcab and cabextract: their cabinets (stored and MSZIP) are
// listed and extracted byte for byte, its own are read by them byte for byte, and packing LZX
// and Quantum is answered with the library's code.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "core/sjis.h"
#include "tests/support/scratch.h"
#include "tests/support/unix_tools.h"
#include "tests/win/archlib/sample_tree.h"
#include "tests/win/archlib/standin_library.h"

namespace {

using archlib_test::Names;
using archlib_test::SampleFiles;
using archlib_test::Sorted;
using archlib_test::StandInLibrary;
using test_support::ReadFileBytes;
using test_support::RunUnix;

constexpr int kCompressionUnsupported = 0x8020;
constexpr int kBadData = 0x8015;

// Cabinets hold files only; the separator may be either.
std::vector<std::string> FileNames(std::vector<std::string> names) {
  for (std::string& n : names) n = sjis::Replaced(n, '/', '\\');
  return Sorted(names);
}

const std::vector<std::string> kCabNames = {"a.txt", "empty.txt", "rand.bin", "表示\\ソフト能力.txt"};

void ExpectSameSampleFiles(const std::string& out, const std::string& label) {
  for (const auto& f : SampleFiles()) {
    bool exists = false;
    EXPECT_EQ(ReadFileBytes(out + "\\" + f.first, &exists), f.second) << label << ": " << f.first;
    EXPECT_TRUE(exists) << label << ": " << f.first;
  }
}

class CabOracleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    work_ = test_support::ScratchDir("archlib", ::testing::UnitTest::GetInstance()->current_test_info()->name());
    ASSERT_TRUE(cab_.Loaded());
    archlib_test::MakeSample(work_ + "\\src");
  }
  std::string Output() { return ReadFileBytes(work_ + "\\.unix_output"); }
  // Packs the sample from its folder (the base directory is made current, as the filer does).
  int Pack(const std::string& switches, const std::string& name) {
    SetCurrentDirectoryA((work_ + "\\src").c_str());
    const int r = cab_.Run("-a -r " + switches + " " + work_ + "\\" + name + "  a.txt rand.bin empty.txt 表示 空");
    SetCurrentDirectoryA("C:\\");
    return r;
  }
  std::string work_;
  StandInLibrary cab_{"CAB32.DLL", "Cab"};
};

TEST_F(CabOracleTest, ToolCabinetsAreListedAndExtractedByteForByte) {
  for (const char* archive : {"stored.cab", "mszip.cab"}) {
    const std::string zSwitch = std::string(archive) == "mszip.cab" ? "-z " : "";
    ASSERT_EQ(RunUnix(work_, "cd src && gcab -c " + zSwitch + "../" + archive + " *"), 0) << Output();
    const std::string path = work_ + "\\" + archive;
    EXPECT_TRUE(cab_.CheckArchive(path)) << archive;
    EXPECT_EQ(FileNames(Names(cab_.List(path))), kCabNames) << archive;
    const std::string out = work_ + "\\out_" + archive;
    EXPECT_EQ(cab_.Run("-x -o -i " + path + " " + out + "\\"), 0) << archive;
    ExpectSameSampleFiles(out, archive);
  }
}

TEST_F(CabOracleTest, StandInCabinetsAreReadByTheTools) {
  for (const char* switches : {"", "-mz"}) {
    const std::string name = std::string("ours") + switches + ".cab", out = std::string("out") + switches;
    ASSERT_EQ(Pack(switches, name), 0) << name;
    EXPECT_EQ(FileNames(Names(cab_.List(work_ + "\\" + name))), kCabNames) << name;
    EXPECT_EQ(RunUnix(work_, "cabextract -q -t " + name), 0) << Output();
    ASSERT_EQ(RunUnix(work_, "cabextract -q -d " + out + " " + name), 0) << Output();
    ExpectSameSampleFiles(work_ + "\\" + out, name);
    const std::string gcabOut = "g" + out;
    ASSERT_EQ(RunUnix(work_, "mkdir " + gcabOut + " && cd " + gcabOut + " && gcab -x ../" + name), 0) << Output();
    ExpectSameSampleFiles(work_ + "\\" + gcabOut, name + " (gcab)");
  }
}

// The stand-in writes neither LZX nor Quantum (it reads LZX through libarchive: see the test over
// libarchive's own archives).
TEST_F(CabOracleTest, PackingLzxAndQuantumIsAnsweredWithTheLibrarysCode) {
  EXPECT_EQ(Pack("-ml:18", "lzx.cab"), kCompressionUnsupported);
  EXPECT_EQ(Pack("-mq", "quantum.cab"), kCompressionUnsupported);
  EXPECT_FALSE(test_support::IsFile(work_ + "\\lzx.cab"));
  // A cabinet whose folder says LZX but holds stored data: listed, its data damaged, and nothing
  // of it written.
  ASSERT_EQ(Pack("", "stored.cab"), 0);
  std::string bytes = ReadFileBytes(work_ + "\\stored.cab");
  bytes[36 + 6] = 3;
  ASSERT_TRUE(test_support::WriteFileBytes(work_ + "\\lzx.cab", bytes));
  EXPECT_EQ(FileNames(Names(cab_.List(work_ + "\\lzx.cab"))), kCabNames);
  EXPECT_EQ(cab_.Run("-x -o " + work_ + "\\lzx.cab " + work_ + "\\out\\"), kBadData);
  EXPECT_FALSE(test_support::IsFile(work_ + "\\out\\a.txt"));
}

}  // namespace
