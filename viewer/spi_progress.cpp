/*
 * Serves as the context a plug-in's decoding reports to: Callback turns the user value back into
 * the object, and Step decides on each call whether to open, update or close the status dialog and
 * whether to ask the plug-in to stop. While the dialog is open the owner's top-level window is
 * disabled, and Close enables it again before destroying the dialog; the destructor closes it as
 * well.
 */
#include "viewer/spi_progress.h"

#include <commctrl.h>

#include <cstdint>
#include <cstdio>

#include "framework/w_dlg.h"
#include "viewer/viewer_commands.h"

namespace {

// Milliseconds since the start, or since the last call with done 0, before the dialog may open.
constexpr DWORD kQuietMs = 200;
// Text and bar change only when the share crosses one twentieth.
constexpr int kSteps = 20;

}  // namespace

class ExtractStatusDialog : public W_StatusDlg {
 public:
  explicit ExtractStatusDialog(W_Win* owner) : W_StatusDlg("DialogExtractStatus", owner, IDC_V_EXTRACT_STOP) {}
};

SpiProgress::SpiProgress(W_Win* owner, std::string pluginName, std::string fileName, Clock clock)
    : owner_(owner),
      pluginName_(std::move(pluginName)),
      fileName_(std::move(fileName)),
      clock_(clock ? std::move(clock) : Clock(GetTickCount)) {
  start_ = clock_();
}

SpiProgress::~SpiProgress() { Close(); }

HWND SpiProgress::Dialog() const { return dialog_ ? dialog_->hwnd : nullptr; }

int WINAPI SpiProgress::Callback(int done, int total, long user) {
  return reinterpret_cast<SpiProgress*>(user)->Step(done, total) ? 1 : 0;
}

bool SpiProgress::Step(int done, int total) {
  // Messages are handled here, so the stop button and repainting work while the plug-in holds the
  // thread.
  if (dialog_) W_DrainMessages(dialog_->hwnd);
  if (done == 0) start_ = clock_();
  if (!dialog_ && done > 0 && done < total) {
    // Integer shares: 30 of 100 gives 3 and opens, 40 of 100 gives 2 and does not.
    if (clock_() - start_ > kQuietMs && total / done > 2) Open(done, total);
  } else if (dialog_ && done < total) {
    // Guards the division in Show.
    if (total > 0) Show(done, total);
    if (dialog_->StopRequested()) {
      Close();
      return true;
    }
  }
  if (done >= total) Close();
  return false;
}

void SpiProgress::Open(int done, int total) {
  INITCOMMONCONTROLSEX init = {sizeof init, ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&init);
  dialog_ = std::make_unique<ExtractStatusDialog>(owner_);
  // On failure no dialog exists, so a later step may try to open it again.
  if (!dialog_->Create()) {
    dialog_.reset();
    return;
  }
  HWND frame = owner_ && owner_->hwnd ? GetAncestor(owner_->hwnd, GA_ROOT) : nullptr;
  // Only a frame that was enabled is disabled, so Close never enables one disabled elsewhere.
  if (frame && IsWindowEnabled(frame)) {
    EnableWindow(frame, FALSE);
    disabledFrame_ = frame;
  }
  SetDlgItemTextA(dialog_->hwnd, IDC_V_EXTRACT_PLUGIN, pluginName_.c_str());
  SetDlgItemTextA(dialog_->hwnd, IDC_V_EXTRACT_FILE, fileName_.c_str());
  SendDlgItemMessageA(dialog_->hwnd, IDC_V_EXTRACT_BAR, PBM_SETRANGE32, 0, 1000);
  // -1 makes the Show below draw even at step 0.
  shownStep_ = -1;
  Show(done, total);
}

void SpiProgress::Show(int done, int total) {
  // Whole-number shares, so that 57 of 100 shows as 57 % and not as 56.99...
  const int64_t part = done, whole = total;
  // 64-bit products keep done times 1000 from overflowing; 57 of 100 gives step 11, 57 % and bar
  // position 570.
  const int step = int(part * kSteps / whole);
  if (step <= shownStep_) return;
  shownStep_ = step;
  char percent[16];
  // Two digits at least: 5 shows as 05%.
  snprintf(percent, sizeof percent, "%02d%%", int(part * 100 / whole));
  SetDlgItemTextA(dialog_->hwnd, IDC_V_EXTRACT_PERCENT, percent);
  SendDlgItemMessageA(dialog_->hwnd, IDC_V_EXTRACT_BAR, PBM_SETPOS, WPARAM(part * 1000 / whole), 0);
}

void SpiProgress::Close() {
  if (!dialog_) return;
  // Enabled again first, so that the frame is the window activated when the dialog goes.
  if (disabledFrame_) EnableWindow(disabledFrame_, TRUE);
  disabledFrame_ = nullptr;
  dialog_->Destroy();
  dialog_.reset();
}
