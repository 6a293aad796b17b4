// The search and jump dialogs of the viewer (templates "DialogFind" and "DialogJump").
#pragma once
#include <cstdint>
#include <string>

#include "framework/w_dlg.h"

// Asks for the search text and the case switch; "次検索(&N)" and "前検索(&P)" end it with
// IDC_V_FIND_DOWN or IDC_V_FIND_UP.
class FindDialog : public W_ModalDlg {
 public:
  FindDialog(W_Win* parent, const std::string& text, bool matchCase);
  void SetupDialog() override;
  int OnCommand(int id, int notifyCode, LRESULT* result) override;

  std::string text;
  bool matchCase;
};

// Asks for a row number (decimal) or, for binary data, a byte address (hexadecimal); input that
// does not parse gives the box "入力が不適切です" and the dialog stays open. On OK `row` is the
// target row (an address gives address / 16 + 1).
class JumpDialog : public W_ModalDlg {
 public:
  JumpDialog(W_Win* parent, bool hexAddress);
  void SetupDialog() override;
  int OnCommand(int id, int notifyCode, LRESULT* result) override;

  uint32_t row = 0;

 private:
  bool hexAddress_;
};
