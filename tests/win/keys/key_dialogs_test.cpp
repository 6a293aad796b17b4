/*
 * Drives the key customisation dialog and the key help dialog with ModalScript steps that run
 * while each dialog is modal, as a user would: ticking the Ctrl box, choosing list and combo items
 * and accepting file dialogs. BoxRecorder catches message boxes, answers them in the order given
 * and keeps their text, caption and flags. CustomizeRun wraps CustomizeKeys with a scratch
 * directory and the default map active, while ActiveMapGuard puts the process's active map back
 * afterwards. Results are checked against the dialog's map, the active map and the raw bytes of
 * the key map files.
 */
#include <gtest/gtest.h>

#include "core/key_layout.h"
#include "filer/app/key_customize_dialog.h"
#include "filer/app/key_dialog_ids.h"
#include "filer/app/key_help_dialog.h"
#include "filer/app/keymap.h"
#include "tests/support/box_recorder.h"
#include "tests/support/dialog_input.h"
#include "tests/support/modal_script.h"
#include "tests/support/scratch.h"

namespace {

using test_support::AcceptFileDialog;
using test_support::BoxRecorder;
using test_support::ChooseComboItem;
using test_support::ChooseListItem;
using test_support::FindDialog;
using test_support::FindListLine;
using test_support::ListLine;
using test_support::ModalScript;
using test_support::ReadFileBytes;
using test_support::ScratchDir;
using test_support::WriteFileBytes;

// The map's kKeyMapSize raw bytes, the form the tests compare key map files against.
std::string Image(const KeyMap& map) {
  return std::string(reinterpret_cast<const char*>(map.image), kKeyMapSize);
}

// The map the scripted user should produce: the defaults with Ctrl+C in the Ctrl plane bound to
// 0xB406.
KeyMap WithCtrlCDeleting() {
  KeyMap map = DefaultKeyMap();
  map.Bind(SlotOfKey('C', kPlaneCtrl), 0xB406);
  return map;
}

// Keeps the process's active map as it was before a test.
struct ActiveMapGuard {
  // Copied when the guard is built, and written back when it goes out of scope.
  KeyMap saved = ActiveKeyMap();
  ~ActiveMapGuard() { ActiveKeyMap() = saved; }
};

// The steps of a user who ticks Ctrl, picks C among the letters and binds it to "ファイル削除".
void AddBindCtrlCToDelete(ModalScript& script, HWND* dialog, std::string* lineBefore, std::string* lineAfter) {
  // The first step waits for the dialog; the second reads the Ctrl+C line before and after the
  // command is chosen. The list and combo indexes depend on the order the dialog fills them in.
  script.Then([=] { return (*dialog = FindDialog()) != nullptr; })
      .Then([=] {
        SendDlgItemMessageA(*dialog, IDC_KEY_CTRL, BM_CLICK, 0, 0);
        ChooseListItem(*dialog, IDC_KEY_CATEGORIES, 0);
        int c = FindListLine(*dialog, IDC_KEY_KEYS, "Ctrl+C\t");
        ChooseListItem(*dialog, IDC_KEY_KEYS, c);
        *lineBefore = ListLine(*dialog, IDC_KEY_KEYS, c);
        ChooseComboItem(*dialog, IDC_KEY_GROUPS, 2);
        ChooseListItem(*dialog, IDC_KEY_COMMANDS, 6);
        *lineAfter = ListLine(*dialog, IDC_KEY_KEYS, c);
        return true;
      });
}

// A run of the customisation as the main window starts it: a fresh program directory, the
// default map active, the key map file named below the directory, and the user binding Ctrl+C
// as the first steps of the script.
struct CustomizeRun {
  // Makes the default map active, so CustomizeKeys always starts from the same map.
  CustomizeRun(const char* scratch, const char* keyMapName) : dir(ScratchDir("keys", scratch)) {
    ActiveKeyMap() = DefaultKeyMap();
    snprintf(keyMapFile, sizeof keyMapFile, "%s\\%s", dir.c_str(), keyMapName);
    // Later steps added by each test run after the binding steps.
    AddBindCtrlCToDelete(script, &hwnd, &before, &after);
  }
  // Runs CustomizeKeys with the script acting inside it; false when the script timed out.
  bool Run(bool* ok) {
    return script.Run([&] { *ok = CustomizeKeys(nullptr, dir.c_str(), keyMapFile, sizeof keyMapFile); });
  }
  ActiveMapGuard guard;  // first: it keeps the map from before the run
  std::string dir;
  // Passed with its size, so CustomizeKeys can write a new file name back into it, as the save-as
  // test checks.
  char keyMapFile[304];
  HWND hwnd = nullptr;
  std::string before, after;
  ModalScript script;
};

TEST(KeyCustomizeDialog, BindsAKeyInTheChosenPlaneOnlyOnTheCopy) {
  std::string dir = ScratchDir("keys", "dlgbind");
  KeyMap original = DefaultKeyMap();
  // The dialog gets a copy of original; the check at the end shows the original stays untouched.
  KeyCustomizeDlg dialog(nullptr, original, dir.c_str(), (dir + "\\mine.key").c_str());
  HWND hwnd = nullptr;
  std::string before, after, fileLabel;
  ModalScript script;
  AddBindCtrlCToDelete(script, &hwnd, &before, &after);
  script.Then([&] {
    char text[300] = {};
    GetDlgItemTextA(hwnd, IDC_KEY_FILE_NAME, text, sizeof text);
    fileLabel = text;
    PostMessageA(hwnd, WM_COMMAND, IDOK, 0);
    return true;
  });
  BoxRecorder boxes;
  ASSERT_TRUE(script.Run([&] { dialog.Create(); }));
  EXPECT_EQ(IDOK, dialog.result);
  // The default binding of Ctrl+C, which the chosen command replaces.
  EXPECT_EQ("Ctrl+C\t１画面後へ", before);
  EXPECT_EQ("Ctrl+C\tファイル削除", after);
  EXPECT_EQ(dir + "\\mine.key", fileLabel);
  EXPECT_TRUE(dialog.Map() == WithCtrlCDeleting());
  EXPECT_TRUE(original == DefaultKeyMap());
  EXPECT_TRUE(boxes.boxes.empty()) << "no question for a file of the user's own";
}

TEST(KeyCustomizeDialog, CancelChangesNothing) {
  // Cancel returns false, leaves the active map at the defaults and writes no file; ReadFileBytes
  // reports through its second argument whether the file exists.
  CustomizeRun run("dlgcancel", "config\\Tovak.key");
  run.script.Then([&] { return PostMessageA(run.hwnd, WM_COMMAND, IDCANCEL, 0) != 0; });
  bool ok = true;
  ASSERT_TRUE(run.Run(&ok));
  EXPECT_FALSE(ok);
  EXPECT_EQ("Ctrl+C\tファイル削除", run.after) << "the copy was changed";
  EXPECT_TRUE(ActiveKeyMap() == DefaultKeyMap());
  bool written = true;
  ReadFileBytes(run.keyMapFile, &written);
  EXPECT_FALSE(written);
}

TEST(KeyCustomizeDialog, OkOnTheShippedFileAsksAndNoKeepsTheNameAndApplies) {
  // The name is given in different case, yet the question still appears and shows the directory
  // and file name in their usual case.
  CustomizeRun run("dlgshipped", "CONFIG\\tovak.KEY");
  // The directory must exist so that keeping the shipped name can still write the file.
  CreateDirectoryA((run.dir + "\\config").c_str(), nullptr);
  std::string shipped = run.keyMapFile;
  run.script.Then([&] { return PostMessageA(run.hwnd, WM_COMMAND, IDOK, 0) != 0; });
  // Answers the save-under-another-name question with No.
  BoxRecorder boxes({IDNO});
  bool ok = false;
  ASSERT_TRUE(run.Run(&ok));
  EXPECT_TRUE(ok);
  ASSERT_EQ(1u, boxes.boxes.size());
  EXPECT_EQ("バージョンアップ時にキーマップファイルを誤って上書きしないように\n"
            "別名でのキーマップファイルの保存をお勧めします。\n\n【 config\\Tovak.key 】\n\n別名で保存しますか？",
            boxes.boxes[0].text);
  EXPECT_EQ("Tovak Key Custmize", boxes.boxes[0].caption);
  EXPECT_EQ(UINT(MB_YESNO | MB_ICONINFORMATION), boxes.boxes[0].flags);
  EXPECT_EQ(shipped, run.keyMapFile);
  EXPECT_TRUE(ActiveKeyMap() == WithCtrlCDeleting());
  EXPECT_EQ(Image(WithCtrlCDeleting()), ReadFileBytes(shipped));
}

TEST(KeyCustomizeDialog, YesOnTheShippedFileSavesUnderANewNameInTheProgramDirectory) {
  CustomizeRun run("dlgsaveas", "config\\Tovak.key");
  const std::string& dir = run.dir;
  HWND& hwnd = run.hwnd;
  // OK asks the question, Yes opens the save dialog where "mykeys" is typed, and a second OK after
  // the file dialog has closed ends the run.
  run.script.Then([&] { return PostMessageA(hwnd, WM_COMMAND, IDOK, 0) != 0; })
      .Then([&] {
        HWND save = FindDialog(hwnd);
        return save && AcceptFileDialog(save, "mykeys");
      })
      .Then([&] { return !FindDialog(hwnd) && PostMessageA(hwnd, WM_COMMAND, IDOK, 0); });
  BoxRecorder boxes({IDYES});
  bool ok = false;
  ASSERT_TRUE(run.Run(&ok));
  EXPECT_TRUE(ok);
  // After the save the name is no longer the shipped one, so the second OK asks nothing.
  EXPECT_EQ(1u, boxes.boxes.size()) << "asked once; the new name is not the shipped one";
  EXPECT_EQ(dir + "\\mykeys.key", run.keyMapFile);
  EXPECT_EQ(Image(WithCtrlCDeleting()), ReadFileBytes(dir + "\\mykeys.key"));
  bool shippedWritten = true;
  ReadFileBytes(dir + "\\config\\Tovak.key", &shippedWritten);
  EXPECT_FALSE(shippedWritten);
}

TEST(KeyCustomizeDialog, SaveAsKeepsANameEndingInKeyAndLoadReplacesTheCopy) {
  std::string dir = ScratchDir("keys", "dlgfiles");
  KeyMap other = DefaultKeyMap();
  other.Bind(SlotOfKey(kVkF12, kPlanePlain), 0xBD02);
  WriteFileBytes(dir + "\\other.key", Image(other));
  // 100 bytes is shorter than kKeyMapSize, so this file cannot be loaded.
  WriteFileBytes(dir + "\\broken.key", Image(other).substr(0, 100));
  KeyCustomizeDlg dialog(nullptr, DefaultKeyMap(), dir.c_str(), (dir + "\\mine.key").c_str());
  HWND hwnd = nullptr;
  std::string f12Line;
  ModalScript script;
  script.Then([&] { return (hwnd = FindDialog()) != nullptr; })
      .Then([&] { return PostMessageA(hwnd, WM_COMMAND, IDC_KEY_SAVE_AS, 0) != 0; })
      .Then([&] {
        HWND save = FindDialog(hwnd);
        // A name that already ends in ".KEY" in any case is kept as typed; the check of X.KEY.key
        // below shows no second extension is added.
        return save && AcceptFileDialog(save, "X.KEY");
      })
      .Then([&] { return !FindDialog(hwnd) && PostMessageA(hwnd, WM_COMMAND, IDC_KEY_LOAD, 0); })
      .Then([&] {
        HWND open = FindDialog(hwnd);
        return open && AcceptFileDialog(open, dir + "\\broken.key");
      })
      .Then([&] { return !FindDialog(hwnd) && PostMessageA(hwnd, WM_COMMAND, IDC_KEY_LOAD, 0); })
      .Then([&] {
        HWND open = FindDialog(hwnd);
        return open && AcceptFileDialog(open, dir + "\\other.key");
      })
      .Then([&] {
        if (FindDialog(hwnd)) return false;
        ChooseListItem(hwnd, IDC_KEY_CATEGORIES, 3);
        f12Line = ListLine(hwnd, IDC_KEY_KEYS, 11);
        return PostMessageA(hwnd, WM_COMMAND, IDOK, 0) != 0;
      });
  BoxRecorder boxes;
  ASSERT_TRUE(script.Run([&] { dialog.Create(); }));
  bool exists = false;
  EXPECT_EQ(Image(DefaultKeyMap()), ReadFileBytes(dir + "\\X.KEY", &exists));
  EXPECT_TRUE(exists);
  ReadFileBytes(dir + "\\X.KEY.key", &exists);
  EXPECT_FALSE(exists);
  ASSERT_EQ(1u, boxes.boxes.size()) << "the short file is reported";
  // Loading the short file reports it and leaves the dialog's map as it was, so the next load
  // starts from the defaults.
  EXPECT_EQ("キーマップファイルが開けません\n" + dir + "\\broken.key", boxes.boxes[0].text);
  EXPECT_TRUE(dialog.Map() == other);
  EXPECT_EQ(dir + "\\other.key", dialog.FileName());
  EXPECT_EQ("F12\tTovak バージョン情報", f12Line);
}

// "mykeys" saves as mykeys.key: an existing file of that name is asked about first, whatever
// part of its name was typed; No keeps it and offers the save dialog again.
TEST(KeyCustomizeDialog, SaveAsOverAnExistingKeyMapAsksFirst) {
  const struct Case {
    const char* typed;
    const char* asked;      // the name the question shows
    int answer;             // to the overwrite question
    const char* nextTyped;  // typed in the dialog offered again after No
    const char* savedAs;
  } cases[] = {
      {"mykeys", "mykeys.key", IDNO, "newkeys", "newkeys.key"},
      {"mykeys", "mykeys.key", IDYES, nullptr, "mykeys.key"},
      {"MYKEYS.KEY", "MYKEYS.KEY", IDNO, "newkeys", "newkeys.key"},  // asked once, by the save dialog itself
  };
  KeyMap other = DefaultKeyMap();
  other.Bind(SlotOfKey(kVkF12, kPlanePlain), 0xBD02);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + (c.answer == IDYES ? " yes" : " no"));
    std::string dir = ScratchDir("keys", "dlgsaveover");
    const std::string mine = dir + "\\mykeys.key";
    // mykeys.key holds other, so the checks can tell whether the save overwrote it.
    ASSERT_TRUE(WriteFileBytes(mine, Image(other)));
    KeyCustomizeDlg dialog(nullptr, DefaultKeyMap(), dir.c_str(), (dir + "\\start.key").c_str());
    HWND hwnd = nullptr;
    ModalScript script;
    script.Then([&] { return (hwnd = FindDialog()) != nullptr; })
        .Then([&] { return PostMessageA(hwnd, WM_COMMAND, IDC_KEY_SAVE_AS, 0) != 0; })
        .Then([&] {
          HWND save = FindDialog(hwnd);
          return save && AcceptFileDialog(save, c.typed);
        });
    if (c.nextTyped)
      script.Then([&] {
        HWND save = FindDialog(hwnd);
        return save && AcceptFileDialog(save, c.nextTyped);
      });
    script.Then([&] { return !FindDialog(hwnd) && PostMessageA(hwnd, WM_COMMAND, IDOK, 0); });
    // One answer, given to the overwrite question.
    BoxRecorder boxes({c.answer});
    ASSERT_TRUE(script.Run([&] { dialog.Create(); }));
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ("同名のファイルが存在します。上書きで保存しますか？\n" + dir + "\\" + c.asked, boxes.boxes[0].text);
    EXPECT_EQ("ファイルの上書き確認", boxes.boxes[0].caption);
    EXPECT_EQ(UINT(MB_YESNO), boxes.boxes[0].flags);
    // Yes overwrites mykeys.key with the dialog's default map; No leaves other in it.
    EXPECT_EQ(c.answer == IDYES ? Image(DefaultKeyMap()) : Image(other), ReadFileBytes(mine))
        << "the existing key map";
    EXPECT_EQ(dir + "\\" + c.savedAs, dialog.FileName());
    EXPECT_EQ(Image(DefaultKeyMap()), ReadFileBytes(dir + "\\" + c.savedAs));
  }
}

