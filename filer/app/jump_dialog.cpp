/*
 * Edits the jump tree in a modal list dialog. The tree is flattened into rows_ with a depth per
 * row. Every change first commits the key and text fields into the selected item, then edits
 * *items_ through the row helpers, then rebuilds the list from the tree and selects the row those
 * helpers return. The clipboard holds one item, a group with its children, and each insertion is
 * checked against the menu's item limit.
 */
#include "filer/app/jump_dialog.h"

#include <algorithm>
#include <optional>

#include "filer/app/jump_dialog_ids.h"
#include "filer/app/jump_item_dialog.h"
#include "filer/app/tree_rows.h"
#include "core/sjis.h"
#include "framework/w_dlg.h"
#include "framework/w_msgbox.h"

namespace {

using JumpRow = TreeRow<jump_file::Item>;

// GetDlgItemTextA copies at most size - 1 characters plus a terminator and returns the count
// copied, so the resize drops the terminator and the unused bytes.
std::string ItemText(HWND dialog, int id, size_t size) {
  std::string text(size, '\0');
  text.resize(GetDlgItemTextA(dialog, id, &text[0], static_cast<int>(size)));
  return text;
}

class JumpTreeDialog : public W_ModalDlg {
 public:
  JumpTreeDialog(W_Win* owner, std::vector<jump_file::Item>* items, const std::string& currentDir)
      : W_ModalDlg("DialogSetJumpTree", owner), items_(items), currentDir_(currentDir) {}

  void SetupDialog() override {
    // The key is a single character.
    SendDlgItemMessageA(hwnd, IDC_JUMP_KEY, EM_LIMITTEXT, 1, 0);
    SendDlgItemMessageA(hwnd, IDC_JUMP_TEXT, EM_LIMITTEXT, jump_file::kTextMax, 0);
    Rebuild(0);
    startFocusId = IDC_JUMP_LIST;
  }

  int OnCommand(int id, int notifyCode, LRESULT* result) override {
    switch (id) {
      case IDC_JUMP_LIST:
        if (notifyCode == LBN_SELCHANGE) {
          // Commit must run before current_ changes, or the fields' texts would be written into
          // the newly selected item.
          Commit();
          current_ = static_cast<int>(SendDlgItemMessageA(hwnd, IDC_JUMP_LIST, LB_GETCURSEL, 0, 0));
          Show();
        }
        return 1;
      case IDC_JUMP_NEW: AddEdited(); return 1;
      case IDC_JUMP_EDIT: EditCurrent(); return 1;
      case IDC_JUMP_CURRENT: Add('*', currentDir_, false); return 1;
      case IDC_JUMP_GROUP: Add('*', "新規グループ", true); return 1;
      case IDC_JUMP_SEPARATOR: Add('-', "", false); return 1;
      case IDC_JUMP_UP:
      case IDC_JUMP_DOWN:
        Commit();
        // The move helpers return the row to select; Rebuild flattens the tree again so that rows_
        // matches *items_.
        Rebuild(MoveRow(items_, rows_, current_, id == IDC_JUMP_UP ? -1 : 1));
        return 1;
      case IDC_JUMP_TO_PARENT:
      case IDC_JUMP_TO_CHILD:
        Commit();
        Rebuild(id == IDC_JUMP_TO_PARENT ? MoveOutOfGroup(items_, rows_, current_)
                                         : MoveIntoGroupAbove(items_, rows_, current_));
        return 1;
      case IDC_JUMP_CUT:
      case IDC_JUMP_COPY:
        Commit();
        if (const jump_file::Item* item = Current()) {
          clipboard_ = *item;
          if (id == IDC_JUMP_CUT) {
            // After a cut, Rebuild(current_) selects the row that moved into the gap, or the last
            // row when the cut row was the last.
            DeleteRow(rows_, current_);
            Rebuild(current_);
          }
        }
        return 1;
      case IDC_JUMP_PASTE:
        Commit();
        // The room asked for is what CountItems gives for the clipboard item alone, so a pasted
        // group is weighed together with its children.
        if (clipboard_ && RoomFor(jump_file::CountItems({*clipboard_})))
          Rebuild(InsertAfterRow(items_, rows_, current_, *clipboard_));
        return 1;
      case IDC_JUMP_DELETE:
        DeleteRow(rows_, current_);
        Rebuild(current_);
        return 1;
    }
    return W_ModalDlg::OnCommand(id, notifyCode, result);
  }

  void TransferOut() override {
    W_ModalDlg::TransferOut();
    // Commit comes after the base transfer so the selected item's fields are stored before
    // Renumber gives every item its id.
    Commit();
    jump_file::Renumber(items_);
  }

