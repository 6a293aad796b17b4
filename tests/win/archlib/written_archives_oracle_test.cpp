// Every archive the packing stand-ins write, read by Debian's own programs: LHA (lh5, lh6 and
// lh7 at header levels 0, 1 and 2, after packing, updating, deleting and renaming) by lhasa and
// jlha, the self-extracting program by jlha, ZIP (after creating, adding and updating) by
// unzip, 7z and bsdtar, CAB by cabextract, TAR and .tgz by tar and bsdtar. Each reader lists
// or tests the archive and extracts it; the files must come out byte for byte, Japanese names
// and folders included. The lines are the ones the filer builds.
//
// What the readers cannot do with Shift-JIS names is left to the others and said where it is:
// lhasa splits names at every byte 0x5C, also the second byte of a kanji, in the headers of
// levels 0 and 1 (it only tests those archives) and finds no archive far behind the code of a
// self-extracting program; unzip takes MS-DOS names for code page 437 (it tests the archive
// and extracts the ASCII names).
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/archive_command_line.h"
#include "core/lha_rename.h"
#include "tests/support/scratch.h"
#include "tests/support/unix_tools.h"
#include "tests/win/archlib/standin_library.h"

namespace {

using archlib_test::StandInLibrary;
using test_support::ReadFileBytes;
using test_support::RunUnix;
using test_support::WriteFileBytes;

using Tree = std::map<std::string, std::string>;  // path with '\' (Shift-JIS), content

std::string Text(const char* word, int lines) {
  std::string text;
  for (int i = 0; i < lines; ++i) text += std::string(word) + " " + std::to_string(i * 7 % 13) + "\r\n";
  return text;
}
std::string Noise(size_t n) {
  std::string s(n, '\0');
  uint32_t x = 2463534242u;
  for (char& c : s) x ^= x << 13, x ^= x >> 17, x ^= x << 5, c = char(x);
  return s;
}

// The first tree: names with trail bytes 0x5C in a folder and a folder below it.
const Tree& FirstTree() {
  static const Tree tree = {{"a.txt", Text("alpha", 4000)},
                            {"表示\\ソフト能力.txt", Text("能力", 3000)},
                            {"表示\\十\\b.bin", Noise(70000)}};
  return tree;
}

// After a Linux program wrote names byte for byte: each Shift-JIS name turned into UTF-8,
// which is how the Wine drive shows Japanese names (deepest first, so that paths stay valid).
constexpr char kSjisNamesToUtf8[] =
    " && find . -depth -mindepth 1 | while read -r p; do b=$(basename $p); "
    "u=$(printf %s $b | iconv -f CP932 -t UTF-8) && [ $b != $u ] && mv $p $(dirname $p)/$u; done; true";

struct Reader {
  const char* name;
  // The shell command, run in the work folder, that extracts archive into the folder out
  // (which it makes), or only tests the archive when out is empty.
  std::string (*command)(const std::string& archive, const std::string& out);
  bool asciiOnly = false;  // the reader extracts only the ASCII names (see the top)
  bool testsOnly = false;  // the reader only tests the archive (see the top)
};

const Reader kLhasa = {"lhasa", [](const std::string& a, const std::string& o) {
                         return "mkdir " + o + " && cd " + o + " && lhasa xqf ../" + a + kSjisNamesToUtf8;
                       }};
const Reader kLhasaTest = {"lhasa (test)", [](const std::string& a, const std::string&) { return "lhasa t " + a; },
                           false, true};
const Reader kJlha = {"jlha", [](const std::string& a, const std::string& o) {
                        return "mkdir " + o + " && cd " + o + " && LC_ALL=ja_JP.UTF-8 jlha xqf ../" + a;
                      }};
const Reader kUnzip = {"unzip",
                       [](const std::string& a, const std::string& o) {
                         return "unzip -tq " + a + " && unzip -q " + a + " '[a-z]*' -d " + o;
                       },
                       true};
const Reader k7z = {"7z", [](const std::string& a, const std::string& o) {
                      return "7z t " + a + " && 7z x -o" + o + " " + a + " > /dev/null && cd " + o + kSjisNamesToUtf8;
                    }};
const Reader kBsdtar = {"bsdtar", [](const std::string& a, const std::string& o) {
                          return "mkdir " + o + " && bsdtar -xf " + a + " --options hdrcharset=CP932 -C " + o;
                        }};
const Reader kCabextract = {"cabextract", [](const std::string& a, const std::string& o) {
                              return "cabextract -q -t " + a + " && cabextract -q -d " + o + " " + a;
                            }};
const Reader kGnuTar = {"tar", [](const std::string& a, const std::string& o) {
                          return "mkdir " + o + " && tar -xf " + a + " -C " + o + " && cd " + o + kSjisNamesToUtf8;
                        }};

bool IsAscii(const std::string& s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

class WrittenArchivesOracleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    work_ = test_support::ScratchDir("archlib", ::testing::UnitTest::GetInstance()->current_test_info()->name());
    src_ = work_ + "\\src";
    CreateDirectoryA(src_.c_str(), nullptr);
    Put(FirstTree());
  }
  void TearDown() override { SetCurrentDirectoryA("C:\\"); }
  // Files written into the source folder (their folders made).
  void Put(const Tree& files) {
    for (const auto& f : files) {
      for (size_t i = 0; i < f.first.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(f.first[i]);
        if ((c >= 0x81 && c <= 0x9F) || c >= 0xE0) ++i;
        else if (c == '\\') CreateDirectoryA((src_ + "\\" + f.first.substr(0, i)).c_str(), nullptr);
      }
      ASSERT_TRUE(WriteFileBytes(src_ + "\\" + f.first, f.second)) << f.first;
    }
  }
  // Runs a line of the library with the source folder current, as the filer has it.
  int Run(StandInLibrary& library, const std::string& line) {
    SetCurrentDirectoryA(src_.c_str());
    const int r = library.Run(line);
    SetCurrentDirectoryA("C:\\");
    return r;
  }
  // Each reader gets the archive; what it extracts must be the tree, and nothing of gone.
  void ExpectRead(const std::string& archive, const Tree& tree, const std::vector<std::string>& gone,
                  const std::vector<Reader>& readers) {
    for (const Reader& r : readers) {
      SCOPED_TRACE(std::string(r.name) + " on " + archive);
      const std::string out = "by_" + std::to_string(++outputs_);
      ASSERT_EQ(RunUnix(work_, r.command(archive, out), 120000), 0) << ReadFileBytes(work_ + "\\.unix_output");
      if (r.testsOnly) continue;
      for (const auto& f : tree) {
        if (r.asciiOnly && !IsAscii(f.first)) continue;
        bool exists = false;
        EXPECT_EQ(ReadFileBytes(work_ + "\\" + out + "\\" + f.first, &exists), f.second) << f.first;
        EXPECT_TRUE(exists) << f.first;
      }
      for (const std::string& g : gone) EXPECT_FALSE(test_support::IsFile(work_ + "\\" + out + "\\" + g)) << g;
    }
  }
  std::string work_, src_;
  int outputs_ = 0;
};

