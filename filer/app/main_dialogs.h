// The small dialogs of the main window: the quit dialog, the instance chooser and the opening
// dialog shown while the first instance starts.
#pragma once
#include <windows.h>

#include "framework/w_dlg.h"

// "DialogQuit": the system commands as buttons; returns the chosen command or 0.
int RunQuitDialog(W_Win* parent);

// "DialogGetInstance": the captions of all main windows; returns the chosen window or null.
HWND RunInstanceDialog(W_Win* parent);
// The same dialog titled "タスクスイッチャー" with the windows of the running programs (those the
// task bar shows, the parent's own frame left out); returns the chosen window or null.
HWND RunTaskSwitcher(W_Win* parent);

// Control identifiers of the templates.
enum MainDialogControl { kInstanceListId = 601 };

// "DialogOpening": modeless, destroyed when the start-up is done.
class OpeningDialog : public W_ModelessDlg {
 public:
  explicit OpeningDialog(W_Win* parent) : W_ModelessDlg("DialogOpening", parent) {}
};
