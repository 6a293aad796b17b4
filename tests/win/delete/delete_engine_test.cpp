// The filer's own deletion, the recycle path, single items and whole trees, on scratch trees
// with the questions answered in the real dialogs and the boxes by the recorder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/delete_rules.h"
#include "delete_fixture.h"
#include "filer/ops/copy_dialog_ids.h"
#include "filer/ops/delete_dialog_ids.h"
#include "filer/ops/delete_engine.h"
#include "tests/shared/screenshot.h"
#include "tests/support/box_recorder.h"
#include "tests/support/dialog_input.h"
#include "tests/support/modal_script.h"
#include "tests/support/scratch.h"

namespace delete_test {
namespace {

using test_support::BoxRecorder;
using test_support::IsDirectory;
using test_support::IsFile;
using test_support::MakeDir;
using test_support::MakeFile;
using test_support::ModalScript;
using test_support::ScratchDir;

// Shorthands for the three attributes. The checks below mask with 0x07, the bits these three flags
// take (1, 2 and 4).
constexpr DWORD kReadOnly = FILE_ATTRIBUTE_READONLY;
constexpr DWORD kHidden = FILE_ATTRIBUTE_HIDDEN;
constexpr DWORD kSystem = FILE_ATTRIBUTE_SYSTEM;

// The named entries of dir with what lies below them, as the command hands them over.
DeleteList Items(const std::string& dir, const std::vector<std::string>& names) {
  // Attributes are read when the list is built. WithContents then adds what lies below each
  // directory: in the keep test, three names become six items (表, ソフト能力.txt, sub, b.txt, 表示.txt
  // and x.txt).
  DeleteList items;
  for (const std::string& name : names) {
    const std::string path = dir + "\\" + name;
    items.push_back(DeleteItem{path, GetFileAttributesA(path.c_str())});
  }
  return WithContents(items);
}

DeleteOptions Options(bool checkDirectories, bool checkProtected, bool deleteByDefault = false, bool applyToRest = false) {
  // The fields are set by position in this order. When the last two are left false, the protected
  // question starts on keep and each file.
  return DeleteOptions{checkDirectories, checkProtected, deleteByDefault, applyToRest};
}

// What a script saw of one "ファイル削除" question.
struct ProtectedView {
  std::string heading, label, path;
  // The two choices of the question, each a pair of radio buttons: keep or delete, and ask for
  // each file or apply to the rest.
  bool keep = false, remove = false, each = false, rest = false;
};

ProtectedView Look(HWND dialog) {
  ProtectedView v;
  v.heading = test_support::ItemText(dialog, IDC_DELSYS_HEADING);
  v.label = test_support::ItemText(dialog, IDC_DELSYS_LABEL);
  v.path = test_support::ItemText(dialog, IDC_DELSYS_PATH);
  v.keep = IsChecked(dialog, IDC_DELSYS_KEEP);
  v.remove = IsChecked(dialog, IDC_DELSYS_DELETE);
  v.each = IsChecked(dialog, IDC_DELSYS_EACH);
  v.rest = IsChecked(dialog, IDC_DELSYS_APPLY_REST);
  return v;
}

// Steps that wait for the question, let `act` look at it and choose, then press `button`. The
// job may end with the question, so no step waits for it to close.
void AnswerProtected(ModalScript& script, HWND* dialog, const std::function<void(HWND)>& act, int button) {
  // The handle is written through the pointer, so the caller's HWND must outlive script.Run. act
  // and button are captured by value, so the steps stay valid after this function returns.
  script.Then([dialog] { return (*dialog = FindDialogTitled("ファイル削除")) != nullptr; })
      .Then([dialog, act, button] {
        act(*dialog);
        return PostMessageA(*dialog, WM_COMMAND, button, 0) != 0;
      });
}

// The engine tests need only the base fixture's Host and helpers.
class DeleteEngineTest : public DeleteTest {};

TEST_F(DeleteEngineTest, DirectoryAnsweredKeepKeepsEverythingBelowIt) {
  const std::string dir = ScratchDir("delete", "keep");
  MakeDir(dir, "表");
  MakeFile(dir, "表\\ソフト能力.txt", 3);
  MakeDir(dir, "表\\sub");
  MakeFile(dir, "表\\sub\\b.txt", 1);
  // Keeping 表 must not spare this file because its name begins the same way; it is checked as
  // deleted below.
  MakeFile(dir, "表示.txt", 2);  // shares the first bytes of the kept name
  MakeFile(dir, "x.txt", 1);
  const DeleteList items = Items(dir, {"表", "表示.txt", "x.txt"});
  ASSERT_EQ(6u, items.size());

  BoxRecorder boxes;
  ProtectedView view;
  HWND dialog = nullptr;
  int result = -1;
  ModalScript script;
  AnswerProtected(script, &dialog, [&](HWND d) {
    view = Look(d);
    test_screenshot::Save(d, "delete_confirm_directory");
  }, IDOK);
  // The result is read after Run returns; 1 means the job went to its end.
  ASSERT_TRUE(script.Run([&] { result = DeleteEntries(Host(), items, dir.c_str(), Options(true, true), false, false); }));

  EXPECT_EQ(1, result);
  EXPECT_EQ("ディレクトリーの削除", view.heading);
  EXPECT_EQ("ディレクトリー", view.label);
  EXPECT_EQ(dir + "\\表", view.path);
  EXPECT_TRUE(view.keep && view.each) << "DelMethod 0 and DelNext 0 preselect keep, each file";
  EXPECT_TRUE(IsFile(dir + "\\表\\ソフト能力.txt"));
  EXPECT_TRUE(IsFile(dir + "\\表\\sub\\b.txt"));
  EXPECT_FALSE(IsFile(dir + "\\表示.txt"));
  // Keeping the directory spares everything below it, while the unrelated items still go.
  EXPECT_FALSE(IsFile(dir + "\\x.txt"));
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(DeleteEngineTest, ProtectedFilesFollowTheSettings) {
  struct Case {
    const char* name;
    DeleteOptions options;
    int questions;  // how many times the question appears
  };
  // With the check off there is no question. With deletion preselected the question comes once,
  // and apply-to-rest then covers h.txt and s.txt.
  const Case cases[] = {
      {"unchecked", Options(true, false), 0},
      // The question still comes once: its ask flag is ChkDelSys; the answer then holds.
      {"preselected", Options(true, true, true, true), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dir = ScratchDir("delete", std::string("protected_") + c.name);
    MakeFile(dir, "r.txt", 1, kReadOnly);
    MakeFile(dir, "h.txt", 1, kHidden);
    MakeFile(dir, "s.txt", 1, kSystem);
    const DeleteList items = Items(dir, {"r.txt", "h.txt", "s.txt"});
    BoxRecorder boxes;
    ProtectedView view;
    HWND dialog = nullptr;
    ModalScript script;
    // Steps are added only when a question is expected; otherwise the script stays empty.
    if (c.questions == 1) {
      AnswerProtected(script, &dialog, [&](HWND d) {
        view = Look(d);
        test_screenshot::Save(d, "delete_confirm_protected");
      }, IDOK);
    }
    int result = -1;
    // A question the script does not expect is cancelled at the limit and fails the run.
    EXPECT_TRUE(script.Run([&] { result = DeleteEntries(Host(), items, dir.c_str(), c.options, false, false); }, 5000));
    EXPECT_EQ(1, result);
    for (const char* name : {"r.txt", "h.txt", "s.txt"}) EXPECT_FALSE(IsFile(dir + "\\" + name)) << name;
    if (c.questions == 1) {
      EXPECT_EQ("リードオンリー／隠し／システムファイルの削除", view.heading);
      EXPECT_EQ("ファイル名", view.label);
      // The question names the first protected item in list order.
      EXPECT_EQ(dir + "\\r.txt", view.path);
      EXPECT_TRUE(view.remove && view.rest) << "DelMethod 1 and DelNext 1 preselect delete, apply to rest";
    }
    EXPECT_TRUE(boxes.boxes.empty());
  }
}

TEST_F(DeleteEngineTest, CancelledQuestionKeepsTheFileAndMayStopTheRest) {
  struct Case {
    const char* name;
    int stopAnswer;
    bool stopped;
  };
  const Case cases[] = {{"go_on", IDNO, false}, {"stop", IDYES, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dir = ScratchDir("delete", std::string("cancel_") + c.name);
    MakeDir(dir, "d");
    MakeFile(dir, "d\\a.txt", 1);
    MakeFile(dir, "d\\p.txt", 1, kReadOnly | kHidden);
    MakeFile(dir, "q.txt", 1);
    // ChkDelDir off: the directory is remembered without a question.
    const DeleteList items = Items(dir, {"d", "q.txt"});
    // Answers the stop-the-rest box that follows the cancelled question.
    BoxRecorder boxes({c.stopAnswer});
    HWND dialog = nullptr;
    ModalScript script;
    // act does nothing: cancel is pressed on the question for p.txt, so that file is kept.
    AnswerProtected(script, &dialog, [](HWND) {}, IDCANCEL);
    HWND logWindow = nullptr;
    std::string logText;
    if (!c.stopped) {
      // Going on, the directory cannot go because p.txt stayed: the log says so.
      script.Then([&] { return (logWindow = FindDialogTitled("情報")) != nullptr; }).Then([&] {
        logText = test_support::ItemText(logWindow, IDC_EDITBOX_TEXT);
        return PostMessageA(logWindow, WM_COMMAND, IDOK, 0) != 0;
      });
    }
    int result = -1;
    ASSERT_TRUE(script.Run([&] { result = DeleteEntries(Host(), items, dir.c_str(), Options(false, true), false, false); }));
    // A stopped job returns 0; going on returns 1 even though the directory could not be removed.
    EXPECT_EQ(c.stopped ? 0 : 1, result);
    EXPECT_EQ(std::vector<std::string>{"残り全てのファイル削除を中止しますか"}, boxes.TextsWithCaption("削除"));
    EXPECT_FALSE(IsFile(dir + "\\d\\a.txt"));
    // The kept file still has read-only and hidden set.
    EXPECT_EQ(kReadOnly | kHidden, Attributes(dir + "\\d\\p.txt") & 0x07) << "kept with its attributes";
    // q.txt comes after d in the list, so only a stop spares it.
    EXPECT_EQ(c.stopped, IsFile(dir + "\\q.txt"));
    // d stays in both cases: p.txt still lies inside it, and a stopped job also leaves remembered
    // directories.
    EXPECT_TRUE(IsDirectory(dir + "\\d"));
    EXPECT_EQ(c.stopped ? std::string() : delete_rules::DirectoryFailureLine(dir + "\\d"), logText);
  }
}

// Globals, because the hook is a plain function and cannot capture; they are reset before each
// case.
HWND g_pressAt = nullptr;
size_t g_pressIndex = 0;

// Called by the engine for each entry with the status window and the entry's index; at the chosen
// index it presses cancel on the status window.
void PressInterrupt(HWND status, size_t index) {
  if (index == g_pressIndex) {
    g_pressAt = status;
    test_screenshot::Save(status, "delete_status");
    // The cancel brings up the interrupt box, which the recorder answers.
    test_support::Click(status, IDCANCEL);
  }
}

TEST_F(DeleteEngineTest, InterruptAskedAndAnswered) {
  struct Case {
    const char* name;
    int answer;
    bool stopped;
  };
  const Case cases[] = {{"stop", IDYES, true}, {"go_on", IDNO, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dir = ScratchDir("delete", std::string("interrupt_") + c.name);
    MakeDir(dir, "d");
    for (const char* name : {"d\\1.txt", "d\\2.txt", "d\\3.txt"}) MakeFile(dir, name, 1);
    const DeleteList items = Items(dir, {"d"});
    // d and its three files.
    ASSERT_EQ(4u, items.size());
    BoxRecorder boxes({c.answer});
    g_pressAt = nullptr;
    // As the checks show, index 2 comes after 1.txt is gone and before 2.txt is deleted.
    g_pressIndex = 2;
    // No script is needed: the only question is a message box answered by the recorder.
    const DeleteEntryHook previous = SetDeleteEntryHook(PressInterrupt);
    const int result = DeleteEntries(Host(), items, dir.c_str(), Options(false, true), false, false);
    // Restored before any ASSERT, so a failure cannot leave the hook in place for later tests.
    SetDeleteEntryHook(previous);
    ASSERT_NE(nullptr, g_pressAt);
    EXPECT_FALSE(IsWindow(g_pressAt)) << "the status window closes with the job";
    EXPECT_EQ(std::vector<std::string>{"ファイル削除を中止します"}, boxes.TextsWithCaption("削除"));
    EXPECT_EQ(c.stopped ? 0 : 1, result);
    EXPECT_FALSE(IsFile(dir + "\\d\\1.txt"));
    EXPECT_EQ(c.stopped, IsFile(dir + "\\d\\2.txt"));
    EXPECT_EQ(c.stopped, IsFile(dir + "\\d\\3.txt"));
    EXPECT_EQ(c.stopped, IsDirectory(dir + "\\d")) << "a stopped job leaves remembered directories";
  }
}

TEST_F(DeleteEngineTest, FileHeldOpenIsLoggedAndKeepsItsAttributes) {
  const std::string dir = ScratchDir("delete", "held");
  MakeDir(dir, "d");
  MakeFile(dir, "d\\held.txt", 5, kReadOnly);
  MakeFile(dir, "d\\free.txt", 1);
  const std::string held = dir + "\\d\\held.txt";
  // Read and write sharing are allowed but delete sharing is not, so deleting fails while the
  // handle is open.
  HANDLE handle = CreateFileA(held.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              0, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, handle);
  const DeleteList items = Items(dir, {"d"});
  BoxRecorder boxes;
  std::string logText;
  ModalScript script;
  TakeLogWindow(script, &logText);
  int result = -1;
  ASSERT_TRUE(script.Run([&] { result = DeleteEntries(Host(), items, dir.c_str(), Options(false, false), false, false); }));
  // Closed only after the run, so the deletion was tried while the file was held.
  CloseHandle(handle);
  EXPECT_EQ(1, result);
  // The log holds the file's failure and then the directory's, in that order.
  EXPECT_EQ(delete_rules::FileFailureLine(held) + delete_rules::DirectoryFailureLine(dir + "\\d"), logText);
  EXPECT_EQ("エラー：ファイルを削除できませんでした\r\n    " + held + "\r\n", delete_rules::FileFailureLine(held));
  // The failed delete left read-only set on the file.
  EXPECT_EQ(kReadOnly, Attributes(held) & 0x07);
  EXPECT_FALSE(IsFile(dir + "\\d\\free.txt"));
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(DeleteEngineTest, EntriesBelowAMarkedDirectoryAreHandledOnce) {
  const std::string dir = ScratchDir("delete", "twice");
  MakeDir(dir, "D");
  MakeFile(dir, "D\\x.txt", 1);
  // As a list window may hold them: the file on its own (in another spelling) and its directory.
  const DeleteList items = Items(dir, {"d\\X.TXT", "D"});
  // Two items after WithContents: the file below D is not listed a second time, even though the
  // list already names it in another spelling.
  ASSERT_EQ(2u, items.size());
  BoxRecorder boxes;
  ModalScript script;  // a log window would be cancelled at the limit and fail the run
  int result = -1;
  EXPECT_TRUE(script.Run([&] { result = DeleteEntries(Host(), items, dir.c_str(), Options(false, true), false, false); }, 3000));
  EXPECT_EQ(1, result);
  // The directory is gone, so the file was handled once and no failure was logged.
  EXPECT_FALSE(test_support::IsDirectory(dir + "\\D"));
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(DeleteEngineTest, OneItemResults) {
  const std::string dir = ScratchDir("delete", "one");
  MakeFile(dir, "p.txt", 1, kReadOnly | FILE_ATTRIBUTE_ARCHIVE);
  MakeFile(dir, "ソ.txt", 1);
  MakeDir(dir, "empty");
  struct Case {
    std::string name;
    bool force;
    int result;
    bool stays;
  };
  // Without force, a read-only file and a directory are refused and stay. With force both go; a
  // plain file goes either way.
  const Case cases[] = {
      {"p.txt", false, kDeleteProtected, true}, {"empty", false, kDeleteIsDirectory, true},
      {"p.txt", true, kDeleteDone, false},      {"ソ.txt", false, kDeleteDone, false},
      {"empty", true, kDeleteDone, false},
  };
  BoxRecorder boxes;
  for (const Case& c : cases) {
    const std::string path = dir + "\\" + c.name;
    EXPECT_EQ(c.result, DeleteOneItem(Host(), path.c_str(), c.force, false, true)) << c.name << c.force;
    // INVALID_FILE_ATTRIBUTES means the path no longer exists.
    EXPECT_EQ(c.stays, Attributes(path) != INVALID_FILE_ATTRIBUTES) << c.name << c.force;
  }
  EXPECT_TRUE(boxes.boxes.empty());
  const std::string missing = dir + "\\missing.txt";
  // A missing path fails even with force, and reports one error box naming the path.
  EXPECT_EQ(kDeleteFailed, DeleteOneItem(Host(), missing.c_str(), true, false, true));
  EXPECT_EQ(std::vector<std::string>{"ファイルが削除できません\nFile:" + missing}, boxes.TextsWithCaption("Error!"));
}

TEST_F(DeleteEngineTest, RemoveTreeTakesOnlyTheTree) {
  const std::string dir = ScratchDir("delete", "tree");
  MakeDir(dir, "表");
  MakeDir(dir, "表\\能");
  MakeFile(dir, "表\\能\\ソ.txt", 2, kReadOnly | kHidden | kSystem);
  MakeFile(dir, "表\\a.txt", 1);
  MakeDir(dir, "表示");  // a sibling whose name begins with the same bytes
  MakeFile(dir, "表示\\keep.txt", 1);
  MakeFile(dir, "表.txt", 1);
  // The directory itself is made read-only, and RemoveTree still removes it.
  SetFileAttributesA((dir + "\\表").c_str(), kReadOnly);
  BoxRecorder boxes;
  EXPECT_TRUE(RemoveTree(Host(), (dir + "\\表").c_str(), true, false, true));
  EXPECT_FALSE(IsDirectory(dir + "\\表"));
  // The sibling whose name begins with the same bytes, and the file beside it, are untouched.
  EXPECT_TRUE(IsFile(dir + "\\表示\\keep.txt"));
  EXPECT_TRUE(IsFile(dir + "\\表.txt"));
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(DeleteEngineTest, RecycleAsksOneCombinedQuestion) {
  const std::string dir = ScratchDir("delete", "recycle");
  MakeDir(dir, "d");
  MakeFile(dir, "d\\h.txt", 1, kHidden);
  MakeFile(dir, "表.txt", 1);
  const std::vector<std::string> names = {"d", "表.txt"};
  DeleteList items;
  // Built without WithContents, so the hidden file inside d is not itself in the list.
  for (const std::string& n : names) items.push_back(DeleteItem{dir + "\\" + n, Attributes(dir + "\\" + n)});
  const std::string question = delete_rules::RecycleQuestion(true, true);
  {
    BoxRecorder boxes({IDNO});
    // No returns 0 and leaves every item in place.
    EXPECT_EQ(0, RecycleEntries(Host(), items, dir.c_str(), Options(true, true)));
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ(question, boxes.boxes[0].text);
    EXPECT_EQ("削除確認", boxes.boxes[0].caption);
    EXPECT_EQ(static_cast<UINT>(MB_YESNO | MB_ICONINFORMATION), boxes.boxes[0].flags);
    // The box has no owner window.
    EXPECT_EQ(nullptr, boxes.boxes[0].owner);
    EXPECT_TRUE(IsFile(dir + "\\表.txt"));
  }
  {
    BoxRecorder boxes({IDYES});
    EXPECT_EQ(1, RecycleEntries(Host(), items, dir.c_str(), Options(true, true)));
    EXPECT_EQ(std::vector<std::string>{question}, boxes.TextsWithCaption("削除確認"));
    EXPECT_FALSE(IsDirectory(dir + "\\d"));
    EXPECT_FALSE(IsFile(dir + "\\表.txt"));
  }
  // Nothing to ask about: no question at all.
  MakeFile(dir, "plain.txt", 1);
  BoxRecorder boxes;
  const DeleteList plain = {DeleteItem{dir + "\\plain.txt", Attributes(dir + "\\plain.txt")}};
  // A lone plain file is recycled without a question and returns 1.
  EXPECT_EQ(1, RecycleEntries(Host(), plain, dir.c_str(), Options(true, true)));
  EXPECT_FALSE(IsFile(dir + "\\plain.txt"));
  EXPECT_TRUE(boxes.boxes.empty());
}

}  // namespace
}  // namespace delete_test
