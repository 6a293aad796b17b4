// Shared pieces of the key tests: a scratch folder on the test drive, a recorder of message
// boxes that answers from a script, and reading and writing whole files.
#pragma once
#include <windows.h>

#include <functional>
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

// Acts inside modal loops the way a user would: each step runs from a thread timer and is
// retried until it returns true; then the next one runs. Steps must post (not send) anything
// that opens another modal loop. Whatever is still open when the time limit passes is
// cancelled, and Run reports false.
class ModalScript {
 public:
  using Step = std::function<bool()>;
  ModalScript& Then(Step step);
  // Runs the modal code (which returns when its loop ends) with the steps acting inside it.
  bool Run(const std::function<void()>& modal, DWORD limitMs = 10000);
  bool Finished() const { return next_ >= steps_.size(); }

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
  std::vector<Step> steps_;
  size_t next_ = 0;
  DWORD start_ = 0;
  DWORD limit_ = 0;
  bool timedOut_ = false;
  bool busy_ = false;
};

// A visible dialog of this thread other than exclude, or null.
HWND FindDialog(HWND exclude = nullptr);
// The visible pop-up menu window of the system, or null.
HWND FindMenuWindow();
// Selects an item of a list or combo box and notifies the dialog as a user's choice would.
void ChooseListItem(HWND dialog, int id, int index);
void ChooseComboItem(HWND dialog, int id, int index);
// The index of the first list line starting with prefix, or -1.
int FindListLine(HWND dialog, int id, const std::string& prefix);
std::string ListLine(HWND dialog, int id, int index);
// Types a name into the file-name field of a common file dialog and presses its OK.
bool AcceptFileDialog(HWND fileDialog, const std::string& name);

}  // namespace keys_test
