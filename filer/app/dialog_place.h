// Where the tree, browse and network dialogs stand on the screen: the main window's record of
// each, kept in its status file (config\TovTree.pos, config\TovBrows.pos, config\NetRes.pos)
// while the setting for it (TreePos, BrowsePos, NetResPos) is on.
#pragma once
#include <windows.h>

enum class DialogPlace { kTree, kBrowse, kNetRes };

// Moves the dialog to its recorded place, when there is one and keeping it is on.
void PlaceDialog(HWND dialog, DialogPlace which, bool keep);
// Records the dialog's place and writes the status file; the other instances read it again.
void KeepDialogPlace(HWND dialog, DialogPlace which, bool keep);
