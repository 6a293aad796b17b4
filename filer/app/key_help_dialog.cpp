/*
 * Fills and runs the key help dialog. Setup lists each bound key of the given map as a line from
 * FormatKeyBinding. The help file button closes the dialog with kCmdHelpFile as its result, and
 * ShowKeyHelp passes that back.
 */
#include "filer/app/key_help_dialog.h"

#include "core/key_binding_text.h"
#include "core/key_layout.h"
#include "filer/app/key_dialog_ids.h"

KeyHelpDlg::KeyHelpDlg(W_Win* parent, const KeyMap& map) : W_ModalDlg("DialogKeyHelp", parent), map_(map) {}

void KeyHelpDlg::SetupDialog() {
  CommandTable table;
  int tabStop = 80;
  // A single tab stop of 80 dialog units puts a tab in any formatted line at the same column in
  // every entry.
  SendDlgItemMessageA(hwnd, IDC_KEY_HELP_LIST, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&tabStop));
  for (size_t b = 0; b < kKeyBlockCount; ++b) {
    const KeyBlock& block = GetKeyBlock(b);
    for (int plane = 0; plane < kPlaneCount; ++plane) {
      for (int k = 0; k < block.size; ++k) {
        CommandId id = map_.Command(block.Slot(plane, k));
        // Unbound slots are left out.
        if (id == kCmdNone) continue;
        char line[256];
        FormatKeyBinding(line, sizeof line, table, block, plane, k, id);
        SendDlgItemMessageA(hwnd, IDC_KEY_HELP_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
      }
    }
  }
}

int KeyHelpDlg::OnCommand(int id, int notifyCode, LRESULT* result) {
  if (id == IDC_KEY_HELP_FILE) {
    // this-> is needed because the parameter named result hides the dialog's member.
    this->result = kCmdHelpFile;
    Destroy();
    return 1;
  }
  return W_ModalDlg::OnCommand(id, notifyCode, result);
}

int ShowKeyHelp(W_Win* parent, const KeyMap& map) {
  KeyHelpDlg dialog(parent, map);
  // A dialog that could not be created reports 0, the same as closing it without asking for the
  // help file.
  if (!dialog.Create()) return 0;
  return dialog.result == kCmdHelpFile ? kCmdHelpFile : 0;
}
