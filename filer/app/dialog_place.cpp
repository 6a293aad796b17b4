/*
 * Maps each DialogPlace to a StatusRecord in the main window and to its status file. PlaceDialog
 * reads the record; KeepDialogPlace updates it, saves it, and asks the other instances to reload.
 */
#include "filer/app/dialog_place.h"

#include "filer/app/environment.h"
#include "filer/app/instances.h"
#include "filer/app/main_window.h"
#include "filer/app/settings_io.h"

namespace {

constexpr int kReloadWindowPositions = 0xB128;

// Any value other than kTree or kBrowse selects the network record.
StatusRecord* RecordOf(TovakMainWin* main, DialogPlace which) {
  switch (which) {
    case DialogPlace::kTree: return &main->treePos;
    case DialogPlace::kBrowse: return &main->browsePos;
    default: return &main->netResPos;
  }
}

const char* FileOf(DialogPlace which) {
  switch (which) {
    case DialogPlace::kTree: return settings_io::kTreeStatusFile;
    case DialogPlace::kBrowse: return settings_io::kBrowseStatusFile;
    default: return settings_io::kNetResStatusFile;
  }
}

}  // namespace

void PlaceDialog(HWND dialog, DialogPlace which, bool keep) {
  TovakMainWin* main = OwnMainWin();
  if (!keep || !main) return;
  const StatusRecord& r = *RecordOf(main, which);
  // A zero right edge means nothing has been recorded yet. Only the left and top are applied; the
  // dialog keeps its own size.
  if (r.WindowsPosR == 0) return;  // nothing recorded
  SetWindowPos(dialog, nullptr, r.WindowsPosL, r.WindowsPosT, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void KeepDialogPlace(HWND dialog, DialogPlace which, bool keep) {
  TovakMainWin* main = OwnMainWin();
  if (!keep || !main || !main->environment()) return;
  RECT r;
  GetWindowRect(dialog, &r);
  StatusRecord& record = *RecordOf(main, which);
  record.WindowsPosL = r.left;
  record.WindowsPosT = r.top;
  record.WindowsPosR = r.right;
  record.WindowsPosB = r.bottom;
  // The in-memory record is updated in any case, but the other instances are notified only when
  // the file write succeeds.
  if (main->environment()->WriteStatusFile(FileOf(which), record)) PostToOthers(WM_COMMAND, kReloadWindowPositions, 0);
}
