// The buffer a whole-file kanji conversion is read into: the file size + 4096 and a tenth of
// that at first, grown by the same tenth at most 20 times, and never beyond a fixed bound, so
// that a large file ends in a failure the caller reports instead of an exhausted address space.
// A shortage of memory is a result too, not an exception.
#pragma once
#include <cstddef>
#include <cstdint>

class ConversionBuffer {
 public:
  static constexpr uint64_t kMaxBytes = uint64_t(128) << 20;
  static constexpr int kMaxGrowths = 20;

  ConversionBuffer() = default;
  ConversionBuffer(const ConversionBuffer&) = delete;
  ConversionBuffer& operator=(const ConversionBuffer&) = delete;
  ~ConversionBuffer();

  // Makes the first room for a file of fileSize bytes; false (and empty) when that room is
  // beyond the bound or cannot be had.
  bool Start(uint64_t fileSize);
  // Adds a tenth more room; false after the 20th growth, beyond the bound or without memory
  // (the text read so far stays).
  bool Grow();
  // Where the next read goes and how much fits there.
  char* Free() { return data_ + used_; }
  size_t FreeBytes() const { return capacity_ - used_; }
  // Counts bytes a read put at Free(); the text stays followed by two zero bytes.
  void Used(size_t bytes);

  const uint8_t* Data() const { return reinterpret_cast<const uint8_t*>(data_); }
  size_t Size() const { return used_; }
  bool Empty() const { return used_ == 0; }
  void Clear();
  // Takes over the text of another buffer (which becomes empty).
  void Swap(ConversionBuffer& other);

  // The room after `growths` growths for a file of fileSize bytes; 0 beyond the bound.
  static uint64_t RoomFor(uint64_t fileSize, int growths);

 private:
  bool Resize(uint64_t capacity);

  char* data_ = nullptr;
  size_t capacity_ = 0;  // bytes for text; two more are kept for the zero bytes
  size_t used_ = 0;
  uint64_t fileSize_ = 0;
  int growths_ = 0;
};
