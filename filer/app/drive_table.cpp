/*
 * Fills g_driveTable from the logical-drive mask. Each present letter gets its drive type; a
 * removable drive also gets the floppy formats its driver reports; then comes the resulting kind
 * code. count ends as the highest kept letter plus one.
 */
#include "filer/app/drive_table.h"

#include <windows.h>
#include <winioctl.h>

#include <cstring>

#include "core/drive_kind.h"
#include "framework/w_exact.h"

DriveTable g_driveTable;

namespace {

// Which floppy formats a removable drive takes, from the media types its driver lists.
uint32_t FloppyBits(char letter) {
  char device[] = "\\\\.\\A:";
  device[4] = letter;
  // Suppresses system error boxes for empty drives while the device is opened. The old mode is
  // restored before returning.
  UINT oldMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  // Access 0 opens the device for queries only, without touching the media.
  HANDLE h = ExactCreateFile(device, 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                         nullptr);
  uint32_t bits = 0;
  if (h != INVALID_HANDLE_VALUE) {
    DISK_GEOMETRY geometry[16];
    DWORD bytes = 0;
    if (DeviceIoControl(h, IOCTL_DISK_GET_MEDIA_TYPES, nullptr, 0, geometry, sizeof geometry,
                        &bytes, nullptr)) {
      // The driver fills up to 16 entries, and the number actually filled is the returned byte
      // count divided by the entry size.
      for (DWORD i = 0; i < bytes / sizeof(DISK_GEOMETRY); ++i) {
        switch (geometry[i].MediaType) {
          case F3_1Pt44_512: case F3_2Pt88_512: case F3_20Pt8_512: case F3_720_512:
          case F3_120M_512:
            bits |= drives::kFloppyBit35;
            break;
          case F5_1Pt2_512: case F5_360_512: case F5_320_512: case F5_320_1024:
          case F5_180_512: case F5_160_512:
            bits |= drives::kFloppyBit525;
            break;
          default:
            break;
        }
      }
    }
    CloseHandle(h);
  }
  SetErrorMode(oldMode);
  return bits;
}

}  // namespace

// Zeroes every kind, every root text and the count.
void ClearDriveTable() { std::memset(&g_driveTable, 0, sizeof g_driveTable); }

void BuildDriveTable() {
  ClearDriveTable();
  DWORD present = GetLogicalDrives();
  for (int d = 0; d < 26; ++d) {
    if (!(present & (1u << d))) continue;
    char root[4] = {static_cast<char>('A' + d), ':', '\\', 0};
    UINT type = GetDriveTypeA(root);
    uint32_t bits = type == DRIVE_REMOVABLE ? FloppyBits(root[0]) : 0;
    uint32_t kind = drives::KindFromDriveType(type, bits);
    // Kinds mapped to kNone are skipped, so they neither get a root nor raise count. For example,
    // with A: and C: kept, count is 3.
    if (kind == drives::kNone) continue;
    g_driveTable.kind[d] = kind;
    std::memcpy(g_driveTable.root[d], root, sizeof root);
    g_driveTable.count = d + 1;
  }
}
