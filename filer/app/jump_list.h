// The jump menu (0xB621): the tree of config\Jump.ini shown as a pop-up menu, read with the
// environment (or at the first use of a list that was never read).
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "core/jump_file.h"

class JumpList {
 public:
  explicit JumpList(std::string configDir);

  void Reload();
  std::vector<jump_file::Item>& Items();
  // Writes the tree (ids renumbered); false when it cannot be written.
  bool Save();
  // Shows the menu at the screen point; the chosen directory, or empty. An empty tree shows
  // "ディレクトリーが登録されていません".
  std::string Choose(HWND owner, POINT at);

 private:
  std::string path_;
  std::vector<jump_file::Item> items_;
  bool loaded_ = false;
};

// The jump buttons of the dialogs with a directory field: whether this process has a jump
// menu, and the menu shown at the field's top-left corner, its choice replacing the field's
// text (true when one was chosen).
bool JumpMenuAvailable();
bool ChooseJumpIntoField(HWND dialog, int fieldId);
// The main window's jump menu at the screen point: the chosen directory, or empty.
std::string ChooseJump(HWND owner, POINT at);
