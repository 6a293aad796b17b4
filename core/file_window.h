// A read window over a file too large to hold whole: a few buffers, each holding one stretch of
// the file read at granule boundaries, reused least recently used first. Every byte the viewer
// shows or searches of such a file comes through Span.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class FileWindow {
 public:
  // Reads up to `bytes` bytes at `offset` into `into`; returns how many it read.
  using Reader = std::function<uint32_t(uint64_t offset, uint8_t* into, uint32_t bytes)>;

  // Reads are whole granules (the last one cut at the end of the file); a span is at most
  // `capacity` bytes; at most `buffers` stretches are held at once.
  FileWindow(uint32_t granule, uint32_t capacity, uint32_t buffers);

  void Attach(Reader reader, uint64_t size);
  // Lets go of the reader and every buffer.
  void Clear();
  uint64_t Size() const { return size_; }
  uint32_t Capacity() const { return capacity_; }

  // The bytes [offset, offset + length) in one piece, valid until the next call; nullptr when
  // length is 0 or above the capacity, when the range passes the end, or when the read falls
  // short.
  const uint8_t* Span(uint64_t offset, uint32_t length);

 private:
  struct Stretch {
    std::unique_ptr<uint8_t[]> bytes;
    uint64_t start = 0;
    uint32_t length = 0;
    uint64_t lastUse = 0;
  };
  Stretch& Oldest();

  uint32_t granule_;
  uint32_t capacity_;
  std::vector<Stretch> stretches_;
  Reader reader_;
  uint64_t size_ = 0;
  uint64_t uses_ = 0;
};
