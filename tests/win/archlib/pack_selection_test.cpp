// What the packing stand-ins take from a selection, through the command lines the filer builds:
// a name starting with '-' is a name, a link inside the selection is not followed, and a move
// deletes only what went into the archive. Debian's tools read the archives.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/archive_command_line.h"
#include "tests/support/scratch.h"
#include "tests/support/unix_tools.h"
#include "tests/win/archlib/standin_library.h"

namespace {

using archlib_test::StandInLibrary;
using test_support::IsFile;
using test_support::ReadFileBytes;
using test_support::RunUnix;
using test_support::WriteFileBytes;

struct Packer {
  const char* library;
  const char* prefix;
  const char* archive;
  const char* lister;  // a Debian tool listing the archive's names
  // The filer's command line packing files (relative to base, which is made current).
  std::string (*line)(const std::string& archive, const std::string& base, const std::vector<std::string>& files,
                       unsigned flags);
};

std::string LhaLine(const std::string& archive, const std::string& base, const std::vector<std::string>& files,
                    unsigned flags) {
  return archive_cmd::LhaPack(archive, base, files, archive_cmd::kAlwaysReplace, 5, flags | archive_cmd::kHideProgress,
                              "");
}
std::string ZipLine(const std::string& archive, const std::string& base, const std::vector<std::string>& files,
                    unsigned flags) {
  return archive_cmd::ZipPack(archive, base, files, 6, flags | archive_cmd::kHideProgress, "");
}
std::string TarLine(const std::string& archive, const std::string&, const std::vector<std::string>& files,
                    unsigned flags) {
  return archive_cmd::TarPack(200, false, archive, files, 0, flags | archive_cmd::kHideProgress, "");
}
std::string CabLine(const std::string& archive, const std::string&, const std::vector<std::string>& files,
                    unsigned flags) {
  return archive_cmd::CabPack(archive, files, 0, flags | archive_cmd::kHideProgress, "");
}

const Packer kPackers[] = {
    {"UNLHA32.DLL", "Unlha", "p.lzh", "lha l p.lzh", LhaLine},
    {"ZIP32J.DLL", "Zip", "p.zip", "unzip -l p.zip", ZipLine},
    {"TAR32.DLL", "Tar", "p.tar", "tar tf p.tar", TarLine},
    {"CAB32.DLL", "Cab", "p.cab", "cabextract -l p.cab", CabLine},
};

class PackSelectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    work_ = test_support::ScratchDir("archlib", ::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  void TearDown() override { SetCurrentDirectoryA("C:\\"); }
  // Runs the packer's line from a fresh source folder made by fill; the folder's path.
  int Pack(const Packer& p, const std::string& src, const std::vector<std::string>& files, unsigned flags) {
    StandInLibrary library(p.library, p.prefix);
    EXPECT_TRUE(library.Loaded()) << p.library;
    SetCurrentDirectoryA(src.c_str());
    const int r = library.Run(p.line(work_ + "\\" + p.archive, src, files, flags));
    SetCurrentDirectoryA("C:\\");
    return r;
  }
  std::string Listing(const Packer& p) {
    EXPECT_EQ(RunUnix(work_, p.lister), 0) << p.lister << ": " << ReadFileBytes(work_ + "\\.unix_output");
    return ReadFileBytes(work_ + "\\.unix_output");
  }
  std::string Folder(const std::string& name) {
    const std::string dir = work_ + "\\" + name;
    CreateDirectoryA(dir.c_str(), nullptr);
    return dir;
  }
  std::string work_;
};

// "-summary.txt" once read as switches ("-m" among them) turned a copy into a move.
TEST_F(PackSelectionTest, ANameStartingWithADashIsPackedAsAName) {
  for (const Packer& p : kPackers) {
    SCOPED_TRACE(p.library);
    const std::string src = Folder(std::string("dash_") + p.archive);
    ASSERT_TRUE(WriteFileBytes(src + "\\-summary.txt", "summary"));
    ASSERT_TRUE(WriteFileBytes(src + "\\b.txt", "b"));
    EXPECT_EQ(Pack(p, src, {"-summary.txt", "b.txt"}, 0), 0);
    EXPECT_EQ(ReadFileBytes(src + "\\-summary.txt"), "summary") << "a copy leaves the file";
    const std::string listing = Listing(p);
    EXPECT_NE(listing.find("-summary.txt"), std::string::npos) << listing;
    EXPECT_NE(listing.find("b.txt"), std::string::npos) << listing;
    DeleteFileA((work_ + "\\" + p.archive).c_str());
  }
}

// A link inside the selection leads to a folder outside it: a move packs and deletes nothing
// there (the packers that move are LHA and ZIP; TAR and CAB only must not follow it).
TEST_F(PackSelectionTest, ALinkInsideTheSelectionIsNotFollowed) {
  for (const Packer& p : kPackers) {
    SCOPED_TRACE(p.library);
    const std::string outside = Folder(std::string("outside_") + p.archive);
    ASSERT_TRUE(WriteFileBytes(outside + "\\keep.txt", "keep"));
    const std::string src = Folder(std::string("link_") + p.archive);
    test_support::MakeDir(src, "d");
    ASSERT_TRUE(WriteFileBytes(src + "\\d\\in.txt", "in"));
    ASSERT_TRUE(test_support::MakeLink(src + "\\d\\link", outside));
    const bool moves = p.line == LhaLine || p.line == ZipLine;
    EXPECT_EQ(Pack(p, src, {"d"}, moves ? unsigned(archive_cmd::kMoveIntoArchive) : 0u), 0);
    EXPECT_EQ(ReadFileBytes(outside + "\\keep.txt"), "keep");
    const std::string listing = Listing(p);
    EXPECT_NE(listing.find("in.txt"), std::string::npos) << listing;
    EXPECT_EQ(listing.find("keep.txt"), std::string::npos) << listing;
    if (moves) EXPECT_FALSE(IsFile(src + "\\d\\in.txt"));
    DeleteFileA((work_ + "\\" + p.archive).c_str());
  }
}

// Without folders two README.txt share one name: the second is not packed, so it stays.
TEST_F(PackSelectionTest, MoveWithoutFoldersKeepsTheFileOfANameAlreadyTaken) {
  const Packer& zip = kPackers[1];
  const std::string src = Folder("readme");
  test_support::MakeDir(src, "a");
  test_support::MakeDir(src, "b");
  ASSERT_TRUE(WriteFileBytes(src + "\\a\\README.txt", "first"));
  ASSERT_TRUE(WriteFileBytes(src + "\\b\\README.txt", "second"));
  EXPECT_EQ(Pack(zip, src, {"a", "b"}, archive_cmd::kMoveIntoArchive | archive_cmd::kNoDirectories), 0);
  ASSERT_EQ(RunUnix(work_, "unzip -p p.zip README.txt"), 0);
  const std::string packed = ReadFileBytes(work_ + "\\.unix_output");
  const std::string left = packed == "first" ? src + "\\b\\README.txt" : src + "\\a\\README.txt";
  EXPECT_TRUE(packed == "first" || packed == "second") << packed;
  EXPECT_TRUE(IsFile(left)) << "the README.txt not packed stays";
}

}  // namespace
