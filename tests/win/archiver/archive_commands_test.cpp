/*
 * Tests the archive menu commands of a file list window, sent to the list as WM_COMMAND with the
 * command ids below. The commands cover packing marked files, copying out of and into archives,
 * restoring an archive at the cursor, the tree and browse variants, the typed library command,
 * self-extracting conversion, nested archives and the progress window of a slow read. The fixture
 * opens a folder or an archive in the list, and Run, RunQuietly or a ModalScript answers the
 * dialogs each command opens. BoxRecorder catches message boxes. Results are checked through the
 * files, the tar member names and the list's mode and cursor.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "core/archive_command_line.h"
#include "core/sjis.h"
#include "filer/archive/archive_dialog_ids.h"
#include "filer/archive/archivers.h"
#include "filer/ops/copy_dialog_ids.h"
#include "filer/ops/delete_dialog_ids.h"
#include "filer/list/browse_dialog_ids.h"
#include "filer/list/tree_dialog_ids.h"
#include "filer/ops/dir_prompt_ids.h"
#include "tests/support/box_recorder.h"
#include "tests/support/dialog_input.h"
#include "tests/support/list_host.h"
#include "tests/support/modal_script.h"
#include "tests/support/pump.h"
#include "tests/support/scratch.h"
#include "tests/support/archiver_support.h"
#include "tests/win/archiver/archiver_list_fixture.h"

namespace {

using test_support::BoxRecorder;
using test_support::FindDialog;
using test_support::ReadFileBytes;
using test_support::WriteFileBytes;

// Command ids sent to the list window. The commands open their dialogs modally, so a test answers
// them while SendMessageA is still waiting.
constexpr int kCopy = 0xB400, kDelete = 0xB406, kPack = 0xB420,
              kRestore = 0xB430;
constexpr int kMakeSelfExtracting = 0xB434, kUnpackSelfExtracting = 0xB435, kArchiverCommand = 0xB700;
// The fifth button of the library choice in the command dialog, which these tests use to pick the
// tar library.
constexpr int kTarButton = IDC_ARCCMD_FIRST + 4;
// Message shown when a command cannot run while the list shows an archive.
constexpr char kInsideArchive[] = "書庫直視中は実行できません";

class ArchiveCommandsTest : public archiver_test::ArchiverListFixture {
 protected:
  ArchiveCommandsTest() : ArchiverListFixture("archcmd") {}
  // Unlike the actions fixture, this takes the full path, so the archive can sit anywhere under
  // work.
  std::string MakeTar(const std::string& path, const archiver_test::TarMembers& members) {
    EXPECT_TRUE(archiver_test::WriteTar(path, members));
    return path;
  }
  static std::vector<std::string> Names(const std::string& archive) { return archiver_test::TarNames(archive); }
  // Answers the directory prompt with text.
  bool RunWithPrompt(int id, const std::string& text, std::string* title = nullptr) {
    // The handler fills the directory prompt's path box with text and posts OK. title, when given,
    // receives the prompt's caption first.
    return Run(id, [&](HWND prompt) {
      if (title) *title = test_support::WindowText(prompt);
      SetDlgItemTextA(prompt, IDC_DIRPROMPT_PATH, text.c_str());
      PostMessageA(prompt, WM_COMMAND, IDOK, 0);
    });
  }

  // Restores the archive at the cursor with `restore`, then packs one.txt as `packName` with
  // `pack`, `choose` picking the directory in both; returns the pack dialog's directory.
  std::string RestoreThenPack(const std::string& archive, int restore, int pack, const std::string& packName,
                              const std::function<void(test_support::ModalScript&)>& choose) {
    // The cursor must be on the archive before the restore command, which acts on the cursor
    // entry.
    test_support::PutCursorOn(list_, archive);
    {
      test_support::ModalScript script;
      choose(script);
      // choose answers the directory dialog that restore opens. Each call of choose adds steps to
      // a fresh script.
      EXPECT_TRUE(script.Run([&] { SendMessageA(list_->hwnd, WM_COMMAND, restore, 0); }));
    }
    // The pack command acts on the cursor file, so the cursor moves to one.txt after the restore.
    test_support::PutCursorOn(list_, "one.txt");
    std::string directory;
    test_support::ModalScript script;
    choose(script);
    script.Then([&] {
      HWND dialog = FindDialog();
      // After the choose steps, this step waits for the pack dialog, known by its name box.
      if (!dialog || !GetDlgItem(dialog, IDC_PACK_NAME)) return false;
      // The directory is read before the name is changed, so the result is the one the dialog
      // started with.
      directory = test_support::ItemText(dialog, IDC_PACK_DIRECTORY);
      SetDlgItemTextA(dialog, IDC_PACK_NAME, packName.c_str());
      return PostMessageA(dialog, WM_COMMAND, IDOK, 0) != 0;
    });
    EXPECT_TRUE(script.Run([&] { SendMessageA(list_->hwnd, WM_COMMAND, pack, 0); }));
    return directory;
  }

};

TEST_F(ArchiveCommandsTest, PackDialogPacksTheMarkedFilesIntoTheNamedArchive) {
  const std::string dir = work + "\\src";
  CreateDirectoryA(dir.c_str(), nullptr);
  WriteFileBytes(dir + "\\one.txt", "1");
  WriteFileBytes(dir + "\\two.txt", "2");
  WriteFileBytes(dir + "\\left.txt", "x");
  Open(dir);
  test_support::Mark(list_, "one.txt");
  test_support::Mark(list_, "two.txt");
  std::string title, files;
  bool lzhEnabled = true, tarChosen = false;
  BoxRecorder boxes;
  ASSERT_TRUE(Run(kPack, [&](HWND dialog) {
    title = test_support::WindowText(dialog);
    files = test_support::ItemText(dialog, IDC_PACK_FILES);
    // Both buttons are read while the dialog is open, before OK closes it.
    lzhEnabled = IsWindowEnabled(GetDlgItem(dialog, IDC_PACK_LZH));
    tarChosen = IsDlgButtonChecked(dialog, IDC_PACK_TAR) == BST_CHECKED;
    SetDlgItemTextA(dialog, IDC_PACK_NAME, "packed");
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
  }));
  EXPECT_EQ("ファイルの圧縮", title);
  EXPECT_EQ("対象ﾌｧｲﾙ： ﾏｰｸ ﾌｧｲﾙ", files);
  EXPECT_FALSE(lzhEnabled) << "only formats with a loaded library can be chosen";
  EXPECT_TRUE(tarChosen);
  EXPECT_TRUE(boxes.boxes.empty());
  // The typed name "packed" gets the .tar extension because tar was chosen. Member order is not
  // checked, so the names are sorted.
  std::vector<std::string> names = Names(dir + "\\packed.tar");
  std::sort(names.begin(), names.end());
  EXPECT_EQ((std::vector<std::string>{"one.txt", "two.txt"}), names);
  EXPECT_TRUE(test_support::IsFile(dir + "\\one.txt")) << "packing without the delete box keeps the files";
}

TEST_F(ArchiveCommandsTest, WithoutAPackingLibraryPackingOnlyExplains) {
  // With no library loaded, the pack command can only explain.
  archivers::UnloadArchivers();
  const std::string dir = work + "\\src";
  CreateDirectoryA(dir.c_str(), nullptr);
  WriteFileBytes(dir + "\\one.txt", "1");
  Open(dir);
  test_support::PutCursorOn(list_, "one.txt");
  BoxRecorder boxes;
  ASSERT_TRUE(RunQuietly(kPack));
  ASSERT_EQ(1u, boxes.boxes.size());
  // The text begins with the explanation, which the check finds at position 0, and the list of
  // library files follows after a blank line.
  EXPECT_EQ(0u, boxes.boxes[0].text.find("圧縮用 DLL がインストールされていません。\n")) << boxes.boxes[0].text;
  EXPECT_NE(std::string::npos, boxes.boxes[0].text.find("\n\n  UNLHA32.DLL\n  ZIP32J.DLL\n  TAR32.DLL\n  CAB32.DLL"));
}

TEST_F(ArchiveCommandsTest, CopyOutOfAnArchiveViewExtractsIntoTheAnsweredDirectory) {
  const std::string archive = MakeTar(work + "\\a.tar", {{"x.txt", "x"}, {"doc/y.txt", "y"}, {"z.txt", "z"}});
  const std::string out = work + "\\out";
  CreateDirectoryA(out.c_str(), nullptr);
  Open(archive);
  ASSERT_EQ(ListingMode::Archive, list_->Mode());
  // Archive members are marked by their full member path, including the folder.
  test_support::Mark(list_, "doc/y.txt");
  test_support::Mark(list_, "z.txt");
  BoxRecorder boxes;
  ASSERT_TRUE(RunWithPrompt(kCopy, out));
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ("y", ReadFileBytes(out + "\\doc\\y.txt"));
  EXPECT_EQ("z", ReadFileBytes(out + "\\z.txt"));
  // The unmarked member is not extracted.
  EXPECT_FALSE(test_support::IsFile(out + "\\x.txt"));
}

TEST_F(ArchiveCommandsTest, ArchiveViewRefusesWhatItCannotDo) {
  const std::string archive = MakeTar(work + "\\a.tar", {{"x.txt", "x"}});
  WriteFileBytes(work + "\\plain.txt", "not an archive");
  Open(archive);
  test_support::PutCursorOn(list_, "x.txt");
  {
    BoxRecorder boxes;
    // A copy from an archive view into a plain file that is no archive is refused.
    ASSERT_TRUE(RunWithPrompt(kCopy, work + "\\plain.txt"));
    EXPECT_EQ((std::vector<std::string>{kInsideArchive}), boxes.TextsWithCaption("Message!"));
  }
  // Packing and restoring are both refused the same way inside an archive view.
  for (int id : {kPack, kRestore}) {
    BoxRecorder boxes;
    ASSERT_TRUE(RunQuietly(id));
    EXPECT_EQ((std::vector<std::string>{kInsideArchive}), boxes.TextsWithCaption("Message!"));
  }
  // Deleting members of a tar archive is refused by its library, after the question.
  BoxRecorder boxes;
  // The delete question is answered with its delete button, so the refusal comes from the library,
  // not from the user.
  ASSERT_TRUE(Run(kDelete, [](HWND question) { PostMessageA(question, WM_COMMAND, IDC_DELCF_DELETE, 0); }));
  EXPECT_EQ((std::vector<std::string>{"TAR / TGZ 形式の削除には対応していません"}), boxes.TextsWithCaption("Message!"));
  EXPECT_EQ((std::vector<std::string>{"x.txt"}), Names(archive));
}

TEST_F(ArchiveCommandsTest, CopyIntoAnExistingArchiveAppendsTheCursorFile) {
  const std::string dir = work + "\\src";
  CreateDirectoryA(dir.c_str(), nullptr);
  WriteFileBytes(dir + "\\new.txt", "new");
  const std::string archive = MakeTar(work + "\\into.tar", {{"old.txt", "old"}});
  Open(dir);
  test_support::PutCursorOn(list_, "new.txt");
  BoxRecorder boxes;
  // Naming an existing archive as the copy target appends the cursor file to it.
  ASSERT_TRUE(RunWithPrompt(kCopy, archive));
  EXPECT_TRUE(boxes.boxes.empty());
  // The new member follows the old one.
  EXPECT_EQ((std::vector<std::string>{"old.txt", "new.txt"}), Names(archive));
}

TEST_F(ArchiveCommandsTest, RestoreExtractsTheCursorArchiveIntoTheAnsweredDirectory) {
  const std::string archive = MakeTar(work + "\\r.tar", {{"表示/能力.txt", "能力"}, {"top.txt", "top"}});
  const std::string out = work + "\\out";
  CreateDirectoryA(out.c_str(), nullptr);
  Open(work);
  test_support::PutCursorOn(list_, "r.tar");
  std::string title;
  BoxRecorder boxes;
  // The relative "out" is taken against the window's folder, work.
  ASSERT_TRUE(RunWithPrompt(kRestore, "out", &title));
  EXPECT_EQ("ﾌｧｲﾙ 復元", title);
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ("能力", ReadFileBytes(out + "\\表示\\能力.txt"));
  EXPECT_EQ("top", ReadFileBytes(out + "\\top.txt"));
  // A target that is no directory is reported and nothing is written.
  ASSERT_TRUE(RunWithPrompt(kRestore, "missing"));
  EXPECT_EQ((std::vector<std::string>{"復元先のディレクトリーがありません"}), boxes.TextsWithCaption("Error!"));
}

// The tree variants take the directory from the tree (its cursor moved by a search): restoring
// unpacks there, packing starts the pack dialog's directory there.
TEST_F(ArchiveCommandsTest, TreeVariantsTakeTheDirectoryFromTheTree) {
  MakeTar(work + "\\t.tar", {{"in.txt", "in"}});
  WriteFileBytes(work + "\\one.txt", "1");
  CreateDirectoryA((work + "\\zone").c_str(), nullptr);
  Open(work);
  // Picks "zone" in the tree dialog for both the restore and the pack dialog.
  auto pickZone = [&](test_support::ModalScript& script) { ChooseInTree(script, work + "\\zone", "zone"); };
  // These two ids are the restore and pack commands of the tree variant.
  const std::string directory = RestoreThenPack("t.tar", 0xB432, 0xB422, "bytree", pickZone);
  EXPECT_EQ("in", ReadFileBytes(work + "\\zone\\in.txt"));
  EXPECT_EQ(work + "\\zone", directory);
  EXPECT_EQ((std::vector<std::string>{"one.txt"}), Names(work + "\\zone\\bytree.tar"));
}

// The browse variants take the directory confirmed in the browse dialog: restoring unpacks there,
// packing starts the pack dialog's directory there.
TEST_F(ArchiveCommandsTest, BrowseVariantsTakeTheDirectoryFromTheBrowseDialog) {
  MakeTar(work + "\\b.tar", {{"in.txt", "in"}});
  WriteFileBytes(work + "\\one.txt", "1");
  CreateDirectoryA((work + "\\there").c_str(), nullptr);
  Open(work);
  auto pickThere = [&](test_support::ModalScript& script) {
    script.Then([&] {
      HWND dialog = FindDialog();
      // The step waits until the browse dialog's list exists before it types the relative name
      // "there".
      HWND list = dialog ? GetDlgItem(dialog, IDC_BROWSE_LIST) : nullptr;
      if (!list) return false;
      SetDlgItemTextA(dialog, IDC_BROWSE_PATH, "there");
      return PostMessageA(dialog, WM_COMMAND, IDOK, 0) != 0;
    });
  };
  const std::string directory = RestoreThenPack("b.tar", 0xB431, 0xB421, "browsed", pickThere);
  EXPECT_EQ("in", ReadFileBytes(work + "\\there\\in.txt"));
  EXPECT_EQ(work + "\\there", directory);
  EXPECT_EQ((std::vector<std::string>{"one.txt"}), Names(work + "\\there\\browsed.tar"));
}

// The command typed in the library command dialog runs in the window's directory; the library's
// output or its error code is shown in the text box.
TEST_F(ArchiveCommandsTest, TypedLibraryCommandShowsTheOutputOrTheErrorCode) {
  WriteFileBytes(work + "\\one.txt", "1");
  struct Case {
    const char* line;
    const char* shown;
  };
  const Case cases[] = {
      {"cv -f made.tar one.txt", "a one.txt\r\n"},
      {"q nonsense", nullptr},  // the stand-in's code for a command it does not know
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // The window is reopened for each case, so the typed command runs in work.
    Open(work);
    std::string title, shown;
    test_support::ModalScript script;
    HWND first = nullptr;
    script.Then([&] {
      // The first step handles the command dialog: it chooses the tar library, types the line and
      // confirms.
      if (!(first = FindDialog())) return false;
      title = test_support::WindowText(first);
      test_support::Click(first, kTarButton);
      SetDlgItemTextA(first, IDC_ARCCMD_LINE, c.line);
      return PostMessageA(first, WM_COMMAND, IDOK, 0) != 0;
    });
    script.Then([&] {
      // The second step waits for the box that holds the text box and reads its output before
      // closing it.
      HWND box = FindDialog(first);
      if (!box || GetDlgItem(box, IDC_EDITBOX_TEXT) == nullptr) return false;
      shown = test_support::ItemText(box, IDC_EDITBOX_TEXT);
      return PostMessageA(box, WM_COMMAND, IDOK, 0) != 0;
    });
    BoxRecorder boxes;
    ASSERT_TRUE(script.Run([&] { SendMessageA(list_->hwnd, WM_COMMAND, kArchiverCommand, 0); }));
    EXPECT_EQ("ｱｰｶｲﾊﾞDLL ｺﾏﾝﾄﾞ実行", title);
    if (c.shown) {
      EXPECT_EQ(c.shown, shown);
      EXPECT_EQ((std::vector<std::string>{"one.txt"}), Names(work + "\\made.tar"));
    } else {
      // An unknown command shows the error header at the very start. The code that follows is not
      // checked.
      EXPECT_EQ(0u, shown.find("Error!! ---- Code : ")) << shown;
    }
    // Neither case shows a message box: output and errors appear only in the text box.
    EXPECT_TRUE(boxes.boxes.empty());
  }
}

TEST_F(ArchiveCommandsTest, LibraryCommandNeedsAUsableLibraryAndARealDirectory) {
  const std::string archive = MakeTar(work + "\\a.tar", {{"x.txt", "x"}});
  struct Case {
    std::string location;
    int button;
    const char* message;
  };
  // The first button selects a library that is not loaded, and an archive view has no real folder
  // to run in.
  const Case cases[] = {
      {work, IDC_ARCCMD_FIRST, "DLL が無効です"},  // UNLHA32.DLL is not there
      {archive, kTarButton, "ｶﾚﾝﾄﾃﾞｨﾚｸﾄﾘ が無効です"},  // an archive view has no directory to make current
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Open(c.location);
    BoxRecorder boxes;
    ASSERT_TRUE(Run(kArchiverCommand, [&](HWND dialog) {
      test_support::Click(dialog, c.button);
      SetDlgItemTextA(dialog, IDC_ARCCMD_LINE, "cv -f b.tar x.txt");
      PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    }));
    EXPECT_EQ((std::vector<std::string>{c.message}), boxes.TextsWithCaption("Error!"));
  }
}

TEST_F(ArchiveCommandsTest, SelfExtractingConversionsRefuseWhatTheyCannotConvert) {
  const std::string archive = MakeTar(work + "\\a.tar", {{"x.txt", "x"}});
  // Begins with "MZ" but is not a self-extracting archive.
  WriteFileBytes(work + "\\b.exe", "MZ not a self-extractor");
  Open(work);
  BoxRecorder boxes;
  test_support::PutCursorOn(list_, "a.tar");
  ASSERT_TRUE(RunQuietly(kMakeSelfExtracting));
  test_support::PutCursorOn(list_, "b.exe");
  ASSERT_TRUE(RunQuietly(kUnpackSelfExtracting));
  // Both refusals show errors, in the order the commands ran.
  EXPECT_EQ((std::vector<std::string>{"この形式は圧縮ファイルでないか、自己解凍形式に変換できません\n\n" + archive,
                                      "ファイル " + work + "\\b.exe は\n圧縮ファイルでないか、データが破壊されています"}),
            boxes.TextsWithCaption("Error!"));
  // Neither conversion leaves an output file behind.
  EXPECT_FALSE(test_support::IsFile(work + "\\a.exe"));
  EXPECT_FALSE(test_support::IsFile(work + "\\b.LZH"));
}

// A tar inside a tar opens as the next level; leaving it goes back to the outer archive with the
// cursor on the member and removes the temporary copy, and so does going to the root.
TEST_F(ArchiveCommandsTest, ArchiveInsideAnArchiveOpensAndLeavesItsTemporaryBehindNowhere) {
  const std::string inner = work + "\\in.tar";
  // The inner tar is written first, and its bytes then become a member of the outer one.
  ASSERT_TRUE(archiver_test::WriteTar(inner, {{"deep.txt", "deep"}}));
  const std::string outer = MakeTar(work + "\\outer.tar", {{"notes.txt", "n"}, {"inner/in.tar", ReadFileBytes(inner)}});
  const std::string temp = work + "\\temp";
  CreateDirectoryA(temp.c_str(), nullptr);
  sjis::CopyBounded(settings.TempDir, sizeof settings.TempDir, temp);
  auto enterCursorEntry = [&] {
    SendMessageA(list_->hwnd, WM_COMMAND, 0xB350, 0);   // incremental search on
    SendMessageA(list_->hwnd, WM_KEYDOWN, VK_OEM_2, 0);  // '/' enters the cursor entry
  };
  // The same run is repeated for each way of leaving the inner archive.
  for (int leave : {0xB602, 0xB604}) {  // parent, root
    SCOPED_TRACE(leave);
    Open(outer);
    test_support::PutCursorOn(list_, "inner/in.tar");
    BoxRecorder boxes;
    enterCursorEntry();
    ASSERT_EQ(ListingMode::Archive, list_->Mode());
    // The inner archive is read from a copy under the temporary folder, whose path still contains
    // the member's file name.
    const std::string shown = list_->Listing().path;
    EXPECT_EQ(0u, shown.find(temp + "\\")) << shown;
    EXPECT_NE(std::string::npos, shown.find("in.tar")) << shown;
    EXPECT_TRUE(list_->Navigator().InsideArchive());
    bool listed = false;
    for (int i = 1; i <= list_->Count(); ++i) listed = listed || std::string(list_->EntryAt(i)->Name()) == "deep.txt";
    EXPECT_TRUE(listed) << "the inner archive's member is listed";
    // Exactly one entry is in the temporary folder while inside: the copy of the inner archive.
    EXPECT_EQ(1u, test_support::NamesIn(temp).size());

    SendMessageA(list_->hwnd, WM_COMMAND, leave, 0);
    EXPECT_FALSE(list_->Navigator().InsideArchive());
    EXPECT_TRUE(test_support::NamesIn(temp).empty()) << "the temporary copy is removed";
    // Only leaving for the parent returns to the outer archive with the cursor on the member that
    // was entered.
    if (leave == 0xB602) {
      EXPECT_EQ(outer, std::string(list_->Listing().path));
      ASSERT_NE(nullptr, list_->CursorEntry());
      EXPECT_EQ("inner/in.tar", std::string(list_->CursorEntry()->Name()));
    }
    EXPECT_TRUE(boxes.boxes.empty());
  }
}

// A read that takes its time shows how far it got, not before it has taken 2 seconds; the window
// goes with the read. Each member takes at least 75 ms, however loaded the machine: the count
// shown can be no more than the steps that fit into the time that passed, whatever that was.
TEST_F(ArchiveCommandsTest, SlowArchiveReadShowsItsProgress) {
  constexpr int kMembers = 40, kStepMs = 75;
  archiver_test::TarMembers members;
  for (int i = 0; i < kMembers; ++i) members.emplace_back("m" + std::to_string(100 + i) + ".txt", "x");
  MakeTar(work + "\\slow.tar", members);
  Open(work);
  test_support::PutCursorOn(list_, "slow.tar");
  // While slow lives, the environment variable makes the library spend kStepMs on each member, so
  // the read of 40 members takes at least 3 seconds.
  archiver_test::EnvSwitch slow("TOVAK_TAR32_STEP_MS", std::to_string(kStepMs).c_str());
  std::string path, progress;
  HWND status = nullptr;
  DWORD started = 0, shownAfterMs = 0;
  test_support::ModalScript script;
  script.Then([&] {
    status = FindDialog();
    // The step keeps returning false until the window with this title appears.
    if (!status || test_support::WindowText(status) != "圧縮ファイル調査中") return false;
    shownAfterMs = GetTickCount() - started;
    path = test_support::ItemText(status, 621);
    progress = test_support::ItemText(status, 622);
    return true;
  });
  ASSERT_TRUE(script.Run(
      [&] {
        // The clock starts just before the commands that open the archive at the cursor.
        started = GetTickCount();
        SendMessageA(list_->hwnd, WM_COMMAND, 0xB350, 0);
        SendMessageA(list_->hwnd, WM_KEYDOWN, VK_OEM_2, 0);
      },
      test_support::kProgramStartLimitMs));
  EXPECT_EQ(work + "\\slow.tar", path);
  EXPECT_GE(shownAfterMs, 2000u) << "the window waits until the read has taken 2 seconds";
  EXPECT_EQ(0u, progress.find("Searching....  ")) << progress;
  // "Searching....  " is 15 characters, so the count begins right after it.
  const int count = std::atoi(progress.c_str() + 15);
  EXPECT_GE(count, 1) << progress;
  // For example, shown after 2100 ms: 2100 / 75 = 28, plus 1 is 29, so the count may be at most 29
  // and never more than 40.
  EXPECT_LE(count, std::min<int>(kMembers, shownAfterMs / kStepMs + 1))
      << progress << " after " << shownAfterMs << " ms";
  EXPECT_FALSE(IsWindow(status)) << "the status window ends with the read";
  // The 40 members plus the summary line.
  EXPECT_EQ(kMembers + 1, list_->Count()) << "every member and the summary line";
}

}  // namespace
