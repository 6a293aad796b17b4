// The four children of the main window until their own windows exist: plain child windows
// with the fixed identifiers. The file list stand-in keeps the current directory and runs the
// commands the main window forwards to it.
#pragma once
#include "filer/app/process_state.h"
#include "framework/w_win.h"

enum ChildId { kButtonBarId = 513, kDriveBarId = 514, kInfoWindowId = 515, kFileListId = 516 };

class ChildStandIn : public W_Win {
 public:
  ChildStandIn(W_Win* parent, int id, const char* className);
};

class FileListStandIn : public ChildStandIn {
 public:
  FileListStandIn(W_Win* parent, const char* startDir);
  int OnCommand(int id, int notifyCode, LRESULT* result) override;

  const char* CurrentDirectory() const { return currentDir_; }
  // The last command that reached the list and was not one of the frame's (tests read it).
  int LastCommand() const { return lastCommand_; }

 private:
  char currentDir_[kPathBufferSize] = {};
  int lastCommand_ = 0;
};
