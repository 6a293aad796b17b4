#include "filer/app/popup_menu.h"

PopupMenuWin::PopupMenuWin(POINT screenPoint) : W_Win("CommMenuSubWin") {
  W_CreateBlock.title = "Tovak:PopupMenuWin";
  W_CreateBlock.style = WS_POPUP | WS_VISIBLE;
  W_CreateBlock.exStyle = WS_EX_TOOLWINDOW;  // no taskbar button for the moment it exists
  W_CreateBlock.left = W_CreateBlock.right = screenPoint.x;
  W_CreateBlock.top = W_CreateBlock.bottom = screenPoint.y;
}

int PopupMenuWin::OnCommand(int id, int notifyCode, LRESULT* result) {
  if (id >= kFirstPopupMenuId && id <= kLastPopupMenuId) {
    chosen = id;
    return 1;
  }
  return W_Win::OnCommand(id, notifyCode, result);
}

int ShowPopupMenu(HMENU menu, POINT screenPoint) {
  PopupMenuWin* window = new PopupMenuWin(screenPoint);
  if (!window) return 0;
  if (!window->Create()) {
    delete window;
    return 0;
  }
  HWND hwnd = window->hwnd;
  SetForegroundWindow(hwnd);
  // These versions open the menu without a highlighted item unless a key arrives first.
  int version = WindowsVersion();
  if (version >= 400 && version <= 599) PostMessageA(hwnd, WM_KEYDOWN, VK_DOWN, 0);
  TrackPopupMenu(menu, 0, screenPoint.x, screenPoint.y, 0, hwnd, nullptr);
  // The chosen item arrives as a posted WM_COMMAND after the menu has closed.
  MSG msg;
  while (PeekMessageA(&msg, hwnd, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  while (PeekMessageA(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) DispatchMessageA(&msg);
  int chosen = window->chosen;
  SendMessageA(hwnd, WM_CLOSE, 0, 0);
  delete window;
  return chosen;
}
