// The copy engine on trees of the scratch drive, with the questions answered by stand-ins and
// the message boxes by the recorder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/drive_kind.h"
#include "filer/app/drive_table.h"
#include "filer/ops/copy_engine.h"
#include "tests/support/box_recorder.h"
#include "tests/support/scratch.h"
#include "tests/win/copy/copy_fakes.h"

namespace {

using copy_test::Entries;
using copy_test::FakeAsker;
using copy_test::Listing;
using copy_test::Options;
using copy_test::Texts;
using test_support::BoxRecorder;
using test_support::IsDirectory;
using test_support::IsFile;
using test_support::MakeDir;
using test_support::ReadFileBytes;
using test_support::ScratchDir;
using test_support::WriteFileBytes;

// Content that differs from chunk to chunk, so that a misplaced chunk shows.
std::string Pattern(size_t size, char seed) {
  // Byte i is seed + 7·i + i/16384, wrapping as char; 7·i alone repeats every 256 bytes, so each
  // 16384-byte block would be the same, and the i/16384 term shifts every block so a chunk written
  // at the wrong offset changes the file.
  std::string s(size, '\0');
  for (size_t i = 0; i < size; ++i) s[i] = static_cast<char>(seed + i * 7 + i / 16384);
  return s;
}

// Source and target get names with Japanese characters, so every path in these tests leaves ASCII.
struct Tree {
  std::string src, dst;
  explicit Tree(const std::string& name)
      : src(ScratchDir("copy", name + "_表示")), dst(ScratchDir("copy", name + "_ソフト能力")) {}
};

// The file bar values recorded by the fake progress show the chunk sizes: the first read takes
// 16384 bytes and each read after takes twice as much, up to 262144.
TEST(CopyEngine, FileSizesAroundTheChunksAreCopiedByteForByte) {
  struct Case {
    size_t size;
    std::vector<double> doneSteps;  // file bar after opening and after each read
  } cases[] = {
      {0, {0, 0}},  // the bar is not moved for an empty file
      {100, {0, 0, 100}},
      {16384, {0, 0, 16384, 16384}},  // a whole chunk, then nothing left to read
      {16384 * 3, {0, 0, 16384, 49152, 49152}},  // each chunk twice the one before
      {40000, {0, 0, 16384, 40000}},
      // The chunks grow to 256 KiB and stay there.
      {1032292, {0, 0, 16384, 49152, 114688, 245760, 507904, 770048, 1032192, 1032292}},
  };
  // When a file ends exactly on a chunk boundary, one more read finds nothing and the bar value
  // repeats (16384 and 49152 below); a short read such as 23616 of 32768 for 40000 ends the file
  // at once.
  for (const Case& c : cases) {
    // Each size gets its own tree, so files of one case never meet another.
    Tree t("sizes" + std::to_string(c.size));
    const std::string bytes = Pattern(c.size, 'a');
    ASSERT_TRUE(WriteFileBytes(t.src + "\\表.dat", bytes));
    FakeAsker asker;
    BoxRecorder boxes;
    EXPECT_EQ(1, CopyMarkedFilesWith(asker, Options(), nullptr, Entries(t.src, {"表.dat"}), t.src.c_str(),
                                     t.dst.c_str(), kCopyDescend, 0));
    bool exists = false;
    EXPECT_EQ(bytes, ReadFileBytes(t.dst + "\\表.dat", &exists)) << c.size;
    EXPECT_TRUE(exists);
    std::vector<double> done;
    // Only the done values are compared.
    for (const auto& step : asker.progress.fileSteps) done.push_back(step.second);
    EXPECT_EQ(c.doneSteps, done) << c.size;
    EXPECT_TRUE(boxes.boxes.empty());
    // The source must be left as it was.
    EXPECT_EQ(bytes, ReadFileBytes(t.src + "\\表.dat"));
  }
}

// On a medium where a round of a chunk takes long, the chunks shrink back to the first size,
// so that the bar moves and the stop button is looked at often; once the rounds are quick
// again, they grow to full size.
TEST(CopyEngine, ChunksShrinkWhileRoundsAreSlowAndGrowAgain) {
  // Worked sequence: 16, 32 and 64 KiB reach 114688 quickly; the 128 KiB round ends at 245760 and
  // is slow, so 64 follows (311296, slow), then 32 (344064, slow), then 16 (360448, still slow,
  // and 16 is the floor), then 16 again to 376832, which is quick, so 32 follows.
  Tree t("pace");
  const size_t size = 2 * 1048576;
  const std::string bytes = Pattern(size, 'p');
  ASSERT_TRUE(WriteFileBytes(t.src + "\\表.dat", bytes));
  FakeAsker asker;
  // Quick to 114688 bytes (rounds of 16, 32 and 64 KiB), then slow up to 360448 (128, 64, 32
  // and 16 KiB), then quick again.
  asker.progress.roundTakes = [](double done) -> DWORD { return done > 114688 && done <= 360448 ? 150 : 0; };
  BoxRecorder boxes;
  EXPECT_EQ(1, CopyMarkedFilesWith(asker, Options(), nullptr, Entries(t.src, {"表.dat"}), t.src.c_str(),
                                   t.dst.c_str(), kCopyDescend, 0));
  EXPECT_EQ(bytes, ReadFileBytes(t.dst + "\\表.dat"));
  std::vector<double> chunks;
  double last = 0;
  for (const auto& step : asker.progress.fileSteps) {
    // Chunk sizes in KiB come from the rise between bar values; a value that does not rise adds no
    // chunk.
    if (step.second > last) chunks.push_back((step.second - last) / 1024);
    last = step.second;
  }
  ASSERT_GE(chunks.size(), 9u);
  EXPECT_EQ((std::vector<double>{16, 32, 64, 128, 64, 32, 16, 16, 32}),
            std::vector<double>(chunks.begin(), chunks.begin() + 9));
  // The second-to-last chunk is checked because the last is the remainder: after 256 KiB rounds up
  // to 1884160 bytes, 2097152 − 1884160 leaves 212992, a 208 KiB chunk.
  EXPECT_EQ(256, chunks[chunks.size() - 2]) << "full size once the rounds are quick again";
  EXPECT_TRUE(boxes.boxes.empty());
}

// Source and target directory are the same: methods 5 and 6 are refused with a message box and
// result 0, while method 8 makes a numbered second copy.
TEST(CopyEngine, CopyOntoItself) {
  struct Case {
    int method;
    int result;
    std::vector<std::string> files;
    bool refused;
  } cases[] = {
      {5, 0, {"name.ext"}, true},
      {6, 0, {"name.ext"}, true},
      {8, 1, {"name(1).ext", "name.ext"}, false},
  };
  for (const Case& c : cases) {
    const std::string dir = ScratchDir("copy", "self_表示");
    ASSERT_TRUE(WriteFileBytes(dir + "\\name.ext", "keep"));
    FakeAsker asker;
    BoxRecorder boxes;
    EXPECT_EQ(c.result, CopyMarkedFilesWith(asker, Options(), nullptr, Entries(dir, {"name.ext"}), dir.c_str(),
                                            dir.c_str(), kCopyDescend, c.method));
    // Listing is compared in the order it returns; "name(1).ext" comes before "name.ext" since '('
    // sorts below '.'.
    EXPECT_EQ(c.files, Listing(dir)) << c.method;
    for (const std::string& f : c.files) EXPECT_EQ("keep", ReadFileBytes(dir + "\\" + f)) << c.method;
    std::vector<std::string> expected;
    if (c.refused) expected.push_back("コピー元とコピー先のディレクトリが同じで処理できません\n\n" + dir + "\\name.ext");
    EXPECT_EQ(expected, Texts(boxes)) << c.method;
  }
}

// With method 8 the "(3)" is dropped before numbering begins from the bare name "a", and since
// a.txt itself is free the copy takes that name.
TEST(CopyEngine, NumberingStartsFromTheBaseWithoutItsSuffix) {
  Tree t("numbered");
  ASSERT_TRUE(WriteFileBytes(t.src + "\\a(3).txt", "new"));
  ASSERT_TRUE(WriteFileBytes(t.dst + "\\a(3).txt", "old"));
  FakeAsker asker;
  BoxRecorder boxes;
  EXPECT_EQ(1, CopyMarkedFilesWith(asker, Options(), nullptr, Entries(t.src, {"a(3).txt"}), t.src.c_str(),
                                   t.dst.c_str(), kCopyDescend, 8));
  EXPECT_EQ((std::vector<std::string>{"a(3).txt", "a.txt"}), Listing(t.dst));
  EXPECT_EQ("new", ReadFileBytes(t.dst + "\\a.txt"));
  EXPECT_EQ("old", ReadFileBytes(t.dst + "\\a(3).txt"));
}

// Method 5 replaces only a newer source; with same2Sec a lead of 2 seconds is not newer but 3 is,
// without it 2 is enough, and equal or older sources never replace.
TEST(CopyEngine, NewerThanWithAndWithoutTheTwoSecondTolerance) {
  struct Case {
    double sourceAhead;
    bool same2Sec;
    bool replaced;
  } cases[] = {{2, true, false}, {3, true, true}, {2, false, true}, {0, false, false}, {-5, false, false}};
  for (const Case& c : cases) {
    Tree t("newer");
    ASSERT_TRUE(WriteFileBytes(t.src + "\\f.txt", "source"));
    ASSERT_TRUE(WriteFileBytes(t.dst + "\\f.txt", "target"));
    copy_test::SetWriteTime(t.src + "\\f.txt", c.sourceAhead);
    copy_test::SetWriteTime(t.dst + "\\f.txt", 0);
    CopyOptions o = Options();
    o.same2Sec = c.same2Sec;
    FakeAsker asker;
    BoxRecorder boxes;
    EXPECT_EQ(1, CopyMarkedFilesWith(asker, o, nullptr, Entries(t.src, {"f.txt"}), t.src.c_str(), t.dst.c_str(),
                                     kCopyDescend, 5));
    EXPECT_EQ(c.replaced ? "source" : "target", ReadFileBytes(t.dst + "\\f.txt")) << c.sourceAhead << c.same2Sec;
    EXPECT_EQ((std::vector<std::string>{"f.txt"}), Listing(t.dst));
    EXPECT_TRUE(boxes.boxes.empty());
  }
}

// With no scripted choices the fake asker answers Cancel: the job asks once about a.txt, offering
// a(1).txt and method 5, then stops with a single box about stopping the remaining marked files,
// and b.txt is never copied.
TEST(CopyEngine, CancelInTheOverwriteDialogStopsWithoutTheUnexplainedError) {
  Tree t("cancel");
  for (const char* n : {"a.txt", "b.txt"}) ASSERT_TRUE(WriteFileBytes(t.src + "\\" + n, "new"));
  ASSERT_TRUE(WriteFileBytes(t.dst + "\\a.txt", "old"));
  FakeAsker asker;  // no scripted choice: Cancel
  BoxRecorder boxes;
  EXPECT_EQ(0, CopyMarkedFilesWith(asker, Options(true), nullptr, Entries(t.src, {"a.txt", "b.txt"}), t.src.c_str(),
                                   t.dst.c_str(), kCopyDescend, 0));
  ASSERT_EQ(1u, asker.asked.size());
  EXPECT_EQ(t.dst + "\\a(1).txt", asker.asked[0].candidate);
  EXPECT_EQ(5, asker.asked[0].method);
  EXPECT_EQ((std::vector<std::string>{"残りのマークファイルの処理も中止します"}), Texts(boxes));
  EXPECT_EQ((std::vector<std::string>{"a.txt"}), Listing(t.dst));
  EXPECT_EQ("old", ReadFileBytes(t.dst + "\\a.txt"));
}

// The job knows the names of its target directories from one listing, or as empty for one it
// made, and adds what it puts there: a name in the way is met however its case is spelled and
// also when the job itself put it there.
TEST(CopyEngine, NamesInTheWayAreFoundInKnownTargetDirectories) {
  struct Case {
    const char* name;
    std::vector<std::string> existing;  // below the target before the job
    bool twoSources;                    // the same tree from two folders (a list), into one
  } cases[] = {
      {"case", {"SUB\\A.TXT", "SUB\\表.TXT"}, false},
      {"placed", {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tree t(std::string("known_") + c.name);
    const std::string second = ScratchDir("copy", std::string("known2_") + c.name);
    for (const std::string& base : {t.src, second}) {
      MakeDir(base, "sub");
      for (const char* n : {"a.txt", "表.txt"}) ASSERT_TRUE(WriteFileBytes(base + "\\sub\\" + n, "new"));
    }
    if (!c.existing.empty()) MakeDir(t.dst, "SUB");
    for (const std::string& e : c.existing) ASSERT_TRUE(WriteFileBytes(t.dst + "\\" + e, "old"));
    FileEntryList entries;
    entries.Append(copy_test::Entry(t.src, "sub", true));
    if (c.twoSources) entries.Append(copy_test::Entry(second, "sub", true));
    FakeAsker asker;
    // One answer per conflict, each choosing method 4 without applying it to the rest.
    asker.choices = {{true, 4, false}, {true, 4, false}};
    BoxRecorder boxes;
    // The source directory is empty here because each entry brings its own folder.
    EXPECT_EQ(1, CopyMarkedFilesWith(asker, Options(true), nullptr, entries, "", t.dst.c_str(), kCopyDescend, 0));
    ASSERT_EQ(2u, asker.asked.size());
    EXPECT_EQ(t.dst + "\\sub\\a.txt", asker.asked[0].target);
    EXPECT_EQ(t.dst + "\\sub\\表.txt", asker.asked[1].target);
    // Only two names remain below the target: the answers kept what was there and added no
    // numbered names.
    EXPECT_EQ(2u, Listing(t.dst + "\\sub").size());
  }
}

// One answer of method 10 with apply-to-rest set must serve both conflicts: each existing file
// moves to its numbered name holding the old content, and the new content takes the original name.
TEST(CopyEngine, ApplyToRestAsksOnceForAllConflicts) {
  Tree t("applyrest");
  for (const char* n : {"a.txt", "b.txt"}) {
    ASSERT_TRUE(WriteFileBytes(t.src + "\\" + n, "new"));
    ASSERT_TRUE(WriteFileBytes(t.dst + "\\" + n, "old"));
  }
  FakeAsker asker;
  asker.choices = {{true, 10, true}};
  BoxRecorder boxes;
  EXPECT_EQ(1, CopyMarkedFilesWith(asker, Options(true), nullptr, Entries(t.src, {"a.txt", "b.txt"}), t.src.c_str(),
                                   t.dst.c_str(), kCopyDescend, 0));
  EXPECT_EQ(1u, asker.asked.size());
  EXPECT_EQ((std::vector<std::string>{"a(1).txt", "a.txt", "b(1).txt", "b.txt"}), Listing(t.dst));
  EXPECT_EQ("old", ReadFileBytes(t.dst + "\\b(1).txt"));
  EXPECT_EQ("new", ReadFileBytes(t.dst + "\\b.txt"));
}

// Method 7 asks for a new name for the copy: the first answer names a file already there, which
// brings a box naming that path and a second question; the second answer is free and takes the new
// content.
TEST(CopyEngine, RenamingTheCopyAsksAgainWhileTheNameIsTaken) {
  Tree t("rename7");
  ASSERT_TRUE(WriteFileBytes(t.src + "\\a.txt", "new"));
  ASSERT_TRUE(WriteFileBytes(t.dst + "\\a.txt", "old"));
  ASSERT_TRUE(WriteFileBytes(t.dst + "\\taken.txt", "taken"));
  FakeAsker asker;
  asker.names = {"taken.txt", "表示.txt"};
  asker.choices = {{true, 7, false}};
  BoxRecorder boxes;
  EXPECT_EQ(1, CopyMarkedFilesWith(asker, Options(), nullptr, Entries(t.src, {"a.txt"}), t.src.c_str(),
                                   t.dst.c_str(), kCopyDescend, 7));
  // Each entry is title, label and initial name joined by '|'; both questions start from a.txt.
  EXPECT_EQ((std::vector<std::string>{"名前を変えてコピー|変更ファイル名|a.txt", "名前を変えてコピー|変更ファイル名|a.txt"}),
            asker.nameTitles);
  EXPECT_EQ((std::vector<std::string>{"ﾌｧｲﾙは既に存在します\n\n" + t.dst + "\\taken.txt"}), Texts(boxes));
  EXPECT_EQ("new", ReadFileBytes(t.dst + "\\表示.txt"));
  EXPECT_EQ("taken", ReadFileBytes(t.dst + "\\taken.txt"));
  EXPECT_EQ("old", ReadFileBytes(t.dst + "\\a.txt"));
}

// In one directory, methods 9 and 10 are refused with a box and the question is put again; the
// fake asker has no second choice, so that answer is Cancel, result 0 and exactly two questions.
TEST(CopyEngine, RenamingTheExistingFileOfTheSameFileIsRefusedAndAskedAgain) {
  for (int method : {9, 10}) {
    const std::string dir = ScratchDir("copy", "self9_表示");
    ASSERT_TRUE(WriteFileBytes(dir + "\\a.txt", "a"));
    FakeAsker asker;
    asker.choices = {{true, method, false}};  // then Cancel
    BoxRecorder boxes;
    EXPECT_EQ(0, CopyMarkedFilesWith(asker, Options(true), nullptr, Entries(dir, {"a.txt"}), dir.c_str(), dir.c_str(),
                                     kCopyDescend, 0));
    EXPECT_EQ((std::vector<std::string>{"コピー元とコピー先のディレクトリが同じときは、\nコピーもとのファイルは改名出来ません\n\n" +
                                        dir + "\\a.txt"}),
              Texts(boxes));
    EXPECT_EQ(2u, asker.asked.size());
    EXPECT_EQ((std::vector<std::string>{"a.txt"}), Listing(dir));
  }
}

// Method 9 asks a new name for the file already in the target: the old content moves to 表示.bak and
// the new content takes a.txt.
TEST(CopyEngine, RenamingTheExistingFileKeepsItUnderTheNewName) {
  Tree t("rename9");
  ASSERT_TRUE(WriteFileBytes(t.src + "\\a.txt", "new"));
  ASSERT_TRUE(WriteFileBytes(t.dst + "\\a.txt", "old"));
  FakeAsker asker;
  asker.names = {"表示.bak"};
  BoxRecorder boxes;
  EXPECT_EQ(1, CopyMarkedFilesWith(asker, Options(), nullptr, Entries(t.src, {"a.txt"}), t.src.c_str(),
                                   t.dst.c_str(), kCopyDescend, 9));
  EXPECT_EQ((std::vector<std::string>{"既存ファイルの名前を変更|変更ファイル名|a.txt"}), asker.nameTitles);
  EXPECT_EQ("new", ReadFileBytes(t.dst + "\\a.txt"));
  EXPECT_EQ("old", ReadFileBytes(t.dst + "\\表示.bak"));
  EXPECT_TRUE(boxes.boxes.empty());
}

// Sources on a CD-ROM drive lose the read-only bit with ClrRDO_CD. (Wine reports the archive
// bit on every file, so the CpyAttrArch half cannot be seen here.)
TEST(CopyEngine, ReadOnlyOfCopiesFromACdRom) {
  struct Case {
    bool clearCd, onCd, readOnly;
  } cases[] = {{true, false, true}, {true, true, false}, {false, true, true}};
  // The scratch drive's letter gives its index into the drive table, with 'A' as 0.
  const int drive = ScratchDir("copy", "x")[0] - 'A';
  const uint32_t kindBefore = g_driveTable.kind[drive];
  for (const Case& c : cases) {
    Tree t("attr");
    ASSERT_TRUE(WriteFileBytes(t.src + "\\a.txt", "a"));
    SetFileAttributesA((t.src + "\\a.txt").c_str(), FILE_ATTRIBUTE_READONLY);
    g_driveTable.kind[drive] = c.onCd ? drives::kCdRom : drives::kFixed;
    CopyOptions o = Options();
    o.clearCdReadOnly = c.clearCd;
    FakeAsker asker;
    BoxRecorder boxes;
    EXPECT_EQ(1, CopyMarkedFilesWith(asker, o, nullptr, Entries(t.src, {"a.txt"}), t.src.c_str(), t.dst.c_str(),
                                     kCopyDescend, 0));
    EXPECT_EQ(c.readOnly, (GetFileAttributesA((t.dst + "\\a.txt").c_str()) & FILE_ATTRIBUTE_READONLY) != 0)
        << c.clearCd << c.onCd;
    // The next case writes the same source path, which would otherwise meet a read-only file.
    SetFileAttributesA((t.src + "\\a.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
  }
  g_driveTable.kind[drive] = kindBefore;
}

// With Options(false, 4) no question is put and the existing file is kept; the job still returns 1
// but reports the clash in a box.
TEST(CopyEngine, KeepExistingIsReportedWhenNobodyWasAsked) {
  Tree t("keep");
  ASSERT_TRUE(WriteFileBytes(t.src + "\\a.txt", "new"));
  ASSERT_TRUE(WriteFileBytes(t.dst + "\\a.txt", "old"));
  FakeAsker asker;
  BoxRecorder boxes;
  CopyOptions o = Options(false, 4);
  EXPECT_EQ(1, CopyMarkedFilesWith(asker, o, nullptr, Entries(t.src, {"a.txt"}), t.src.c_str(), t.dst.c_str(),
                                   kCopyDescend, 0));
  EXPECT_EQ((std::vector<std::string>{"コピー先に同一名のファイルがあるのでコピーできません\n\n" + t.dst + "\\a.txt"}),
            Texts(boxes));
  EXPECT_EQ("old", ReadFileBytes(t.dst + "\\a.txt"));
}

// A file holding the name of a directory to be made gets a box; the job goes on with c.txt and
// leaves that file alone.
TEST(CopyEngine, DirectoryTargetThatIsAFileIsRefusedAndTheJobGoesOn) {
  Tree t("dirblock");
  MakeDir(t.src, "表示");
  ASSERT_TRUE(WriteFileBytes(t.src + "\\表示\\in.txt", "in"));
  ASSERT_TRUE(WriteFileBytes(t.src + "\\c.txt", "c"));
  ASSERT_TRUE(WriteFileBytes(t.dst + "\\表示", "a file"));
  FakeAsker asker;
  BoxRecorder boxes;
  EXPECT_EQ(1, CopyMarkedFilesWith(asker, Options(), nullptr, Entries(t.src, {"表示", "c.txt"}), t.src.c_str(),
                                   t.dst.c_str(), kCopyDescend, 0));
  EXPECT_EQ((std::vector<std::string>{"コピー先に同一名のファイルがあり、\nディレクトリーを作成できません\n\n" + t.dst +
                                      "\\表示"}),
            Texts(boxes));
  EXPECT_EQ("c", ReadFileBytes(t.dst + "\\c.txt"));
  EXPECT_EQ("a file", ReadFileBytes(t.dst + "\\表示"));
  // The total the asker was given before the job is 3, counted although the directory was then
  // refused.
  EXPECT_EQ(3, asker.totals[0]);
}

// A move within one drive moves the tree whole: the source is left empty, no box appears, and the
// read-only file keeps its bit together with the archive bit.
TEST(CopyEngine, SameDriveMoveOfATreeRenamesAndRemovesTheEmptiedDirectories) {
  Tree t("movetree");
  MakeDir(t.src, "表示");
  MakeDir(t.src + "\\表示", "ソフト能力");
  ASSERT_TRUE(WriteFileBytes(t.src + "\\表示\\ソフト能力\\deep.txt", "deep"));
  ASSERT_TRUE(WriteFileBytes(t.src + "\\表示\\top.txt", "top"));
  SetFileAttributesA((t.src + "\\表示\\top.txt").c_str(), FILE_ATTRIBUTE_READONLY);
  FakeAsker asker;
  BoxRecorder boxes;  // no question: nothing is left to delete
  EXPECT_EQ(1, CopyMarkedFilesWith(asker, Options(), nullptr, Entries(t.src, {"表示"}), t.src.c_str(),
                                   t.dst.c_str(), kCopyDescend | kCopyMove, 0));
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(std::vector<std::string>{}, Listing(t.src));
  EXPECT_EQ("deep", ReadFileBytes(t.dst + "\\表示\\ソフト能力\\deep.txt"));
  EXPECT_EQ("top", ReadFileBytes(t.dst + "\\表示\\top.txt"));
  EXPECT_EQ(DWORD(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE),
            GetFileAttributesA((t.dst + "\\表示\\top.txt").c_str()));
  EXPECT_EQ((std::vector<std::string>{"移動"}), asker.verbs);
  // Four items are counted, the same number as the two directories and two files of the moved
  // tree.
  EXPECT_EQ(4, asker.progress.counted);
}

// The file's index on its volume, as the system gives it (0 when it cannot be opened).
ULONGLONG FileIndex(const std::string& path) {
  // Access 0 with backup semantics opens the file or directory for its information only, and
  // sharing every mode keeps it from clashing with other open handles.
  HANDLE h = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  // info is zeroed first, so a failed query also yields index 0.
  if (h == INVALID_HANDLE_VALUE) return 0;
  BY_HANDLE_FILE_INFORMATION info = {};
  GetFileInformationByHandle(h, &info);
  CloseHandle(h);
  // The index stays the same across a rename and differs for a copy, which is what the spelling
  // test relies on.
  return (ULONGLONG(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
}

// A drive letter is one drive however it is written: a move between "t:\" and "T:\" renames the
// file (it stays the same file, with its streams and rights) and asks nothing about deleting.
TEST(CopyEngine, AMoveBetweenSpellingsOfOneDriveRenames) {
  const auto lower = [](std::string path) {
    // Setting bit 0x20 turns an upper-case ASCII drive letter into lower case.
    path[0] = static_cast<char>(path[0] | 0x20);
    return path;
  };
  for (const bool lowerSource : {true, false}) {
    SCOPED_TRACE(lowerSource ? "source spelt in lower case" : "target spelt in lower case");
    Tree t("spelling");
    ASSERT_TRUE(WriteFileBytes(t.src + "\\moved.txt", "moved"));
    const ULONGLONG before = FileIndex(t.src + "\\moved.txt");
    ASSERT_NE(0u, before);
    const std::string from = lowerSource ? lower(t.src) : t.src, to = lowerSource ? t.dst : lower(t.dst);
    FakeAsker asker;
    // The queued IDNO would answer a deletion question, but no box may appear at all.
    BoxRecorder boxes({IDNO});  // a cross-drive move would ask whether to delete: No keeps both
    EXPECT_EQ(1, CopyMarkedFilesWith(asker, Options(), nullptr, Entries(from, {"moved.txt"}), from.c_str(), to.c_str(),
                                     kCopyDescend | kCopyMove, 0));
    EXPECT_TRUE(boxes.boxes.empty()) << Texts(boxes)[0];
    EXPECT_FALSE(IsFile(t.src + "\\moved.txt"));
    EXPECT_EQ("moved", ReadFileBytes(t.dst + "\\moved.txt"));
    // The same index as before shows the file was renamed in place on its volume.
    EXPECT_EQ(before, FileIndex(t.dst + "\\moved.txt")) << "the file was copied, not renamed";
  }
}

TEST(CopyEngine, UnopenableSourceGoesToTheLogAndTheJobGoesOn) {
  Tree t("locked");
  ASSERT_TRUE(WriteFileBytes(t.src + "\\表.txt", "locked"));
  ASSERT_TRUE(WriteFileBytes(t.src + "\\b.txt", "b"));
  const std::string locked = t.src + "\\表.txt";
  // Share mode 0 keeps the engine from opening the file while this handle is held, until it is
  // closed after the job.
  HANDLE lock = CreateFileA(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, lock);
  FakeAsker asker;
  BoxRecorder boxes;
  EXPECT_EQ(1, CopyMarkedFilesWith(asker, Options(), nullptr, Entries(t.src, {"表.txt", "b.txt"}), t.src.c_str(),
                                   t.dst.c_str(), kCopyDescend, 0));
  CloseHandle(lock);
  // The error line, with its CRLFs and indented path, must reach both the asker's log and the
  // progress info; no box appears, and b.txt is still copied.
  const std::string line = "エラー：コピー元のファイルを開けませんでした\r\n    " + locked + "\r\n";
  EXPECT_EQ(std::vector<std::string>{line}, asker.logs);
  EXPECT_EQ(std::vector<std::string>{line}, asker.progress.infos);
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ((std::vector<std::string>{"b.txt"}), Listing(t.dst));
}

// An aborted copy onto an existing file must leave that file as it was (the replacement only
// happens after the whole new content is in place), and no temporary behind.
TEST(CopyEngineSafety, AbortedReplacementKeepsTheOldTarget) {
  for (int method : {5, 6}) {
    Tree t("abortreplace");
    const std::string bytes = Pattern(16384 * 4, 'n');
    ASSERT_TRUE(WriteFileBytes(t.src + "\\表.dat", bytes));
    ASSERT_TRUE(WriteFileBytes(t.dst + "\\表.dat", "old content"));
    SetFileAttributesA((t.dst + "\\表.dat").c_str(), FILE_ATTRIBUTE_READONLY);
    const DWORD oldAttributes = GetFileAttributesA((t.dst + "\\表.dat").c_str());
    copy_test::SetWriteTime(t.src + "\\表.dat", 100);
    copy_test::SetWriteTime(t.dst + "\\表.dat", 0);
    FakeAsker asker;
    // The fake reports an abort on its second poll.
    asker.progress.pollsUntilAbort = 2;  // the entry's poll, then after the first chunk
    BoxRecorder boxes({IDYES});
    EXPECT_EQ(0, CopyMarkedFilesWith(asker, Options(), nullptr, Entries(t.src, {"表.dat"}), t.src.c_str(),
                                     t.dst.c_str(), kCopyDescend, method));
    EXPECT_EQ((std::vector<std::string>{"コピーを中止します"}), Texts(boxes));
    EXPECT_EQ("old content", ReadFileBytes(t.dst + "\\表.dat")) << method;
    EXPECT_EQ(oldAttributes, GetFileAttributesA((t.dst + "\\表.dat").c_str()));
    EXPECT_EQ((std::vector<std::string>{"表.dat"}), Listing(t.dst));
  }
}

// Method 6 must put all 50000 bytes in place of a read-only target, leaving one file.
TEST(CopyEngineSafety, ReplacementOfAReadOnlyTargetTakesTheNewContent) {
  Tree t("replace");
  const std::string bytes = Pattern(50000, 'r');
  ASSERT_TRUE(WriteFileBytes(t.src + "\\a.dat", bytes));
  ASSERT_TRUE(WriteFileBytes(t.dst + "\\a.dat", "old"));
  SetFileAttributesA((t.dst + "\\a.dat").c_str(), FILE_ATTRIBUTE_READONLY);
  FakeAsker asker;
  BoxRecorder boxes;
  EXPECT_EQ(1, CopyMarkedFilesWith(asker, Options(), nullptr, Entries(t.src, {"a.dat"}), t.src.c_str(),
                                   t.dst.c_str(), kCopyDescend, 6));
  EXPECT_EQ(bytes, ReadFileBytes(t.dst + "\\a.dat"));
  EXPECT_EQ((std::vector<std::string>{"a.dat"}), Listing(t.dst));
  EXPECT_TRUE(boxes.boxes.empty());
}

// An abort during a.dat, confirmed, must leave no part of it, and the job then also stops before
// b.dat.
TEST(CopyEngineSafety, AbortedPlainCopyLeavesNoPartialFile) {
  Tree t("abortplain");
  ASSERT_TRUE(WriteFileBytes(t.src + "\\a.dat", Pattern(16384 * 3, 'p')));
  ASSERT_TRUE(WriteFileBytes(t.src + "\\b.dat", "b"));
  FakeAsker asker;
  asker.progress.pollsUntilAbort = 2;
  BoxRecorder boxes({IDYES});
  EXPECT_EQ(0, CopyMarkedFilesWith(asker, Options(), nullptr, Entries(t.src, {"a.dat", "b.dat"}), t.src.c_str(),
                                   t.dst.c_str(), kCopyDescend, 0));
  EXPECT_EQ((std::vector<std::string>{"コピーを中止します", "残りのマークファイルの処理も中止します"}), Texts(boxes));
  EXPECT_EQ(std::vector<std::string>{}, Listing(t.dst));
}

// The pre-pass adds the sizes the list gives; an entry that claims more than the volume holds
// brings up the question, except for a move within the drive.
TEST(CopyEngine, SpaceQuestionBeforeTheJob) {
  const std::string copyText = "全てのファイルを収納するにはコピー先の空き容量が足りません\n\n処理を実行しますか？";
  // The comparison is exact, including the two spaces before the line break.
  const std::string moveText = "全てのファイルを収納するには移動先の空き容量が足りません  \n\n処理を実行しますか？";
  struct Case {
    unsigned flags;
    bool otherDrive;
    int answer;
    std::string question;
    int result;
    bool copied;
  } cases[] = {
      {kCopyDescend, false, IDNO, copyText, 0, false},
      {kCopyDescend, false, IDYES, copyText, 1, true},
      {kCopyDescend | kCopyMove, true, IDNO, moveText, 0, false},
      {kCopyDescend | kCopyMove, false, IDOK, "", 1, true},
  };
  for (const Case& c : cases) {
    Tree t("space");
    ASSERT_TRUE(WriteFileBytes(t.src + "\\big.dat", "small really"));
    std::string target = c.otherDrive ? copy_test::OnSecondDrive(t.dst) : t.dst;
    if (target.empty()) GTEST_SKIP() << "no second drive letter";
    FileEntryList entries = Entries(t.src, {"big.dat"});
    entries.Entries().front().size = 1e16;
    FakeAsker asker;
    BoxRecorder boxes({c.answer, IDNO});
    EXPECT_EQ(c.result, CopyMarkedFilesWith(asker, Options(), nullptr, entries, t.src.c_str(), target.c_str(),
                                            c.flags, 0));
    const std::vector<std::string> texts = Texts(boxes);
    if (c.question.empty()) {
      EXPECT_TRUE(texts.empty());
    } else {
      ASSERT_FALSE(texts.empty());
      EXPECT_EQ(c.question, texts[0]);
      EXPECT_EQ("確認", boxes.boxes[0].caption);
    }
    EXPECT_EQ(c.copied, test_support::IsFile(t.dst + "\\big.dat")) << c.flags << c.answer;
  }
}

// Moves across drives copy first and delete the sources only when the user agrees; a source
// that was not copied (method 5, target not older) is never deleted.
TEST(CopyEngineCrossDrive, DeletionFollowsTheAnswerAndKeepsUncopiedSources) {
  struct Case {
    int answer;
    std::vector<std::string> sourcesLeft;
  } cases[] = {
      {IDNO, {"keep.txt", "new.txt", "表示"}},
      {IDYES, {"keep.txt"}},
  };
  for (const Case& c : cases) {
    Tree t("cross");
    const std::string target = copy_test::OnSecondDrive(t.dst);
    if (target.empty()) GTEST_SKIP() << "no second drive letter";
    ASSERT_TRUE(WriteFileBytes(t.src + "\\new.txt", "new"));
    ASSERT_TRUE(WriteFileBytes(t.src + "\\keep.txt", "source"));
    MakeDir(t.src, "表示");
    ASSERT_TRUE(WriteFileBytes(t.src + "\\表示\\in.txt", "in"));
    ASSERT_TRUE(WriteFileBytes(t.dst + "\\keep.txt", "newer target"));
    copy_test::SetWriteTime(t.src + "\\keep.txt", 0);
    copy_test::SetWriteTime(t.dst + "\\keep.txt", 60);
    FakeAsker asker;
    BoxRecorder boxes({c.answer});
    // Options(false, 5) sets method 5 without asking; the one box is the deletion question.
    EXPECT_EQ(1, CopyMarkedFilesWith(asker, Options(false, 5), nullptr, Entries(t.src, {"keep.txt", "new.txt", "表示"}),
                                     t.src.c_str(), target.c_str(), kCopyDescend | kCopyMove, 0));
    EXPECT_EQ((std::vector<std::string>{"移動元のファイルを削除しますか？"}), Texts(boxes));
    EXPECT_EQ(c.sourcesLeft, Listing(t.src)) << c.answer;
    EXPECT_EQ("newer target", ReadFileBytes(t.dst + "\\keep.txt"));
    EXPECT_EQ("new", ReadFileBytes(t.dst + "\\new.txt"));
    EXPECT_EQ("in", ReadFileBytes(t.dst + "\\表示\\in.txt"));
    EXPECT_EQ("source", ReadFileBytes(t.src + "\\keep.txt"));
  }
}

}  // namespace

namespace {

// A file left in a moved directory (here: kept because the target has one of its name) keeps
// the directory too, without a failing deletion.
TEST(CopyEngineCrossDrive, DirectoryWithAKeptFileStays) {
  Tree t("crosskeep");
  const std::string target = copy_test::OnSecondDrive(t.dst);
  if (target.empty()) GTEST_SKIP() << "no second drive letter";
  MakeDir(t.src, "表示");
  MakeDir(t.dst, "表示");
  ASSERT_TRUE(WriteFileBytes(t.src + "\\表示\\a.txt", "source a"));
  ASSERT_TRUE(WriteFileBytes(t.src + "\\表示\\b.txt", "b"));
  ASSERT_TRUE(WriteFileBytes(t.dst + "\\表示\\a.txt", "target a"));
  FakeAsker asker;
  BoxRecorder boxes({IDYES});
  EXPECT_EQ(1, CopyMarkedFilesWith(asker, Options(), nullptr, Entries(t.src, {"表示"}), t.src.c_str(), target.c_str(),
                                   kCopyDescend | kCopyMove, 4));
  EXPECT_EQ((std::vector<std::string>{"移動元のファイルを削除しますか？"}), Texts(boxes));
  EXPECT_EQ((std::vector<std::string>{"a.txt"}), Listing(t.src + "\\表示"));
  EXPECT_EQ("target a", ReadFileBytes(t.dst + "\\表示\\a.txt"));
  EXPECT_EQ("b", ReadFileBytes(t.dst + "\\表示\\b.txt"));
}

}  // namespace
