/*
 * Builds and drives the two status windows of a synchronisation, the run window for the whole run
 * and the scan window while the trees are read. The constructor makes both and drops any that
 * cannot be created. Each scan report passes through ShowScan, which shows the entry's directory,
 * pumps messages and turns a confirmed stop press into stopped_. FilesStage closes the scan window
 * and changes the stage text; the destructor destroys whatever is left. Two file-wide hooks,
 * swapped by the setters, let tests step through a run, and hooked_ captures at construction
 * whether the entry hook was set.
 */
#include "filer/ops/sync_status.h"

#include "core/dir_path.h"
#include "core/sjis.h"
#include "filer/ops/path_search_status_ids.h"
#include "filer/ops/sync_dialog_ids.h"
#include "framework/w_dlg.h"
#include "framework/w_msgbox.h"

namespace {

// The label and path are joined by the bounded formatter into a fixed 1024-byte buffer before the
// control gets them.
void SetLine(HWND dialog, int id, const char* label, const std::string& path) {
  char text[1024];
  sjis::FormatBounded(text, sizeof text, "%s%s", label, path.c_str());
  SetDlgItemTextA(dialog, id, text);
}

SyncEntryHook g_entryHook = nullptr;
SyncComparedHook g_comparedHook = nullptr;

}  // namespace

// Handing back the previous hook lets a test put it back when it is done.
SyncEntryHook SetSyncEntryHook(SyncEntryHook hook) {
  const SyncEntryHook previous = g_entryHook;
  g_entryHook = hook;
  return previous;
}

SyncComparedHook SetSyncComparedHook(SyncComparedHook hook) {
  const SyncComparedHook previous = g_comparedHook;
  g_comparedHook = hook;
  return previous;
}

SyncStatus::SyncStatus(W_Win* owner, const std::string& dir1, const std::string& dir2)
    : dialog_(std::make_unique<W_StatusDlg>("DialogSyncStat", owner)),
      scan_(std::make_unique<W_StatusDlg>("DialogPathSearchStatus", owner)),
      hooked_(g_entryHook != nullptr) {
  // A window that cannot be created is dropped, so every later use checks the pointer and the run
  // goes on without that window.
  if (!dialog_->Create()) dialog_.reset();
  if (!scan_->Create()) scan_.reset();
  if (dialog_) {
    SetDlgItemTextA(dialog_->hwnd, IDC_SYNCST_STAGE, "ディレクトリを検索・比較中");
    SetLine(dialog_->hwnd, IDC_SYNCST_DIR1, "Dir-1 : ", dir1);
    SetLine(dialog_->hwnd, IDC_SYNCST_DIR2, "Dir-2 : ", dir2);
  }
  if (scan_) {
    // Just below the run's window, so that neither hides the other.
    RECT run = {};
    // Without a run window, run stays all zero and SWP_NOMOVE leaves the scan window where its
    // template puts it, still shown.
    if (dialog_) GetWindowRect(dialog_->hwnd, &run);
    SetWindowPos(scan_->hwnd, nullptr, run.left, run.bottom, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | (dialog_ ? 0 : SWP_NOMOVE) | SWP_SHOWWINDOW);
  }
}

SyncStatus::~SyncStatus() {
  if (scan_) scan_->Destroy();
  if (dialog_) dialog_->Destroy();
}

HWND SyncStatus::Window() const { return dialog_ ? dialog_->hwnd : nullptr; }

void SyncStatus::ShowScan(const std::string& top, const std::string& relative) {
  if (scan_ && scan_->hwnd)
    SetDlgItemTextA(scan_->hwnd, IDC_SEARCHST_PATH, dirpath::ParentOf(dirpath::Join(top, relative)).c_str());
  // Messages are pumped only through the run window; without it no stop press is seen or asked
  // about.
  if (!dialog_ || !dialog_->hwnd) return;
  W_DrainMessages(dialog_->hwnd);
  // Either window's button asks: the scan window's "中断" is the one under the user's eyes now.
  if (!StopPressed()) return;
  // Yes sets stopped_, which Scanned returns to end the scan; No clears both buttons so the same
  // press is not asked about again.
  if (W_MessageBox(dialog_->hwnd, "同期を中止します", "同期", MB_YESNO | MB_ICONQUESTION) == IDYES)
    stopped_ = true;
  else
    ClearStop();
}

void SyncStatus::HookedScan(const std::string& top, const std::string& relative) {
  // The index is counted from 0 by the post-increment. The hook runs before ShowScan, so a stop it
  // presses is seen in this same call. The hooked path shows every entry, without the pace.
  if (g_entryHook) g_entryHook(Window(), false, scanned_++);
  ShowScan(top, relative);
}

void SyncStatus::HookedCopy() {
  if (g_entryHook) g_entryHook(Window(), true, copied_++);
}

void SyncStatus::FilesStage() {
  // The hook marks the end of the comparison while the scan window still exists.
  if (g_comparedHook) g_comparedHook();
  if (scan_) {
    scan_->Destroy();
    scan_.reset();
  }
  if (dialog_ && dialog_->hwnd) SetDlgItemTextA(dialog_->hwnd, IDC_SYNCST_STAGE, "ファイル処理中");
}

bool SyncStatus::StopPressed() const {
  return (dialog_ && dialog_->StopRequested()) || (scan_ && scan_->StopRequested());
}

void SyncStatus::ClearStop() {
  if (dialog_) dialog_->ClearStop();
  if (scan_) scan_->ClearStop();
}
