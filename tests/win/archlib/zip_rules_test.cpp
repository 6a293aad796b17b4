// What the stand-in ZIP libraries do with names that would leave the destination, with
// existing files, damaged data, moving and paths left out.
#include <windows.h>
#include <zlib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/dir_path.h"
#include "core/zip_format.h"
#include "tests/support/availability.h"
#include "tests/support/scratch.h"
#include "tests/support/unix_tools.h"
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

// One deflated member "zeros.bin" of `zeros` zero bytes whose headers declare `declared`
// bytes (with the CRC of that many zeros).
std::string DeflatedZeros(uint64_t zeros, uint32_t declared) {
  z_stream z{};
  EXPECT_EQ(deflateInit2(&z, 1, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
  const std::vector<unsigned char> block(1 << 20, 0);
  std::vector<unsigned char> out(1 << 16);
  std::string data;
  for (uint64_t left = zeros;;) {
    const uInt n = uInt(left < block.size() ? left : block.size());
    left -= n;
    z.next_in = const_cast<unsigned char*>(block.data());
    z.avail_in = n;
    const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
    int r;
    do {
      z.next_out = out.data();
      z.avail_out = uInt(out.size());
      r = deflate(&z, flush);
      data.append(reinterpret_cast<char*>(out.data()), out.size() - z.avail_out);
    } while (z.avail_out == 0);
    if (flush == Z_FINISH && r == Z_STREAM_END) break;
  }
  deflateEnd(&z);
  zip::Entry e;
  e.name = "zeros.bin";
  e.method = zip::kDeflated;
  e.size = declared;
  e.compressedSize = data.size();
  const std::string expected(declared, '\0');
  e.crc = uint32_t(crc32(0, reinterpret_cast<const Bytef*>(expected.data()), uInt(expected.size())));
  e.dosDate = 0x5A21;
  std::string bytes = zip::LocalHeader(e) + data;
  const std::string directory = zip::CentralHeader(e);
  const uint64_t at = bytes.size();
  return bytes + directory + zip::EndRecords(1, at, directory.size());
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

// 1 GiB of zeros deflated to about 1 MB, its headers declaring 1 MiB: the member is damaged
// as soon as it passes 1 MiB, on a volume of 2 MiB as anywhere (not the disk full).
TEST_F(ZipRulesTest, MemberInflatingPastItsDeclaredSizeIsDamagedAndNeverFillsTheDisk) {
  const std::string small = test_support::SmallDriveDir("zip_bomb");
  SKIP_OR_FAIL_UNLESS_AVAILABLE(!small.empty(), "no small volume in this run");
  const std::string archive = work_ + "\\bomb.zip";
  ASSERT_TRUE(WriteFileBytes(archive, DeflatedZeros(uint64_t(1) << 30, 1 << 20)));
  EXPECT_EQ(unzip_.Run("-x --i " + archive + " " + small + "\\"), 0x8015);
  std::vector<std::string> written;
  FilesBelow(small, "", &written);
  EXPECT_TRUE(written.empty());
  // The same headers over the true size read back whole.
  ASSERT_TRUE(WriteFileBytes(archive, DeflatedZeros(1 << 20, 1 << 20)));
  EXPECT_EQ(unzip_.Run("-x --i " + archive + " " + small + "\\"), 0);
  EXPECT_EQ(ReadFileBytes(small + "\\zeros.bin"), std::string(1 << 20, '\0'));
  test_support::RemoveTree(small);  // the volume is shared by the tests after this one
}

// zip -9 packs 262,200 equal bytes so tightly that all its data are read before the last
// output comes out of the decoder.
TEST_F(ZipRulesTest, DeflateMemberJustOverAMultipleOf256KiBExtracts) {
  const std::string text(262200, 'a');
  const std::string src = work_ + "\\src";
  CreateDirectoryA(src.c_str(), nullptr);
  ASSERT_TRUE(WriteFileBytes(src + "\\t.txt", text));
  ASSERT_EQ(test_support::RunUnix(src, "zip -q -9 ../t.zip t.txt"), 0);
  const std::string out = work_ + "\\out";
  EXPECT_EQ(unzip_.Run("-x --i " + work_ + "\\t.zip " + out + "\\"), 0);
  EXPECT_EQ(ReadFileBytes(out + "\\t.txt"), text);
}

// MS-DOS ZIP programs store a directory by its attribute alone, without a trailing '/' (7-Zip
// reads it as a directory): the listing ends it in '/', as the filer tells directories.
TEST_F(ZipRulesTest, ADirectoryStoredWithoutSeparatorIsListedAsADirectory) {
  zip::Entry dir;
  dir.name = "sub";
  dir.externalAttributes = 0x10;
  dir.dosDate = 0x5A21;
  zip::Entry file;
  file.name = "sub/a.txt";
  file.size = file.compressedSize = 1;
  file.crc = Crc("a");
  file.dosDate = 0x5A21;
  std::string bytes = zip::LocalHeader(dir);
  file.localHeaderOffset = bytes.size();
  bytes += zip::LocalHeader(file) + "a";
  const std::string directory = zip::CentralHeader(dir) + zip::CentralHeader(file);
  const uint64_t at = bytes.size();
  const std::string archive = work_ + "\\dos.zip";
  ASSERT_TRUE(WriteFileBytes(archive, bytes + directory + zip::EndRecords(2, at, directory.size())));
  ASSERT_EQ(test_support::RunUnix(work_, "7z l -slt dos.zip"), 0);
  const std::string tool = ReadFileBytes(work_ + "\\.unix_output");
  EXPECT_NE(tool.find("Path = sub\nFolder = +"), std::string::npos) << tool;
  EXPECT_EQ(Names(unzip_.List(archive)), (std::vector<std::string>{"sub/", "sub/a.txt"}));
  const std::string out = work_ + "\\out";
  EXPECT_EQ(unzip_.Run("-x --i " + archive + " " + out + "\\"), 0);
  EXPECT_EQ(ReadFileBytes(out + "\\sub\\a.txt"), "a");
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
