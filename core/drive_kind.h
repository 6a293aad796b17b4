// Kind codes of the drive table, as the drive bar and the reports read them.
#pragma once
#include <cstdint>

namespace drives {

enum DriveKind : uint32_t {
  kNone = 0,
  kFixed = 1,
  kRemovable = 2,
  kRemote = 4,
  kCdRom = 8,
  kRamDisk = 16,
  kFloppy35 = 256,
  kFloppy525 = 512,
};

// Sub-kind bits of a removable drive, from the query of its media.
enum FloppyBits : uint32_t { kFloppyBit35 = 1, kFloppyBit525 = 2 };

// The system's drive type numbers (0 unknown, 1 no root, 2 removable, 3 fixed, 4 remote,
// 5 CD-ROM, 6 RAM disk) to the kind code; a removable drive is refined by its floppy bits.
uint32_t KindFromDriveType(uint32_t driveType, uint32_t floppyBits);

}  // namespace drives
