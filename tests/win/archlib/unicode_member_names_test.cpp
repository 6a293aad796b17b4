// Archives made on Linux hold their names in UTF-8. A name the code page cannot hold must not
// come out of the library as the look-alike of another member's name ("café.txt" as
// "cafe.txt", "a¥b.txt" as the path "a\b.txt"): it is listed in its written form.
#include <windows.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/support/scratch.h"
#include "tests/support/unix_tools.h"
#include "tests/win/archlib/standin_library.h"

namespace {

TEST(UnicodeMemberNames, ZipMembersWithUtf8NamesKeepNamesOfTheirOwn) {
  const std::string work = test_support::ScratchDir("archlib", "unicode_names");
  // Made by Linux programs, with names as a Unicode program writes them.
  ASSERT_EQ(test_support::RunUnix(work,
                                  "mkdir src && cd src && printf e > cafe.txt && printf E > $(printf 'caf\\303\\251.txt') && "
                                  "mkdir a && printf b > a/b.txt && printf y > $(printf 'a\\302\\245b.txt') && "
                                  "printf k > $(printf '\\355\\225\\234.txt') && "
                                  "LC_ALL=C.UTF-8 7z a -tzip ../names.zip . > /dev/null"),
            0)
      << test_support::ReadFileBytes(work + "\\.unix_output");
  archlib_test::StandInLibrary unzip("UNZIP32.DLL", "UnZip");
  ASSERT_TRUE(unzip.Loaded());
  const std::vector<std::string> names = archlib_test::Names(unzip.List(work + "\\names.zip"));
  const std::multiset<std::string> listed(names.begin(), names.end());
  for (const char* expected : {"cafe.txt", "caf<U+00E9>.txt", "a<U+00A5>b.txt", "<U+D55C>.txt"})
    EXPECT_EQ(1u, listed.count(expected)) << expected;
  for (const std::string& name : listed) EXPECT_EQ(1u, listed.count(name)) << name;
  // The file in the folder a is the only member named a\b.txt or a/b.txt.
  EXPECT_EQ(1u, listed.count("a/b.txt") + listed.count("a\\b.txt"));
}

}  // namespace
