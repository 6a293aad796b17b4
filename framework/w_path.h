// Path utilities: creating directory chains, free temporary and numbered names, existence,
// full and short forms, and finding programs. Every scan steps over double-byte characters.
#pragma once
#include <windows.h>

#include <cstddef>
#include <string>

// Creates the directory and every missing ancestor, from the deepest existing one down. On
// failure "ﾃﾞｨﾚｸﾄﾘ が作成できません\n\n%s" with the path.
bool MakeDirectories(const char* path, HWND owner = nullptr);

// The full path of the first free "~tovaktemp%05d.tmp" (long form) or "~tv%05d.tmp" in the
// directory; false when all 100000 are taken or the path does not fit in out[size].
bool MakeTempName(char* out, size_t size, const char* directory, bool longForm);

// The full path of the first free numbered form of a name in the directory: "a(3).txt" tries
// "a.txt", "a(1).txt" … "a(32766).txt".
bool MakeUniqueName(char* out, size_t size, const char* name, const char* directory);

// The spelling the file system keeps for the path's last component; empty when it is not there.
std::string StoredFileName(const char* path);

// Whether a file or directory of that name exists (FindFirstFile).
bool FileExists(const char* path);
// Whether the path names an existing directory.
bool IsDirectoryPath(const char* path);

bool FullPathName(const char* path, char* out, size_t size);
bool ShortPathName(const char* path, char* out, size_t size);

// Finds a program along the search path (".exe" added when the name has no extension).
bool SearchOnPath(const char* name, char* out, size_t size);
// Whether a file is a program Windows can run (GetBinaryType).
bool IsExecutableFile(const char* path);
