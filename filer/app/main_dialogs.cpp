#include "filer/app/main_dialogs.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "filer/app/instances.h"
#include "filer/app/process_state.h"

namespace {

// The commands the quit dialog offers; its buttons carry these identifiers.
const int kQuitCommands[] = {0xB900, 0xB901, 0xB902, 0xB903, 0xB904, 0xB906};

class QuitDialog : public W_ModalDlg {
 public:
  explicit QuitDialog(W_Win* parent) : W_ModalDlg("DialogQuit", parent) {}

  void SetupDialog() override {
    // Log-off and hibernate do not exist on Windows 4.00 of the 9x family.
    bool old9x = g_process.windows9x && g_process.windowsVersion == 400;
    if (old9x) {
      EnableWindow(GetDlgItem(hwnd, 0xB902), FALSE);
      EnableWindow(GetDlgItem(hwnd, 0xB906), FALSE);
    }
  }

  int OnCommand(int id, int notifyCode, LRESULT* result) override {
    for (int command : kQuitCommands) {
      if (id == command) {
        chosen = id;
        this->result = IDOK;
        Destroy();
        return 1;
      }
    }
    return W_ModalDlg::OnCommand(id, notifyCode, result);
  }

  int chosen = 0;
};

// The captions of the given windows in a list; the chosen window is the answer.
class InstanceDialog : public W_ModalDlg {
 public:
  InstanceDialog(W_Win* parent, std::vector<HWND> windows, const char* caption)
      : W_ModalDlg("DialogGetInstance", parent), windows_(std::move(windows)), caption_(caption) {}

  void SetupDialog() override {
    if (caption_) SetWindowTextA(hwnd, caption_);
    HWND list = GetDlgItem(hwnd, kInstanceListId);
    for (HWND w : windows_) {
      char caption[320];
      GetWindowTextA(w, caption, sizeof caption);
      SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(caption));
    }
    SendMessageA(list, LB_SETCURSEL, 0, 0);
  }

  int OnCommand(int id, int notifyCode, LRESULT* result) override {
    if (id == kInstanceListId && notifyCode == LBN_DBLCLK) id = IDOK;
    if (id == IDOK) {
      LRESULT pick = SendMessageA(GetDlgItem(hwnd, kInstanceListId), LB_GETCURSEL, 0, 0);
      if (pick >= 0 && static_cast<size_t>(pick) < windows_.size()) chosen = windows_[pick];
    }
    return W_ModalDlg::OnCommand(id, notifyCode, result);
  }

  HWND chosen = nullptr;

 private:
  std::vector<HWND> windows_;
  const char* caption_;
};

// What the task bar would offer: visible top-level windows with a caption that no other
// window owns and that are no tool windows; this program's own frame left out.
BOOL CALLBACK AddTaskWindow(HWND window, LPARAM param) {
  auto* found = reinterpret_cast<std::vector<HWND>*>(param);
  if (!IsWindowVisible(window) || GetWindow(window, GW_OWNER) || GetWindowTextLengthA(window) == 0 ||
      (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW))
    return TRUE;
  found->push_back(window);
  return TRUE;
}

std::vector<HWND> TaskWindows(HWND own) {
  std::vector<HWND> found;
  EnumWindows(AddTaskWindow, reinterpret_cast<LPARAM>(&found));
  found.erase(std::remove(found.begin(), found.end(), own), found.end());
  return found;
}

}  // namespace

int RunQuitDialog(W_Win* parent) {
  QuitDialog dialog(parent);
  dialog.Create();
  return dialog.result == IDOK ? dialog.chosen : 0;
}

HWND RunInstanceDialog(W_Win* parent) {
  InstanceDialog dialog(parent, MainWindows(), nullptr);
  dialog.Create();
  return dialog.result == IDOK ? dialog.chosen : nullptr;
}

HWND RunTaskSwitcher(W_Win* parent) {
  InstanceDialog dialog(parent, TaskWindows(parent ? parent->hwnd : nullptr), "タスクスイッチャー");
  dialog.Create();
  return dialog.result == IDOK ? dialog.chosen : nullptr;
}
