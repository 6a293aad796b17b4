// Which reparse points a walk takes for links. The tags are the values the system puts in the
// find data; Wine makes no reparse point but its directory links (reported without a tag), so
// the other kinds are given as a search on Windows returns them.
#include "filer/fs/find_data.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/scratch.h"

namespace {

WIN32_FIND_DATAA Found(DWORD attributes, DWORD tag) {
  WIN32_FIND_DATAA data = {};
  data.dwFileAttributes = attributes;
  data.dwReserved0 = tag;
  return data;
}

TEST(FindDataLinks, OnlySymbolicLinksJunctionsAndMountPointsAreLinks) {
  constexpr DWORD kPoint = FILE_ATTRIBUTE_REPARSE_POINT;
  constexpr DWORD kFolder = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
  const struct {
    const char* what;
    DWORD attributes, tag;
    bool link;
  } cases[] = {
      {"symbolic link to a folder", kFolder, DWORD(IO_REPARSE_TAG_SYMLINK), true},
      {"symbolic link to a file", kPoint, DWORD(IO_REPARSE_TAG_SYMLINK), true},
      {"junction or mount point", kFolder, DWORD(IO_REPARSE_TAG_MOUNT_POINT), true},
      {"a point whose tag is not told", kFolder, 0, true},
      {"deduplicated file", kPoint, DWORD(IO_REPARSE_TAG_DEDUP), false},
      {"offline (HSM) file", kPoint | FILE_ATTRIBUTE_OFFLINE, 0xC0000004, false},
      {"compressed (WOF) file", kPoint, 0x80000017, false},
      {"cloud placeholder folder", kFolder, 0x9000601A, false},
      {"cloud placeholder file", kPoint | FILE_ATTRIBUTE_OFFLINE, 0x9000001A, false},
      {"plain folder (a stale tag means nothing)", FILE_ATTRIBUTE_DIRECTORY, DWORD(IO_REPARSE_TAG_SYMLINK), false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.link, IsLinkFound(Found(c.attributes, c.tag))) << c.what;
}

// Wine's link to a folder, as a search finds it and by its path.
TEST(FindDataLinks, AFolderLinkFoundOnTheDriveIsALink) {
  const std::string dir = test_support::ScratchDir("finddata", "links");
  test_support::MakeDir(dir, "real");
  ASSERT_TRUE(test_support::MakeLink(dir + "\\link", dir + "\\real"));
  WIN32_FIND_DATAA data;
  {
    FindHandle find((dir + "\\link").c_str(), &data);
    ASSERT_TRUE(find.Valid());
    EXPECT_TRUE(IsLinkFound(data));
  }
  EXPECT_TRUE(IsLinkAt((dir + "\\link").c_str(), GetFileAttributesA((dir + "\\link").c_str())));
  EXPECT_FALSE(IsLinkAt((dir + "\\real").c_str(), GetFileAttributesA((dir + "\\real").c_str())));
  test_support::RemoveTree(dir);
}

}  // namespace
