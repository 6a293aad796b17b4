// The one window procedure of all framework windows and the one dialog procedure of all
// framework dialogs.
#include "framework/w_assert.h"
#include "framework/w_dlg.h"
#include "framework/w_win.h"

namespace {

// A destroyed window leaves the registry, so that a later window with a reused handle value
// is never taken for the old object. The object may have been deleted by its handler, hence
// the fresh lookup.
void ForgetDestroyedWindow(UINT message, HWND hwnd) {
  if (message != WM_NCDESTROY) return;
  if (W_Win* object = W_Registry.FindByHandle(hwnd)) object->Detach();
}

// Dialog messages whose result is the dialog procedure's return value itself.
bool ReturnsResultDirectly(UINT message) {
  switch (message) {
    case WM_COMPAREITEM: case WM_VKEYTOITEM: case WM_CHARTOITEM: case WM_QUERYDRAGICON:
    case WM_CTLCOLORMSGBOX: case WM_CTLCOLOREDIT: case WM_CTLCOLORLISTBOX: case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG: case WM_CTLCOLORSCROLLBAR: case WM_CTLCOLORSTATIC:
      return true;
    default:
      return false;
  }
}

}  // namespace

LRESULT CALLBACK W_WindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  W_Win* object = W_Registry.FindByHandle(hwnd);
  W_ASSERT_TEXT(object, "win");
  if (!object) return DefWindowProcA(hwnd, message, wParam, lParam);
  W_Msg m = {message, wParam, lParam, 0};
  LRESULT result = object->WindowProc(m);
  ForgetDestroyedWindow(message, hwnd);
  return result;
}

INT_PTR CALLBACK W_DialogProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    W_Dlg* dialog = W_Dlg::beingCreated;
    W_ASSERT_TEXT(dialog, "dlg");
    if (!dialog) return TRUE;
    W_Dlg::beingCreated = nullptr;
    dialog->Attach(hwnd, false);
    return dialog->Initialize();
  }
  W_Win* object = W_Registry.FindByHandle(hwnd);
  if (!object) return FALSE;
  W_Msg m = {message, wParam, lParam, 0};
  int handled = object->Dispatch(m);
  ForgetDestroyedWindow(message, hwnd);
  if (!handled) return FALSE;
  if (ReturnsResultDirectly(message)) return m.result;
  SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, m.result);
  return TRUE;
}
