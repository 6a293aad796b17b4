// "DialogCheckOverWritePacked": how an LHA action treats the names it would replace.
#pragma once
#include <windows.h>

namespace archivers {

// Shows names (the list text of the overwrite questions) with the method preselected (5, 6 or
// 4). Returns the chosen method, or 0 for Cancel.
int AskOverwritePacked(HWND owner, const char* names, int method);

}  // namespace archivers
