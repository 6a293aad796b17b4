/*
 * Runs the directory tree dialog modally. SetupDialog swaps the resource's placeholder control for
 * a TreeListWin at the same place, builds the tree for the start path and shows the cursor's path.
 * OnCommand updates the path line on each cursor notice from the tree and runs the buttons'
 * operations on the tree. On OK it copies the cursor's path out. The dialog holds a copy of the
 * settings in force and passes it to the tree window, so both read TreePos and the tree font from
 * it.
 */
#include "filer/list/tree_dialog.h"

#include <windows.h>

#include <memory>

#include "filer/app/dialog_place.h"
#include "filer/app/process_state.h"
#include "filer/list/tree_dialog_ids.h"
#include "filer/list/tree_list_win.h"
#include "framework/w_dlg.h"

namespace {

class TreeDialog : public W_ModalDlg {
 public:
  TreeDialog(W_Win* owner, const std::string& start, std::string* chosen)
      : W_ModalDlg("DialogTree", owner), settings_(SettingsInForce()), start_(start), chosen_(chosen) {}

  void SetupDialog() override {
    RECT area = {};
    // The placeholder's rectangle is taken in dialog coordinates before the placeholder is
    // destroyed, which frees its identifier for the tree window; without a placeholder the
    // rectangle stays all zero and the tree gets no size.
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
    PlaceDialog(hwnd, DialogPlace::kTree, settings_.TreePos != 0);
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
        // An empty tree has no path to return, so OK only beeps and the dialog stays open.
        if (tree_->Model().Count() == 0) {
          MessageBeep(0);
          return 1;
        }
        *chosen_ = tree_->SelectedPath();
        // The place is kept on OK and on Cancel alike, with the same TreePos switch that
        // PlaceDialog got at setup.
        KeepDialogPlace(hwnd, DialogPlace::kTree, settings_.TreePos != 0);
        break;
      case IDCANCEL: KeepDialogPlace(hwnd, DialogPlace::kTree, settings_.TreePos != 0); break;
      default: break;
    }
    return W_ModalDlg::OnCommand(id, notifyCode, result);
  }

 private:
  // A button's operation; the focus goes back to the tree.
  void Run(void (TreeListWin::*operation)()) {
    (tree_.get()->*operation)();
    // Focus goes back to the tree after each button, so the tree's keys work at once.
    SetFocus(tree_->hwnd);
  }

  Settings settings_;
  std::string start_;
  std::string* chosen_;
  std::unique_ptr<TreeListWin> tree_;
};

}  // namespace

bool ChooseDirectoryByTree(W_Win* owner, const std::string& start, std::string* chosen) {
  TreeDialog dialog(owner, start, chosen);
  // True only when the modal loop ended with IDOK; *chosen is written only on that path, so after
  // Cancel it holds what the caller put there.
  return dialog.Create() && dialog.result == IDOK;
}
