// A destination given as a UNC path ("\\server\share\..." or its local form "\\?\X:\..."): the
// server and share are no folders to make, so members with folders arrive below it. A
// destination whose name the code page cannot hold, given in the filer's written form, takes
// the members too. Debian's tools make the archives; the lines are the filer's.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "core/archive_command_line.h"
#include "tests/support/scratch.h"
#include "tests/support/unix_tools.h"
#include "tests/support/wide_files.h"
#include "tests/win/archlib/standin_library.h"

namespace {

using archlib_test::StandInLibrary;
using test_support::ReadFileBytes;
using test_support::RunUnix;

struct Unpacker {
  const char* library;
  const char* prefix;
  const char* archive;
  const char* make;  // run in a folder holding d/x.txt
  std::string (*line)(const std::string& archive, const std::string& destination);
};

const Unpacker kUnpackers[] = {
    {"UNLHA32.DLL", "Unlha", "u.lzh", "jlha a ../u.lzh d",
     [](const std::string& a, const std::string& d) {
       return archive_cmd::LhaExtract(a, d, {}, archive_cmd::kAlwaysReplace, archive_cmd::kNoPaths, "");
     }},
    {"UNZIP32.DLL", "UnZip", "u.zip", "zip -qr ../u.zip d",
     [](const std::string& a, const std::string& d) {
       return archive_cmd::ZipExtract(a, d, {}, archive_cmd::kAlwaysReplace, archive_cmd::kHideProgress, "");
     }},
    {"TAR32.DLL", "Tar", "u.tar", "tar cf ../u.tar d",
     [](const std::string& a, const std::string& d) {
       return archive_cmd::TarExtract(a, d, {}, archive_cmd::kHideProgress, "");
     }},
    {"CAB32.DLL", "Cab", "u.cab", "gcab -c ../u.cab d/x.txt",
     [](const std::string& a, const std::string& d) {
       return archive_cmd::CabExtract(a, d, {}, archive_cmd::kAlwaysReplace, archive_cmd::kHideProgress, "");
     }},
    {"UNARJ32J.DLL", "Unarj", "u.arj", "arj a -r -y ../u.arj d",
     [](const std::string& a, const std::string& d) {
       return archive_cmd::ArjExtract(a, d, {}, archive_cmd::kAlwaysReplace, archive_cmd::kHideProgress, "");
     }},
};

// Where a library is told to extract (given) and where the member must then be (wide).
struct Destination {
  std::string given;
  std::wstring wide;
};

// Each library extracts the archive its tool made of d/x.txt into the destination `place` makes
// for it in the work folder; x.txt must arrive below it with its folder.
void ExtractEachInto(const char* scratch, Destination (*place)(const std::string& work, const Unpacker& u)) {
  const std::string work = test_support::ScratchDir("archlib", scratch);
  const std::string src = work + "\\src";
  CreateDirectoryA(src.c_str(), nullptr);
  test_support::MakeDir(src, "d");
  ASSERT_TRUE(test_support::WriteFileBytes(src + "\\d\\x.txt", "x"));
  for (const Unpacker& u : kUnpackers) {
    SCOPED_TRACE(u.library);
    ASSERT_EQ(RunUnix(src, u.make), 0) << ReadFileBytes(src + "\\.unix_output");
    StandInLibrary library(u.library, u.prefix);
    ASSERT_TRUE(library.Loaded());
    const Destination d = place(work, u);
    EXPECT_EQ(library.Run(u.line(work + "\\" + u.archive, d.given)), 0);
    bool exists = false;
    EXPECT_EQ(test_support::ReadWide(d.wide + L"\\d\\x.txt", &exists), "x");
    EXPECT_TRUE(exists);
  }
}

TEST(UncDestination, MembersWithFoldersArriveBelowAUncDestination) {
  ExtractEachInto("unc_destination", [](const std::string& work, const Unpacker& u) {
    const std::string out = work + "\\out_" + u.archive;
    CreateDirectoryA(out.c_str(), nullptr);
    return Destination{"\\\\?\\" + out, test_support::Wide(out)};
  });
}

// The written form of a folder named "out_\u00E9_<archive>": each library extracts into it
// (the library's temporary file beside each member included).
TEST(UncDestination, MembersArriveInAFolderNamedWithCharactersTheCodePageLacks) {
  ExtractEachInto("inexact_destination", [](const std::string& work, const Unpacker& u) {
    const std::wstring wide = test_support::Wide(work) + L"\\out_\u00E9_" + test_support::Wide(u.archive);
    CreateDirectoryW(wide.c_str(), nullptr);
    return Destination{work + "\\out_<U+00E9>_" + u.archive, wide};
  });
}

}  // namespace
