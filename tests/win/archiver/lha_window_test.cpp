// The LHA stand-in behind a file list window: files dropped on an archive view are packed into
// it, members dragged out are extracted first, and self-extracting programs are made, opened
// and turned back into archives.
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/archive_command_line.h"
#include "core/sjis.h"
#include "filer/archive/archive_dialog_ids.h"
#include "filer/app/process_state.h"
#include "filer/archive/archiver_binding.h"
#include "filer/archive/archivers.h"
#include "filer/list/file_drop_data.h"
#include "filer/ops/archive_commands.h"
#include "tests/support/archiver_support.h"
#include "tests/support/box_recorder.h"
#include "tests/support/dialog_input.h"
#include "tests/support/list_host.h"
#include "tests/support/modal_script.h"
#include "tests/support/rar_writer.h"
#include "tests/support/scratch.h"
#include "tests/win/archiver/archiver_list_fixture.h"

namespace {

using test_support::BoxRecorder;
using test_support::FindDialog;
using test_support::IsFile;
using test_support::ReadFileBytes;
using test_support::WriteFileBytes;

constexpr int kAutoOpen = 0xB181, kMakeSelfExtracting = 0xB434, kUnpackSelfExtracting = 0xB435;
constexpr char kDropCaption[] = "ドラッグ＆ドロップ";

// The member names of the entries a list shows (the parent entry left out).
std::vector<std::string> Shown(FileListControl* list) {
  std::vector<std::string> names;
  for (int i = 1; i <= list->Count(); ++i)
    if (!list->EntryAt(i)->IsParent()) names.emplace_back(list->EntryAt(i)->Name());
  return names;
}

// How many files and folders a folder holds.
int EntriesIn(const std::string& dir) {
  int entries = 0;
  WIN32_FIND_DATAA found;
  HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return 0;
  do entries += found.cFileName[0] != '.';
  while (FindNextFileA(h, &found));
  FindClose(h);
  return entries;
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  for (const std::string& n : names)
    if (n == name) return true;
  return false;
}

class LhaWindowTest : public archiver_test::ArchiverListFixture {
 protected:
  LhaWindowTest() : ArchiverListFixture("lhawin") {}
  void SetUp() override {
    ArchiverListFixture::SetUp();
    // The LHA library and the program it puts in front of self-extracting archives.
    for (const char* file : {"UNLHA32.DLL", "LHASFX.EXE", "UNRAR32.DLL"})
      CopyFileA(archiver_test::StandInLibrary(file).c_str(), (std::string(g_process.programDir) + "\\" + file).c_str(),
                FALSE);
    archivers::UnloadArchivers();
    archivers::LoadArchivers(settings);
    lha_ = archivers::BindingFor(archivers::kLha);
    ASSERT_NE(nullptr, lha_);
    temp_ = work + "\\temp";
    CreateDirectoryA(temp_.c_str(), nullptr);
    sjis::CopyBounded(settings.TempDir, sizeof settings.TempDir, temp_);
  }

  // An LHA archive of files (name, content) made in a folder of its own.
  std::string MakeLzh(const std::string& name, const std::vector<std::pair<std::string, std::string>>& files) {
    const std::string source = work + "\\" + name + "_src";
    CreateDirectoryA(source.c_str(), nullptr);
    // What lies in a folder goes in through the folder, which becomes a member too.
    std::vector<std::string> names;
    for (const auto& [file, content] : files) {
      const size_t slash = sjis::Find(file, '\\');
      const std::string top = slash == std::string::npos ? file : file.substr(0, slash);
      if (slash != std::string::npos) CreateDirectoryA((source + "\\" + top).c_str(), nullptr);
      EXPECT_TRUE(WriteFileBytes(source + "\\" + file, content));
      if (!Contains(names, top)) names.push_back(top);
    }
    const std::string archive = work + "\\" + name;
    EXPECT_TRUE(lha_->Pack(archive.c_str(), source.c_str(), names, archive_cmd::kAlwaysReplace, 5,
                           archive_cmd::kHideProgress, ""));
    return archive;
  }
  // Drops the paths on the list as the shell does, answering the confirmation with answer.
  void Drop(const std::vector<std::string>& paths, BoxRecorder* boxes) {
    HGLOBAL block = MakeDropBlock(paths);
    ASSERT_NE(nullptr, block);
    SendMessageA(list_->hwnd, WM_DROPFILES, reinterpret_cast<WPARAM>(block), 0);
    ASSERT_FALSE(boxes->boxes.empty());
    EXPECT_EQ(kDropCaption, boxes->boxes[0].caption);
  }
  static std::vector<std::string> Members(archivers::ArchiverBinding* binding, const std::string& archive) {
    std::vector<std::string> names;
    binding->Enumerate(archive.c_str(), [&](const ArchiveItem& item) {
      names.push_back(item.path);
      return true;
    });
    return names;
  }
  std::vector<std::string> Members(const std::string& archive) { return Members(lha_, archive); }

