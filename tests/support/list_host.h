// A top-level window that hosts one file list for the tests of the list and of the commands
// that work on it, with the moves a user makes on the list.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "filer/list/file_list_window.h"

namespace test_support {

class ListHost : public W_Win {
 public:
  ListHost(int clientWidth = 640, int clientHeight = 400);
  ~ListHost() override;
  // Records what the list sends up (its notifications and the commands it hands on).
  int OnCommand(int id, int notifyCode, LRESULT* result) override;
  // Creates the list over dir with the settings (defaults when null); a list opened before
  // goes with its window.
  FileListControl* Open(const std::string& dir, const Settings* settings = nullptr);
  // Resizes the list so that its client area is width x height pixels.
  void SizeListClient(int width, int height);
  std::vector<int> notifications;
  FileListControl* list = nullptr;

 private:
  void DropList();
};

// Moves the cursor from the top to the entry whose name (or, in a list file, whole path) is
// name; a test failure when there is none.
void PutCursorOn(FileListControl* list, const std::string& name);
// Puts the cursor on the entry and marks it.
void Mark(FileListControl* list, const std::string& name);

}  // namespace test_support
