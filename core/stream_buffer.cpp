/*
 * Holds a window of the file in one allocation: NextChunk moves the kept tail to the front, and
 * Filled extends it and puts two zero bytes after it.
 */
#include "core/stream_buffer.h"

#include <algorithm>
#include <cstring>

// The extra two bytes hold the zeros after a full chunk plus its kept bytes; a chunk size of 0
// becomes 1.
StreamBuffer::StreamBuffer(uint32_t chunkBytes, uint32_t keepBytes)
    : chunkBytes_(std::max<uint32_t>(chunkBytes, 1)),
      keepBytes_(keepBytes),
      bytes_(new uint8_t[size_t(chunkBytes_) + keepBytes + 2]()) {}

void StreamBuffer::Reset() { ResetAt(0); }

void StreamBuffer::ResetAt(uint32_t offset) {
  base_ = offset;
  held_ = 0;
  bytes_[0] = bytes_[1] = 0;
}

uint8_t* StreamBuffer::NextChunk(uint32_t keepFrom) {
  const uint32_t end = End();
  keepFrom = std::clamp(keepFrom, base_, end);
  // Example: with end 5000, keepBytes 64 and keepFrom 4000, only bytes 4936 to 5000 are kept.
  if (end - keepFrom > keepBytes_) keepFrom = end - keepBytes_;
  const uint32_t kept = end - keepFrom;
  std::memmove(bytes_.get(), bytes_.get() + (keepFrom - base_), kept);
  base_ = keepFrom;
  held_ = kept;
  return bytes_.get() + held_;
}

void StreamBuffer::Filled(uint32_t got) {
  held_ += std::min(got, chunkBytes_);
  bytes_[held_] = bytes_[held_ + 1] = 0;
}