  archivers::ArchiverBinding* lha_ = nullptr;
  std::string temp_;
};

// Dropped files go into the shown archive with their names relative to the folder each lies
// in; the view shows them afterwards and the files themselves stay (a copy).
TEST_F(LhaWindowTest, FilesDroppedOnAnArchiveViewArePackedIntoIt) {
  const std::string archive = MakeLzh("shown.lzh", {{"old.txt", "old"}});
  const std::string one = work + "\\one", two = work + "\\two";
  CreateDirectoryA(one.c_str(), nullptr);
  CreateDirectoryA(two.c_str(), nullptr);
  test_support::MakeDir(two, "表示");
  ASSERT_TRUE(WriteFileBytes(one + "\\ソフト.txt", "soft"));
  ASSERT_TRUE(WriteFileBytes(two + "\\表示\\能力.txt", "power"));
  ASSERT_TRUE(WriteFileBytes(two + "\\b.txt", "bee"));
  Open(archive);
  ASSERT_EQ(ListingMode::Archive, list_->Mode());
  {
    BoxRecorder boxes({IDCANCEL});
    Drop({one + "\\ソフト.txt"}, &boxes);
    EXPECT_EQ("ドロップされたファイルを " + archive + " に圧縮します", boxes.boxes[0].text);
    EXPECT_EQ(static_cast<UINT>(MB_OKCANCEL | MB_ICONINFORMATION), boxes.boxes[0].flags);
  }
  EXPECT_EQ(std::vector<std::string>{"old.txt"}, Members(archive)) << "Cancel packs nothing";
  BoxRecorder boxes({IDOK});
  Drop({one + "\\ソフト.txt", two + "\\表示", two + "\\b.txt"}, &boxes);
  EXPECT_EQ(1u, boxes.boxes.size());
  const std::vector<std::string> members = Members(archive);
  for (const char* name : {"old.txt", "ソフト.txt", "表示\\能力.txt", "b.txt"})
    EXPECT_TRUE(Contains(members, name)) << name;
  const std::vector<std::string> shown = Shown(list_);
  EXPECT_TRUE(Contains(shown, "ソフト.txt") && Contains(shown, "b.txt")) << "the view is read again";
  EXPECT_TRUE(IsFile(one + "\\ソフト.txt"));
  EXPECT_TRUE(IsFile(two + "\\b.txt"));
}

// Shift moves: the files are in the archive and gone from their folder.
TEST_F(LhaWindowTest, MovedDropLeavesTheFilesOnlyInTheArchive) {
  const std::string archive = MakeLzh("moved.lzh", {{"old.txt", "old"}});
  const std::string source = work + "\\src";
  CreateDirectoryA(source.c_str(), nullptr);
  ASSERT_TRUE(WriteFileBytes(source + "\\m.txt", "move me"));
  Open(archive);
  BoxRecorder boxes;
  list_->Apply(PackDroppedFiles(list_->MakeRequest(), {source + "\\m.txt"}, true));
  EXPECT_TRUE(Contains(Members(archive), "m.txt"));
  EXPECT_FALSE(IsFile(source + "\\m.txt"));
  EXPECT_TRUE(Contains(Shown(list_), "m.txt"));
  EXPECT_TRUE(boxes.boxes.empty());
}

// A dropped file whose name the archive holds already brings up the LHA overwrite question:
// Cancel keeps the member, "常に上書き" replaces it.
TEST_F(LhaWindowTest, DropOfANameTheArchiveHoldsAsksBeforeReplacing) {
  const std::string archive = MakeLzh("same.lzh", {{"same.txt", "old"}});
  const std::string source = work + "\\src";
  CreateDirectoryA(source.c_str(), nullptr);
  ASSERT_TRUE(WriteFileBytes(source + "\\same.txt", "newer content"));
  Open(archive);
  const std::string out = work + "\\out";
  CreateDirectoryA(out.c_str(), nullptr);
  for (int button : {IDCANCEL, IDOK}) {
    SCOPED_TRACE(button);
    BoxRecorder boxes({IDOK});
    std::string names;
    test_support::ModalScript script;
    script.Then([&] {
      HWND dialog = test_support::DialogWith(IDC_OVWPACK_NAMES);
      if (!dialog) return false;
      names = test_support::ItemText(dialog, IDC_OVWPACK_NAMES);
      CheckRadioButton(dialog, IDC_OVWPACK_NEWER, IDC_OVWPACK_KEEP, IDC_OVWPACK_ALWAYS);
      return PostMessageA(dialog, WM_COMMAND, button, 0) != 0;
    });
    ASSERT_TRUE(script.Run([&] { Drop({source + "\\same.txt"}, &boxes); }));
    EXPECT_NE(std::string::npos, names.find("\"same.txt\"")) << names;
    ASSERT_TRUE(lha_->Extract(archive.c_str(), out.c_str(), {"same.txt"}, archive_cmd::kAlwaysReplace,
                              archive_cmd::kHideProgress, ""));
    EXPECT_EQ(button == IDOK ? "newer content" : "old", ReadFileBytes(out + "\\same.txt"));
  }
}

// A format whose library cannot pack says so and the archive stays as it was.
TEST_F(LhaWindowTest, DropOnAnArchiveThatCannotBePackedIsRefused) {
  const std::string archive = work + "\\stored.rar";
  ASSERT_TRUE(WriteFileBytes(archive, test_support::WriteRar4({{"x.txt", "x"}})));
  const std::string before = ReadFileBytes(archive);
  const std::string file = work + "\\new.txt";
  ASSERT_TRUE(WriteFileBytes(file, "new"));
  Open(archive);
  ASSERT_EQ(ListingMode::Archive, list_->Mode());
  BoxRecorder boxes({IDOK, IDOK});
  Drop({file}, &boxes);
  EXPECT_EQ((std::vector<std::string>{"Rar 形式の圧縮には対応していません"}), boxes.TextsWithCaption("Message!"));
  EXPECT_EQ(before, ReadFileBytes(archive));
}

// Dragging out of an archive view hands on copies extracted into a temporary directory of the
// window: the chosen members with their bytes, a directory with what lies below it; the
// archive keeps them all, and the copies go with the window.
TEST_F(LhaWindowTest, DraggedMembersAreExtractedIntoATemporaryDirectory) {
  const std::string archive =
      MakeLzh("drag.lzh", {{"表示\\能力.txt", "power"}, {"a.txt", "alpha"}, {"b.txt", std::string(5000, 'b')}});
  const std::vector<std::string> before = Members(archive);
  Open(archive);
  test_support::Mark(list_, "a.txt");
  test_support::Mark(list_, "b.txt");
  const std::vector<std::string> marked = list_->DragPaths();
  ASSERT_EQ(2u, marked.size());
  EXPECT_EQ(0u, marked[0].find(temp_ + "\\")) << marked[0];
  EXPECT_EQ("alpha", ReadFileBytes(marked[0]));
  EXPECT_EQ(std::string(5000, 'b'), ReadFileBytes(marked[1]));
  EXPECT_EQ("a.txt", marked[0].substr(marked[0].size() - 5));

  IDataObject* data = list_->MakeDragData();
  ASSERT_NE(nullptr, data);
  FORMATETC format = {CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  STGMEDIUM medium = {};
  ASSERT_EQ(S_OK, data->GetData(&format, &medium));
  EXPECT_EQ(2u, DragQueryFileA(static_cast<HDROP>(medium.hGlobal), 0xFFFFFFFF, nullptr, 0));
  ReleaseStgMedium(&medium);
  data->Release();

  // The cursor member alone: a directory comes with the files below it.
  Open(archive);
  std::string directory;
  for (int i = 1; i <= list_->Count(); ++i)
    if (list_->EntryAt(i)->IsDirectory() && !list_->EntryAt(i)->IsParent()) directory = list_->EntryAt(i)->Name();
  ASSERT_FALSE(directory.empty());
  test_support::PutCursorOn(list_, directory);
  const std::vector<std::string> dragged = list_->DragPaths();
  ASSERT_EQ(1u, dragged.size());
  EXPECT_EQ("power", ReadFileBytes(dragged[0] + "\\能力.txt"));
  // A file below a directory is handed on as itself.
  test_support::PutCursorOn(list_, "表示\\能力.txt");
  const std::vector<std::string> nested = list_->DragPaths();
  ASSERT_EQ(1u, nested.size());
  EXPECT_EQ("能力.txt", nested[0].substr(nested[0].size() - 8));
  EXPECT_EQ("power", ReadFileBytes(nested[0]));
  EXPECT_EQ(before, Members(archive)) << "dragging takes nothing out of the archive";
  EXPECT_EQ(2, EntriesIn(temp_)) << "the first window's copies went with it";
  host_->Open(work);  // the window that held them goes
  EXPECT_EQ(0, EntriesIn(temp_)) << "the copies are removed with the window";
}

// A directory that only stands for the paths of members is no member: dragging it is refused
// with the reason, and nothing is extracted.
TEST_F(LhaWindowTest, DraggingADirectoryThatIsNoMemberIsRefused) {
  const std::string archive = MakeLzh("madeup.lzh", {{"a.txt", "alpha"}});
  Open(archive);
  for (FileEntry& e : list_->Navigator().Listing().Entries())
    if (!e.IsParent()) e.real = 0;  // as the tree shows a directory made up of member paths
  test_support::PutCursorOn(list_, "a.txt");
  BoxRecorder boxes;
  EXPECT_TRUE(list_->DragPaths().empty());
  ASSERT_EQ(1u, boxes.boxes.size());
  EXPECT_EQ("カッコで囲われたディレクトリは圧縮ファイル内に実在しないため、操作できません", boxes.boxes[0].text);
  EXPECT_EQ(0, EntriesIn(temp_)) << "nothing was extracted";
}

// "通常圧縮ファイルから自己解凍形式作成" asks the program type; Cancel makes nothing, OK makes
// the program, which exists then and is not made twice; "自己解凍を通常圧縮ファイルへ" turns it
// back into an archive with the same members.
TEST_F(LhaWindowTest, SelfExtractingProgramIsMadeAndTurnedBack) {
  const std::string archive = MakeLzh("sfx.lzh", {{"inside.txt", "inside"}});
  const std::string program = work + "\\sfx.exe";
  Open(work);
  test_support::PutCursorOn(list_, "sfx.lzh");
  std::string title;
  ASSERT_TRUE(Run(kMakeSelfExtracting, [&](HWND dialog) {
    title = test_support::WindowText(dialog);
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  }));
  EXPECT_EQ("自己解凍ﾌｧｲﾙ の作成", title);
  EXPECT_FALSE(IsFile(program));
  ASSERT_TRUE(Run(kMakeSelfExtracting, [&](HWND dialog) {
    PostMessageA(GetDlgItem(dialog, IDC_EXETYPE_FIRST + 1), BM_CLICK, 0, 0);
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
  }));
  ASSERT_TRUE(IsFile(program));
  EXPECT_EQ(archivers::kLha, archivers::ArchiveTypeOf(program.c_str(), true));
  EXPECT_TRUE(Contains(Shown(list_), "sfx.exe")) << "the listing is read again";
  {
    BoxRecorder boxes;
    test_support::PutCursorOn(list_, "sfx.lzh");
    SendMessageA(list_->hwnd, WM_COMMAND, kMakeSelfExtracting, 0);
    EXPECT_EQ((std::vector<std::string>{"ファイル " + program + " は既に存在します"}), boxes.TextsWithCaption("Error!"));
  }
  ASSERT_TRUE(DeleteFileA(archive.c_str()));
  list_->Reread();
  test_support::PutCursorOn(list_, "sfx.exe");
  BoxRecorder boxes;
  SendMessageA(list_->hwnd, WM_COMMAND, kUnpackSelfExtracting, 0);
  EXPECT_TRUE(boxes.boxes.empty());
  const std::string back = work + "\\sfx.LZH";
  ASSERT_TRUE(IsFile(back));
  EXPECT_EQ(std::vector<std::string>{"inside.txt"}, Members(back));
  SendMessageA(list_->hwnd, WM_COMMAND, kUnpackSelfExtracting, 0);
  EXPECT_EQ((std::vector<std::string>{"圧縮ファイル " + back + " は既に存在します"}), boxes.TextsWithCaption("Error!"));
}

// Opening a self-extracting LHA program with ChkPackedExe on asks what to do: View shows it as
// an archive, Convert makes the archive beside it, Run goes on to the usual command prompt and
// Cancel does nothing; with the setting off the program is run as before.
TEST_F(LhaWindowTest, SelfExtractingProgramAsksBeforeItIsOpened) {
  const std::string archive = MakeLzh("prog.lzh", {{"inside.txt", "inside"}});
  ASSERT_TRUE(lha_->MakeSelfExtracting(archive.c_str(), 5));
  ASSERT_TRUE(DeleteFileA(archive.c_str()));
  const std::string program = work + "\\prog.exe";
  ASSERT_TRUE(IsFile(program));
  struct Case {
    const char* name;
    bool check;
    int button;              // in "DialogConfirmViewPacked"; 0 when it must not come
    const char* nextDialog;  // the caption of the dialog that follows, cancelled; null for none
  };
  const Case cases[] = {
      {"cancel", true, IDCANCEL, nullptr},
      {"run", true, IDC_VIEWPACKED_RUN, "ｺﾏﾝﾄﾞ 実行"},
      {"off", false, 0, "ｺﾏﾝﾄﾞ 実行"},
      {"convert", true, IDC_VIEWPACKED_CONVERT, nullptr},
      {"view", true, IDC_VIEWPACKED_VIEW, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    settings.ChkPackedExe = c.check ? 1 : 0;
    Open(work);
    test_support::PutCursorOn(list_, "prog.exe");
    std::string first, name, next;
    test_support::ModalScript script;
    script.Then([&] {
      HWND dialog = FindDialog();
      if (!dialog) return false;
      first = test_support::WindowText(dialog);
      if (c.button == 0) {
        next = first;
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        return true;
      }
      name = test_support::ItemText(dialog, IDC_VIEWPACKED_NAME);
      PostMessageA(dialog, WM_COMMAND, c.button, 0);
      return true;
    });
    if (c.button != 0 && c.nextDialog)
      script.Then([&] {
        HWND dialog = FindDialog();
        if (!dialog || test_support::WindowText(dialog) == first) return false;
        next = test_support::WindowText(dialog);
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        return true;
      });
    ASSERT_TRUE(Run(kAutoOpen, script));
    if (c.button != 0) {
      EXPECT_EQ(program, name);
    }
    EXPECT_EQ(c.nextDialog ? c.nextDialog : "", next);
    const bool viewed = c.button == IDC_VIEWPACKED_VIEW;
    EXPECT_EQ(viewed ? ListingMode::Archive : ListingMode::Directory, list_->Mode());
    if (viewed) {
      EXPECT_EQ(program, std::string(list_->Listing().path));
      EXPECT_TRUE(Contains(Shown(list_), "inside.txt"));
    }
    const std::string converted = work + "\\prog.LZH";
    EXPECT_EQ(c.button == IDC_VIEWPACKED_CONVERT, IsFile(converted));
    if (c.button == IDC_VIEWPACKED_CONVERT) {
      EXPECT_EQ(std::vector<std::string>{"inside.txt"}, Members(converted));
      DeleteFileA(converted.c_str());
    }
  }
}

}  // namespace
