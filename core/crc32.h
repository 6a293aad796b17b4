// The CRC-32 of ZIP, RAR and ARJ archives (polynomial 0xEDB88320, reflected, start and end inverted).
#pragma once
#include <cstddef>
#include <cstdint>

namespace crc32 {

// The CRC of data continued from crc (0 for a fresh start).
uint32_t Update(uint32_t crc, const void* data, size_t size);

}  // namespace crc32
