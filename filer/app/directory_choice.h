// Choosing a directory with the system's folder browser.
#pragma once
#include <windows.h>

#include <cstddef>

// Shows the folder browser over owner, starting at the directory in path (when it names one);
// the chosen directory replaces path[size]. False on Cancel, for a choice that is not a file
// system directory, and for one that does not fit whole.
bool ChooseDirectory(HWND owner, const char* title, char* path, size_t size);
