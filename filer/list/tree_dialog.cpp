#include "filer/list/tree_dialog.h"

#include <windows.h>

#include <memory>

#include "core/settings_table.h"
#include "core/sjis.h"
#include "filer/app/instances.h"
#include "filer/app/main_window.h"
#include "filer/app/process_state.h"
#include "filer/app/settings_io.h"
#include "filer/app/environment.h"
#include "filer/list/tree_dialog_ids.h"
#include "filer/list/tree_list_win.h"
#include "filer/ops/dir_prompt.h"
#include "framework/w_dlg.h"

namespace {

constexpr int kReloadWindowPositions = 0xB128;

// The settings in force: the main window's, or the defaults where there is none.
Settings CurrentSettings() {
  if (g_process.settings) return *g_process.settings;
  Settings defaults{};
  ApplySettingsDefaults(SettingsKeyTable(), &defaults);
  return defaults;
}

class TreeDialog : public W_ModalDlg {
 public:
  TreeDialog(W_Win* owner, const std::string& start, std::string* chosen)
      : W_ModalDlg("DialogTree", owner), settings_(CurrentSettings()), start_(start), chosen_(chosen) {}

  void SetupDialog() override {
    RECT area = {};
    if (HWND placeholder = GetDlgItem(hwnd, IDC_TREE_LIST)) {
      GetWindowRect(placeholder, &area);
      MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&area), 2);
      DestroyWindow(placeholder);
    }
    tree_ = std::make_unique<TreeListWin>(this, IDC_TREE_LIST, settings_);
    if (tree_->Create()) {
      MoveWindow(tree_->hwnd, area.left, area.top, area.right - area.left, area.bottom - area.top, FALSE);
      tree_->BuildFor(start_);
    }
    SetDlgItemTextA(hwnd, IDC_TREE_PATH, tree_->SelectedPath().c_str());
    PlaceFromStatus();
    startFocusId = IDC_TREE_LIST;
  }

  int OnCommand(int id, int notifyCode, LRESULT* result) override {
    switch (id) {
      case kTreeCursorMoved: SetDlgItemTextA(hwnd, IDC_TREE_PATH, tree_->SelectedPath().c_str()); return 1;
      case IDC_TREE_DRIVE: Run(&TreeListWin::ChangeDrive); return 1;
      case IDC_TREE_SORT: Run(&TreeListWin::SortByName); return 1;
      case IDC_TREE_RENAME: Run(&TreeListWin::RenameDirectory); return 1;
      case IDC_TREE_MAKE_DIR: Run(&TreeListWin::MakeDirectory); return 1;
      case IDC_TREE_REFRESH: Run(&TreeListWin::Refresh); return 1;
      case IDOK:
        if (tree_->Model().Count() == 0) {
          MessageBeep(0);
          return 1;
        }
        *chosen_ = tree_->SelectedPath();
        SaveStatus();
        break;
      case IDCANCEL: SaveStatus(); break;
      default: break;
    }
    return W_ModalDlg::OnCommand(id, notifyCode, result);
  }

 private:
  // A button's operation; the focus goes back to the tree.
  void Run(void (TreeListWin::*operation)()) {
    (tree_.get()->*operation)();
    SetFocus(tree_->hwnd);
  }

  void PlaceFromStatus() {
    TovakMainWin* main = OwnMainWin();
    if (!settings_.TreePos || !main || main->treePos.WindowsPosR == 0) return;
    const StatusRecord& r = main->treePos;
    SetWindowPos(hwnd, nullptr, r.WindowsPosL, r.WindowsPosT, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }

  void SaveStatus() {
    TovakMainWin* main = OwnMainWin();
    if (!settings_.TreePos || !main || !main->environment()) return;
    RECT r;
    GetWindowRect(hwnd, &r);
    StatusRecord& record = main->treePos;
    record.WindowsPosL = r.left;
    record.WindowsPosT = r.top;
    record.WindowsPosR = r.right;
    record.WindowsPosB = r.bottom;
    if (main->environment()->WriteStatusFile(settings_io::kTreeStatusFile, record))
      PostToOthers(WM_COMMAND, kReloadWindowPositions, 0);
  }

  Settings settings_;
  std::string start_;
  std::string* chosen_;
  std::unique_ptr<TreeListWin> tree_;
};

}  // namespace

bool ChooseDirectoryByTree(W_Win* owner, const std::string& start, std::string* chosen) {
  TreeDialog dialog(owner, start, chosen);
  return dialog.Create() && dialog.result == IDOK;
}

bool ChooseIntoField(W_Win* dialog, int fieldId, const char* currentDir) {
  char field[kPathBufferSize] = {};
  GetDlgItemTextA(dialog->hwnd, fieldId, field, sizeof field);
  std::string start = CompleteDirectory(field, currentDir, sizeof field);
  if (start.empty()) start = currentDir ? currentDir : "";
  std::string chosen;
  if (!ChooseDirectoryByTree(dialog, start, &chosen)) return false;
  sjis::CopyBounded(field, sizeof field, chosen);
  SetDlgItemTextA(dialog->hwnd, fieldId, field);
  return true;
}
