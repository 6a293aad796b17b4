// "DialogFileSearchStatus": how many directories and files a search has met, and its stop
// button. The walk reports every entry; the window is brought up to date and its messages run
// only when the pace says so, and a press of the stop button is asked about ("検索を中止します")
// before the search ends.
#pragma once
#include <windows.h>

#include <memory>

#include "filer/ops/walk_pace.h"

class W_StatusDlg;
class W_Win;

// Called at each entry a search meets (counted from 1), with the status window, for tests that
// press its stop button at a known point; the window is then brought up to date at once.
// Returns the previous hook.
using FindEntryHook = void (*)(HWND statusWindow, unsigned long entries);
FindEntryHook SetFindEntryHook(FindEntryHook hook);

class FindStatus {
 public:
  explicit FindStatus(W_Win* owner);
  ~FindStatus();
  FindStatus(const FindStatus&) = delete;
  FindStatus& operator=(const FindStatus&) = delete;

  // One entry met; true once the search is to end.
  bool Met(bool directory) {
    ++(directory ? dirs_ : files_);
    if (hooked_)
      Hooked();
    else if (pace_.Due())
      Refresh();
    return stopped_;
  }
  // What the walk reads after each entry.
  const bool* StopFlag() const { return &stopped_; }
  bool Stopped() const { return stopped_; }
  // The window, for the tests (null when its template could not be made).
  HWND Window() const;

 private:
  void Refresh();
  void Hooked();
  std::unique_ptr<W_StatusDlg> dialog_;
  WalkPace pace_;
  unsigned long dirs_ = 0, files_ = 0;
  bool hooked_ = false;
  bool stopped_ = false;
};
