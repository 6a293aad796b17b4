/*
 * Shows a modal dialog whose three radio buttons stand for replace-when-newer, always-replace and
 * keep-existing, with the caller's method preselected, and returns the user's pick. kChoices is
 * the single table that both SetupDialog and TransferOut use, so button ids and method values stay
 * paired.
 */
#include "filer/archive/overwrite_packed_dialog.h"

#include "core/archive_command_line.h"
#include "filer/archive/archive_dialog_ids.h"
#include "framework/w_dlg.h"

namespace archivers {

namespace {

constexpr W_RadioValue kChoices[] = {
    {IDC_OVWPACK_NEWER, archive_cmd::kReplaceWhenNewer},
    {IDC_OVWPACK_ALWAYS, archive_cmd::kAlwaysReplace},
    {IDC_OVWPACK_KEEP, archive_cmd::kKeepExisting},
};

class OverwritePackedDialog : public W_ModalDlg {
 public:
  OverwritePackedDialog(W_Win* owner, const char* names, int method)
      : W_ModalDlg("DialogCheckOverWritePacked", owner), method(method), names_(names) {}

  void SetupDialog() override {
    SetDlgItemTextA(hwnd, IDC_OVWPACK_NAMES, names_ ? names_ : "");
    W_CheckRadioValue(hwnd, kChoices, method);
    startFocusId = IDC_OVWPACK_NEWER;
    // Focus goes to the button whose value equals method; when no row matches, focus stays on the
    // newer button.
    for (const W_RadioValue& c : kChoices)
      if (c.value == method) startFocusId = c.id;
  }
  void TransferOut() override {
    W_ModalDlg::TransferOut();
    method = W_CheckedRadioValue(hwnd, kChoices, method);
  }

  int method;

 private:
  const char* names_;
};

}  // namespace

int AskOverwritePacked(HWND owner, const char* names, int method) {
  OverwritePackedDialog dialog(W_Win::GetWin(owner), names, method);
  // A failed Create or any end but OK returns 0; otherwise the value TransferOut read from the
  // buttons is returned.
  if (!dialog.Create() || dialog.result != IDOK) return 0;
  return dialog.method;
}

}  // namespace archivers
