// The copy and move commands of the file list: when they run, the prompt they open, the
// checks of the answer and what they hand to the copy engine.
#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "copy_command_fixture.h"
#include "core/list_file.h"
#include "filer/list/browse_dialog_ids.h"
#include "filer/list/tree_dialog_ids.h"
#include "filer/ops/dir_prompt_ids.h"
#include "tests/support/box_recorder.h"
#include "tests/support/dialog_input.h"
#include "tests/support/pump.h"
#include "tests/support/scratch.h"

namespace {

using namespace copycmd_test;
using test_support::DialogWith;
using test_support::BoxRecorder;
using test_support::ReadFileBytes;
using test_support::MakeDir;
using test_support::MakeFile;
using test_support::ScratchDir;
using test_support::WriteFileBytes;

// Settings as SetSettingsDefaults fills them for an empty argument and a 1024 by 768 screen; tests
// then change single fields such as DefDirInput and BrowseByTree.
Settings DefaultSettings() {
  Settings s;
  SetSettingsDefaults(&s, "", ScreenRect{0, 0, 1024, 768});
  return s;
}

// One command run: marks set in this order, then the cursor, and the prompt texts and engine flags
// expected back.
struct PromptCase {
  int command;
  std::vector<std::string> marks;  // in marking order; empty: the cursor entry
  std::string cursor;
  std::string title, message, label;
  unsigned flags;
};

TEST_F(CopyCommandTest, PromptNamesTheTargetsAndTheEngineGetsTheAnswer) {
  const PromptCase cases[] = {
      {0xB400, {"b.txt", "a.txt"}, "c.txt", "ﾌｧｲﾙ ｺﾋﾟｰ", "対象ﾌｧｲﾙ： ﾏｰｸ ﾌｧｲﾙ", "ｺﾋﾟｰ先ﾃﾞｨﾚｸﾄﾘ (&D)", 2},
      {0xB405, {}, "c.txt", "ﾌｧｲﾙ 移動", "対象ﾌｧｲﾙ： c.txt", "移動先ﾃﾞｨﾚｸﾄﾘ (&D)", 3},
  };
  const std::string dir = MakeTree("prompt");
  for (const PromptCase& c : cases) {
    SCOPED_TRACE(c.title);
    // Both cases share the static records, so each case empties them before it runs.
    calls.clear();
    history.Clear();
    // Added older first, so the prompt is expected to list the later addition first.
    history.Add("T:\\older");
    history.Add("T:\\newer");
    Open(dir);
    // Marks go on b.txt before a.txt, so the names check below shows the engine gets marking
    // order, not sorted order.
    for (const std::string& name : c.marks) Mark(name);
    PutCursorOn(c.cursor);
    const std::string answer = "dest";
    PromptView view;
    ASSERT_TRUE(Run(c.command, &answer, &view));
    EXPECT_EQ(c.title, view.title);
    EXPECT_EQ(c.message, view.message);
    EXPECT_EQ(c.label, view.label);
    EXPECT_EQ((std::vector<std::string>{"T:\\newer", "T:\\older"}), view.history);
    EXPECT_TRUE(view.browseEnabled);
    EXPECT_TRUE(view.treeEnabled);
    EXPECT_FALSE(view.jumpEnabled);
    EXPECT_FALSE(view.subdirBoxVisible);
    ASSERT_FALSE(view.running.empty());
    // The running list ends with the list's own directory.
    EXPECT_EQ(dir, view.running.back());

    ASSERT_EQ(1u, calls.size());
    // With no marks the engine gets only the cursor entry, here c.txt, although it is not marked.
    const std::vector<std::string> expected = c.marks.empty() ? std::vector<std::string>{c.cursor} : c.marks;
    EXPECT_EQ(expected, calls[0].names);
    EXPECT_EQ(dir, calls[0].sourceDir);
    // The relative answer dest is completed against the list's directory.
    EXPECT_EQ(dir + "\\dest", calls[0].targetDir);
    // Flags are 2 for 0xB400 and 3 for 0xB405, the same pair the drop test below gets without and
    // with its move argument.
    EXPECT_EQ(c.flags, calls[0].flags);
    EXPECT_EQ(0, calls[0].fixedMethod);
    // The completed answer leads the path history.
    ASSERT_EQ(3u, history.Count());
    EXPECT_EQ(dir + "\\dest", history.At(0));
  }
}

TEST_F(CopyCommandTest, RunningListShowsTheOtherInstancesAndFillsTheField) {
  const std::string dir = MakeTree("running");
  FakeInstances others({"Tovak - T:\\other one", "Tovak - T:\\表示", "Tovak starting"});
  Open(dir);
  PutCursorOn("a.txt");
  PromptView view;
  std::string field;
  ASSERT_TRUE(RunWithSteps(0xB400, {[&] {
                                      view = LookAtPrompt(prompt);
                                      test_support::ChooseListItem(prompt, IDC_DIRPROMPT_RUNNING, 1);
                                      field = test_support::ItemText(prompt, IDC_DIRPROMPT_PATH);
                                      return PostMessageA(prompt, WM_COMMAND, IDCANCEL, 0) != 0;
                                    }}));
  ASSERT_EQ(3u, view.running.size());
  // The other instances come in no fixed order, so all lines but the last are sorted before
  // comparing.
  std::vector<std::string> others2(view.running.begin(), view.running.end() - 1);
  std::sort(others2.begin(), others2.end());
  EXPECT_EQ((std::vector<std::string>{"T:\\other one", "T:\\表示"}), others2);
  EXPECT_EQ(dir, view.running.back());
  EXPECT_EQ(view.running[1], field);
  // Cancel leaves both the engine record and the history empty.
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(0u, history.Count());
}

TEST_F(CopyCommandTest, RunningListFirstWhenTheSettingsSaySo) {
  const std::string dir = MakeTree("deflist");
  Settings s = DefaultSettings();
  // DefDirInput 1 makes the running list the starting control, which the focus check below
  // confirms.
  s.DefDirInput = 1;
  Open(dir, &s);
  PutCursorOn("a.txt");
  PromptView view;
  bool listHasFocus = false;
  ASSERT_TRUE(RunWithSteps(0xB400, {[&] {
                                      view = LookAtPrompt(prompt);
                                      listHasFocus = view.focus == GetDlgItem(prompt, IDC_DIRPROMPT_RUNNING);
                                      return PostMessageA(prompt, WM_COMMAND, IDCANCEL, 0) != 0;
                                    }}));
  EXPECT_TRUE(listHasFocus);
  EXPECT_EQ(dir, view.field);  // the first line was taken when the list got the focus
}

// OK on an empty field opens the browse dialog (BrowseByTree off) and the prompt stays.
TEST_F(CopyCommandTest, OkOnAnEmptyFieldBrowsesAndKeepsThePromptOpen) {
  // Three steps: clear the field and press OK, cancel the browse dialog once it appears, then
  // check the prompt survived and cancel it.
  const std::string dir = MakeTree("emptyok");
  Open(dir);
  PutCursorOn("a.txt");
  bool stillOpen = false, browsed = false;
  ASSERT_TRUE(RunWithSteps(0xB400, {[&] {
                                      SetDlgItemTextA(prompt, IDC_DIRPROMPT_PATH, "");
                                      return PostMessageA(prompt, WM_COMMAND, IDOK, 0) != 0;
                                    },
                                    [&] {
                                      HWND browse = DialogWith(IDC_BROWSE_LIST);
                                      // Reports false while the browse dialog has not appeared
                                      // yet.
                                      if (!browse) return false;
                                      browsed = true;
                                      return PostMessageA(browse, WM_COMMAND, IDCANCEL, 0) != 0;
                                    },
                                    [&] {
                                      // Waits until the browse dialog has closed before checking
                                      // the prompt.
                                      if (DialogWith(IDC_BROWSE_LIST)) return false;
                                      stillOpen = IsWindow(prompt) && IsWindowVisible(prompt);
                                      return PostMessageA(prompt, WM_COMMAND, IDCANCEL, 0) != 0;
                                    }}));
  EXPECT_TRUE(browsed);
  EXPECT_TRUE(stillOpen);
  EXPECT_TRUE(calls.empty());
}

TEST_F(CopyCommandTest, NothingHappensWithoutTargets) {
  // Two ways to have no target: a folder with no entries, and the cursor on the parent entry.
  const std::string empty = ScratchDir("copycmd", "empty");
  const std::string dir = MakeTree("parentonly");
  BoxRecorder boxes;
  Open(empty);
  // Run without an answer passes only if the command ended without opening a prompt.
  EXPECT_TRUE(Run(0xB400));
  Open(dir);
  // 0xB210 is sent to move the cursor; the assertion below confirms it landed on the parent entry.
  SendMessageA(list->hwnd, WM_COMMAND, 0xB210, 0);  // the parent entry
  ASSERT_TRUE(list->CursorEntry()->IsParent());
  EXPECT_TRUE(Run(0xB405));
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_TRUE(calls.empty());
}

TEST_F(CopyCommandTest, LockedListRefusesCopyAndMove) {
  const std::string dir = MakeTree("locked");
  Open(dir);
  PutCursorOn("a.txt");
  // 0xB804 is sent before the command; the box recorded afterwards is the command's refusal.
  SendMessageA(list->hwnd, WM_COMMAND, 0xB804, 0);
  BoxRecorder boxes;
  // Run without an answer also proves the refusal comes before any prompt opens.
  EXPECT_TRUE(Run(0xB400));
  ASSERT_EQ(1u, boxes.boxes.size());
  EXPECT_EQ("ファイル処理禁止モードでは コピー／移動 はできません\n解除するにはファイルメニューで「ファイル処理禁止モード」を切り替えて下さい",
            boxes.boxes[0].text);
  EXPECT_EQ("Information!", boxes.boxes[0].caption);
  // An information icon with a single OK button.
  EXPECT_EQ(static_cast<UINT>(MB_OK | MB_ICONINFORMATION), boxes.boxes[0].flags);
  EXPECT_TRUE(calls.empty());
}

TEST_F(CopyCommandTest, AnswersThatNameNoDirectoryAreRefused) {
  struct Case {
    int command;
    std::string answer, text;
  };
  // A missing name and the name of a file are refused with the same text; only the command changes
  // the wording.
  const Case cases[] = {
      {0xB400, "nothere", "コピー先のディレクトリーがありません"},
      {0xB405, "nothere", "移動先のディレクトリーがありません"},
      {0xB400, "c.txt", "コピー先のディレクトリーがありません"},
  };
  const std::string dir = MakeTree("refused");
  Open(dir);
  PutCursorOn("a.txt");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    BoxRecorder boxes;
    // The answer is submitted once; the refusal is the only box shown per case.
    ASSERT_TRUE(Run(c.command, &c.answer));
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ(c.text, boxes.boxes[0].text);
  }
  // No case reaches the engine.
  EXPECT_TRUE(calls.empty());
}

