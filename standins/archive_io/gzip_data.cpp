/*
 * Produces gzip data with zlib, either all at once into a string or streamed into an output file,
 * and tells compressed archives apart by their leading magic bytes. Both paths deflate through a
 * 256 KiB output chunk with zlib's gzip wrapper. GzipWriter holds a sticky ok_ flag, so after any
 * failure Write and Finish return false. Finish must come last to end the member.
 */
#include "standins/archive_io/gzip_data.h"

#include <zlib.h>

#include "standins/archive_io/archive_files.h"

namespace archive_io {

namespace {
constexpr int kGzipWindow = 16 + MAX_WBITS;  // zlib's gzip wrapper
constexpr size_t kChunk = 256 * 1024;
}  // namespace

Compression CompressionOf(std::string_view head) {
  if (head.size() >= 2 && head[0] == '\x1F' && head[1] == '\x8B') return Compression::kGzip;
  if (head.size() >= 2 && head[0] == '\x1F' && head[1] == '\x9D') return Compression::kUnixCompress;
  if (head.size() >= 3 && head.substr(0, 3) == "BZh") return Compression::kBzip2;
  return Compression::kNone;
}

bool Gzip(std::string_view in, int level, std::string* out) {
  out->clear();
  z_stream z{};
  // Levels outside 1-9, such as 0 or 10, fall back to zlib's default.
  if (deflateInit2(&z, level >= 1 && level <= 9 ? level : Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindow, 8,
                   Z_DEFAULT_STRATEGY) != Z_OK)
    return false;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  z.avail_in = uInt(in.size());
  std::string buffer(kChunk, '\0');
  int r = Z_OK;
  // With Z_FINISH, deflate returns Z_OK while output space runs out, so chunk after chunk is
  // drained until Z_STREAM_END.
  do {
    z.next_out = reinterpret_cast<Bytef*>(&buffer[0]);
    z.avail_out = uInt(buffer.size());
    r = deflate(&z, Z_FINISH);
    out->append(buffer.data(), buffer.size() - z.avail_out);
  } while (r == Z_OK);
  deflateEnd(&z);
  return r == Z_STREAM_END;
}

struct GzipWriter::Stream {
  z_stream z{};
  std::string buffer = std::string(kChunk, '\0');
};

// When init fails, ok_ stays false, so Write and Finish refuse.
GzipWriter::GzipWriter(OutputFile* out, int level) : z_(new Stream), out_(out) {
  ok_ = deflateInit2(&z_->z, level >= 1 && level <= 9 ? level : Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindow, 8,
                     Z_DEFAULT_STRATEGY) == Z_OK;
}

GzipWriter::~GzipWriter() {
  deflateEnd(&z_->z);
  delete z_;
}

bool GzipWriter::Deflate(int flush) {
  int r = Z_OK;
  do {
    z_->z.next_out = reinterpret_cast<Bytef*>(&z_->buffer[0]);
    z_->z.avail_out = uInt(z_->buffer.size());
    r = deflate(&z_->z, flush);
    if (r == Z_STREAM_ERROR) return ok_ = false;
    const size_t made = z_->buffer.size() - z_->z.avail_out;
    if (made && !out_->Write(z_->buffer.data(), made)) return ok_ = false;
    // Z_BUF_ERROR with nothing produced means deflate wants more input: fine mid-stream, a failure
    // when finishing.
    if (r == Z_BUF_ERROR && made == 0) return ok_ = flush != Z_FINISH;  // no progress possible
  } while (z_->z.avail_out == 0 || (flush == Z_FINISH && r != Z_STREAM_END));
  return true;
}

bool GzipWriter::Write(const void* data, size_t size) {
  if (!ok_) return false;
  z_->z.next_in = reinterpret_cast<Bytef*>(const_cast<void*>(data));
  z_->z.avail_in = uInt(size);
  // Succeeds only when deflate took in every given byte.
  return Deflate(Z_NO_FLUSH) && z_->z.avail_in == 0;
}

bool GzipWriter::Finish() { return ok_ && Deflate(Z_FINISH); }

}  // namespace archive_io
