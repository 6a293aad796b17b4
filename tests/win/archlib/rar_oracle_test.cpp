// The stand-in UNRAR32.DLL on stored RAR 4 and RAR 5 archives the tests write themselves:
// bsdtar and unrar-free extract each fixture byte for byte (so the fixture is valid), then the
// stand-in lists and extracts it the same; compressed members without a valid stream are damaged
// and names leaving the destination are written nowhere.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/rar_writer.h"
#include "tests/support/scratch.h"
#include "tests/support/unix_tools.h"
#include "tests/win/archlib/sample_tree.h"
#include "tests/win/archlib/standin_library.h"

namespace {

using archlib_test::Names;
using archlib_test::Sorted;
using archlib_test::StandInLibrary;
using test_support::RarMember;
using test_support::ReadFileBytes;
using test_support::RunUnix;
using test_support::WriteFileBytes;

constexpr int kBadData = 0x8015;

std::string Utf8(const std::string& shiftJis) {
  const int n = MultiByteToWideChar(932, 0, shiftJis.data(), int(shiftJis.size()), nullptr, 0);
  std::wstring w(size_t(n), L'\0');
  MultiByteToWideChar(932, 0, shiftJis.data(), int(shiftJis.size()), &w[0], n);
  const int m = WideCharToMultiByte(CP_UTF8, 0, w.data(), n, nullptr, 0, nullptr, nullptr);
  std::string out(size_t(m), '\0');
  WideCharToMultiByte(CP_UTF8, 0, w.data(), n, &out[0], m, nullptr, nullptr);
  return out;
}

std::string RandomBytes(size_t n) {
  std::string s(n, '\0');
  uint32_t x = 12345;
  for (char& c : s) c = char((x = x * 1103515245u + 12345u) >> 24);
  return s;
}

struct Version {
  const char* label;
  std::string (*write)(const std::vector<RarMember>&);
  bool utf8Names;
};
const Version kVersions[] = {{"rar4", test_support::WriteRar4, false}, {"rar5", test_support::WriteRar5, true}};

// A file's path below the tree, in Shift-JIS with '\', and its content.
struct SampleFile {
  std::string path, content;
};

// Japanese names go only into RAR 5 (UTF-8), where the tools read them too; RAR 4 names in
// Shift-JIS are the stand-in's alone (see the test further down).
std::vector<SampleFile> Files(const Version& v) {
  std::vector<SampleFile> files = {{"a.txt", "hello, stored world\r\n"}, {"dir\\rand.bin", RandomBytes(200000)},
                                   {"empty.txt", ""}};
  if (v.utf8Names) files.push_back({"表示\\ソフト能力.txt", "表示"});
  return files;
}

// A path as the version separates its parts: '/' in RAR 5, '\' in RAR 4 (still Shift-JIS).
std::string WithSeparators(const Version& v, std::string shiftJis) {
  for (size_t i = 0; i < shiftJis.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(shiftJis[i]);
    if ((c >= 0x81 && c <= 0x9F) || c >= 0xE0) {
      ++i;  // the second byte of a double-byte character
    } else if (c == '\\' && v.utf8Names) {
      shiftJis[i] = '/';
    }
  }
  return shiftJis;
}

// The name as the archive stores it.
std::string ArchiveName(const Version& v, const std::string& shiftJis) {
  return v.utf8Names ? Utf8(WithSeparators(v, shiftJis)) : shiftJis;
}

std::vector<RarMember> Members(const Version& v) {
  std::vector<RarMember> members = {RarMember{ArchiveName(v, "dir"), "", true}};
  if (v.utf8Names) members.push_back(RarMember{ArchiveName(v, "表示"), "", true});
  for (const SampleFile& f : Files(v)) members.push_back(RarMember{ArchiveName(v, f.path), f.content});
  return members;
}

class RarOracleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    work_ = test_support::ScratchDir("archlib", ::testing::UnitTest::GetInstance()->current_test_info()->name());
    ASSERT_TRUE(rar_.Loaded());
  }
  std::string Output() { return ReadFileBytes(work_ + "\\.unix_output"); }
  std::string Write(const std::string& name, const std::string& bytes) {
    EXPECT_TRUE(WriteFileBytes(work_ + "\\" + name, bytes));
    return work_ + "\\" + name;
  }
  void ExpectFiles(const std::vector<SampleFile>& files, const std::string& out, const std::string& label) {
    for (const SampleFile& f : files) {
      bool exists = false;
      EXPECT_EQ(ReadFileBytes(out + "\\" + f.path, &exists), f.content) << label << ": " << f.path;
      EXPECT_TRUE(exists) << label << ": " << f.path;
    }
  }
  std::string work_;
  StandInLibrary rar_{"UNRAR32.DLL", "Unrar"};
};

