/*
 * Makes a plain visible child window of the given class, with a sunken client edge and a 1-by-1
 * starting rectangle.
 */
#include "filer/app/child_windows.h"

ChildStandIn::ChildStandIn(W_Win* parent, int id, const char* className)
    : W_Win(className, parent, id) {
  W_CreateBlock.style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
  W_CreateBlock.exStyle = WS_EX_CLIENTEDGE;
  W_CreateBlock.left = W_CreateBlock.top = 0;
  W_CreateBlock.right = W_CreateBlock.bottom = 1;
}
