/*
 * Reads a file once from start to end through chunks of kChunk bytes. Open reads the first chunk
 * and, if CompressionOf finds gzip, feeds it to zlib; otherwise that chunk is used as the decoded
 * data itself. Read, ReadSome, Skip and RestIsZero take bytes from decoded_ at decodedPos_ and
 * call Fill when it is used up. damaged_ tells a damaged gzip stream apart from a normal end; Open
 * must succeed before any read.
 */
#include "standins/archive_io/byte_stream.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "standins/archive_io/gzip_data.h"
#include "framework/w_exact.h"

namespace archive_io {

namespace {
constexpr size_t kChunk = 256 * 1024;
}

struct ByteStream::Inflater {
  z_stream z{};
  // 16 + MAX_WBITS makes zlib expect a gzip header and trailer.
  bool ok = inflateInit2(&z, 16 + MAX_WBITS) == Z_OK;
  bool ended = false;  // the last member's end was met
  ~Inflater() {
    if (ok) inflateEnd(&z);
  }
};

ByteStream::ByteStream() = default;

ByteStream::~ByteStream() {
  if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
}

bool ByteStream::Open(const char* path) {
  file_ = ExactCreateFile(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file_ == INVALID_HANDLE_VALUE) return false;
  raw_.resize(kChunk);
  DWORD got = 0;
  if (!ReadFile(file_, &raw_[0], DWORD(raw_.size()), &got, nullptr)) return false;
  raw_.resize(got);
  fileEnd_ = got == 0;
  gzip_ = CompressionOf(raw_) == Compression::kGzip;
  if (gzip_) {
    inflater_ = std::make_unique<Inflater>();
    // zlib reads straight from raw_, so raw_ is refilled only once avail_in reaches 0.
    inflater_->z.next_in = reinterpret_cast<Bytef*>(raw_.empty() ? nullptr : &raw_[0]);
    inflater_->z.avail_in = uInt(raw_.size());
  } else {
    // Plain data: the first chunk becomes the decoded buffer, read from position 0.
    decoded_.swap(raw_);
  }
  return true;
}

bool ByteStream::Fill() {
  if (!gzip_) {
    if (fileEnd_) return false;
    decoded_.resize(kChunk);
    DWORD got = 0;
    if (!ReadFile(file_, &decoded_[0], DWORD(kChunk), &got, nullptr)) got = 0;
    decoded_.resize(got);
    decodedPos_ = 0;
    fileEnd_ = got == 0;
    return got > 0;
  }
  z_stream& z = inflater_->z;
  decoded_.resize(kChunk);
  decodedPos_ = 0;
  size_t produced = 0;
  // inflate can consume input without any output, as across a header or a member boundary, so the
  // loop goes on until bytes come out.
  while (produced == 0) {
    if (z.avail_in == 0 && !fileEnd_) {
      raw_.resize(kChunk);
      DWORD got = 0;
      if (!ReadFile(file_, &raw_[0], DWORD(kChunk), &got, nullptr)) got = 0;
      raw_.resize(got);
      fileEnd_ = got == 0;
      z.next_in = reinterpret_cast<Bytef*>(got ? &raw_[0] : nullptr);
      z.avail_in = uInt(got);
    }
    if (z.avail_in == 0 && fileEnd_) {
      // Running out of input right after a member's end is a normal end; anywhere else it is
      // damage.
      if (!inflater_->ended) damaged_ = true;  // the data ends inside a member
      decoded_.clear();
      return false;
    }
    if (inflater_->ended) {
      // Concatenated gzip members are decoded as one stream.
      inflateReset(&z);  // another member follows
      inflater_->ended = false;
    }
    z.next_out = reinterpret_cast<Bytef*>(&decoded_[0]);
    z.avail_out = uInt(kChunk);
    const int r = inflate(&z, Z_NO_FLUSH);
    produced = kChunk - z.avail_out;
    if (r == Z_STREAM_END) {
      inflater_->ended = true;
    } else if (r != Z_OK && r != Z_BUF_ERROR) {
      damaged_ = true;
      decoded_.clear();
      return false;
    }
  }
  decoded_.resize(produced);
  return true;
}

bool ByteStream::Read(char* out, size_t n) {
  while (n > 0) {
    // On failure the bytes already copied stay in out.
    if (decodedPos_ >= decoded_.size() && !Fill()) return false;
    const size_t take = std::min(n, decoded_.size() - decodedPos_);
    memcpy(out, decoded_.data() + decodedPos_, take);
    decodedPos_ += take;
    out += take;
    n -= take;
  }
  return true;
}

size_t ByteStream::ReadSome(char* out, size_t n) {
  if (n == 0 || (decodedPos_ >= decoded_.size() && !Fill())) return 0;
  const size_t take = std::min(n, decoded_.size() - decodedPos_);
  memcpy(out, decoded_.data() + decodedPos_, take);
  decodedPos_ += take;
  return take;
}

bool ByteStream::Skip(uint64_t n) {
  while (n > 0) {
    if (decodedPos_ >= decoded_.size() && !Fill()) return false;
    const size_t take = size_t(std::min<uint64_t>(n, decoded_.size() - decodedPos_));
    decodedPos_ += take;
    n -= take;
  }
  return true;
}

bool ByteStream::RestIsZero() {
  for (;;) {
    for (; decodedPos_ < decoded_.size(); ++decodedPos_)
      if (decoded_[decodedPos_] != '\0') return false;
    // At the end, true unless the data was damaged.
    if (!Fill()) return !damaged_;
  }
}

}  // namespace archive_io
