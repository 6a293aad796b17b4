// Drive utilities of the filer: access checks with a retry box, volume information, free
// space, and the format, disk-copy and eject tools. Drive numbers count from 0 for A:.
#pragma once
#include <windows.h>

#include <cstddef>

// Looks up an entry point of a library loaded by name at run time. libraryFound tells apart a
// missing library from a missing entry point. Tests replace it to fake old systems.
using W_ProcLookupFn = FARPROC (*)(const char* library, const char* name, bool* libraryFound);
W_ProcLookupFn W_SetProcLookupFn(W_ProcLookupFn fn);  // null restores the real lookup
FARPROC W_LookupProc(const char* library, const char* name, bool* libraryFound = nullptr);

// Whether the drive answers; with report, "ドライブ  %c: はアクセスできません" and Retry tries again.
bool CheckDrive(int driveNumber, bool report, HWND owner = nullptr);
// Whether a directory is accessible; false at once for a path with '*'. With report, the
// "ディレクトリ  %s はアクセスできません" box and Retry tries again.
bool CheckDirectory(const char* path, bool report, HWND owner = nullptr);

// File-system name of a volume ("FAT", "NTFS" …) into out[size].
bool FileSystemName(const char* root, char* out, size_t size);
// GetDriveType of a root ("X:\").
UINT DriveKind(const char* root);
// Whether the path lies on a removable drive (floppy, card).
bool OnRemovableDrive(const char* path);
// The shell's display name of a drive. Floppy drives are not touched (that would spin the
// disk) and get a mark instead: " Floppy ", or " FD " with shortMark.
bool DriveDisplayName(int driveNumber, char* out, size_t size, bool shortMark = false);

// Bytes available on the volume of a path; -1 when it cannot be determined.
double FreeSpace(const char* path);

bool GetVolumeLabelText(const char* root, char* out, size_t size);
bool SetVolumeLabelText(const char* root, const char* label);

// The system's format dialog for a drive (SHFormatDrive of shell32.dll).
bool FormatDrive(int driveNumber, HWND owner = nullptr);
// The system's disk copy tool for a drive.
bool CopyDisk(int driveNumber, HWND owner = nullptr);
// Asks the drive to eject its medium.
bool EjectMedia(int driveNumber, HWND owner = nullptr);
