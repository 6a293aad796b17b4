#include "filer/ops/copy_name_dialog.h"

#include "framework/w_dlg.h"

// The framework's string prompt has the same items; only the template differs.
bool AskFileNameDialog(HWND owner, const char* title, const char* label, char* name, size_t size) {
  W_GetStringDlg dialog(W_Win::GetWin(owner), title, label, name, size);
  dialog.templateName = "DialogGetFileName";
  return dialog.Create() && dialog.result == IDOK;
}
