// The settings dialogs of the launcher menu ("DialogSetLauncher") and of the numbered
// launchers ("DialogSetNumLauncher").
#pragma once
#include <vector>

#include "core/launcher_file.h"

class W_Win;

// Edits the nine slots in place; true on OK.
bool EditNumberedLaunchers(W_Win* owner, std::vector<launcher_file::Entry>* slots);

// Edits the launcher tree in place: entries and groups added, deleted and moved within their
// level, and each entry's name, key, program, parameters, directory and confirmation. True on OK.
bool EditLauncherTree(W_Win* owner, std::vector<launcher_file::Entry>* entries);
