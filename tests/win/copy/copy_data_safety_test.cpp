// What a copy or move must never do to the user's data: take a second name of a folder for
// another place, walk through a link, take a directory it could not read for an empty one,
// delete a source whose copy failed, replace a file it has itself placed, or copy its own
// output again.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "filer/ops/copy_engine.h"
#include "tests/support/availability.h"
#include "tests/support/box_recorder.h"
#include "tests/support/scratch.h"
#include "tests/support/wide_files.h"
#include "tests/win/copy/copy_fakes.h"

namespace {

using copy_test::Entries;
using copy_test::Entry;
using copy_test::FakeAsker;
using copy_test::Listing;
using copy_test::OnSecondDrive;
using copy_test::Options;
using copy_test::Texts;
using test_support::BoxRecorder;
using test_support::IsDirectory;
using test_support::IsFile;
using test_support::IsLink;
using test_support::MakeDir;
using test_support::ReadFileBytes;
using test_support::ScratchDir;
using test_support::WriteFileBytes;

// Everything below dir as sorted lines: "rel\" for a directory, "rel=content" for a file.
// Links are shown as "rel ->" and not entered.
void CollectTree(const std::string& dir, const std::string& prefix, std::vector<std::string>* out) {
  for (const std::string& name : Listing(dir)) {
    const std::string path = dir + "\\" + name;
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
      out->push_back(prefix + name + " ->");
    } else if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
      out->push_back(prefix + name + "\\");
      CollectTree(path, prefix + name + "\\", out);
    } else {
      out->push_back(prefix + name + "=" + ReadFileBytes(path));
    }
  }
}
std::vector<std::string> TreeOf(const std::string& dir) {
  std::vector<std::string> lines;
  CollectTree(dir, "", &lines);
  std::sort(lines.begin(), lines.end());
  return lines;
}

std::string LogLine(const std::string& what, const std::string& path) {
  return "エラー：" + what + "\r\n    " + path + "\r\n";
}

