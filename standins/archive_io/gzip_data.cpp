#include "standins/archive_io/gzip_data.h"

#include <zlib.h>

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

bool Gunzip(std::string_view in, std::string* out) {
  out->clear();
  z_stream z{};
  if (inflateInit2(&z, kGzipWindow) != Z_OK) return false;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  z.avail_in = uInt(in.size());
  std::string buffer(kChunk, '\0');
  bool ok = true;
  for (;;) {
    z.next_out = reinterpret_cast<Bytef*>(&buffer[0]);
    z.avail_out = uInt(buffer.size());
    const int r = inflate(&z, Z_NO_FLUSH);
    out->append(buffer.data(), buffer.size() - z.avail_out);
    if (r == Z_STREAM_END) {
      if (z.avail_in == 0) break;
      inflateReset(&z);  // another member follows
      continue;
    }
    if (r != Z_OK) {
      ok = false;  // damaged, or the data ends inside a member
      break;
    }
  }
  inflateEnd(&z);
  return ok;
}

bool Gzip(std::string_view in, int level, std::string* out) {
  out->clear();
  z_stream z{};
  if (deflateInit2(&z, level >= 1 && level <= 9 ? level : Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindow, 8,
                   Z_DEFAULT_STRATEGY) != Z_OK)
    return false;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  z.avail_in = uInt(in.size());
  std::string buffer(kChunk, '\0');
  int r = Z_OK;
  do {
    z.next_out = reinterpret_cast<Bytef*>(&buffer[0]);
    z.avail_out = uInt(buffer.size());
    r = deflate(&z, Z_FINISH);
    out->append(buffer.data(), buffer.size() - z.avail_out);
  } while (r == Z_OK);
  deflateEnd(&z);
  return r == Z_STREAM_END;
}

}  // namespace archive_io
