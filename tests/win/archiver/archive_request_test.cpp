// The archive commands run from a request made by hand on a test tree, with the stand-in TAR
// library and no file list window: what is packed or extracted, and what the window is told.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/sjis.h"
#include "filer/archive/archive_dialog_ids.h"
#include "filer/ops/archive_commands.h"
#include "filer/ops/delete_command.h"
#include "filer/ops/entry_edit_commands.h"
#include "filer/ops/dir_prompt_ids.h"
#include "tests/support/archiver_support.h"
#include "tests/support/box_recorder.h"
#include "tests/support/dialog_input.h"
#include "tests/support/modal_script.h"
#include "tests/support/operation_request_builder.h"
#include "tests/support/scratch.h"

namespace {

using test_support::BoxRecorder;
using test_support::FindDialog;
using test_support::IsFile;
using test_support::ModalScript;
using test_support::ReadFileBytes;
using test_support::WriteFileBytes;

constexpr int kPack = 0xB420, kRestore = 0xB430, kMakeSelfExtracting = 0xB434;
constexpr char kInsideArchive[] = "書庫直視中は実行できません";

class ArchiveRequestTest : public archiver_test::ArchiverFixture {
 protected:
  ArchiveRequestTest() : ArchiverFixture("archreq") {}

  // one.txt, two.txt and left.txt in work\src.
  std::string MakeSources() {
    const std::string dir = work + "\\src";
    CreateDirectoryA(dir.c_str(), nullptr);
    WriteFileBytes(dir + "\\one.txt", "1");
    WriteFileBytes(dir + "\\two.txt", "2");
    WriteFileBytes(dir + "\\left.txt", "x");
    return dir;
  }
  OperationRequest WithSettings(OperationRequest request) const {
    request.settings = settings;  // the libraries' progress hidden
    return request;
  }
  // Runs the command with a dialog step that acts on the first dialog it opens.
  static OperationOutcome RunWithDialog(const OperationRequest& request, int id, const std::function<void(HWND)>& act) {
    OperationOutcome outcome;
    ModalScript script;
    script.Then([&] {
      HWND dialog = FindDialog();
      if (!dialog) return false;
      act(dialog);
      return true;
    });
    EXPECT_TRUE(script.Run([&] { outcome = RunArchiveCommand(request, id); }));
    return outcome;
  }
  // Runs a command that must open no dialog.
  static OperationOutcome RunQuietly(const OperationRequest& request, int id) {
    OperationOutcome outcome;
    ModalScript script;
    EXPECT_TRUE(script.Run([&] { outcome = RunArchiveCommand(request, id); }, 3000));
    EXPECT_EQ(nullptr, FindDialog());
    return outcome;
  }
};

TEST_F(ArchiveRequestTest, PackTakesTheMarkedFilesOfTheRequest) {
  const std::string dir = MakeSources();
  const OperationRequest request = WithSettings(test_support::DirectoryRequest(dir, {"two.txt", "one.txt"}));
  std::string files, directory;
  BoxRecorder boxes;
  const OperationOutcome outcome = RunWithDialog(request, kPack, [&](HWND dialog) {
    files = test_support::ItemText(dialog, IDC_PACK_FILES);
    directory = test_support::ItemText(dialog, IDC_PACK_DIRECTORY);
    SetDlgItemTextA(dialog, IDC_PACK_NAME, "packed");
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
  });
  EXPECT_EQ("対象ﾌｧｲﾙ： ﾏｰｸ ﾌｧｲﾙ", files);
  EXPECT_EQ(dir, directory) << "the dialog starts in the request's directory";
  EXPECT_TRUE(boxes.boxes.empty());
  std::vector<std::string> names = archiver_test::TarNames(dir + "\\packed.tar");
  std::sort(names.begin(), names.end());
  EXPECT_EQ((std::vector<std::string>{"one.txt", "two.txt"}), names);
  EXPECT_EQ(OperationOutcome::Refresh::Reread, outcome.refresh) << "the new archive shows";
}

TEST_F(ArchiveRequestTest, CopyIntoAnExistingArchivePacksTheCursorEntry) {
  const std::string dir = MakeSources();
  ASSERT_TRUE(archiver_test::WriteTar(dir + "\\into.tar", {{"old.txt", "o"}}));
  const OperationRequest request = WithSettings(test_support::DirectoryRequest(dir, {"left.txt", "one.txt"}, false));
  OperationOutcome outcome;
  BoxRecorder boxes;
  EXPECT_TRUE(CopyWithArchive(request, dir + "\\into.tar", false, &outcome));
  std::vector<std::string> names = archiver_test::TarNames(dir + "\\into.tar");
  std::sort(names.begin(), names.end());
  EXPECT_EQ((std::vector<std::string>{"left.txt", "old.txt"}), names);
  EXPECT_EQ(OperationOutcome::Refresh::Reread, outcome.refresh);
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(ArchiveRequestTest, RestoreExtractsTheChosenArchivesIntoTheAnsweredDirectory) {
  ASSERT_TRUE(archiver_test::WriteTar(work + "\\a.tar", {{"x.txt", "x"}, {"doc/y.txt", "y"}}));
  CreateDirectoryA((work + "\\out").c_str(), nullptr);
  const OperationRequest request = WithSettings(test_support::DirectoryRequest(work, {"a.tar"}, false));
  BoxRecorder boxes;
  // A relative answer is completed against the request's directory.
  const OperationOutcome outcome = RunWithDialog(request, kRestore, [](HWND prompt) {
    SetDlgItemTextA(prompt, IDC_DIRPROMPT_PATH, "out");
    PostMessageA(prompt, WM_COMMAND, IDOK, 0);
  });
  EXPECT_EQ("x", ReadFileBytes(work + "\\out\\x.txt"));
  EXPECT_EQ("y", ReadFileBytes(work + "\\out\\doc\\y.txt"));
  EXPECT_EQ(OperationOutcome::Refresh::Reread, outcome.refresh);
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(ArchiveRequestTest, CopyOutOfAnArchiveRequestExtractsTheMarkedMembers) {
  const std::string archive = work + "\\a.tar";
  ASSERT_TRUE(archiver_test::WriteTar(archive, {{"x.txt", "x"}, {"doc/y.txt", "y"}, {"z.txt", "z"}}));
  const std::string out = work + "\\out";
  CreateDirectoryA(out.c_str(), nullptr);
  const OperationRequest request =
      WithSettings(test_support::ArchiveRequest(archive, {"x.txt", "doc/y.txt", "z.txt"}, {"z.txt", "doc/y.txt"}));
  OperationOutcome outcome;
  BoxRecorder boxes;
  EXPECT_TRUE(CopyWithArchive(request, out, false, &outcome));
  EXPECT_EQ("y", ReadFileBytes(out + "\\doc\\y.txt"));
  EXPECT_EQ("z", ReadFileBytes(out + "\\z.txt"));
  EXPECT_FALSE(IsFile(out + "\\x.txt")) << "a member that was not marked";
  EXPECT_EQ(OperationOutcome::Refresh::None, outcome.refresh) << "a copy changes nothing shown";
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(ArchiveRequestTest, AnArchiveRequestRefusesPackingRestoringAndConverting) {
  const std::string archive = work + "\\a.tar";
  ASSERT_TRUE(archiver_test::WriteTar(archive, {{"x.txt", "x"}}));
  const OperationRequest request = WithSettings(test_support::ArchiveRequest(archive, {"x.txt"}, {}));
  for (int id : {kPack, kRestore, kMakeSelfExtracting}) {
    SCOPED_TRACE(id);
    BoxRecorder boxes;
    const OperationOutcome outcome = RunQuietly(request, id);
    EXPECT_EQ((std::vector<std::string>{kInsideArchive}), boxes.TextsWithCaption("Message!"));
    EXPECT_EQ(OperationOutcome::Refresh::None, outcome.refresh);
  }
}

TEST_F(ArchiveRequestTest, TheLockRefusesPackingBeforeTheDialog) {
  const std::string dir = MakeSources();
  OperationRequest request = WithSettings(test_support::DirectoryRequest(dir, {"one.txt"}));
  request.operationLock = true;
  BoxRecorder boxes;
  const OperationOutcome outcome = RunQuietly(request, kPack);
  EXPECT_EQ(std::vector<std::string>{"ファイル処理禁止モードでは 圧縮 はできません\n解除するにはファイルメニューで「ファイル処理禁止モード」を切り替えて下さい"},
            boxes.TextsWithCaption("Information!"));
  EXPECT_EQ(OperationOutcome::Refresh::None, outcome.refresh);
}

TEST_F(ArchiveRequestTest, DeletingMembersTheLibraryRefusesReadsTheArchiveAgain) {
  const std::string archive = work + "\\a.tar";
  ASSERT_TRUE(archiver_test::WriteTar(archive, {{"x.txt", "x"}, {"y.txt", "y"}}));
  const OperationRequest request = WithSettings(test_support::ArchiveRequest(archive, {"x.txt", "y.txt"}, {"y.txt"}));
  BoxRecorder boxes;
  const OperationOutcome outcome = DeleteArchiveMembers(request);
  EXPECT_EQ((std::vector<std::string>{"TAR / TGZ 形式の削除には対応していません"}), boxes.TextsWithCaption("Message!"));
  EXPECT_EQ((std::vector<std::string>{"x.txt", "y.txt"}), archiver_test::TarNames(archive));
  EXPECT_EQ(OperationOutcome::Refresh::Reread, outcome.refresh);
  EXPECT_TRUE(outcome.moveTo.empty()) << "the archive is still there";
}

TEST_F(ArchiveRequestTest, ANestedArchiveIsExtractedAndHandedToTheSite) {
  const std::string inner = work + "\\inner.tar";
  ASSERT_TRUE(archiver_test::WriteTar(inner, {{"deep.txt", "d"}}));
  const std::string innerBytes = ReadFileBytes(inner);
  const std::string outer = work + "\\outer.tar";
  ASSERT_TRUE(archiver_test::WriteTar(outer, {{"inner.tar", innerBytes}}));
  OperationRequest request = WithSettings(test_support::ArchiveRequest(outer, {"inner.tar"}, {}));
  const std::string temp = work + "\\tmp";
  CreateDirectoryA(temp.c_str(), nullptr);
  sjis::CopyBounded(request.settings.TempDir, sizeof request.settings.TempDir, temp);
  test_support::RecordingSite site;
  request.site = &site;
  BoxRecorder boxes;
  EXPECT_TRUE(EnterNestedArchive(request, *request.cursor));
  ASSERT_EQ(1u, site.levels.size());
  EXPECT_EQ(outer, site.levels[0].outer);
  EXPECT_EQ("inner.tar", site.levels[0].member);
  ASSERT_EQ(1u, site.locations.size());
  EXPECT_EQ((std::vector<std::string>{"deep.txt"}), archiver_test::TarNames(site.locations[0]))
      << "the member is extracted where the site is told to show it";
  EXPECT_EQ(0u, site.levels[0].temporary.find(temp + "\\")) << "a temporary directory of the settings";
  EXPECT_EQ(0u, site.locations[0].find(site.levels[0].temporary)) << "inside the level's temporary directory";
  EXPECT_TRUE(boxes.boxes.empty());

  // Without a window to show it nothing is entered.
  request.site = nullptr;
  EXPECT_FALSE(EnterNestedArchive(request, *request.cursor));
}

// A nested archive is shown from a temporary copy: what is changed there is thrown away with
// it, so every change is refused before anything is asked or touched; copying out still works.
TEST_F(ArchiveRequestTest, ANestedArchiveRefusesEveryChangeAndStillCopiesOut) {
  const std::string shown = work + "\\copy.tar";
  ASSERT_TRUE(archiver_test::WriteTar(shown, {{"x.txt", "x"}, {"y.txt", "y"}}));
  OperationRequest request = WithSettings(test_support::ArchiveRequest(shown, {"x.txt", "y.txt"}, {"x.txt"}));
  request.nesting.push_back(ArchiveLevel{work + "\\outer.tar", work, "copy.tar"});
  const std::string dropped = work + "\\dropped.txt";
  WriteFileBytes(dropped, "d");
  const std::string out = work + "\\out";
  CreateDirectoryA(out.c_str(), nullptr);
  const std::string nested = "圧縮ファイルの中の圧縮ファイルは変更できません\n\n元の圧縮ファイルから取り出してから操作して下さい";
  const std::vector<std::pair<const char*, std::function<OperationOutcome()>>> changes = {
      {"move out", [&] { OperationOutcome o; EXPECT_TRUE(CopyWithArchive(request, out, true, &o)); return o; }},
      {"delete", [&] { return RunDeleteCommand(request); }},
      {"delete members", [&] { return DeleteArchiveMembers(request); }},
      {"rename", [&] { return RunEntryEditCommand(request, 0xB480); }},
      {"drop", [&] { return PackDroppedFiles(request, {dropped}, true); }},
  };
  for (const auto& [what, run] : changes) {
    SCOPED_TRACE(what);
    BoxRecorder boxes;
    OperationOutcome outcome;
    ModalScript script;
    EXPECT_TRUE(script.Run([&] { outcome = run(); }, 3000));
    EXPECT_EQ(nullptr, FindDialog()) << "refused before anything is asked";
    EXPECT_EQ(std::vector<std::string>{nested}, boxes.TextsWithCaption("Message!"));
    EXPECT_EQ(OperationOutcome::Refresh::None, outcome.refresh);
    EXPECT_TRUE(outcome.moveTo.empty());
    EXPECT_EQ((std::vector<std::string>{"x.txt", "y.txt"}), archiver_test::TarNames(shown));
    EXPECT_TRUE(IsFile(dropped)) << "a dropped file stays where it was";
    EXPECT_FALSE(IsFile(out + "\\x.txt"));
  }
  BoxRecorder boxes;
  OperationOutcome outcome;
  EXPECT_TRUE(CopyWithArchive(request, out, false, &outcome));
  EXPECT_EQ("x", ReadFileBytes(out + "\\x.txt")) << "a copy out changes nothing and is allowed";
  EXPECT_TRUE(boxes.boxes.empty());
}

}  // namespace
