// File utilities: opening with a failure box, and thin wrappers (times, attributes, moving,
// deleting, whole-block reads and writes, starting programs) that show no boxes of their own.
#pragma once
#include <windows.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "framework/w_file_replace.h"

enum class W_OpenMode {
  kRead,       // existing file, read
  kWrite,      // new or truncated file, write
  kReadWrite,  // existing file, read and write
};

// CreateFile for a path; on failure "ﾌｧｲﾙがｵｰﾌﾟﾝできません : %s" and INVALID_HANDLE_VALUE.
HANDLE OpenFileChecked(const char* path, W_OpenMode mode, HWND owner = nullptr);

// Creation, last-access and last-write times of a file or directory; a null pointer skips
// that time (when setting, it is left unchanged).
bool GetFileTimes(const char* path, FILETIME* creation, FILETIME* access, FILETIME* write);
bool SetFileTimes(const char* path, const FILETIME* creation, const FILETIME* access,
                  const FILETIME* write);

// INVALID_FILE_ATTRIBUTES when the path cannot be queried.
DWORD GetAttributes(const char* path);
bool SetAttributes(const char* path, DWORD attributes);

bool MovePath(const char* from, const char* to);
// Deletes a file, into the recycle bin through the shell when asked.
bool RemoveFile(const char* path, bool toRecycleBin);
// Deletes a file, or removes an empty directory; true only when the name is gone. The system
// may answer yes and take the name away only when the last handle closes, and a medium that
// refuses then is not heard of; a name whose removal is pending no longer answers either.
bool DeletedFile(const char* path);
bool RemovedDirectory(const char* path);

// Reads or writes exactly size bytes; false when fewer were transferred.
bool ReadBlock(HANDLE file, void* buffer, DWORD size);
bool WriteBlock(HANDLE file, const void* buffer, DWORD size);

// Starts a program (CreateProcess) in a working directory (null: the current one) without
// waiting for it.
bool StartProcess(const char* commandLine, const char* directory);

// The whole content of a file; false when it cannot be opened or read.
bool ReadWholeFile(const char* path, std::string* bytes);
