/*
 * Keeps the search counts and stop state shown in the status dialog; a hook set through
 * SetFindEntryHook replaces the paced refresh with one at every entry.
 */
#include "filer/ops/find_status.h"

#include "core/sjis.h"
#include "filer/ops/find_dialog_ids.h"
#include "framework/w_dlg.h"
#include "framework/w_msgbox.h"

namespace {

FindEntryHook g_entryHook = nullptr;

}  // namespace

FindEntryHook SetFindEntryHook(FindEntryHook hook) {
  const FindEntryHook previous = g_entryHook;
  g_entryHook = hook;
  return previous;
}

// hooked_ records whether a hook was set when the status was made. A dialog that cannot be created
// is dropped, leaving Window null and Refresh doing nothing.
FindStatus::FindStatus(W_Win* owner)
    : dialog_(std::make_unique<W_StatusDlg>("DialogFileSearchStatus", owner)), hooked_(g_entryHook != nullptr) {
  if (!dialog_->Create()) dialog_.reset();
}

void FindStatus::Hooked() {
  if (g_entryHook) g_entryHook(Window(), dirs_ + files_);
  Refresh();
}

FindStatus::~FindStatus() {
  if (dialog_) dialog_->Destroy();
}

HWND FindStatus::Window() const { return dialog_ ? dialog_->hwnd : nullptr; }

void FindStatus::Refresh() {
  if (!dialog_ || !dialog_->hwnd) return;
  char line[64];
  sjis::FormatBounded(line, sizeof line, "検索中 : %lu Dirs", dirs_);
  SetDlgItemTextA(dialog_->hwnd, IDC_FINDST_DIRS, line);
  sjis::FormatBounded(line, sizeof line, "検索中 : %lu Files", files_);
  SetDlgItemTextA(dialog_->hwnd, IDC_FINDST_FILES, line);
  W_DrainMessages(dialog_->hwnd);
  if (!dialog_->StopRequested()) return;
  // Only a Yes ends the search; No clears the stop request, so the next refresh does not ask
  // again.
  if (W_MessageBox(dialog_->hwnd, "検索を中止します", "検索", MB_YESNO | MB_ICONQUESTION) == IDYES)
    stopped_ = true;
  else
    dialog_->ClearStop();
}
