/*
 * BitReader takes the member's bytes through a 4096-byte chunk, never more than left_ of them, and
 * keeps the bits waiting in buf_ so that Peek, Drop and Get serve them most significant first.
 * BitWriter packs bits the same way into a chunk that Flush hands to the sink.
 */
#include "core/lha_bits.h"

namespace lha {

int BitReader::NextByte() {
  if (chunkAt_ == chunkEnd_) {
    // Returns -1 once the member's size is used up or the source ends early; an early end also
    // zeroes left_.
    if (left_ == 0) return -1;
    const size_t want = left_ < sizeof chunk_ ? size_t(left_) : sizeof chunk_;
    chunkEnd_ = in_.Read(chunk_, want);
    chunkAt_ = 0;
    if (chunkEnd_ == 0) {
      left_ = 0;
      return -1;
    }
    left_ -= chunkEnd_;
  }
  return static_cast<unsigned char>(chunk_[chunkAt_++]);
}

void BitReader::Fill(int n) {
  while (count_ < n) {
    int b = NextByte();
    if (b < 0) {
      b = 0;
      // A missing byte reads as zero and is counted in overrun_.
      ++overrun_;
    }
    buf_ = (buf_ << 8) | uint32_t(b);
    count_ += 8;
  }
}

uint32_t BitReader::Get(int n) {
  const uint32_t value = Peek(n);
  Drop(n);
  return value;
}

uint32_t BitReader::Peek(int n) {
  Fill(n);
  return n ? (buf_ >> (count_ - n)) & ((1u << n) - 1) : 0;
}

void BitReader::Drop(int n) {
  count_ -= n;
  buf_ &= count_ ? (1u << count_) - 1 : 0;
}

void BitWriter::Put(int n, uint32_t value) {
  buf_ = (buf_ << n) | (value & ((1u << n) - 1));
  count_ += n;
  while (count_ >= 8) {
    count_ -= 8;
    chunk_[pending_++] = char(buf_ >> count_);
    buf_ &= (1u << count_) - 1;
    if (pending_ == sizeof chunk_) Flush();
  }
}

void BitWriter::Flush() {
  if (pending_ && !failed_ && !out_.Write(chunk_, pending_)) failed_ = true;
  written_ += pending_;
  pending_ = 0;
}

bool BitWriter::Finish() {
  if (count_ > 0) Put(8 - count_, 0);
  Flush();
  return !failed_;
}

}  // namespace lha
