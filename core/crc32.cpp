/*
 * Builds a 256-entry table once, on the first Update call, from 0xEDB88320, then folds each byte
 * through it. Inverting on entry and again on exit cancels between calls, so a returned CRC can be
 * passed back to continue.
 */
#include "core/crc32.h"

namespace crc32 {

namespace {

struct Table {
  uint32_t entry[256];
  Table() {
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t r = i;
      for (int k = 0; k < 8; ++k) r = (r & 1) ? (r >> 1) ^ 0xEDB88320u : r >> 1;
      entry[i] = r;
    }
  }
};

}  // namespace

uint32_t Update(uint32_t crc, const void* data, size_t size) {
  static const Table table;
  const unsigned char* p = static_cast<const unsigned char*>(data);
  crc = ~crc;
  for (size_t i = 0; i < size; ++i) crc = table.entry[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

}  // namespace crc32
