/*
 * Decides when a long archive read earns a status window and keeps it current. Member is called
 * after each member read; it opens the modeless dialog once both thresholds are passed, then
 * refreshes it, and the destructor destroys it.
 */
#include "filer/list/archive_read_status.h"

#include "core/sjis.h"
#include "framework/w_dlg.h"

namespace {

constexpr DWORD kQuietMs = 2000;
constexpr double kMostlyRead = 0.6;
constexpr unsigned kRefreshEvery = 16;

}  // namespace

ArchiveReadStatus::ArchiveReadStatus(HWND owner, bool enabled, const char* archive, double archiveSize)
    : owner_(owner), enabled_(enabled && owner), archive_(archive), archiveSize_(archiveSize), start_(GetTickCount()) {}

ArchiveReadStatus::~ArchiveReadStatus() {
  if (dialog_) dialog_->Destroy();
}

void ArchiveReadStatus::Member(unsigned count, double packedSoFar) {
  if (!enabled_) return;
  if (!opened_) {
    // Example: for a 100 MB archive, after 3 s with 40 MB read the window opens; with 70 MB read
    // it never does, since most of the archive is already done.
    if (GetTickCount() - start_ <= kQuietMs || packedSoFar >= archiveSize_ * kMostlyRead) return;
    opened_ = true;  // once, also when the template cannot be made
    dialog_ = std::make_unique<W_ModelessDlg>("DialogStatus", W_Win::GetWin(owner_));
    if (!dialog_->Create()) {
      dialog_.reset();
      return;
    }
    SetWindowTextA(dialog_->hwnd, "圧縮ファイル調査中");
    SetDlgItemTextA(dialog_->hwnd, kStatusLine1, archive_.c_str());
    Refresh(count);
    return;
  }
  if (dialog_ && count % kRefreshEvery == 0) Refresh(count);
}

void ArchiveReadStatus::Refresh(unsigned count) {
  char line[64];
  sjis::FormatBounded(line, sizeof line, "Searching....  %4d files", static_cast<int>(count));
  SetDlgItemTextA(dialog_->hwnd, kStatusLine2, line);
  // Pending messages are handled here so the window repaints while the read holds the thread.
  W_DrainMessages(dialog_->hwnd);
}
