// The colour settings dialog (0xBC08): the colours of the information window and of the file
// list, each changed with the system's colour dialog.
#pragma once
#include "framework/w_win.h"

struct Settings;

// True when closed with OK (the colours of *settings are then changed).
bool RunColourDialog(W_Win* parent, Settings* settings);
