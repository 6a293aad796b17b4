// Copying and moving the entries of a file list into a target directory: recursion, the
// overwrite policy, free-space checks, the progress dialog and the error log.
#pragma once
#include <windows.h>

class FileEntryList;

// Bits of the flags of CopyMarkedFiles.
enum CopyFlags : unsigned {
  kCopyMove = 0x1,     // move instead of copy
  kCopyDescend = 0x2,  // descend into directories
};

// Copies or moves the entries into targetDir. sourceDir is the window's directory, or empty
// when the entries carry full paths. fixedMethod 0 takes the overwrite policy from the
// settings; another value is used as the method without asking. Returns 1 when the operation
// ran to its end, 0 when it was refused or stopped.
int CopyMarkedFiles(HWND owner, const FileEntryList& entries, const char* sourceDir, const char* targetDir,
                    unsigned flags, int fixedMethod);
