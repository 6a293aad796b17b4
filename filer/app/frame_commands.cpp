/*
 * Maps frame command identifiers to handlers through a table of inclusive ranges. RunFrameCommand
 * scans the table in order and calls the first matching handler with the identifier. Each handler
 * acts on this process's main window, as OwnMainWindow gives it, or on the other instances through
 * the instance helpers.
 */
#include "filer/app/frame_commands.h"

#include <windows.h>

#include "filer/app/child_windows.h"
#include "filer/app/instances.h"
#include "filer/app/main_dialogs.h"
#include "filer/app/system_power.h"

namespace {

HWND Frame() { return OwnMainWindow(); }

void CloseThis(int) { PostMessageA(Frame(), WM_CLOSE, 0, 0); }

void CloseAll(int) {
  // Every instance is asked synchronously first; the closes are then posted, so they queue up
  // instead of running inside this call.
  SendToAll(WM_QUERYENDSESSION, 0, 0);
  PostToAll(WM_CLOSE, 0, 0);
}

void SessionCommand(int id) { RunSessionCommand(id, Frame()); }

void QuitDialog(int) {
  int chosen = RunQuitDialog(W_Win::GetWin(Frame()));
  HWND fileList = GetDlgItem(Frame(), kFileListId);
  // A nonzero choice is passed to the file list child as its command; nothing happens when that
  // child is missing.
  if (chosen && fileList) PostMessageA(fileList, WM_COMMAND, chosen, 0);
}

void ToggleMaximized(int) { ShowWindow(Frame(), IsZoomed(Frame()) ? SW_RESTORE : SW_MAXIMIZE); }
// CloseWindow minimises the window; it does not destroy it.
void Minimize(int) { CloseWindow(Frame()); }
// Every instance, this one included, receives 0xBA01, which this table maps to Minimize.
void MinimizeAll(int) { PostToAll(WM_COMMAND, 0xBA01, 0); }
void PreviousInstance(int) { ActivateNeighbour(false); }
void NextInstance(int) { ActivateNeighbour(true); }

void ChooseInstance(int) {
  HWND chosen = RunInstanceDialog(W_Win::GetWin(Frame()));
  if (chosen) ActivateInstance(chosen);
}

void NewInstance(int) { StartAnotherInstance(""); }

void SwitchTask(int) {
  HWND chosen = RunTaskSwitcher(W_Win::GetWin(Frame()));
  if (chosen) ActivateInstance(chosen);
}

struct FrameCommand {
  int first, last;
  void (*run)(int id);
};

// Ranges must not overlap, because the first match wins. 0xB902-0xB904 and 0xB906 share
// SessionCommand, which tells them apart by the identifier it receives.
const FrameCommand kFrameCommands[] = {
    {0xB900, 0xB900, CloseThis},        {0xB901, 0xB901, CloseAll},
    {0xB902, 0xB904, SessionCommand},   {0xB905, 0xB905, QuitDialog},
    {0xB906, 0xB906, SessionCommand},   {0xBA00, 0xBA00, ToggleMaximized},
    {0xBA01, 0xBA01, Minimize},         {0xBA02, 0xBA02, MinimizeAll},
    {0xB810, 0xB810, PreviousInstance}, {0xB811, 0xB811, NextInstance},
    {0xB801, 0xB801, ChooseInstance},   {0xB802, 0xB802, NewInstance},
    {0xB803, 0xB803, SwitchTask},
};

}  // namespace

bool RunFrameCommand(int id) {
  for (const FrameCommand& c : kFrameCommands) {
    if (id >= c.first && id <= c.last) {
      c.run(id);
      return true;
    }
  }
  return false;
}
