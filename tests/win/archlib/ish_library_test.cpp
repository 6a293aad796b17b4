// The stand-in ISH32.DLL called directly: each failure gives the library's result code and
// leaves the destination as it was, a full disk included; quoted paths with blanks are taken.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/availability.h"
#include "tests/support/scratch.h"

namespace {

using test_support::NamesIn;
using test_support::ReadFileBytes;
using test_support::WriteFileBytes;

// Each test loads ISH32.DLL from the build output and resolves both entry points before any call;
// TearDown unloads it.
class IshLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    module_ = LoadLibraryA(test_support::BuildOutput("standins\\ISH32.DLL").c_str());
    ASSERT_NE(module_, nullptr);
    ishEx_ = reinterpret_cast<IshExFn>(reinterpret_cast<void*>(GetProcAddress(module_, "IshEx")));
    check_ = reinterpret_cast<CheckFn>(reinterpret_cast<void*>(GetProcAddress(module_, "IshCheckArchive")));
    ASSERT_TRUE(ishEx_ && check_);
    work_ = test_support::ScratchDir("ishlib", ::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  void TearDown() override {
    if (module_) FreeLibrary(module_);
  }
  // Passes the command line with a zeroed 1024-byte output buffer and returns the library's result
  // code.
  int Run(const std::string& line) {
    char output[1024] = {};
    return ishEx_(line.c_str(), output, sizeof output);
  }
  // A nonzero result from IshCheckArchive counts as a valid file; the second argument is always 0
  // here.
  bool Check(const std::string& path) { return check_(path.c_str(), 0) != 0; }

  using IshExFn = int(WINAPI*)(LPCSTR, LPSTR, DWORD);
  using CheckFn = BOOL(WINAPI*)(LPCSTR, int);
  HMODULE module_ = nullptr;
  IshExFn ishEx_ = nullptr;
  CheckFn check_ = nullptr;
  std::string work_;
};

TEST_F(IshLibraryTest, EachFailureGivesItsCodeAndWritesNothing) {
  const std::string src = work_ + "\\src", out = work_ + "\\out";
  CreateDirectoryA(src.c_str(), nullptr);
  CreateDirectoryA(out.c_str(), nullptr);
  WriteFileBytes(src + "\\data.bin", std::string(500, '\x5C'));
  // /s encodes data.bin into src, which creates data.ish there.
  ASSERT_EQ(0, Run("/s " + src + "\\data.bin /f=" + src + "\\"));
  const std::string good = src + "\\data.ish";
  ASSERT_TRUE(Check(good));
  std::string text = ReadFileBytes(good);
  // XORs with 2 the byte three past the first line break, so the text still looks like ISH but
  // fails its check.
  text[text.find("\r\n") + 3] ^= 2;
  WriteFileBytes(src + "\\damaged.ish", text);
  WriteFileBytes(src + "\\plain.ish", "no ISH text here\r\n");
  EXPECT_FALSE(Check(src + "\\damaged.ish"));
  EXPECT_FALSE(Check(src + "\\plain.ish"));
  const std::string missing = work_ + "\\missing\\";
  const struct {
    std::string line;
    int code;
  } kCases[] = {
      {"/s " + src + "\\none.bin /f=" + out + "\\", 0x8017},
      {"/s " + src + "\\data.bin /f=" + missing, 267},
      {"/q " + src + "\\plain.ish /f=" + out + "\\", 0x8016},
      {"/q " + src + "\\damaged.ish /f=" + out + "\\", 0x8015},
      {"/q " + good + " /f=" + missing, 267},
      {"/x " + good, 0x8001},
      {"", 0x8001},
  };
  // Each case must give its code and leave `out` empty; the missing folder is never created.
  for (const auto& c : kCases) {
    EXPECT_EQ(c.code, Run(c.line)) << c.line;
    EXPECT_TRUE(NamesIn(out).empty()) << c.line;
  }
  // A read-only file of the header's name is kept.
  WriteFileBytes(out + "\\data.bin", "kept");
  SetFileAttributesA((out + "\\data.bin").c_str(), FILE_ATTRIBUTE_READONLY);
  // A read-only file with the header's name makes the run give 0x8006, and that file keeps its
  // content with nothing added beside it; its attribute is set back to normal afterwards.
  EXPECT_EQ(0x8006, Run("/q " + good + " /f=" + out + "\\"));
  EXPECT_EQ("kept", ReadFileBytes(out + "\\data.bin"));
  EXPECT_EQ(std::vector<std::string>{"data.bin"}, NamesIn(out));
  SetFileAttributesA((out + "\\data.bin").c_str(), FILE_ATTRIBUTE_NORMAL);
}

// The text of a file bigger than the small volume's room does not fit: the code of a full
// disk, and no part of the text is left.
TEST_F(IshLibraryTest, AFullDiskLeavesNoPartOfTheText) {
  const std::string small = test_support::SmallDriveDir("ishfull");
  // Skips or fails the test when the run has no small volume.
  SKIP_OR_FAIL_UNLESS_AVAILABLE(!small.empty(), "the run has no small volume");
  const std::string file = work_ + "\\big.bin";
  std::string data(1600 * 1024, '\0');
  // 1600 KiB filled with the pattern i*131>>3, so the encoded text is larger than the volume's
  // free room.
  for (size_t i = 0; i < data.size(); ++i) data[i] = char(i * 131 >> 3);
  ASSERT_TRUE(WriteFileBytes(file, data));
  EXPECT_EQ(0x8005, Run("/s " + file + " /f=" + small + "\\"));
  EXPECT_TRUE(NamesIn(small).empty());
}

TEST_F(IshLibraryTest, QuotedPathsWithBlanksAreTaken) {
  const std::string src = work_ + "\\with blank", out = work_ + "\\out dir";
  CreateDirectoryA(src.c_str(), nullptr);
  CreateDirectoryA(out.c_str(), nullptr);
  WriteFileBytes(src + "\\a b.bin", "blank");
  // Both paths are quoted, and the output folder's trailing backslash sits inside the quotes;
  // encoding "a b.bin" yields "a b.ish".
  ASSERT_EQ(0, Run("/s \"" + src + "\\a b.bin\" /f=\"" + out + "\\\""));
  ASSERT_EQ(std::vector<std::string>{"a b.ish"}, NamesIn(out));
  const std::string back = work_ + "\\back dir";
  CreateDirectoryA(back.c_str(), nullptr);
  // Decoding the quoted .ish into another folder with a blank in its name must give back the
  // original bytes under the original name.
  ASSERT_EQ(0, Run("/q \"" + out + "\\a b.ish\" /f=\"" + back + "\\\""));
  EXPECT_EQ("blank", ReadFileBytes(back + "\\a b.bin"));
}

}  // namespace
