// The children of the main window whose own windows do not exist yet (button bar, drive bar,
// information window): plain child windows with the fixed identifiers.
#pragma once
#include "framework/w_win.h"

enum ChildId { kButtonBarId = 513, kDriveBarId = 514, kInfoWindowId = 515, kFileListId = 516 };

class ChildStandIn : public W_Win {
 public:
  ChildStandIn(W_Win* parent, int id, const char* className);
};
