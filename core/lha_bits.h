// Bit input and output of the LHA coders: most significant bit first.
#pragma once
#include <cstdint>

#include "core/byte_stream.h"

namespace lha {

// Reads bits from a member's compressed bytes; past their end it yields zero bits (a coder may
// look ahead of its last code) and counts how far it went.
class BitReader {
 public:
  BitReader(bytes::Source& in, uint64_t size) : in_(in), left_(size) {}
  // n bits (0..24) as a number.
  uint32_t Get(int n);
  // The next n bits (0..16) without taking them, and taking n bits already looked at.
  uint32_t Peek(int n);
  void Drop(int n);
  // Whether far more was asked for than the member holds (a damaged member).
  bool Overrun() const { return overrun_ > 8; }
  // Reads the member's bytes no code needed, so that the stream stands after the member;
  // false when the stream ends first.
  bool SkipRest() { return bytes::SkipBytes(in_, left_) && (left_ = 0, true); }

 private:
  bytes::Source& in_;
  uint64_t left_;
  uint32_t buf_ = 0;  // bits waiting, in the low count_ bits
  int count_ = 0;
  uint64_t overrun_ = 0;
  char chunk_[4096];
  size_t chunkAt_ = 0, chunkEnd_ = 0;
  int NextByte();
  void Fill(int n);
};

class BitWriter {
 public:
  explicit BitWriter(bytes::Sink& out) : out_(out) {}
  // The low n bits (0..24) of value.
  void Put(int n, uint32_t value);
  // Pads the last byte with zeros and writes what is held; false when the sink refused.
  bool Finish();
  uint64_t BytesWritten() const { return written_ + pending_; }

 private:
  bytes::Sink& out_;
  uint32_t buf_ = 0;
  int count_ = 0;
  char chunk_[4096];
  size_t pending_ = 0;
  uint64_t written_ = 0;
  bool failed_ = false;
  void Flush();
};

}  // namespace lha