// A list file as the target adds the chosen files to it, once each, after the question.
TEST_F(CopyCommandTest, ListFileTargetGetsTheFilesAddedOnce) {
  const std::string dir = MakeTree("tolist");
  const std::string listFile = dir + "\\list.tfl";
  // A list without a base line that already names a.txt by full path.
  ASSERT_TRUE(WriteFileBytes(listFile, FormatListFile("", {dir + "\\a.txt"})));
  Open(dir);
  Mark("a.txt");
  Mark("b.txt");
  const std::string answer = "list.tfl";
  // Two OK answers: one for the question before the list changes and one for the completion box.
  BoxRecorder boxes({IDOK, IDOK});
  ASSERT_TRUE(Run(0xB400, &answer));
  ASSERT_EQ(2u, boxes.boxes.size());
  EXPECT_EQ("ファイルをリストに加えます\n\nリストファイル\n    " + listFile + "\n\n対象ファイル\n   マークファイル",
            boxes.boxes[0].text);
  EXPECT_EQ("リストファイルの更新終了\n\n    " + listFile, boxes.boxes[1].text);
  // a.txt is already present, so only b.txt is appended, once.
  EXPECT_EQ(FormatListFile("", {dir + "\\a.txt", dir + "\\b.txt"}), ReadFileBytes(listFile));
  EXPECT_TRUE(calls.empty()) << "nothing is copied";
}

