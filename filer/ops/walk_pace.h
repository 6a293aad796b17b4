// When a long walk lets its status window live: by the clock, not by the entry. The clock is
// read only every few entries, so that pacing costs next to nothing per entry; the first entry
// is always due, so that the window shows at once.
#pragma once
#include <windows.h>

class WalkPace {
 public:
  explicit WalkPace(DWORD intervalMs = 100) : intervalMs_(intervalMs) {}

  bool Due() {
    if (started_ && ++sinceClock_ < kEntriesPerClockRead) return false;
    sinceClock_ = 0;
    const DWORD now = GetTickCount();
    if (started_ && now - last_ < intervalMs_) return false;
    started_ = true;
    last_ = now;
    return true;
  }

 private:
  static constexpr unsigned kEntriesPerClockRead = 32;
  DWORD intervalMs_;
  DWORD last_ = 0;
  unsigned sinceClock_ = 0;
  bool started_ = false;
};
