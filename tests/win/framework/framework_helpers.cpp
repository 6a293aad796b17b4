/*
 * Supplies the host window and RunModal. RunModal queues an action with a ModalScript that waits
 * until the dialog has a window, then runs dialog.Create() under a 5000 ms limit and adds a
 * failure when that limit ends the dialog.
 */
#include "framework_helpers.h"

#include <gtest/gtest.h>

#include "tests/support/modal_script.h"

namespace {
constexpr DWORD kModalLimitMs = 5000;
}  // namespace

HostWin::HostWin() : W_Win("FwTestHost") {
  W_CreateBlock.style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
  W_CreateBlock.left = 10;
  W_CreateBlock.top = 10;
  W_CreateBlock.right = 410;
  W_CreateBlock.bottom = 310;
  Create();
}

HostWin::~HostWin() {
  HWND window = hwnd;
  // The handle is taken and the object detached from it before the window is destroyed.
  Detach();
  if (window) DestroyWindow(window);
}

bool RunModal(W_ModalDlg& dialog, std::function<void(HWND)> action) {
  test_support::ModalScript script;
  script.Then([&] {
    if (!dialog.hwnd) return false;
    action(dialog.hwnd);
    return true;
  });
  bool created = false;
  script.Run([&] { created = dialog.Create(); }, kModalLimitMs);
  if (script.TimedOut()) ADD_FAILURE() << "modal dialog still open; ended by the test driver";
  return created;
}
