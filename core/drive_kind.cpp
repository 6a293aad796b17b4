/*
 * Turns a system drive type number into a kind code; a removable drive becomes a floppy kind when
 * its floppy bits say so, 3.5-inch checked first.
 */
#include "core/drive_kind.h"

namespace drives {

uint32_t KindFromDriveType(uint32_t driveType, uint32_t floppyBits) {
  switch (driveType) {
    case 2:
      if (floppyBits & kFloppyBit35) return kFloppy35;
      if (floppyBits & kFloppyBit525) return kFloppy525;
      return kRemovable;
    case 3: return kFixed;
    case 4: return kRemote;
    case 5: return kCdRom;
    case 6: return kRamDisk;
    default: return kNone;
  }
}

}  // namespace drives
