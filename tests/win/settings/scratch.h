// Scratch folders on the test drive and a recorder of message boxes for the settings tests.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "framework/w_msgbox.h"

namespace settings_test {

struct Box {
  HWND owner;
  std::string text, caption;
  UINT flags;
};

// Records every box while it lives and answers IDOK.
class BoxRecorder {
 public:
  BoxRecorder();
  ~BoxRecorder();
  std::vector<Box> boxes;

 private:
  static int Answer(HWND owner, const char* text, const char* caption, UINT flags);
  W_MessageBoxFn previous_;
};

// A new empty folder T:\settings\<name> (T = TOVAK_TEST_DRIVE); a program directory for tests
// that want its "config" folder made as well.
std::string ScratchDir(const std::string& name);
std::string ProgramDirWithConfig(const std::string& name);

std::string FileBytes(const std::string& path);
bool IsFile(const std::string& path);

}  // namespace settings_test