TEST_F(RarOracleTest, ToolsAndStandInExtractTheStoredArchivesByteForByte) {
  for (const Version& v : kVersions) {
    const std::string name = std::string(v.label) + ".rar";
    const std::string path = Write(name, v.write(Members(v)));
    const std::string bsd = std::string("bsd_") + v.label, free = std::string("free_") + v.label;
    ASSERT_EQ(RunUnix(work_, "mkdir " + bsd + " && bsdtar -xf " + name + " -C " + bsd), 0) << Output();
    ExpectFiles(Files(v), work_ + "\\" + bsd, std::string("bsdtar ") + v.label);
    // unrar-free stops with a seek error at an empty RAR 5 member that bsdtar reads; it gets
    // the fixture without one.
    std::vector<RarMember> nonEmpty;
    std::vector<SampleFile> nonEmptyFiles;
    for (const RarMember& m : Members(v))
      if (m.directory || !m.content.empty()) nonEmpty.push_back(m);
    for (const SampleFile& f : Files(v))
      if (!f.content.empty()) nonEmptyFiles.push_back(f);
    const std::string freeName = std::string(v.label) + "_nonempty.rar";
    Write(freeName, v.write(nonEmpty));
    ASSERT_EQ(RunUnix(work_, "mkdir " + free + " && cd " + free + " && unrar-free -x ../" + freeName), 0) << Output();
    ExpectFiles(nonEmptyFiles, work_ + "\\" + free, std::string("unrar-free ") + v.label);

    EXPECT_TRUE(rar_.CheckArchive(path)) << v.label;
    // RAR stores a directory's name without a separator: the listing ends it in '/', as the
    // filer tells directories from files.
    std::vector<std::string> expected = {"dir/"};
    if (v.utf8Names) expected.push_back("表示/");
    for (const SampleFile& f : Files(v)) expected.push_back(WithSeparators(v, f.path));
    EXPECT_EQ(Sorted(Names(rar_.List(path))), Sorted(expected)) << v.label;
    const std::string out = work_ + "\\out_" + v.label;
    EXPECT_EQ(rar_.Run("-x -o " + path + " " + out + "\\"), 0) << v.label;
    ExpectFiles(Files(v), out, v.label);
    EXPECT_TRUE(test_support::IsDirectory(out + "\\dir")) << v.label;
  }
}

// Names as a Japanese system writes them in RAR 4: Shift-JIS with trail bytes 0x5C and '\'
// between the parts.
TEST_F(RarOracleTest, ShiftJisNamesOfRar4AreListedAndExtractedWhole) {
  const std::string path = Write("sjis.rar", test_support::WriteRar4({RarMember{"表示", "", true},
                                                                     RarMember{"表示\\ソフト能力.txt", "abc"}}));
  EXPECT_EQ(Names(rar_.List(path)), (std::vector<std::string>{"表示/", "表示\\ソフト能力.txt"}));
  EXPECT_EQ(rar_.Run("-x -o " + path + " " + work_ + "\\out\\"), 0);
  EXPECT_EQ(ReadFileBytes(work_ + "\\out\\表示\\ソフト能力.txt"), "abc");
}

// Compressed members are decoded through libarchive (real ones come from libarchive's own test
// archives: see libarchive_suite_test.cpp); one whose data is no valid stream is damaged, is
// not written, and the members behind it are still extracted.
TEST_F(RarOracleTest, CompressedMembersWithoutAValidStreamAreDamagedAndTheOthersStillExtracted) {
  for (const Version& v : kVersions) {
    RarMember packed{"packed.bin", RandomBytes(100), false, true};
    const std::string path = Write(std::string(v.label) + "_packed.rar", v.write({packed, RarMember{"plain.txt", "plain"}}));
    const auto records = rar_.List(path);
    ASSERT_EQ(records.size(), 2u) << v.label;
    EXPECT_STREQ(records[0].method, "Packed") << v.label;
    EXPECT_STREQ(records[1].method, "Stored") << v.label;
    const std::string out = work_ + "\\out_" + v.label;
    EXPECT_EQ(rar_.Run("-x -o " + path + " " + out + "\\"), kBadData) << v.label;
    EXPECT_FALSE(test_support::IsFile(out + "\\packed.bin")) << v.label;
    EXPECT_EQ(ReadFileBytes(out + "\\plain.txt"), "plain") << v.label;
  }
}

