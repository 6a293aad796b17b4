// The key customisation dialog ("DialogSetKey", command 0xBC07). It edits a copy of the key
// map; nothing outside the dialog changes before OK.
#pragma once
#include <windows.h>

#include <cstddef>

#include "core/command_table.h"
#include "core/keymap_file.h"
#include "framework/w_dlg.h"

class KeyCustomizeDlg : public W_ModalDlg {
 public:
  KeyCustomizeDlg(W_Win* parent, const KeyMap& map, const char* programDir, const char* fileName);

  // The edited copy and the file it belongs to (changed by load and save as).
  const KeyMap& Map() const { return map_; }
  const char* FileName() const { return fileName_; }

  void SetupDialog() override;
  int OnCommand(int id, int notifyCode, LRESULT* result) override;

 private:
  int Plane() const;
  size_t Category() const;
  int SelectedKey() const;
  void FillKeys(int select);
  void ShowBindingOfSelectedKey();
  void FillCommands(size_t group, CommandId select);
  void BindSelectedCommand();
  void ShowFileName();
  void LoadFile();
  void SaveAs();
  // OK: true when the dialog may close.
  bool ConfirmOk();

  KeyMap map_;
  CommandTable table_;
  char programDir_[262];
  char fileName_[304];
};

// What the main window runs for 0xBC07: the dialog on a copy of the active map. On OK the copy
// becomes the active map and is saved to the dialog's file, whose name is stored in
// keyMapFile[size]; returns true then, so that the caller saves the settings and tells the
// instances. Cancel changes nothing and returns false.
bool CustomizeKeys(W_Win* parent, const char* programDir, char* keyMapFile, size_t size);