// A list of lines below its base: a file it already names by a relative line is not added
// again, and a line longer than a listing's name is written back whole.
TEST_F(CopyCommandTest, ListFileTargetKeepsItsLinesAndKnowsRelativeOnes) {
  const std::string dir = MakeTree("tolistbase");
  const std::string listFile = dir + "\\sub2\\list.tfl";
  // 5 + 320 + 4 = 329 characters, longer than MAX_PATH.
  const std::string longLine = "deep\\" + std::string(320, 'n') + ".txt";
  // Lines relative to dir; the list file itself lies in sub2, one level below that base.
  ASSERT_TRUE(WriteFileBytes(listFile, FormatListFile(dir, {"a.txt", longLine})));
  Open(dir);
  Mark("a.txt");
  Mark("b.txt");
  const std::string answer = "sub2\\list.tfl";
  BoxRecorder boxes({IDOK, IDOK});
  ASSERT_TRUE(Run(0xB400, &answer));
  ASSERT_EQ(2u, boxes.boxes.size());
  // The relative a.txt counts as the marked a.txt, the long line comes back unchanged, and b.txt
  // is added as a full path.
  EXPECT_EQ(FormatListFile(dir, {"a.txt", longLine, dir + "\\b.txt"}), ReadFileBytes(listFile));
}

