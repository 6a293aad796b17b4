// gzip through zlib for the TAR stand-in, and how the compression of an archive is told from
// its first bytes.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace archive_io {

enum class Compression { kNone, kGzip, kBzip2, kUnixCompress };
Compression CompressionOf(std::string_view head);

// in as one gzip member at a level 1-9 (others: zlib's default).
bool Gzip(std::string_view in, int level, std::string* out);

class OutputFile;

// One gzip member written piece by piece into an output file, so that nothing of its size is
// held in memory.
class GzipWriter {
 public:
  GzipWriter(OutputFile* out, int level);
  GzipWriter(const GzipWriter&) = delete;
  GzipWriter& operator=(const GzipWriter&) = delete;
  ~GzipWriter();
  bool Write(const void* data, size_t size);
  // Ends the member; false when anything failed on the way.
  bool Finish();

 private:
  bool Deflate(int flush);
  struct Stream;
  Stream* z_;
  OutputFile* out_;
  bool ok_;
};

}  // namespace archive_io
