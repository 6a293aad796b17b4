#include "filer/app/launcher_dialogs.h"

#include "filer/app/launcher_dialog_ids.h"
#include "framework/w_dlg.h"

namespace {

constexpr int kSlots = 9;
constexpr unsigned kConfirm = 0x1;

std::string ItemText(HWND dialog, int id, size_t size) {
  std::string text(size, '\0');
  text.resize(GetDlgItemTextA(dialog, id, &text[0], static_cast<int>(size)));
  return text;
}

class NumberedLauncherDialog : public W_ModalDlg {
 public:
  NumberedLauncherDialog(W_Win* owner, std::vector<launcher_file::Entry>* slots)
      : W_ModalDlg("DialogSetNumLauncher", owner), slots_(slots) {}

  void SetupDialog() override {
    slots_->resize(kSlots);
    for (int i = 0; i < kSlots; ++i) {
      const launcher_file::Entry& e = (*slots_)[i];
      const struct {
        int id;
        const std::string& text;
        size_t limit;
      } fields[] = {{IDC_NUMLAUNCH_NAME, e.name, 1023}, {IDC_NUMLAUNCH_PROGRAM, e.program, 303},
                    {IDC_NUMLAUNCH_PARAMS, e.parameters, 303}, {IDC_NUMLAUNCH_DIR, e.directory, 303}};
      for (const auto& f : fields) {
        SendDlgItemMessageA(hwnd, f.id + i, EM_LIMITTEXT, f.limit, 0);
        SetDlgItemTextA(hwnd, f.id + i, f.text.c_str());
      }
      CheckDlgButton(hwnd, IDC_NUMLAUNCH_CONFIRM + i, (e.flags & kConfirm) ? BST_CHECKED : BST_UNCHECKED);
    }
    startFocusId = IDC_NUMLAUNCH_NAME;
  }

  void TransferOut() override {
    W_ModalDlg::TransferOut();
    for (int i = 0; i < kSlots; ++i) {
      launcher_file::Entry& e = (*slots_)[i];
      e.name = ItemText(hwnd, IDC_NUMLAUNCH_NAME + i, 1024);
      e.program = ItemText(hwnd, IDC_NUMLAUNCH_PROGRAM + i, 304);
      e.parameters = ItemText(hwnd, IDC_NUMLAUNCH_PARAMS + i, 304);
      e.directory = ItemText(hwnd, IDC_NUMLAUNCH_DIR + i, 304);
      e.key = static_cast<char>('1' + i);
      e.group = false;
      if (IsDlgButtonChecked(hwnd, IDC_NUMLAUNCH_CONFIRM + i) == BST_CHECKED)
        e.flags |= kConfirm;
      else
        e.flags &= ~kConfirm;
    }
  }

 private:
  std::vector<launcher_file::Entry>* slots_;
};

}  // namespace

bool EditNumberedLaunchers(W_Win* owner, std::vector<launcher_file::Entry>* slots) {
  NumberedLauncherDialog dialog(owner, slots);
  return dialog.Create() && dialog.result == IDOK;
}
