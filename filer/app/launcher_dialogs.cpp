#include "filer/app/launcher_dialogs.h"

#include <algorithm>
#include <cstddef>
#include <string>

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

// A row of the tree list: the level's vector, the entry's index in it, and its depth.
struct Row {
  std::vector<launcher_file::Entry>* level;
  size_t index;
  int depth;
};

class LauncherTreeDialog : public W_ModalDlg {
 public:
  LauncherTreeDialog(W_Win* owner, std::vector<launcher_file::Entry>* entries)
      : W_ModalDlg("DialogSetLauncher", owner), entries_(entries) {}

  void SetupDialog() override {
    SendDlgItemMessageA(hwnd, IDC_LAUNCH_NAME, EM_LIMITTEXT, 1023, 0);
    SendDlgItemMessageA(hwnd, IDC_LAUNCH_KEY, EM_LIMITTEXT, 1, 0);
    for (int id : {IDC_LAUNCH_PROGRAM, IDC_LAUNCH_PARAMS, IDC_LAUNCH_DIR})
      SendDlgItemMessageA(hwnd, id, EM_LIMITTEXT, 303, 0);
    Rebuild(0);
    startFocusId = IDC_LAUNCH_LIST;
  }

  int OnCommand(int id, int notifyCode, LRESULT* result) override {
    switch (id) {
      case IDC_LAUNCH_LIST:
        if (notifyCode == LBN_SELCHANGE) {
          Commit();
          current_ = static_cast<int>(SendDlgItemMessageA(hwnd, IDC_LAUNCH_LIST, LB_GETCURSEL, 0, 0));
          Show();
        }
        return 1;
      case IDC_LAUNCH_ADD:
      case IDC_LAUNCH_ADD_GROUP: Add(id == IDC_LAUNCH_ADD_GROUP); return 1;
      case IDC_LAUNCH_DELETE: Delete(); return 1;
      case IDC_LAUNCH_UP:
      case IDC_LAUNCH_DOWN: Move(id == IDC_LAUNCH_UP ? -1 : 1); return 1;
    }
    return W_ModalDlg::OnCommand(id, notifyCode, result);
  }

  void TransferOut() override {
    W_ModalDlg::TransferOut();
    Commit();
  }