// A move between the two letters of one folder, or a copy onto the short form of the same
// folder, names the source itself as the target: refused as the same file, nothing deleted.
TEST(CopyDataSafety, TwoNamesOfOneFolderAreTheSamePlace) {
  struct Case {
    const char* what;
    unsigned flags;
    bool shortForm;    // the target folder spelled in its 8.3 form, else by the second letter
    bool directory;    // the entry is a directory holding the file
  } cases[] = {
      {"move to the second letter", kCopyDescend | kCopyMove, false, false},
      {"copy to the second letter", kCopyDescend, false, false},
      {"move of a directory to the second letter", kCopyDescend | kCopyMove, false, true},
      {"copy to the short form", kCopyDescend, true, false},
      {"move to the short form", kCopyDescend | kCopyMove, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string dir = ScratchDir("copy", "two names of one folder");
    std::string target;
    if (c.shortForm) {
      char shortForm[MAX_PATH] = {};
      GetShortPathNameA(dir.c_str(), shortForm, sizeof shortForm);
      target = shortForm;
      if (target.empty() || target == dir) GTEST_SKIP() << "no short form of a long name here";
    } else {
      target = OnSecondDrive(dir);
      if (target.empty()) GTEST_SKIP() << "no second drive letter";
    }
    std::string name = "only.txt";
    if (c.directory) {
      name = "表示";
      MakeDir(dir, name);
      ASSERT_TRUE(WriteFileBytes(dir + "\\表示\\only.txt", "the only copy"));
    } else {
      ASSERT_TRUE(WriteFileBytes(dir + "\\only.txt", "the only copy"));
    }
    const std::vector<std::string> before = TreeOf(dir);
    FakeAsker asker;
    BoxRecorder boxes({IDYES, IDYES});  // Yes to a deletion question, were one asked
    EXPECT_EQ(0, CopyMarkedFilesWith(asker, Options(), nullptr, Entries(dir, {name}), dir.c_str(), target.c_str(),
                                     c.flags, 6));
    const std::string place = (c.flags & kCopyMove) ? "移動" : "コピー";
    EXPECT_EQ((std::vector<std::string>{place + "元と" + place + "先のディレクトリが同じで処理できません\n\n" + target +
                                        "\\" + name}),
              Texts(boxes));
    EXPECT_EQ(before, TreeOf(dir));
  }
}

// A link, selected or met in a tree, is neither walked nor moved (a move of a link under Wine
// would move the folder it leads to): it is skipped and logged, what it leads to stays as it
// was, and a directory holding it is kept by a move.
TEST(CopyDataSafety, LinksAreSkippedAndLogged) {
  struct Case {
    const char* what;
    unsigned flags;
    bool otherDrive;
    bool selected;  // the link itself is the entry, else it lies in the selected "top"
    bool loop;      // the link leads back to "top"
  } cases[] = {
      {"copy of a tree with a link", kCopyDescend, false, false, false},
      {"copy of a tree with a loop", kCopyDescend, false, false, true},
      {"same-drive move of a tree with a link", kCopyDescend | kCopyMove, false, false, false},
      {"cross-drive move of a tree with a link", kCopyDescend | kCopyMove, true, false, false},
      {"cross-drive move of a tree with a loop", kCopyDescend | kCopyMove, true, false, true},
      {"copy of a selected link", kCopyDescend, false, true, false},
      {"same-drive move of a selected link", kCopyDescend | kCopyMove, false, true, false},
      {"cross-drive move of a selected link", kCopyDescend | kCopyMove, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string base = ScratchDir("copy", "links");
    const std::string outside = base + "\\outside", src = base + "\\src", dst = base + "\\dst";
    for (const std::string& d : {outside, src, dst}) CreateDirectoryA(d.c_str(), nullptr);
    ASSERT_TRUE(WriteFileBytes(outside + "\\keep.txt", "outside"));
    MakeDir(src, "top");
    ASSERT_TRUE(WriteFileBytes(src + "\\top\\a.txt", "a"));
    const std::string link = c.selected ? src + "\\link" : src + "\\top\\link";
    if (!test_support::MakeLink(link, c.loop ? src + "\\top" : outside)) GTEST_SKIP() << "no links here";
    // Taken away while what it leads to is still there (a dangling link is not seen as one).
    struct LinkRemover {
      std::string path;
      ~LinkRemover() { test_support::RemoveTree(path); }
    } remover{link};
    const std::string target = c.otherDrive ? OnSecondDrive(dst) : dst;
    if (target.empty()) GTEST_SKIP() << "no second drive letter";

    FakeAsker asker;
    BoxRecorder boxes({IDYES});
    EXPECT_EQ(1, CopyMarkedFilesWith(asker, Options(), nullptr, Entries(src, {c.selected ? "link" : "top"}),
                                     src.c_str(), target.c_str(), c.flags, 0));
    const bool move = (c.flags & kCopyMove) != 0;
    EXPECT_EQ((std::vector<std::string>{LogLine(std::string("リンクは") + (move ? "移動" : "コピー") + "できません", link)}),
              asker.logs);
    EXPECT_TRUE(IsLink(link));
    EXPECT_EQ((std::vector<std::string>{"keep.txt=outside"}), TreeOf(outside));
    if (c.selected) {
      EXPECT_EQ(std::vector<std::string>{}, TreeOf(dst));
      continue;
    }
    EXPECT_EQ((std::vector<std::string>{"top\\", "top\\a.txt=a"}), TreeOf(dst));
    // A move keeps the directory that holds the link, and the link in it.
    if (move)
      EXPECT_EQ((std::vector<std::string>{"top\\", "top\\link ->"}), TreeOf(src));
    else
      EXPECT_EQ((std::vector<std::string>{"top\\", "top\\a.txt=a", "top\\link ->"}), TreeOf(src));
  }
}

// A directory whose listing fails (it vanished under the job) is a failure of the job: logged,
// not made as an empty copy. A directory whose name the code page cannot spell is no such
// failure: it is copied or moved whole under its own name.
TEST(CopyDataSafety, UnreadableSourceDirectoryIsAFailureAndAnUnspellableOneIsCopied) {
  const wchar_t kUnspellable[] = L"\xD55C\xAE00";  // Hangul: not in code page 932
  struct Case {
    const char* what;
    bool vanished;  // else a subdirectory of "top" with an unspellable name
    unsigned flags;
  } cases[] = {
      {"move of a vanished directory", true, kCopyDescend | kCopyMove},
      {"move of a tree with an unspellable directory", false, kCopyDescend | kCopyMove},
      {"copy of a tree with an unspellable directory", false, kCopyDescend},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string base = ScratchDir("copy", "unreadable");
    const std::string src = base + "\\src", dst = base + "\\dst";
    CreateDirectoryA(src.c_str(), nullptr);
    CreateDirectoryA(dst.c_str(), nullptr);
    const std::string target = OnSecondDrive(dst);
    if (target.empty()) GTEST_SKIP() << "no second drive letter";
    MakeDir(src, "top");
    ASSERT_TRUE(WriteFileBytes(src + "\\top\\a.txt", "a"));
    FileEntryList entries = Entries(src, {"top"});
    const bool move = (c.flags & kCopyMove) != 0;
    FakeAsker asker;
    BoxRecorder boxes({IDYES});
    if (c.vanished) {
      const std::string unreadable = src + "\\top";
      DeleteFileA((src + "\\top\\a.txt").c_str());
      ASSERT_TRUE(RemoveDirectoryA(unreadable.c_str()));
      CopyMarkedFilesWith(asker, Options(), nullptr, entries, src.c_str(), target.c_str(), c.flags, 0);
      EXPECT_EQ((std::vector<std::string>{LogLine("移動元のディレクトリを読めませんでした", unreadable)}), asker.logs);
      EXPECT_EQ(std::vector<std::string>{}, TreeOf(dst)) << "no empty copy of what could not be read";
      continue;
    }
    wchar_t wideBase[MAX_PATH] = {};
    MultiByteToWideChar(CP_ACP, 0, base.c_str(), -1, wideBase, MAX_PATH);
    const std::wstring tail = std::wstring(L"\\top\\") + kUnspellable;
    const std::wstring hiddenFile = std::wstring(wideBase) + L"\\src" + tail + L"\\b.txt";
    ASSERT_TRUE(CreateDirectoryW((std::wstring(wideBase) + L"\\src" + tail).c_str(), nullptr));
    HANDLE f = CreateFileW(hiddenFile.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, f);
    DWORD written = 0;
    WriteFile(f, "b", 1, &written, nullptr);
    CloseHandle(f);
    CopyMarkedFilesWith(asker, Options(), nullptr, entries, src.c_str(), target.c_str(), c.flags, 0);
    EXPECT_EQ(std::vector<std::string>{}, asker.logs);
    const std::vector<std::string> texts = Texts(boxes);
    EXPECT_EQ(texts.end(), std::find(texts.begin(), texts.end(), "移動元ファイルの削除に失敗しました"));
    // The copy holds the directory under its own name, with its file.
    EXPECT_EQ("b", test_support::ReadWide(std::wstring(wideBase) + L"\\dst" + tail + L"\\b.txt"));
    EXPECT_EQ("a", ReadFileBytes(dst + "\\top\\a.txt"));
    EXPECT_EQ(!move, test_support::ExistsWide(hiddenFile));
    EXPECT_EQ(!move, IsFile(src + "\\top\\a.txt"));
    test_support::RemoveTreeWide(std::wstring(wideBase) + L"\\src");
    test_support::RemoveTreeWide(std::wstring(wideBase) + L"\\dst");
  }
}

// The volume fills while the data is written: the source stays, no part of the copy is left
// (an existing target keeps its old content) and the failure is reported.
TEST(CopyDataSafety, VolumeFullDuringTheCopyKeepsTheSourceAndLeavesNoPart) {
  struct Case {
    const char* what;
    unsigned flags;
    bool replace;
  } cases[] = {
      {"copy", kCopyDescend, false},
      {"move", kCopyDescend | kCopyMove, false},
      {"copy over an existing file", kCopyDescend, true},
      {"move over an existing file", kCopyDescend | kCopyMove, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string small = test_support::SmallDriveDir("copy_full");
    SKIP_OR_FAIL_UNLESS_AVAILABLE(!small.empty(), "no small volume in this run");
    const std::string src = ScratchDir("copy", "full_source");
    const std::string bytes(16384 * 5, 's');
    ASSERT_TRUE(WriteFileBytes(src + "\\big.dat", bytes));
    if (c.replace) {
      ASSERT_TRUE(WriteFileBytes(small + "\\big.dat", "old"));
    }
    const std::string filler = test_support::SmallDrivePath("copy_filler");
    FakeAsker asker;
    // Once the first chunk is written, the rest of the volume is taken.
    asker.progress.onFileStep = [&](double, double done) {
      if (done > 0 && !IsFile(filler)) {
        HANDLE f = CreateFileA(filler.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        const std::string block(65536, 'f');
        DWORD wrote = 1;
        while (wrote > 0 && WriteFile(f, block.data(), 4096, &wrote, nullptr)) {
        }
        CloseHandle(f);
      }
    };
    BoxRecorder boxes({IDYES});
    EXPECT_EQ(0, CopyMarkedFilesWith(asker, Options(), nullptr, Entries(src, {"big.dat"}), src.c_str(), small.c_str(),
                                     c.flags, 6));
    EXPECT_TRUE(IsFile(filler)) << "the volume was not filled";
    DeleteFileA(filler.c_str());
    const std::vector<std::string> texts = Texts(boxes);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ("書き込みでエラーが発生しました\n\n" + small + "\\big.dat", texts[0]);
    EXPECT_EQ(bytes, ReadFileBytes(src + "\\big.dat"));
    EXPECT_EQ(c.replace ? std::vector<std::string>{"big.dat=old"} : std::vector<std::string>{}, TreeOf(small));
    test_support::RemoveTree(small);
  }
}

// A copy cut short (a crash, a lost connection) must not leave a truncated file under the real
// name, newer than its source, which "replace if newer" would then keep. So while the data of a
// new file is written, its real name does not exist yet; once complete it bears the source's
// data and time, and no temporary is left.
TEST(CopyDataSafety, ANewFileTakesItsNameOnlyWhenComplete) {
  const std::string src = ScratchDir("copy", "whole_source");
  const std::string dst = ScratchDir("copy", "whole_target");
  const std::string bytes(16384 * 6 + 5, 'w');
  ASSERT_TRUE(WriteFileBytes(src + "\\new.dat", bytes));
  copy_test::SetWriteTime(src + "\\new.dat", 0);
  WIN32_FILE_ATTRIBUTE_DATA source;
  ASSERT_TRUE(GetFileAttributesExA((src + "\\new.dat").c_str(), GetFileExInfoStandard, &source));
  FakeAsker asker;
  int midway = 0, seenUnderItsName = 0;
  asker.progress.onFileStep = [&](double size, double done) {
    if (done <= 0 || done >= size) return;
    ++midway;
    if (IsFile(dst + "\\new.dat")) ++seenUnderItsName;
  };
  BoxRecorder boxes;
  EXPECT_EQ(1, CopyMarkedFilesWith(asker, Options(), nullptr, Entries(src, {"new.dat"}), src.c_str(), dst.c_str(),
                                   kCopyDescend, 5));
  EXPECT_GT(midway, 0) << "the data was not copied in steps";
  EXPECT_EQ(0, seenUnderItsName) << "a partial copy stood under the real name";
  EXPECT_EQ(std::vector<std::string>{"new.dat=" + bytes}, TreeOf(dst)) << "no temporary is left";
  WIN32_FILE_ATTRIBUTE_DATA copied;
  ASSERT_TRUE(GetFileAttributesExA((dst + "\\new.dat").c_str(), GetFileExInfoStandard, &copied));
  EXPECT_EQ(0, CompareFileTime(&source.ftLastWriteTime, &copied.ftLastWriteTime));
  EXPECT_TRUE(boxes.boxes.empty());
}

// Two files of one name from different folders (a list) moved into one folder: the second
// must not replace the first, whose source is gone; it stays where it is, logged.
TEST(CopyDataSafety, AMoveNeverReplacesAFileItHasPlaced) {
  for (bool otherDrive : {false, true}) {
    SCOPED_TRACE(otherDrive);
    const std::string base = ScratchDir("copy", "placed");
    const std::string one = base + "\\one", two = base + "\\two", dst = base + "\\dst";
    for (const std::string& d : {one, two, dst}) CreateDirectoryA(d.c_str(), nullptr);
    ASSERT_TRUE(WriteFileBytes(one + "\\same.txt", "first"));
    ASSERT_TRUE(WriteFileBytes(two + "\\same.txt", "second"));
    const std::string target = otherDrive ? OnSecondDrive(dst) : dst;
    if (target.empty()) GTEST_SKIP() << "no second drive letter";
    FileEntryList entries;
    entries.Append(Entry(one, "same.txt", true));
    entries.Append(Entry(two, "same.txt", true));
    FakeAsker asker;
    BoxRecorder boxes({IDYES});
    EXPECT_EQ(1, CopyMarkedFilesWith(asker, Options(), nullptr, entries, "", target.c_str(),
                                     kCopyDescend | kCopyMove, 6));
    EXPECT_EQ((std::vector<std::string>{"same.txt=first"}), TreeOf(dst));
    EXPECT_EQ(std::vector<std::string>{}, TreeOf(one));
    EXPECT_EQ((std::vector<std::string>{"same.txt=second"}), TreeOf(two));
    EXPECT_EQ((std::vector<std::string>{LogLine("同じ名前のファイルをこの移動で既に置いたので移動できません",
                                                 two + "\\same.txt")}),
              asker.logs);
  }
}

// base\表示 holding f.txt and sub\ (with g.txt and an empty deeper\): a tree to copy or move
// into its own subdirectory. *top is the directory 表示.
void MakeTreeWithSubdirectory(const std::string& base, std::string* top) {
  *top = base + "\\表示";
  MakeDir(base, "表示");
  MakeDir(*top, "sub");
  MakeDir(*top, "sub\\deeper");
  ASSERT_TRUE(WriteFileBytes(*top + "\\f.txt", "f"));
  ASSERT_TRUE(WriteFileBytes(*top + "\\sub\\g.txt", "g"));
}

// A directory copied into its own subdirectory is copied as it was when the command started,
// once, never into what the copy itself has written.
TEST(CopyDataSafety, CopyIntoItsOwnSubdirectoryCopiesTheTreeAsItWas) {
  const std::string base = ScratchDir("copy", "into itself");
  std::string top;
  ASSERT_NO_FATAL_FAILURE(MakeTreeWithSubdirectory(base, &top));
  FakeAsker asker;
  BoxRecorder boxes;
  EXPECT_EQ(1, CopyMarkedFilesWith(asker, Options(), nullptr, Entries(base, {"表示"}), base.c_str(),
                                   (top + "\\sub").c_str(), kCopyDescend, 0));
  EXPECT_EQ((std::vector<std::string>{"f.txt=f", "sub\\", "sub\\deeper\\", "sub\\g.txt=g", "sub\\表示\\",
                                      "sub\\表示\\f.txt=f", "sub\\表示\\sub\\", "sub\\表示\\sub\\deeper\\",
                                      "sub\\表示\\sub\\g.txt=g"}),
            TreeOf(top));
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_TRUE(asker.logs.empty());
}

// A directory moved into its own subdirectory: what it held arrives there, and the source
// directories that now hold the copy stay without a word (they are not failures to delete).
TEST(CopyDataSafety, MoveIntoItsOwnSubdirectoryKeepsTheDirectoriesHoldingTheCopy) {
  for (const bool secondLetter : {false, true}) {
    SCOPED_TRACE(secondLetter ? "through the second drive letter" : "on one drive letter");
    const std::string base = ScratchDir("copy", "moved into itself");
    std::string top;
    ASSERT_NO_FATAL_FAILURE(MakeTreeWithSubdirectory(base, &top));
    const std::string target = secondLetter ? OnSecondDrive(top + "\\sub") : top + "\\sub";
    if (target.empty()) GTEST_SKIP() << "no second drive letter";
    FakeAsker asker;
    BoxRecorder boxes({IDYES, IDYES});
    CopyMarkedFilesWith(asker, Options(), nullptr, Entries(base, {"表示"}), base.c_str(), target.c_str(),
                        kCopyDescend | kCopyMove, 0);
    const std::vector<std::string> tree = TreeOf(top);
    for (const char* line : {"sub\\表示\\f.txt=f", "sub\\表示\\sub\\g.txt=g", "sub\\表示\\sub\\deeper\\"})
      EXPECT_NE(tree.end(), std::find(tree.begin(), tree.end(), line)) << line << " arrived";
    EXPECT_EQ(tree.end(), std::find(tree.begin(), tree.end(), "f.txt=f")) << "the source file went";
    EXPECT_EQ(tree.end(), std::find(tree.begin(), tree.end(), "sub\\g.txt=g")) << "the source file went";
    EXPECT_EQ(tree.end(), std::find(tree.begin(), tree.end(), "sub\\deeper\\")) << "an emptied source directory went";
    const std::vector<std::string> texts = Texts(boxes);
    EXPECT_EQ(texts.end(), std::find(texts.begin(), texts.end(), "移動元ファイルの削除に失敗しました"));
    EXPECT_TRUE(asker.logs.empty());
  }
}

}  // namespace
