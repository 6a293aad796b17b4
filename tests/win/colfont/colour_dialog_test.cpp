// The colour settings dialog driven as a user would: pick a line, open the system's colour
// dialog from "変更", type the colour there, and close both.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/settings_record.h"
#include "filer/app/colour_dialog.h"
#include "filer/app/colour_dialog_ids.h"
#include "framework/w_app.h"
#include "tests/shared/screenshot.h"
#include "tests/support/dialog_input.h"
#include "tests/support/modal_script.h"

namespace {

using test_support::ChooseListItem;
using test_support::FindDialog;
using test_support::FindListLine;
using test_support::ModalScript;

// The red, green and blue fields of the system colour dialog.
constexpr int kRedEdit = 706, kGreenEdit = 707, kBlueEdit = 708;

Settings Defaults() {
  Settings s;
  SetSettingsDefaults(&s, "T:\\", ScreenRect{0, 0, 1024, 768});
  return s;
}

bool SameBytes(const Settings& a, const Settings& b) { return memcmp(&a, &b, sizeof a) == 0; }

// A run of the dialog on a copy of the settings with the steps of a test acting in it.
struct ColourRun {
  Settings before = Defaults();
  Settings settings = before;
  HWND dialog = nullptr;
  HWND system = nullptr;
  ModalScript script;
  bool ok = false;

