// Renaming and making directories from a request made by hand on a test tree, with no file
// list window: what changes on disk, and what the window is told to do afterwards.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "filer/ops/copy_dialog_ids.h"
#include "filer/ops/entry_edit_commands.h"
#include "filer/ops/entry_edit_ids.h"
#include "framework/w_path.h"
#include "tests/support/box_recorder.h"
#include "tests/support/dialog_input.h"
#include "tests/support/modal_script.h"
#include "tests/support/operation_request_builder.h"
#include "tests/support/scratch.h"
#include "tests/win/entryedit/dialog_acts.h"

namespace {

using test_support::BoxRecorder;
using test_support::FindDialog;
using test_support::IsDirectory;
using test_support::IsFile;
using test_support::ScratchDir;
using test_support::WriteFileBytes;

// Command ids handed to RunEntryEditCommand.
constexpr int kRename = 0xB480, kUpper = 0xB481, kLower = 0xB482, kMakeDirectory = 0xB606;

using Lines = std::vector<std::pair<std::string, std::string>>;

// Gives the name as the disk stores it, so a case change shows even though the tests look files up
// by lower-case paths.
std::string StoredName(const std::string& path) { return StoredFileName(path.c_str()); }

// Runs the command; each act gets the next dialog that opens.
OperationOutcome RunWithDialogs(const OperationRequest& request, int id,
                                const std::vector<std::function<void(HWND)>>& acts) {
  OperationOutcome outcome;
  test_support::ModalScript script;
  test_support::ActOnEachDialog(script, acts);
  // The limit is 3000 ms when no dialog is expected and 10000 ms when dialogs have to be answered.
  EXPECT_TRUE(script.Run([&] { outcome = RunEntryEditCommand(request, id); }, acts.empty() ? 3000 : 10000));
  return outcome;
}

// Types name into the rename dialog and confirms; label receives what the dialog names.
std::function<void(HWND)> AnswerRename(const std::string& name, std::string* label) {
  // label is a pointer and must be non-null and outlive the act, since the act writes the dialog's
  // label through it.
  return [name, label](HWND d) {
    *label = test_support::ItemText(d, IDC_RENAME_LABEL);
    SetDlgItemTextA(d, IDC_RENAME_NAME, name.c_str());
    PostMessageA(d, WM_COMMAND, IDOK, 0);
  };
}

// In a directory the listing is read again; in a shown list the entries keep their places and
// the renamed lines wait to be saved with the list.
TEST(EntryEditRequestTest, CaseChangesRenameTheChosenEntriesAndSayWhatTheWindowDoes) {
  struct Case {
    const char* name;
    int command;
    bool fromList;
    // The expected stored names of Mixed.Txt and ヂa.txt after the command.
    const char* stored[2];
  };
  const Case cases[] = {
      {"upper", kUpper, false, {"MIXED.TXT", "ヂA.TXT"}},
      {"lower", kLower, false, {"mixed.txt", "ヂa.txt"}},
      {"list_upper", kUpper, true, {"MIXED.TXT", "ヂA.TXT"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dir = ScratchDir("entryedit_request", c.name);
    WriteFileBytes(dir + "\\Mixed.Txt", "m");
    WriteFileBytes(dir + "\\ヂa.txt", "d");
    const OperationRequest request =
        c.fromList ? test_support::ListFileRequest(dir, dir + "\\names.TFL", {dir + "\\Mixed.Txt", dir + "\\ヂa.txt"})
                   : test_support::DirectoryRequest(dir, {"Mixed.Txt", "ヂa.txt"});
    BoxRecorder boxes;
    const OperationOutcome outcome = RunWithDialogs(request, c.command, {});
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(c.stored[0], StoredName(dir + "\\mixed.txt"));
    EXPECT_EQ(c.stored[1], StoredName(dir + "\\ヂa.txt"));
    if (c.fromList) {
      EXPECT_EQ(OperationOutcome::Refresh::Redraw, outcome.refresh);
      // Each renamed line pairs the path as listed with the new path, e.g. dir\Mixed.Txt with
      // dir\MIXED.TXT, in the order of the request.
      EXPECT_EQ((Lines{{dir + "\\Mixed.Txt", dir + "\\" + c.stored[0]}, {dir + "\\ヂa.txt", dir + "\\" + c.stored[1]}}),
                outcome.renamedLines);
    } else {
      EXPECT_EQ(OperationOutcome::Refresh::Reread, outcome.refresh);
      EXPECT_TRUE(outcome.renamedLines.empty());
    }
  }
}

// The marked entries come in the request's order, the order they were marked.
TEST(EntryEditRequestTest, RenameDialogAsksForTheMarksInMarkOrder) {
  const std::string dir = ScratchDir("entryedit_request", "mark_order");
  WriteFileBytes(dir + "\\a.txt", "a");
  WriteFileBytes(dir + "\\b.txt", "b");
  // The marks are given as b.txt then a.txt, so the first rename dialog must name b.txt.
  const OperationRequest request = test_support::DirectoryRequest(dir, {"b.txt", "a.txt"});
  std::string first, second;
  BoxRecorder boxes;
  const OperationOutcome outcome =
      RunWithDialogs(request, kRename, {AnswerRename("b2.txt", &first), AnswerRename("a2.txt", &second)});
  EXPECT_EQ("変更ファイル : " + dir + "\\b.txt", first);
  EXPECT_EQ("変更ファイル : " + dir + "\\a.txt", second);
  EXPECT_TRUE(IsFile(dir + "\\b2.txt"));
  EXPECT_TRUE(IsFile(dir + "\\a2.txt"));
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(OperationOutcome::Refresh::Reread, outcome.refresh);
}

// The cursor entry alone when nothing is marked; never the parent entry.
TEST(EntryEditRequestTest, CursorEntryAloneAndNeverTheParentEntry) {
  const std::string dir = ScratchDir("entryedit_request", "cursor");
  WriteFileBytes(dir + "\\One.txt", "1");
  WriteFileBytes(dir + "\\Two.txt", "2");
  // Nothing is marked: only One.txt becomes ONE.TXT, and Two.txt keeps its stored name.
  const OperationRequest cursor = test_support::DirectoryRequest(dir, {"One.txt", "Two.txt"}, false);
  RunWithDialogs(cursor, kUpper, {});
  EXPECT_EQ("ONE.TXT", StoredName(dir + "\\one.txt"));
  EXPECT_EQ("Two.txt", StoredName(dir + "\\two.txt"));

  OperationRequest parent = test_support::DirectoryRequest(dir, {}, false);
  // The parent entry is forced in as cursor, as the only chosen entry and as a path; the command
  // must still open no dialog, show no box and ask for no refresh.
  parent.cursor = parent.listing->Entries().front();
  parent.chosen.Append(*parent.cursor);
  parent.paths.push_back(dir);
  BoxRecorder boxes;
  const OperationOutcome outcome = RunWithDialogs(parent, kRename, {});
  EXPECT_EQ(nullptr, FindDialog());
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(OperationOutcome::Refresh::None, outcome.refresh);
}

TEST(EntryEditRequestTest, RefusalsNameTheCommandAndChangeNothing) {
  const std::string dir = ScratchDir("entryedit_request", "refused");
  WriteFileBytes(dir + "\\keep.txt", "k");
  struct Case {
    const char* name;
    int command;
    bool locked;
    ListingMode mode;
    const char* text;
  };
  const Case cases[] = {
      {"locked_rename", kUpper, true, ListingMode::Directory,
       "ファイル処理禁止モードでは ファイル名の変更 はできません\n解除するにはファイルメニューで「ファイル処理禁止モード」を切り替えて下さい"},
      {"locked_directory", kMakeDirectory, true, ListingMode::Directory,
       "ファイル処理禁止モードでは ディレクトリ作成 はできません\n解除するにはファイルメニューで「ファイル処理禁止モード」を切り替えて下さい"},
      {"archive", kUpper, false, ListingMode::Archive, "書庫直視中は実行できません"},
      {"list_directory", kMakeDirectory, false, ListingMode::ListFile, "通常ファイル表示時以外は実行できません"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OperationRequest request = test_support::DirectoryRequest(dir, {"keep.txt"});
    // Each case starts from the same directory request and changes only the lock and the mode, so
    // the refusal comes from those alone.
    request.operationLock = c.locked;
    request.mode = c.mode;
    BoxRecorder boxes;
    const OperationOutcome outcome = RunWithDialogs(request, c.command, {});
    // Exactly one box per refusal, with the expected text, and keep.txt keeps its stored name.
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ(c.text, boxes.boxes[0].text);
    EXPECT_EQ(OperationOutcome::Refresh::None, outcome.refresh);
    EXPECT_TRUE(outcome.madeDirectory.empty());
    EXPECT_EQ("keep.txt", StoredName(dir + "\\keep.txt"));
  }
}

// A relative name is made below the request's directory and handed on for the history.
TEST(EntryEditRequestTest, NewDirectoryIsMadeInTheRequestDirectoryAndReported) {
  const std::string dir = ScratchDir("entryedit_request", "make_directory");
  const OperationRequest request = test_support::DirectoryRequest(dir, {});
  BoxRecorder boxes;
  const OperationOutcome outcome = RunWithDialogs(request, kMakeDirectory, {[](HWND d) {
    // A relative name of two levels: both 表 and 表\b are made under the request's directory.
    SetDlgItemTextA(d, IDC_GETFN_EDIT, "表\\b");
    PostMessageA(d, WM_COMMAND, IDOK, 0);
  }});
  EXPECT_TRUE(IsDirectory(dir + "\\表\\b"));
  EXPECT_TRUE(boxes.boxes.empty());
  // The full path of the new directory is reported, not the name as typed.
  EXPECT_EQ(dir + "\\表\\b", outcome.madeDirectory);
  EXPECT_EQ(OperationOutcome::Refresh::Reread, outcome.refresh);
}

}  // namespace