TEST_F(RarOracleTest, NamesLeavingTheDestinationAreNotWritten) {
  for (const Version& v : kVersions) {
    const std::string sub = work_ + "\\" + v.label;
    const std::string path = Write(std::string(v.label) + "_escape.rar",
                                   v.write({RarMember{"../escape.txt", "x"}, RarMember{"..\\escape2.txt", "x"},
                                            RarMember{"/rooted.txt", "x"}, RarMember{"C:drive.txt", "x"},
                                            RarMember{"inside.txt", "in"}}));
    EXPECT_NE(rar_.Run("-x -o " + path + " " + sub + "\\out\\"), 0) << v.label;
    EXPECT_FALSE(test_support::IsFile(sub + "\\escape.txt")) << v.label;
    EXPECT_FALSE(test_support::IsFile(sub + "\\escape2.txt")) << v.label;
    EXPECT_FALSE(test_support::IsFile(sub + "\\out\\drive.txt")) << v.label;
    EXPECT_FALSE(test_support::IsFile("C:\\rooted.txt")) << v.label;
    EXPECT_EQ(ReadFileBytes(sub + "\\out\\inside.txt"), "in") << v.label;
  }
}

// "-o-" keeps an existing file, "-u" replaces it only with a newer member, "-o" always; a
// member whose data fails its CRC never takes an existing file's place.
TEST_F(RarOracleTest, ExistingFilesAreReplacedOnlyAsTheSwitchesSayAndOnlyWhole) {
  struct Case {
    const char* switches;
    bool damaged;
    bool existingIsNewer;
    const char* expected;
    int result;
  };
  const Case cases[] = {
      {"-x -o-", false, false, "old", 0},  {"-x -u", false, true, "old", 0},  {"-x -u", false, false, "new", 0},
      {"-x -o", false, true, "new", 0},    {"-x -o", true, false, "old", kBadData},
  };
  for (const Version& v : kVersions) {
    std::string bytes = v.write({RarMember{"f.txt", "new"}});
    for (const Case& c : cases) {
      const std::string label = std::string(v.label) + " " + c.switches + (c.damaged ? " damaged" : "");
      std::string archive = bytes;
      if (c.damaged) archive[archive.rfind("new")] = 'N';
      const std::string path = Write("existing.rar", archive);
      const std::string out = work_ + "\\out";
      CreateDirectoryA(out.c_str(), nullptr);
      ASSERT_TRUE(WriteFileBytes(out + "\\f.txt", "old")) << label;
      // The member's time is 2010; the existing file is dated 2020 or 2000.
      SYSTEMTIME st{};
      st.wYear = c.existingIsNewer ? 2020 : 2000;
      st.wMonth = st.wDay = 1;
      FILETIME ft;
      SystemTimeToFileTime(&st, &ft);
      HANDLE h = CreateFileA((out + "\\f.txt").c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
      ASSERT_NE(h, INVALID_HANDLE_VALUE) << label;
      SetFileTime(h, nullptr, nullptr, &ft);
      CloseHandle(h);
      EXPECT_EQ(rar_.Run(std::string(c.switches) + " " + path + " " + out + "\\"), c.result) << label;
      EXPECT_EQ(ReadFileBytes(out + "\\f.txt"), c.expected) << label;
      WIN32_FIND_DATAA fd;
      HANDLE find = FindFirstFileA((out + "\\*.*").c_str(), &fd);
      int count = 0;
      if (find != INVALID_HANDLE_VALUE) {
        do ++count;
        while (FindNextFileA(find, &fd));
        FindClose(find);
      }
      EXPECT_EQ(count, 3) << label << ": no temporary file stays behind";  // ".", ".." and f.txt
    }
  }
}

TEST_F(RarOracleTest, OtherFilesAreNoRarArchives) {
  const std::string path = Write("not.rar", "PK\x03\x04 not a rar archive at all");
  EXPECT_FALSE(rar_.CheckArchive(path));
  EXPECT_TRUE(rar_.List(path).empty());
  EXPECT_NE(rar_.Run("-x -o " + path + " " + work_ + "\\out\\"), 0);
}

}  // namespace
