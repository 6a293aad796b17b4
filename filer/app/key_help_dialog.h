// The key help dialog ("DialogKeyHelp", command 0xBD00): every bound key of a key map with the
// label of its command.
#pragma once
#include "core/command_table.h"
#include "core/keymap_file.h"
#include "framework/w_dlg.h"

class KeyHelpDlg : public W_ModalDlg {
 public:
  KeyHelpDlg(W_Win* parent, const KeyMap& map);
  void SetupDialog() override;
  int OnCommand(int id, int notifyCode, LRESULT* result) override;

 private:
  const KeyMap& map_;
};

// Shows the dialog for the map; returns 0xBD01 when the user asked for the help file, else 0.
int ShowKeyHelp(W_Win* parent, const KeyMap& map);
