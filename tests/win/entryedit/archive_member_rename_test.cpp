// Renaming in an archive view from a request made by hand: the members of an LHA archive get
// the names typed in the rename dialog through the LHA library, a format without renaming
// says so, and directories the view only makes up are left out with a notice.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/archive_command_line.h"
#include "core/sjis.h"
#include "filer/app/process_state.h"
#include "filer/archive/archivers.h"
#include "filer/ops/entry_edit_commands.h"
#include "filer/ops/entry_edit_ids.h"
#include "tests/support/archiver_support.h"
#include "tests/support/box_recorder.h"
#include "tests/support/dialog_input.h"
#include "tests/support/modal_script.h"
#include "tests/support/operation_request_builder.h"
#include "tests/support/scratch.h"
#include "tests/win/entryedit/dialog_acts.h"

namespace {

using test_support::BoxRecorder;
using test_support::ReadFileBytes;
using test_support::WriteFileBytes;

constexpr int kRename = 0xB480;
constexpr char kMadeUp[] = "カッコで囲われたディレクトリは圧縮ファイル内に実在しないため、操作できません";

class ArchiveMemberRenameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    const std::string program = archiver_test::MakeProgramDir(name + "_prog");
    CopyFileA(test_support::BuildOutput("standins\\UNLHA32.DLL").c_str(), (program + "\\UNLHA32.DLL").c_str(), FALSE);
    work_ = test_support::ScratchDir("archrename", name);
    Settings settings = archiver_test::DefaultSettings();
    settings.UseDll_Zip = settings.UseDll_IZp = 0;
    archivers::LoadArchivers(settings);
    ASSERT_NE(archivers::BindingFor(archivers::kLha), nullptr);
  }
  void TearDown() override {
    archivers::UnloadArchivers();
    SetCurrentDirectoryA("C:\\");
  }

  // An LHA archive of the files (name and contents) written below work.
  std::string PackLha(const std::vector<std::pair<std::string, std::string>>& files) {
    const std::string src = work_ + "\\src";
    CreateDirectoryA(src.c_str(), nullptr);
    std::vector<std::string> names;
    for (const auto& f : files) {
      EXPECT_TRUE(WriteFileBytes(src + "\\" + f.first, f.second));
      names.push_back(f.first);
    }
    const std::string archive = work_ + "\\a.lzh";
    EXPECT_TRUE(archivers::BindingFor(archivers::kLha)->Pack(archive.c_str(), src.c_str(), names,
                                                             archive_cmd::kAlwaysReplace, 5,
                                                             archive_cmd::kHideProgress, ""));
    return archive;
  }

  static std::vector<std::string> Members(const std::string& archive) {
    std::vector<std::string> names;
    archivers::BindingFor(archivers::kLha)->Enumerate(archive.c_str(), [&](const ArchiveItem& item) {
      names.push_back(item.path);
      return true;
    });
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string work_;
};

OperationOutcome RunWithDialogs(const OperationRequest& request, const std::vector<std::function<void(HWND)>>& acts) {
  OperationOutcome outcome;
  test_support::ModalScript script;
  test_support::ActOnEachDialog(script, acts);
  EXPECT_TRUE(script.Run([&] { outcome = RunEntryEditCommand(request, kRename); }, acts.empty() ? 3000 : 10000));
  return outcome;
}

std::function<void(HWND)> AnswerRename(const std::string& name, std::string* label = nullptr) {
  return [name, label](HWND d) {
    if (label) *label = test_support::ItemText(d, IDC_RENAME_LABEL);
    SetDlgItemTextA(d, IDC_RENAME_NAME, name.c_str());
    PostMessageA(d, WM_COMMAND, IDOK, 0);
  };
}

// "表" and "ソ" end in the byte 0x5C.
TEST_F(ArchiveMemberRenameTest, MarkedLhaMembersGetTheTypedNames) {
  const std::string archive = PackLha({{"表示.txt", "表示のデータ"}, {"ソフト.bin", "ソフトのデータ"}});
  OperationRequest request =
      test_support::ArchiveRequest(archive, {"表示.txt", "ソフト.bin"}, {"表示.txt", "ソフト.bin"});
  BoxRecorder boxes;
  std::string label;
  const OperationOutcome outcome = RunWithDialogs(request, {AnswerRename("能力.txt", &label), AnswerRename("ソ.bin")});
  EXPECT_TRUE(boxes.boxes.empty()) << boxes.boxes.front().text;
  EXPECT_EQ(label, "変更ファイル : " + archive + "\\表示.txt");
  EXPECT_EQ(outcome.refresh, OperationOutcome::Refresh::Reread);
  EXPECT_EQ(Members(archive), (std::vector<std::string>{"ソ.bin", "能力.txt"}));
  const std::string out = work_ + "\\out";
  CreateDirectoryA(out.c_str(), nullptr);
  ASSERT_TRUE(archivers::BindingFor(archivers::kLha)
                  ->Extract(archive.c_str(), out.c_str(), {}, archive_cmd::kAlwaysReplace, archive_cmd::kHideProgress, ""));
  EXPECT_EQ(ReadFileBytes(out + "\\能力.txt"), "表示のデータ");
  EXPECT_EQ(ReadFileBytes(out + "\\ソ.bin"), "ソフトのデータ");
}

