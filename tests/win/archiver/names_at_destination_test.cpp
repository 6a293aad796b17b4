// The names an extraction would write that stand at the destination already: found through
// nested directories, in any ASCII case, with double-byte names whose second byte is '\', and
// never through a file that has the name of a directory.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filer/archive/names_at_destination.h"
#include "tests/support/scratch.h"

namespace {

using test_support::MakeDir;
using test_support::MakeFile;

// "表" and "ソ" end in the byte '\'.
class NamesAtDestinationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    target = test_support::ScratchDir("namesat", "target");
    MakeFile(target, "top.txt");
    MakeFile(target, "ソ.txt");
    MakeFile(target, "plain");
    MakeDir(target, "doc");
    MakeFile(target + "\\doc", "a.txt");
    MakeDir(target + "\\doc", "sub");
    MakeFile(target + "\\doc\\sub", "deep.txt");
    MakeDir(target, "表");
    MakeFile(target + "\\表", "ソ.txt");
    MakeDir(target + "\\表", "表");
    MakeFile(target + "\\表\\表", "x");
  }
  std::string target;
};

TEST_F(NamesAtDestinationTest, FindsExactlyTheFilesThatAreThere) {
  struct Case {
    const char* file;
    bool there;
  };
  const Case cases[] = {
      {"top.txt", true},
      {"TOP.TXT", true},
      {"missing.txt", false},
      {"ソ.txt", true},
      {"doc\\a.txt", true},
      {"DOC\\A.txt", true},
      {"doc\\b.txt", false},
      {"doc\\sub\\deep.txt", true},
      {"Doc\\Sub\\Deep.txt", true},
      {"doc\\none\\deep.txt", false},
      {"new\\deeper\\x.txt", false},
      {"表\\ソ.txt", true},
      {"表\\x.txt", false},
      {"表\\表\\x", true},
      {"表\\表\\ソ.txt", false},
      {"plain\\x.txt", false},  // a file, not a directory, of that name
      {"top.txt\\x", false},
  };
  std::vector<std::string> files, expected;
  for (const Case& c : cases) {
    files.push_back(c.file);
    if (c.there) expected.push_back(c.file);
  }
  EXPECT_EQ(expected, archivers::NamesAtDestination(target.c_str(), files));
  // Each on its own, so that no answer leans on what an earlier name looked up.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(c.there, !archivers::NamesAtDestination(target.c_str(), {c.file}).empty());
  }
}

TEST_F(NamesAtDestinationTest, NothingIsThereWhenTheDestinationIsMissingOrEmpty) {
  const std::string empty = test_support::ScratchDir("namesat", "empty");
  const std::vector<std::string> files = {"top.txt", "doc\\a.txt", "表\\ソ.txt"};
  EXPECT_TRUE(archivers::NamesAtDestination(empty.c_str(), files).empty());
  EXPECT_TRUE(archivers::NamesAtDestination((empty + "\\not_made").c_str(), files).empty());
}

TEST_F(NamesAtDestinationTest, ADirectoryMadeBetweenTwoCallsIsSeen) {
  const std::vector<std::string> files = {"later\\f.txt"};
  EXPECT_TRUE(archivers::NamesAtDestination(target.c_str(), files).empty());
  MakeDir(target, "later");
  MakeFile(target + "\\later", "f.txt");
  EXPECT_EQ(files, archivers::NamesAtDestination(target.c_str(), files));
}

}  // namespace
