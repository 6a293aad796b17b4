// An archive file read from start to end, plain or gzip-compressed, through a buffer: for the
// stand-ins that extract as they read instead of taking the whole archive into memory.
#pragma once
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

namespace archive_io {

class ByteStream {
 public:
  ByteStream();
  ~ByteStream();
  ByteStream(const ByteStream&) = delete;
  ByteStream& operator=(const ByteStream&) = delete;
  // Opens the file; gzip data is decompressed as it is read. False when it cannot be opened.
  bool Open(const char* path);
  bool Compressed() const { return gzip_; }
  // Exactly n bytes; false at the end of the data or on damage (Damaged() tells which).
  bool Read(char* out, size_t n);
  // Up to n bytes; 0 at the end of the data or on damage.
  size_t ReadSome(char* out, size_t n);
  bool Skip(uint64_t n);
  // Whether nothing but zero bytes follows.
  bool RestIsZero();
  bool Damaged() const { return damaged_; }

 private:
  bool Fill();  // more bytes into the decoded buffer; false at the end
  HANDLE file_ = INVALID_HANDLE_VALUE;
  bool gzip_ = false, damaged_ = false, fileEnd_ = false;
  std::string raw_, decoded_;
  size_t decodedPos_ = 0;
  struct Inflater;
  std::unique_ptr<Inflater> inflater_;
};

}  // namespace archive_io
