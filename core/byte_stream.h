// Byte streams the archive coders read from and write to, so that members go through in
// pieces instead of whole archives being held in memory.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace bytes {

class Source {
 public:
  virtual ~Source() = default;
  // Up to n bytes into buf; 0 at the end (or on a read error).
  virtual size_t Read(char* buf, size_t n) = 0;
  // Goes back to the first byte; false for a source that cannot.
  virtual bool Rewind() { return false; }
};

class Sink {
 public:
  virtual ~Sink() = default;
  // False when not all bytes could be written.
  virtual bool Write(const char* buf, size_t n) = 0;
};

// A sink that takes every byte and keeps none: for decoding only to check the data.
class NullSink : public Sink {
 public:
  bool Write(const char*, size_t) override { return true; }
};

// A sink whose written bytes can be written over again (a header completed after its data).
class SeekableSink : public Sink {
 public:
  virtual uint64_t Position() const = 0;
  // Writes bytes over earlier output starting at at.
  virtual bool Patch(uint64_t at, std::string_view bytes) = 0;
  // Drops the output from at on, so that writing goes on there.
  virtual bool Truncate(uint64_t at) = 0;
};

// Exactly n bytes; false when the source ends first.
bool ReadExactly(Source& in, char* buf, size_t n);
// Passes n bytes from in to out; false when in ends first or out refuses.
bool CopyBytes(Source& in, Sink& out, uint64_t n);
// Reads and drops n bytes; false when in ends first.
bool SkipBytes(Source& in, uint64_t n);

// A source over bytes held elsewhere (they must outlive it).
class ViewSource : public Source {
 public:
  explicit ViewSource(std::string_view bytes) : bytes_(bytes) {}
  size_t Read(char* buf, size_t n) override;
  bool Rewind() override {
    at_ = 0;
    return true;
  }

 private:
  std::string_view bytes_;
  size_t at_ = 0;
};

// A sink that appends to a string, optionally refusing past a limit (a full disk).
class StringSink : public SeekableSink {
 public:
  explicit StringSink(std::string* out, size_t limit = SIZE_MAX) : out_(out), limit_(limit) {}
  bool Write(const char* buf, size_t n) override;
  uint64_t Position() const override { return out_->size(); }
  bool Patch(uint64_t at, std::string_view bytes) override;
  bool Truncate(uint64_t at) override;

 private:
  std::string* out_;
  size_t limit_;
};

}  // namespace bytes
