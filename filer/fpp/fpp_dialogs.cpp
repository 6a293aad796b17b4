/*
 * Two modal dialogs over an FppHost's slot table, in which each row's controls are found by adding
 * the row index to a base id. The setup dialog shows the table in its fields, and TransferOut
 * writes the fields back. Its configure and info buttons write the fields back and reload the
 * libraries first, so the plug-in that answers is the one just typed. The run dialog enables only
 * the slots whose library reports a name, and returns the checked slot with the option text of
 * that row.
 */
#include "filer/fpp/fpp_dialogs.h"

#include "core/sjis.h"
#include "filer/fpp/fpp_dialog_ids.h"
#include "filer/fpp/fpp_host.h"
#include "framework/w_dlg.h"
#include "framework/w_filedlg.h"
#include "framework/w_msgbox.h"

namespace {

constexpr size_t kOptionFieldMax = 63;
constexpr size_t kBrowseTextSize = 304;

// GetDlgItemTextA copies at most size-1 characters plus a zero; the string is then trimmed to the
// returned count, so no padding remains.
std::string FieldText(HWND dialog, int id, size_t size) {
  std::string text(size, '\0');
  const UINT n = GetDlgItemTextA(dialog, id, &text[0], static_cast<int>(size));
  text.resize(n);
  return text;
}

class SetFppDialog : public W_ModalDlg {
 public:
  SetFppDialog(W_Win* owner, FppHost* host) : W_ModalDlg("DialogSetFpp", owner), host_(host) {}

  void SetupDialog() override {
    for (int i = 0; i < kFppSlots; ++i) {
      SendDlgItemMessageA(hwnd, IDC_SETFPP_PATH + i, EM_LIMITTEXT, kFppPathMax, 0);
      SendDlgItemMessageA(hwnd, IDC_SETFPP_OPTIONS + i, EM_LIMITTEXT, kOptionFieldMax, 0);
    }
    ShowSlots();
    startFocusId = IDC_SETFPP_PATH;
  }

  int OnCommand(int id, int notifyCode, LRESULT* result) override {
    if (notifyCode == BN_CLICKED) {
      // Buttons are matched by range, and the id minus the base gives the row: for example, 6033
      // is Configure(2). The comma expression runs the handler and returns 1.
      if (id >= IDC_SETFPP_BROWSE && id < IDC_SETFPP_BROWSE + kFppSlots) return Browse(id - IDC_SETFPP_BROWSE), 1;
      if (id >= IDC_SETFPP_CONFIG && id < IDC_SETFPP_CONFIG + kFppSlots) return Configure(id - IDC_SETFPP_CONFIG), 1;
      if (id >= IDC_SETFPP_INFO && id < IDC_SETFPP_INFO + kFppSlots) return Describe(id - IDC_SETFPP_INFO), 1;
    }
    return W_ModalDlg::OnCommand(id, notifyCode, result);
  }

  void TransferOut() override {
    W_ModalDlg::TransferOut();
    Commit();
  }

 private:
  void ShowSlots() {
    for (int i = 0; i < kFppSlots; ++i) {
      SetDlgItemTextA(hwnd, IDC_SETFPP_PATH + i, host_->Slots().slots[i].path.c_str());
      SetDlgItemTextA(hwnd, IDC_SETFPP_OPTIONS + i, host_->Slots().slots[i].options.c_str());
    }
  }
  void Commit() {
    for (int i = 0; i < kFppSlots; ++i) {
      // Each buffer is one more than its limit, so text at the limit fits with its zero.
      host_->Slots().slots[i].path = FieldText(hwnd, IDC_SETFPP_PATH + i, kFppPathMax + 1);
      host_->Slots().slots[i].options = FieldText(hwnd, IDC_SETFPP_OPTIONS + i, kFppOptionMax + 1);
    }
  }
  // The fields into the table, the libraries loaded again, the table shown again.
  void CommitAndReload() {
    Commit();
    host_->Reload();
    ShowSlots();
  }