TEST_F(CopyCommandTest, MissingTargetBoxIsAnError) {
  const std::string dir = MakeTree("missingbox");
  Open(dir);
  PutCursorOn("a.txt");
  BoxRecorder boxes;
  // A target whose folders do not exist yields one error box with an exclamation icon.
  const std::string answer = "T:\\copycmd\\nowhere\\deeper";
  ASSERT_TRUE(Run(0xB400, &answer));
  ASSERT_EQ(1u, boxes.boxes.size());
  EXPECT_EQ("Error!", boxes.boxes[0].caption);
  EXPECT_EQ(static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION), boxes.boxes[0].flags);
}

TEST_F(CopyCommandTest, CopyIntoItselfIsAskedOnce) {
  struct Case {
    std::string mark, answer;
    int reply;
    bool asked;
    size_t calls;
  };
  // Each case marks a directory and a.txt; SUB\deeper is asked like sub\deeper, so the inside
  // check ignores case, sub itself counts as inside, and sub2 only shares the prefix.
  const Case cases[] = {
      {"sub", "sub\\deeper", IDNO, true, 0},
      {"sub", "SUB\\deeper", IDYES, true, 1},
      {"sub", "sub", IDNO, true, 0},
      {"sub", "sub2", IDNO, false, 1},  // a longer name beside it is not inside
      {"ソ", "ソ\\x", IDNO, true, 0},
      {"ソ", "ソx", IDNO, false, 1},  // the trail byte of ソ is no separator
  };
  // The folders the answers need are made once; a.txt, sub and sub2 come from MakeTree.
  const std::string dir = MakeTree("itself");
  MakeDir(dir, "sub\\deeper");
  MakeDir(dir, "ソ");
  MakeDir(dir, "ソ\\x");
  MakeDir(dir, "ソx");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    calls.clear();
    // The list is opened again for every case before marking.
    Open(dir);
    Mark(c.mark);
    Mark("a.txt");
    BoxRecorder boxes({c.reply});
    ASSERT_TRUE(Run(0xB400, &c.answer));
    // IDYES lets the copy go on with a single engine call; IDNO ends the command with none.
    EXPECT_EQ(c.calls, calls.size());
    // Answers outside the marked directory must pass without any question.
    if (!c.asked) {
      EXPECT_TRUE(boxes.boxes.empty());
      continue;
    }
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ("確認", boxes.boxes[0].caption);
    EXPECT_EQ("ディレクトリをそれ自身へコピーしようとしています。\n\n" + dir + "\\" + c.mark +
                  "\n\n処理が正常に行われないことが予想されます。\n処理を続けますか？",
              boxes.boxes[0].text);
    // Yes and No buttons with the second, No, as the default.
    EXPECT_EQ(static_cast<UINT>(MB_YESNO), boxes.boxes[0].flags & MB_TYPEMASK);
    EXPECT_EQ(static_cast<UINT>(MB_DEFBUTTON2), boxes.boxes[0].flags & MB_DEFMASK);
  }
}

