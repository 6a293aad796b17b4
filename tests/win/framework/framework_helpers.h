// Helpers of the framework tests: a host window, and opening a framework dialog with an action
// run inside its modal loop. The shared helpers are brought into the tests' scope here.
#pragma once
#include <windows.h>

#include <functional>

#include "framework/w_dlg.h"
#include "framework/w_win.h"
#include "tests/support/box_recorder.h"
#include "tests/support/dialog_input.h"
#include "tests/support/pump.h"

using test_support::BoxRecorder;
using test_support::Click;
using test_support::ItemText;
using test_support::RecordedBox;
using test_support::WaitFor;

// A top-level window of a test class, created at construction.
class HostWin : public W_Win {
 public:
  HostWin();
  ~HostWin() override;
};

// Runs action on the dialog's window as soon as the modal loop of dialog.Create() runs, and
// returns what Create() returned; a dialog still open after a few seconds is cancelled and the
// test fails, so that a broken test cannot hang.
bool RunModal(W_ModalDlg& dialog, std::function<void(HWND)> action);
