/*
 * Start frees any old text and allocates the first room RoomFor gives. Grow reallocates to the
 * next step and keeps the text. Callers read into Free(), then report the count through Used.
 */
#include "core/conversion_buffer.h"

#include <cstdlib>
#include <cstring>
#include <utility>

ConversionBuffer::~ConversionBuffer() { Clear(); }

uint64_t ConversionBuffer::RoomFor(uint64_t fileSize, int growths) {
  const uint64_t base = fileSize + 4096;
  if (base > kMaxBytes) return 0;
  // For a 10000-byte file, base is 14096 and its tenth 1409, so the first room is 15505 and, after
  // one growth, 16914.
  const uint64_t room = base + (base / 10) * uint64_t(growths + 1);
  return room > kMaxBytes ? 0 : room;
}

bool ConversionBuffer::Resize(uint64_t capacity) {
  if (capacity == 0 || capacity + 2 > SIZE_MAX) return false;
  // The two extra bytes hold the zero terminator pair.
  char* grown = static_cast<char*>(std::realloc(data_, size_t(capacity) + 2));
  if (!grown) return false;
  data_ = grown;
  capacity_ = size_t(capacity);
  // Zeroes everything past the text, including the two extra bytes, so the text stays
  // zero-terminated after each growth.
  std::memset(data_ + used_, 0, capacity_ + 2 - used_);
  return true;
}

bool ConversionBuffer::Start(uint64_t fileSize) {
  Clear();
  fileSize_ = fileSize;
  return Resize(RoomFor(fileSize, 0));
}

bool ConversionBuffer::Grow() {
  // A buffer never started, or whose Start failed, cannot grow.
  if (!data_ || growths_ >= kMaxGrowths) return false;
  if (!Resize(RoomFor(fileSize_, growths_ + 1))) return false;
  ++growths_;
  return true;
}

void ConversionBuffer::Used(size_t bytes) {
  // Counts at most the free room, so used_ never passes capacity_ and both terminator writes stay
  // inside the allocation.
  used_ += bytes < FreeBytes() ? bytes : FreeBytes();
  data_[used_] = data_[used_ + 1] = 0;
}

void ConversionBuffer::Clear() {
  std::free(data_);
  data_ = nullptr;
  capacity_ = used_ = 0;
  fileSize_ = 0;
  growths_ = 0;
}

void ConversionBuffer::Swap(ConversionBuffer& other) {
  std::swap(data_, other.data_);
  std::swap(capacity_, other.capacity_);
  std::swap(used_, other.used_);
  std::swap(fileSize_, other.fileSize_);
  std::swap(growths_, other.growths_);
}
