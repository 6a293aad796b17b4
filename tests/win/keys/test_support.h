// Shared pieces of the key tests: a scratch folder on the test drive, a recorder of message
// boxes that answers from a script, and reading and writing whole files.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "framework/w_msgbox.h"

namespace keys_test {

struct Box {
  std::string text, caption;
  UINT flags;
};

// Installs itself as the message-box answerer for its lifetime; answers in order from the
// script (IDOK once the script is used up) and records every box.
class BoxRecorder {
 public:
  explicit BoxRecorder(std::vector<int> answers = {});
  ~BoxRecorder();
  std::vector<Box> boxes;

 private:
  static int Answer(HWND owner, const char* text, const char* caption, UINT flags);
  std::vector<int> answers_;
  size_t next_ = 0;
  W_MessageBoxFn previous_;
};

// An empty folder T:\keys\<name> (the drive named by TOVAK_TEST_DRIVE), made afresh.
std::string ScratchDir(const char* name);

std::string ReadFileBytes(const std::string& path, bool* exists = nullptr);
void WriteFileBytes(const std::string& path, const std::string& bytes);

// Dispatches the thread's queued messages until pred() holds or timeoutMs passes.
template <typename Pred>
bool PumpUntil(Pred pred, DWORD timeoutMs = 5000) {
  DWORD start = GetTickCount();
  for (;;) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    if (pred()) return true;
    if (GetTickCount() - start > timeoutMs) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
  }
}

}  // namespace keys_test
