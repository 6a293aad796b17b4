#include "filer/app/settings_dialogs.h"

bool RunSettingsDialog(W_Win*, int, Settings*) { return false; }
