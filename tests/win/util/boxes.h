// Scripted answers for the utilities' boxes, and the scratch drive of the test run.
#pragma once
#include <windows.h>

#include <cstdlib>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "framework/w_msgbox.h"

struct RecordedBox {
  HWND owner;
  std::string text, caption;
  UINT flags;
};

// Records every box and answers from a queue (IDCANCEL once the queue is empty); onBox runs
// before each answer, so a test can repair what the box complains about.
class ScriptedBoxes {
 public:
  explicit ScriptedBoxes(std::deque<int> answers = {}) : answers_(std::move(answers)) {
    current_ = this;
    previous_ = W_SetMessageBoxFn(Answer);
  }
  ~ScriptedBoxes() {
    W_SetMessageBoxFn(previous_);
    current_ = nullptr;
  }
  const std::vector<RecordedBox>& boxes() const { return boxes_; }
  std::function<void()> onBox;

 private:
  static int Answer(HWND owner, const char* text, const char* caption, UINT flags) {
    ScriptedBoxes* self = current_;
    self->boxes_.push_back({owner, text, caption, flags});
    if (self->onBox) self->onBox();
    if (self->answers_.empty()) return IDCANCEL;
    int answer = self->answers_.front();
    self->answers_.pop_front();
    return answer;
  }
  static inline ScriptedBoxes* current_ = nullptr;
  W_MessageBoxFn previous_;
  std::deque<int> answers_;
  std::vector<RecordedBox> boxes_;
};

// "T:\" + relative, on the scratch drive named by TOVAK_TEST_DRIVE.
inline std::string ScratchPath(const std::string& relative = "") {
  const char* drive = std::getenv("TOVAK_TEST_DRIVE");
  return std::string(drive && *drive ? drive : "T") + ":\\" + relative;
}

// A drive letter that the system does not have.
inline char MissingDriveLetter() {
  DWORD present = GetLogicalDrives();
  for (int n = 25; n >= 3; --n)
    if (!(present & (1u << n))) return static_cast<char>('A' + n);
  return 0;
}

inline bool IsDirectoryPath(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

inline void WriteTextFile(const std::string& path, const std::string& text = "x") {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(file);
}
