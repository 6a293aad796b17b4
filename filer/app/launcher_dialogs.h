// The settings dialogs of the launcher menu ("DialogSetLauncher"), the numbered launchers
// ("DialogSetNumLauncher") and the association list ("DialogSetAutoExt").
#pragma once
#include <vector>

#include "core/association_file.h"
#include "core/launcher_file.h"

class W_Win;

// Edits the nine slots in place; true on OK.
bool EditNumberedLaunchers(W_Win* owner, std::vector<launcher_file::Entry>* slots);

// Edits the launcher tree in place: entries and groups added, deleted and moved within their
// level, and each entry's name, key, program, parameters, directory and confirmation. True on OK.
bool EditLauncherTree(W_Win* owner, std::vector<launcher_file::Entry>* entries);

// Edits the association list in place: groups by extension list, their programs, and which
// one is the group's viewer and editor. True on OK.
bool EditAssociations(W_Win* owner, std::vector<association_file::Group>* groups);