 private:
  void Flatten(std::vector<launcher_file::Entry>* level, int depth) {
    for (size_t i = 0; i < level->size(); ++i) {
      rows_.push_back({level, i, depth});
      if ((*level)[i].group) Flatten(&(*level)[i].children, depth + 1);
    }
  }
  // The list drawn again from the tree, with row select chosen.
  void Rebuild(int select) {
    rows_.clear();
    Flatten(entries_, 0);
    SendDlgItemMessageA(hwnd, IDC_LAUNCH_LIST, LB_RESETCONTENT, 0, 0);
    for (const Row& r : rows_) {
      const launcher_file::Entry& e = (*r.level)[r.index];
      const std::string text = std::string(static_cast<size_t>(r.depth) * 2, ' ') + (e.group ? "[+] " : "") + e.name;
      SendDlgItemMessageA(hwnd, IDC_LAUNCH_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    current_ = rows_.empty() ? -1 : std::min<int>(std::max(select, 0), static_cast<int>(rows_.size()) - 1);
    SendDlgItemMessageA(hwnd, IDC_LAUNCH_LIST, LB_SETCURSEL, current_, 0);
    Show();
  }
  launcher_file::Entry* Current() {
    return current_ >= 0 && current_ < static_cast<int>(rows_.size()) ? &(*rows_[current_].level)[rows_[current_].index]
                                                                      : nullptr;
  }
  void Show() {
    const launcher_file::Entry* e = Current();
    SetDlgItemTextA(hwnd, IDC_LAUNCH_NAME, e ? e->name.c_str() : "");
    const char key[2] = {e && e->key != '*' ? e->key : '\0', '\0'};
    SetDlgItemTextA(hwnd, IDC_LAUNCH_KEY, key);
    SetDlgItemTextA(hwnd, IDC_LAUNCH_PROGRAM, e ? e->program.c_str() : "");
    SetDlgItemTextA(hwnd, IDC_LAUNCH_PARAMS, e ? e->parameters.c_str() : "");
    SetDlgItemTextA(hwnd, IDC_LAUNCH_DIR, e ? e->directory.c_str() : "");
    CheckDlgButton(hwnd, IDC_LAUNCH_CONFIRM, e && (e->flags & kConfirm) ? BST_CHECKED : BST_UNCHECKED);
    const bool entry = e && !e->group;
    for (int id : {IDC_LAUNCH_PROGRAM, IDC_LAUNCH_PARAMS, IDC_LAUNCH_DIR, IDC_LAUNCH_CONFIRM})
      EnableWindow(GetDlgItem(hwnd, id), entry);
  }
  // The fields into the selected entry.
  void Commit() {
    launcher_file::Entry* e = Current();
    if (!e) return;
    e->name = ItemText(hwnd, IDC_LAUNCH_NAME, 1024);
    const std::string key = ItemText(hwnd, IDC_LAUNCH_KEY, 2);
    e->key = key.empty() || key[0] == ' ' ? '*' : key[0];
    if (e->group) return;
    e->program = ItemText(hwnd, IDC_LAUNCH_PROGRAM, 304);
    e->parameters = ItemText(hwnd, IDC_LAUNCH_PARAMS, 304);
    e->directory = ItemText(hwnd, IDC_LAUNCH_DIR, 304);
    if (IsDlgButtonChecked(hwnd, IDC_LAUNCH_CONFIRM) == BST_CHECKED)
      e->flags |= kConfirm;
    else
      e->flags &= ~kConfirm;
  }
  // A new entry or group after the selected one, on its level.
  void Add(bool group) {
    Commit();
    launcher_file::Entry e;
    e.name = group ? "新規グループ" : "新規";
    e.group = group;
    int select = 0;
    if (current_ < 0) {
      entries_->push_back(e);
      select = static_cast<int>(rows_.size());
    } else {
      const Row r = rows_[current_];
      // The rows of the selected entry's own group come before the new one.
      int after = current_ + 1;
      while (after < static_cast<int>(rows_.size()) && rows_[after].depth > r.depth) ++after;
      r.level->insert(r.level->begin() + static_cast<std::ptrdiff_t>(r.index) + 1, e);
      select = after;
    }
    Rebuild(select);
  }
  void Delete() {
    if (current_ < 0) return;
    const Row r = rows_[current_];
    r.level->erase(r.level->begin() + static_cast<std::ptrdiff_t>(r.index));
    Rebuild(current_);
  }
  // Swaps the selected entry with its neighbour on the same level.
  void Move(int step) {
    Commit();
    if (current_ < 0) return;
    const Row r = rows_[current_];
    const long other = static_cast<long>(r.index) + step;
    if (other < 0 || other >= static_cast<long>(r.level->size())) return;
    std::swap((*r.level)[r.index], (*r.level)[static_cast<size_t>(other)]);
    rows_.clear();
    Flatten(entries_, 0);
    int select = 0;
    for (size_t i = 0; i < rows_.size(); ++i)
      if (rows_[i].level == r.level && rows_[i].index == static_cast<size_t>(other)) select = static_cast<int>(i);
    Rebuild(select);
  }

  std::vector<launcher_file::Entry>* entries_;
  std::vector<Row> rows_;
  int current_ = -1;
};

}  // namespace

bool EditLauncherTree(W_Win* owner, std::vector<launcher_file::Entry>* entries) {
  LauncherTreeDialog dialog(owner, entries);
  return dialog.Create() && dialog.result == IDOK;
}

bool EditNumberedLaunchers(W_Win* owner, std::vector<launcher_file::Entry>* slots) {
  NumberedLauncherDialog dialog(owner, slots);
  return dialog.Create() && dialog.result == IDOK;
}