// The question comes on every way into the engine (a list, a drop) and knows the directory
// by itself, not by its spelling: another drive letter for the same folder, its short form.
TEST_F(CopyCommandTest, CopyIntoItselfIsAskedOnEveryPath) {
  // kTyped answers the prompt, kListFile and kListFileWithBox start from a list file, the latter
  // with the structure box ticked, and kDropped drops the directory onto a list inside it.
  enum How { kTyped, kListFile, kListFileWithBox, kDropped };
  struct Case {
    const char* what;
    How how;
    std::string target;  // below the tree; "U:" or "~" prefixed: through the second letter or the short form
  };
  const Case cases[] = {
      {"from a list file", kListFile, "sub\\deeper"},
      {"from a list file with the structure", kListFileWithBox, "sub\\deeper"},
      {"dropped", kDropped, "sub\\deeper"},
      {"through the second drive letter", kTyped, "U:sub\\deeper"},
      {"through the short form", kTyped, "~sub\\deeper"},
  };
  // The tree's name holds a space, so where short names are made its short form differs from the
  // long one.
  const std::string dir = MakeTree("itself everywhere");
  MakeDir(dir, "sub\\deeper");
  const std::string listPath = dir + "\\sub2\\files.tfl";
  // The list holds the directory sub itself, relative to dir.
  ASSERT_TRUE(WriteFileBytes(listPath, FormatListFile(dir, {"sub"})));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    calls.clear();
    std::string target = dir + "\\" + c.target;
    if (c.target[0] == 'U') {
      // The drive letter of dir becomes U and the U: prefix of the case is dropped: T:\x with
      // U:sub\deeper gives U:\x\sub\deeper.
      target = "U" + dir.substr(1) + "\\" + c.target.substr(2);
      // GTEST_SKIP returns from the whole test, so the cases after this one are not run either.
      if (GetFileAttributesA(target.c_str()) == INVALID_FILE_ATTRIBUTES) GTEST_SKIP() << "no second drive letter";
    } else if (c.target[0] == '~') {
      char shortForm[MAX_PATH] = {};
      GetShortPathNameA(dir.c_str(), shortForm, sizeof shortForm);
      // Skipped when the call yields nothing or the short form equals the long one.
      if (!shortForm[0] || dir == shortForm) GTEST_SKIP() << "no short form of a long name here";
      target = std::string(shortForm) + "\\" + c.target.substr(1);
    }
    BoxRecorder boxes({IDNO});
    if (c.how == kDropped) {
      Open(dir + "\\sub\\deeper");
      // The drop goes onto the list of sub\deeper, so the dropped sub is an ancestor of the
      // target.
      list->Apply(CopyDroppedFiles(list->MakeRequest(), {dir + "\\sub"}, false));
    } else if (c.how == kTyped) {
      Open(dir);
      Mark("sub");
      ASSERT_TRUE(Run(0xB400, &target));
    } else {
      Open(listPath);
      // The list file must open in list-file mode for the cursor to find sub among its lines.
      ASSERT_EQ(ListingMode::ListFile, list->Mode());
      PutCursorOn("sub");
      ASSERT_TRUE(RunWithSteps(0xB400, {[&] {
                                          if (c.how == kListFileWithBox) test_support::Click(prompt, IDC_DIRPROMPT_WITH_SUBDIRS);
                                          SetDlgItemTextA(prompt, IDC_DIRPROMPT_PATH, target.c_str());
                                          return PostMessageA(prompt, WM_COMMAND, IDOK, 0) != 0;
                                        }}));
    }
    EXPECT_TRUE(calls.empty()) << "No ends the command";
    ASSERT_EQ(1u, boxes.boxes.size());
    // The text names the directory as the listing spells it, whichever spelling the target used.
    EXPECT_EQ("ディレクトリをそれ自身へコピーしようとしています。\n\n" + dir + "\\sub" +
                  "\n\n処理が正常に行われないことが予想されます。\n処理を続けますか？",
              boxes.boxes[0].text);
  }
}

// The browse commands take the target from the browse dialog in directory mode: the list
// enters "dest" and Shift+Enter confirms it.
TEST_F(CopyCommandTest, BrowseCommandsTakeTheTargetFromTheBrowseDialog) {
  // Each pair is a command and the engine flags it must produce.
  const std::pair<int, unsigned> cases[] = {{0xB401, 2}, {0xB403, 3}};
  const std::string dir = MakeTree("browse");
  for (const auto& c : cases) {
    calls.clear();
    history.Clear();
    Open(dir);
    PutCursorOn("a.txt");
    ASSERT_TRUE(RunWithSteps(c.first, {[&] {
                                          // prompt holds the browse dialog here; this local list
                                          // shadows the fixture's list inside the lambda.
                                          HWND list = GetDlgItem(prompt, IDC_BROWSE_LIST);
                                          if (!list) return false;
                                          // The step succeeds only once the browse list has read
                                          // dest, which the next step then waits to see in the
                                          // path field.
                                          return reinterpret_cast<FileListControl*>(W_Win::GetWin(list))
                                              ->ReadDirectory((dir + "\\dest").c_str());
                                        },
                                        [&] { return test_support::ItemText(prompt, IDC_BROWSE_PATH) == dir + "\\dest"; },
                                        [&] {
                                          return PostMessageA(GetDlgItem(prompt, IDC_BROWSE_LIST), WM_COMMAND, 0xB182, 0) != 0;
                                        }}));
    ASSERT_EQ(1u, calls.size()) << c.first;
    EXPECT_EQ(dir + "\\dest", calls[0].targetDir);
    EXPECT_EQ(c.second, calls[0].flags);
    // One entry means the browse choice went into the emptied history.
    ASSERT_EQ(1u, history.Count());
    EXPECT_EQ(dir + "\\dest", history.At(0));
  }
}

