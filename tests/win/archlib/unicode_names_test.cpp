// Unicode member names that code page 932 cannot hold, in archives the tools write (ZIP from
// Info-ZIP with UTF-8 names, pax from bsdtar, RAR 5): such a character is shown and written as
// "<U+XXXX>", never as a similar character, so "é.txt" does not become a second "e.txt" and
// take its place. Names 932 holds come through as they are.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/rar_writer.h"
#include "tests/support/scratch.h"
#include "tests/support/unix_tools.h"
#include "tests/support/wide_files.h"
#include "tests/win/archlib/sample_tree.h"
#include "tests/win/archlib/standin_library.h"

namespace {

using archlib_test::StandInLibrary;
using test_support::ReadFileBytes;

std::wstring FromUtf8(const std::string& text) {
  const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
  std::wstring out(size_t(n > 0 ? n : 0), L'\0');
  if (n > 0) MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), &out[0], n);
  return out;
}

// The members: UTF-8 names (as the tools store them) with their contents, and the Shift-JIS
// names the stand-ins give them.
struct Member {
  const char* utf8;
  const char* content;
  const char* shiftJis;
  // A pax record may hold raw bytes too: a name of Latin-1 characters only is read as the
  // Shift-JIS bytes it could be, and such a member is left out of the pax case.
  bool latin1Only = false;
};
const Member kMembers[] = {
    {"e.txt", "plain e", "e.txt"},
    {"\xC3\xA9.txt", "e with acute", "<U+00E9>.txt"},
    {"\xE3\x80\x9C.txt", "wave dash", "<U+301C>.txt"},  // 932 has only the fullwidth tilde U+FF5E
    {"\xE8\xA1\xA8\xE7\xA4\xBA.txt", "kanji", "表示.txt"},
    // The yen sign's look-alike is the separator: the member would land in a folder "a".
    {"a\xC2\xA5" "b.txt", "yen sign", "a<U+00A5>b.txt", true},
    {"\xED\x95\x9C.txt", "hangul", "<U+D55C>.txt"},
};

struct Format {
  const char* label;
  const char* file;
  const char* prefix;
  const char* archive;
  // Makes the archive in the work folder from the files in src/ (empty: written here).
  const char* tool;
  std::string (*extract)(const std::string& archive, const std::string& out);
};

std::string ZipExtract(const std::string& a, const std::string& out) { return "-x --i " + a + " " + out + "\\"; }
std::string TarExtract(const std::string& a, const std::string& out) {
  return "xv --display-dialog=0 -f " + a + " -o " + out + "\\";
}
std::string RarExtract(const std::string& a, const std::string& out) { return "-x -o " + a + " " + out + "\\"; }

const Format kFormats[] = {
    {"zip", "UNZIP32.DLL", "UnZip", "u.zip", "cd src && LC_ALL=C.UTF-8 zip -q ../u.zip *", ZipExtract},
    {"pax", "TAR32.DLL", "Tar", "u.tar", "cd src && LC_ALL=C.UTF-8 bsdtar --format pax -cf ../u.tar *", TarExtract},
    {"rar5", "UNRAR32.DLL", "Unrar", "u.rar", "", RarExtract},
};

bool Taken(const Format& f, const Member& m) { return !(m.latin1Only && std::string(f.label) == "pax"); }

class UnicodeNamesTest : public ::testing::TestWithParam<Format> {};

TEST_P(UnicodeNamesTest, CharactersCodePage932LacksAreMarkedAndNoMemberTakesAnothersPlace) {
  const Format& f = GetParam();
  const std::string work = test_support::ScratchDir("archlib", std::string("unicode_") + f.label);
  StandInLibrary library(f.file, f.prefix);
  ASSERT_TRUE(library.Loaded());
  const std::string archive = work + "\\" + f.archive;
  if (*f.tool) {
    // The files are made with their UTF-8 names by a script, so that no conversion of ours
    // stands between.
    std::string make = "mkdir src\n";
    for (const Member& m : kMembers)
      if (Taken(f, m)) make += std::string("printf '") + m.content + "' > 'src/" + m.utf8 + "'\n";
    ASSERT_TRUE(test_support::WriteFileBytes(work + "\\make.sh", make + f.tool + "\n"));
    ASSERT_EQ(test_support::RunUnix(work, "sh make.sh"), 0) << ReadFileBytes(work + "\\.unix_output");
  } else {
    std::vector<test_support::RarMember> members;
    for (const Member& m : kMembers) members.push_back(test_support::RarMember{m.utf8, m.content});
    ASSERT_TRUE(test_support::WriteFileBytes(archive, test_support::WriteRar5(members)));
  }
  std::vector<std::string> expected;
  for (const Member& m : kMembers)
    if (Taken(f, m)) expected.push_back(m.shiftJis);
  EXPECT_EQ(archlib_test::Sorted(archlib_test::Names(library.List(archive))), archlib_test::Sorted(expected));
  const std::string out = work + "\\out";
  EXPECT_EQ(library.Run(f.extract(archive, out)), 0);
  // Each member is on the disk under the very name the tool stored, read wide.
  for (const Member& m : kMembers) {
    if (!Taken(f, m)) continue;
    bool exists = false;
    EXPECT_EQ(test_support::ReadWide(test_support::Wide(out) + L"\\" + FromUtf8(m.utf8), &exists), m.content)
        << m.shiftJis;
    EXPECT_TRUE(exists) << m.shiftJis;
  }
  EXPECT_FALSE(test_support::ExistsWide(test_support::Wide(out) + L"\\a")) << "no folder made of a yen sign";
}

INSTANTIATE_TEST_SUITE_P(Tools, UnicodeNamesTest, ::testing::ValuesIn(kFormats),
                         [](const ::testing::TestParamInfo<Format>& info) { return std::string(info.param.label); });

}  // namespace