TEST(KeyHelpDialog, ListsEveryBoundKeyAndItsHelpButtonAsksForTheHelpFile) {
  KeyMap map = WithCtrlCDeleting();
  // 0xC001 has no text in the command table, so the help list shows it as hex.
  map.Bind(SlotOfKey('A', kPlaneShift), 0xC001);  // not in the table
  int lines = 0;
  std::vector<std::string> seen;
  ModalScript script;
  script.Then([&] {
    HWND dialog = FindDialog();
    if (!dialog) return false;
    lines = static_cast<int>(SendDlgItemMessageA(dialog, IDC_KEY_HELP_LIST, LB_GETCOUNT, 0, 0));
    // F12 has no binding in this map, so its line is missing and "" is expected; ";(ｾﾐｺﾛﾝ)" checks
    // a key shown with its own label.
    for (const char* prefix : {"Ctrl+C\t", "F1\t", "Shift+A\t", "F12\t", ";(ｾﾐｺﾛﾝ)\t"}) {
      int at = FindListLine(dialog, IDC_KEY_HELP_LIST, prefix);
      seen.push_back(at < 0 ? "" : ListLine(dialog, IDC_KEY_HELP_LIST, at));
    }
    // The help-file button closes the dialog, and ShowKeyHelp returns 0xBD01.
    return PostMessageA(dialog, WM_COMMAND, IDC_KEY_HELP_FILE, 0) != 0;
  });
  int result = 0;
  ASSERT_TRUE(script.Run([&] { result = ShowKeyHelp(nullptr, map); }));
  EXPECT_EQ(0xBD01, result);
  // Ctrl+C already has a default binding, so rebinding it adds no line; only Shift+A adds one.
  EXPECT_EQ(146, lines) << "the 145 default bindings and Shift+A";
  EXPECT_EQ((std::vector<std::string>{"Ctrl+C\tファイル削除", "F1\t簡易操作ヘルプ", "Shift+A\t0xC001", "",
                                      ";(ｾﾐｺﾛﾝ)\t画面末尾へ"}),
            seen);
  ModalScript closeWithOk;
  closeWithOk.Then([&] {
    HWND dialog = FindDialog();
    return dialog && PostMessageA(dialog, WM_COMMAND, IDOK, 0);
  });
  ASSERT_TRUE(closeWithOk.Run([&] { result = ShowKeyHelp(nullptr, map); }));
  // Closing with OK returns 0 rather than a command.
  EXPECT_EQ(0, result);
}

}  // namespace