TEST_F(WrittenArchivesOracleTest, LhaAtEveryLevelAndMethodAfterPackUpdateDeleteAndRename) {
  StandInLibrary lha("UNLHA32.DLL", "Unlha");
  ASSERT_TRUE(lha.Loaded());
  for (int level = 0; level <= 2; ++level) {
    for (int method = 5; method <= 7; ++method) {
      SCOPED_TRACE("level " + std::to_string(level) + ", method " + std::to_string(method));
      Put(FirstTree());
      const std::string name = "l" + std::to_string(level) + "m" + std::to_string(method) + ".lzh";
      const std::string archive = work_ + "\\" + name, header = "-h" + std::to_string(level);
      const auto pack = [&](const std::vector<std::string>& files) {
        return Run(lha, archive_cmd::LhaPack(archive, src_, files, archive_cmd::kAlwaysReplace, method,
                                             archive_cmd::kHideProgress, header));
      };
      const std::vector<Reader> readers = {level == 2 ? kLhasa : kLhasaTest, kJlha};
      ASSERT_EQ(pack({"a.txt", "表示"}), 0);
      ExpectRead(name, FirstTree(), {}, readers);
      // Updating replaces a.txt and adds c.txt; then b.bin goes and c.txt moves into the folder.
      Tree tree = FirstTree();
      Put({{"a.txt", Text("alpha two", 2500)}, {"c.txt", Text("gamma", 900)}});
      ASSERT_EQ(pack({"a.txt", "c.txt"}), 0);
      ASSERT_EQ(Run(lha, archive_cmd::LhaDelete(archive, {"表示/十/b.bin"})), 0);
      ASSERT_EQ(Run(lha, archive_cmd::LhaRename(archive, lha::RenameArgument("c.txt", "表示/c2.txt", false))), 0);
      tree["a.txt"] = Text("alpha two", 2500);
      tree.erase("表示\\十\\b.bin");
      tree["表示\\c2.txt"] = Text("gamma", 900);
      ExpectRead(name, tree, {"表示\\十\\b.bin", "c.txt"}, readers);
      DeleteFileA((src_ + "\\c.txt").c_str());
    }
  }
}

