// What the stand-in ZIP libraries do with names that would leave the destination, with
// existing files, damaged data, moving and paths left out.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/dir_path.h"
#include "core/zip_format.h"
#include "tests/support/scratch.h"
#include "tests/win/archlib/standin_library.h"

namespace {

using test_support::IsFile;
using test_support::ReadFileBytes;
using test_support::WriteFileBytes;
using archlib_test::Names;
using archlib_test::StandInLibrary;

uint32_t Crc(const std::string& data) {
  using CrcFn = DWORD(WINAPI*)(DWORD, const BYTE*, INT);
  static const auto crc = reinterpret_cast<CrcFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "RtlComputeCrc32")));
  return crc(0, reinterpret_cast<const BYTE*>(data.data()), INT(data.size()));
}

// An archive of stored members with the names given, each holding its name as data.
std::string StoredArchive(const std::vector<std::string>& names, uint32_t crcDamage = 0) {
  std::string bytes, directory;
  for (const std::string& n : names) {
    zip::Entry e;
    e.name = n;
    e.size = e.compressedSize = n.size();
    e.crc = Crc(n) ^ crcDamage;
    e.dosDate = 0x5A21;
    e.localHeaderOffset = bytes.size();
    bytes += zip::LocalHeader(e) + n;
    directory += zip::CentralHeader(e);
  }
  const uint64_t at = bytes.size();
  return bytes + directory + zip::EndRecords(names.size(), at, directory.size());
}

// Names of every file below a folder (relative, '\' between parts).
void FilesBelow(const std::string& dir, const std::string& prefix, std::vector<std::string>* out) {
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return;
  do {
    const std::string name = fd.cFileName;
    if (name == "." || name == "..") continue;
    if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
      FilesBelow(dir + "\\" + name, prefix + name + "\\", out);
    else
      out->push_back(prefix + name);
  } while (FindNextFileA(h, &fd));
  FindClose(h);
  std::sort(out->begin(), out->end());
}

class ZipRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    work_ = test_support::ScratchDir("archlib", ::testing::UnitTest::GetInstance()->current_test_info()->name());
    ASSERT_TRUE(unzip_.Loaded() && zip_.Loaded());
  }
  std::string work_;
  StandInLibrary unzip_{"UNZIP32.DLL", "UnZip"}, zip_{"ZIP32J.DLL", "Zip"};
};

TEST_F(ZipRulesTest, NamesThatLeaveTheDestinationAreWrittenNowhere) {
  const std::string archive = work_ + "\\evil.zip";
  CreateDirectoryA((work_ + "\\deep").c_str(), nullptr);
  ASSERT_TRUE(WriteFileBytes(archive, StoredArchive({"../outside.txt", "/rooted.txt", "C:/drive.txt",
                                                     "a/../../up.txt", "good/ok.txt"})));
  const std::string out = work_ + "\\deep\\out";
  EXPECT_NE(unzip_.Run("-x --i " + archive + " " + out + "\\"), 0);  // the refusal is told
  std::vector<std::string> written;
  FilesBelow(work_, "", &written);
  EXPECT_EQ(written, (std::vector<std::string>{"deep\\out\\good\\ok.txt", "evil.zip"}));
  EXPECT_FALSE(IsFile("C:\\drive.txt"));
  EXPECT_FALSE(IsFile("C:\\rooted.txt"));
}

TEST_F(ZipRulesTest, UpdateKeepsNewerFilesAndExtractReplacesThem) {
  const std::string archive = work_ + "\\a.zip";
  ASSERT_TRUE(WriteFileBytes(archive, StoredArchive({"f.txt", "g.txt"})));  // members of 2025
  const std::string out = work_ + "\\out";
  CreateDirectoryA(out.c_str(), nullptr);
  ASSERT_TRUE(WriteFileBytes(out + "\\f.txt", "newer here"));  // written now
  ASSERT_EQ(unzip_.Run("-u --i " + archive + " " + out + "\\"), 0);
  EXPECT_EQ(ReadFileBytes(out + "\\f.txt"), "newer here");
  EXPECT_EQ(ReadFileBytes(out + "\\g.txt"), "g.txt");
  ASSERT_EQ(unzip_.Run("-x --i " + archive + " " + out + "\\ f.txt"), 0);
  EXPECT_EQ(ReadFileBytes(out + "\\f.txt"), "f.txt");
}

TEST_F(ZipRulesTest, DamagedMemberLeavesTheExistingFileAndNoTemporaryFile) {
  const std::string archive = work_ + "\\bad.zip";
  ASSERT_TRUE(WriteFileBytes(archive, StoredArchive({"f.txt"}, 0x1)));
  const std::string out = work_ + "\\out";
  CreateDirectoryA(out.c_str(), nullptr);
  ASSERT_TRUE(WriteFileBytes(out + "\\f.txt", "kept"));
  EXPECT_EQ(unzip_.Run("-x --i " + archive + " " + out + "\\"), 0x8015);
  std::vector<std::string> written;
  FilesBelow(out, "", &written);
  EXPECT_EQ(written, std::vector<std::string>{"f.txt"});
  EXPECT_EQ(ReadFileBytes(out + "\\f.txt"), "kept");
}