// A directory member takes everything below it to the new name.
TEST_F(ArchiveMemberRenameTest, DirectoryMemberTakesItsMembersAlong) {
  const std::string src = work_ + "\\src";
  CreateDirectoryA(src.c_str(), nullptr);
  CreateDirectoryA((src + "\\表").c_str(), nullptr);
  ASSERT_TRUE(WriteFileBytes(src + "\\表\\ソ.txt", "ソのデータ"));
  const std::string archive = work_ + "\\d.lzh";
  ASSERT_TRUE(archivers::BindingFor(archivers::kLha)->Pack(archive.c_str(), src.c_str(), {"表"},
                                                           archive_cmd::kAlwaysReplace, 5,
                                                           archive_cmd::kHideProgress, ""));
  ASSERT_EQ(Members(archive), (std::vector<std::string>{"表\\", "表\\ソ.txt"}));
  OperationRequest request = test_support::ArchiveRequest(archive, {"表\\", "表\\ソ.txt"}, {"表\\"});
  BoxRecorder boxes;
  std::string label;
  RunWithDialogs(request, {AnswerRename("能力", &label)});
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(label, "変更ファイル : " + archive + "\\表\\");
  EXPECT_EQ(Members(archive), (std::vector<std::string>{"能力\\", "能力\\ソ.txt"}));
}

// The library refuses a name the archive holds already; the user is asked whether to go on,
// and the next member is renamed.
TEST_F(ArchiveMemberRenameTest, TakenNameFailsAndTheRestGoesOnWhenAsked) {
  const std::string archive = PackLha({{"a.txt", "a"}, {"b.txt", "b"}});
  OperationRequest request = test_support::ArchiveRequest(archive, {"a.txt", "b.txt"}, {"a.txt", "b.txt"});
  BoxRecorder boxes;
  RunWithDialogs(request, {AnswerRename("B.TXT"), AnswerRename("c.txt")});
  ASSERT_EQ(boxes.boxes.size(), 2u);
  EXPECT_EQ(boxes.boxes[0].text, "ファイルの圧縮・解凍でエラーが発生しました");
  EXPECT_EQ(boxes.boxes[1].text, "残りのファイル処理を続行します\n（CALCEL すると全て中断します）");
  EXPECT_EQ(Members(archive), (std::vector<std::string>{"a.txt", "c.txt"}));
}

// A directory shown in parentheses is no member: it is dropped with a notice and the real
// member marked with it is still renamed.
TEST_F(ArchiveMemberRenameTest, MadeUpDirectoryIsLeftOutWithANotice) {
  const std::string archive = PackLha({{"a.txt", "a"}});
  OperationRequest request = test_support::ArchiveRequest(archive, {"表", "a.txt"}, {"表", "a.txt"});
  FileEntryList listing = *request.listing;
  FileEntryList chosen;
  for (FileEntry& e : listing.Entries())
    if (e.Name() == "表") e.real = 0;
  for (const FileEntry& e : request.chosen.Entries())
    if (e.Name() != "表") chosen.Append(e);
  request.listing = &listing;
  request.chosen = chosen;
  request.paths = {archive + "\\a.txt"};
  BoxRecorder boxes;
  RunWithDialogs(request, {AnswerRename("z.txt")});
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, kMadeUp);
  EXPECT_EQ(boxes.boxes[0].flags & MB_ICONMASK, UINT(MB_ICONINFORMATION));
  EXPECT_EQ(Members(archive), (std::vector<std::string>{"z.txt"}));

  // Only the made-up directory at the cursor: the notice and nothing else.
  OperationRequest alone = test_support::ArchiveRequest(archive, {"表"}, {});
  FileEntryList aloneListing = *alone.listing;
  for (FileEntry& e : aloneListing.Entries())
    if (e.Name() == "表") e.real = 0;
  alone.listing = &aloneListing;
  alone.cursor->real = 0;
  alone.chosen = FileEntryList();
  alone.paths.clear();
  BoxRecorder only;
  RunWithDialogs(alone, {});
  ASSERT_EQ(only.boxes.size(), 1u);
  EXPECT_EQ(only.boxes[0].text, kMadeUp);
}

// A format without renaming refuses with its own text after the name is asked, once for all
// the marked members, and leaves the archive as it was.
TEST_F(ArchiveMemberRenameTest, TarRefusesWithItsText) {
  const std::string archive = work_ + "\\a.tar";
  ASSERT_TRUE(archiver_test::WriteTar(archive, {{"a.txt", "a"}, {"b.txt", "b"}}));
  const std::string before = ReadFileBytes(archive);
  ASSERT_NE(archivers::BindingFor(archivers::kTar), nullptr);
  ASSERT_EQ(archivers::ArchiveTypeOfFile(archive.c_str()), archivers::kTar);
  OperationRequest request = test_support::ArchiveRequest(archive, {"a.txt", "b.txt"}, {"a.txt", "b.txt"});
  BoxRecorder boxes;
  RunWithDialogs(request, {AnswerRename("c.txt")});
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "TAR / TGZ 形式の ﾘﾈｰﾑ には対応していません");
  EXPECT_EQ(boxes.boxes[0].caption, "Message!");
  EXPECT_EQ(ReadFileBytes(archive), before);
}

}  // namespace