// The prompt's tree: its button, DefDirInput 3 (pressed at once) and OK on an empty field with
// BrowseByTree each open the tree on the field's directory; the choice fills the field, and OK
// copies there.
TEST_F(CopyCommandTest, PromptTreeFillsTheField) {
  struct Case {
    int startControl;
    bool browseByTree;
    const char* how;
  };
  // startControl sets DefDirInput; only the button case types sub into the field, the others leave
  // it empty.
  const Case cases[] = {{0, false, "button"}, {3, false, "at once"}, {0, true, "empty OK"}};
  const std::string dir = MakeTree("prompttree");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    calls.clear();
    Settings settings = DefaultSettings();
    settings.DefDirInput = c.startControl;
    settings.BrowseByTree = c.browseByTree;
    Open(dir, &settings);
    PutCursorOn("a.txt");
    HWND tree = nullptr;
    ASSERT_TRUE(RunWithSteps(0xB400, {[&] {
                                        // Opened at once, the tree may be the first dialog found.
                                        if (!(prompt = DialogWith(IDC_DIRPROMPT_PATH))) return false;
                                        // The field gets sub only in the button case without
                                        // BrowseByTree; the other cases start from an empty field.
                                        SetDlgItemTextA(prompt, IDC_DIRPROMPT_PATH, c.startControl == 0 && !c.browseByTree ? "sub" : "");
                                        // With DefDirInput 3 the tree opens by itself, so nothing
                                        // is posted.
                                        if (c.startControl == 3) return true;
                                        // With BrowseByTree, OK on the empty field opens the tree;
                                        // otherwise the tree button is pressed.
                                        return PostMessageA(prompt, WM_COMMAND, c.browseByTree ? IDOK : IDC_DIRPROMPT_TREE, 0) != 0;
                                      },
                                      [&] {
                                        HWND d = DialogWith(IDC_TREE_LIST);
                                        if (!d || !(tree = GetDlgItem(d, IDC_TREE_LIST))) return false;
                                        // The field's "sub" or, empty, the current directory.
                                        const std::string start = c.startControl == 0 && !c.browseByTree ? dir + "\\sub" : dir;
                                        // Reports false until the tree shows the expected start,
                                        // dir\sub for the button case and dir otherwise.
                                        if (test_support::ItemText(d, IDC_TREE_PATH) != start) return false;
                                        SetFocus(tree);
                                        // Backspace is sent only in the case whose tree starts at
                                        // sub, before the search is typed.
                                        if (c.startControl == 0 && !c.browseByTree) PostMessageA(tree, WM_KEYDOWN, VK_BACK, 0);
                                        // Typed characters, @ followed by the name, move the
                                        // tree's cursor to dest by searching.
                                        for (char ch : std::string("@dest")) PostMessageA(tree, WM_CHAR, ch, 0);
                                        return true;
                                      },
                                      [&] {
                                        HWND d = DialogWith(IDC_TREE_LIST);
                                        // OK is posted only once the tree's path shows dest, so
                                        // that is the choice copied back to the field.
                                        if (!d || test_support::ItemText(d, IDC_TREE_PATH) != dir + "\\dest") return false;
                                        return PostMessageA(d, WM_COMMAND, IDOK, 0) != 0;
                                      },
                                      [&] { return test_support::ItemText(prompt, IDC_DIRPROMPT_PATH) == dir + "\\dest"; },
                                      [&] { return PostMessageA(prompt, WM_COMMAND, IDOK, 0) != 0; }}));
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ(dir + "\\dest", calls[0].targetDir);
  }
}

