/*
 * Fills the volume by writing a filler file until no write succeeds, then checks the free space of
 * the path's root; the destructor deletes the filler.
 */
#include "tests/support/full_volume.h"

#include <windows.h>

namespace test_support {

FullVolume::FullVolume(const std::string& filler) : path_(filler) {
  HANDLE file = CreateFileA(path_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  // Ever smaller blocks until not one byte more goes in.
  static char block[65536];
  // Halving the block from 64 KiB down to one byte lets the writes take up even the last few bytes
  // of space.
  for (DWORD size = sizeof block; size > 0; size /= 2) {
    DWORD written = 0;
    while (WriteFile(file, block, size, &written, nullptr) && written == size) {
    }
  }
  CloseHandle(file);
  ULARGE_INTEGER available = {};
  full_ = GetDiskFreeSpaceExA(path_.substr(0, 3).c_str(), &available, nullptr, nullptr) && available.QuadPart == 0;
}

FullVolume::~FullVolume() { DeleteFileA(path_.c_str()); }

}  // namespace test_support