  ColourRun() {
    if (!W_TheApp.instance) W_TheApp.instance = GetModuleHandleA(nullptr);
    script.Then([this] { return (dialog = FindDialog()) != nullptr; });
  }
  // Selects the line of the name; a missing line fails the step (and so the run).
  ColourRun& Select(const std::string& name) {
    script.Then([this, name] {
      const int line = FindListLine(dialog, IDC_COLOUR_LIST, name);
      EXPECT_GE(line, 0) << name;
      if (line >= 0) ChooseListItem(dialog, IDC_COLOUR_LIST, line);
      return line >= 0;
    });
    return *this;
  }
  // Presses a button of our dialog that opens nothing modal.
  ColourRun& Press(int id) {
    script.Then([this, id] {
      test_support::Click(dialog, id);
      return true;
    });
    return *this;
  }
  // "変更", then in the system dialog the colour typed into its fields and OK (or Cancel).
  ColourRun& ChangeTo(COLORREF colour, bool accept = true) {
    script.Then([this] { return PostMessageA(dialog, WM_COMMAND, IDC_COLOUR_CHANGE, 0) != 0; })
        .Then([this] { return (system = FindDialog(dialog)) != nullptr; })
        .Then([this, colour, accept] {
          SetDlgItemInt(system, kRedEdit, GetRValue(colour), FALSE);
          SetDlgItemInt(system, kGreenEdit, GetGValue(colour), FALSE);
          SetDlgItemInt(system, kBlueEdit, GetBValue(colour), FALSE);
          return PostMessageA(system, WM_COMMAND, accept ? IDOK : IDCANCEL, 0) != 0;
        })
        .Then([this] { return FindDialog(dialog) == nullptr; });
    return *this;
  }
  ColourRun& Then(ModalScript::Step step) {
    script.Then(std::move(step));
    return *this;
  }
  // Ends our dialog with the button and runs everything; false when the script got stuck.
  bool Close(int button) {
    script.Then([this, button] { return PostMessageA(dialog, WM_COMMAND, button, 0) != 0; });
    return script.Run([this] { ok = RunColourDialog(nullptr, &settings); });
  }
};

struct ChangeCase {
  const char* line;
  uint32_t Settings::*field;
  COLORREF colour;
};

class ColourChange : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(ColourChange, OnlyTheSelectedColourTakesTheValueTyped) {
  const ChangeCase& c = GetParam();
  ColourRun run;
  run.Select(c.line).ChangeTo(c.colour);
  ASSERT_TRUE(run.Close(IDOK));
  EXPECT_TRUE(run.ok);
  EXPECT_EQ(c.colour, run.settings.*c.field);
  Settings expected = run.before;
  expected.*c.field = c.colour;
  EXPECT_TRUE(SameBytes(expected, run.settings)) << "another setting changed";
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ColourChange,
    ::testing::Values(ChangeCase{"情報一覧：見出し", &Settings::ColorInfoTitle, RGB(18, 52, 86)},
                      ChangeCase{"ファイル一覧：隠しファイル", &Settings::ColorHidden, RGB(255, 1, 128)},
                      ChangeCase{"ファイル一覧：ユーザー12", &Settings::ColorUser12, RGB(0, 0, 0)},
                      ChangeCase{"ファイル一覧：背景（リストファイル）", &Settings::ColorLgBack, RGB(7, 200, 33)}));

TEST(ColourDialog, ListsEveryColourOnceUnderItsCaption) {
  ColourRun run;
  std::string caption;
  int lines = 0;
  run.Then([&] {
    char text[64] = {};
    GetWindowTextA(run.dialog, text, sizeof text);
    caption = text;
    lines = static_cast<int>(SendDlgItemMessageA(run.dialog, IDC_COLOUR_LIST, LB_GETCOUNT, 0, 0));
    return true;
  });
  ASSERT_TRUE(run.Close(IDCANCEL));
  EXPECT_EQ("色設定", caption);
  EXPECT_EQ(9 + 24, lines);
}

TEST(ColourDialog, CancelInTheSystemDialogChangesNothing) {
  ColourRun run;
  run.Select("ファイル一覧：マーク").ChangeTo(RGB(1, 2, 3), false);
  ASSERT_TRUE(run.Close(IDOK));
  EXPECT_TRUE(run.ok);
  EXPECT_TRUE(SameBytes(run.before, run.settings));
}

TEST(ColourDialog, CancelReturnsFalseAndKeepsTheSettings) {
  ColourRun run;
  run.Select("ファイル一覧：ディレクトリ").ChangeTo(RGB(9, 9, 9));
  ASSERT_TRUE(run.Close(IDCANCEL));
  EXPECT_FALSE(run.ok);
  EXPECT_TRUE(SameBytes(run.before, run.settings));
}

TEST(ColourDialog, DefaultButtonPutsBackTheDefaultOfTheSelectedColourOnly) {
  ColourRun run;
  run.before.ColorExec = RGB(1, 1, 1);
  run.before.ColorPkBack = RGB(2, 2, 2);
  run.settings = run.before;
  run.Select("ファイル一覧：背景（圧縮ファイル内）").Press(IDC_COLOUR_DEFAULT);
  ASSERT_TRUE(run.Close(IDOK));
  EXPECT_TRUE(run.ok);
  EXPECT_EQ(Defaults().ColorPkBack, run.settings.ColorPkBack);
  EXPECT_EQ(RGB(1, 1, 1), run.settings.ColorExec);
}

// The sample's background away from its words, as the dialog shows it.
COLORREF SampleBackground(HWND dialog) {
  HWND sample = GetDlgItem(dialog, IDC_COLOUR_SAMPLE);
  UpdateWindow(sample);
  RECT r;
  GetClientRect(sample, &r);
  HDC dc = GetDC(sample);
  const COLORREF colour = GetPixel(dc, r.right - 4, r.bottom - 4);
  ReleaseDC(sample, dc);
  return colour;
}

// Pictures for people to look at: the dialog as it opens, and after a background was changed
// (the sample shows the file-list colours on the selected background).
TEST(ColourDialog, Screenshots) {
  ColourRun run;
  run.before.ColorBack = RGB(10, 70, 30);
  run.settings = run.before;
  COLORREF opened = CLR_INVALID, changed = CLR_INVALID;
  run.Then([&] {
    opened = SampleBackground(run.dialog);
    test_screenshot::Save(run.dialog, "colour_dialog");
    return true;
  });
  run.Select("ファイル一覧：背景（圧縮ファイル内）").ChangeTo(RGB(0, 0, 96)).Then([&] {
    changed = SampleBackground(run.dialog);
    test_screenshot::Save(run.dialog, "colour_dialog_archive_back");
    return true;
  });
  ASSERT_TRUE(run.Close(IDCANCEL));
  EXPECT_EQ(RGB(10, 70, 30), opened) << "the list background";
  EXPECT_EQ(RGB(0, 0, 96), changed) << "the background just chosen";
}

}  // namespace