// The self-extracting program carries the archive behind its code; jlha finds it there (lhasa
// looks for an archive only near the start of a program, and lists none).
TEST_F(WrittenArchivesOracleTest, LhaSelfExtractingPayload) {
  StandInLibrary lha("UNLHA32.DLL", "Unlha");
  ASSERT_TRUE(lha.Loaded());
  const std::string archive = work_ + "\\sfx.lzh";
  ASSERT_EQ(Run(lha, archive_cmd::LhaPack(archive, src_, {"a.txt", "表示"}, archive_cmd::kAlwaysReplace, 5,
                                          archive_cmd::kHideProgress, "")),
            0);
  ASSERT_EQ(Run(lha, archive_cmd::LhaSelfExtracting(archive, 5)), 0);
  ASSERT_TRUE(test_support::IsFile(work_ + "\\sfx.exe"));
  ExpectRead("sfx.exe", FirstTree(), {}, {kJlha});
}

TEST_F(WrittenArchivesOracleTest, ZipAfterCreateAddAndUpdate) {
  StandInLibrary zip("ZIP32J.DLL", "Zip");
  ASSERT_TRUE(zip.Loaded());
  const std::string archive = work_ + "\\z.zip";
  const std::vector<Reader> readers = {kUnzip, k7z, kBsdtar};
  const auto pack = [&](const std::vector<std::string>& files) {
    return Run(zip, archive_cmd::ZipPack(archive, src_, files, 6, archive_cmd::kHideProgress, ""));
  };
  ASSERT_EQ(pack({"a.txt", "表示"}), 0);
  ExpectRead("z.zip", FirstTree(), {}, readers);
  Tree tree = FirstTree();
  tree["c.txt"] = Text("gamma", 900);
  Put({{"c.txt", tree["c.txt"]}});
  ASSERT_EQ(pack({"c.txt"}), 0);  // added
  ExpectRead("z.zip", tree, {}, readers);
  tree["a.txt"] = Text("alpha two", 2500);
  Put({{"a.txt", tree["a.txt"]}});
  ASSERT_EQ(pack({"a.txt"}), 0);  // updated
  ExpectRead("z.zip", tree, {}, readers);
}

TEST_F(WrittenArchivesOracleTest, CabStoredAndMsZip) {
  StandInLibrary cab("CAB32.DLL", "Cab");
  ASSERT_TRUE(cab.Loaded());
  for (unsigned flags : {0u, unsigned(archive_cmd::kFormatSwitch1)}) {
    const std::string name = flags ? "mszip.cab" : "stored.cab";
    ASSERT_EQ(Run(cab, archive_cmd::CabPack(work_ + "\\" + name, {"a.txt", "表示"}, 0, flags | archive_cmd::kHideProgress,
                                            "")),
              0);
    ExpectRead(name, FirstTree(), {}, {kCabextract});
  }
}

TEST_F(WrittenArchivesOracleTest, TarAndTgz) {
  StandInLibrary tar("TAR32.DLL", "Tar");
  ASSERT_TRUE(tar.Loaded());
  for (unsigned flags : {0u, unsigned(archive_cmd::kFormatSwitch1)}) {
    const std::string name = flags ? "t.tgz" : "t.tar";
    ASSERT_EQ(Run(tar, archive_cmd::TarPack(200, false, work_ + "\\" + name, {"a.txt", "表示"}, 6,
                                            flags | archive_cmd::kHideProgress, "")),
              0);
    ExpectRead(name, FirstTree(), {}, {kGnuTar, kBsdtar});
  }
}

}  // namespace
