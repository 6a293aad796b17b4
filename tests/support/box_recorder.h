// Records the message boxes and exit requests of the code under test and answers the boxes
// from a script, so that no box ever waits for a user.
#pragma once
#include <windows.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "framework/w_msgbox.h"

namespace test_support {

struct RecordedBox {
  HWND owner;
  std::string text, caption;
  UINT flags;
};

// Installs itself as the answerer of boxes and of exit requests for its lifetime, and puts the
// previous ones back when it ends (recorders may nest). Boxes are answered in order from
// `answers`, then with `fallback`; `onBox` runs before each answer, so a test can repair what a
// box complains about. Exit requests are recorded instead of ending the process.
class BoxRecorder {
 public:
  explicit BoxRecorder(std::deque<int> answers = {}, int fallback = IDOK);
  ~BoxRecorder();
  BoxRecorder(const BoxRecorder&) = delete;
  BoxRecorder& operator=(const BoxRecorder&) = delete;

  // The texts of the recorded boxes with the given caption, in order.
  std::vector<std::string> TextsWithCaption(const std::string& caption) const;

  std::vector<RecordedBox> boxes;
  std::deque<int> answers;
  int fallback;
  std::function<void()> onBox;
  std::vector<int> exitCodes;

 private:
  static int Answer(HWND owner, const char* text, const char* caption, UINT flags);
  static void RecordExit(int code);
  BoxRecorder* outer_;
  W_MessageBoxFn previousBox_;
  W_ExitProcessFn previousExit_;
};

}  // namespace test_support
