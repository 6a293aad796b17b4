// Acting inside modal loops (dialogs, message loops of menus) the way a user would.
#pragma once
#include <windows.h>

#include <functional>
#include <vector>

namespace test_support {

// Each step runs from a thread timer and is retried until it returns true; then the next one
// runs. Steps must post (not send) anything that opens another modal loop. Whatever is still
// open when the time limit passes is cancelled (dialogs with IDCANCEL, menus ended), so that a
// broken test fails instead of hanging.
class ModalScript {
 public:
  using Step = std::function<bool()>;
  ModalScript& Then(Step step);
  // Runs the modal code (which returns when its loop ends) with the steps acting inside it;
  // true when every step ran and the limit did not pass.
  bool Run(const std::function<void()>& modal, DWORD limitMs = 10000);
  bool Finished() const { return next_ >= steps_.size(); }
  bool TimedOut() const { return timedOut_; }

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
// The visible dialog of this thread that holds the control, or null.
HWND DialogWith(int controlId);
// The visible pop-up menu window of the system, or null.
HWND FindMenuWindow();

}  // namespace test_support
