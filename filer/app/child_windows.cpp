#include "filer/app/child_windows.h"

#include "core/sjis.h"
#include "filer/app/frame_commands.h"

ChildStandIn::ChildStandIn(W_Win* parent, int id, const char* className)
    : W_Win(className, parent, id) {
  W_CreateBlock.style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
  W_CreateBlock.exStyle = WS_EX_CLIENTEDGE;
  W_CreateBlock.left = W_CreateBlock.top = 0;
  W_CreateBlock.right = W_CreateBlock.bottom = 1;
}

FileListStandIn::FileListStandIn(W_Win* parent, const char* startDir)
    : ChildStandIn(parent, kFileListId, "TovakFileListStandIn") {
  sjis::CopyBounded(currentDir_, sizeof currentDir_, startDir ? startDir : "");
}

int FileListStandIn::OnCommand(int id, int, LRESULT*) {
  if (RunFrameCommand(id)) return 1;
  lastCommand_ = id;
  return 1;
}
