// The display-items dialog of a file window ("表示項目：任意指定"): a box for each column, and
// the forms in which archive listings and list files are shown.
#pragma once
#include <cstdint>

class W_Win;

struct ShowItemsChoice {
  uint32_t showItems;   // the column bits of the list layout (the name is always shown)
  int archivePathMode;  // 0-2
  int listPathMode;     // 0-1
};

// True on OK with the choice changed.
bool RunShowItemsDialog(W_Win* parent, ShowItemsChoice* choice);
