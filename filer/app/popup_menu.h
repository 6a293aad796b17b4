// The pop-up menu window: an invisible owner for TrackPopupMenu at a screen point, used by the
// launcher, association and jump menus and the information window. Such menus use item
// identifiers of 0x80E4-0x8263; nothing else is ever returned.
#pragma once
#include <windows.h>

#include "framework/w_win.h"

constexpr int kFirstPopupMenuId = 0x80E4;
constexpr int kLastPopupMenuId = 0x8263;

class PopupMenuWin : public W_Win {
 public:
  // A zero-sized top-level window at the screen point.
  explicit PopupMenuWin(POINT screenPoint);
  int OnCommand(int id, int notifyCode, LRESULT* result) override;

  int chosen = 0;  // the last accepted identifier, 0 for none
};

// Shows the menu at the screen point and returns the chosen identifier, or 0.
int ShowPopupMenu(HMENU menu, POINT screenPoint);
