/*
 * Builds the sample tree's contents once and shares them. SampleFiles gives the paths and bytes,
 * MakeSample writes them under a folder together with the two directories, and ExpectSameFiles
 * reads an extracted tree back against the same list. kSampleNames is the listing that an archive
 * of that tree is compared with, after Sorted. UnixSeconds turns a file's last write time into
 * seconds since 1970.
 */
#include "tests/win/archlib/sample_tree.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/scratch.h"

namespace archlib_test {

using test_support::ReadFileBytes;
using test_support::WriteFileBytes;

const std::vector<std::pair<std::string, std::string>>& SampleFiles() {
  // Built on the first call and kept, so every caller in the process sees the same bytes.
  static const auto files = [] {
    std::string text, noise;
    // Three thousand numbered lines of repeated wording give text that compresses well.
    for (int i = 0; i < 3000; ++i) text += "line " + std::to_string(i) + " of the sample text\r\n";
    uint32_t x = 2463534242u;
    // A xorshift generator with a fixed seed gives 65536 bytes that are the same in every run.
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
  // 表示 is made before the files are written, since one of them lives inside it; 空 is left empty.
  test_support::MakeDir(dir, "表示");
  test_support::MakeDir(dir, "空");
  // A failing ASSERT here returns only from MakeSample, and the calling test goes on.
  for (const auto& f : SampleFiles()) ASSERT_TRUE(WriteFileBytes(dir + "\\" + f.first, f.second)) << f.first;
}

void ExpectSameFiles(const std::string& out, const std::string& label) {
  for (const auto& f : SampleFiles()) {
    bool exists = false;
    EXPECT_EQ(ReadFileBytes(out + "\\" + f.first, &exists), f.second) << label << ": " << f.first;
    EXPECT_TRUE(exists) << label << ": " << f.first;
  }
  // 空 holds no file, so the file loop never reaches it and only its existence can be checked.
  EXPECT_TRUE(test_support::IsDirectory(out + "\\空")) << label;
}

std::vector<std::string> Sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

long long UnixSeconds(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return -1;
  const unsigned long long t =
      (static_cast<unsigned long long>(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
  // FILETIME counts 100-ns steps since 1601; the constant is that count at the start of 1970, and
  // dividing by 10,000,000 gives seconds, so a write time one second after 1970 yields 1.
  return static_cast<long long>((t - 116444736000000000ULL) / 10000000ULL);
}

}  // namespace archlib_test
