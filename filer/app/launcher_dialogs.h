// The settings dialog of the numbered launchers ("DialogSetNumLauncher").
#pragma once
#include <vector>

#include "core/launcher_file.h"

class W_Win;

// Edits the nine slots in place; true on OK.
bool EditNumberedLaunchers(W_Win* owner, std::vector<launcher_file::Entry>* slots);
