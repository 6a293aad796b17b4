// The loading buffer of a file that is read past the row index rather than kept: each chunk
// lands after the few bytes of the previous one that the index has yet to scan, and two zero
// bytes follow the data, as the row scan expects.
#pragma once
#include <cstdint>
#include <memory>

class StreamBuffer {
 public:
  // Chunks of up to chunkBytes; at most keepBytes are carried from one chunk to the next.
  StreamBuffer(uint32_t chunkBytes, uint32_t keepBytes);

  // Empty, at the start of the file.
  void Reset();
  // Empty, at `offset` of the file: the next chunk holds the bytes from there.
  void ResetAt(uint32_t offset);
  // Keeps the bytes from offset keepFrom on (those held, at most keepBytes of them) and
  // returns where up to ChunkBytes() bytes of the next chunk go.
  uint8_t* NextChunk(uint32_t keepFrom);
  // The chunk given by NextChunk has received `got` bytes.
  void Filled(uint32_t got);

  uint32_t ChunkBytes() const { return chunkBytes_; }
  // The bytes held, Data()[0] being byte Base() of the file, and End() the offset after them.
  const uint8_t* Data() const { return bytes_.get(); }
  uint32_t Base() const { return base_; }
  uint32_t End() const { return base_ + held_; }

 private:
  uint32_t chunkBytes_;
  uint32_t keepBytes_;
  std::unique_ptr<uint8_t[]> bytes_;
  uint32_t base_ = 0;
  uint32_t held_ = 0;
};