TEST_F(ZipRulesTest, NotAnArchiveIsRefused) {
  const std::string path = work_ + "\\plain.zip";
  ASSERT_TRUE(WriteFileBytes(path, std::string(100, 'x')));
  EXPECT_FALSE(unzip_.CheckArchive(path));
  EXPECT_TRUE(unzip_.List(path).empty());
  EXPECT_EQ(unzip_.Run("-x " + path + " " + work_ + "\\"), 0x8016);
}

TEST_F(ZipRulesTest, PackingMovesJunksPathsAddsAndReplaces) {
  const std::string src = work_ + "\\src";
  CreateDirectoryA(src.c_str(), nullptr);
  test_support::MakeDir(src, "d");
  ASSERT_TRUE(WriteFileBytes(src + "\\d\\x.txt", "x1"));
  ASSERT_TRUE(WriteFileBytes(src + "\\y [1].txt", "y1"));
  const std::string archive = work_ + "\\p.zip";
  // Paths left out: the file below d is stored by its name alone, the directory not at all.
  ASSERT_EQ(zip_.Run("-r -j -q " + archive + " " + src + "\\ d"), 0);
  EXPECT_EQ(Names(unzip_.List(archive)), std::vector<std::string>{"x.txt"});
  // Adding keeps the members there, replaces one of the same name, and "[[]" stands for "[".
  ASSERT_TRUE(WriteFileBytes(src + "\\d\\x.txt", "x2"));
  ASSERT_EQ(zip_.Run("-r -5 -q " + archive + " " + src + "\\ d \"y [[]1].txt\""), 0);
  EXPECT_EQ(Names(unzip_.List(archive)), (std::vector<std::string>{"x.txt", "d/", "d/x.txt", "y [1].txt"}));
  // Moving removes what went into the archive.
  ASSERT_EQ(zip_.Run("-m -r -q " + archive + " " + src + "\\ d"), 0);
  EXPECT_FALSE(test_support::IsDirectory(src + "\\d"));
  EXPECT_TRUE(IsFile(src + "\\y [1].txt"));
  const std::string out = work_ + "\\out";
  ASSERT_EQ(unzip_.Run("-x --i " + archive + " " + out + "\\"), 0);
  EXPECT_EQ(ReadFileBytes(out + "\\x.txt"), "x1");
  EXPECT_EQ(ReadFileBytes(out + "\\d\\x.txt"), "x2");
  EXPECT_EQ(ReadFileBytes(out + "\\y [1].txt"), "y1");
  // Extraction without paths.
  const std::string flat = work_ + "\\flat";
  ASSERT_EQ(unzip_.Run("-x -j --i " + archive + " " + flat + "\\ d/x.txt"), 0);
  std::vector<std::string> written;
  FilesBelow(flat, "", &written);
  EXPECT_EQ(written, std::vector<std::string>{"x.txt"});
}

TEST_F(ZipRulesTest, NothingToPackAndEncryptionAreRefused) {
  const std::string archive = work_ + "\\n.zip";
  EXPECT_NE(zip_.Run("-r -q " + archive + " " + work_ + "\\ missing.txt"), 0);
  EXPECT_FALSE(IsFile(archive));
  ASSERT_TRUE(WriteFileBytes(work_ + "\\f.txt", "f"));
  EXPECT_NE(zip_.Run("-r -e -q " + archive + " " + work_ + "\\ f.txt"), 0);
  EXPECT_FALSE(IsFile(archive));
}

// "-k" stores each part of a path by its DOS 8.3 name.
TEST_F(ZipRulesTest, DosNamesAreStoredWithK) {
  const std::string src = work_ + "\\src";
  CreateDirectoryA(src.c_str(), nullptr);
  test_support::MakeDir(src, "a long directory");
  ASSERT_TRUE(WriteFileBytes(src + "\\a long directory\\a long file name.text", "long"));
  const std::string archive = work_ + "\\k.zip";
  ASSERT_EQ(zip_.Run("-r -k -q " + archive + " " + src + "\\ \"a long directory\""), 0);
  const std::vector<std::string> names = Names(unzip_.List(archive));
  ASSERT_EQ(names.size(), 2u);
  char shortPath[MAX_PATH] = {};
  ASSERT_NE(GetShortPathNameA((src + "\\a long directory\\a long file name.text").c_str(), shortPath, MAX_PATH), 0u);
  const std::string shortText(shortPath);
  const std::string file = dirpath::LastComponent(shortText);
  const std::string dirPart = dirpath::LastComponent(dirpath::ParentOf(shortText));
  EXPECT_EQ(names[0], dirPart + "/");
  EXPECT_EQ(names[1], dirPart + "/" + file);
  EXPECT_LE(file.size(), 12u);
  EXPECT_EQ(file.find(' '), std::string::npos);
}

}  // namespace