// The tree commands take the target from the tree dialog (its cursor moved to "dest" by
// searching) and keep it in the path history.
TEST_F(CopyCommandTest, TreeCommandsTakeTheTargetFromTheTree) {
  // 0xB402 and 0xB404 give the same flags, 2 and 3, as 0xB400 and 0xB405.
  const std::pair<int, unsigned> cases[] = {{0xB402, 2}, {0xB404, 3}};
  const std::string dir = MakeTree("bytree");
  for (const auto& c : cases) {
    calls.clear();
    history.Clear();
    Open(dir);
    PutCursorOn("a.txt");
    ASSERT_TRUE(RunWithSteps(c.first, {[this] {
                                          // The first dialog found is the tree itself, so prompt
                                          // holds the tree dialog in these steps.
                                          HWND tree = GetDlgItem(prompt, IDC_TREE_LIST);
                                          SetFocus(tree);
                                          for (char ch : std::string("@dest")) PostMessageA(tree, WM_CHAR, ch, 0);
                                          return true;
                                        },
                                        [this, &dir] { return test_support::ItemText(prompt, IDC_TREE_PATH) == dir + "\\dest"; },
                                        [this] { return PostMessageA(prompt, WM_COMMAND, IDOK, 0) != 0; }}));
    ASSERT_EQ(1u, calls.size()) << c.first;
    EXPECT_EQ(dir + "\\dest", calls[0].targetDir);
    EXPECT_EQ(c.second, calls[0].flags);
    // Only the cursor entry a.txt is handed over.
    EXPECT_EQ(std::vector<std::string>{"a.txt"}, calls[0].names);
    ASSERT_EQ(1u, history.Count());
    EXPECT_EQ(dir + "\\dest", history.At(0));
  }
}

TEST_F(CopyCommandTest, ListModeGivesFullPathsOrTheBaseWithTheBox) {
  const std::string dir = MakeTree("listmode");
  const std::string listPath = dir + "\\sub2\\files.tfl";
  // Lines relative to dir, with the list stored in sub2.
  ASSERT_TRUE(WriteFileBytes(listPath, FormatListFile(dir, {"a.txt", "sub\\inner.txt"})));
  struct Case {
    bool box;
    std::string source, name;
  };
  // Without the box the engine gets no source directory and a full path; with it, the list's base
  // and the path below it.
  const Case cases[] = {{false, "", dir + "\\sub\\inner.txt"}, {true, dir, "sub\\inner.txt"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    calls.clear();
    Open(listPath);
    ASSERT_EQ(ListingMode::ListFile, list->Mode());
    // The cursor goes on the entry for the line sub\inner.txt.
    PutCursorOn("inner.txt");
    PromptView view;
    const std::string target = dir + "\\dest";
    ASSERT_TRUE(RunWithSteps(0xB400, {[&] {
                                        view = LookAtPrompt(prompt);
                                        if (c.box) test_support::Click(prompt, IDC_DIRPROMPT_WITH_SUBDIRS);
                                        SetDlgItemTextA(prompt, IDC_DIRPROMPT_PATH, target.c_str());
                                        return PostMessageA(prompt, WM_COMMAND, IDOK, 0) != 0;
                                      }}));
    // In list-file mode the structure box is shown, unlike the directory listing of the first
    // test.
    EXPECT_TRUE(view.subdirBoxVisible);
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ(c.source, calls[0].sourceDir);
    EXPECT_EQ(std::vector<std::string>{c.name}, calls[0].names);
  }
}

// With the box, the files of a list keep their directories below the list's base in the target
// (its base line, or the list's own directory for a list of full paths); without it, or for a
// file outside the base, they land side by side. Copied and moved by the engine itself.
TEST_F(CopyCommandTest, ListModeBoxKeepsTheStructureOnDisk) {
  struct Case {
    const char* name;
    bool withBase, box;
    unsigned command;
    std::vector<std::string> expected;  // below dest, sorted
  };
  const Case cases[] = {
      {"relative lines, box", true, true, 0xB400, {"a.txt", "sub", "sub\\deep", "sub\\deep\\x.txt", "sub\\inner.txt"}},
      {"relative lines, no box", true, false, 0xB400, {"a.txt", "inner.txt", "x.txt"}},
      {"full paths, box", false, true, 0xB400, {"a.txt", "sub", "sub\\deep", "sub\\deep\\x.txt", "sub\\inner.txt"}},
      {"move, box", true, true, 0xB405, {"a.txt", "sub", "sub\\deep", "sub\\deep\\x.txt", "sub\\inner.txt"}},
  };
  // A null engine hook runs the real engine; TearDown restores the hooks SetUp found.
  SetCopyCommandHooks(CopyCommandHooks{nullptr, [] { return &CopyCommandTest::history; }});  // the engine itself
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dir = MakeTree("liststructure");
    MakeDir(dir, "sub\\deep");
    MakeFile(dir, "sub\\deep\\x.txt", 5);
    // Three levels of depth, so the case without the box must flatten x.txt as well.
    const std::vector<std::string> relative = {"a.txt", "sub\\inner.txt", "sub\\deep\\x.txt"};
    std::vector<std::string> lines;
    // Without a base each line is a full path, and the list's own folder dir serves as the base.
    for (const std::string& r : relative) lines.push_back(c.withBase ? r : dir + "\\" + r);
    const std::string listPath = dir + "\\files.tfl";
    ASSERT_TRUE(WriteFileBytes(listPath, FormatListFile(c.withBase ? dir : "", lines)));
    Open(listPath);
    ASSERT_EQ(ListingMode::ListFile, list->Mode());
    // All three files are marked by their bare names.
    for (const char* name : {"a.txt", "inner.txt", "x.txt"}) Mark(name);
    const std::string target = dir + "\\dest";
    BoxRecorder boxes({}, IDYES);
    ASSERT_TRUE(RunWithSteps(c.command, {[&] {
                                           if (c.box) test_support::Click(prompt, IDC_DIRPROMPT_WITH_SUBDIRS);
                                           SetDlgItemTextA(prompt, IDC_DIRPROMPT_PATH, target.c_str());
                                           return PostMessageA(prompt, WM_COMMAND, IDOK, 0) != 0;
                                         }}));
    std::vector<std::string> found;
    // Walks three levels below dest, deep enough for sub\deep\x.txt, collecting paths relative to
    // dest.
    for (const std::string& name : test_support::NamesIn(target)) {
      found.push_back(name);
      if (test_support::IsDirectory(target + "\\" + name))
        for (const std::string& inner : test_support::NamesIn(target + "\\" + name)) {
          found.push_back(name + "\\" + inner);
          if (test_support::IsDirectory(target + "\\" + name + "\\" + inner))
            for (const std::string& deepest : test_support::NamesIn(target + "\\" + name + "\\" + inner))
              found.push_back(name + "\\" + inner + "\\" + deepest);
        }
    }
    std::sort(found.begin(), found.end());
    EXPECT_EQ(c.expected, found);
    // Only the move removes the deepest source file.
    EXPECT_EQ(c.command == 0xB405, !test_support::IsFile(dir + "\\sub\\deep\\x.txt")) << "a move takes the source away";
  }
}

