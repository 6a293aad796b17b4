// "DialogGetFileName": a title, a label and one edit field for a file name.
#pragma once
#include <windows.h>

#include <cstddef>

// Shows the dialog with name[size] as the start text; on OK the typed name replaces it
// (bounded). False for Cancel or when the dialog could not be made.
bool AskFileNameDialog(HWND owner, const char* title, const char* label, char* name, size_t size);