  void Browse(int row) {
    char path[kBrowseTextSize] = {};
    GetDlgItemTextA(hwnd, IDC_SETFPP_PATH + row, path, sizeof path);
    char chosen[W_FileDlg::kNameSize] = {};
    // The field's text seeds the file dialog, and the field changes only when a file is picked.
    sjis::CopyBounded(chosen, sizeof chosen, path);
    W_OpenDlg dialog(hwnd, "FPP (*.fpp)\0*.fpp\0Any File (*.*)\0*.*\0\0");
    if (dialog.Execute(chosen, sizeof chosen)) SetDlgItemTextA(hwnd, IDC_SETFPP_PATH + row, chosen);
  }

  void Configure(int row) {
    // ConfigureSlot returns 0 both for a slot with no library and for a plug-in that answers 0;
    // either case shows the error.
    CommitAndReload();
    if (host_->ConfigureSlot(row, hwnd) == 0) W_MessageBox(hwnd, "環境設定できません", nullptr, MB_OK | MB_ICONEXCLAMATION);
  }

  void Describe(int row) {
    CommitAndReload();
    if (!host_->Library(row)) {
      W_MessageBox(hwnd, "ライブラリを使用できません", nullptr, MB_OK | MB_ICONEXCLAMATION);
      return;
    }
    std::string name;
    // A loaded library without a name, or whose name call fails, is shown as 'no name'.
    if (!host_->SlotLibName(row, &name)) name = "no name";
    const FppSlot& slot = host_->Slots().slots[row];
    const std::string text = "ファイル   : " + slot.path + "\r\n" + "オプション : " + slot.options + "\r\n" +
                             "名前       : " + name + "\r\n";
    W_MessageBox(hwnd, text.c_str(), "FPP ﾗｲﾌﾞﾗﾘ情報", MB_OK | MB_ICONINFORMATION);
  }

  FppHost* host_;
};

class RunFppDialog : public W_ModalDlg {
 public:
  RunFppDialog(W_Win* owner, FppHost& host) : W_ModalDlg("DialogRunFpp", owner), host_(host) {}

  void SetupDialog() override {
    for (int i = 0; i < kFppSlots; ++i) {
      std::string name;
      const bool usable = host_.SlotLibName(i, &name);
      SetDlgItemTextA(hwnd, IDC_RUNFPP_NAME + i, usable ? name.c_str() : "");
      EnableWindow(GetDlgItem(hwnd, IDC_RUNFPP_NAME + i), usable);
      EnableWindow(GetDlgItem(hwnd, IDC_RUNFPP_SLOT + i), usable);
      SendDlgItemMessageA(hwnd, IDC_RUNFPP_OPTIONS + i, EM_LIMITTEXT, kFppOptionMax, 0);
      SetDlgItemTextA(hwnd, IDC_RUNFPP_OPTIONS + i, host_.Slots().slots[i].options.c_str());
    }
    // The first row's button starts checked, even when that slot is disabled.
    CheckRadioButton(hwnd, IDC_RUNFPP_SLOT, IDC_RUNFPP_SLOT + kFppSlots - 1, IDC_RUNFPP_SLOT);
    startFocusId = IDOK;
  }

  void TransferOut() override {
    W_ModalDlg::TransferOut();
    slot = 0;
    // The last checked row wins, and slot stays 0 when none is checked.
    for (int i = 0; i < kFppSlots; ++i)
      if (IsDlgButtonChecked(hwnd, IDC_RUNFPP_SLOT + i) == BST_CHECKED) slot = i;
    const std::string text = FieldText(hwnd, IDC_RUNFPP_OPTIONS + slot, 1024);
    // The text is read up to 1023 characters, then cut to the length sjis::CutLength gives for
    // kFppOptionMax.
    options = text.substr(0, sjis::CutLength(text, kFppOptionMax));
  }

  int slot = 0;
  std::string options;

 private:
  FppHost& host_;
};

}  // namespace

bool EditFppSlots(W_Win* owner, FppHost* host) {
  SetFppDialog dialog(owner, host);
  return dialog.Create() && dialog.result == IDOK;
}

bool ChooseFppSlot(W_Win* owner, FppHost& host, int* slot, std::string* options) {
  RunFppDialog dialog(owner, host);
  // slot and options are written only on OK; otherwise the caller's values stay untouched.
  if (!dialog.Create() || dialog.result != IDOK) return false;
  *slot = dialog.slot;
  *options = dialog.options;
  return true;
}
