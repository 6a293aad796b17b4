// The stand-in TAR32.DLL with gzip against bsdtar, tar and gzip: tool-made .tgz and .gz files
// are listed and extracted byte for byte (and so are bzip2, xz, zstd, lzma and compress ones),
// its own are read by the tools, and appending to a compressed archive is answered with the
// library's code.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/support/scratch.h"
#include "tests/support/unix_tools.h"
#include "tests/win/archlib/sample_tree.h"
#include "tests/win/archlib/standin_library.h"

namespace {

using archlib_test::ExpectSameFiles;
using archlib_test::kSampleNames;
using archlib_test::Names;
using archlib_test::SampleFiles;
using archlib_test::Sorted;
using archlib_test::StandInLibrary;
using test_support::ReadFileBytes;
using test_support::RunUnix;

constexpr int kCompressionUnsupported = 0x8020;

class TarGzipOracleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    work_ = test_support::ScratchDir("archlib", ::testing::UnitTest::GetInstance()->current_test_info()->name());
    ASSERT_TRUE(tar_.Loaded());
    archlib_test::MakeSample(work_ + "\\src");
  }
  std::string Output() { return ReadFileBytes(work_ + "\\.unix_output"); }
  std::string work_;
  StandInLibrary tar_{"TAR32.DLL", "Tar"};
};

// gzip, and the compressions read through libarchive: bzip2, compress, xz, zstd and lzma.
TEST_F(TarGzipOracleTest, ToolArchivesAreListedAndExtractedByteForByte) {
  const struct {
    const char* archive;
    const char* option;
  } cases[] = {{"tool.tgz", "-z"},      {"tool.tar.gz", "-z"},     {"x.tar.bz2", "-j"}, {"x.tar.Z", "-Z"},
               {"x.tar.xz", "-J"},      {"x.tar.zst", "--zstd"},   {"x.tlz", "--lzma"}};
  for (const auto& c : cases) {
    ASSERT_EQ(RunUnix(work_, std::string("cd src && bsdtar --format ustar --options hdrcharset=CP932 ") + c.option +
                                 " -cf ../" + c.archive + " *"),
              0)
        << Output();
    const std::string path = work_ + "\\" + c.archive, out = work_ + "\\out_" + c.archive;
    archlib_test::ExpectSampleArchiveRead(tar_, path, "xv --display-dialog=0 -f " + path + " -o " + out + "\\", out);
  }
  // A gzip file of one file is that file, named after the archive.
  ASSERT_EQ(RunUnix(work_, "gzip -c src/a.txt > a.txt.gz"), 0) << Output();
  EXPECT_EQ(Names(tar_.List(work_ + "\\a.txt.gz")), std::vector<std::string>{"a.txt"});
  ASSERT_EQ(tar_.Run("xv -f " + work_ + "\\a.txt.gz -o " + work_ + "\\single\\"), 0);
  EXPECT_EQ(ReadFileBytes(work_ + "\\single\\a.txt"), SampleFiles()[0].second);
}

// "tar czf x.tgz ." names every member "./..."; tar ignores what follows the end mark.
TEST_F(TarGzipOracleTest, DotPrefixedNamesAndBytesAfterTheEndMarkAreRead) {
  const struct {
    const char* archive;
    const char* command;
  } cases[] = {
      {"dot.tgz", "cd src && bsdtar --format ustar --options hdrcharset=CP932 -czf ../dot.tgz ."},
      {"dot.tar", "cd src && bsdtar --format ustar --options hdrcharset=CP932 -cf ../dot.tar ."},
      {"junk.tar",
       "cd src && bsdtar --format ustar --options hdrcharset=CP932 -cf ../junk.tar * && printf 'trailing data' >> "
       "../junk.tar"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.archive);
    ASSERT_EQ(RunUnix(work_, c.command), 0) << Output();
    const std::string path = work_ + "\\" + c.archive;
    EXPECT_TRUE(tar_.CheckArchive(path));
    EXPECT_EQ(Sorted(Names(tar_.List(path))), kSampleNames);
    const std::string out = work_ + "\\out_" + c.archive;
    EXPECT_EQ(tar_.Run("xv --display-dialog=0 -f " + path + " -o " + out + "\\"), 0);
    ExpectSameFiles(out, c.archive);
  }
}

// A gzip file of 1.5 GiB of one letter (24 members of 64 MiB) is 1.5 MB: it is read through,
// never held whole (which a 32-bit process cannot).
TEST_F(TarGzipOracleTest, AGzipFileOfOneHugeFileIsReadAsAStream) {
  ASSERT_EQ(RunUnix(work_, "head -c 67108864 /dev/zero | tr '\\0' a | gzip -9 > one.gz && for i in $(seq 24); do cat one.gz; done > huge.gz"),
            0)
      << Output();
  const std::string path = work_ + "\\huge.gz";
  EXPECT_TRUE(tar_.CheckArchive(path));
  EXPECT_EQ(Names(tar_.List(path)), std::vector<std::string>{"huge"});
}

TEST_F(TarGzipOracleTest, StandInArchivesAreReadByTheTools) {
  for (const char* level : {"-z", "-z1", "-z9"}) {
    const std::string name = std::string("ours") + level + ".tgz";
    SetCurrentDirectoryA((work_ + "\\src").c_str());
    ASSERT_EQ(tar_.Run(std::string("c ") + level + " --display-dialog=0 -f ..\\" + name + " a.txt rand.bin empty.txt 表示 空"), 0);
    SetCurrentDirectoryA("C:\\");
    EXPECT_EQ(ReadFileBytes(work_ + "\\" + name).substr(0, 2), "\x1F\x8B") << name;
    EXPECT_EQ(RunUnix(work_, "gzip -t " + name), 0) << Output();
    const std::string out = std::string("out") + level;
    ASSERT_EQ(RunUnix(work_, "mkdir " + out + " && bsdtar -xzf " + name + " --options hdrcharset=CP932 -C " + out), 0)
        << Output();
    ExpectSameFiles(work_ + "\\" + out, name);
  }
}

TEST_F(TarGzipOracleTest, AppendingToACompressedArchiveIsAnsweredWithTheLibrarysCode) {
  // Appending to a gzip archive would leave it uncompressed: refused.
  SetCurrentDirectoryA((work_ + "\\src").c_str());
  ASSERT_EQ(tar_.Run("c -z -f ..\\g.tgz a.txt"), 0);
  EXPECT_EQ(tar_.Run("rv -f ..\\g.tgz empty.txt"), kCompressionUnsupported);
  SetCurrentDirectoryA("C:\\");
  EXPECT_EQ(Names(tar_.List(work_ + "\\g.tgz")), std::vector<std::string>{"a.txt"});
}

}  // namespace
