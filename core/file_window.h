// A read window over a file too large to hold whole: a few stretches of the file at granule
// boundaries, each read into a buffer or lent in place (a view mapped onto the file, which spares
// a copy), reused least recently used first. Every byte the viewer shows or searches of such a
// file comes through Span.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class FileWindow {
 public:
  // Reads up to `bytes` bytes at `offset` into `into`; returns how many it read.
  using Reader = std::function<uint32_t(uint64_t offset, uint8_t* into, uint32_t bytes)>;
  // Lends the bytes [offset, offset + bytes) in place, or nullptr when it cannot (the stretch is
  // then read); release gives back what lend lent.
  struct Lender {
    std::function<const uint8_t*(uint64_t offset, uint32_t bytes)> lend;
    std::function<void(const uint8_t* lent)> release;
  };

  // Reads are whole granules (the last one cut at the end of the file); a span is at most
  // `capacity` bytes; at most `buffers` stretches are held at once.
  FileWindow(uint32_t granule, uint32_t capacity, uint32_t buffers);
  ~FileWindow() { Clear(); }

  void Attach(Reader reader, uint64_t size, Lender lender = Lender());
  // Lets go of the reader, the lender and every stretch.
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
    const uint8_t* lent = nullptr;  // in place of bytes when set
    uint64_t start = 0;
    uint32_t length = 0;
    uint64_t lastUse = 0;
  };
  Stretch& Oldest();
  const uint8_t* Fill(Stretch& s, uint64_t start, uint32_t want);
  void GiveBack(Stretch& s);

  uint32_t granule_;
  uint32_t capacity_;
  std::vector<Stretch> stretches_;
  Reader reader_;
  Lender lender_;
  uint64_t size_ = 0;
  uint64_t uses_ = 0;
};
