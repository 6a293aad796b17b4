// The search and jump dialogs of the viewer (templates "DialogFind" and "DialogJump").
#pragma once
#include <cstdint>
#include <string>
#include <vector>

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

// The files of the list in a list box ("DialogSelectFile"); OK or a double click chooses.
// `chosen` is the index from 1, 0 when nothing was chosen.
class SelectFileDialog : public W_ModalDlg {
 public:
  SelectFileDialog(W_Win* parent, std::vector<std::string> names, size_t current);
  void SetupDialog() override;
  int OnCommand(int id, int notifyCode, LRESULT* result) override;

  size_t chosen = 0;

 private:
  std::vector<std::string> names_;
  size_t current_;
};

// The version box ("DialogAbout") with the state of the kanji conversion library: its version
// in hundredths, 0 when it is not in use.
class AboutDialog : public W_ModalDlg {
 public:
  AboutDialog(W_Win* parent, int unkanjVersion);
  void SetupDialog() override;

 private:
  int unkanjVersion_;
};

// The list of keys ("DialogKeyHelp").
class KeyHelpDialog : public W_ModalDlg {
 public:
  explicit KeyHelpDialog(W_Win* parent) : W_ModalDlg("DialogKeyHelp", parent) {}
  void SetupDialog() override;
};

// The picture plug-ins and what they read ("DialogSpiInfo"), in a read-only field that has the
// focus with nothing selected.
class SpiInfoDialog : public W_ModalDlg {
 public:
  SpiInfoDialog(W_Win* parent, std::string text);
  void SetupDialog() override;

 private:
  std::string text_;
};
