// The status windows of a synchronisation: "DialogSyncStat" (the stage, the two directories
// and the stop button) for the whole run, and "DialogPathSearchStatus" (the directory being
// read, with its own stop button) while the two trees are scanned. A press of either stop
// button is asked about ("同期を中止します") where the run can stop: between the entries of the
// scan, and between the files of the copy.
#pragma once
#include <windows.h>

#include <cstddef>
#include <memory>
#include <string>

#include "filer/ops/walk_pace.h"

class W_StatusDlg;
class W_Win;

// Called at each entry of a run, with the status window, for tests that press its stop button
// at a known point: the entries of the scan (copying false), then those the copy counts
// (copying true), each counted from 0. Returns the previous hook.
using SyncEntryHook = void (*)(HWND statusWindow, bool copying, size_t index);
SyncEntryHook SetSyncEntryHook(SyncEntryHook hook);

// Called once per run whose scan and comparison are over, before the run changes anything: a
// measurement's mark between the two stages. Returns the previous hook.
using SyncComparedHook = void (*)();
SyncComparedHook SetSyncComparedHook(SyncComparedHook hook);

class SyncStatus {
 public:
  SyncStatus(W_Win* owner, const std::string& dir1, const std::string& dir2);
  ~SyncStatus();
  SyncStatus(const SyncStatus&) = delete;
  SyncStatus& operator=(const SyncStatus&) = delete;

  // One entry of the scan below top; true once the run is to end.
  bool Scanned(const std::string& top, const std::string& relative) {
    if (hooked_)
      HookedScan(top, relative);
    else if (pace_.Due())
      ShowScan(top, relative);
    return stopped_;
  }
  bool Stopped() const { return stopped_; }
  // The scan and the comparison are over: the files are handled now.
  void FilesStage();
  // One entry counted by the copy.
  void Copying() {
    if (hooked_) HookedCopy();
  }
  // Whether the stop button was pressed since the last clear (the copy asks its own question).
  bool StopPressed() const;
  void ClearStop();
  // The run's window, for the hook (null when its template could not be made).
  HWND Window() const;

 private:
  void ShowScan(const std::string& top, const std::string& relative);
  void HookedScan(const std::string& top, const std::string& relative);
  void HookedCopy();
  std::unique_ptr<W_StatusDlg> dialog_;
  std::unique_ptr<W_StatusDlg> scan_;
  WalkPace pace_;
  bool hooked_ = false;
  size_t scanned_ = 0, copied_ = 0;
  bool stopped_ = false;
};
