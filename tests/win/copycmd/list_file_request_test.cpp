// Saving a listing as a list file from a request made by hand, with no file list window: what
// the file holds afterwards, and whether the window is told to forget the list's waiting edits.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/list_file.h"
#include "filer/ops/list_file_commands.h"
#include "tests/support/box_recorder.h"
#include "tests/support/fault_drive.h"
#include "tests/support/operation_request_builder.h"
#include "tests/support/scratch.h"

namespace {

using test_support::BoxRecorder;
using test_support::ReadFileBytes;
using test_support::ScratchDir;
using test_support::WriteFileBytes;

std::vector<std::string> LinesOf(const std::string& listFile) {
  ListFileContent content;
  EXPECT_TRUE(ParseListFile(ReadFileBytes(listFile), &content)) << listFile;
  return content.lines;
}

// A shown list file of a.txt, b.txt and c.txt (full paths, all present) read from its file;
// since then a.txt was renamed to a2.txt and b.txt taken out of the list.
struct ShownList {
  std::string dir, file;
  OperationRequest request;
};
ShownList MakeShownList(const char* name) {
  ShownList shown;
  shown.dir = ScratchDir("listfile_request", name);
  shown.file = shown.dir + "\\names.TFL";
  std::vector<std::string> paths;
  for (const char* file : {"a.txt", "b.txt", "c.txt"}) {
    WriteFileBytes(shown.dir + "\\" + file, file);
    paths.push_back(shown.dir + "\\" + file);
  }
  WriteFileBytes(shown.file, FormatListFile("", paths));
  shown.request = test_support::ListFileRequest(shown.dir, shown.file, paths);
  shown.request.listReadFromFile = true;
  shown.request.listEdits.Rename(paths[0], shown.dir + "\\a2.txt");
  shown.request.listEdits.Remove(paths[1]);
  return shown;
}

// Saving over the shown file writes its lines with the edits applied; the window then
// forgets them.
TEST(ListFileRequestTest, ShownListIsSavedWithItsWaitingEdits) {
  ShownList shown = MakeShownList("edits");
  BoxRecorder boxes;
  OperationOutcome outcome;
  ASSERT_TRUE(SaveListFile(shown.request, shown.file.c_str(), &outcome));
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ((std::vector<std::string>{shown.dir + "\\a2.txt", shown.dir + "\\c.txt"}), LinesOf(shown.file));
  EXPECT_TRUE(outcome.listSaved);
}

// A directory listing is saved as the full paths of its entries, the parent entry left out.
TEST(ListFileRequestTest, DirectoryListingIsSavedAsFullPaths) {
  const std::string dir = ScratchDir("listfile_request", "directory");
  WriteFileBytes(dir + "\\a.txt", "a");
  WriteFileBytes(dir + "\\表.txt", "b");
  const OperationRequest request = test_support::DirectoryRequest(dir, {"a.txt", "表.txt"});
  OperationOutcome outcome;
  ASSERT_TRUE(SaveListFile(request, (dir + "\\saved.TFL").c_str(), &outcome));
  EXPECT_EQ((std::vector<std::string>{dir + "\\a.txt", dir + "\\表.txt"}), LinesOf(dir + "\\saved.TFL"));
}

// A list saved over an older one on a failing medium (the fault drive of the test run): the old
// file stays byte for byte or the whole new one stands, nothing else is left in the folder, and
// a failure is said.
TEST(ListFileRequestTest, ASaveOnAFailingMediumKeepsTheOldListOrWritesTheWholeNewOne) {
  REQUIRE_FAULT_DRIVE();
  const struct {
    const char* rule;  // %s: the pattern of the folder's files
    bool fails;
  } faults[] = {{"write %s 10 EIO", true},
                {"write %s 10 ENOSPC", true},
                {"fsync %s EIO", true},
                {"rename %s EIO", true},
                {"flush %s EIO", false}};  // synced before the close: nothing is lost
  for (const auto& fault : faults) {
    SCOPED_TRACE(fault.rule);
    const std::string dir = test_support::FaultDriveDir("listfile_faults");
    WriteFileBytes(dir + "\\a.txt", "a");
    WriteFileBytes(dir + "\\b.txt", "b");
    const std::string list = dir + "\\saved.TFL";
    const std::string old = FormatListFile("", {"C:\\older\\list.txt"});
    WriteFileBytes(list, old);
    const OperationRequest request = test_support::DirectoryRequest(dir, {"a.txt", "b.txt"});
    char rule[200];
    snprintf(rule, sizeof rule, fault.rule, test_support::FaultPattern(dir, "\\*").c_str());
    BoxRecorder boxes;
    OperationOutcome outcome;
    bool saved;
    {
      test_support::FaultRules armed({rule});
      ASSERT_TRUE(armed.Armed());
      saved = SaveListFile(request, list.c_str(), &outcome);
    }
    EXPECT_EQ(!fault.fails, saved);
    if (saved) {
      EXPECT_EQ((std::vector<std::string>{dir + "\\a.txt", dir + "\\b.txt"}), LinesOf(list));
      EXPECT_TRUE(boxes.boxes.empty());
    } else {
      EXPECT_EQ(old, ReadFileBytes(list));
      EXPECT_EQ(std::vector<std::string>{"新規ファイル " + list + " はオープンできません"}, boxes.TextsWithCaption("Error!"));
    }
    EXPECT_EQ((std::vector<std::string>{"a.txt", "b.txt", "saved.TFL"}), test_support::NamesIn(dir)) << "a temporary was left";
  }
}

// Before a changed list is left: Yes saves it over its file, No drops the edits, Cancel stays.
TEST(ListFileRequestTest, ChangedListIsOfferedForSavingBeforeItIsLeft) {
  struct Case {
    const char* name;
    int answer;
    bool goOn, saved, written;
  };
  const Case cases[] = {
      {"yes", IDYES, true, true, true},
      {"no", IDNO, true, true, false},
      {"cancel", IDCANCEL, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShownList shown = MakeShownList(c.name);
    shown.request.wildcard = "*.txt";
    const std::string before = ReadFileBytes(shown.file);
    BoxRecorder boxes({c.answer});
    OperationOutcome outcome;
    EXPECT_EQ(c.goOn, CheckModifiedList(shown.request, &outcome));
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ("リストファイル(TFL)の内容が変更されています。\n画面を更新する前に今の状態を上書き保存しますか？\n\n" + shown.file +
                  "\n\nワイルドカード【*.txt】",
              boxes.boxes[0].text);
    EXPECT_EQ("リストファイル確認", boxes.boxes[0].caption);
    EXPECT_EQ(c.saved, outcome.listSaved);
    EXPECT_EQ(c.written, ReadFileBytes(shown.file) != before);
  }
}

// Nothing is asked of an unchanged list, nor saved from an archive view.
TEST(ListFileRequestTest, UnchangedListGoesOnAndArchiveViewIsRefused) {
  ShownList shown = MakeShownList("unchanged");
  shown.request.listEdits.Clear();
  BoxRecorder boxes;
  OperationOutcome outcome;
  EXPECT_TRUE(CheckModifiedList(shown.request, &outcome));
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_FALSE(outcome.listSaved);

  OperationRequest archive = test_support::DirectoryRequest(shown.dir, {"a.txt"});
  archive.mode = ListingMode::Archive;
  EXPECT_FALSE(SaveListFile(archive, (shown.dir + "\\out.TFL").c_str(), &outcome));
  EXPECT_EQ(std::vector<std::string>{"書庫直視中は実行できません"}, boxes.TextsWithCaption("Message!"));
  EXPECT_FALSE(test_support::IsFile(shown.dir + "\\out.TFL"));
}

}  // namespace
