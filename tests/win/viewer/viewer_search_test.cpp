// Search, jump and copy in the viewer window, with the dialogs driven as a user would.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "tests/support/box_recorder.h"
#include "tests/support/dialog_input.h"
#include "tests/support/modal_script.h"
#include "tests/support/pump.h"
#include "tests/support/scratch.h"
#include "viewer/text_view.h"
#include "viewer/viewer_commands.h"
#include "viewer/viewer_frame.h"

namespace {

using test_support::BoxRecorder;
using test_support::Click;
using test_support::FindDialog;
using test_support::ModalScript;
using test_support::WaitFor;
using test_support::WriteFileBytes;

// Each test gets a fresh frame over a 200-line file in its own scratch directory, and the body
// runs only once that file has finished loading; TearDown destroys the window before deleting the
// frame.
class ViewerSearch : public testing::Test {
 protected:
  void SetUp() override {
    // The frame needs a module instance, so the one for this executable is taken when none is set
    // yet.
    if (!W_TheApp.instance) W_TheApp.instance = GetModuleHandleA(nullptr);
    dir_ = test_support::ScratchDir("viewer", "search");
    // Row n holds "row n"; rows 50 and 150 hold a word to find.
    std::string text;
    // Every line ends in CRLF, so the view counts 201 rows: the 200 lines and the end row, as the
    // title check below expects.
    for (int i = 1; i <= 200; ++i) text += "row " + std::to_string(i) + (i == 50 || i == 150 ? " Needle" : "") + "\r\n";
    path_ = dir_ + "\\rows.txt";
    ASSERT_TRUE(WriteFileBytes(path_, text));
    commandLine_ = "/P=0,0,640,480 \"" + path_ + "\"";
    frame_ = new ViewerFrame(dir_, commandLine_.c_str());
    ASSERT_NE(nullptr, frame_->hwnd);
    frame_->doNotQuit = 1;
    // Searches and row counts are checked against the whole file, so wait, for up to 10000 ms,
    // until the text mode is on and loading has ended.
    ASSERT_TRUE(WaitFor([&] { return view()->mode() == TextView::kText && !view()->Loading(); }, 10000));
  }
  void TearDown() override {
    if (frame_ && frame_->hwnd) DestroyWindow(frame_->hwnd);
    delete frame_;
  }
  TextView* view() { return frame_->view(); }
  // The row centred for a hit or jump target.
  uint32_t CentredTop(uint32_t row) { return row - view()->VisibleRows() / 2; }

