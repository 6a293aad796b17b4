// Directory synchronisation: two trees brought into step by their time stamps, one way or both
// ways, through the copy engine and the delete engine; pairs kept in config\Synchro.ini.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

class FileListControl;

// 1 when the synchronisation ran to its end with everything in place; 0 when it was refused
// (sides that overlap, a side that cannot be read) or stopped, or when entries did not arrive.
int Synchronize(HWND owner, const std::string& dir1, const std::string& dir2, uint32_t mode, uint32_t options);

// The command: "DialogGetSync", then the synchronisation; the window is read again.
void RunSyncCommand(FileListControl* list);
