// The progress window of the archive stand-ins: once an operation has run for about half a
// second, it shows the member being handled, a bar and a stop button. A stop ends the
// operation at the next member, before anything half-done replaces a file.
#pragma once
#include <windows.h>

#include <string>

namespace archive_io {

// The code an operation stopped by the user returns.
constexpr int kStoppedByUser = 0x8022;

class Progress {
 public:
  // show: the command asked for (or did not refuse) the window.
  explicit Progress(bool show);
  ~Progress();
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;
  // Before each member: its name and how far the operation is; false once stop was pressed.
  bool Step(const std::string& member, uint64_t done, uint64_t total);

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void Create();
  void Pump();
  bool show_;
  DWORD start_, delayMs_, stepMs_;
  HWND window_ = nullptr, label_ = nullptr, bar_ = nullptr;
  bool stopped_ = false;
};

}  // namespace archive_io
