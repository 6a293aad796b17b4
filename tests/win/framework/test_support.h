// Helpers of the framework tests: a recorder of message boxes and exit requests, a host window,
// and a driver that acts inside a running modal dialog.
#pragma once
#include <windows.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "framework/w_dlg.h"
#include "framework/w_msgbox.h"
#include "framework/w_win.h"

struct RecordedBox {
  HWND owner;
  std::string text, caption;
  UINT flags;
};

// Records every box shown while it lives and answers from a script (then IDOK); also records
// exit requests instead of ending the process.
class BoxRecorder {
 public:
  explicit BoxRecorder(std::deque<int> answers = {});
  ~BoxRecorder();
  std::vector<RecordedBox> boxes;
  std::deque<int> answers;
  std::vector<int> exitCodes;
  // The texts of the recorded boxes with the given caption.
  std::vector<std::string> TextsWithCaption(const std::string& caption) const;

 private:
  W_MessageBoxFn previousBox_;
  W_ExitProcessFn previousExit_;
};

// A top-level window of a test class, created at construction.
class HostWin : public W_Win {
 public:
  HostWin();
  ~HostWin() override;
};

// Runs action on the dialog's window as soon as the modal loop of dialog.Create() runs; a
// dialog still open after a few seconds is ended with 99 so that a broken test cannot hang.
bool RunModal(W_ModalDlg& dialog, std::function<void(HWND)> action);

// Waits (pumping messages) until done() holds or the time limit passes.
bool WaitFor(const std::function<bool()>& done, DWORD limitMs = 3000);

// Presses a dialog button as a user would.
void Click(HWND dialog, int id);
std::string ItemText(HWND dialog, int id);
