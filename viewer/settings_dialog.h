// The viewer's settings dialog ("DialogSetConfig", title "環境設定"): works on a copy of the
// settings, which OK checks and limits before it hands them back in `settings`.
#pragma once
#include "core/viewer_settings.h"
#include "framework/w_dlg.h"

class ViewerSettingsDialog : public W_ModalDlg {
 public:
  ViewerSettingsDialog(W_Win* parent, const ViewerSettings& current);
  void SetupDialog() override;
  int OnCommand(int id, int notifyCode, LRESULT* result) override;

  ViewerSettings settings;

 private:
  // False (after the box) when ChkKnjLen is no number or below 5120.
  bool TakeFields();
  void ChooseColour(uint32_t* colour);
  void ChooseFontFace();
  void ChooseEditor(int field, const char* title);
};
