// Copying the data of one file in 16384-byte chunks, and the space a file takes on a volume.
#pragma once
#include <windows.h>

#include "filer/ops/copy_result.h"
#include "filer/ops/copy_ui.h"

constexpr DWORD kCopyChunkSize = 16384;

// Copies source to a target that does not exist yet (a source directory makes the directory).
// Boxes are owned by owner; shownTarget names the target in them (null: target itself).
// Returns Done, or the failure bits (Abort for a cancelled, short or damaged copy; the
// partial target is left for the caller to remove).
unsigned CopyFileData(HWND owner, const char* source, const char* target, CopyProgress& progress,
                      const char* shownTarget = nullptr);

// The size rounded up to whole clusters on FAT and NTFS volumes; the size itself elsewhere or
// when the volume cannot be queried.
double ClusterRoundedSize(const char* directory, double size);

// Free bytes and capacity of the volume of a directory; false when unknown.
bool VolumeUsage(const char* directory, double* freeBytes, double* capacity);

// The size of a file in bytes, or -1.
double FileSizeOf(const char* path);
