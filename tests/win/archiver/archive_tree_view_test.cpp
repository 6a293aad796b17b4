// The archive view browsed one directory at a time, and the directories that only members'
// paths name (shown in parentheses, never marked or worked on) in every view.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "filer/list/file_list_window.h"
#include "filer/ops/dir_prompt_ids.h"
#include "tests/support/archiver_support.h"
#include "tests/support/box_recorder.h"
#include "tests/support/list_host.h"
#include "tests/support/modal_script.h"
#include "tests/support/pump.h"
#include "tests/support/scratch.h"

namespace {

using Names = std::vector<std::string>;
using test_support::BoxRecorder;
using test_support::PutCursorOn;

constexpr int kEnter = 0xB181, kToParent = 0xB602, kReread = 0xB100, kMarkAndMove = 0xB301;
constexpr int kCopy = 0xB400, kDelete = 0xB406;
constexpr int kTreeMode = 2;
constexpr char kRefusal[] = "カッコで囲われたディレクトリは圧縮ファイル内に実在しないため、操作できません";

class ArchiveTreeView : public archiver_test::ArchiverFixture {
 protected:
  ArchiveTreeView() : ArchiverFixture("archtree") {}
  void SetUp() override {
    ArchiverFixture::SetUp();
    host_ = new test_support::ListHost(900, 400);
    archive_ = work + "\\t.tar";
    // "表" is 0x95 0x5C and "ソ" 0x83 0x5C: trail bytes that equal '\'. No member stands for
    // "a/", "a/b/" or "表/".
    ASSERT_TRUE(archiver_test::WriteTar(archive_, {{"a/b/c.txt", "c"}, {"a/d.txt", "d"}, {"top.txt", "t"},
                                                   {"表/ソ.txt", "s"}, {"e/", ""}}));
  }
  void TearDown() override {
    delete host_;
    ArchiverFixture::TearDown();
  }
  FileListControl* Open(int pathMode) {
    settings.ShowLogName = pathMode;
    list_ = host_->Open(archive_, &settings);
    EXPECT_EQ(ListingMode::Archive, list_->Mode());
    return list_;
  }
  Names Shown() const {
    Names names;
    for (int i = 1; i <= list_->Count(); ++i) names.emplace_back(list_->EntryAt(i)->name);
    return names;
  }
  std::string CursorName() const { return list_->CursorEntry() ? list_->CursorEntry()->name : ""; }
  void Send(int id) {
    SendMessageA(list_->hwnd, WM_COMMAND, id, 0);
    test_support::Pump();
  }
  void EnterOn(const std::string& name) {
    PutCursorOn(list_, name);
    Send(kEnter);
  }
  // Sends a command that must answer with boxes alone: a dialog it opens is cancelled and fails.
  void SendQuietly(int id) {
    test_support::ModalScript script;
    EXPECT_TRUE(script.Run([&] { SendMessageA(list_->hwnd, WM_COMMAND, id, 0); }, 3000));
    EXPECT_EQ(nullptr, test_support::FindDialog());
  }

