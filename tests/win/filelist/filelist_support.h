// Shared pieces of the file list tests: generated trees on the test drive, a parent window that
// records the notifications, a scripted message-box answerer, waiting, screenshots and the
// clipboard.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "filer/list/file_list_window.h"
#include "framework/w_msgbox.h"

namespace filelist_test {

struct Box {
  std::string text, caption;
  UINT flags;
};

// Records every box while it lives and answers from the script, then with the default.
class BoxScript {
 public:
  explicit BoxScript(std::vector<int> answers = {}, int fallback = IDOK);
  ~BoxScript();
  std::vector<Box> boxes;

 private:
  static int Answer(HWND owner, const char* text, const char* caption, UINT flags);
  std::vector<int> answers_;
  size_t next_ = 0;
  int fallback_;
  W_MessageBoxFn previous_;
};

// A new empty folder T:\filelist\<name> on the test drive.
std::string ScratchDir(const std::string& name);
// Creates a file of the given size (and attributes) below dir.
void MakeFile(const std::string& dir, const std::string& name, size_t size = 0, DWORD attributes = 0);
void MakeDir(const std::string& dir, const std::string& name);

// A top-level window that hosts one file list and records the commands it is sent.
class ListHost : public W_Win {
 public:
  ListHost(int clientWidth, int clientHeight);
  ~ListHost() override;
  int OnCommand(int id, int notifyCode, LRESULT* result) override;
  // Creates the list over dir with the settings (defaults when null).
  FileListControl* Open(const std::string& dir, const Settings* settings = nullptr);
  // Resizes the list so that its client area is width x height pixels.
  void SizeListClient(int width, int height);
  std::vector<int> notifications;
  FileListControl* list = nullptr;
};

// Dispatches queued messages until done() holds or the limit passes.
bool WaitFor(const std::function<bool()>& done, DWORD limitMs = 3000);
void Pump();

// Sends a command as the key map would, with the high word.
void Command(FileListControl* list, int id, int high = 0);
// Types characters as WM_CHAR messages and keys as WM_KEYDOWN.
void TypeChars(FileListControl* list, const std::string& text);
void PressKey(FileListControl* list, UINT vk, bool repeat = false);

// The 1-based index of the entry with the name part, or 0.
int IndexOf(const FileListControl* list, const std::string& name);

std::string ClipboardText(bool* present = nullptr);
void SetClipboardText(const std::string& text);

// Saves the window's picture as screenshots\<name>.bmp under TOVAK_BUILD_DIR; returns the path
// or an empty string when there is no build folder.
std::string SaveScreenshot(HWND window, const std::string& name);

}  // namespace filelist_test
