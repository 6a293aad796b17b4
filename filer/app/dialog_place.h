// Where the tree and browse dialogs stand on the screen: the main window's record of each,
// kept in its status file (config\TovTree.pos, config\TovBrows.pos) while the setting for it
// (TreePos, BrowsePos) is on.
#pragma once
#include <windows.h>

enum class DialogPlace { kTree, kBrowse };

// Moves the dialog to its recorded place, when there is one and keeping it is on.
void PlaceDialog(HWND dialog, DialogPlace which, bool keep);
// Records the dialog's place and writes the status file; the other instances read it again.
void KeepDialogPlace(HWND dialog, DialogPlace which, bool keep);
