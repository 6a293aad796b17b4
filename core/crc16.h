// The CRC-16 of LHA archives (polynomial 0x8005, bits taken least significant first, start 0).
#pragma once
#include <cstddef>
#include <cstdint>

namespace crc16 {

// The CRC of data continued from crc (0 for a fresh start).
uint16_t Update(uint16_t crc, const void* data, size_t size);

}  // namespace crc16
