/*
 * Runs a modeless progress dialog for a copy or move behind the CopyProgress interface.
 * StatusProgress's setters only write into the dialog's buffers and set dirty_. A 100 ms timer
 * then calls Refresh, which pushes only changed texts and bar positions to the controls, so the
 * engine's many calls cost no repaint each. PollAbort drains the message queue at most every 25 ms
 * so the timer and the stop button are served, and RedrawNow forces a refresh at once.
 */
#include "filer/ops/copy_status_dialog.h"

#include <commctrl.h>

#include <string>

#include "core/sjis.h"
#include "filer/ops/copy_dialog_ids.h"
#include "framework/w_dlg.h"

namespace {

constexpr UINT_PTR kRefreshTimer = 1;
constexpr UINT kRefreshMs = 100;
// Both bars run from 0 to 1000, so a position is the done fraction in thousandths.
constexpr int kBarRange = 1000;

// A zero or negative total gives 0, and done at or past the total pins the bar at kBarRange, e.g.
// total 4096: done 1024 gives 250, done 5000 gives 1000.
int BarPosition(double total, double done) {
  if (total <= 0) return 0;
  const double part = done / total;
  return part >= 1 ? kBarRange : static_cast<int>(part * kBarRange);
}

class CopyStatusDialog : public W_StatusDlg {
 public:
  CopyStatusDialog(W_Win* parent, const char* verb, int total) : W_StatusDlg("DialogCopyStatus", parent), total_(total) {
    sjis::CopyBounded(verb_, sizeof verb_, verb);
  }
  // The timer is killed before Destroy, so no refresh runs on a window being torn down.
  ~CopyStatusDialog() override {
    if (hwnd) KillTimer(hwnd, kRefreshTimer);
    Destroy();
  }

  void SetupDialog() override {
    char text[64];
    sjis::FormatBounded(text, sizeof text, "%s中", verb_);
    SetWindowTextA(hwnd, text);
    sjis::FormatBounded(text, sizeof text, "%s元：", verb_);
    SetDlgItemTextA(hwnd, IDC_CPYST_SOURCE_LABEL, text);
    sjis::FormatBounded(text, sizeof text, "%s先：", verb_);
    SetDlgItemTextA(hwnd, IDC_CPYST_TARGET_LABEL, text);
    for (int bar : {IDC_CPYST_FILE_BAR, IDC_CPYST_TOTAL_BAR})
      SendDlgItemMessageA(hwnd, bar, PBM_SETRANGE, 0, MAKELPARAM(0, kBarRange));
    SetTimer(hwnd, kRefreshTimer, kRefreshMs, nullptr);
    // Setting dirty_ makes the first tick fill the controls even before any setter has been
    // called.
    dirty_ = true;
  }

  int OnTimer(UINT_PTR id) override {
    if (id != kRefreshTimer) return 0;
    if (dirty_) Refresh();
    return 1;
  }

  void Refresh() {
    dirty_ = false;
    ShowText(kSource, IDC_CPYST_SOURCE, source_);
    ShowText(kTarget, IDC_CPYST_TARGET, target_);
    char text[64];
    sjis::FormatBounded(text, sizeof text, "%4d /%4d", done_, total_);
    ShowText(kCount, IDC_CPYST_COUNT, text);
    ShowBar(kFileBar, IDC_CPYST_FILE_BAR, BarPosition(fileSize_, fileDone_));
    // The total bar and its label appear only once an overall total above zero has been given;
    // totalShown_ makes ShowWindow run just once.
    if (overallTotal_ > 0) {
      if (!totalShown_) {
        ShowWindow(GetDlgItem(hwnd, IDC_CPYST_TOTAL_LABEL), SW_SHOWNA);
        ShowWindow(GetDlgItem(hwnd, IDC_CPYST_TOTAL_BAR), SW_SHOWNA);
        totalShown_ = true;
      }
      ShowBar(kTotalBar, IDC_CPYST_TOTAL_BAR, BarPosition(overallTotal_, overallDone_));
    }
    if (capacity_ > 0) {
      // Used space is capacity less free, shown in KB with a truncated percent, e.g. capacity
      // 2048000 and free 512000 give "1500 KB / 2000 KB  (75%)".
      const double used = capacity_ - freeBytes_;
      sjis::FormatBounded(text, sizeof text, "%.0lf KB / %.0lf KB  (%d%%)", used / 1024, capacity_ / 1024,
                          static_cast<int>(used * 100 / capacity_));
      ShowText(kDisk, IDC_CPYST_DISK, text);
    }
    ShowText(kInfo, IDC_CPYST_INFO, info_);
  }

