#include "filer/app/launcher_dialogs.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "filer/app/launcher_dialog_ids.h"
#include "filer/app/tree_rows.h"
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

using LauncherRow = TreeRow<launcher_file::Entry>;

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
  // The list drawn again from the tree, with row select chosen.
  void Rebuild(int select) {
    rows_.clear();
    FlattenTree(entries_, 0, &rows_);
    SendDlgItemMessageA(hwnd, IDC_LAUNCH_LIST, LB_RESETCONTENT, 0, 0);
    for (const LauncherRow& r : rows_) {
      const launcher_file::Entry& e = r.item();
      const std::string text = std::string(static_cast<size_t>(r.depth) * 2, ' ') + (e.group ? "[+] " : "") + e.name;
      SendDlgItemMessageA(hwnd, IDC_LAUNCH_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    current_ = rows_.empty() ? -1 : std::min<int>(std::max(select, 0), static_cast<int>(rows_.size()) - 1);
    SendDlgItemMessageA(hwnd, IDC_LAUNCH_LIST, LB_SETCURSEL, current_, 0);
    Show();
  }
  launcher_file::Entry* Current() {
    return current_ >= 0 && current_ < static_cast<int>(rows_.size()) ? &rows_[current_].item() : nullptr;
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
    Rebuild(InsertAfterRow(entries_, rows_, current_, e));
  }
  void Delete() {
    DeleteRow(rows_, current_);
    Rebuild(current_);
  }
  void Move(int step) {
    Commit();
    Rebuild(MoveRow(entries_, rows_, current_, step));
  }

  std::vector<launcher_file::Entry>* entries_;
  std::vector<LauncherRow> rows_;
  int current_ = -1;
};

class AssociationDialog : public W_ModalDlg {
 public:
  AssociationDialog(W_Win* owner, std::vector<association_file::Group>* groups)
      : W_ModalDlg("DialogSetAutoExt", owner), groups_(groups) {}

  void SetupDialog() override {
    for (int id : {IDC_ASSOC_NAME, IDC_ASSOC_PROGRAM, IDC_ASSOC_PARAMS, IDC_ASSOC_DIR, IDC_ASSOC_EXTENSIONS})
      SendDlgItemMessageA(hwnd, id, EM_LIMITTEXT, 303, 0);
    ShowGroups(0);
    startFocusId = IDC_ASSOC_GROUPS;
  }

  int OnCommand(int id, int notifyCode, LRESULT* result) override {
    switch (id) {
      case IDC_ASSOC_GROUPS:
        if (notifyCode == LBN_SELCHANGE) {
          Commit();
          ShowGroups(static_cast<int>(SendDlgItemMessageA(hwnd, IDC_ASSOC_GROUPS, LB_GETCURSEL, 0, 0)));
        }
        return 1;
      case IDC_ASSOC_PROGRAMS:
        if (notifyCode == LBN_SELCHANGE) {
          Commit();
          ShowPrograms(static_cast<int>(SendDlgItemMessageA(hwnd, IDC_ASSOC_PROGRAMS, LB_GETCURSEL, 0, 0)));
        }
        return 1;
      case IDC_ASSOC_ADD_GROUP: {
        Commit();
        association_file::Group g;
        g.extensions = "NEW";
        groups_->push_back(g);
        ShowGroups(static_cast<int>(groups_->size()) - 1);
        return 1;
      }
      case IDC_ASSOC_DELETE_GROUP:
        if (group_ >= 0) {
          groups_->erase(groups_->begin() + group_);
          program_ = -1;
          ShowGroups(group_);
        }
        return 1;
      case IDC_ASSOC_ADD:
        if (Group()) {
          Commit();
          association_file::Program p;
          p.name = "新規";
          Group()->programs.push_back(p);
          ShowPrograms(static_cast<int>(Group()->programs.size()) - 1);
        }
        return 1;
      case IDC_ASSOC_DELETE:
        if (Program()) {
          association_file::Group& g = *Group();
          g.programs.erase(g.programs.begin() + program_);
          for (int* role : {&g.viewer, &g.editor})
            *role = *role == program_ ? -1 : *role > program_ ? *role - 1 : *role;
          ShowPrograms(program_);
        }
        return 1;
    }
    return W_ModalDlg::OnCommand(id, notifyCode, result);
  }

  void TransferOut() override {
    W_ModalDlg::TransferOut();
    Commit();
  }

 private:
  association_file::Group* Group() {
    return group_ >= 0 && group_ < static_cast<int>(groups_->size()) ? &(*groups_)[group_] : nullptr;
  }
  association_file::Program* Program() {
    association_file::Group* g = Group();
    return g && program_ >= 0 && program_ < static_cast<int>(g->programs.size()) ? &g->programs[program_] : nullptr;
  }
  void ShowGroups(int select) {
    SendDlgItemMessageA(hwnd, IDC_ASSOC_GROUPS, LB_RESETCONTENT, 0, 0);
    for (const association_file::Group& g : *groups_)
      SendDlgItemMessageA(hwnd, IDC_ASSOC_GROUPS, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(g.extensions.c_str()));
    const int count = static_cast<int>(groups_->size());
    group_ = count == 0 ? -1 : std::min(std::max(select, 0), count - 1);
    SendDlgItemMessageA(hwnd, IDC_ASSOC_GROUPS, LB_SETCURSEL, group_, 0);
    SetDlgItemTextA(hwnd, IDC_ASSOC_EXTENSIONS, Group() ? Group()->extensions.c_str() : "");
    ShowPrograms(0);
  }
  void ShowPrograms(int select) {
    SendDlgItemMessageA(hwnd, IDC_ASSOC_PROGRAMS, LB_RESETCONTENT, 0, 0);
    association_file::Group* g = Group();
    const int count = g ? static_cast<int>(g->programs.size()) : 0;
    for (int i = 0; i < count; ++i)
      SendDlgItemMessageA(hwnd, IDC_ASSOC_PROGRAMS, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(g->programs[i].name.c_str()));
    program_ = count == 0 ? -1 : std::min(std::max(select, 0), count - 1);
    SendDlgItemMessageA(hwnd, IDC_ASSOC_PROGRAMS, LB_SETCURSEL, program_, 0);
    const association_file::Program* p = Program();
    SetDlgItemTextA(hwnd, IDC_ASSOC_NAME, p ? p->name.c_str() : "");
    SetDlgItemTextA(hwnd, IDC_ASSOC_PROGRAM, p ? p->program.c_str() : "");
    SetDlgItemTextA(hwnd, IDC_ASSOC_PARAMS, p ? p->parameters.c_str() : "");
    SetDlgItemTextA(hwnd, IDC_ASSOC_DIR, p ? p->directory.c_str() : "");
    CheckDlgButton(hwnd, IDC_ASSOC_VIEWER, p && g->viewer == program_ ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(hwnd, IDC_ASSOC_EDITOR, p && g->editor == program_ ? BST_CHECKED : BST_UNCHECKED);
  }
  // The fields into the selected group and program.
  void Commit() {
    association_file::Group* g = Group();
    if (!g) return;
    g->extensions = ItemText(hwnd, IDC_ASSOC_EXTENSIONS, 304);
    association_file::Program* p = Program();
    if (!p) return;
    p->name = ItemText(hwnd, IDC_ASSOC_NAME, 304);
    p->program = ItemText(hwnd, IDC_ASSOC_PROGRAM, 304);
    p->parameters = ItemText(hwnd, IDC_ASSOC_PARAMS, 304);
    p->directory = ItemText(hwnd, IDC_ASSOC_DIR, 304);
    const bool viewer = IsDlgButtonChecked(hwnd, IDC_ASSOC_VIEWER) == BST_CHECKED;
    const bool editor = IsDlgButtonChecked(hwnd, IDC_ASSOC_EDITOR) == BST_CHECKED;
    if (viewer) g->viewer = program_;
    else if (g->viewer == program_) g->viewer = -1;
    if (editor) g->editor = program_;
    else if (g->editor == program_) g->editor = -1;
  }

  std::vector<association_file::Group>* groups_;
  int group_ = -1, program_ = -1;
};

}  // namespace

bool EditAssociations(W_Win* owner, std::vector<association_file::Group>* groups) {
  AssociationDialog dialog(owner, groups);
  return dialog.Create() && dialog.result == IDOK;
}

bool EditLauncherTree(W_Win* owner, std::vector<launcher_file::Entry>* entries) {
  LauncherTreeDialog dialog(owner, entries);
  return dialog.Create() && dialog.result == IDOK;
}

bool EditNumberedLaunchers(W_Win* owner, std::vector<launcher_file::Entry>* slots) {
  NumberedLauncherDialog dialog(owner, slots);
  return dialog.Create() && dialog.result == IDOK;
}
