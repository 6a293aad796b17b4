/*
 * Checks the path helpers on the scratch drive: creating every level of a deep directory chain
 * whose double-byte names end in the backslash byte, reporting a failed creation, picking the
 * first free temporary or unique name, and the existence, full-path, short-path and program-search
 * wrappers. A BoxRecorder captures any error box so the text and owner can be asserted.
 */
#include "framework/w_path.h"

#include <gtest/gtest.h>

#include "framework/w_utilmsg.h"
#include "tests/support/box_recorder.h"
#include "tests/support/scratch.h"

namespace {

using test_support::BoxRecorder;
using test_support::IsDirectory;
using test_support::ScratchPath;
using test_support::WriteFileBytes;

TEST(MakeDirectories, CreatesEveryLevelOfADeepJapanesePath) {
  BoxRecorder boxes({}, IDCANCEL);
  // "表", "ソ" and "能" end in the byte 0x5C, the same as a backslash.
  const std::string levels[] = {"深い階層", "表", "ソ", "能", "last"};
  std::string path = ScratchPath("mkdirs");
  ASSERT_TRUE(CreateDirectoryA(path.c_str(), nullptr));
  for (const std::string& level : levels) path += "\\" + level;
  // The chain is first created from a path with a trailing backslash. Each level is then checked
  // on its own, because a name split wrongly at its 0x5C trail byte would leave a different set of
  // directories.
  ASSERT_TRUE(MakeDirectories((path + "\\").c_str()));
  std::string check = ScratchPath("mkdirs");
  for (const std::string& level : levels) {
    check += "\\" + level;
    EXPECT_TRUE(IsDirectory(check)) << check;
  }
  // Called again on the existing chain without the trailing backslash, it still returns true.
  EXPECT_TRUE(MakeDirectories(path.c_str())) << "an existing chain is fine";
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST(MakeDirectories, ReportsTheFailureWithThePath) {
  std::string file = ScratchPath("mkdirs_file.txt");
  WriteFileBytes(file, "x");
  // Any non-null value serves as the handle, because the box is only recorded, never shown. The
  // test checks that this value becomes the box's owner.
  HWND main = reinterpret_cast<HWND>(0x1234);
  W_SetMainWindowHandle(main);
  BoxRecorder boxes({}, IDCANCEL);
  // A file stands where the first directory should be, so creation fails. The main window handle
  // is cleared right after, so later tests do not inherit an owner.
  std::string path = file + "\\表\\sub";
  EXPECT_FALSE(MakeDirectories(path.c_str()));
  W_SetMainWindowHandle(nullptr);
  ASSERT_EQ(1u, boxes.boxes.size());
  EXPECT_EQ("ﾃﾞｨﾚｸﾄﾘ が作成できません\n\n" + path, boxes.boxes[0].text);
  EXPECT_EQ("Error!", boxes.boxes[0].caption);
  EXPECT_EQ(main, boxes.boxes[0].owner) << "without an owner, the main window owns the box";
}

TEST(TempAndUniqueNames, FirstFreeNamesOnTheScratchDrive) {
  std::string dir = ScratchPath("names表");
  ASSERT_TRUE(CreateDirectoryA(dir.c_str(), nullptr));
  for (const char* taken : {"~tovaktemp00000.tmp", "~tovaktemp00001.tmp", "~tv00000.tmp",
                            "表.txt", "表(2).txt"})
    WriteFileBytes(dir + "\\" + taken, "x");
  char out[MAX_PATH];
  // The long form skips the taken 00000 and 00001 and returns 00002; the short form skips ~tv00000
  // and returns ~tv00001.
  ASSERT_TRUE(MakeTempName(out, sizeof out, dir.c_str(), true));
  EXPECT_EQ(dir + "\\~tovaktemp00002.tmp", out);
  ASSERT_TRUE(MakeTempName(out, sizeof out, dir.c_str(), false));
  EXPECT_EQ(dir + "\\~tv00001.tmp", out);
  // The "(2)" of the given name is not kept. With "表.txt" and "表(2).txt" taken, the first free
  // name is "表(1).txt". When the directory already ends in a backslash, no second separator is
  // added.
  ASSERT_TRUE(MakeUniqueName(out, sizeof out, "表(2).txt", dir.c_str()));
  EXPECT_EQ(dir + "\\表(1).txt", out);
  ASSERT_TRUE(MakeUniqueName(out, sizeof out, "new.txt", (dir + "\\").c_str()));
  EXPECT_EQ(dir + "\\new.txt", out);
  char small[8];
  // An 8-byte buffer cannot hold the name, so the call fails rather than returning a cut path.
  EXPECT_FALSE(MakeTempName(small, sizeof small, dir.c_str(), true)) << "never a cut path";
}

TEST(PathWrappers, ExistenceFullPathAndPrograms) {
  std::string file = ScratchPath("ソ.txt");
  WriteFileBytes(file, "x");
  EXPECT_TRUE(FileExists(file.c_str()));
  EXPECT_FALSE(FileExists(ScratchPath("absent.txt").c_str()));
  char out[MAX_PATH];
  // The ".." is resolved even though "x" does not exist.
  ASSERT_TRUE(FullPathName((ScratchPath("x\\..\\ソ.txt")).c_str(), out, sizeof out));
  EXPECT_EQ(file, out);
  ASSERT_TRUE(ShortPathName(file.c_str(), out, sizeof out));
  EXPECT_TRUE(FileExists(out));
  // "cmd" has no extension, yet the search yields a file that IsExecutableFile accepts, while a
  // .txt file is rejected.
  ASSERT_TRUE(SearchOnPath("cmd", out, sizeof out));
  EXPECT_TRUE(IsExecutableFile(out)) << out;
  EXPECT_FALSE(IsExecutableFile(file.c_str()));
}

}  // namespace
