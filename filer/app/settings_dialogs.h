// The settings dialogs of the "オプション" menu that edit plain settings: file operations
// (0xBC01), paths (0xBC02), window display (0xBC03), file display (0xBC04), viewer and editor
// (0xBC06), the number-jump directories (0xBC23) and the archiver libraries with their
// extensions (0xBC3F).
#pragma once
#include "framework/w_win.h"

struct Settings;

// Runs the dialog of the command on *settings; true when closed with OK (the values are then
// changed). False for a command without a dialog here.
bool RunSettingsDialog(W_Win* parent, int command, Settings* settings);
