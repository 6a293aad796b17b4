/*
 * Tests the archive actions against the tar library: extracting chosen members or a whole archive,
 * moving members out of an archive, packing into an existing tar, copying members from one archive
 * into another, and two modal questions. Each test writes tar files into the fixture's work folder
 * and then calls one archivers action. BoxRecorder records each message box, and answers it where
 * the test gives answers. The test then checks the files and archive contents left behind.
 * TarLibraryInPlace installs itself as the tar binding override for its lifetime, and
 * SkippingLibrary and LargeMembersLibrary derive from it to change what the library does. The
 * dialog tests drive a modal dialog through ModalScript steps built by PressIn.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/archive_command_line.h"
#include "core/sjis.h"
#include "core/tar_archive.h"
#include "filer/archive/archive_actions.h"
#include "filer/archive/archive_dialog_ids.h"
#include "filer/archive/archive_tools.h"
#include "filer/archive/archivers.h"
#include "filer/archive/overwrite_packed_dialog.h"
#include "filer/archive/tar_binding.h"
#include "tests/support/availability.h"
#include "tests/support/box_recorder.h"
#include "tests/support/dialog_input.h"
#include "tests/support/modal_script.h"
#include "tests/support/scratch.h"
#include "tests/support/archiver_support.h"

namespace {

using archivers::ChosenMember;
using test_support::BoxRecorder;
using test_support::ReadFileBytes;
using test_support::WriteFileBytes;

// Caption that every tar overwrite question is expected to carry.
const char kTarQuestionTitle[] = "Tovak - Message!";

// A step that takes the dialog's title (and the text of itemId into item), clicks click (when
// not 0) and presses button.
test_support::ModalScript::Step PressIn(int click, int button, std::string* title, int itemId = 0,
                                        std::string* item = nullptr) {
  // The lambda captures every argument by value, including the two string pointers, so the strings
  // they point to must outlive the script. It returns false when no dialog is open yet, and true
  // only once the command has been posted.
  return [=] {
    HWND dialog = test_support::FindDialog();
    if (!dialog) return false;
    char text[256] = {};
    // Titles longer than the 255 characters that fit in the buffer are cut off.
    GetWindowTextA(dialog, text, sizeof text);
    *title = text;
    if (item) *item = test_support::ItemText(dialog, itemId);
    if (click) test_support::Click(dialog, click);
    // Posting WM_COMMAND with the button id as wParam acts as a press. Because it is posted and
    // not sent, the step returns before the dialog handles it.
    return PostMessageA(dialog, WM_COMMAND, button, 0) != 0;
  };
}

class ArchiveActionsTest : public archiver_test::ArchiverFixture {
 protected:
  ArchiveActionsTest() : ArchiverFixture("archops") {}
  // A tar archive of the members in the test's folder.
  std::string MakeTar(const std::string& name, const archiver_test::TarMembers& members) {
    // EXPECT rather than ASSERT, so a failed write still returns the path and the test goes on to
    // report what follows from it.
    const std::string path = work + "\\" + name;
    EXPECT_TRUE(archiver_test::WriteTar(path, members));
    return path;
  }
  std::string Dir(const std::string& name) {
    const std::string dir = work + "\\" + name;
    // The result is ignored, so a folder left from an earlier case is reused as it is.
    CreateDirectoryA(dir.c_str(), nullptr);
    return dir;
  }
  // size is the member size that a move compares against the extracted file, and 0 when the test
  // does not need it.
  static ChosenMember File(const std::string& path, double size = 0) { return ChosenMember{path, false, size}; }
  static ChosenMember Folder(const std::string& path) { return ChosenMember{path, true, 0}; }
};

TEST_F(ArchiveActionsTest, TarExtractionReplacesAfterOneQuestionNamingTheExistingFiles) {
  // The archive has a folder entry "doc/" beside its files, so choosing the folder brings in the
  // files below it.
  const std::string archive = MakeTar("a.tar", {{"doc/", ""}, {"doc/a.txt", "new a"}, {"doc/b.txt", "new b"}, {"top.txt", "top"}});
  const std::vector<ChosenMember> all = {Folder("doc/"), File("doc/a.txt"), File("doc/b.txt"), File("top.txt")};
  // Only the folder and top.txt are chosen. all lists every member, so the action can find
  // "doc/a.txt" and "doc/b.txt" below "doc/".
  const std::vector<ChosenMember> chosen = {Folder("doc/"), File("top.txt")};
  struct Case {
    int answer;
    bool extracted;
  };
  // No is tried first and Yes second, each extracting into its own folder ("no" or "yes"), so the
  // cases do not see each other's files.
  for (const Case c : {Case{IDNO, false}, Case{IDYES, true}}) {
    SCOPED_TRACE(c.answer);
    const std::string target = Dir(c.extracted ? "yes" : "no");
    CreateDirectoryA((target + "\\doc").c_str(), nullptr);
    // Only doc\a.txt exists beforehand, so the single question names it and not b.txt or top.txt.
    WriteFileBytes(target + "\\doc\\a.txt", "old");
    BoxRecorder boxes({c.answer});
    // No window handle is given, and false means a plain extraction, not a move.
    EXPECT_EQ(c.extracted, archivers::ExtractMembers(nullptr, archive.c_str(), chosen, all, target.c_str(), false, settings));
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ(kTarQuestionTitle, boxes.boxes[0].caption);
    EXPECT_EQ("解凍先に次の同名ファイルがあります。\n\"doc\\a.txt\" \n\nTAR/TGZ 形式では上書きされます。", boxes.boxes[0].text);
    // After No nothing at all is written, not even the members that collide with nothing. After
    // Yes every chosen member arrives, and the existing file is replaced.
    EXPECT_EQ(c.extracted ? "new a" : "old", ReadFileBytes(target + "\\doc\\a.txt"));
    EXPECT_EQ(c.extracted, test_support::IsFile(target + "\\doc\\b.txt"));
    EXPECT_EQ(c.extracted, test_support::IsFile(target + "\\top.txt"));
  }
}

TEST_F(ArchiveActionsTest, NothingToReplaceMeansNoQuestionAndOnlyTheChosenMembers) {
  const std::string archive = MakeTar("a.tar", {{"one.txt", "1"}, {"two.txt", "2"}, {"sub/three.txt", "3"}});
  const std::string target = Dir("out");
  BoxRecorder boxes;
  // all is empty because the only chosen member is a plain file with nothing below it to expand.
  ASSERT_TRUE(archivers::ExtractMembers(nullptr, archive.c_str(), {File("two.txt")}, {}, target.c_str(), false, settings));
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ("2", ReadFileBytes(target + "\\two.txt"));
  // Neither the other top-level file nor the folder of the third member is created.
  EXPECT_FALSE(test_support::IsFile(target + "\\one.txt"));
  EXPECT_FALSE(test_support::IsDirectory(target + "\\sub"));
}

TEST_F(ArchiveActionsTest, QuestionListsNamesUpToTheBudgetThenDots) {
  std::vector<std::pair<std::string, std::string>> members;
  std::vector<ChosenMember> chosen;
  const std::string target = Dir("out");
  // Eight names from file_a to file_h, each already present in the target, so all eight collide.
  for (char c = 'a'; c <= 'h'; ++c) {
    const std::string name = std::string("file_") + c + ".txt";  // 10 bytes, 13 in the list
    members.emplace_back(name, "new");
    chosen.push_back(File(name));
    WriteFileBytes(target + "\\" + name, "old");
  }
  const std::string archive = MakeTar("many.tar", members);
  BoxRecorder boxes({IDNO});
  // The chosen list doubles as the full list. The result is ignored because only the question's
  // text is checked here.
  archivers::ExtractMembers(nullptr, archive.c_str(), chosen, chosen, target.c_str(), false, settings);
  ASSERT_EQ(1u, boxes.boxes.size());
  // Four names take 52 bytes; the fifth would reach 65.
  EXPECT_EQ("解凍先に次の同名ファイルがあります。\n\"file_a.txt\" \"file_b.txt\" \"file_c.txt\" \"file_d.txt\" ...\n\n"
            "TAR/TGZ 形式では上書きされます。",
            boxes.boxes[0].text);
}

TEST_F(ArchiveActionsTest, MoveOutOfATarKeepsTheMembersTheFormatCannotDelete) {
  const std::string archive = MakeTar("a.tar", {{"x.txt", "x"}});
  const std::string target = Dir("out");
  BoxRecorder boxes;
  // true makes this a move. The size 1 matches the one byte "x", so the member counts as
  // extracted.
  ASSERT_TRUE(archivers::ExtractMembers(nullptr, archive.c_str(), {File("x.txt", 1)}, {}, target.c_str(), true, settings));
  EXPECT_EQ("x", ReadFileBytes(target + "\\x.txt"));
  // The extraction succeeds, but the delete half of the move is refused with a single message.
  EXPECT_EQ((std::vector<std::string>{"TAR / TGZ 形式の削除には対応していません"}), boxes.TextsWithCaption("Message!"));
  // The member is still in the archive after the refused delete.
  EXPECT_EQ(1u, archiver_test::ReadTar(archive).size());
}

// The TAR library in the place of the loaded one for the life of the object; a case changes
// what it needs of it.
class TarLibraryInPlace : public archivers::TarBinding {
 public:
  // Builds a binding from the registered tar binding's Info and loads it before installing itself,
  // so any lookup that finds the override gets a loaded library.
  TarLibraryInPlace() : TarBinding(archivers::BindingFor(archivers::kTar)->Info()) {
    Load();
    archivers::SetBindingOverride(archivers::kTar, this);
  }
  // The override is cleared before Unload, so lookups stop returning this object before it is
  // unloaded.
  ~TarLibraryInPlace() override {
    archivers::SetBindingOverride(archivers::kTar, nullptr);
    Unload();
  }
};

// The TAR library with what the libraries that delete members do: it deletes them (and notes
// what it was asked to delete), and it leaves the members named in `skipped` alone, as a
// library does that keeps a newer file at the destination or stops midway, yet reports
// success all the same.
class SkippingLibrary : public TarLibraryInPlace {
 public:
  bool Extract(const char* archive, const char* destination, const std::vector<std::string>& files, int method,
               unsigned flags, const char* extra) override {
    // Before the real extraction, each skipped path is saved: its bytes and whether a file existed
    // there.
    std::vector<std::pair<std::string, bool>> before;
    for (const std::string& name : skipped) {
      bool exists = false;
      before.emplace_back(ReadFileBytes(Below(destination, name), &exists), exists);
    }
    // The real tar extraction runs on the whole request, including the skipped members.
    const bool ok = TarBinding::Extract(archive, destination, files, method, flags, extra);
    // Each skipped path is put back: its old bytes are rewritten, or the file the extraction
    // created is deleted. The member then looks untouched while ok still reports success.
    for (size_t i = 0; i < skipped.size(); ++i) {
      const std::string path = Below(destination, skipped[i]);
      if (before[i].second)
        WriteFileBytes(path, before[i].first);
      else
        DeleteFileA(path.c_str());
    }
    return ok;
  }
  bool Delete(const char* archive, const std::vector<std::string>& files) override {
    // Each call's name list is recorded so a test can compare exactly what the move asked to
    // delete.
    deleteCalls.push_back(files);
    archiver_test::TarMembers kept;
    for (const auto& m : archiver_test::ReadTar(archive)) {
      bool named = false;
      // A member goes when its name starts with a requested name. For example, "doc/" removes
      // "doc/" and everything below it.
      for (const std::string& f : files) named = named || m.first == f || m.first.compare(0, f.size(), f) == 0;
      if (!named) kept.push_back(m);
    }
    // The archive is rewritten with only the kept members, in their original order.
    return archiver_test::WriteTar(archive, kept);
  }
  // Set by the test before the action runs, and read by Extract.
  std::vector<std::string> skipped;
  std::vector<std::vector<std::string>> deleteCalls;

 private:
  // Turns the member's slashes into backslashes and joins it under dir. For example, "doc/b.txt"
  // becomes dir + "\doc\b.txt".
  static std::string Below(const char* dir, std::string member) {
    for (char& c : member)
      if (c == '/') c = '\\';
    return std::string(dir) + "\\" + member;
  }
};

// A move deletes from the archive only the members whose file is at the destination with the
// member's size: what the library skipped or did not finish stays in the archive.
TEST_F(ArchiveActionsTest, MoveDeletesOnlyTheMembersThatWereExtracted) {
  // The sizes given in all match the contents: "aaa" is 3, "bbbb" is 4, "cc" is 2.
  const archiver_test::TarMembers members = {{"doc/", ""}, {"doc/a.txt", "aaa"}, {"doc/b.txt", "bbbb"}, {"c.txt", "cc"}};
  const std::vector<ChosenMember> all = {Folder("doc/"), File("doc/a.txt", 3), File("doc/b.txt", 4), File("c.txt", 2)};
  struct Case {
    const char* what;
    std::vector<ChosenMember> chosen;
    std::vector<std::string> skipped;
    std::vector<std::vector<std::string>> deleted;
  };
  // Trace of the third case: "doc/" expands to a.txt and b.txt. b.txt is skipped and so absent, so
  // the folder cannot go, and only "doc/a.txt" and "c.txt" are deleted, in one call.
  const Case cases[] = {
      {"all extracted", {Folder("doc/"), File("c.txt", 2)}, {}, {{"doc/", "c.txt"}}},
      {"a file skipped", {File("doc/a.txt", 3), File("c.txt", 2)}, {"c.txt"}, {{"doc/a.txt"}}},
      {"a file below a directory skipped", {Folder("doc/"), File("c.txt", 2)}, {"doc/b.txt"}, {{"doc/a.txt", "c.txt"}}},
      {"nothing extracted", {File("doc/b.txt", 4), File("c.txt", 2)}, {"doc/b.txt", "c.txt"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The archive is rebuilt in each case, because the earlier case deleted members from it.
    const std::string archive = MakeTar("move.tar", members);
    // Only c.txt gets an earlier file: its 18 bytes differ from the member size 2, so the size
    // check keeps the member. A skipped "doc/b.txt" is simply absent after extraction.
    const std::string target = test_support::ScratchDir("archops", "move_out");
    // The user's newer copy of a skipped file, which the library keeps.
    for (const std::string& name : c.skipped)
      if (name == "c.txt") WriteFileBytes(target + "\\c.txt", "the user's newer c");
    // Constructed inside the loop, so the override is installed for this case's action and removed
    // at the end of each iteration.
    SkippingLibrary library;
    library.skipped = c.skipped;
    BoxRecorder boxes({}, IDYES);
    ASSERT_TRUE(archivers::ExtractMembers(nullptr, archive.c_str(), c.chosen, all, target.c_str(), true, settings));
    // When nothing was extracted, Delete is never called, rather than called with an empty list.
    EXPECT_EQ(c.deleted, library.deleteCalls);
    // Each skipped member is checked by name in the archive as it stands after the move.
    for (const std::string& name : c.skipped) {
      const std::vector<std::string> names = archiver_test::TarNames(archive);
      EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name << " stays in the archive";
    }
  }
}

// The same for a move into another archive: only what arrived there leaves the source.
TEST_F(ArchiveActionsTest, MoveIntoAnotherArchiveDeletesOnlyWhatArrived) {
  const std::string source = MakeTar("from.tar", {{"doc/", ""}, {"doc/a.txt", "aaa"}, {"doc/b.txt", "bbbb"}, {"c.txt", "cc"}});
  const std::string target = MakeTar("to.tar", {{"old.txt", "old"}});
  // The copy extracts through the configured temporary folder, so it is pointed at a folder inside
  // the work folder.
  sjis::CopyBounded(settings.TempDir, sizeof settings.TempDir, Dir("temp"));
  SkippingLibrary library;
  // "doc/b.txt" is dropped while the members are extracted into the temporary folder, so it never
  // reaches the target archive.
  library.skipped = {"doc/b.txt"};
  BoxRecorder boxes({}, IDYES);
  ASSERT_TRUE(archivers::CopyMembersToArchive(nullptr, source.c_str(), {Folder("doc/"), File("c.txt", 2)}, target.c_str(),
                                              true, settings));
  // Only what arrived is deleted: a.txt and c.txt. The folder entry stays because b.txt below it
  // did not arrive.
  EXPECT_EQ((std::vector<std::vector<std::string>>{{"doc/a.txt", "c.txt"}}), library.deleteCalls);
  // The source keeps the folder entry and the member that did not arrive.
  EXPECT_EQ((std::vector<std::string>{"doc/", "doc/b.txt"}), archiver_test::TarNames(source));
}

// A library that lists every file member at 3 GiB, as a listing of large members reads.
class LargeMembersLibrary : public TarLibraryInPlace {
 public:
  // The first and the next listed entry both pass through Enlarged, so every listed member reports
  // the same size.
  bool FindFirst(HANDLE archive, const char* pattern, ArchiveEntryRecord* record) override {
    return Enlarged(TarBinding::FindFirst(archive, pattern, record), record);
  }
  bool FindNext(HANDLE archive, ArchiveEntryRecord* record) override {
    return Enlarged(TarBinding::FindNext(archive, record), record);
  }

 private:
  static bool Enlarged(bool found, ArchiveEntryRecord* record) {
    // 0xC0000000 is 3221225472 bytes, or 3 GiB. It is set only when an entry was found, so the
    // record at the end of the list is left alone.
    if (found) record->originalSize = 0xC0000000u;
    return found;
  }
};

// Totals beyond 4 GiB are common on today's disks: the question shows the whole figure.
TEST_F(ArchiveActionsTest, ExtractAllAsksWithTheWholeTotalWhenItPassesFourGiB) {
  // Two members at 3 GiB each total 6442450944 bytes, above the 4294967296 that fit in 32 bits.
  const std::string archive = MakeTar("large.tar", {{"a.bin", "a"}, {"b.bin", "b"}});
  // An empty path means no small volume was found, and the macro below then skips or fails the
  // test.
  const std::string target = test_support::SmallDriveDir("extract_large");
  SKIP_OR_FAIL_UNLESS_AVAILABLE(!target.empty(), "no small volume in this run");
  LargeMembersLibrary library;
  BoxRecorder boxes({IDNO});
  EXPECT_FALSE(archivers::ExtractAll(nullptr, archive.c_str(), target.c_str(), settings));
  ASSERT_EQ(1u, boxes.boxes.size());
  // The total is shown in full. Cut to 32 bits it would read 2147483648 (6442450944 − 4294967296).
  EXPECT_NE(std::string::npos, boxes.boxes[0].text.find("全解凍サイズ：  6442450944 Byte\n")) << boxes.boxes[0].text;
  EXPECT_FALSE(test_support::IsFile(target + "\\a.bin")) << "nothing is written after No";
}

TEST_F(ArchiveActionsTest, ADamagedArchiveIsReportedAndNothingIsWritten) {
  const std::string archive = work + "\\broken.tar";
  // 1024 bytes of 0x7f, which the library cannot read as a tar archive.
  WriteFileBytes(archive, std::string(1024, '\x7f'));
  const std::string target = Dir("out");
  BoxRecorder boxes;
  EXPECT_FALSE(archivers::ExtractAll(nullptr, archive.c_str(), target.c_str(), settings));
  // ExtractAll words the fault in half-width katakana, with a space after the line break.
  EXPECT_EQ((std::vector<std::string>{"書庫ﾌｧｲﾙ " + archive + " は\n 圧縮ﾌｧｲﾙ でないか、ﾃﾞｰﾀ が破壊されています"}),
            boxes.TextsWithCaption("Error!"));
  // ExtractMembers reports the same fault in full-width wording without that space, as the last
  // box shows.
  EXPECT_FALSE(archivers::ExtractMembers(nullptr, archive.c_str(), {File("x")}, {}, target.c_str(), false, settings));
  EXPECT_EQ("書庫ファイル " + archive + " は\n圧縮ファイルでないか、データが破壊されています", boxes.boxes.back().text);
}

TEST_F(ArchiveActionsTest, ExtractAllWritesEveryMemberWithBackslashPaths) {
  // Member names with Japanese characters and a blank, including a folder entry.
  const std::string archive = MakeTar("all.tar", {{"表示/", ""}, {"表示/ソフト.txt", "能力"}, {"a b.txt", "blank"}});
  const std::string target = Dir("out");
  BoxRecorder boxes;
  ASSERT_TRUE(archivers::ExtractAll(nullptr, archive.c_str(), target.c_str(), settings));
  EXPECT_TRUE(boxes.boxes.empty());
  // The member's "/" is written as a backslash path below the target.
  EXPECT_EQ("能力", ReadFileBytes(target + "\\表示\\ソフト.txt"));
  EXPECT_EQ("blank", ReadFileBytes(target + "\\a b.txt"));
}

TEST_F(ArchiveActionsTest, PackingIntoAnExistingTarAppendsAndAsksAboutNamesAlreadyThere) {
  const std::string archive = MakeTar("p.tar", {{"keep.txt", "kept"}, {"same.txt", "old"}});
  const std::string src = Dir("src");
  WriteFileBytes(src + "\\same.txt", "new");
  CreateDirectoryA((src + "\\sub").c_str(), nullptr);
  WriteFileBytes(src + "\\sub\\in.txt", "in");
  archivers::PackRequest request;
  request.archive = archive;
  request.baseDirectory = src;
  request.type = archivers::kTar;
  request.level = -1;
  {
    // First pass: the question about the existing name is answered No.
    BoxRecorder boxes({IDNO});
    // No makes PackFiles fail before it changes anything, so the archive keeps its two members.
    EXPECT_FALSE(archivers::PackFiles(nullptr, request, {"same.txt", "sub"}, settings));
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ("圧縮先に次の同名ファイルがあります。\n\"same.txt\" \n\nTAR/TGZ 形式では上書きされます。", boxes.boxes[0].text);
    EXPECT_EQ(2u, archiver_test::ReadTar(archive).size());
  }
  // Second pass: answering Yes appends to the archive.
  BoxRecorder boxes({IDYES});
  ASSERT_TRUE(archivers::PackFiles(nullptr, request, {"same.txt", "sub"}, settings));
  const auto contents = archiver_test::ReadTar(archive);
  // At least keep.txt, the old same.txt, the new same.txt and sub/in.txt. Appending does not
  // remove the old same.txt.
  ASSERT_GE(contents.size(), 4u);
  // The existing members stay at the front, so appending leaves the earlier part of the archive as
  // it was.
  EXPECT_EQ(std::make_pair(std::string("keep.txt"), std::string("kept")), contents[0]);
  EXPECT_NE(std::find(contents.begin(), contents.end(), std::make_pair(std::string("sub/in.txt"), std::string("in"))),
            contents.end());
  // The appended copy comes after the old one, so extraction ends with the new data.
  const std::string target = Dir("check");
  // Catches any box the check extraction shows, since its own answers are not under test.
  BoxRecorder quiet;
  archivers::ExtractAll(nullptr, archive.c_str(), target.c_str(), settings);
  EXPECT_EQ("new", ReadFileBytes(target + "\\same.txt"));
}

TEST_F(ArchiveActionsTest, MembersGoFromOneArchiveIntoAnotherThroughATemporaryDirectory) {
  const std::string source = MakeTar("from.tar", {{"doc/", ""}, {"doc/a.txt", "a"}, {"doc/b.txt", "b"}, {"c.txt", "c"}});
  const std::string target = MakeTar("to.tar", {{"old.txt", "old"}});
  const std::string temp = Dir("temp");
  // The copy extracts the members into the configured temporary folder before packing them.
  // Pointing that at a known folder lets the test check afterwards that it is empty.
  sjis::CopyBounded(settings.TempDir, sizeof settings.TempDir, temp);
  BoxRecorder boxes;
  // "doc/a.txt" lies below "doc/" and is packed once, with it.
  ASSERT_TRUE(archivers::CopyMembersToArchive(nullptr, source.c_str(), {Folder("doc/"), File("doc/a.txt"), File("c.txt")},
                                              target.c_str(), false, settings));
  EXPECT_TRUE(boxes.boxes.empty());
  std::vector<std::string> names;
  for (const auto& m : archiver_test::ReadTar(target)) names.push_back(m.first);
  // Each member appears exactly once, even though it was chosen both directly and through its
  // folder.
  EXPECT_EQ(1, std::count(names.begin(), names.end(), "doc/a.txt"));
  EXPECT_EQ(1, std::count(names.begin(), names.end(), "doc/b.txt"));
  EXPECT_EQ(1, std::count(names.begin(), names.end(), "c.txt"));
  // The target's existing member stays first, because the copied members are appended after it.
  EXPECT_EQ("old.txt", names.front());
  // The temporary directory is gone again.
  WIN32_FIND_DATAA found;
  // Lists everything in the temporary folder.
  HANDLE h = FindFirstFileA((temp + "\\*").c_str(), &found);
  int entries = 0;
  if (h != INVALID_HANDLE_VALUE) {
    // Each comparison adds 1 or 0, so only real entries are counted, not "." and "..".
    do entries += std::string(found.cFileName) != "." && std::string(found.cFileName) != "..";
    while (FindNextFileA(h, &found));
    FindClose(h);
  }
  EXPECT_EQ(0, entries);
  EXPECT_EQ(4u, archiver_test::ReadTar(source).size()) << "a copy leaves the source as it was";
}

TEST_F(ArchiveActionsTest, LhaQuestionReturnsTheChosenMethodOrNothing) {
  struct Case {
    int preselected;
    int click;  // 0: none
    int button;
    int expected;
  };
  // The click overrides the preselected method. Cancel gives 0 whatever was clicked.
  const Case cases[] = {
      {archive_cmd::kReplaceWhenNewer, 0, IDOK, archive_cmd::kReplaceWhenNewer},
      {archive_cmd::kReplaceWhenNewer, IDC_OVWPACK_ALWAYS, IDOK, archive_cmd::kAlwaysReplace},
      {archive_cmd::kReplaceWhenNewer, IDC_OVWPACK_KEEP, IDOK, archive_cmd::kKeepExisting},
      {archive_cmd::kAlwaysReplace, 0, IDOK, archive_cmd::kAlwaysReplace},
      {archive_cmd::kReplaceWhenNewer, IDC_OVWPACK_ALWAYS, IDCANCEL, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.click);
    // Starts at -1, so the test can tell a returned 0 apart from a method that was never set.
    int method = -1;
    std::string shown, title;
    test_support::ModalScript script;
    script.Then(PressIn(c.click, c.button, &title, IDC_OVWPACK_NAMES, &shown));
    // Run performs the call while the script answers the modal question, and it fails if the
    // script's step never succeeds.
    ASSERT_TRUE(script.Run([&] { method = archivers::AskOverwritePacked(nullptr, "\"a.txt\" ", c.preselected); }));
    EXPECT_EQ("ﾌｧｲﾙ 上書き（圧縮ﾌｧｲﾙ）", title);
    // The names text appears as passed, with its trailing blank.
    EXPECT_EQ("\"a.txt\" ", shown);
    EXPECT_EQ(c.expected, method);
  }
}

TEST_F(ArchiveActionsTest, SelfExtractingTypeDialogGivesTheProgramTypeCode) {
  struct Case {
    int click;  // 0: keep the preselected Win32 type
    int button;
    int expected;
  };
  // The first button gives 1, the third 3 and the fifth 6. Keeping the preselection gives 5, and
  // Cancel gives 0.
  const Case cases[] = {
      {0, IDOK, 5},
      {IDC_EXETYPE_FIRST, IDOK, 1},
      {IDC_EXETYPE_FIRST + 2, IDOK, 3},
      {IDC_EXETYPE_FIRST + 4, IDOK, 6},
      {IDC_EXETYPE_FIRST, IDCANCEL, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.click);
    std::string title;
    // -1 distinguishes "never returned" from the 0 that Cancel gives.
    int type = -1;
    test_support::ModalScript script;
    script.Then(PressIn(c.click, c.button, &title));
    ASSERT_TRUE(script.Run([&] { type = archivers::AskSelfExtractingType(nullptr); }));
    EXPECT_EQ("自己解凍ﾌｧｲﾙ の作成", title);
    EXPECT_EQ(c.expected, type);
  }
}

}  // namespace
