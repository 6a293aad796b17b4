// The visible top-level window a benchmark gives the filer's windows for their owner, as the
// main window is for them in Tovak.exe.
#pragma once
#include <windows.h>

#include "framework/w_win.h"

namespace bench {

class Host : public W_Win {
 public:
  Host(const char* className, int width, int height) : W_Win(className) {
    W_CreateBlock.style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
    W_CreateBlock.left = W_CreateBlock.top = 0;
    W_CreateBlock.right = width;
    W_CreateBlock.bottom = height;
    Create();
  }
};

}  // namespace bench