 private:
  // Null when nothing is selected (current_ is -1) or the index is past the rows.
  jump_file::Item* Current() { return current_ >= 0 && current_ < static_cast<int>(rows_.size()) ? &rows_[current_].item() : nullptr; }
  void Rebuild(int select) {
    rows_.clear();
    FlattenTree(items_, 0, &rows_);
    SendDlgItemMessageA(hwnd, IDC_JUMP_LIST, LB_RESETCONTENT, 0, 0);
    for (const JumpRow& r : rows_) {
      const jump_file::Item& item = r.item();
      // Two spaces per level: a group "Work" with key 'a' at depth 2 reads "    a [+] Work". A
      // separator shows dashes whatever its depth.
      std::string text(static_cast<size_t>(r.depth) * 2, ' ');
      text += item.key == '-' ? std::string("--------") : std::string(1, item.key) + " " + (item.group ? "[+] " : "") + item.text;
      SendDlgItemMessageA(hwnd, IDC_JUMP_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    // Clamped to the rows. With 3 rows, select 5 gives 2 and -1 gives 0; with no rows the result
    // is -1, which LB_SETCURSEL takes as no selection.
    current_ = rows_.empty() ? -1 : std::min<int>(std::max(select, 0), static_cast<int>(rows_.size()) - 1);
    SendDlgItemMessageA(hwnd, IDC_JUMP_LIST, LB_SETCURSEL, current_, 0);
    Show();
  }
  void Show() {
    const jump_file::Item* item = Current();
    // '*' marks an item without a key, so the key field shows empty for it.
    const char key[2] = {item && item->key != '*' ? item->key : '\0', '\0'};
    SetDlgItemTextA(hwnd, IDC_JUMP_KEY, key);
    SetDlgItemTextA(hwnd, IDC_JUMP_TEXT, item ? item->text.c_str() : "");
    // A separator has no text, so its text field is disabled.
    EnableWindow(GetDlgItem(hwnd, IDC_JUMP_TEXT), item && item->key != '-');
  }
  void Commit() {
    jump_file::Item* item = Current();
    if (!item || item->key == '-') return;
    const std::string key = ItemText(hwnd, IDC_JUMP_KEY, 2);
    // An empty key, a blank or '-' becomes '*', so only separators carry the '-' key.
    item->key = key.empty() || key[0] == ' ' || key[0] == '-' ? '*' : key[0];
    // The buffer is one byte more than the edit limit, leaving room for the terminator.
    item->text = ItemText(hwnd, IDC_JUMP_TEXT, jump_file::kTextMax + 1);
  }
  // "新規追加": the item dialog for a new directory, which is added after the selected row on OK.
  void AddEdited() {
    Commit();
    if (!RoomFor(1)) return;
    jump_file::Item item;
    // EditJumpItem returns false on Cancel, and the tree is then left unchanged.
    if (EditJumpItem(this, &item, currentDir_)) Rebuild(InsertAfterRow(items_, rows_, current_, std::move(item)));
  }
  // "設定": the selected item in the item dialog (a separator has nothing to set).
  void EditCurrent() {
    Commit();
    jump_file::Item* item = Current();
    if (!item || item->key == '-') return;
    jump_file::Item edited = *item;
    // The dialog works on a copy, so Cancel leaves the item unchanged. The rebuild runs either way
    // to refresh the row's text.
    if (EditJumpItem(this, &edited, currentDir_)) *item = std::move(edited);
    Rebuild(current_);
  }
  void Add(char key, const std::string& text, bool group) {
    Commit();
    if (!RoomFor(1)) return;
    jump_file::Item item;
    item.key = key;
    item.text = text;
    item.group = group;
    Rebuild(InsertAfterRow(items_, rows_, current_, item));
  }

  // False, after saying so, when count more items would pass what the menu can offer.
  bool RoomFor(size_t count) {
    // The sum counts the whole tree, children of groups included, the same way CountItems counts a
    // paste.
    if (jump_file::CountItems(*items_) + count <= jump_file::kMaxItems) return true;
    char text[96];
    sjis::FormatBounded(text, sizeof text, "ジャンプ設定に登録できるのは %u 項目までです",
                        static_cast<unsigned>(jump_file::kMaxItems));
    W_MessageBox(hwnd, text, "Error!!", MB_OK | MB_ICONEXCLAMATION);
    return false;
  }

  std::vector<jump_file::Item>* items_;
  std::string currentDir_;
  std::vector<JumpRow> rows_;
  int current_ = -1;
  std::optional<jump_file::Item> clipboard_;  // what cut or copy took, a group with its items
};

}  // namespace

bool EditJumpTree(W_Win* owner, std::vector<jump_file::Item>* items, const std::string& currentDir) {
  JumpTreeDialog dialog(owner, items, currentDir);
  return dialog.Create() && dialog.result == IDOK;
}
