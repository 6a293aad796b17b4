/*
 * Shows a text in the "DialogEditBox" template as a modal dialog, with focus starting on OK; a
 * null text is shown as an empty box.
 */
#include "filer/ops/copy_log_dialog.h"

#include "filer/ops/copy_dialog_ids.h"
#include "framework/w_dlg.h"

namespace {

class TextDialog : public W_ModalDlg {
 public:
  TextDialog(W_Win* parent, const char* text) : W_ModalDlg("DialogEditBox", parent), text_(text) {}
  void SetupDialog() override {
    SetDlgItemTextA(hwnd, IDC_EDITBOX_TEXT, text_ ? text_ : "");
    startFocusId = IDOK;
  }

 private:
  const char* text_;
};

}  // namespace

void ShowTextDialog(HWND owner, const char* text) {
  TextDialog dialog(W_Win::GetWin(owner), text);
  dialog.Create();
}