  // What a refresh shows: a control is set only when its content changed, since each setting
  // repaints it, and many files pass between two refreshes while some lines stay the same.
  enum Shown { kSource, kTarget, kCount, kDisk, kInfo, kShownTexts };
  enum Bar { kFileBar, kTotalBar, kBars };
  void ShowText(Shown which, int id, const char* text) {
    // Until shownValid_ is set, the text is always written, even an empty one, since the control's
    // initial content is not known.
    if (shownValid_[which] && shown_[which] == text) return;
    SetDlgItemTextA(hwnd, id, text);
    shown_[which] = text;
    shownValid_[which] = true;
  }
  void ShowBar(Bar which, int id, int position) {
    // barShown_ starts at 0, the bars' starting position, so an unchanged 0 sends nothing.
    if (barShown_[which] == position) return;
    SendDlgItemMessageA(hwnd, id, PBM_SETPOS, position, 0);
    barShown_[which] = position;
  }

  char verb_[16] = {};
  char source_[MAX_PATH * 2] = {};
  char target_[MAX_PATH * 2] = {};
  char info_[1024] = {};
  int total_ = 0, done_ = 0;
  double fileSize_ = 0, fileDone_ = 0, overallTotal_ = 0, overallDone_ = 0;
  double freeBytes_ = 0, capacity_ = 0;
  bool dirty_ = false;
  std::string shown_[kShownTexts];
  bool shownValid_[kShownTexts] = {};
  int barShown_[kBars] = {0, 0};  // the bars start at 0
  bool totalShown_ = false;
};

// The interface over the dialog window.
class StatusProgress : public CopyProgress {
 public:
  explicit StatusProgress(CopyStatusDialog* dialog) : dialog_(dialog) {}
  // The adapter owns the dialog: deleting it kills the timer and destroys the window.
  ~StatusProgress() override { delete dialog_; }

  void SetNames(const char* source, const char* target) override {
    sjis::CopyBounded(dialog_->source_, sizeof dialog_->source_, source);
    sjis::CopyBounded(dialog_->target_, sizeof dialog_->target_, target);
    dialog_->dirty_ = true;
  }
  void SetFileProgress(double size, double done) override {
    dialog_->fileSize_ = size;
    dialog_->fileDone_ = done;
    dialog_->dirty_ = true;
  }
  void SetOverall(double total, double done) override {
    dialog_->overallTotal_ = total;
    dialog_->overallDone_ = done;
    dialog_->dirty_ = true;
  }
  void SetDiskUsage(double freeBytes, double capacity) override {
    dialog_->freeBytes_ = freeBytes;
    dialog_->capacity_ = capacity;
    dialog_->dirty_ = true;
  }
  void CountOne() override {
    ++dialog_->done_;
    dialog_->dirty_ = true;
  }
  void SetInfo(const char* text) override {
    sjis::CopyBounded(dialog_->info_, sizeof dialog_->info_, text);
    dialog_->dirty_ = true;
  }
  // Drains the queue (a pending repaint is handled even when nothing else waits), at most every
  // kPollMs: the engine polls after every entry and chunk, and a drain costs more than a small
  // file's copy, while the stop button still answers well within 100 ms.
  bool PollAbort() override {
    const DWORD now = GetTickCount();
    // The first call always drains; the unsigned subtraction stays right when GetTickCount wraps
    // around.
    if (!drained_ || now - lastDrain_ >= kPollMs) {
      W_DrainMessages(dialog_->hwnd);
      // The time is taken after the drain, so the 25 ms gap counts from the drain's end.
      lastDrain_ = GetTickCount();
      drained_ = true;
    }
    // The stop flag is read on every call, but a new click is only seen after a drain has
    // dispatched it.
    return dialog_->StopRequested();
  }
  void ClearAbort() override { dialog_->ClearStop(); }
  void RedrawNow() override {
    // Does nothing once the window is gone.
    if (!dialog_->hwnd) return;
    dialog_->Refresh();
    UpdateWindow(dialog_->hwnd);
  }

 private:
  static constexpr DWORD kPollMs = 25;
  CopyStatusDialog* dialog_;
  DWORD lastDrain_ = 0;
  bool drained_ = false;
};

}  // namespace

std::unique_ptr<CopyProgress> OpenCopyStatusDialog(HWND owner, const char* verb, int total) {
  // The progress class is registered before the template is made, since both bars are progress
  // controls.
  INITCOMMONCONTROLSEX init = {sizeof init, ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&init);
  auto* dialog = new CopyStatusDialog(W_Win::GetWin(owner), verb, total);
  // On failure the dialog is deleted here and the caller gets null.
  if (!dialog->Create()) {
    delete dialog;
    return nullptr;
  }
  return std::make_unique<StatusProgress>(dialog);
}