  std::string dir_, path_, commandLine_;
  ViewerFrame* frame_ = nullptr;
};

TEST_F(ViewerSearch, TheFindDialogSearchesDownThenNAndPRepeat) {
  ModalScript script;
  script
      .Then([] {
        HWND dialog = FindDialog();
        // The dialog may not be up yet; return false until it is found.
        if (!dialog) return false;
        // The text is lower case and case matching is off, so "Needle" on rows 50 and 150 still
        // matches.
        SetDlgItemTextA(dialog, IDC_V_FIND_TEXT, "needle");
        EXPECT_EQ(BST_UNCHECKED, IsDlgButtonChecked(dialog, IDC_V_FIND_CASE));
        Click(dialog, IDC_V_FIND_DOWN);
        return true;
      });
  // The command opens the find dialog as a modal loop, and the script acts on that dialog while it
  // is open.
  ASSERT_TRUE(script.Run([&] { SendMessageA(frame_->hwnd, WM_COMMAND, IDM_V_FIND, 0); }));
  EXPECT_EQ(50u, view()->MarkedRow());
  EXPECT_EQ(CentredTop(50), view()->TopRow());
  EXPECT_EQ("needle", std::string(frame_->settings().FindStr));

  // 'N' repeats the search downward from the mark, and 'P' below repeats it upward.
  SendMessageA(view()->hwnd, WM_KEYDOWN, 'N', 1);
  EXPECT_EQ(150u, view()->MarkedRow());
  // A search that finds nothing leaves the mark where it was.
  EXPECT_FALSE(view()->Search(true)) << "past the end";
  EXPECT_EQ(150u, view()->MarkedRow());
  SendMessageA(view()->hwnd, WM_KEYDOWN, 'P', 1);
  EXPECT_EQ(50u, view()->MarkedRow());
  EXPECT_FALSE(view()->Search(false)) << "past the start";
}

TEST_F(ViewerSearch, CaseAndUpwardSearchFromTheWindow) {
  view()->SetFindText("Needle", true);
  view()->ToLastRow();
  EXPECT_TRUE(view()->Search(false));  // up from the row after the last visible one
  EXPECT_EQ(150u, view()->MarkedRow());
  // With case matching on, "NEEDLE" matches nothing, and an empty find text fails even without
  // case matching.
  view()->SetFindText("NEEDLE", true);
  EXPECT_FALSE(view()->Search(true));
  view()->SetFindText("", false);
  EXPECT_FALSE(view()->Search(true));
}

TEST_F(ViewerSearch, JumpTakesADecimalRowAndRefusesOtherInput) {
  BoxRecorder boxes;
  ModalScript script;
  script
      .Then([] {
        HWND dialog = FindDialog();
        if (!dialog) return false;
        EXPECT_EQ("ｼﾞｬﾝﾌﾟ先 行番号(&L) :", test_support::ItemText(dialog, IDC_V_JUMP_LABEL));
        // "12x" is not a decimal number, so OK brings up a message box and the dialog stays open
        // for the next step.
        SetDlgItemTextA(dialog, IDC_V_JUMP_TEXT, "12x");
        Click(dialog, IDOK);
        return true;
      })
      .Then([] {
        HWND dialog = FindDialog();
        if (!dialog) return false;  // still open after the refusal
        SetDlgItemTextA(dialog, IDC_V_JUMP_TEXT, "120");
        Click(dialog, IDOK);
        return true;
      });
  ASSERT_TRUE(script.Run([&] { SendMessageA(frame_->hwnd, WM_COMMAND, IDM_V_JUMP, 0); }));
  // The recorder keeps the message boxes shown while it lives; there must be exactly one, from the
  // refused input.
  ASSERT_EQ(1u, boxes.boxes.size());
  EXPECT_EQ("入力が不適切です", boxes.boxes[0].text);
  EXPECT_EQ(120u, view()->MarkedRow());
  EXPECT_EQ(CentredTop(120), view()->TopRow());
}

// Returns an empty string when there is no CF_TEXT data, and a marker text when the clipboard
// cannot be opened, so the comparison fails with a readable value.
std::string ClipboardText() {
  std::string text;
  if (!OpenClipboard(nullptr)) return "(clipboard refused)";
  if (HANDLE data = GetClipboardData(CF_TEXT)) {
    if (const char* p = static_cast<const char*>(GlobalLock(data))) {
      text = p;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

TEST_F(ViewerSearch, CopyModeSelectsRowsAndCopiesTheirBytes) {
  HWND v = view()->hwnd;
  SendMessageA(v, WM_KEYDOWN, 'C', 1);
  ASSERT_TRUE(view()->CopyMode());
  SendMessageA(v, WM_KEYDOWN, VK_DOWN, 1);  // without Shift the selection is the one row
  EXPECT_EQ(3u, view()->SelectionFirst());
  EXPECT_EQ(3u, view()->SelectionLast());
  EXPECT_EQ(1u, view()->TopRow());
  {
    // Shift and Ctrl are faked in this thread's keyboard state, which the view reads while it
    // handles the key; the saved state is put back so no key stays held afterwards.
    BYTE saved[256], state[256];
    GetKeyboardState(saved);
    memcpy(state, saved, sizeof state);
    state[VK_SHIFT] = 0x80;
    SetKeyboardState(state);
    // Shift+Down extends the selection by two rows, from row 3 to row 5.
    SendMessageA(v, WM_KEYDOWN, VK_DOWN, 1);
    state[VK_SHIFT] = 0;
    state[VK_CONTROL] = 0x80;
    SetKeyboardState(state);
    SendMessageA(v, WM_KEYDOWN, 'C', 1);
    SetKeyboardState(saved);
  }
  EXPECT_EQ(3u, view()->SelectionFirst());
  EXPECT_EQ(5u, view()->SelectionLast());
  EXPECT_EQ("row 3\r\nrow 4\r\nrow 5\r\n", ClipboardText());
  char title[512];
  GetWindowTextA(frame_->hwnd, title, sizeof title);
  // The title shows row 5, the last row of the selection, out of 201.
  EXPECT_EQ("TovView - " + path_ + " [     5/   201]", std::string(title));

  // Through the last row: the copy runs to the end of the data.
  view()->SelectAll();
  ASSERT_TRUE(view()->CopySelection());
  std::string all = ClipboardText();
  EXPECT_EQ(0u, all.find("row 1\r\n"));
  // "row 200\r\n" is 9 bytes, so finding it at size - 9 means the copy ends with the last line.
  EXPECT_EQ(all.size() - 9, all.rfind("row 200\r\n"));

  // A second 'C' leaves copy mode, and copying then fails.
  SendMessageA(v, WM_KEYDOWN, 'C', 1);
  EXPECT_FALSE(view()->CopyMode());
  EXPECT_FALSE(view()->CopySelection());
}

}  // namespace
