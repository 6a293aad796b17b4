/*
 * Tests the sort dialogs by running each one modally and driving it from inside its own message
 * loop. WithDialog stores the test's action and the start time in g_action and g_started, arms a
 * thread timer, then runs the dialog. The timer callback Drive finds the visible dialog and hands
 * it to the action, which reads controls, sets them and presses a button. Each test then checks
 * what the dialog showed and what it wrote back: SortOptions for RunSortDialog, Settings for
 * RunDefaultSortDialog. WithDialog must arm the timer before the run starts, because the run does
 * not return until the dialog closes.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "core/listing_settings.h"
#include "core/settings_record.h"
#include "filer/list/sort_dialog_ids.h"
#include "filer/list/sort_dialogs.h"
#include "framework/w_app.h"

namespace {

// Runs `action` on the dialog once its modal loop runs; a dialog still open after a few
// seconds is cancelled so that a broken test cannot hang.
std::function<void(HWND)> g_action;
// Tick count when the timer was armed. Drive stops polling after more than 5000 ms; the DWORD
// subtraction stays correct across a tick-count wrap.
DWORD g_started;

// EnumThreadWindows callback that looks for the first visible window of the standard dialog class
// "#32770". It stores that window through `found` and returns FALSE to end the enumeration.
BOOL CALLBACK FindDialog(HWND w, LPARAM found) {
  char cls[16];
  GetClassNameA(w, cls, sizeof cls);
  if (strcmp(cls, "#32770") == 0 && IsWindowVisible(w)) {
    *reinterpret_cast<HWND*>(found) = w;
    return FALSE;
  }
  return TRUE;
}

// Runs as a thread timer inside the dialog's modal loop, which dispatches WM_TIMER. The timer is
// killed before the action runs, so the action runs only once even if it pumps messages. On
// timeout the timer is killed and the dialog is left open.
void CALLBACK Drive(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND dialog = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindDialog, reinterpret_cast<LPARAM>(&dialog));
  if (dialog) {
    KillTimer(nullptr, timer);
    g_action(dialog);
  } else if (GetTickCount() - g_started > 5000) {
    KillTimer(nullptr, timer);
  }
}

// The timer has no window and id 0, so the system picks its id and Drive receives that id. The
// return value is whatever `run` returns, which is the dialog's result.
template <typename Run>
bool WithDialog(std::function<void(HWND)> action, Run run) {
  if (!W_TheApp.instance) W_TheApp.instance = GetModuleHandleA(nullptr);
  g_action = std::move(action);
  g_started = GetTickCount();
  SetTimer(nullptr, 0, 30, Drive);
  return run();
}

void Press(HWND dialog, int id) { SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
void Check(HWND dialog, int id, UINT state) { CheckDlgButton(dialog, id, state); }
void Radio(HWND dialog, int first, int last, int id) { CheckRadioButton(dialog, first, last, id); }

// All fields start at zero, then the grouping flags are set. The tests show what the values mean:
// 1 shows a box as checked, and an indeterminate box is saved as 2 (SortExe in the last test).
Settings DefaultLikeSettings() {
  Settings s;
  memset(&s, 0, sizeof s);
  s.SortDirec = s.SortSystem = s.SortHidden = s.SortRDOnly = s.SortPacked = s.SortLog = s.SortExe = 1;
  s.SortUser01 = s.SortUser12 = 1;
  s.SortFileAtr = 1;
  strcpy(s.SortExecStr, "EXE;COM");
  strcpy(s.SortUserS01, "HLP");
  return s;
}

TEST(SortDialog, ShowsTheValuesAndReturnsTheChoices) {
  const Settings settings = DefaultLikeSettings();
  SortOptions options = SortOptionsOf(settings);
  std::string caption, exeList;
  UINT hiddenBefore = 0;
  ASSERT_TRUE(WithDialog(
      [&](HWND d) {
        char text[64];
        GetWindowTextA(d, text, sizeof text);
        caption = text;
        GetDlgItemTextA(d, IDC_SORT_EXT_EXE, text, sizeof text);
        exeList = text;
        hiddenBefore = IsDlgButtonChecked(d, IDC_SORT_GROUP_HIDDEN);
        // The six method radios run from METHOD_FIRST to FIRST+5; each id is FIRST plus the
        // sort-type value.
        Radio(d, IDC_SORT_METHOD_FIRST, IDC_SORT_METHOD_FIRST + 5, IDC_SORT_METHOD_FIRST + SortByDate);
        Radio(d, IDC_SORT_ASCENDING, IDC_SORT_DESCENDING, IDC_SORT_DESCENDING);
        // Indeterminate moves Hidden to groupLast, FIRST+2 becomes UserClass(3), and unchecking
        // System removes it. That leaves Directory and ReadOnly as groupFirst's only attributes.
        Check(d, IDC_SORT_GROUP_HIDDEN, BST_INDETERMINATE);
        Check(d, IDC_SORT_GROUP_USER_FIRST + 2, BST_CHECKED);
        Check(d, IDC_SORT_GROUP_SYSTEM, BST_UNCHECKED);
        Press(d, IDOK);
      },
      [&] { return RunSortDialog(nullptr, &options, settings); }));
  EXPECT_EQ("並べ替え", caption);
  EXPECT_EQ("EXE;COM", exeList);
  EXPECT_EQ(UINT(BST_CHECKED), hiddenBefore);
  EXPECT_EQ(SortByDate, options.sortType);
  EXPECT_TRUE(options.descending);
  EXPECT_EQ(uint32_t(AttrHidden), options.groupLast.attributes);
  EXPECT_EQ(uint32_t(AttrDirectory | AttrReadOnly), options.groupFirst.attributes);
  EXPECT_TRUE(options.groupFirst.classes & UserClass(3));
}

TEST(SortDialog, ResetReloadsFromTheSettingsAndCancelKeepsTheValues) {
  const Settings settings = DefaultLikeSettings();
  SortOptions options = SortOptionsOf(settings);
  options.sortType = SortBySize;
  options.groupFirst = options.groupLast = GroupBits{};
  UINT dirAfterReset = 0, sizeAfterReset = 0;
  EXPECT_FALSE(WithDialog(
      [&](HWND d) {
        // Reset reloads the controls from `settings`, not from `options`. So the directory box
        // comes back checked and the size radio is cleared, even though options held SortBySize
        // and empty groups.
        Press(d, IDC_SORT_RESET);
        dirAfterReset = IsDlgButtonChecked(d, IDC_SORT_GROUP_DIR);
        sizeAfterReset = IsDlgButtonChecked(d, IDC_SORT_METHOD_FIRST + SortBySize);
        // Cancel makes RunSortDialog return false and leaves options exactly as passed in.
        Press(d, IDCANCEL);
      },
      [&] { return RunSortDialog(nullptr, &options, settings); }));
  EXPECT_EQ(UINT(BST_CHECKED), dirAfterReset);
  EXPECT_EQ(UINT(BST_UNCHECKED), sizeAfterReset);
  EXPECT_EQ(SortBySize, options.sortType);
  EXPECT_FALSE(options.groupFirst.Any());
}

TEST(DefaultSortDialog, WritesTheSettingsWithDirTopAndExtensionLists) {
  Settings settings = DefaultLikeSettings();
  ASSERT_TRUE(WithDialog(
      [&](HWND d) {
        Radio(d, IDC_SORT_SYSTEM_TOP, IDC_SORT_DIR_TOP, IDC_SORT_DIR_TOP);
        // USER_FIRST+1 is the second user list, which is written to SortUserS02.
        SetDlgItemTextA(d, IDC_SORT_EXT_USER_FIRST + 1, "DOC;表");
        Check(d, IDC_SORT_GROUP_EXE, BST_INDETERMINATE);
        Radio(d, IDC_SORT_METHOD_FIRST, IDC_SORT_METHOD_FIRST + 5, IDC_SORT_METHOD_FIRST + SortNone);
        Press(d, IDOK);
      },
      [&] { return RunDefaultSortDialog(nullptr, &settings); }));
  EXPECT_EQ(1, settings.SortDirTop);
  EXPECT_STREQ("DOC;表", settings.SortUserS02);
  EXPECT_STREQ("EXE;COM", settings.SortExecStr);
  EXPECT_EQ(2, settings.SortExe);
  EXPECT_EQ(SortNone, settings.SortType);
  EXPECT_EQ(1, settings.SortDirec);
}

}  // namespace
