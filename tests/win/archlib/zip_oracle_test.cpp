// The stand-in ZIP libraries against independent tools: archives those tools make are listed
// and extracted byte for byte, and archives the stand-ins make are read by the tools byte for
// byte with names and times intact.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/sjis.h"
#include "tests/support/pump.h"
#include "tests/support/scratch.h"
#include "tests/support/unix_tools.h"
#include "tests/win/archlib/sample_tree.h"
#include "tests/win/archlib/standin_library.h"

namespace {

using test_support::ReadFileBytes;
using test_support::RunUnix;
using test_support::WriteFileBytes;
using archlib_test::ExpectSameFiles;
using archlib_test::kSampleNames;
using archlib_test::MakeSample;
using archlib_test::Names;
using archlib_test::SampleFiles;
using archlib_test::Sorted;
using archlib_test::UnixSeconds;
using archlib_test::StandInLibrary;

class ZipOracleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    work_ = test_support::ScratchDir("archlib", ::testing::UnitTest::GetInstance()->current_test_info()->name());
    ASSERT_TRUE(unzip_.Loaded() && zip_.Loaded());
    MakeSample(work_ + "\\src");
  }
  std::string work_;
  StandInLibrary unzip_{"UNZIP32.DLL", "UnZip"}, zip_{"ZIP32J.DLL", "Zip"};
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
    const std::string archive = work_ + "\\" + t.archive, out = work_ + "\\out_" + t.archive;
    archlib_test::ExpectSampleArchiveRead(unzip_, archive, "-x --i " + archive + " " + out + "\\", out);
  }
}

TEST_F(ZipOracleTest, StandInArchivesAreReadByTheTools) {
  for (const char* level : {"-0", "-9", "-1"}) {
    const std::string name = std::string("ours") + level + ".zip";
    const std::string archive = work_ + "\\" + name;
    ASSERT_EQ(zip_.Run(std::string("-r ") + level + " -q " + archive + " " + work_ + "\\src\\ a.txt rand.bin empty.txt 表示 空"), 0);
    EXPECT_EQ(Sorted(Names(unzip_.List(archive))), kSampleNames) << name;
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
      if (sjis::Find(f.first, '\\') != std::string::npos) continue;
      EXPECT_EQ(ReadFileBytes(work_ + "\\" + out + "\\" + f.first), f.second) << f.first;
      EXPECT_EQ(UnixSeconds(work_ + "\\" + out + "\\" + f.first), source) << f.first;
    }
    EXPECT_EQ(RunUnix(work_, "7z t " + name), 0) << ReadFileBytes(work_ + "\\.unix_output");
  }
}

// "--sfx" puts the stub program of this project in front of the archive; the program then
// extracts the archive appended to it, and the archive file itself is gone.
TEST_F(ZipOracleTest, SelfExtractingProgramExtractsItsOwnArchive) {
  const std::string archive = work_ + "\\sfx.zip", program = work_ + "\\sfx.exe";
  ASSERT_EQ(zip_.Run("-r -q " + archive + " " + work_ + "\\src\\ a.txt rand.bin empty.txt 表示 空"), 0);
  ASSERT_EQ(zip_.Run("--sfx " + archive), 0);
  EXPECT_FALSE(test_support::IsFile(archive));
  EXPECT_EQ(ReadFileBytes(program).substr(0, 2), "MZ");
  EXPECT_EQ(Sorted(Names(unzip_.List(program))), kSampleNames) << "the archive is found behind the program";
  const std::string out = work_ + "\\out";
  std::string line = "\"" + program + "\" " + out;
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  ASSERT_TRUE(CreateProcessA(program.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process));
  EXPECT_EQ(WaitForSingleObject(process.hProcess, test_support::kProgramStartLimitMs), WAIT_OBJECT_0);
  DWORD code = 1;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  EXPECT_EQ(code, 0u);
  ExpectSameFiles(out, "self-extracted");
}

}  // namespace
