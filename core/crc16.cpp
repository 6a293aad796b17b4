/*
 * Builds a 256-entry table once, on the first Update call, by shifting each byte value eight times
 * with 0xA001 (0x8005 reflected). Each data byte is then folded in through the table. The value is
 * never inverted, so several Update calls over pieces equal one call over the whole.
 */
#include "core/crc16.h"

namespace crc16 {

namespace {

struct Table {
  uint16_t entry[256];
  Table() {
    for (unsigned i = 0; i < 256; ++i) {
      unsigned r = i;
      for (int k = 0; k < 8; ++k) r = (r & 1) ? (r >> 1) ^ 0xA001u : r >> 1;
      entry[i] = uint16_t(r);
    }
  }
};

}  // namespace

uint16_t Update(uint16_t crc, const void* data, size_t size) {
  static const Table table;
  const unsigned char* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) crc = uint16_t(table.entry[(crc ^ p[i]) & 0xFF] ^ (crc >> 8));
  return crc;
}

}  // namespace crc16
