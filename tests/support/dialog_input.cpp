/*
 * Drives dialog controls through window messages as user input would. Selections are set and then
 * announced with the matching WM_COMMAND notification, and buttons get BM_CLICK. The file-dialog
 * helpers fill whichever name field exists and post OK, so the dialog closes inside its own modal
 * loop.
 */
#include "tests/support/dialog_input.h"

namespace test_support {

namespace {

// Setting the selection alone notifies nothing, so WM_COMMAND follows with the id, the
// notification code and the control's handle.
void Choose(HWND dialog, int id, UINT select, int notification, int index) {
  SendDlgItemMessageA(dialog, id, select, index, 0);
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, notification),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

}  // namespace

void Click(HWND dialog, int id) { SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

std::string ItemText(HWND dialog, int id) {
  char text[1024] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

std::string WindowText(HWND window) {
  char text[2048] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

void ChooseListItem(HWND dialog, int id, int index) { Choose(dialog, id, LB_SETCURSEL, LBN_SELCHANGE, index); }

void ChooseComboItem(HWND dialog, int id, int index) { Choose(dialog, id, CB_SETCURSEL, CBN_SELCHANGE, index); }

int FindListLine(HWND dialog, int id, const std::string& prefix) {
  int count = static_cast<int>(SendDlgItemMessageA(dialog, id, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i)
    if (ListLine(dialog, id, i).compare(0, prefix.size(), prefix) == 0) return i;
  return -1;
}

std::string ListLine(HWND dialog, int id, int index) {
  char line[512] = {};
  LRESULT length = SendDlgItemMessageA(dialog, id, LB_GETTEXTLEN, index, 0);
  // A line of 512 characters or more, or an index the list rejects (LB_ERR is negative), gives ""
  // so LB_GETTEXT never writes past the buffer.
  if (length < 0 || length >= static_cast<LRESULT>(sizeof line)) return "";
  SendDlgItemMessageA(dialog, id, LB_GETTEXT, index, reinterpret_cast<LPARAM>(line));
  return line;
}

bool SetFileDialogName(HWND fileDialog, const std::string& name) {
  // The explorer-style dialogs keep the name in a combo box (cmb13), older ones in an edit (edt1).
  bool found = false;
  for (int id : {0x47C, 0x480}) {
    if (!GetDlgItem(fileDialog, id)) continue;
    SetDlgItemTextA(fileDialog, id, name.c_str());
    found = true;
  }
  return found;
}

bool AcceptFileDialog(HWND fileDialog, const std::string& name) {
  if (!SetFileDialogName(fileDialog, name)) return false;
  // Posted, not sent, so this returns at once and can be called from a step running inside the
  // dialog's modal loop.
  PostMessageA(fileDialog, WM_COMMAND, IDOK, 0);
  return true;
}

}  // namespace test_support
