// The members a command's names choose, through the stand-in TAR32.DLL: a plain name takes
// the member and everything below it, in any ASCII case and with either separator, whole
// components only (also after a double-byte character ending in '\'); a wildcard name matches
// whole member names; no name takes every member.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/dir_path.h"
#include "core/tar_archive.h"
#include "tests/support/scratch.h"
#include "tests/win/archlib/standin_library.h"

namespace {

using archlib_test::StandInLibrary;

// The files below dir, relative to it, sorted.
void FilesBelow(const std::string& dir, const std::string& relative, std::vector<std::string>* out) {
  WIN32_FIND_DATAA data;
  HANDLE h = FindFirstFileA(dirpath::Join(dirpath::Join(dir, relative), "*").c_str(), &data);
  if (h == INVALID_HANDLE_VALUE) return;
  do {
    const std::string name = data.cFileName;
    if (name == "." || name == "..") continue;
    const std::string child = relative.empty() ? name : relative + "\\" + name;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
      FilesBelow(dir, child, out);
    else
      out->push_back(child);
  } while (FindNextFileA(h, &data));
  FindClose(h);
}

TEST(MemberChoiceTest, NamesChooseTheMembersAtAndBelowThemAndWildcardsWholeNames) {
  const std::string work = test_support::ScratchDir("archlib", "member_choice");
  // "表" ends in the byte '\': "表示" is not below it.
  const std::vector<std::string> files = {"doc/a.txt", "doc/sub/b.txt", "docs/c.txt", "表/d.txt",
                                          "表示/e.txt", "top.txt",       "x.log"};
  std::string image;
  for (const std::string& name : files) {
    tar::Member m;
    m.name = name;
    m.size = 1;
    m.mtime = 1700000000;
    ASSERT_TRUE(tar::AppendMember(&image, m, "x"));
  }
  tar::AppendEndMark(&image);
  const std::string archive = work + "\\choice.tar";
  ASSERT_TRUE(test_support::WriteFileBytes(archive, image));

  struct Case {
    const char* names;
    std::vector<std::string> extracted;
  };
  const Case cases[] = {
      {"", {"doc\\a.txt", "doc\\sub\\b.txt", "docs\\c.txt", "top.txt", "x.log", "表\\d.txt", "表示\\e.txt"}},
      {"DOC", {"doc\\a.txt", "doc\\sub\\b.txt"}},
      {"doc\\sub\\", {"doc\\sub\\b.txt"}},
      {"Doc/Sub/B.TXT", {"doc\\sub\\b.txt"}},
      {"表", {"表\\d.txt"}},
      {"表示", {"表示\\e.txt"}},
      {"*.log", {"x.log"}},
      {"top.txt docs/c.txt *.log", {"docs\\c.txt", "top.txt", "x.log"}},
      {"do", {}},
  };
  StandInLibrary tar("TAR32.DLL", "Tar");
  ASSERT_TRUE(tar.Loaded());
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.names);
    const std::string out = work + "\\out" + std::to_string(n++);
    CreateDirectoryA(out.c_str(), nullptr);
    EXPECT_EQ(0, tar.Run("xv --display-dialog=0 -f " + archive + " -o " + out + "\\ " + c.names));
    std::vector<std::string> got;
    FilesBelow(out, "", &got);
    std::sort(got.begin(), got.end());
    std::vector<std::string> expected = c.extracted;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, got);
  }
}

}  // namespace
