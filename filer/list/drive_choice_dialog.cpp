/*
 * Shows a modal list of drive letters taken from the GetLogicalDrives bit mask, keeping either the
 * present or the unused letters, with the caller's letter preselected. OK or a double-click copies
 * the selected line's first character back into that letter. AskDrive runs the dialog and reports
 * success only for OK with an upper-case letter.
 */
#include "filer/list/drive_choice_dialog.h"

#include <windows.h>

#include "filer/list/tree_dialog_ids.h"
#include "framework/w_dlg.h"

namespace {

class DriveChoiceDialog : public W_ModalDlg {
 public:
  DriveChoiceDialog(W_Win* owner, const char* caption, char* letter, DriveListing listing)
      : W_ModalDlg("DialogTreeDrive", owner), caption_(caption), letter_(letter), listing_(listing) {}

  void SetupDialog() override {
    SetWindowTextA(hwnd, caption_);
    HWND list = GetDlgItem(hwnd, IDC_TREE_DRIVES);
    const DWORD drives = GetLogicalDrives();
    for (char c = 'A'; c <= 'Z'; ++c) {
      // Bit 0 of the mask is A:, so 'C' tests 1u << 2.
      const bool present = (drives & (1u << (c - 'A'))) != 0;
      if (present != (listing_ == DriveListing::kPresent)) continue;
      const char line[] = {c, ':', '\0'};
      const LRESULT at = SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
      if (*letter_ == c) SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(at), 0);
    }
    // When the caller's letter was not listed, the first line is selected so that OK has a line to
    // read.
    if (SendMessageA(list, LB_GETCURSEL, 0, 0) == LB_ERR) SendMessageA(list, LB_SETCURSEL, 0, 0);
    startFocusId = IDC_TREE_DRIVES;
  }

  int OnCommand(int id, int notifyCode, LRESULT* result) override {
    // A double-click on a line is handled exactly as OK.
    if (id == IDC_TREE_DRIVES && notifyCode == LBN_DBLCLK) id = IDOK;
    if (id == IDOK) {
      HWND list = GetDlgItem(hwnd, IDC_TREE_DRIVES);
      const LRESULT at = SendMessageA(list, LB_GETCURSEL, 0, 0);
      char line[8] = {};
      // With no selection or a line too long for the 8-byte buffer, the command returns before the
      // base handler sees IDOK, and LB_GETTEXT never writes past the buffer.
      if (at == LB_ERR || SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(at), 0) >= static_cast<LRESULT>(sizeof line))
        return 1;
      SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(line));
      *letter_ = line[0];
    }
    return W_ModalDlg::OnCommand(id, notifyCode, result);
  }

 private:
  const char* caption_;
  char* letter_;
  DriveListing listing_;
};

}  // namespace

bool AskDrive(W_Win* owner, const char* caption, char* letter, DriveListing listing) {
  DriveChoiceDialog dialog(owner, caption, letter, listing);
  return dialog.Create() && dialog.result == IDOK && *letter >= 'A' && *letter <= 'Z';
}
