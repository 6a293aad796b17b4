// The table of the 26 drive letters: kind code (core/drive_kind.h) and root text of each
// present drive, and the count (highest present drive + 1). Rebuilt at start-up and when
// devices change; the drive bar and the drive commands read it.
#pragma once
#include <cstdint>

struct DriveTable {
  uint32_t kind[26];
  char root[26][4];  // "X:\" for present drives, empty otherwise
  int count;
};

extern DriveTable g_driveTable;

void ClearDriveTable();
void BuildDriveTable();
