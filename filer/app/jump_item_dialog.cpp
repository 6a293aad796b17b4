/*
 * Edits a single jump item in a modal dialog. SetupDialog fills the key and directory fields from
 * the item. For a directory it also lists the directories of the running windows and enables the
 * choosers, each of which writes into the directory field. On OK, TransferOut reads both fields
 * back into the item. A group gets a title label instead, and its choosers are disabled.
 */
#include "filer/app/jump_item_dialog.h"

#include "core/sjis.h"
#include "filer/app/jump_dialog_ids.h"
#include "filer/app/jump_list.h"
#include "filer/list/dialog_choosers.h"
#include "filer/ops/dir_prompt.h"
#include "framework/w_dlg.h"

namespace {

class JumpItemDialog : public W_ModalDlg {
 public:
  JumpItemDialog(W_Win* owner, jump_file::Item* item, const std::string& currentDir)
      : W_ModalDlg("DialogSetJumpData", owner), item_(item), currentDir_(currentDir) {}

  void SetupDialog() override {
    SendDlgItemMessageA(hwnd, IDC_JUMPDATA_KEY, EM_LIMITTEXT, 1, 0);
    SendDlgItemMessageA(hwnd, IDC_JUMPDATA_PATH, EM_LIMITTEXT, jump_file::kTextMax, 0);
    // '*' means no key and is shown as an empty field.
    const char key[2] = {item_->key != '*' ? item_->key : '\0', '\0'};
    SetDlgItemTextA(hwnd, IDC_JUMPDATA_KEY, key);
    SetDlgItemTextA(hwnd, IDC_JUMPDATA_PATH, item_->text.c_str());
    // A group has a title, not a directory: the choosers have nothing to give it.
    const bool directory = !item_->group;
    SetDlgItemTextA(hwnd, IDC_JUMPDATA_LABEL, directory ? "ﾃﾞｨﾚｸﾄﾘ(&D)" : "ｸﾞﾙｰﾌﾟ名(&D)");
    if (directory)
      for (const std::string& line : RunningDirectories(currentDir_.c_str()))
        SendDlgItemMessageA(hwnd, IDC_JUMPDATA_RUNNING, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    for (int id : {IDC_JUMPDATA_RUNNING, IDC_JUMPDATA_BROWSE, IDC_JUMPDATA_TREE})
      EnableWindow(GetDlgItem(hwnd, id), directory);
    // The jump button also needs a jump menu in this process, as JumpMenuAvailable reports.
    EnableWindow(GetDlgItem(hwnd, IDC_JUMPDATA_JUMP), directory && JumpMenuAvailable());
    startFocusId = IDC_JUMPDATA_PATH;
  }

  int OnCommand(int id, int notifyCode, LRESULT* result) override {
    switch (id) {
      case IDC_JUMPDATA_RUNNING:
        // A selection and a double-click both copy the line into the directory field.
        if (notifyCode == LBN_SELCHANGE || notifyCode == LBN_DBLCLK) TakeRunningLine();
        return 1;
      case IDC_JUMPDATA_BROWSE: DialogChoosers().BrowseIntoField(this, IDC_JUMPDATA_PATH, currentDir_.c_str()); return 1;
      case IDC_JUMPDATA_TREE: DialogChoosers().ChooseIntoField(this, IDC_JUMPDATA_PATH, currentDir_.c_str()); return 1;
      case IDC_JUMPDATA_JUMP: ChooseJumpIntoField(hwnd, IDC_JUMPDATA_PATH); return 1;
    }
    return W_ModalDlg::OnCommand(id, notifyCode, result);
  }

  void TransferOut() override {
    W_ModalDlg::TransferOut();
    char key[2] = {};
    GetDlgItemTextA(hwnd, IDC_JUMPDATA_KEY, key, sizeof key);
    // No key, a blank or the separator's mark all mean "no key" for an item that is not one.
    item_->key = key[0] == '\0' || key[0] == ' ' || key[0] == '-' ? '*' : key[0];
    char text[jump_file::kTextMax + 1] = {};
    GetDlgItemTextA(hwnd, IDC_JUMPDATA_PATH, text, sizeof text);
    item_->text = text;
  }

 private:
  void TakeRunningLine() {
    HWND list = GetDlgItem(hwnd, IDC_JUMPDATA_RUNNING);
    const LRESULT index = SendMessageA(list, LB_GETCURSEL, 0, 0);
    // LB_ERR from LB_GETCURSEL means nothing is selected, and LB_GETTEXTLEN is then not asked.
    const LRESULT length = index == LB_ERR ? LB_ERR : SendMessageA(list, LB_GETTEXTLEN, index, 0);
    if (length == LB_ERR) return;
    // One more byte for the terminator that LB_GETTEXT writes.
    std::string line(static_cast<size_t>(length) + 1, '\0');
    SendMessageA(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(&line[0]));
    char field[jump_file::kTextMax + 1];
    // A line longer than the field allows is cut to the field's buffer of kTextMax + 1 bytes.
    sjis::CopyBounded(field, sizeof field, line.c_str());
    SetDlgItemTextA(hwnd, IDC_JUMPDATA_PATH, field);
  }

  jump_file::Item* item_;
  std::string currentDir_;
};

}  // namespace

bool EditJumpItem(W_Win* owner, jump_file::Item* item, const std::string& currentDir) {
  JumpItemDialog dialog(owner, item, currentDir);
  return dialog.Create() && dialog.result == IDOK;
}