  test_support::ListHost* host_ = nullptr;
  FileListControl* list_ = nullptr;
  std::string archive_;
};

TEST_F(ArchiveTreeView, DirectoriesAreEnteredAndLeftWithTheCursorOnTheOneLeft) {
  Open(kTreeMode);
  EXPECT_EQ((Names{"..", "a/", "e/", "top.txt", "表/"}), Shown());
  EXPECT_NE(std::string::npos, list_->RowText(2, false).find("(a)")) << list_->RowText(2, false);
  EXPECT_EQ(std::string::npos, list_->RowText(3, false).find("(e)")) << "a directory member is real";
  EXPECT_EQ(archive_, list_->ShownLocationText());

  EnterOn("a/");
  EXPECT_EQ((Names{"..", "a/b/", "a/d.txt"}), Shown());
  EXPECT_EQ(archive_ + "\\a", list_->ShownLocationText());
  EXPECT_EQ(archive_, std::string(list_->Listing().path));
  EXPECT_NE(std::string::npos, list_->RowText(2, false).find("(b)"));
  EXPECT_NE(std::string::npos, list_->RowText(3, false).find("d"));
  EXPECT_EQ(std::string::npos, list_->RowText(3, false).find("a/")) << "only the last path part shows";

  EnterOn("a/b/");
  EXPECT_EQ((Names{"..", "a/b/c.txt"}), Shown());
  EXPECT_EQ(archive_ + "\\a\\b", list_->ShownLocationText());

  Send(kToParent);
  EXPECT_EQ((Names{"..", "a/b/", "a/d.txt"}), Shown());
  EXPECT_EQ("a/b/", CursorName());

  EnterOn("..");
  EXPECT_EQ((Names{"..", "a/", "e/", "top.txt", "表/"}), Shown());
  EXPECT_EQ("a/", CursorName());

  EnterOn("表/");
  EXPECT_EQ((Names{"..", "表/ソ.txt"}), Shown());
  EXPECT_EQ(archive_ + "\\表", list_->ShownLocationText());
  Send(kToParent);
  EXPECT_EQ("表/", CursorName());

  // At the top ".." leaves the archive, onto it.
  EnterOn("..");
  EXPECT_EQ(ListingMode::Directory, list_->Mode());
  EXPECT_EQ("t.tar", CursorName());
}

TEST_F(ArchiveTreeView, EnteringAndLeavingClearTheMarks) {
  Open(kTreeMode);
  test_support::Mark(list_, "top.txt");
  EXPECT_EQ(1u, list_->Marks().markedCount);
  EnterOn("a/");
  EXPECT_EQ(0u, list_->Marks().markedCount);
  test_support::Mark(list_, "a/d.txt");
  EXPECT_EQ(1u, list_->Marks().markedCount);
  Send(kToParent);
  EXPECT_EQ(0u, list_->Marks().markedCount);
}

// Switching between the flat and the tree form shows the same members: those marked stay
// marked, in the order they were marked.
TEST_F(ArchiveTreeView, ChangingTheDisplayFormKeepsTheMarks) {
  Open(kTreeMode);
  test_support::Mark(list_, "top.txt");
  test_support::Mark(list_, "e/");
  const auto marked = [&] {
    Names names;
    std::vector<const FileEntry*> order;
    for (int i = 1; i <= list_->Count(); ++i)
      if (list_->EntryAt(i)->markSeq) order.push_back(list_->EntryAt(i));
    std::sort(order.begin(), order.end(), [](const FileEntry* a, const FileEntry* b) { return a->markSeq < b->markSeq; });
    for (const FileEntry* e : order) names.emplace_back(e->name);
    return names;
  };
  for (int mode : {0, 1, kTreeMode}) {
    SCOPED_TRACE(mode);
    list_->SetDisplayForms(mode, 0);
    EXPECT_EQ((Names{"top.txt", "e/"}), marked());
    EXPECT_EQ(2u, list_->Marks().markedCount);
  }
}

TEST_F(ArchiveTreeView, MadeUpDirectoriesAreNeverMarkedAndEveryOperationRefusesThem) {
  for (int mode : {0, kTreeMode}) {
    Open(mode);
    PutCursorOn(list_, "a/");
    ASSERT_EQ(0u, list_->CursorEntry()->real);
    Send(kMarkAndMove);
    EXPECT_EQ(0u, list_->Marks().markedCount) << mode;
    for (int id : {kCopy, kDelete, kEnter}) {
      if (id == kEnter && mode == kTreeMode) continue;  // the tree enters it instead
      PutCursorOn(list_, "a/");
      BoxRecorder boxes;
      SendQuietly(id);
      ASSERT_EQ(1u, boxes.boxes.size()) << mode << " " << id;
      EXPECT_EQ(kRefusal, boxes.boxes[0].text);
      EXPECT_EQ(UINT(MB_ICONINFORMATION), boxes.boxes[0].flags & MB_ICONMASK);
    }
    EXPECT_EQ((Names{"a/b/c.txt", "a/d.txt", "top.txt", "表/ソ.txt", "e/"}), archiver_test::TarNames(archive_));
  }
}

// A change of directory that fails leaves the window inside the archive's directory it showed:
// the caption, ".." and a fresh read all act there.
TEST_F(ArchiveTreeView, FailedChangeOfDirectoryStaysInTheShownDirectory) {
  const std::string broken = work + "\\broken.tfl";  // a list file that is none
  ASSERT_TRUE(test_support::WriteFileBytes(broken, "not a list\r\n"));
  Open(kTreeMode);
  EnterOn("a/");
  ASSERT_EQ((Names{"..", "a/b/", "a/d.txt"}), Shown());
  BoxRecorder boxes;
  EXPECT_FALSE(list_->ReadDirectory(broken.c_str()));
  EXPECT_EQ(1u, boxes.boxes.size());
  EXPECT_EQ((Names{"..", "a/b/", "a/d.txt"}), Shown());
  EXPECT_EQ(archive_ + "\\a", list_->ShownLocationText());
  Send(kReread);
  EXPECT_EQ((Names{"..", "a/b/", "a/d.txt"}), Shown());
  Send(kToParent);
  EXPECT_EQ((Names{"..", "a/", "e/", "top.txt", "表/"}), Shown());
  EXPECT_EQ("a/", CursorName());
}

// Dragging members out extracts them while the library's window pumps messages: the list counts
// as busy meanwhile, so that nothing (another instance's reload unloading the library) runs
// under it. What the drag says (here: a made-up directory is refused) is said while busy.
TEST_F(ArchiveTreeView, DragOutRunsWhileTheListIsBusy) {
  Open(kTreeMode);
  PutCursorOn(list_, "a/");
  BoxRecorder boxes;
  bool busyAtTheBox = false;
  boxes.onBox = [&] { busyAtTheBox = list_->Busy(); };
  EXPECT_EQ(nullptr, list_->MakeDragData());
  ASSERT_EQ(1u, boxes.boxes.size());
  EXPECT_EQ(kRefusal, boxes.boxes[0].text);
  EXPECT_TRUE(busyAtTheBox);
  EXPECT_FALSE(list_->Busy());
}

TEST_F(ArchiveTreeView, OperationsInsideADirectoryUseTheWholeMemberPath) {
  const std::string out = work + "\\out";
  ASSERT_TRUE(CreateDirectoryA(out.c_str(), nullptr));
  Open(kTreeMode);
  EnterOn("a/");
  test_support::Mark(list_, "a/d.txt");
  test_support::ModalScript script;
  script.Then([&] {
    HWND prompt = test_support::FindDialog();
    if (!prompt) return false;
    SetDlgItemTextA(prompt, IDC_DIRPROMPT_PATH, out.c_str());
    return PostMessageA(prompt, WM_COMMAND, IDOK, 0) != 0;
  });
  BoxRecorder boxes;
  ASSERT_TRUE(script.Run([&] { SendMessageA(list_->hwnd, WM_COMMAND, kCopy, 0); }));
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ("d", test_support::ReadFileBytes(out + "\\a\\d.txt"));
  EXPECT_EQ(archive_ + "\\a", list_->ShownLocationText()) << "the view stays where it was";
}

TEST_F(ArchiveTreeView, ReadingAgainKeepsTheDirectoryOrItsNearestAncestor) {
  Open(kTreeMode);
  EnterOn("a/");
  EnterOn("a/b/");
  Send(kReread);
  EXPECT_EQ((Names{"..", "a/b/c.txt"}), Shown());
  // "a/b/" is gone from the archive: the view climbs to "a/", still there.
  ASSERT_TRUE(archiver_test::WriteTar(archive_, {{"a/x.txt", "x"}}));
  Send(kReread);
  EXPECT_EQ((Names{"..", "a/x.txt"}), Shown());
  EXPECT_EQ(archive_ + "\\a", list_->ShownLocationText());
}

TEST_F(ArchiveTreeView, FlatViewsShowTheMadeUpDirectoriesInParentheses) {
  for (int mode : {0, 1}) {
    Open(mode);
    EXPECT_EQ(Names({"..", "a/", "a/b/", "a/b/c.txt", "a/d.txt", "e/", "top.txt", "表/", "表/ソ.txt"}), Shown())
        << mode;
    // The path leads the name (0) or follows it in a column of its own (1).
    PutCursorOn(list_, "a/b/");
    const std::string row = list_->RowText(list_->Cursor(), false);
    const size_t name = row.find("(b/)"), path = row.find("a/");
    ASSERT_NE(std::string::npos, name) << row;
    ASSERT_NE(std::string::npos, path) << row;
    EXPECT_EQ(mode == 0, path < name) << row;
  }
  // Switching to the tree shows the top directory of the archive.
  list_->SetDisplayForms(kTreeMode, 0);
  EXPECT_EQ((Names{"..", "a/", "e/", "top.txt", "表/"}), Shown());
  list_->SetDisplayForms(0, 0);
  EXPECT_EQ(9, list_->Count());
}

}  // namespace