TEST_F(CopyCommandTest, DroppedFilesGoToTheEngineAfterOk) {
  const std::string dir = MakeTree("drop");
  const std::string source = ScratchDir("copycmd", "dropsource");
  MakeFile(source, "dropped.txt", 3);
  const std::string path = source + "\\dropped.txt";
  Open(dir);
  for (int answer : {IDCANCEL, IDOK}) {
    // A DROPFILES header followed by the ANSI path, its NUL and one more NUL closing the list;
    // GHND zero-fills the block, which supplies that last NUL and a zero fWide.
    HGLOBAL block = GlobalAlloc(GHND, sizeof(DROPFILES) + path.size() + 2);
    auto* files = static_cast<DROPFILES*>(GlobalLock(block));
    // pFiles is the offset from the header's start to the first path.
    files->pFiles = sizeof(DROPFILES);
    std::memcpy(reinterpret_cast<char*>(files) + sizeof(DROPFILES), path.c_str(), path.size() + 1);
    GlobalUnlock(block);
    BoxRecorder boxes({answer});
    // The first round answers IDCANCEL and must not reach the engine; the second answers IDOK.
    SendMessageA(list->hwnd, WM_DROPFILES, reinterpret_cast<WPARAM>(block), 0);
    // Each drop asks exactly one question.
    EXPECT_EQ(1u, boxes.boxes.size());
  }
  ASSERT_EQ(1u, calls.size());
  EXPECT_EQ(std::vector<std::string>{path}, calls[0].names);
  // Dropped files arrive as full paths with no source directory.
  EXPECT_EQ("", calls[0].sourceDir);
  EXPECT_EQ(dir, calls[0].targetDir);
  EXPECT_EQ(2u, calls[0].flags);
  // Shift moves: the same hand-over with the move bit.
  list->Apply(CopyDroppedFiles(list->MakeRequest(), {path}, true));
  ASSERT_EQ(2u, calls.size());
  // The move argument adds 1 to the flags: 2 becomes 3.
  EXPECT_EQ(3u, calls[1].flags);
}

}  // namespace
