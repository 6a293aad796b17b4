// Many paths looked up together give, path by path, what looking each up alone gives: names
// found by a listing of their directory, names it cannot show as they are written (other case,
// short forms, steps through ".."), missing names, and a huge directory with few names wanted.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/file_entry.h"
#include "filer/fs/find_data.h"
#include "filer/fs/found_lookups.h"
#include "listing_fixture.h"

namespace {

class FoundLookups : public ListingFixture {};

void ExpectSameAsAlone(const std::vector<std::string>& paths) {
  std::vector<FoundFile> found;
  std::vector<bool> exists;
  LookUpAllFound(paths, &found, &exists);
  ASSERT_EQ(paths.size(), found.size());
  ASSERT_EQ(paths.size(), exists.size());
  for (size_t i = 0; i < paths.size(); ++i) {
    SCOPED_TRACE(paths[i]);
    FoundFile alone;
    const bool there = LookUpFound(paths[i].c_str(), &alone);
    ASSERT_EQ(there, bool(exists[i]));
    if (!there) continue;
    EXPECT_EQ(alone.name, found[i].name);
    EXPECT_EQ(alone.shortName, found[i].shortName);
    EXPECT_EQ(alone.attributes, found[i].attributes);
    EXPECT_EQ(alone.sizeLow, found[i].sizeLow);
    EXPECT_EQ(alone.sizeHigh, found[i].sizeHigh);
    EXPECT_EQ(0, std::memcmp(&alone.writeTime, &found[i].writeTime, sizeof alone.writeTime));
    EXPECT_EQ(0, std::memcmp(&alone.writeTimeSys, &found[i].writeTimeSys, sizeof alone.writeTimeSys));
  }
}

TEST_F(FoundLookups, EveryKindOfPathGetsWhatItsOwnLookUpGets) {
  // A directory with many wanted names (listed), one with few (looked up alone).
  MakeDir("many");
  MakeDir("many\\sub");
  MakeDir("few");
  std::vector<std::string> paths;
  for (int i = 0; i < 30; ++i) {
    const std::string name = "many\\表" + std::to_string(i) + (i % 2 ? ".txt" : ".a long name.dat");
    MakeFile(name, std::string(size_t(i), 'x'));
    paths.push_back(At(name));
  }
  MakeFile("few\\one.txt", "1");
  const struct {
    const char* what;
    std::string path;
  } cases[] = {
      {"a subdirectory among the files", At("many\\sub")},
      {"a name in other letter case", At("many\\表1.TXT")},
      {"the same name twice", At("many\\表3.txt")},
      {"a trailing separator", At("many\\sub\\")},
      {"a step through ..", At("many\\sub\\..")},
      {"a missing name", At("many\\gone.txt")},
      {"a file of a directory with few names", At("few\\one.txt")},
      {"a missing directory", At("nowhere\\x.txt")},
  };
  for (const auto& c : cases) paths.push_back(c.path);
  // The short form of a long name, where the drive gives one.
  WIN32_FIND_DATAA data;
  HANDLE h = FindFirstFileA(At("many\\表0.a long name.dat").c_str(), &data);
  ASSERT_NE(INVALID_HANDLE_VALUE, h);
  FindClose(h);
  if (data.cAlternateFileName[0]) paths.push_back(At(std::string("many\\") + data.cAlternateFileName));
  std::reverse(paths.begin(), paths.end());  // not in the order a listing meets them
  ExpectSameAsAlone(paths);
}

// A few names in a directory of many entries: the listing gives up and the rest are looked up
// alone, with the same answers.
TEST_F(FoundLookups, FewNamesInAHugeDirectory) {
  MakeDir("huge");
  for (int i = 0; i < 1200; ++i) MakeFile("huge\\f" + std::to_string(i) + ".dat", "");
  std::vector<std::string> paths;
  for (int i = 0; i < 1200; i += 120) paths.push_back(At("huge\\f" + std::to_string(i) + ".dat"));
  paths.push_back(At("huge\\absent.dat"));
  ExpectSameAsAlone(paths);
}

}  // namespace
