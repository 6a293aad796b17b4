// The LZSS + static-Huffman coder of LHA members (-lh5-, -lh6-, -lh7-, differing only in the
// dictionary size) and the stored form -lh0-.
#pragma once
#include <cstdint>
#include <string_view>

#include "core/byte_stream.h"

namespace lha {

// Dictionary bits of a method: 13 for "-lh5-", 15 for "-lh6-", 16 for "-lh7-"; 0 for "-lh0-"
// (stored); -1 for any method this coder does not know.
int DictionaryBits(std::string_view method);

enum class DecodeResult { kOk, kDamaged, kWriteFailed, kUnknownMethod };

// Decodes a member: reads its compressedSize bytes from in and writes originalSize bytes to
// out, keeping their CRC-16 in *crc.
DecodeResult Decode(std::string_view method, bytes::Source& in, uint64_t compressedSize, uint64_t originalSize,
                    bytes::Sink& out, uint16_t* crc);

struct EncodeResult {
  bool ok = false;          // false when out refused bytes
  uint64_t originalSize = 0;
  uint64_t compressedSize = 0;
  uint16_t crc = 0;
};

// Compresses all of in with dictionaryBits 13, 15 or 16 (the three methods) into out.
EncodeResult Encode(int dictionaryBits, bytes::Source& in, bytes::Sink& out);

}  // namespace lha
